// The Import and Export dialog: the table of formats, the list by direction, the remembered filter,
// and the transfer with its file dialogs, export scope and line endings.
#include "Files/FileTypeTable.h"

#include "AcisGEI/AcisGei.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/DrawingFileName.h"
#include "Files/FormatDescriptor.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Platform/SysFileDialog.h"

namespace {

constexpr int16_t kSettingsFolderKind = 3;
constexpr int kDialogsSettingsFile = 1;

struct FormatRow {
    int16_t id;
    const char16_t* name;
    const char16_t* extension;
    int16_t canImport, canExport, isText;
};

// The formats in list order. The MetaFile row is made only when the dialog's settings ask for it, the
// Grid Surface row only for the Import dialog.
const FormatRow kFormats[] = {
    {1, u"Morvelta", u"mv2", 1, 1, 0},
    {68, u"DWG/DXF", u"dwg", 1, 1, 0},
    {37, u"ProE", u"prt.1", 1, 0, 0},
    {6, u"IGES", u"igs", 1, 1, 1},
    {34, u"STEP", u"stp", 1, 1, 1},
    {4, u"ACIS SAT", u"sat", 1, 1, 1},
    {12, u"EPS", u"eps", 0, 1, 1},
    {36, u"CGM", u"cgm", 0, 1, 0},
    {7, u"Facet", u"fac", 1, 1, 1},
    {14, u"VRML", u"wrl", 0, 1, 1},
    {31, u"RAW", u"raw", 0, 1, 1},
    {63, u"FACT", u"fact", 1, 1, 0},
    {45, u"Truespace COB", u"cob", 1, 0, 0},
    {19, u"BMP", u"bmp", 1, 1, 0},
    {22, u"JPG", u"jpg", 0, 1, 0},
    {46, u"Rhino 3DM", u"3dm", 1, 0, 0},
    {5, u"STL", u"stl", 1, 1, 1},
    {32, u"Adobe Illustrator", u"ai", 1, 1, 1},
    {33, u"3D Studio", u"3ds", 1, 0, 0},
    {38, u"Catia v4", u"model", 1, 1, 0},
    {17, u"Quad Mesh", u"qm", 0, 1, 1},
    {8, u"MetaFile", u"wmf", 0, 1, 0},
    {15, u"Spline", u"spl", 1, 0, 1},
    {43, u"Text", u"txt", 1, 1, 1},
    {44, u"Grid Surface", u"dat", 1, 0, 1},
    {58, u"Viewpoint Media", u"mtx", 0, 1, 0},
    {65, u"Tolvane", u"vp", 1, 1, 1},
};

} // namespace

String DialogSettingsPath() {
    String path;
    if (!GetSystemFilePath(kSettingsFolderKind, kDialogsSettingsFile, &path))
        path.Clear();
    return path;
}

String FileNameSafeLabel(const String& label) {
    String safe = label;
    safe.ReplaceAll(u"/", u"_");
    safe.ReplaceAll(u"\\", u"_");
    while (safe.FindText(u"..") >= 0)
        safe.ReplaceAll(u"..", u".");
    return safe;
}

FileTypeTable::FileTypeTable(int16_t direction, int16_t) : direction(direction) {
    const String path = DialogSettingsPath();
    const bool metaFile = !path.IsEmpty() && IniGetBool(GetSection(), u"MetaFile", 0, path.Text());
    // Minimal until the format descriptors with option panels are built: every format of the table
    // uses the base descriptor, which hands the file to the open and save dispatchers.
    for (const FormatRow& row : kFormats) {
        if ((row.id == 8 && !metaFile) || (row.id == 44 && !IsImport()))
            continue;
        AddFormat(new FormatDescriptor(this, row.id, row.name, row.extension, row.canImport, row.canExport,
                                       row.isText));
    }
}

FileTypeTable::~FileTypeTable() {
    for (auto it = descriptors.rbegin(); it != descriptors.rend(); ++it)
        delete *it;
}

int16_t FileTypeTable::AddFormat(FormatDescriptor* descriptor) {
    if (!descriptor)
        return 0;
    descriptors.push_back(descriptor);
    return 1;
}

// Minimal until the dialog toolkit is built: the dialog cannot be shown yet, so nothing is chosen and
// nothing transferred, as after Cancel.
int16_t FileTypeTable::RunModal() {
    OnOpen();
    OnCancel();
    return 0;
}

void FileTypeTable::OnOpen() {
    scopeChecked = IsImport();
    eachSelectedChecked = false;
    lineEndingItem = 1;
    FillFormatList();
    if (!descriptors.empty()) {
        RestoreCurrentFilter();
        SelectFormat(selectedItem);
    }
}

void FileTypeTable::FillFormatList() {
    listItems.clear();
    for (FormatDescriptor* descriptor : descriptors)
        if (const String* name = descriptor->GetName(direction))
            listItems.push_back(*name);
}

