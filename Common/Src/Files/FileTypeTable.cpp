// The Import and Export dialog: the table of formats, the list by direction, the chosen format's
// options, the remembered filter, and the transfer with its file dialogs, export scope and line endings.
#include "Files/FileTypeTable.h"

#include "AcisGEI/AcisGei.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/CadFormats.h"
#include "Files/DrawingFileName.h"
#include "Files/FormatDescriptor.h"
#include "Files/FormatPanels.h"
#include "Files/QuadMeshFormat.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Platform/SysFileDialog.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ListBox.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

namespace {

constexpr int kDialogsSettingsFile = 1;
// Marks a dialog whose placement is saved when it is destroyed.
constexpr ControlFlags kSavePlacement = 0x20;

// The three flags go unchanged to the FormatDescriptor constructor. Several rows work in one
// direction only: EPS has 0, 1 and so is export only, while Spline has 1, 0 and is import only.
struct FormatRow {
    int16_t id;
    const char16_t* name;
    const char16_t* extension;
    int16_t canImport, canExport, isText;
};

// The formats of the base descriptor, by id; the others have classes of their own.
const FormatRow kBaseFormats[] = {
    {12, u"EPS", u"eps", 0, 1, 1},           {36, u"CGM", u"cgm", 0, 1, 0},
    {7, u"Facet", u"fac", 1, 1, 1},          {31, u"RAW", u"raw", 0, 1, 1},
    {45, u"Truespace COB", u"cob", 1, 0, 0}, {38, u"Catia v4", u"model", 1, 1, 0},
    {8, u"MetaFile", u"wmf", 0, 1, 0},       {15, u"Spline", u"spl", 1, 0, 1},
    {43, u"Text", u"txt", 1, 1, 1},          {44, u"Grid Surface", u"dat", 1, 0, 1},
    {65, u"Tolvane", u"vp", 1, 1, 1},
};

// Searches kBaseFormats by id and returns a new descriptor that the caller must own. An id without
// a row gives null, which AddFormat accepts and ignores, so such a format is simply absent from
// the dialog.
FormatDescriptor* MakeBase(FileTypeTable* owner, int16_t id) {
    for (const FormatRow& row : kBaseFormats)
        if (row.id == id)
            return new FormatDescriptor(owner, row.id, row.name, row.extension, row.canImport, row.canExport,
                                        row.isText);
    return nullptr;
}

} // namespace

// The rectangle lies inside the options group box and shares its left, top and right edges with
// the label shown when a format has no options. If the group box is moved in the constructor,
// these numbers must move with it. A null pointer is ignored.
void GetOptionsPanelRect(IntRect* rect) {
    if (rect)
        *rect = IntRect{165, 25, 355, 209};
}

// An empty result means there is no settings path. Callers test for that and then neither read nor
// write the settings.
String DialogSettingsPath() {
    String path;
    if (!GetSystemFilePath(kUserSettingsFolder, kDialogsSettingsFile, &path))
        path.Clear();
    return path;
}

String FileNameSafeLabel(const String& label) {
    String safe = label;
    safe.ReplaceAll(u"/", u"_");
    safe.ReplaceAll(u"\\", u"_");
    // One pass can leave a new pair of dots behind, so the replacement repeats until none is
    // found: "a....b" becomes "a..b" and then "a.b". Each pass shortens the text, so the loop
    // ends.
    while (safe.FindText(u"..") >= 0)
        safe.ReplaceAll(u"..", u".");
    return safe;
}

