// The Import and Export dialog: every exchange format in a fixed order, the list of those that fit
// the direction, the chosen format's option panel, the scope and line-ending choices, and the transfer
// run on OK.
#pragma once

#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>
#include <vector>

class CheckBox;
class ComboBox;
class DrawingFileName;
class FormatDescriptor;
class ListBox;

// Control ids of the dialog.
constexpr int32_t kFormatGroupId = 1;
constexpr int32_t kFormatListId = 2;
constexpr int32_t kOptionsGroupId = 3;
constexpr int32_t kScopeCheckId = 4;
constexpr int32_t kEachSelectedCheckId = 5;
constexpr int32_t kLineEndingGroupId = 6;
constexpr int32_t kLineEndingComboId = 7;

class FileTypeTable : public DialogBase {
public:
    // Builds the dialog, its controls and every format of the table; direction 1 import, 0 export.
    FileTypeTable(int16_t direction, int16_t style);
    // Deletes the descriptors in reverse table order, then the dialog saves its placement.
    ~FileTypeTable() override;

    // Appends a descriptor; 1, or 0 for none.
    virtual int16_t AddFormat(FormatDescriptor* descriptor);
    // Opening, list selection, the scope box, OK and Cancel; every other control's event goes to the
    // current format's panel.
    void OnEvent(int32_t id, vekEvent& event) override;

    // The dialog opening: the direction's texts and boxes, the list of the direction's names, the last
    // accepted format selected again.
    void OnOpen();
    void FillFormatList();
    void RestoreCurrentFilter();
    // The list's selection: the current descriptor becomes the one named by the selected item, its
    // panel is shown and the no-options label and line-ending choice follow it.
    void SelectFormat();
    // OK: 0 and nothing else when no format is current; else the filter is kept, the dialog hidden,
    // the transfer run and the dialog ended with 1.
    int16_t OnOk(vekEvent& event);
    void OnCancel(vekEvent& event);
    void SaveCurrentFilter();
    void RunTransfer();
    void ExportEachSelected(DrawingFileName& file);
    // The chosen line ending: "\r", "\r\n" (also without a choice) or "\n".
    const char* GetLineEnding() const;
    // Argument 1: the line-ending choice is offered exactly when the current format writes text and
    // the dialog exports. Formats whose text flag follows their options call it.
    void RefreshLineEndingChoice(int16_t argument);

    bool IsImport() const { return mDirection == 1; }
    int16_t Direction() const { return mDirection; }
    FormatDescriptor* GetCurrent() const { return mCurrent; }
    const std::vector<FormatDescriptor*>& Formats() const { return mDescriptors; }
    ListBox* FormatList() const { return mList; }
    // The section of this direction in the dialogs settings file: "Import" or "Export".
    const char16_t* GetSection() const { return IsImport() ? u"Import" : u"Export"; }
    bool LineEndingApplies() const;

private:
    int16_t mDirection;
    CheckBox* mScope = nullptr;        // 4
    CheckBox* mEachSelected = nullptr; // 5
    ComboBox* mLineEnding = nullptr;   // 7
    DialogControl* mNoOptions = nullptr;
    ListBox* mList = nullptr; // 2
    FormatDescriptor* mCurrent = nullptr;
    std::vector<FormatDescriptor*> mDescriptors; // construction order
};

// Every option panel lies in this rectangle of the dialog: 165,25 - 355,209.
void GetOptionsPanelRect(IntRect* rect);
// The path of the dialogs settings file; empty when it cannot be formed.
String DialogSettingsPath();
// A label that can stand inside a file name: no folder separators, no "..".
String FileNameSafeLabel(const String& label);
// The Import and Export commands: the dialog for the direction, run and deleted; its modal result.
int16_t ShowImportDialog();
int16_t ShowExportDialog();
