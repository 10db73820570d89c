// The Import and Export dialog: every exchange format in a fixed order, the list of those that fit
// the direction, the scope and line-ending choices, and the transfer run on OK.
#pragma once

#include "Foundation/String.h"

#include <cstdint>
#include <vector>

class DrawingFileName;
class FormatDescriptor;

class FileTypeTable {
public:
    // Creates every format of the table; direction 1 import, 0 export.
    FileTypeTable(int16_t direction, int16_t style);
    // Deletes the descriptors in reverse table order.
    virtual ~FileTypeTable();
    FileTypeTable(const FileTypeTable&) = delete;
    FileTypeTable& operator=(const FileTypeTable&) = delete;

    // Appends a descriptor; 1, or 0 for none.
    virtual int16_t AddFormat(FormatDescriptor* descriptor);

    // Shows the dialog and runs the chosen transfer; 1 after a transfer, 0 after Cancel.
    int16_t RunModal();

    // The dialog opening: the list of the direction's names, the last accepted format selected again.
    void OnOpen();
    void FillFormatList();
    void RestoreCurrentFilter();
    // A list selection (-1 for none): the current descriptor becomes the one named by the item.
    void SelectFormat(int item);
    // OK: 0 and nothing else when no format is current; else the filter is kept and the transfer runs.
    int16_t OnOk();
    void OnCancel();
    void SaveCurrentFilter();
    void RunTransfer();
    void ExportEachSelected(DrawingFileName& file);
    // The chosen line ending: "\r", "\r\n" (also without a choice) or "\n".
    const char* GetLineEnding() const;

    bool IsImport() const { return direction == 1; }
    const std::vector<String>& GetListItems() const { return listItems; }
    int GetSelectedItem() const { return selectedItem; }
    FormatDescriptor* GetCurrent() const { return current; }
    // The section of this direction in the dialogs settings file: "Import" or "Export".
    const char16_t* GetSection() const { return IsImport() ? u"Import" : u"Export"; }
    bool LineEndingApplies() const;

    bool scopeChecked = false;        // check box 4
    bool eachSelectedChecked = false; // check box 5
    int lineEndingItem = 1;           // combo 7: 0 CR, 1 CR LF, 2 LF

private:
    int16_t direction;
    FormatDescriptor* current = nullptr;
    std::vector<FormatDescriptor*> descriptors; // construction order
    std::vector<String> listItems;
    int selectedItem = -1;
};

// The path of the dialogs settings file; empty when it cannot be formed.
String DialogSettingsPath();
// A label that can stand inside a file name: no folder separators, no "..".
String FileNameSafeLabel(const String& label);
// The Import and Export commands: the dialog for the direction, run and deleted; its modal result.
int16_t ShowImportDialog();
int16_t ShowExportDialog();