// Direction 1 builds the import dialog and any other value the export dialog. The formats are
// added before the controls, but the list itself is filled only when the dialog opens.
FileTypeTable::FileTypeTable(int16_t direction, int16_t style)
    : DialogBase(nullptr, NumberedText(direction == 1 ? 2694 : 2695).Text(), IntRect{0, 0, 465, 221},
                 static_cast<ControlFlags>(style), direction, direction == 1 ? u"Import" : u"Export"),
      mDirection(direction) {
    const String path = DialogSettingsPath();
    // Decides whether format 8 joins the table below. Without a settings path it is left out.
    const bool metaFile = !path.IsEmpty() && IniGetBool(GetSection(), u"MetaFile", 0, path.Text());
    // The table's order is the list's order.
    AddFormat(new NativeFormatDescriptor(this));
    AddFormat(new DwgDxfFormat(this));
    AddFormat(new ProEFormat(this));
    AddFormat(new IgesFormat(this));
    AddFormat(new StepFormat(this));
    AddFormat(new SatFormat(this));
    AddFormat(MakeBase(this, 12));
    AddFormat(MakeBase(this, 36));
    AddFormat(MakeBase(this, 7));
    AddFormat(new VrmlFormat(this));
    AddFormat(MakeBase(this, 31));
    AddFormat(new FactFormat(this));
    AddFormat(MakeBase(this, 45));
    AddFormat(new PictureFormat(this, 19, u"BMP", u"bmp", 1, 1));
    AddFormat(new PictureFormat(this, 22, u"JPG", u"jpg", 0, 2));
    AddFormat(new Rhino3dmFormat(this));
    AddFormat(new StlFormat(this));
    AddFormat(new IllustratorFormat(this));
    AddFormat(new Studio3dsFormat(this));
    AddFormat(MakeBase(this, 38));
    AddFormat(new QuadMeshFormat(this));
    if (metaFile)
        AddFormat(MakeBase(this, 8));
    AddFormat(MakeBase(this, 15));
    AddFormat(MakeBase(this, 43));
    if (IsImport())
        AddFormat(MakeBase(this, 44));
    AddFormat(new ViewpointFormat(this));
    AddFormat(MakeBase(this, 65));

    // Hands a control to the dialog. If AddControl turns it down, the control is deleted here and
    // null is returned, which is why the members set from this are tested before use throughout
    // the class.
    auto add = [this](auto* control) {
        if (!AddControl(control)) {
            delete control;
            return static_cast<decltype(control)>(nullptr);
        }
        return control;
    };
    add(new GroupBox(this, kFormatGroupId, 0, IntRect{5, 7, 155, 214}, NumberedText(2696).Text()));
    mList = add(new ListBox(this, kFormatListId, 0, IntRect{10, 25, 150, 209}));
    add(new GroupBox(this, kOptionsGroupId, 0, IntRect{160, 7, 360, 214}, NumberedText(2697).Text()));
    mScope = add(new CheckBox(this, kScopeCheckId, 0, NumberedText(IsImport() ? 2700 : 2701).Text(),
                              IntRect{368, 79, 460, 95}));
    mEachSelected = add(
        new CheckBox(this, kEachSelectedCheckId, 0, NumberedText(5069).Text(), IntRect{368, 98, 460, 114}));
    add(new GroupBox(this, kLineEndingGroupId, 0, IntRect{365, 120, 460, 162}, NumberedText(2698).Text()));
    mLineEnding = add(new ComboBox(this, kLineEndingComboId, 0, IntRect{369, 135, 456, 221}));
    add(new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{375, 11, 460, 34}));
    add(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{375, 41, 460, 64}));
    mNoOptions = add(new Label(this, -1, 0, IntRect{165, 25, 355, 38}, NumberedText(2699).Text()));
    if (mLineEnding)
        for (int text : {2702, 2703, 2704})
            mLineEnding->AddItem(NumberedText(text).Text(), 0);
    FinishLayout(0, nullptr);
}

// The table owns its descriptors and deletes them in reverse order of adding. This body runs
// before the DialogBase destructor, so the owner pointer each descriptor was given still refers to
// a live dialog, and the flag set last is in place when the base part is destroyed.
FileTypeTable::~FileTypeTable() {
    for (auto it = mDescriptors.rbegin(); it != mDescriptors.rend(); ++it)
        delete *it;
    mStyle |= kSavePlacement;
}

// Takes ownership of the descriptor. Null adds nothing and returns 0.
int16_t FileTypeTable::AddFormat(FormatDescriptor* descriptor) {
    if (!descriptor)
        return 0;
    mDescriptors.push_back(descriptor);
    return 1;
}

// Handles the dialog's own controls and passes any other id to the current descriptor, so an
// option panel must not reuse one of the ids listed here. OK and Cancel reach the descriptor
// through OnOk and OnCancel instead.
void FileTypeTable::OnEvent(int32_t id, vekEvent& event) {
    if (event.reason == kEventMouseButton)
        return;
    switch (id) {
    case kDialogId:
        if (event.group == kGroupDialog && event.reason == kEventDialogOpening)
            OnOpen();
        return;
    case kFormatListId:
        if (event.reason == kEventListSelChange) {
            SelectFormat();
            event.handled = 1;
        }
        return;
    case kScopeCheckId:
        if (event.reason == kEventCheckClick && !IsImport() && mScope && mEachSelected) {
            // The second box is cleared before it is hidden. Otherwise a tick the user can no
            // longer see would still make RunTransfer export entity by entity.
            if (!mScope->IsChecked())
                mEachSelected->Uncheck();
            mEachSelected->Show(mScope->IsChecked());
            event.handled = 1;
        }
        return;
    case kIdOk:
        if (event.reason == kEventButtonClick) {
            OnOk(event);
            // Set after OnOk because OnOk reads this field to learn whether the descriptor
            // refused. The refusal value is overwritten here, so the click counts as handled
            // either way.
            event.handled = 1;
        }
        return;
    case kIdCancel:
        if (event.reason == kEventButtonClick) {
            OnCancel(event);
            event.handled = 1;
        }
        return;
    default:
        if (mCurrent)
            mCurrent->OnPanelEvent(id, event);
        return;
    }
}

