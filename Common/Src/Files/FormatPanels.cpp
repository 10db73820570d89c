// The formats with their own entries and option panels: the shared panel life and inserting import,
// then each format.
#include "Files/FormatPanels.h"

#include "AcisGEI/AcisBodyFile.h"
#include "AcisGEI/AcisSatFile.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/RasterMarkerEntity.h"
#include "Files/CadTranslators.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypeTable.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/MeshExportStep.h"
#include "Files/MeshTranslators.h"
#include "Files/OpenSave.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFileDialog.h"
#include "Platform/SysSound.h"
#include "Platform/WindowRecord.h"
#include "Shell/MessageBox.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogManager.h"
#include "UserIo/EditControls.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/SliderControl.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolIcons.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <iterator>

namespace {

// Runs the imports and exports of the individual formats and keeps their option panels in step
// with their settings. Showing a panel builds it and loads its settings the first time for a
// direction, then copies the option fields into the controls; OK copies the controls back, and the
// readers and writers work from those fields. Most imports go through InsertingImport, which
// brackets the reader between BeginImport and EndImport, while several exports run inside
// ScopedExport. The current drawing, view and application state are globals shared by these steps,
// so the order of the brackets matters.
constexpr int16_t kZoomToExtents = 24;
constexpr int16_t kRedrawView = 1;
constexpr int kHidePalettesKeepingShown = 7;
constexpr int16_t kHideWindow = 4;
constexpr int16_t kShowWindow = 2;
constexpr int16_t kSaveWindowState = 2;

} // namespace

// Turns the scope flag into mode 3 (selection) or 2 (everything) and hands the same mode to the
// writer. The mode is taken once, so the closing ExportScope call matches the opening one whatever
// the writer returns.
int16_t ScopedExport(const FormatDescriptor* format, const std::function<int16_t(int16_t)>& writer) {
    const int16_t mode = format->scopeFlag ? 3 : 2;
    ExportScope(mode, true);
    const int16_t result = writer(mode);
    ExportScope(mode, false);
    RedrawAfterExportScope();
    return result;
}

// --- the panel life ---

String PanelFormat::SettingsPath() {
    // The save and load methods below treat an empty path as having no settings file, and then
    // leave the fields as they are.
    return DialogSettingsPath();
}

// Returns 0 without an owner or without a panel for the direction, yet the direction has been
// stored by then.
int16_t PanelFormat::ShowOptions(int16_t forImport) {
    // Must come first: it stores importMode, which BuildPanel, LoadOptions and ShowPanel use to
    // choose the direction they work on.
    FormatDescriptor::ShowOptions(forImport);
    if (!owner || !HasPanel(forImport))
        return 0;
    // Import and export have separate flags, 1 and 0, because a format such as STL builds
    // different controls for the two directions.
    bool& built = mBuilt[forImport ? 1 : 0];
    if (!built) {
        built = true;
        BuildPanel();
        // Settings are read on the first build for a direction only. Showing the panel again keeps
        // the values held in the fields instead of going back to the file.
        LoadOptions();
    }
    ShowPanel(true);
    // Runs at each showing, so a control changed but never read into its field goes back to the
    // field's value.
    SyncPanel();
    return 1;
}

// Events are dropped until the panel of the current direction has been built, because its controls
// are still null before that.
void PanelFormat::OnPanelEvent(int32_t id, vekEvent& event) {
    if (!HasPanel(importMode) || !mBuilt[importMode ? 1 : 0])
        return;
    // Other events that carry the OK id end here and never reach OnPanelChange. Cancel reads
    // nothing from the controls.
    if (id == kIdOk) {
        if (event.reason == kEventButtonClick)
            ReadPanel();
        return;
    }
    if (id != kIdCancel)
        OnPanelChange(id, event);
}

// Opens an undo group in the current drawing, or a new drawing window when neither the scope flag
// nor alwaysGroup is set. The result must go to EndImport, which closes what was opened.
ImportTarget BeginImport(const FormatDescriptor* format, const DrawingFileName& file, bool alwaysGroup) {
    ImportTarget target;
    // Remembers the last entity before the reader runs, so that EndImport can record what was
    // added after it. Null means the drawing was empty or there was none.
    target.last = gDrawing && gDrawing->tail ? gDrawing->tail->entity : nullptr;
    target.group = format->scopeFlag || alwaysGroup;
    if (target.group) {
        BeginUndo(FileUndoName(770, file.name).Text());
    } else {
        OpenDrawingWindow(0);
        // The remembered entity belonged to the drawing that was current before the new window, so
        // it must not serve as a mark here.
        target.last = nullptr;
    }
    return target;
}

