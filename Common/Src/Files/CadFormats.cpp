// The IGES and DWG/DXF formats and their panels.
#include "Files/CadFormats.h"

#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Files/CadTranslators.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypeTable.h"
#include "Files/OpenSave.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Foundation/WideText.h"
#include "Model/Regeneration.h"
#include "Shell/MessageBox.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Holds the options of the IGES and DWG/DXF translators and moves them between the settings file,
// the panel and the translator calls. In both formats LoadOptions and SaveOptions exchange fields
// with the settings, BuildPanel makes the controls, SyncPanel shows the fields in them and
// ReadPanel takes them back. importMode picks the set of controls and keys, so it must be right
// before any of these run. Import and Export then pass the format object itself to the translator.
// Most combo choices are stored as the item's index, so the order of the items is part of the
// stored format.
constexpr uint32_t kTargetProE = 3;
constexpr uint32_t kTargetAlias = 4;

// Gives the combo five items, indices 0 to 4, the same range that UnitItemOf returns. Emptying it
// first lets the DWG/DXF panel call this at every sync without doubling the list.
void AddUnitItems(ComboBox* combo) {
    if (!combo)
        return;
    combo->RemoveAll();
    for (int item = 3486; item <= 3490; ++item)
        combo->AddItem(NumberedText(item).Text(), 0);
}

// Returns -1 both for a missing combo and for no selection. Callers test for >= 0 and otherwise
// keep the value they had.
int32_t Selected(ComboBox* combo) {
    int32_t index = -1;
    return combo && combo->NativeGetSelection(&index, nullptr) ? index : -1;
}

} // namespace

// Turns a unit code into an index in the list made by AddUnitItems. Codes 2 and 3 share item 1,
// code 5 gives item 3, and any code not listed falls back to item 0.
int16_t UnitItemOf(int16_t unitCode) {
    switch (unitCode) {
    case 2:
    case 3:
        return 1;
    case 4:
        return 2;
    case 5:
        return 3;
    case 6:
        return 4;
    default:
        return 0;
    }
}

// --- IGES ---

IgesFormat::IgesFormat(FileTypeTable* owner) : PanelFormat(owner, 6, u"IGES", u"igs", 1, 1, 1) {}

int16_t IgesFormat::Import() {
    return InsertingImport(this, false,
                           [this](const DrawingFileName& file) { return IgesTranslate(file, this); });
}

int16_t IgesFormat::Export(DrawingFileName& file) {
    return ScopedExport(this, [&](int16_t mode) -> int16_t { return ExportIgesFile(file, mode, this); });
}

// Builds one of two panels. mSource and mHeal are used in both but stand for different fields:
// importSource and autoHeal on import, exportTarget and writeMsbo on export.
void IgesFormat::BuildPanel() {
    if (importMode) {
        AddOption(new GroupBox(owner, -1, 0, IntRect{165, 25, 355, 90}, NumberedText(782).Text()));
        mSource = AddOption(new ComboBox(owner, 601, 0, IntRect{173, 43, 347, 150}));
        // The index in this list is what importSource holds, so new items belong at the end.
        if (mSource)
            for (const String& item : {NumberedText(784), String(u"AutoCAD"), String(u"SolidWorks")})
                mSource->AddItem(item.Text(), 0);
        mHeal = AddOption(new CheckBox(owner, 602, 0, NumberedText(785).Text(), IntRect{173, 68, 347, 84}));
        mTrimmed =
            AddOption(new CheckBox(owner, 603, 0, NumberedText(775).Text(), IntRect{173, 96, 347, 112}));
        if (mTrimmed) {
            mTrimmed->Disable();
            mTrimmed->Show(false);
        }
        AddOption(new GroupBox(owner, -1, 0, IntRect{165, 118, 355, 162}, NumberedText(4963).Text()));
        mTrimCurves = AddOption(new ComboBox(owner, 608, kStyleItemData, IntRect{173, 136, 347, 209}));
        if (mTrimCurves) {
            // The data values 0, 2 and 3 differ from the indices: the second item has index 1 but
            // data 2. trimCurveOption holds the data, so this combo is selected and read by data.
            mTrimCurves->AddItem(NumberedText(4964).Text(), 0);
            mTrimCurves->AddItem(NumberedText(4965).Text(), 2);
            mTrimCurves->AddItem(NumberedText(4966).Text(), 3);
        }
        return;
    }
    AddOption(new GroupBox(owner, -1, 0, IntRect{165, 25, 355, 90}, NumberedText(782).Text()));
    mSource = AddOption(new ComboBox(owner, 601, 0, IntRect{173, 43, 347, 160}));
    // Pro/E and Alias must stay at indices 3 and 4, as kTargetProE and kTargetAlias are compared
    // with the selected index.
    if (mSource)
        for (const String& item : {NumberedText(784), String(u"AutoCAD"), String(u"SolidWorks"),
                                   String(u"Pro/E"), String(u"Alias")})
            mSource->AddItem(item.Text(), 0);
    mHeal = AddOption(new CheckBox(owner, 602, 0, NumberedText(783).Text(), IntRect{173, 68, 347, 84}));
    mCurvesGroup =
        AddOption(new GroupBox(owner, -1, 0, IntRect{165, 95, 355, 150}, NumberedText(787).Text()));
    mCurves2d = AddOption(
        new RadioButton(owner, 605, kFlagGroup, NumberedText(788).Text(), IntRect{173, 111, 347, 127}));
    mNoCurves2d =
        AddOption(new RadioButton(owner, 606, 0, NumberedText(789).Text(), IntRect{173, 130, 347, 146}));
    AddOption(new GroupBox(owner, -1, 0, IntRect{165, 155, 355, 200}, NumberedText(3603).Text()));
    mUnits = AddOption(new ComboBox(owner, 607, 0, IntRect{173, 172, 347, 280}));
    AddUnitItems(mUnits);
}

