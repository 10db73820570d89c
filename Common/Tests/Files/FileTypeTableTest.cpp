// The Import and Export dialog: the formats listed by direction, the remembered filter, the option
// panels and the line-ending choice that follow the chosen format, the options kept on OK, one file per
// selected entity with safe names, and the line endings of exported text files.
#include "Files/FileTypeTable.h"

#include "../Foundation/TextTestSupport.h"
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "Dialogs/PreferencesManager.h"
#include "Exchange/XdeModels.h"
#include "Files/CadFormats.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/FormatDescriptor.h"
#include "Files/FormatPanels.h"
#include "Files/QuadMeshFormat.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ListBox.h"
#include "UserIo/SliderControl.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Drives the dialog by the events a user's clicks would raise, then reads the result from the
// controls, the settings file and the files written. The fixture points the program's globals at
// its own drawing, layers, state and preferences and puts the old values back afterwards. Answers
// to file dialogs and message boxes are scripted before the click that asks for them, as nobody is
// there to answer. Each Open replaces the dialog, so pointers to controls or formats must not be
// kept across it. Some tests skip the buttons and call a format's own Export or Import.
std::u16string Wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// Reads the list control and not a table of formats, so the tests see the names and order a user
// would see. The strings are copies and outlive the dialog they came from.
std::vector<std::string> Listed(const FileTypeTable& table) {
    std::vector<std::string> names;
    int32_t count = 0;
    table.FormatList()->GetCount(&count);
    for (int32_t i = 0; i < count; ++i) {
        String text;
        table.FormatList()->GetItemText(i, text);
        names.push_back(Narrow(text));
    }
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Owns the objects that the globals point to during a test. Nothing in a test body needs to
// restore these four globals, but others, such as gUndoList and gWindowView, are the test's own to
// put back.
class FileTypeTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Window classes are registered before the frame window is created, and TearDown takes
        // them down in reverse. A failed assertion in this method keeps the test body from
        // running.
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        folder = fs::temp_directory_path() / ("filetypetable-" + std::to_string(::getpid()));
        fs::create_directories(folder / "out");
        // Must be taken before the four assignments below, or TearDown would restore pointers into
        // this fixture, which is gone after the test.
        saved = {gDrawing, gLayers, gAppState, gPrefsManager};
        gDrawing = &list;
        gLayers = &layers;
        gAppState = &state;
        gPrefsManager = &prefs;
        settings = DialogSettingsPath();
        ASSERT_FALSE(settings.IsEmpty());
        fs::create_directories(fs::path(Narrow(settings)).parent_path());
        // The path comes from the program, not from the test folder. A file left by an earlier
        // test would preselect its format and options, while the tests count on the defaults.
        fs::remove(Narrow(settings));
    }
    void TearDown() override {
        // The dialog goes while its frame window, the drawing and the preferences still exist.
        dialog.reset();
        SYS_EndScriptedAnswers();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        // The list is emptied while gDrawing still points to it, so code that reaches for the
        // drawing during deletion finds this one.
        list.Clear(true);
        gDrawing = saved.drawing;
        gLayers = saved.layers;
        gAppState = saved.state;
        gPrefsManager = saved.prefs;
        fs::remove(Narrow(settings));
        fs::remove_all(folder);
    }
    // Binary mode keeps carriage returns, which several tests look for. A file that cannot be
    // opened reads as empty, so existence needs a check of its own.
    std::string Bytes(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A dialog as its opening leaves it.
    FileTypeTable& Open(int16_t direction) {
        dialog = std::make_unique<FileTypeTable>(direction, 1);
        // No modal loop runs here, so the opening event is sent by hand, before the dialog is
        // shown.
        DialogEvent open(kEventDialogOpening);
        dialog->DispatchEvent(kDialogId, open);
        dialog->Show(true);
        return *dialog;
    }
    // Selects a list item as the user's click does.
    void Choose(const char16_t* name) {
        // A failed assertion leaves this helper alone; the calling test runs on with the format
        // chosen before.
        ASSERT_TRUE(dialog->FormatList()->SelectText(name));
        ListEvent change(kEventListSelChange, dialog->FormatList());
        dialog->DispatchEvent(kFormatListId, change);
    }
    std::string Chosen() {
        String text;
        int32_t index = -1;
        return dialog->FormatList()->GetSelection(&index, &text) ? Narrow(text) : std::string();
    }
    void Click(int32_t id) {
        // The event goes straight to the dialog; this helper does not look at whether the button
        // is hidden or disabled.
        ButtonEvent click(kEventButtonClick, dialog->FindControl(id));
        dialog->DispatchEvent(id, click);
    }
    void ClickRadio(int32_t id, int32_t other) {
        // Both marks are set before the event, so the handler finds exactly one button of the pair
        // checked, as after a real click.
        static_cast<RadioButton*>(dialog->FindControl(id))->SetCheck(true);
        static_cast<RadioButton*>(dialog->FindControl(other))->SetCheck(false);
        vekEvent click(kEventRadioClick, kGroupRadio, dialog->FindControl(id));
        dialog->DispatchEvent(id, click);
    }
    static bool WidgetEnabled(DialogControl* control) { return SYS_IsWindowEnabled(control->Window()); }
    // A control that does not exist counts as not visible, so a false answer cannot tell a hidden
    // panel from one not built.
    bool Visible(int32_t id) { return dialog->FindControl(id) && dialog->FindControl(id)->IsVisible(); }
    int32_t SelectedIndex(int32_t id) {
        int32_t index = -1;
        static_cast<ValueControl*>(dialog->FindControl(id))->NativeGetSelection(&index, nullptr);
        return index;
    }
    bool NoOptionsShown() {
        // The first label with id -1 decides; later ones are not looked at, so it must stay the
        // first in the control order.
        for (DialogControl* control : dialog->Controls())
            if (control->Kind() == kKindLabel && control->Id() == -1)
                return control->IsVisible();
        return false;
    }
    // A 2 x 3 x 4 box solid in the drawing.
    void AddBox() {
        // Its volume of 2 x 3 x 4 = 24 is what the SAT test expects after reading the file back.
        BODY* box = nullptr;
        ASSERT_TRUE(api_make_cuboid(2, 3, 4, box).ok());
        auto* solid = new SolidEntity;
        AcisAttachBody(solid, box, 1);
        solid->attributes.subtype = 16;
        solid->Regenerate();
        list.AddEntity(solid);
    }
    // The engine's shape texts that kernel text data wraps: each is a field of bytes written as its length,
    // one blank and the bytes, which start with the engine's form line after at most a line end.
    static std::vector<std::string> ShapeTexts(const std::string& data) {
        std::vector<std::string> texts;
        const std::string form = "CASCADE Topology V";
        for (size_t at = data.find(form); at != std::string::npos; at = data.find(form, at + 1)) {
            size_t field = at;
            // At most two characters are stepped over, enough for one CR LF pair. They belong to
            // the field and count in its length.
            while (field > 0 && at - field < 2 && (data[field - 1] == '\r' || data[field - 1] == '\n'))
                --field;
            size_t digits = field - 1;
            // At field 0 the subtraction above wraps round, so this must be tested before digits
            // serves as an index.
            if (field == 0 || data[digits] != ' ')
                continue;
            while (digits > 0 && std::isdigit(static_cast<unsigned char>(data[digits - 1])))
                --digits;
            // No digits before the blank: the form line stands in ordinary text and not at the
            // start of a counted field.
            if (digits == field - 1)
                continue;
            // Take 57, a blank, a line feed and the form line, with the 5 at index 2: the form is
            // at 6, field at 5 and digits at 2. The substring of 5 - 1 - 2 = 2 characters gives
            // 57, and the text taken is the 57 bytes from index 5, line feed included.
            texts.push_back(data.substr(field, std::stoul(data.substr(digits, field - 1 - digits))));
        }
        return texts;
    }
    std::string Settings() const {
        std::ifstream in(Narrow(settings), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Declared before the objects it works on, and members are destroyed in reverse order, so
    // without the reset in TearDown it would outlive the list, the layers and the preferences.
    std::unique_ptr<FileTypeTable> dialog;
    fs::path folder;
    String settings;
    struct {
        EntityList* drawing;
        LayerTree* layers;
        AppState* state;
        PreferencesManager* prefs;
    } saved{};
    AppState state;
    EntityList list;
    LayerTree layers{true};
    PreferencesManager prefs;
};

TEST_F(FileTypeTableTest, EachDialogListsOnlyTheFormatsOfItsDirection) {
    const auto exported = Listed(Open(0));
    for (const char* name : {"3D Studio", "Rhino 3DM", "ProE", "Truespace COB", "Spline", "Grid Surface"})
        EXPECT_FALSE(Has(exported, name)) << name;
    EXPECT_TRUE(Has(exported, "IGES"));
    EXPECT_EQ(exported.front(), "Morvelta");
    EXPECT_EQ(Chosen(), "Morvelta") << "without a kept filter the first item";
    EXPECT_TRUE(Visible(kScopeCheckId));
    EXPECT_FALSE(Visible(kEachSelectedCheckId));

    // This Open replaces the export dialog; the names in exported are copies, but Chosen and
    // Visible answer for the import dialog from here on.
    const auto imported = Listed(Open(1));
    for (const char* name : {"EPS", "CGM", "VRML", "RAW", "JPG", "Quad Mesh", "MetaFile", "Viewpoint Media"})
        EXPECT_FALSE(Has(imported, name)) << name;
    EXPECT_TRUE(Has(imported, "Grid Surface"));
    EXPECT_FALSE(Visible(kScopeCheckId));
    EXPECT_TRUE(static_cast<CheckBox*>(dialog->FindControl(kScopeCheckId))->IsChecked())
        << "imports always read into the current drawing";
}

TEST_F(FileTypeTableTest, MetaFileIsOfferedOnlyWhenTheSettingAsksForIt) {
    EXPECT_FALSE(Has(Listed(Open(0)), "MetaFile"));
    // Written between two dialogs: the name turns up in the list of the one opened next.
    IniPutBool(u"Export", u"MetaFile", true, settings.Text());
    EXPECT_TRUE(Has(Listed(Open(0)), "MetaFile"));
}

TEST_F(FileTypeTableTest, PanelsAndTheLineEndingChoiceFollowTheChosenFormat) {
    Open(0);
    // The default is one entry short of the current version, which another test selects as entry
    // 5.
    EXPECT_EQ(SelectedIndex(101), 4) << "the native format's default version";
    EXPECT_FALSE(NoOptionsShown());
    EXPECT_FALSE(Visible(kLineEndingComboId)) << "the native file is binary";

    Choose(u"STL");
    EXPECT_FALSE(Visible(101));
    EXPECT_TRUE(static_cast<RadioButton*>(dialog->FindControl(500))->IsChecked()) << "ASCII by default";
    EXPECT_TRUE(Visible(kLineEndingComboId));
    EXPECT_EQ(SelectedIndex(kLineEndingComboId), 1);
    EXPECT_STREQ(dialog->GetLineEnding(), "\r\n");
    ClickRadio(501, 500);
    EXPECT_FALSE(Visible(kLineEndingComboId)) << "binary STL hides the choice at once";

    // EPS shows that the two choices are separate: a format without options can still be text and
    // offer line endings.
    Choose(u"EPS");
    EXPECT_TRUE(NoOptionsShown());
    EXPECT_FALSE(Visible(500));
    EXPECT_TRUE(Visible(kLineEndingComboId));
    Choose(u"ACIS SAT");
    EXPECT_EQ(SelectedIndex(401), 18);
    Choose(u"Viewpoint Media");
    auto* slider = static_cast<SliderControl*>(dialog->FindControl(5801));
    ASSERT_NE(slider, nullptr);
    double quality = 0;
    ASSERT_TRUE(slider->GetValue(&quality));
    EXPECT_NEAR(quality, 0.9, 0.011);
    // The event carries position 50 and the handler turns it into 0.50 for both the label and the
    // format's quality, so positions count hundredths. The slider itself is not moved by the test.
    vekEventSlider moved(kEventSliderValDrag, slider, slider->Window(), 50, 0);
    dialog->DispatchEvent(5801, moved);
    String label;
    dialog->GetControlText(5802, label);
    EXPECT_EQ(Narrow(label), "0.50");
    EXPECT_FLOAT_EQ(static_cast<ViewpointFormat*>(dialog->GetCurrent())->quality, 0.5f);
}

TEST_F(FileTypeTableTest, TheScopeBoxOffersOneFilePerEntityOnlyWhileChecked) {
    Open(0);
    auto* scope = static_cast<CheckBox*>(dialog->FindControl(kScopeCheckId));
    auto* each = static_cast<CheckBox*>(dialog->FindControl(kEachSelectedCheckId));
    scope->SetCheck(1);
    vekEvent toggle(kEventCheckClick, kGroupCheckBox, scope);
    dialog->DispatchEvent(kScopeCheckId, toggle);
    EXPECT_TRUE(each->IsVisible());
    each->SetCheck(1);
    // Hiding alone is not enough: a hidden box that stayed checked would still read as checked, so
    // the handler clears it too.
    scope->SetCheck(0);
    vekEvent again(kEventCheckClick, kGroupCheckBox, scope);
    dialog->DispatchEvent(kScopeCheckId, again);
    EXPECT_FALSE(each->IsVisible());
    EXPECT_FALSE(each->IsChecked());
}

TEST_F(FileTypeTableTest, OkKeepsTheFormatAndItsOptionsAndTheLastFormatIsChosenAgain) {
    Open(0);
    Choose(u"STL");
    ClickRadio(501, 500);
    // The cancelled file dialog ends the transfer, yet the settings below are written: OK keeps
    // the options even if no file is chosen.
    SYS_ScriptFileDialogAnswer(nullptr, 1); // the export's file dialog is cancelled
    Click(kIdOk);
    const std::string kept = Settings();
    EXPECT_NE(kept.find("CurFilter=STL"), std::string::npos) << kept;
    EXPECT_NE(kept.find("[STL]"), std::string::npos) << kept;
    // The binary choice is kept under this key as FALSE; opening again has to turn it back into
    // button 501.
    EXPECT_NE(kept.find("ExportFormat=FALSE"), std::string::npos) << kept;

    Open(0);
    EXPECT_EQ(Chosen(), "STL");
    ASSERT_NE(dialog->GetCurrent(), nullptr);
    EXPECT_EQ(dialog->GetCurrent()->GetFormatId(), 5);
    EXPECT_TRUE(static_cast<RadioButton*>(dialog->FindControl(501))->IsChecked());
    EXPECT_FALSE(dialog->LineEndingApplies());

    // Cancel keeps nothing.
    Choose(u"IGES");
    Click(kIdCancel);
    EXPECT_NE(Settings().find("CurFilter=STL"), std::string::npos);

    // A kept name that no longer is a format: nothing selected, and OK does nothing.
    IniPutString(u"Export", u"CurFilter", u"Gone", settings.Text());
    Open(0);
    EXPECT_EQ(Chosen(), "");
    EXPECT_TRUE(NoOptionsShown());
    EXPECT_EQ(dialog->GetCurrent(), nullptr);
    // OnOk is called directly for its return value, which the Click helper does not hand back.
    ButtonEvent ok(kEventButtonClick, dialog->FindControl(kIdOk));
    EXPECT_EQ(dialog->OnOk(ok), 0) << "no transfer, no file dialog";
}

TEST_F(FileTypeTableTest, ANativeExportWritesTheChosenVersionAndSavesReturnToTheCurrentOne) {
    Open(0);
    // Selected without a change event: the choice is read from the control on OK.
    static_cast<ValueControl*>(dialog->FindControl(101))->NativeSelectIndex(0); // "v1.0"
    const fs::path path = folder / "out" / "old.mvu";
    SYS_ScriptFileDialogAnswer(Wide(path.string()).c_str(), 1);
    Click(kIdOk);
    ASSERT_TRUE(fs::exists(path));
    // The older version applies to this one export. If it stayed set, later saves of the drawing
    // would use the old layout.
    EXPECT_EQ(GetSaveFileVersion(), 13);
    EXPECT_NE(Settings().find("FlavorExport=0"), std::string::npos);

    Open(0);
    EXPECT_EQ(SelectedIndex(101), 0) << "the kept choice";
    static_cast<ValueControl*>(dialog->FindControl(101))->NativeSelectIndex(5); // "v4.0", the current
    const fs::path current = folder / "out" / "new.mvu";
    SYS_ScriptFileDialogAnswer(Wide(current.string()).c_str(), 1);
    Click(kIdOk);
    ASSERT_TRUE(fs::exists(current));
    EXPECT_NE(Bytes(path), Bytes(current)) << "version 8 is written in its own layout";
}

TEST_F(FileTypeTableTest, ASatExportToAFolderThatCannotTakeItIsReportedAndWritesNothing) {
    Open(0);
    Choose(u"ACIS SAT");
    // No step creates this folder, so the file cannot be opened at all; a failure during writing
    // has its own test below.
    const fs::path path = folder / "missing" / "part.sat";
    SYS_ScriptFileDialogAnswer(Wide(path.string()).c_str(), 1);
    SYS_ScriptBoxAnswer(SysButtonOk);
    Click(kIdOk);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_NE(Narrow(SYS_LastScriptedBox().text).find(path.string()), std::string::npos)
        << Narrow(SYS_LastScriptedBox().text);
}

TEST_F(FileTypeTableTest, ImportPanelsStartFromTheirDefaultsAndSmoothingNeedsGrouping) {
    Open(1);
    Choose(u"STL");
    EXPECT_EQ(SelectedIndex(502), 0);
    EXPECT_FALSE(Visible(kLineEndingComboId)) << "imports have no line-ending choice";
    Choose(u"3D Studio");
    auto* group = static_cast<CheckBox*>(dialog->FindControl(3301));
    DialogControl* smooth = dialog->FindControl(3302);
    ASSERT_TRUE(group && smooth);
    EXPECT_TRUE(group->IsChecked());
    EXPECT_TRUE(WidgetEnabled(smooth));
    // The smoothing box follows in the event handler, so the event is sent after the mark has
    // changed; the other way round the handler would read the old mark.
    group->SetCheck(0);
    vekEvent toggle(kEventCheckClick, kGroupCheckBox, group);
    dialog->DispatchEvent(3301, toggle);
    EXPECT_FALSE(WidgetEnabled(smooth));
    Choose(u"ProE");
    EXPECT_TRUE(NoOptionsShown());
    EXPECT_FALSE(Visible(3301));
}

TEST_F(FileTypeTableTest, IgesTargetsHideTheControlsThatDoNotApplyAndTrimmedSurfacesAreNeverExported) {
    Open(0);
    Choose(u"IGES");
    EXPECT_EQ(SelectedIndex(601), 0);
    EXPECT_TRUE(static_cast<CheckBox*>(dialog->FindControl(602))->IsChecked()) << "MSBO on";
    EXPECT_TRUE(static_cast<RadioButton*>(dialog->FindControl(605))->IsChecked()) << "2D curves on";
    // Looks the control up at each call. A failed assertion inside leaves the lambda, not the
    // test.
    auto target = [this](int32_t index) {
        auto* targets = static_cast<ValueControl*>(dialog->FindControl(601));
        ASSERT_TRUE(targets->NativeSelectIndex(index));
        ListEvent change(kEventListSelChange, targets);
        dialog->DispatchEvent(601, change);
    };
    // The targets hide opposite controls: entry 3 hides 605, entry 4 hides 602. Going straight
    // from one to the other also shows that 605 comes back.
    target(3); // Pro/E
    EXPECT_FALSE(Visible(605));
    EXPECT_TRUE(Visible(602));
    target(4); // Alias
    EXPECT_TRUE(Visible(605));
    EXPECT_FALSE(Visible(602));
    SYS_ScriptFileDialogAnswer(nullptr, 1);
    Click(kIdOk);
    const std::string kept = Settings();
    EXPECT_NE(kept.find("FlavorExport=4"), std::string::npos) << kept;
    EXPECT_NE(kept.find("WriteTrimmedSurfacesAsNurbs=0"), std::string::npos) << kept;

    IgesFormat translatorDefaults(nullptr);
    EXPECT_EQ(translatorDefaults.trimCurveOption, -1);
    EXPECT_EQ(translatorDefaults.autoHeal, 1);
    EXPECT_EQ(translatorDefaults.ShowOptions(0), 0) << "no panel without a dialog";
}

TEST_F(FileTypeTableTest, DxfChosenInTheDialogIsSavedAsDxf) {
    // Two odd kept values: the lower-case name still selects DXF, and version 40 fits no entry and
    // falls back to 16. On OK the name is written back in capitals.
    IniPutString(u"DWG/DXF", u"ExportFormat", u"dxf", settings.Text());
    IniPutShort(u"DWG/DXF", u"ExportVersion", 40, settings.Text());
    Open(0);
    Choose(u"DWG/DXF");
    EXPECT_TRUE(static_cast<RadioButton*>(dialog->FindControl(6800))->IsChecked()) << "stored in lower case";
    int32_t version = 0;
    ASSERT_TRUE(static_cast<ValueControl*>(dialog->FindControl(6802))->GetSelectedData(&version));
    EXPECT_EQ(version, 16) << "a version out of range";
    EXPECT_FALSE(Visible(kLineEndingComboId));
    SYS_ScriptFileDialogAnswer(nullptr, 1);
    Click(kIdOk);
    EXPECT_EQ(Narrow(SYS_LastScriptedFileDialog().defaultExtension), "dxf");
    // The same list entry has two ids: 3 with DXF chosen, and 68 for a record just constructed, as
    // another test shows.
    EXPECT_EQ(dialog->GetCurrent()->GetFormatId(), 3);
    EXPECT_NE(Settings().find("ExportFormat=DXF"), std::string::npos);
}

TEST_F(FileTypeTableTest, ABmpImportAddsNothingWhileACommandWaitsOrForAFileWithoutAPicture) {
    ViewRecord view;
    view.SetCamera(Vec3{0, 0, 100}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.SetScreenRect(0, 0, 400, 300);
    // The fixture does not look after this global. The test must reach its last line, or
    // gWindowView would keep pointing at a local object.
    ViewRecord* savedView = gWindowView;
    gWindowView = &view;
    const fs::path notPicture = folder / "text.bmp";
    std::ofstream(notPicture) << "not a picture";

    Open(1);
    Choose(u"BMP");
    auto* format = dialog->GetCurrent();
    format->scopeFlag = 1;
    gCommandState = 1;
    SYS_ScriptFileDialogAnswer(Wide(notPicture.string()).c_str(), 1);
    EXPECT_EQ(format->Import(), 0) << "a command is waiting";
    // Cleared before the second try, or its 0 would again come from the waiting command and say
    // nothing about the file.
    gCommandState = 0;
    SYS_ScriptFileDialogAnswer(Wide(notPicture.string()).c_str(), 1);
    EXPECT_EQ(format->Import(), 0);
    EXPECT_EQ(list.head, nullptr);
    gWindowView = savedView;
}

TEST_F(FileTypeTableTest, APictureExportWithoutADrawingWindowWritesNothing) {
    Open(0);
    Choose(u"JPG");
    EXPECT_TRUE(NoOptionsShown());
    const fs::path path = folder / "out" / "view.jpg";
    DrawingFileName file = DrawingFileName::FromPath(Wide(path.string()).c_str());
    // Export is called without OK, so no file dialog is asked. Existence is checked as well, since
    // a refusal could leave an empty file behind.
    EXPECT_EQ(dialog->GetCurrent()->Export(file), 0);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(FileTypeTableTest, AQuadMeshDeckWritesOnePatchSectionPerRowInsideTheMinimumDeck) {
    // Point i lies at (i, 0.5 i, 0), so a coordinate line in the deck can be traced to its point:
    // point 3 gives 3.0000 1.5000 0.0000. Rows and columns are stored as doubles.
    auto addMesh = [this](int16_t subtype, int32_t count, double rows, double columns, const char16_t* name) {
        auto* mesh = new MeshEntity;
        mesh->attributes.subtype = subtype;
        std::vector<double> xyz;
        for (int32_t i = 0; i < count; ++i)
            xyz.insert(xyz.end(), {double(i), 0.5 * i, 0.0});
        mesh->SetPoints(xyz.data(), count);
        mesh->parameters[0] = rows;
        mesh->parameters[1] = columns;
        mesh->SetName(String(name));
        list.AddEntity(mesh);
    };
    addMesh(6, 12, 3.0, 4.0, u"Wing");
    // No rows or columns are given: four points are taken as a 2 by 2 patch, while the five of the
    // next mesh fit no such grid and are left out.
    addMesh(1, 4, 0, 0, u"Flap");
    addMesh(1, 5, 0, 0, u"Skipped");
    IniPutShort(u"Quad Mesh", u"QuadFormat", 2, settings.Text());
    IniPutShort(u"Quad Mesh", u"CMARCHdrFtr", 1, settings.Text());
    Open(0);
    Choose(u"Quad Mesh");
    EXPECT_TRUE(static_cast<RadioButton*>(dialog->FindControl(1701))->IsChecked());
    EXPECT_FALSE(SYS_IsWindowEnabled(dialog->FindControl(1702)->Window()))
        << "the third style cannot be chosen";
    const fs::path path = folder / "out" / "deck.qm";
    SYS_ScriptFileDialogAnswer(Wide(path.string()).c_str(), 1);
    Click(kIdOk);
    const std::string deck = Bytes(path);
    EXPECT_EQ(deck.rfind(" BOILERPLATE MINIMUM FILE\r\n", 0), 0u);
    const std::string end = " &SLIN1   NSTLIN=0,                                             &END\r\n\r\n";
    ASSERT_GE(deck.size(), end.size());
    EXPECT_EQ(deck.substr(deck.size() - end.size()), end);
    size_t sections = 0, lastRows = 0;
    for (size_t at = deck.find("&SECT1"); at != std::string::npos; at = deck.find("&SECT1", at + 1))
        ++sections;
    // TNODS = 5 stands once for each patch, in the section of its last row: two patches, two
    // matches.
    for (size_t at = deck.find("TNODS = 5"); at != std::string::npos; at = deck.find("TNODS = 5", at + 1))
        ++lastRows;
    EXPECT_EQ(sections, 5u) << "three rows of the grid and two of the four-point mesh";
    EXPECT_EQ(lastRows, 2u);
    EXPECT_EQ(deck.find("Skipped"), std::string::npos);
    EXPECT_NE(deck.find(" Wing\r\n"), std::string::npos);
    EXPECT_NE(deck.find("    3.0000     1.5000     0.0000\r\n"), std::string::npos);

    Open(0);
    ClickRadio(1700, 1701);
    EXPECT_FALSE(SYS_IsWindowEnabled(dialog->FindControl(1703)->Window()))
        << "the header is for patches only";
    SYS_ScriptFileDialogAnswer(Wide(path.string()).c_str(), 1);
    Click(kIdOk);
    const std::string grids = Bytes(path);
    EXPECT_EQ(grids.rfind("Wing\r\n3 4\r\n", 0), 0u) << grids.substr(0, 40);
    EXPECT_NE(grids.find("Flap\r\n2 2\r\n"), std::string::npos);
}

// The decks of one 3 x 4 grid, compared with the shipped golden files byte for byte.
TEST_F(FileTypeTableTest, QuadMeshDecksMatchTheirGoldenFiles) {
    auto* mesh = new MeshEntity;
    mesh->attributes.subtype = 6;
    std::vector<double> xyz;
    for (int i = 0; i < 12; ++i)
        xyz.insert(xyz.end(), {double(i), 0.5 * i, 0.25});
    mesh->SetPoints(xyz.data(), 12);
    // Its cells as facets, with which the drawing file keeps the points.
    const double up[3] = {0, 0, 1};
    mesh->SetNormals(up, 1);
    // Each facet takes ten numbers: four corner indices around the cell, then six zeros. Row 0,
    // column 0 gives 0, 1, 5, 4, and row 1, column 2 gives 6, 7, 11, 10, where 11 is the last
    // point. Two rows of three cells make the 6 facets passed below.
    std::vector<int32_t> cells;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            cells.insert(cells.end(),
                         {4 * r + c, 4 * r + c + 1, 4 * r + c + 5, 4 * r + c + 4, 0, 0, 0, 0, 0, 0});
    mesh->SetFacets(cells.data(), 6);
    mesh->parameters[0] = 3.0;
    mesh->parameters[1] = 4.0;
    mesh->SetName(String(u"Wing"));
    list.AddEntity(mesh);
    // The drawing the acceptance suite exports from; MORVELTA_UPDATE_FIXTURES=1 writes it anew.
    if (std::getenv("MORVELTA_UPDATE_FIXTURES")) {
        const fs::path shipped = fs::path(MORVELTA_TEST_DATA) / "Files" / "QuadMeshWing.mvu";
        const std::u16string wide = Wide(shipped.string());
        std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeWrite, wide.c_str(), nullptr);
        ASSERT_NE(file, nullptr);
        DrawingFileName reference = DrawingFileName::FromPath(wide.c_str());
        ASSERT_TRUE(WriteDrawingFile(reference, false, file, kFileBinaryDrawing));
    }
    // A null golden marks the case whose deck is checked by its first line and the absence of
    // &SLIN1, not by a file.
    const struct {
        int16_t style, header;
        const char* golden;
    } cases[] = {{2, 1, "QuadMeshPatches.qm"}, {1, 1, "QuadMeshGrid.qm"}, {2, 0, nullptr}, {3, 1, ""}};
    for (const auto& c : cases) {
        QuadMeshFormat format(nullptr);
        format.deckStyle = c.style;
        format.headerFlag = c.header;
        const fs::path path = folder / "out" / "deck.qm";
        DrawingFileName file = DrawingFileName::FromPath(Wide(path.string()).c_str());
        ASSERT_EQ(format.Export(file), 1) << c.style;
        const std::string deck = Bytes(path);
        if (!c.golden) {
            EXPECT_EQ(deck.rfind(" &PATCH1 IDPAT = 2, IREV = -1, MAKE = 0,\r\n", 0), 0u) << "no header";
            EXPECT_EQ(deck.find("&SLIN1"), std::string::npos);
        } else {
            const std::string golden =
                *c.golden ? Bytes(fs::path(MORVELTA_TEST_DATA) / "Files" / c.golden) : std::string();
            EXPECT_EQ(deck, golden) << "style " << c.style;
        }
    }
}

// The translators read these records' fields directly: their types, order and constructor values hold.
static_assert(std::is_same_v<decltype(IgesFormat::exportTarget), uint32_t> &&
              std::is_same_v<decltype(IgesFormat::writeMsbo), int16_t> &&
              std::is_same_v<decltype(IgesFormat::writeTrimmedAsNurbs), int16_t> &&
              std::is_same_v<decltype(IgesFormat::importSource), uint32_t> &&
              std::is_same_v<decltype(IgesFormat::reserved), int16_t> &&
              std::is_same_v<decltype(IgesFormat::trimCurveOption), int32_t>);
static_assert(std::is_same_v<decltype(DwgDxfFormat::exportKind), int32_t> &&
              std::is_same_v<decltype(DwgDxfFormat::exportVersion), int16_t> &&
              std::is_same_v<decltype(DwgDxfFormat::includeLayouts), int16_t> &&
              std::is_same_v<decltype(DwgDxfFormat::units), int16_t>);

TEST(CadFormatRecords, WithoutAnOwnerTheFieldsKeepTheirOrderAndConstructorValues) {
    IgesFormat iges(nullptr);
    const void* igesFields[] = {&iges.exportTarget,
                                &iges.writeMsbo,
                                &iges.write2dCurves,
                                &iges.writeSilhouette,
                                &iges.writeTrimmedAsNurbs,
                                &iges.exportUnits,
                                &iges.importSource,
                                &iges.autoHeal,
                                &iges.reserved,
                                &iges.trimCurveOption};
    const int64_t igesValues[] = {iges.exportTarget,
                                  iges.writeMsbo,
                                  iges.write2dCurves,
                                  iges.writeSilhouette,
                                  iges.writeTrimmedAsNurbs,
                                  iges.exportUnits,
                                  iges.importSource,
                                  iges.autoHeal,
                                  iges.reserved,
                                  iges.trimCurveOption};
    EXPECT_EQ(std::vector<int64_t>(std::begin(igesValues), std::end(igesValues)),
              (std::vector<int64_t>{0, 1, 1, 0, 0, 0, 0, 1, 0, -1}));
    DwgDxfFormat dwg(nullptr);
    const void* dwgFields[] = {&dwg.exportKind, &dwg.exportVersion, &dwg.includeLayouts, &dwg.units};
    EXPECT_EQ(std::vector<int64_t>({dwg.exportKind, dwg.exportVersion, dwg.includeLayouts, dwg.units}),
              (std::vector<int64_t>{0, 16, 1, 0}));
    EXPECT_EQ(dwg.GetFormatId(), 68);
    EXPECT_EQ(dwg.ShowOptions(0), 0) << "no panel without a dialog";
    // Compares addresses: each field must lie above the one before. Two neighbours of the same
    // type could change places without troubling the static assertions; here the swap would show.
    auto inOrder = [](const void* const* fields, size_t count) {
        for (size_t i = 1; i < count; ++i)
            if (static_cast<const char*>(fields[i]) <= static_cast<const char*>(fields[i - 1]))
                return false;
        return true;
    };
    EXPECT_TRUE(inOrder(igesFields, std::size(igesFields)));
    EXPECT_TRUE(inOrder(dwgFields, std::size(dwgFields)));
}

TEST_F(FileTypeTableTest, OkWithDwgChosenIsRefusedAndOffersDxf) {
    Open(0);
    Choose(u"DWG/DXF");
    EXPECT_TRUE(static_cast<RadioButton*>(dialog->FindControl(6801))->IsChecked()) << "the stored default";
    SYS_ScriptBoxAnswer(SysButtonOk);
    // The refusal comes before the options are kept, hence the settings hold no DWG/DXF section.
    // It also moves the mark to DXF, so a second OK needs no further click.
    Click(kIdOk);
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), Narrow(NumberedText(780)));
    EXPECT_TRUE(static_cast<RadioButton*>(dialog->FindControl(6800))->IsChecked());
    EXPECT_FALSE(static_cast<RadioButton*>(dialog->FindControl(6801))->IsChecked());
    EXPECT_EQ(Settings().find("DWG/DXF"), std::string::npos) << "nothing kept: " << Settings();
    EXPECT_TRUE(dialog->IsVisible()) << "the dialog stays open";

    SYS_ScriptFileDialogAnswer(nullptr, 1);
    Click(kIdOk);
    EXPECT_EQ(Narrow(SYS_LastScriptedFileDialog().defaultExtension), "dxf") << "the next OK goes on to DXF";
    EXPECT_NE(Settings().find("ExportFormat=DXF"), std::string::npos);
}

// The chosen item is the version the file's header records; beyond the list the kernel version of the
// native file version being saved (16.0 for 13). The box reads back with its volume, through the kernel
// and through the engine's own reader of the shape text inside.
TEST_F(FileTypeTableTest, ASatExportRecordsTheChosenVersion) {
    AddBox();
    Open(0);
    Choose(u"ACIS SAT");
    // The cast is unchecked and holds because ACIS SAT was just chosen. The choice is then set on
    // the format itself, without the panel's list, which is how a value beyond the list gets in.
    auto* sat = static_cast<SatFormat*>(dialog->GetCurrent());
    const struct {
        uint32_t choice;
        int major;
    } cases[] = {{9, 7}, {19, 16}};
    for (const auto& c : cases) {
        sat->choice = c.choice;
        const fs::path path = folder / "out" / ("box" + std::to_string(c.choice) + ".sat");
        DrawingFileName file = DrawingFileName::FromPath(Wide(path.string()).c_str());
        // 0 does not mean failure here, since the file is read back below; it tells the caller to
        // leave the line endings alone.
        EXPECT_EQ(sat->Export(file), 0) << "no line-ending pass follows";
        // The kernel's text data: a header line, then the units and the version.
        std::istringstream in(Bytes(path));
        std::string header;
        double units = 0;
        int major = 0, minor = -1;
        std::getline(in, header);
        ASSERT_TRUE(in >> units >> major >> minor) << header;
        EXPECT_EQ(major, c.major) << c.choice;
        EXPECT_EQ(minor, 0) << c.choice;
        // Read back, the file gives the box with its volume.
        SolidEntity* solid = nullptr;
        SurfaceEntity* surface = nullptr;
        ACurveEntity* curve = nullptr;
        ASSERT_EQ(AcisImportBodyFile(Wide(path.string()).c_str(), &solid, &surface, &curve), 1) << c.choice;
        ASSERT_NE(solid, nullptr) << c.choice;
        MassProperties mass{};
        EXPECT_EQ(AcisGetMassProperties(solid, &mass), 1);
        EXPECT_NEAR(mass.volume, 24, 1e-6) << c.choice;
        // This solid was not added to the list, so clearing the list in TearDown would not reach
        // it.
        solid->DeleteThis(1);
        // The engine's own reader, handed the shape text the file wraps, gives the same solid.
        const std::vector<std::string> shapes = ShapeTexts(Bytes(path));
        ASSERT_EQ(shapes.size(), 1u) << c.choice;
        std::vector<xde::Item> items;
        ASSERT_TRUE(xde::ReadBrepText(shapes[0], &items)) << shapes[0].substr(0, 200);
        ASSERT_EQ(items.size(), 1u) << c.choice;
        EXPECT_EQ(items[0].type, "solid");
        EXPECT_NEAR(items[0].volume, 24, 1e-6) << c.choice;
    }
}

// An inserting import names its undo group text 770, a blank and the file's name, cut to 17 characters,
// after "Undo " and before the blank the menu's count follows.
TEST_F(FileTypeTableTest, AnImportsUndoGroupNameIsCutTo17Characters) {
    UndoList undo;
    UndoList* savedUndo = gUndoList;
    gUndoList = &undo;
    FormatDescriptor format(nullptr, 5, u"STL", u"stl", 1, 0, 1);
    format.scopeFlag = 1;
    DrawingFileName file = DrawingFileName::FromPath(u"/tmp/a-rather-long-part-name.stl");
    const ImportTarget target = BeginImport(&format, file, false);
    ASSERT_NE(undo.undoTail, nullptr);
    // The blank and the file name alone make 28 characters, so whatever text 770 says, resize cuts
    // and does not pad with zero characters.
    std::string cut = Narrow(NumberedText(770)) + " a-rather-long-part-name.stl";
    cut.resize(17);
    const std::string name = Narrow(undo.undoTail->name);
    // The blank searched for after the cut shows that the name stops at 17 characters.
    EXPECT_NE(name.find(cut + " "), std::string::npos) << name;
    EndImport(target);
    gUndoList = savedUndo;
}

TEST_F(FileTypeTableTest, ASatWriteThatFailsAfterTheFileOpenedIsShown) {
    AddBox();
    // Linux opens this device for writing and then refuses the data as if the disk were full. So
    // the open succeeds and the failure comes later, unlike with a missing folder.
    ASSERT_TRUE(fs::exists("/dev/full"));
    Open(0);
    Choose(u"ACIS SAT");
    SYS_ScriptBoxAnswer(SysButtonOk);
    DrawingFileName file = DrawingFileName::FromPath(u"/dev/full");
    EXPECT_EQ(dialog->GetCurrent()->Export(file), 0) << "no line-ending pass follows";
    EXPECT_NE(Narrow(SYS_LastScriptedBox().text).find("/dev/full"), std::string::npos)
        << Narrow(SYS_LastScriptedBox().text);
}

// The dialog runs modally: an opening handler that presses a button ends it before it shows.
class PressingTable : public FileTypeTable {
public:
    PressingTable(int16_t direction, int32_t button) : FileTypeTable(direction, 1), mButton(button) {}
    void OnEvent(int32_t id, vekEvent& event) override {
        // The base class handles the opening first, so the controls are set up before one of them
        // is pressed.
        FileTypeTable::OnEvent(id, event);
        // Limits the press to the opening; the click dispatched here is no opening event and so
        // does not press again.
        if (id == kDialogId && event.reason == kEventDialogOpening) {
            ButtonEvent click(kEventButtonClick, FindControl(mButton));
            DispatchEvent(mButton, click);
        }
    }

private:
    int32_t mButton;
};

// File > Import whose file dialog the user cancels: the drawing, its undo list and its modified state stay
// as they were.
TEST_F(FileTypeTableTest, ACancelledImportFileDialogChangesNothing) {
    UndoList undo;
    UndoList* savedUndo = gUndoList;
    gUndoList = &undo;
    AddBox();
    const int32_t groups = undo.CountGroups();
    const auto modified = gAppState->modified;
    PressingTable importing(1, kIdOk);
    SYS_ScriptFileDialogAnswer(nullptr, 1);
    importing.RunModal();
    // Without this check the test would also pass if the import had not started at all.
    EXPECT_TRUE(SYS_LastScriptedFileDialog().open) << "the import asked for its file";
    int entities = 0;
    for (EntityListNode* node = list.head; node; node = node->next)
        ++entities;
    EXPECT_EQ(entities, 1) << "only the box";
    EXPECT_EQ(undo.CountGroups(), groups);
    EXPECT_EQ(gAppState->modified, modified);
    gUndoList = savedUndo;
}

TEST_F(FileTypeTableTest, RunModallyOkRunsTheTransferAndCancelDoesNot) {
    PressingTable cancelled(1, kIdCancel);
    EXPECT_EQ(cancelled.RunModal(), 0);
    SYS_ScriptFileDialogAnswer(nullptr, 1); // the import asks for its file, which the user cancels
    PressingTable accepted(1, kIdOk);
    // 1 stands for OK, not for a finished import: the file dialog was cancelled here.
    EXPECT_EQ(accepted.RunModal(), 1);
    EXPECT_TRUE(SYS_LastScriptedFileDialog().open);
}

TEST_F(FileTypeTableTest, EachSelectedEntityGoesToItsOwnFileInTheChosenFolder) {
    // Two labels hold separators. In a file name ../B becomes ._B, since a run of dots shrinks to
    // one and the slash turns into an underscore.
    const char16_t* labels[] = {u"A", u"../B", u"C/D"};
    for (const char16_t* label : labels) {
        auto* entity = new DrawingEntity;
        entity->attributes.kind = 27;
        entity->attributes.subtype = 3;
        entity->SetName(String(label));
        entity->attributes.selected = 1;
        list.AddEntity(entity);
    }
    Open(0); // the native format is chosen
    DrawingFileName file = DrawingFileName::FromPath(Wide((folder / "out" / "part.mvu").string()).c_str());
    dialog->ExportEachSelected(file);

    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(folder / "out"))
        written.push_back(entry.path().filename().string());
    // A directory is read in no fixed order. The number in each name is the entity's place in the
    // list and would keep equal labels apart.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"part_._B_1.mvu", "part_A_0.mvu", "part_C_D_2.mvu"}));
    // The folder still holds nothing but out: no label led a file to its parent.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    for (EntityListNode* node = list.head; node; node = node->next)
        EXPECT_EQ(node->entity->attributes.selected, 1);
}