// Puts the controls into their starting state for the direction, then fills the list, restores the
// remembered row and calls SelectFormat itself so that the options match that row from the start.
void FileTypeTable::OnOpen() {
    SetControlText(kFormatGroupId, NumberedText(IsImport() ? 2974 : 2976).Text());
    SetControlText(kOptionsGroupId, NumberedText(IsImport() ? 2975 : 2977).Text());
    if (IsImport()) {
        // Imports through the dialog always read into the current drawing.
        if (mScope) {
            mScope->SetCheck(1);
            mScope->Show(false);
        }
        if (mEachSelected)
            mEachSelected->Disable();
    } else {
        if (mScope) {
            mScope->Show(true);
            mScope->Uncheck();
        }
        // Index 1 is CRLF, the same ending GetLineEnding falls back to.
        if (mLineEnding)
            mLineEnding->NativeSelectIndex(1);
        if (mEachSelected) {
            mEachSelected->Enable(true);
            mEachSelected->Show(false);
        }
    }
    FillFormatList();
    if (!mDescriptors.empty()) {
        RestoreCurrentFilter();
        SelectFormat();
    }
}

// Descriptors that return no name for this direction are skipped, so a list index is not an index
// into mDescriptors. If the third descriptor has no name, list row 2 belongs to mDescriptors[3].
void FileTypeTable::FillFormatList() {
    if (!mList)
        return;
    mList->Clear();
    for (FormatDescriptor* descriptor : mDescriptors)
        if (const String* name = descriptor->GetName(mDirection))
            mList->AddItem(name->Text());
}

void FileTypeTable::RestoreCurrentFilter() {
    if (!mList)
        return;
    const String path = DialogSettingsPath();
    String filter;
    // Starts as missing so that an empty settings path also ends with the first row selected.
    int16_t missing = 1;
    if (!path.IsEmpty())
        IniGetString(GetSection(), u"CurFilter", u"", &filter, path.Text(), &missing);
    if (missing) {
        mList->SelectIndex(0);
        return;
    }
    // A kept name that is no format any more leaves the list without a selection.
    if (!mList->SelectText(filter.Text()))
        mList->SelectIndex(-1);
}

// Makes the descriptor of the selected row current. The old panel is hidden before the pointer
// changes, since afterwards nothing here would know which panel to hide. With no selection
// mCurrent stays null, the no-options label is shown and OK does nothing.
void FileTypeTable::SelectFormat() {
    if (mCurrent)
        mCurrent->HideOptions();
    mCurrent = nullptr;
    String selected;
    int32_t index = -1;
    if (mList && mList->GetSelection(&index, &selected)) {
        for (FormatDescriptor* descriptor : mDescriptors) {
            const String* name = descriptor->GetName(mDirection);
            // Rows are matched by name, as the list may hold fewer entries than the table. The
            // first match wins, so names must be unique within a direction.
            if (name && name->Equals(selected)) {
                mCurrent = descriptor;
                break;
            }
        }
    }
    int16_t hasOptions = 0;
    if (mCurrent) {
        hasOptions = mCurrent->ShowOptions(mDirection);
        SysObject* group = FindControl(kOptionsGroupId);
        // The dialog itself serves as parent if the group box could not be added.
        mCurrent->EnsureOptionsPanel(group ? group : this);
    }
    if (mNoOptions)
        mNoOptions->Show(hasOptions == 0);
    RefreshLineEndingChoice(1);
}

// Line endings matter only when a text format is exported.
bool FileTypeTable::LineEndingApplies() const {
    return mCurrent && !IsImport() && mCurrent->IsTextFormat() == 1;
}

// Only the argument 1 has an effect. When the choice does not apply, the group box is disabled
// while the combo box is hidden.
void FileTypeTable::RefreshLineEndingChoice(int16_t argument) {
    if (argument != 1)
        return;
    const bool applies = LineEndingApplies();
    EnableControl(kLineEndingGroupId, applies);
    ShowControl(kLineEndingComboId, applies);
}

const char* FileTypeTable::GetLineEnding() const {
    int32_t index = -1;
    if (!mLineEnding || !mLineEnding->NativeGetSelection(&index, nullptr))
        return "\r\n";
    switch (index) {
    case 0:
        return "\r";
    case 2:
        return "\n";
    default:
        return "\r\n";
    }
}