// Fits the export controls to `target`, which may be a choice in the combo that is not yet stored
// in exportTarget. What is shown follows `target`, but the check marks are set again from
// writeMsbo and write2dCurves, so those fields must hold the user's latest clicks.
void IgesFormat::ShowTargetControls(uint32_t target) {
    if (mHeal) {
        mHeal->SetText(NumberedText(783).Text());
        mHeal->Show(target != kTargetAlias);
        mHeal->SetCheck(writeMsbo ? 1 : 0);
    }
    // Pro/E takes no 2D curves: the stored target decides, as the choice is not taken before OK.
    if (exportTarget == kTargetProE)
        write2dCurves = 0;
    if (mCurves2d)
        mCurves2d->SetCheck(write2dCurves != 0);
    if (mNoCurves2d)
        mNoCurves2d->SetCheck(write2dCurves == 0);
    for (DialogControl* control :
         {mCurvesGroup, static_cast<DialogControl*>(mCurves2d), static_cast<DialogControl*>(mNoCurves2d)})
        if (control)
            control->Show(target != kTargetProE);
}

// Copies the fields into the controls; ReadPanel is the way back.
void IgesFormat::SyncPanel() {
    if (importMode) {
        if (mSource)
            mSource->NativeSelectIndex(static_cast<int32_t>(importSource));
        if (mHeal) {
            mHeal->SetText(NumberedText(785).Text());
            mHeal->SetCheck(autoHeal ? 1 : 0);
        }
        if (mTrimmed)
            mTrimmed->Show(false);
        // A value that matches no item, such as the -1 that LoadOptions gives when nothing is
        // stored, leaves the combo with no selection.
        if (mTrimCurves && !mTrimCurves->SelectByData(trimCurveOption))
            mTrimCurves->NativeSelectIndex(-1);
        return;
    }
    if (mSource)
        mSource->NativeSelectIndex(static_cast<int32_t>(exportTarget));
    ShowTargetControls(exportTarget);
    // When the units preferences exist, their unit replaces the loaded exportUnits each time the
    // export panel is synced: unit code 4 selects item 2. Without them the loaded value is shown.
    if (gPrefsManager && gPrefsManager->unitsGroup)
        exportUnits = UnitItemOf(gPrefsManager->unitsGroup->unit);
    if (mUnits)
        mUnits->NativeSelectIndex(exportUnits);
}

