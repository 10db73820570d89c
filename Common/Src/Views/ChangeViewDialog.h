// The "Change View" dialog: the six principal views, nine pictorial views and the drawing's named views
// an auxiliary view can be turned to, with an apply button that turns the active view at once.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

class ChangeViewDialog : public DialogBase {
public:
    explicit ChangeViewDialog(const char16_t* caption);
    ~ChangeViewDialog() override;
    void OnEvent(int32_t id, vekEvent& event) override;

    // In: the view code the caller's view has (or -1); out: -1 cancelled, -2 the define-view button, else
    // the list row chosen.
    int16_t selection = -1;

private:
    void FillList();
    void Apply();
    int32_t CurrentRow();
};

// The list row of a view code (row 0 for codes without one) and the view code of a row.
int32_t ChangeViewRowOfCode(int32_t code);
int32_t ChangeViewCodeOfRow(int32_t row);
// Runs the dialog; on OK `code` is the chosen view code, -2 for the define-view button. False on Cancel
// and on OK without a row.
bool RunChangeViewDialog(const char16_t* caption, int16_t& code);