void EndImport(const ImportTarget& target) {
    if (target.group) {
        // A reader that failed leaves the group empty, and an empty group is dropped.
        RecordCreations(target.last);
        // The creations have to be recorded while the group is still open, so this comes last.
        EndUndo();
    }
    if (gAppState) {
        ActivateWindowById(gAppState->currentWindow, kSaveWindowState);
        RetitleWindow(gAppState->currentWindow);
    }
}

// Asks for a file, runs the reader and closes the import. With alwaysGroup the result lands in the
// current drawing as one undo step even when the scope flag is 0; STL and Rhino use this.
int16_t InsertingImport(FormatDescriptor* format, bool alwaysGroup,
                        const std::function<int16_t(const DrawingFileName&)>& reader) {
    DrawingFileName file;
    // A cancelled dialog returns before BeginImport, so it leaves neither an empty window nor an
    // open undo group.
    if (!SYS_OpenFileDialog(file, format->GetFormatId()))
        return 0;
    const ImportTarget target = BeginImport(format, file, alwaysGroup);
    const int16_t result = reader(file);
    if (gWindowView)
        gWindowView->ViewCommand(kZoomToExtents);
    // Called whatever the reader returned, because an undo group opened by BeginImport has to be
    // closed after a failure too.
    EndImport(target);
    // Any nonzero reader result is reduced to 1.
    return result ? 1 : 0;
}

// --- version choices: the native drawing and ACIS SAT ---

VersionChoiceFormat::VersionChoiceFormat(FileTypeTable* owner, int16_t formatId, const char16_t* name,
                                         const char16_t* extension, int16_t isText, int32_t comboId,
                                         std::vector<const char16_t*> items, uint32_t initial,
                                         uint32_t stored)
    : PanelFormat(owner, formatId, name, extension, 1, 1, isText), choice(initial), mComboId(comboId),
      mItems(std::move(items)), mStoredDefault(stored) {}

// AddOption gives null when the dialog refuses a control, which is why this and the later methods
// test the pointer before using it. Items are added in list order, so a combo index equals the
// value of `choice`.
void VersionChoiceFormat::BuildPanel() {
    AddOption(new GroupBox(owner, -1, 0, IntRect{165, 25, 355, 70}, NumberedText(791).Text()));
    mChoice = AddOption(new ComboBox(owner, mComboId, 0, IntRect{173, 43, 347, 203}));
    if (mChoice)
        for (const char16_t* item : mItems)
            mChoice->AddItem(item, 0);
}

void VersionChoiceFormat::SyncPanel() {
    if (mChoice)
        mChoice->NativeSelectIndex(static_cast<int32_t>(choice));
}

// `choice` changes only when the combo box reports a selection; otherwise the earlier value stays.
void VersionChoiceFormat::ReadPanel() {
    int32_t index = -1;
    if (mChoice && mChoice->NativeGetSelection(&index, nullptr))
        choice = static_cast<uint32_t>(index);
}

// Stores the list index and not the version text. Inserting an item into the middle of a list
// would change the meaning of stored settings: 5 in the SAT list stands for 3.0 now.
void VersionChoiceFormat::SaveOptions() {
    const String path = SettingsPath();
    if (!importMode && !path.IsEmpty())
        IniPutULong(section.Text(), u"FlavorExport", choice, path.Text());
}

// The fallback for a missing key can differ from the constructor's initial choice. SAT starts at 0
// (1.5), but once its export panel is first shown without a stored key it moves to 18 (17.0). The
// index is not limited here, so the Export methods test its range themselves.
void VersionChoiceFormat::LoadOptions() {
    const String path = SettingsPath();
    if (!importMode && !path.IsEmpty())
        choice = IniGetULong(section.Text(), u"FlavorExport", mStoredDefault, nullptr, path.Text());
}

// The order of the versions is fixed by Export, which turns the index into a file version by
// adding 8. Both defaults are index 4, v3.0 SP1.
NativeFormatDescriptor::NativeFormatDescriptor(FileTypeTable* owner)
    : VersionChoiceFormat(owner, 1, u"Morvelta", u"mvu", 0, 101,
                          {u"v1.0", u"v2.0", u"v2.0 Unicode", u"v3.0", u"v3.0 SP1", u"v4.0"}, 4, 4) {}

int16_t NativeFormatDescriptor::Export(DrawingFileName& file) {
    // Indexes 0 to 5 become file versions 8 to 13, so v2.0 Unicode, index 2, saves as 10. A larger
    // index leaves the version setting as it stands.
    if (choice <= 5)
        SetSaveFileVersion(static_cast<int16_t>(8 + choice));
    const int16_t result = FormatDescriptor::Export(file);
    // The file version is a setting outside this object, so it is put back to 13, the value for
    // v4.0, whether or not the export succeeded. Without this, later saves would keep the version
    // chosen here.
    SetSaveFileVersion(13);
    return result;
}