// Copies the controls into the fields. A missing control or an empty selection leaves its field as
// it was, except writeTrimmedAsNurbs, which an export always sets.
void IgesFormat::ReadPanel() {
    if (importMode) {
        if (Selected(mSource) >= 0)
            importSource = static_cast<uint32_t>(Selected(mSource));
        if (mHeal)
            autoHeal = mHeal->IsChecked() ? 1 : 0;
        int32_t data = 0;
        if (mTrimCurves && mTrimCurves->GetSelectedData(&data))
            trimCurveOption = data;
        return;
    }
    if (Selected(mUnits) >= 0)
        exportUnits = static_cast<int16_t>(Selected(mUnits));
    if (Selected(mSource) >= 0)
        exportTarget = static_cast<uint32_t>(Selected(mSource));
    if (mHeal)
        writeMsbo = mHeal->IsChecked() ? 1 : 0;
    // The trimmed-surfaces box belongs to the import panel: an export never has it.
    writeTrimmedAsNurbs = mTrimmed && !importMode ? (mTrimmed->IsChecked() ? 1 : 0) : 0;
    if (mCurves2d)
        write2dCurves = mCurves2d->IsChecked() ? 1 : 0;
}

// Only the export panel reacts to single changes; the import panel's choices wait for ReadPanel.
void IgesFormat::OnPanelChange(int32_t id, vekEvent& event) {
    if (importMode)
        return;
    if (id == 601 && event.reason == kEventListSelChange) {
        const int32_t target = Selected(mSource);
        // Only the display follows the new choice; exportTarget itself is not changed before
        // ReadPanel.
        ShowTargetControls(target >= 0 ? static_cast<uint32_t>(target) : exportTarget);
        event.handled = 1;
    } else if (id == 602 && event.reason == kEventCheckClick && mHeal) {
        // Stored at once because ShowTargetControls sets the box from writeMsbo; otherwise
        // choosing another target would undo the user's click.
        writeMsbo = mHeal->IsChecked() ? 1 : 0;
    } else if ((id == 605 || id == 606) && event.reason == kEventRadioClick && mCurves2d && mNoCurves2d) {
        // Both radios are set here so that exactly one is checked, and the field is stored at once
        // for the same reason as writeMsbo above.
        mCurves2d->SetCheck(id == 605);
        mNoCurves2d->SetCheck(id == 606);
        write2dCurves = id == 605 ? 1 : 0;
        event.handled = 1;
    }
}

// Writes only the keys of the current mode, so saving an import leaves the export settings alone.
// Without a settings path nothing is written.
void IgesFormat::SaveOptions() {
    const String path = SettingsPath();
    if (path.IsEmpty())
        return;
    const char16_t* s = section.Text();
    if (importMode) {
        IniPutULong(s, u"FlavorImport", importSource, path.Text());
        IniPutShort(s, u"AutoHeal", autoHeal, path.Text());
        // An option of -1 is written as 0xFFFFFFFF, and the cast in LoadOptions turns it back into
        // -1.
        IniPutULong(s, u"TrimCrvOpt", static_cast<uint32_t>(trimCurveOption), path.Text());
        return;
    }
    IniPutULong(s, u"FlavorExport", exportTarget, path.Text());
    IniPutShort(s, u"WriteMSBO", writeMsbo, path.Text());
    IniPutShort(s, u"Write2dCurves", write2dCurves, path.Text());
    // No control on the panel sets writeSilhouette; it is only carried from the settings and back.
    IniPutShort(s, u"WriteSilhouette", writeSilhouette, path.Text());
    IniPutShort(s, u"WriteTrimmedSurfacesAsNurbs", writeTrimmedAsNurbs, path.Text());
    IniPutShort(s, u"Units", exportUnits, path.Text());
}

// Reads the keys of the current mode, with a default for each one not found. Without a settings
// path the fields keep their values.
void IgesFormat::LoadOptions() {
    const String path = SettingsPath();
    if (path.IsEmpty())
        return;
    const char16_t* s = section.Text();
    if (importMode) {
        importSource = IniGetULong(s, u"FlavorImport", 0, nullptr, path.Text());
        autoHeal = IniGetShort(s, u"AutoHeal", 1, nullptr, path.Text());
        trimCurveOption =
            static_cast<int32_t>(IniGetULong(s, u"TrimCrvOpt", 0xFFFFFFFFu, nullptr, path.Text()));
        return;
    }
    exportTarget = IniGetULong(s, u"FlavorExport", 0, nullptr, path.Text());
    writeMsbo = IniGetShort(s, u"WriteMSBO", 1, nullptr, path.Text());
    write2dCurves = IniGetShort(s, u"Write2dCurves", 1, nullptr, path.Text());
    writeSilhouette = IniGetShort(s, u"WriteSilhouette", 0, nullptr, path.Text());
    writeTrimmedAsNurbs = IniGetShort(s, u"WriteTrimmedSurfacesAsNurbs", 1, nullptr, path.Text());
    exportUnits = IniGetShort(s, u"Units", 0, nullptr, path.Text());
}