TEST_F(FileTypeTableTest, LineEndingsAreRewrittenOnlyForOneCharacterEndings) {
    const fs::path path = folder / "lines.txt";
    // Covers the three line ends and a last line with none; that line gains one in the rewrite.
    std::ofstream(path, std::ios::binary) << "one\r\ntwo\rthree\nfour";
    FormatDescriptor text(nullptr, 43, u"Text", u"txt", 1, 1, 1);
    const std::u16string wide = Wide(path.string());

    // 0 means nothing was rewritten: with a two-character ending the file stays as it is, mixed
    // ends included.
    EXPECT_EQ(text.ConvertLineEndings(wide.c_str(), "\r\n", 0), 0);
    EXPECT_EQ(Bytes(path), "one\r\ntwo\rthree\nfour");
    EXPECT_EQ(text.ConvertLineEndings(wide.c_str(), "\n", 0), 1);
    EXPECT_EQ(Bytes(path), "one\ntwo\nthree\nfour\n");
    // The name with a B added must not be left beside the file.
    EXPECT_FALSE(fs::exists(folder / "lines.txtB"));
    EXPECT_EQ(text.ConvertLineEndings(Wide((folder / "missing.txt").string()).c_str(), "\n", 0), 0);
}

TEST(FileNameSafeLabel, LabelsCannotLeaveTheFolder) {
    // Each pair of dots shrinks to one and each slash becomes an underscore, which gives
    // ._._etc_x; the next label shows the same for four dots and a backslash.
    EXPECT_EQ(Narrow(FileNameSafeLabel(String(u"../../etc/x"))), "._._etc_x");
    EXPECT_EQ(Narrow(FileNameSafeLabel(String(u"a\\b....c"))), "a_b.c");
    EXPECT_EQ(Narrow(FileNameSafeLabel(String(u"Bracket 2"))), "Bracket 2");
}

} // namespace