// The items must stay in the same order as kVersions in Export, because the index chosen in one is
// looked up in the other.
SatFormat::SatFormat(FileTypeTable* owner)
    : VersionChoiceFormat(owner, 4, u"ACIS SAT", u"sat", 1, 401,
                          {u"1.5", u"1.6", u"1.7", u"2.0", u"2.1", u"3.0", u"4.0", u"5.0", u"6.0", u"7.0",
                           u"8.0", u"10.0", u"11.0", u"12.0", u"13.0", u"14.0", u"15.0", u"16.0", u"17.0"},
                          0, 18) {}

int16_t SatFormat::Import() {
    return InsertingImport(this, false, [](const DrawingFileName& file) {
        return AcisImportSatFile(file, nullptr, 1, nullptr, 0);
    });
}

// Does not use ScopedExport: the scope goes straight to the SAT writer as 3 for the selection or 4
// for everything.
int16_t SatFormat::Export(DrawingFileName& file) {
    String path;
    file.GetFullPath(path);
    // A file that cannot be opened, or whose bytes do not all reach the disk, is shown to the user.
    auto reportFailure = [&path] {
        String text = StringRef(3758).GetString();
        text += u"\r\n\r\n";
        text += path;
        ShowMessageBox(1, text, StringRef(3760).GetString());
        SYS_Beep();
    };
    std::FILE* stream = OpenDrawingFile(13, kFileModeWrite, path.Text(), nullptr);
    if (!stream) {
        reportFailure();
        return 0;
    }
    // The choices are the versions of the list read as major.minor; a choice beyond it takes the
    // kernel version of the native file version being saved.
    static const int kVersions[][2] = {{1, 5},  {1, 6},  {1, 7},  {2, 0},  {2, 1},  {3, 0},  {4, 0},
                                       {5, 0},  {6, 0},  {7, 0},  {8, 0},  {10, 0}, {11, 0}, {12, 0},
                                       {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 0}};
    int major = 16;
    int minor = 0;
    // Asked before the choice is applied, so its answer remains only for an index beyond the
    // table. With 19 entries, index 5 gives 3.0 and index 19 keeps the version set here.
    AcisSaveVersionForFile(&major, &minor);
    if (choice < std::size(kVersions)) {
        major = kVersions[choice][0];
        minor = kVersions[choice][1];
    }
    int32_t count = 0;
    CountEntities(-1, &count);
    AcisExportSatFile(stream, 1, 1, scopeFlag ? 3 : 4, major, minor, 2 * count, 0, 1, 1);
    // Has to happen before the stream is closed. Flushing pushes out buffered bytes, so a full
    // disk shows up now, and ferror catches a write that failed earlier.
    const bool lost = std::fflush(stream) != 0 || std::ferror(stream) != 0;
    CloseDrawingFile(stream, 13);
    // Reported after the close, so the file is no longer held open while the message is up.
    if (lost)
        reportFailure();
    // Nothing follows a SAT export: the file is written as it stands.
    return 0;
}

// --- STEP ---

StepFormat::StepFormat(FileTypeTable* owner) : PanelFormat(owner, 34, u"STEP", u"stp", 1, 1, 1) {}

// The descriptor goes along with the file because it carries the autoRepair option.
int16_t StepFormat::Import() {
    return InsertingImport(this, false,
                           [this](const DrawingFileName& file) { return ImportStepFile(file, this); });
}

int16_t StepFormat::Export(DrawingFileName& file) {
    return ScopedExport(this, [&](int16_t mode) -> int16_t { return ExportStepFile(file, mode); });
}

void StepFormat::BuildPanel() {
    mRepair = AddOption(new CheckBox(owner, 3401, 0, NumberedText(3212).Text(), IntRect{170, 30, 350, 46}));
}

void StepFormat::SyncPanel() {
    if (mRepair)
        mRepair->SetCheck(autoRepair ? 1 : 0);
}

// If the check box was refused by the dialog, the loaded value stays in force.
void StepFormat::ReadPanel() {
    if (mRepair)
        autoRepair = mRepair->IsChecked() ? 1 : 0;
}

void StepFormat::SaveOptions() {
    const String path = SettingsPath();
    if (importMode && !path.IsEmpty())
        IniPutShort(section.Text(), u"AutoRepair", autoRepair, path.Text());
}

void StepFormat::LoadOptions() {
    const String path = SettingsPath();
    // Repair is on when the key is missing, and any nonzero stored number counts as 1.
    if (importMode && !path.IsEmpty())
        autoRepair = IniGetShort(section.Text(), u"AutoRepair", 1, nullptr, path.Text()) ? 1 : 0;
}

// --- STL ---

StlFormat::StlFormat(FileTypeTable* owner) : PanelFormat(owner, 5, u"STL", u"stl", 1, 1, 1) {}

