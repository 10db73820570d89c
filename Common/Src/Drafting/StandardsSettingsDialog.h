// The Standards Settings dialog: the dimension standards of the style table, the user's own standards
// saved, replaced and deleted, and pictures of the zero-suppression choices.
#pragma once

#include "Drafting/DimensionStyleTable.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class StandardsSettingsDialog : public DialogBase {
public:
    // Opens on the table entry that matches the style; the style itself is never written.
    StandardsSettingsDialog(const DimensionStyle& style, int32_t placement1, int32_t placement2);
    ~StandardsSettingsDialog() override;
    void OnEvent(int32_t id, vekEvent& event) override;

    // Refills the list from the table, selecting the entry of that index (none for 0).
    void FillList(int16_t index);
    // Shows the selected entry, or the dialog's own style when none is selected.
    void ShowSelected();
    // The values of the controls into the style; an edit that holds no number leaves its field.
    void ApplyControls(DimensionStyle& style);
    // The pictures' names for the current check boxes.
    String DimensionZeroPicture();
    String ToleranceZeroPicture();

private:
    void Save();
    void SaveAs();
    void Delete();
    // After a change of the table: the close button reads "Close" and the menus follow.
    void TableChanged();
    // The user's standards file could not be written: says so.
    void ReportUnwritten();
    void Paint();
    bool IsChecked(int32_t id);

    DimensionStyle mStyle;
    DimensionStyleEntry mCurrent;
    int mCurrentPosition = -1; // the entry's position in the table; -1 for the dialog's own style
};

// Runs the dialog over a copy of the style it starts from; 0 when the user closed it.
int16_t RunStandardsSettingsDialog(const DimensionStyle& style);