// --- DWG/DXF ---

DwgDxfFormat::DwgDxfFormat(FileTypeTable* owner) : PanelFormat(owner, 68, u"DWG/DXF", u"dwg", 1, 1, 0) {}

int16_t DwgDxfFormat::Import() {
    return InsertingImport(this, false, [this](const DrawingFileName& file) {
        const int16_t result = ImportDwgDxfFile(file, this);
        // The drawing is regenerated whatever the import returned; the result is kept first so
        // that it can still be passed on.
        RegenerateDrawing(0);
        return result;
    });
}

int16_t DwgDxfFormat::Export(DrawingFileName& file) {
    return ScopedExport(this, [&](int16_t mode) -> int16_t {
        // exportKind goes along as 0 for DWG or 1 for DXF, as ReadPanel or LoadOptions left it.
        return DXF_Write(file, 0, mode, static_cast<int16_t>(exportKind), this);
    });
}

// The units combo has the same id and field in both modes. Both it and the versions combo stay
// empty until SyncPanel fills them.
void DwgDxfFormat::BuildPanel() {
    if (importMode) {
        AddOption(new Label(owner, -1, 0, IntRect{170, 30, 350, 43}, NumberedText(3206).Text()));
        mUnits = AddOption(new ComboBox(owner, 6803, 0, IntRect{170, 46, 350, 150}));
        mLayouts =
            AddOption(new CheckBox(owner, 6804, 0, NumberedText(5891).Text(), IntRect{170, 76, 350, 92}));
        return;
    }
    AddOption(new Label(owner, -1, 0, IntRect{170, 30, 350, 43}, NumberedText(776).Text()));
    mDwg = AddOption(new RadioButton(owner, 6801, kFlagGroup, u"DWG", IntRect{170, 46, 258, 62}));
    mDxf = AddOption(new RadioButton(owner, 6800, 0, u"DXF", IntRect{262, 46, 350, 62}));
    AddOption(new Label(owner, -1, 0, IntRect{170, 72, 350, 85}, NumberedText(791).Text()));
    mVersions = AddOption(new ComboBox(owner, 6802, kStyleItemData, IntRect{170, 88, 350, 200}));
    AddOption(new Label(owner, -1, 0, IntRect{170, 118, 350, 131}, NumberedText(3206).Text()));
    mUnits = AddOption(new ComboBox(owner, 6803, 0, IntRect{170, 134, 350, 240}));
}

void DwgDxfFormat::SyncPanel() {
    AddUnitItems(mUnits);
    // Has to follow AddUnitItems, as emptying the list also drops its selection.
    if (mUnits)
        mUnits->NativeSelectIndex(units);
    if (importMode) {
        if (mLayouts)
            mLayouts->SetCheck(includeLayouts ? 1 : 0);
        return;
    }
    if (mDwg)
        mDwg->SetCheck(exportKind == 0);
    if (mDxf)
        mDxf->SetCheck(exportKind == 1);
    if (mVersions) {
        // Emptied first because SyncPanel can run more than once on the same controls.
        mVersions->RemoveAll();
        // Each text number is paired with the code kept as the item's data. exportVersion holds
        // that code, not the index: the third item is 21. The codes span 16 to 27, the limits that
        // LoadOptions accepts.
        const struct {
            int text;
            int16_t code;
        } versions[] = {{777, 16}, {778, 19}, {779, 21}, {3203, 23}, {3202, 25}, {5899, 27}};
        for (const auto& version : versions)
            mVersions->AddItem(NumberedText(version.text).Text(), version.code);
        mVersions->SelectByData(exportVersion);
    }
}