// Passes true for alwaysGroup, so the mesh is added to the current drawing and can be undone as
// one step, whatever the scope flag says.
int16_t StlFormat::Import() {
    return InsertingImport(this, true,
                           [this](const DrawingFileName& file) { return ImportStlFile(file, this); });
}

int16_t StlFormat::Export(DrawingFileName& file) {
    return ScopedExport(this, [&](int16_t mode) -> int16_t {
        return ascii ? ExportStlAscii(file, mode) : ExportStlBinary(file, mode);
    });
}

// Builds one of two panels by importMode: a unit list for import, or a pair of radio buttons for
// export. The controls of the other direction stay null until that direction is shown.
void StlFormat::BuildPanel() {
    if (importMode) {
        AddOption(new GroupBox(owner, -1, 0, IntRect{165, 25, 355, 70}, NumberedText(4046).Text()));
        mUnit = AddOption(new ComboBox(owner, 502, 0, IntRect{173, 43, 347, 180}));
        if (mUnit)
            for (int item = 3486; item <= 3490; ++item)
                mUnit->AddItem(NumberedText(item).Text(), 0);
        return;
    }
    AddOption(new GroupBox(owner, -1, 0, IntRect{165, 25, 355, 90}, NumberedText(3209).Text()));
    mAscii = AddOption(
        new RadioButton(owner, 500, kFlagGroup, NumberedText(3210).Text(), IntRect{173, 43, 347, 59}));
    mBinary = AddOption(new RadioButton(owner, 501, 0, NumberedText(3211).Text(), IntRect{173, 64, 347, 80}));
}

// Keeps textFlag equal to `ascii`, since whether STL is a text format depends on the choice. The
// owner is told after both fields are set, so it finds the new values when it looks at this
// descriptor.
void StlFormat::SetAscii(bool on) {
    ascii = on ? 1 : 0;
    textFlag = ascii;
    if (owner)
        owner->RefreshLineEndingChoice(1);
}

// The ASCII button alone decides, as the binary one is kept as its opposite. Without the button
// the choice stays as it was.
void StlFormat::TakeFormatChoice() {
    if (mAscii)
        SetAscii(mAscii->IsChecked());
}

void StlFormat::SyncPanel() {
    if (importMode) {
        if (mUnit)
            mUnit->NativeSelectIndex(importUnit);
        return;
    }
    if (mAscii)
        mAscii->SetCheck(ascii != 0);
    if (mBinary)
        mBinary->SetCheck(ascii == 0);
}

void StlFormat::ReadPanel() {
    int32_t index = -1;
    if (importMode) {
        if (mUnit && mUnit->NativeGetSelection(&index, nullptr))
            importUnit = static_cast<int16_t>(index);
        return;
    }
    TakeFormatChoice();
}

// Applies the choice at the click instead of waiting for OK, so the dialog's line-ending choice
// follows the buttons.
void StlFormat::OnPanelChange(int32_t id, vekEvent& event) {
    if ((id == 500 || id == 501) && event.reason == kEventRadioClick) {
        // The radio buttons are not a toolkit group: the one clicked is the choice.
        if (mAscii && mBinary) {
            mAscii->SetCheck(id == 500);
            mBinary->SetCheck(id == 501);
        }
        // Comes after the buttons are set, because it reads the ASCII button back.
        TakeFormatChoice();
        event.handled = 1;
    }
}

// Each direction writes a key of its own, so saving the export choice leaves the import unit
// alone.
void StlFormat::SaveOptions() {
    const String path = SettingsPath();
    if (path.IsEmpty())
        return;
    if (importMode)
        IniPutUShort(section.Text(), u"Units", static_cast<uint16_t>(importUnit), path.Text());
    else
        IniPutBool(section.Text(), u"ExportFormat", ascii != 0, path.Text());
}

void StlFormat::LoadOptions() {
    const String path = SettingsPath();
    if (path.IsEmpty())
        return;
    if (importMode) {
        const uint16_t unit = IniGetUShort(section.Text(), u"Units", 0, nullptr, path.Text());
        // A number outside the list falls back to the first unit: a stored 7 becomes 0, while 4 is
        // kept.
        importUnit = unit <= 4 ? static_cast<int16_t>(unit) : 0;
    } else {
        // Goes through SetAscii and not straight to the field, so that textFlag and the dialog's
        // line-ending choice follow the loaded value. ASCII is the default.
        SetAscii(IniGetBool(section.Text(), u"ExportFormat", 1, path.Text()));
    }
}

// --- VRML ---

VrmlFormat::VrmlFormat(FileTypeTable* owner) : PanelFormat(owner, 14, u"VRML", u"wrl", 0, 1, 1) {}