void FileTypeTable::RestoreCurrentFilter() {
    selectedItem = -1;
    const String path = DialogSettingsPath();
    String filter;
    int16_t missing = 1;
    if (!path.IsEmpty())
        IniGetString(GetSection(), u"CurFilter", u"", &filter, path.Text(), &missing);
    if (missing || filter.IsEmpty()) {
        selectedItem = listItems.empty() ? -1 : 0;
        return;
    }
    for (size_t i = 0; i < listItems.size(); ++i)
        if (listItems[i].Equals(filter)) {
            selectedItem = static_cast<int>(i);
            return;
        }
}

void FileTypeTable::SelectFormat(int item) {
    if (current)
        current->HideOptions();
    current = nullptr;
    selectedItem = item >= 0 && item < static_cast<int>(listItems.size()) ? item : -1;
    if (selectedItem < 0)
        return;
    for (FormatDescriptor* descriptor : descriptors) {
        const String* name = descriptor->GetName(direction);
        if (name && name->Equals(listItems[static_cast<size_t>(selectedItem)])) {
            current = descriptor;
            break;
        }
    }
    if (current)
        current->ShowOptions(direction);
}

bool FileTypeTable::LineEndingApplies() const {
    return current && !IsImport() && current->IsTextFormat() == 1;
}

const char* FileTypeTable::GetLineEnding() const {
    switch (lineEndingItem) {
    case 0:
        return "\r";
    case 2:
        return "\n";
    default:
        return "\r\n";
    }
}

int16_t FileTypeTable::OnOk() {
    if (!current)
        return 0;
    current->scopeFlag = scopeChecked ? 1 : 0;
    current->OnPanelEvent(98, nullptr);
    SaveCurrentFilter();
    RunTransfer();
    return 1;
}

void FileTypeTable::OnCancel() {
    if (current)
        current->OnPanelEvent(99, nullptr);
}

void FileTypeTable::SaveCurrentFilter() {
    const String path = DialogSettingsPath();
    const String* name = current ? current->GetName(direction) : nullptr;
    if (path.IsEmpty() || !name)
        return;
    IniPutString(GetSection(), u"CurFilter", name->Text(), path.Text());
    current->SaveOptions();
}

void FileTypeTable::RunTransfer() {
    if (!current)
        return;
    if (IsImport()) {
        AcisEnableErrorReports(0);
        current->Import();
        AcisEnableErrorReports(1);
        return;
    }
    DrawingFileName file;
    if (gPrefsManager) {
        String name = gPrefsManager->currentDrawing.GetName();
        const int dot = name.ReverseFind(u'.');
        if (dot >= 0)
            name.Truncate(dot);
        name += u".";
        name += current->GetExtension();
        file.folder = gPrefsManager->currentDrawing.folder;
        file.name = name;
    } else {
        file.name = UntitledFileName(current->GetExtension());
    }
    if (!SYS_SaveFileDialog(current->GetFormatId(), file))
        return;
    AcisEnableErrorReports(0);
    if (eachSelectedChecked && !IsImport()) {
        ExportEachSelected(file);
    } else if (current->Export(file) && current->IsTextFormat() == 1) {
        current->ConvertLineEndings(file.GetFullPathText().Text(), GetLineEnding(), 0);
    }
    AcisEnableErrorReports(1);
}

void FileTypeTable::ExportEachSelected(DrawingFileName& file) {
    if (!gDrawing || !current)
        return;
    std::vector<DrawingEntity*> chosen;
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (node->entity->attributes.selected) {
            chosen.push_back(node->entity);
            node->entity->attributes.selected = 0;
        }
    const String& extension = current->GetExtension();
    String stem;
    String dotted = u".";
    dotted += extension;
    const int at = file.name.FindText(dotted.Text());
    if (at >= 0) {
        stem = file.name.Mid(0, at);
        const int dot = stem.ReverseFind(u'.');
        if (dot >= 0)
            stem.Truncate(dot);
    }
    const String folder = file.folder;
    for (size_t i = 0; i < chosen.size(); ++i) {
        DrawingEntity* entity = chosen[i];
        entity->attributes.selected = 1;
        String label;
        entity->GetLabel(label);
        // The label is the user's text: it must not lead the file out of the chosen folder.
        DrawingFileName one;
        one.folder = folder;
        one.name.Format(u"%s_%s_%ld.%s", stem, FileNameSafeLabel(label), static_cast<int32_t>(i), extension);
        one.untitled = 0;
        if (current->Export(one) && current->IsTextFormat() == 1)
            current->ConvertLineEndings(one.GetFullPathText().Text(), GetLineEnding(), 0);
        entity->attributes.selected = 0;
    }
    for (DrawingEntity* entity : chosen)
        entity->attributes.selected = 1;
}

int16_t ShowImportDialog() {
    FileTypeTable dialog(1, 1);
    return dialog.RunModal();
}

int16_t ShowExportDialog() {
    FileTypeTable dialog(0, 1);
    return dialog.RunModal();
}