// Returns 0 and leaves the dialog open when no format is chosen or the descriptor refuses. The
// scope flag is set first so that the descriptor can already see it while handling OK.
int16_t FileTypeTable::OnOk(vekEvent& event) {
    if (!mCurrent)
        return 0;
    mCurrent->scopeFlag = mScope && mScope->IsChecked() ? 1 : 0;
    mCurrent->OnPanelEvent(kIdOk, event);
    if (event.handled == FormatDescriptor::kOkRefused)
        return 0;
    SaveCurrentFilter();
    // The dialog is hidden during the transfer but ended only afterwards, because RunTransfer
    // still reads its check box and line ending. The result 1 means that OK was accepted, even if
    // the file dialog is then cancelled.
    Show(false);
    RunTransfer();
    EndModal(1);
    return 1;
}

void FileTypeTable::OnCancel(vekEvent& event) {
    if (mCurrent)
        mCurrent->OnPanelEvent(kIdCancel, event);
    EndModal(0);
}

// Stores the format's name, which RestoreCurrentFilter later looks up in the list. A renamed
// format is therefore no longer found. The descriptor's own options are saved only if there is a
// settings path too.
void FileTypeTable::SaveCurrentFilter() {
    const String path = DialogSettingsPath();
    const String* name = mCurrent ? mCurrent->GetName(mDirection) : nullptr;
    if (path.IsEmpty() || !name)
        return;
    IniPutString(GetSection(), u"CurFilter", name->Text(), path.Text());
    mCurrent->SaveOptions();
}

void FileTypeTable::RunTransfer() {
    if (!mCurrent)
        return;
    if (IsImport()) {
        AcisEnableErrorReports(0);
        mCurrent->Import();
        AcisEnableErrorReports(1);
        return;
    }
    DrawingFileName file;
    if (gPrefsManager) {
        String name = gPrefsManager->currentDrawing.GetName();
        // Only the last extension is replaced: "part.v2.dwg" exported as eps is proposed as
        // "part.v2.eps". A name without a dot is kept whole.
        const int dot = name.ReverseFind(u'.');
        if (dot >= 0)
            name.Truncate(dot);
        name += u".";
        name += mCurrent->GetExtension();
        file.folder = gPrefsManager->currentDrawing.folder;
        file.name = name;
    } else {
        file.name = UntitledFileName(mCurrent->GetExtension());
    }
    // Leaving here is fine for the error reports, as they are switched off only below. A return
    // added after that point must switch them on again.
    if (!SYS_SaveFileDialog(mCurrent->GetFormatId(), file))
        return;
    AcisEnableErrorReports(0);
    if (mEachSelected && mEachSelected->IsChecked() && !IsImport()) {
        ExportEachSelected(file);
    } else if (mCurrent->Export(file) && mCurrent->IsTextFormat() == 1) {
        // Converts the finished file in a second step, and only after a successful export of a
        // text format.
        mCurrent->ConvertLineEndings(file.GetFullPathText().Text(), GetLineEnding(), 0);
    }
    AcisEnableErrorReports(1);
}

// Exports the selected entities to one file each by selecting them one at a time, then restores
// the whole selection. The entities are collected first because the selected marks are changed
// along the way.
void FileTypeTable::ExportEachSelected(DrawingFileName& file) {
    if (!gDrawing || !mCurrent)
        return;
    std::vector<DrawingEntity*> chosen;
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (node->entity->attributes.selected) {
            chosen.push_back(node->entity);
            node->entity->attributes.selected = 0;
        }
    const String& extension = mCurrent->GetExtension();
    String stem;
    String dotted = u".";
    dotted += extension;
    // Takes the common start of the file names from the chosen name: "plate.eps" gives "plate". A
    // further dot also cuts, so "part.v2.eps" gives "part".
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
        // The index keeps entities with equal labels from sharing a file. With stem "plate", label
        // "A/B", index 2 and extension "eps" the name is "plate_A_B_2.eps".
        one.name.Format(u"%s_%s_%ld.%s", stem, FileNameSafeLabel(label), static_cast<int32_t>(i), extension);
        one.untitled = 0;
        // A failed export skips only its own conversion, and the loop goes on with the next
        // entity.
        if (mCurrent->Export(one) && mCurrent->IsTextFormat() == 1)
            mCurrent->ConvertLineEndings(one.GetFullPathText().Text(), GetLineEnding(), 0);
        entity->attributes.selected = 0;
    }
    // Must run after the loop, which leaves each entity deselected.
    for (DrawingEntity* entity : chosen)
        entity->attributes.selected = 1;
}

// The dialog lives on the stack, so its descriptors are deleted as soon as the modal run is over.
int16_t ShowImportDialog() {
    FileTypeTable dialog(1, 1);
    return dialog.RunModal();
}

int16_t ShowExportDialog() {
    FileTypeTable dialog(0, 1);
    return dialog.RunModal();
}