// Passes the descriptor to the writer, which gives it access to formatChoice.
int16_t VrmlFormat::Export(DrawingFileName& file) {
    return ScopedExport(this, [&](int16_t mode) -> int16_t { return ExportVrmlFile(file, mode, this); });
}

void VrmlFormat::BuildPanel() {
    AddOption(new GroupBox(owner, -1, 0, IntRect{165, 25, 355, 90}, NumberedText(5502).Text()));
    mFirst = AddOption(
        new RadioButton(owner, 1400, kFlagGroup, NumberedText(5503).Text(), IntRect{173, 43, 347, 59}));
    mSecond =
        AddOption(new RadioButton(owner, 1401, 0, NumberedText(5504).Text(), IntRect{173, 64, 347, 80}));
}

// formatChoice is 1 for the first button and 0 for the second, so exactly one of the two is set.
void VrmlFormat::SyncPanel() {
    if (mFirst)
        mFirst->SetCheck(formatChoice != 0);
    if (mSecond)
        mSecond->SetCheck(formatChoice == 0);
}

void VrmlFormat::ReadPanel() {
    if (mFirst)
        formatChoice = mFirst->IsChecked() ? 1 : 0;
}

void VrmlFormat::OnPanelChange(int32_t id, vekEvent& event) {
    if ((id == 1400 || id == 1401) && event.reason == kEventRadioClick) {
        if (mFirst && mSecond) {
            mFirst->SetCheck(id == 1400);
            mSecond->SetCheck(id == 1401);
        }
        // Reads the first button only, so the buttons have to be set for the clicked id before
        // this.
        ReadPanel();
        // Both choices write text.
        textFlag = 1;
        if (owner)
            owner->RefreshLineEndingChoice(1);
        event.handled = 1;
    }
}

void VrmlFormat::SaveOptions() {
    const String path = SettingsPath();
    if (!importMode && !path.IsEmpty())
        IniPutBool(section.Text(), u"ExportFormat", formatChoice != 0, path.Text());
}

void VrmlFormat::LoadOptions() {
    const String path = SettingsPath();
    if (!importMode && !path.IsEmpty())
        formatChoice = IniGetBool(section.Text(), u"ExportFormat", 1, path.Text()) ? 1 : 0;
}

// --- Viewpoint ---

ViewpointFormat::ViewpointFormat(FileTypeTable* owner)
    : PanelFormat(owner, 58, u"Viewpoint Media", u"mtx", 0, 1, 0) {}

// Hands the scope flag to the writer as it is, without the ExportScope bracket used by STEP, STL
// and VRML.
int16_t ViewpointFormat::Export(DrawingFileName& file) {
    return ExportViewpointFile(quality, author.Text(), scopeFlag, &file, 0, 0);
}

void ViewpointFormat::BuildPanel() {
    AddOption(new Label(owner, 5800, 0, IntRect{170, 30, 350, 43}, NumberedText(4485).Text()));
    mSlider = AddOption(new SliderControl(owner, 5801, 0, IntRect{170, 48, 310, 72}));
    if (mSlider) {
        // The slider works in the same 0 to 1 range as `quality`, so values pass between them
        // without scaling.
        mSlider->SetRealRange(0.0, 1.0, 100, 0);
        mSlider->SetLineStepReal(0.01);
        mSlider->SetPageStepReal(0.05);
    }
    mQualityLabel = AddOption(new Label(owner, 5802, 0, IntRect{315, 52, 350, 65}, u"0.9"));
    AddOption(new Label(owner, 5803, 0, IntRect{170, 85, 350, 98}, NumberedText(4486).Text()));
    mAuthor = AddOption(new EditBox(owner, 5804, 0, u"", IntRect{170, 102, 350, 123}, 0));
}

// Shows two decimals, so 0.9 appears as "0.90". This replaces the label's starting text as soon as
// the panel is synced.
void ViewpointFormat::ShowQuality() {
    if (!mQualityLabel)
        return;
    String text;
    text.Format(u"%.2f", static_cast<double>(quality));
    mQualityLabel->SetText(text.Text());
}

void ViewpointFormat::SyncPanel() {
    if (mSlider)
        mSlider->SetValue(quality);
    ShowQuality();
    if (mAuthor)
        mAuthor->SetText(author.Text());
}

// Only the author is read here; `quality` is already up to date because OnPanelChange stores it as
// the slider moves.
void ViewpointFormat::ReadPanel() {
    if (mAuthor)
        mAuthor->GetText(author);
}

void ViewpointFormat::OnPanelChange(int32_t id, vekEvent& event) {
    // The group test guards the cast below: only a slider event may be treated as a
    // vekEventSlider. The reason test relies on the slider reasons being consecutive from the
    // value change to the page-right one.
    if (id != 5801 || event.group != kGroupSlider || event.reason < kEventSliderValChange ||
        event.reason > kEventSliderPageRightDown)
        return;
    quality = static_cast<float>(static_cast<vekEventSlider&>(event).value);
    ShowQuality();
    event.handled = 1;
}