// Takes the units in both modes and the rest only for an export, so an import does not touch
// formatId or extension. Include-layouts is not read here, as OnPanelChange has already stored it.
void DwgDxfFormat::ReadPanel() {
    if (Selected(mUnits) >= 0)
        units = static_cast<int16_t>(Selected(mUnits));
    if (importMode)
        return;
    // The save dialog that follows offers the chosen kind's own file type and extension.
    const bool dxf = mDxf && mDxf->IsChecked();
    // DWG is the fallback when the DXF radio is missing or not checked. Kind, format id and
    // extension must change together.
    exportKind = dxf ? 1 : 0;
    formatId = dxf ? 3 : 18;
    extension = dxf ? u"dxf" : u"dwg";
    int32_t data = 0;
    if (mVersions && mVersions->GetSelectedData(&data))
        exportVersion = static_cast<int16_t>(data);
}

// Steps in before the base class sees OK. An export with DWG checked shows a message, moves the
// check to DXF and refuses the click, so a second OK finds DXF checked and goes through. Only the
// radios change here; exportKind waits for ReadPanel. Everything else goes on to PanelFormat.
void DwgDxfFormat::OnPanelEvent(int32_t id, vekEvent& event) {
    if (id == kIdOk && event.reason == kEventButtonClick && !importMode && mDwg && mDxf &&
        mDwg->IsChecked()) {
        ShowMessageBox(1, NumberedText(780), NumberedText(781));
        mDwg->SetCheck(false);
        mDxf->SetCheck(true);
        event.handled = kOkRefused;
        return;
    }
    PanelFormat::OnPanelEvent(id, event);
}

void DwgDxfFormat::OnPanelChange(int32_t id, vekEvent& event) {
    if (id == 6804 && event.reason == kEventCheckClick && mLayouts) {
        // The only place where the box is taken from the panel, so without this the user's click
        // would be lost.
        includeLayouts = mLayouts->IsChecked() ? 1 : 0;
    } else if ((id == 6800 || id == 6801) && event.reason == kEventRadioClick && mDwg && mDxf) {
        // Keeps exactly one radio checked; the kind itself is read from them in ReadPanel.
        mDwg->SetCheck(id == 6801);
        mDxf->SetCheck(id == 6800);
        event.handled = 1;
    }
}

void DwgDxfFormat::SaveOptions() {
    const String path = SettingsPath();
    if (path.IsEmpty())
        return;
    const char16_t* s = section.Text();
    if (importMode) {
        IniPutBool(s, u"IncludeLayouts", includeLayouts != 0, path.Text());
    } else {
        IniPutString(s, u"ExportFormat", exportKind ? u"DXF" : u"DWG", path.Text());
        IniPutShort(s, u"ExportVersion", exportVersion, path.Text());
    }
    // One Units key serves both modes, so a unit chosen for an import is also the one the next
    // export loads.
    IniPutUShort(s, u"Units", static_cast<uint16_t>(units), path.Text());
}

void DwgDxfFormat::LoadOptions() {
    const String path = SettingsPath();
    if (path.IsEmpty())
        return;
    const char16_t* s = section.Text();
    if (importMode) {
        includeLayouts = IniGetBool(s, u"IncludeLayouts", 1, path.Text()) ? 1 : 0;
    } else {
        String kind;
        IniGetString(s, u"ExportFormat", u"DWG", &kind, path.Text());
        // Any text other than DXF, in upper or lower case, counts as DWG.
        exportKind = WideCompareNoCase(kind.Text(), u"DXF") == 0 ? 1 : 0;
        const int16_t version = IniGetShort(s, u"ExportVersion", 16, nullptr, path.Text());
        // A code outside 16 to 27 is replaced: 15 and 28 both become 16.
        exportVersion = version < 16 || version > 27 ? 16 : version;
    }
    // With nothing stored, the item for the drawing's own unit is used: unit code 5 gives item 3.
    const uint16_t stored =
        IniGetUShort(s, u"Units", static_cast<uint16_t>(UnitItemOf(GetDrawingUnit())), nullptr, path.Text());
    // Read as unsigned, so one test covers both ends: 7 becomes 0, and so does a stored -1, which
    // reads as 65535. The index therefore always fits the five items.
    units = stored <= 4 ? static_cast<int16_t>(stored) : 0;
}
