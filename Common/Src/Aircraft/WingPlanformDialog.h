// The wing planform dialog: the creation method, its four given values in the display unit and the
// vertical-tail mark of a planform record.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

struct WingPlanform;
class ComboBox;

class WingPlanformDialog : public DialogBase {
public:
    // Builds the controls over the record, which must outlive the dialog.
    explicit WingPlanformDialog(WingPlanform* record);
    ~WingPlanformDialog() override;

    void OnEvent(int32_t id, vekEvent& event) override;

    // Shows the current method's captions, values and units; with `select` the method's combo item
    // (the item of method 120 when none matches) is selected first.
    void ShowFields(bool select);
    // Reads the four boxes into the current method's fields, converting lengths and the area to inches.
    void ReadFields();
    // Takes the typed values under the old method, then shows the newly chosen method's fields.
    void ChangeMethod();

private:
    WingPlanform* mRecord;
    ComboBox* mMethods = nullptr;
};