void ViewpointFormat::SaveOptions() {
    const String path = SettingsPath();
    if (importMode || path.IsEmpty())
        return;
    IniPutFloat(section.Text(), u"GeomQuality", quality, path.Text());
    IniPutString(section.Text(), u"Author", author.Text(), path.Text());
}

void ViewpointFormat::LoadOptions() {
    const String path = SettingsPath();
    if (importMode || path.IsEmpty())
        return;
    quality = static_cast<float>(IniGetFloat(section.Text(), u"GeomQuality", 0.9f, path.Text()));
    // The user name from the preferences is the default author when none is stored; without a
    // preferences manager the default is empty.
    const String user = gPrefsManager ? gPrefsManager->userName : String();
    IniGetString(section.Text(), u"Author", user.Text(), &author, path.Text());
}

// --- 3D Studio ---

Studio3dsFormat::Studio3dsFormat(FileTypeTable* owner)
    : PanelFormat(owner, 33, u"3D Studio", u"3ds", 1, 0, 0) {}

int16_t Studio3dsFormat::Import() {
    return InsertingImport(this, false,
                           [this](const DrawingFileName& file) { return Import3dsFile(file, this); });
}

void Studio3dsFormat::BuildPanel() {
    mGroup = AddOption(new CheckBox(owner, 3301, 0, NumberedText(3492).Text(), IntRect{170, 30, 350, 46}));
    mSmooth = AddOption(new CheckBox(owner, 3302, 0, NumberedText(3493).Text(), IntRect{170, 56, 350, 72}));
}

// Smoothing can be changed only while grouping is ticked. Disabling the box keeps its tick, and
// ReadPanel still stores that value.
void Studio3dsFormat::EnableSmoothing() {
    if (mSmooth && mGroup)
        mSmooth->Enable(mGroup->IsChecked());
}

void Studio3dsFormat::SyncPanel() {
    if (mGroup)
        mGroup->SetCheck(groupMeshes ? 1 : 0);
    if (mSmooth)
        mSmooth->SetCheck(smoothNormals ? 1 : 0);
    // Must follow the SetCheck calls, since it reads the grouping box to decide.
    EnableSmoothing();
}

void Studio3dsFormat::ReadPanel() {
    if (mGroup)
        groupMeshes = mGroup->IsChecked() ? 1 : 0;
    if (mSmooth)
        smoothNormals = mSmooth->IsChecked() ? 1 : 0;
}

// Changes only what can be clicked; the option fields wait for OK.
void Studio3dsFormat::OnPanelChange(int32_t id, vekEvent& event) {
    if (id == 3301 && event.reason == kEventCheckClick)
        EnableSmoothing();
}

void Studio3dsFormat::SaveOptions() {
    const String path = SettingsPath();
    if (!importMode || path.IsEmpty())
        return;
    IniPutBool(section.Text(), u"GroupMesh", groupMeshes != 0, path.Text());
    IniPutBool(section.Text(), u"SmoothNormals", smoothNormals != 0, path.Text());
}

// Both options are on when their keys are missing.
void Studio3dsFormat::LoadOptions() {
    const String path = SettingsPath();
    if (!importMode || path.IsEmpty())
        return;
    groupMeshes = IniGetBool(section.Text(), u"GroupMesh", 1, path.Text()) ? 1 : 0;
    smoothNormals = IniGetBool(section.Text(), u"SmoothNormals", 1, path.Text()) ? 1 : 0;
}

// --- Adobe Illustrator ---

IllustratorFormat::IllustratorFormat(FileTypeTable* owner)
    : PanelFormat(owner, 32, u"Adobe Illustrator", u"ai", 1, 1, 1) {}

int16_t IllustratorFormat::Import() {
    return InsertingImport(this, false,
                           [this](const DrawingFileName& file) { return ImportIllustratorFile(file, this); });
}

void IllustratorFormat::BuildPanel() {
    const int texts[3] = {3207, 3208, 5105};
    // Box i gets id 3201 + i and sits 21 units below the one before, so the tops are 30, 51 and
    // 72.
    for (int i = 0; i < 3; ++i)
        mBoxes[i] = AddOption(new CheckBox(owner, 3201 + i, 0, NumberedText(texts[i]).Text(),
                                           IntRect{170, 30 + 21 * i, 350, 46 + 21 * i}));
}

void IllustratorFormat::SyncPanel() {
    // The order must match the texts in BuildPanel and the pointers in ReadPanel, because the
    // three are tied together by index alone.
    const int16_t values[3] = {groupCurveSegments, polygonsFromFills, keepBezier};
    for (int i = 0; i < 3; ++i)
        if (mBoxes[i])
            mBoxes[i]->SetCheck(values[i] ? 1 : 0);
}

void IllustratorFormat::ReadPanel() {
    int16_t* values[3] = {&groupCurveSegments, &polygonsFromFills, &keepBezier};
    for (int i = 0; i < 3; ++i)
        if (mBoxes[i])
            *values[i] = mBoxes[i]->IsChecked() ? 1 : 0;
}

void IllustratorFormat::SaveOptions() {
    const String path = SettingsPath();
    if (!importMode || path.IsEmpty())
        return;
    IniPutBool(section.Text(), u"GroupCurveSegs", groupCurveSegments != 0, path.Text());
    IniPutBool(section.Text(), u"CreatePolyFromFills", polygonsFromFills != 0, path.Text());
    IniPutBool(section.Text(), u"KeepBezier", keepBezier != 0, path.Text());
}

void IllustratorFormat::LoadOptions() {
    const String path = SettingsPath();
    if (!importMode || path.IsEmpty())
        return;
    groupCurveSegments = IniGetBool(section.Text(), u"GroupCurveSegs", 1, path.Text()) ? 1 : 0;
    polygonsFromFills = IniGetBool(section.Text(), u"CreatePolyFromFills", 1, path.Text()) ? 1 : 0;
    keepBezier = IniGetBool(section.Text(), u"KeepBezier", 1, path.Text()) ? 1 : 0;
}

// --- Rhino 3DM ---

Rhino3dmFormat::Rhino3dmFormat(FileTypeTable* owner)
    : PanelFormat(owner, 46, u"Rhino 3DM", u"3dm", 1, 0, 0) {}

// As with STL, true for alwaysGroup puts the result in the current drawing under one undo step.
int16_t Rhino3dmFormat::Import() {
    return InsertingImport(this, true,
                           [this](const DrawingFileName& file) { return ImportRhinoFile(file, this); });
}

void Rhino3dmFormat::BuildPanel() {
    AddOption(new GroupBox(owner, -1, 0, IntRect{165, 25, 355, 90}, NumberedText(5106).Text()));
    mCurves[0] = AddOption(
        new RadioButton(owner, 4600, kFlagGroup, NumberedText(5107).Text(), IntRect{173, 43, 347, 59}));
    mCurves[1] =
        AddOption(new RadioButton(owner, 4601, 0, NumberedText(5108).Text(), IntRect{173, 64, 347, 80}));
    mHeal = AddOption(new CheckBox(owner, 4602, 0, NumberedText(5109).Text(), IntRect{170, 98, 350, 114}));
}

void Rhino3dmFormat::SyncPanel() {
    for (int i = 0; i < 2; ++i)
        if (mCurves[i])
            mCurves[i]->SetCheck(curveOption == i);
    if (mHeal)
        mHeal->SetCheck(autoHeal ? 1 : 0);
}

// With neither button ticked, curveOption keeps its value. The button index is the option value,
// as in SyncPanel.
void Rhino3dmFormat::ReadPanel() {
    if (mCurves[0] && mCurves[0]->IsChecked())
        curveOption = 0;
    else if (mCurves[1] && mCurves[1]->IsChecked())
        curveOption = 1;
    if (mHeal)
        autoHeal = mHeal->IsChecked() ? 1 : 0;
}

void Rhino3dmFormat::SaveOptions() {
    const String path = SettingsPath();
    if (!importMode || path.IsEmpty())
        return;
    IniPutShort(section.Text(), u"CurveOption", curveOption, path.Text());
    IniPutShort(section.Text(), u"AutoHeal", autoHeal, path.Text());
}

void Rhino3dmFormat::LoadOptions() {
    const String path = SettingsPath();
    if (!importMode || path.IsEmpty())
        return;
    // Any nonzero number becomes 1, so curveOption always names one of the two buttons after
    // loading. Both options default to 0.
    curveOption = IniGetShort(section.Text(), u"CurveOption", 0, nullptr, path.Text()) ? 1 : 0;
    autoHeal = IniGetShort(section.Text(), u"AutoHeal", 0, nullptr, path.Text()) ? 1 : 0;
}

// --- FACT and Pro/E ---

FactFormat::FactFormat(FileTypeTable* owner) : FormatDescriptor(owner, 63, u"FACT", u"fact", 1, 1, 0) {}

int16_t FactFormat::Import() {
    return InsertingImport(this, false, [](const DrawingFileName& file) { return ReadFactFile(file); });
}

int16_t FactFormat::Export(DrawingFileName& file) {
    return ScopedExport(this, [&](int16_t mode) -> int16_t { return WriteFactFile(file, mode); });
}

// FACT derives straight from FormatDescriptor and so has none of the build, load and sync steps
// above. It reports options for export and none for import.
int16_t FactFormat::ShowOptions(int16_t forImport) {
    FormatDescriptor::ShowOptions(forImport);
    return forImport ? 0 : 1;
}

ProEFormat::ProEFormat(FileTypeTable* owner) : FormatDescriptor(owner, 37, u"ProE", u"prt.1", 1, 0, 0) {}

int16_t ProEFormat::Import() {
    return InsertingImport(this, false,
                           [this](const DrawingFileName& file) { return ImportProeFile(file, this); });
}

// --- BMP and JPG ---

PictureFormat::PictureFormat(FileTypeTable* owner, int16_t formatId, const char16_t* name,
                             const char16_t* extension, int16_t canImport, int16_t pictureFormat)
    : FormatDescriptor(owner, formatId, name, extension, canImport, 1, 0), mPictureFormat(pictureFormat) {}

// Does not use InsertingImport, because the picture has to be read and checked before an undo
// group or a new window is opened.
int16_t PictureFormat::Import() {
    DrawingFileName file;
    if (!SYS_OpenFileDialog(file, formatId) || gCommandState)
        return 0;
    auto* picture = new RasterMarkerEntity(file.GetFullPathText().Text());
    // A file that holds no picture adds nothing.
    if (picture->pixelWidth <= 0 || picture->pixelHeight <= 0 || !gDrawing || !gWindowView) {
        // The drawing has not received the entity yet, so it is deleted here.
        delete picture;
        return 0;
    }
    // From here on the view may be that of a newly opened window, so the corners are worked out
    // after this call.
    const ImportTarget target = BeginImport(this, file, false);
    int32_t px = 0, py = 0;
    gWindowView->WorldToScreen(0, 0, 0, &px, &py);
    Vec3 corners[2];
    gWindowView->ScreenToWorld(px, py, &corners[0].x, &corners[0].y, &corners[0].z);
    // Offsetting by the pixel size on screen makes one picture pixel cover one screen pixel in the
    // current view. If the world origin falls at 300, 200, a 640 by 480 picture gets its second
    // corner at 940, 680.
    gWindowView->ScreenToWorld(px + picture->pixelWidth, py + picture->pixelHeight, &corners[1].x,
                               &corners[1].y, &corners[1].z);
    picture->SetPoints(corners, 2);
    picture->Regenerate();
    // Added before EndImport, which records entities that come after the remembered one.
    gDrawing->AddEntity(picture);
    picture->Display(1);
    gWindowView->ViewCommand(kRedrawView);
    EndImport(target);
    return 1;
}

// Saves a capture of the current window instead of converting the model. Steps before the capture
// clear the window, and those after it bring the hidden parts back, even when saving failed.
int16_t PictureFormat::Export(DrawingFileName& file) {
    ExportScope(scopeFlag ? 3 : 2, true);
    // Nothing may lie over the window while it is captured: palettes, modeless dialogs, the trackball.
    HandlePaletteEvent(-1, -1, -1, kHidePalettesKeepingShown);
    RefreshAllDialogs(0);
    const int trackball = gAppState ? gAppState->GetAuxWindowId(kTrackballWindowKind) : -1;
    if (trackball >= 0)
        RefreshWindow(static_cast<int16_t>(trackball), kHideWindow);
    // Hiding a window leaves repainting to be done. The waiting paint messages are handled now, or
    // the capture could still show what was covering the drawing.
    PumpPaintMessages();
    const int window = gAppState ? gAppState->currentWindow : -1;
    // A 400 by 400 area is the starting value, in case the window's rectangle is not filled in.
    int32_t left = 0, top = 0, right = 400, bottom = 400;
    GetWindowPixelRect(window, &left, &top, &right, &bottom);
    SysBitmap* bitmap = CaptureWindowImage(window, left, top, right, bottom);
    const int32_t saved = SaveBitmapFile(bitmap, file.GetFullPathText().Text(), mPictureFormat);
    // The captured image belongs to this method and is released once the file has been written or
    // has failed.
    DeleteBitmapHandle(bitmap);
    RefreshAllWindows(0);
    // The palettes hidden for the capture come back where they stood; redrawing their windows alone left
    // the user without a tool bar after every picture export.
    ShowKeptPalettes();
    RefreshAllDialogs(1);
    // A trackball id of 0 or more can only have come from a non-null gAppState, so it needs no
    // second test. A trackball that is not counted as shown is left hidden.
    if (trackball >= 0 && gAppState->IsAuxWindowShown(kTrackballWindowKind))
        RefreshWindow(static_cast<int16_t>(trackball), kShowWindow);
    // Closes the scope opened at the top with the same mode, so scopeFlag must not change in
    // between.
    ExportScope(scopeFlag ? 3 : 2, false);
    return saved ? 1 : 0;
}
