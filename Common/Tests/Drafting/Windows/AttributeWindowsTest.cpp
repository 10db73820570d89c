// The attribute popups and dialogs as real windows. The popups: where a cell lies, a pattern chosen with
// nothing selected and with a polygon selected, a colour chosen for the selection, the caption button's
// grid sizes, and the strip's refusals to edit or rename the fixed colours. The Line Pattern dialog: its
// aligned list, the scale field tied to the slider, and the command on three selected lines. The Pen
// Style dialog: the weights it offers, its refusals of names, and an edited style taken again by the
// entities that use it.
#include "Curves/LineEntity.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Drafting/AttributeMenus.h"
#include "Drafting/AttributePopups.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/LineStyleDialogs.h"
#include "Drafting/LineStyleTable.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/PolygonFill.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/QtControls.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "UserIo/EditControls.h"
#include "UserIo/ListBox.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/SliderControl.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Gives an empty string when the conversion returns null or reports that 512 bytes are too few.
// The result is a copy, because the buffer ends with the call.
std::string Text8(const String& text) {
    char buffer[512];
    const char* bytes = text.ToUtf8(buffer, sizeof buffer);
    return bytes && bytes != kUtf8TooSmall ? std::string(bytes) : std::string();
}

// When Text() is taken from the returned temporary, the pointer holds until the end of that full
// expression, which is long enough for a call argument.
String Wide(const char* utf8) {
    String s;
    s.FromUtf8(utf8);
    return s;
}

// Points the program's globals at the fixture's own objects, redirects the settings folder to a
// temporary one and builds the popups afresh. The tests then click palettes or drive dialogs
// directly and look at the entities, the current attributes and the undo list. The line style
// dialog tests run on the same fixture under another name.
class AttributePopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        String strings;
        strings.FromUtf8(MORVELTA_RESOURCES "/Strings");
        // The table in use before is kept and put back in TearDown, which deletes the one made
        // here.
        savedTable_ = gStringTable;
        gStringTable = new StringTable(u"Strings_English", strings);
        ASSERT_TRUE(gStringTable->IsLoaded());
        ASSERT_TRUE(SYS_InitDialogClasses());
        gAppState = &state;
        gPrefsManager = &prefs;
        // The unit is set before the line style table is created, because the built-in widths
        // depend on it.
        prefs.unitsGroup->unit = kUnitInch;
        gDrawing = &drawing;
        gLayers = &layers;
        gUndoList = &undo;
        gNamedColors = &colors;
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Each test has a folder named after itself, emptied first so that settings left by an
        // interrupted run can't leak in.
        root = (std::filesystem::temp_directory_path() / ("attribute-windows-" + std::string(info->name())))
                   .string();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        SYS_OverrideBaseFolder(0, Wide(root.c_str()).Text());
        String preferences;
        GetSystemFilePath(kUserSettingsFolder, 0, &preferences);
        // The settings file may lie in a subfolder of the new base, and that folder has to exist
        // before a value can be written.
        std::filesystem::create_directories(std::filesystem::path(Text8(preferences)).parent_path());
        // The table is a global, so one left by an earlier test is dropped first and the user
        // styles start from none.
        DestroyLineStyleTable();
        CreateLineStyleTable();
        BuildFillPatternPopup();
        BuildColorPopups();
        ASSERT_TRUE(FindPopupPalette(kFillPatternPopup, &patterns));
        ASSERT_TRUE(FindPopupPalette(kPenColorPopup, &pen));
        ASSERT_TRUE(FindPopupPalette(kFillColorPopup, &fill));
    }
    // The order matters: palettes, styles, undo groups and entities go while the globals still
    // point at live objects, and the globals are cleared last. The undo list is emptied before the
    // drawing, while the entities its groups may refer to still exist.
    void TearDown() override {
        SYS_EndScriptedAnswers();
        DestroyPopupPalettes();
        DestroyLineStyleTable();
        undo.ClearAll();
        drawing.Clear(true);
        SYS_OverrideBaseFolder(0, nullptr);
        std::filesystem::remove_all(root);
        gNamedColors = nullptr;
        gUndoList = nullptr;
        gLayers = nullptr;
        gDrawing = nullptr;
        gPrefsManager = nullptr;
        gAppState = nullptr;
        delete gStringTable;
        gStringTable = savedTable_;
    }

    // The line runs from x 0 to 2 at the given y. Selection is the flag on the entity itself, so a
    // test can drop it later by writing 0 there.
    LineEntity* AddLine(double y, bool selected) {
        auto* line = new LineEntity(Vec3{0, y, 0}, Vec3{2, y, 0});
        line->attributes.selected = selected ? 1 : 0;
        drawing.AddEntity(line);
        return line;
    }
    PolygonEntity* AddPolygon(bool selected) {
        auto* polygon = new PolygonEntity;
        polygon->attributes.subtype = 10;
        // Two opposite corners describe the shape, here a square from (0, 0) to (2, 2).
        const Vec3 corners[2] = {{0, 0, 0}, {2, 2, 0}};
        polygon->SetPoints(corners, 2);
        polygon->attributes.selected = selected ? 1 : 0;
        drawing.AddEntity(polygon);
        return polygon;
    }
    // A click on the popup at the middle of the cell.
    static void ClickCell(PopupPalette* palette, int16_t cell) {
        // The origin is the cell's top left corner, so half a button is added each way to land
        // well inside it. Neighbouring cells share an edge, where a click could belong to either.
        const IntPoint origin = palette->GridCellOrigin(cell, palette->buttonWidth, palette->buttonHeight);
        palette->OnClick(nullptr, origin.x + palette->buttonWidth / 2, origin.y + palette->buttonHeight / 2);
    }
    static int StoredShort(const char16_t* section, const char16_t* key) {
        String path;
        GetSystemFilePath(kUserSettingsFolder, 0, &path);
        // The default of -99 is no cell number, so a key that was never written can't pass for a
        // stored pattern. Reading the file proves that the choice was saved and not just held in
        // memory.
        return IniGetShort(section, key, -99, nullptr, path.Text());
    }

    AppState state;
    PreferencesManager prefs;
    EntityList drawing;
    LayerTree layers{true};
    UndoList undo;
    NamedColorTable colors;
    std::string root;
    PopupPalette* patterns = nullptr;
    PopupPalette* pen = nullptr;
    PopupPalette* fill = nullptr;

private:
    StringTable* savedTable_ = nullptr;
};

// Hands the event straight to the dialog, so a test can act as the user without a running event
// loop.
void SendEvent(DialogBase& dialog, int32_t id, int16_t reason, int16_t group) {
    vekEvent event(reason, group);
    dialog.OnEvent(id, event);
}

// The dialog fills its controls in answer to the opening event, so this has to come before a
// control is read or set.
void OpenDialog(DialogBase& dialog) {
    SendEvent(dialog, kDialogId, kEventDialogOpening, kGroupDialog);
}

// The texts of a combo box as its window shows them.
std::vector<std::string> ComboTexts(DialogBase& dialog, int32_t id) {
    std::vector<std::string> out;
    // The cast gives null when the control's window isn't a combo box, and the list then stays
    // empty. The control itself must exist, since it is dereferenced here.
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(dialog.FindControl(id)->Window()));
    for (int i = 0; combo && i < combo->count(); ++i)
        out.push_back(combo->itemText(i).toStdString());
    return out;
}

// The open dialog of the class, for a scripted answer's look.
template <typename Dialog>
Dialog* OpenDialogOf(SysWindow* window) {
    // The list of open dialogs can hold null entries, which are skipped. A dialog of another class
    // on that window gives null through the cast.
    for (DialogBase* open : gDialogs)
        if (open && open->Window() == window)
            return dynamic_cast<Dialog*>(open);
    return nullptr;
}

} // namespace

// Each column holds eight cells, so cell 27 is 3 * 8 + 3: column 3, row 3. Buttons of 20 by 17 are
// set 19 by 16 apart and overlap by one pixel, which puts that cell at (57, 48). The hit test must
// lead back from a point inside to the same cell.
TEST_F(AttributePopupsTest, PatternCellsRunDownTheColumns) {
    const struct {
        int16_t cell;
        int column, row;
    } cases[] = {{0, 0, 0}, {7, 0, 7}, {8, 1, 0}, {27, 3, 3}, {39, 4, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const IntPoint origin = patterns->GridCellOrigin(c.cell, 20, 17);
        EXPECT_EQ(origin.x, c.column * 19);
        EXPECT_EQ(origin.y, c.row * 16);
        EXPECT_EQ(PopupGridCell(patterns, origin.x + 10, origin.y + 8), c.cell);
    }
    // The last row ends at 7 * 16 + 17 = 129, so a y of 200 is below the grid and belongs to no
    // cell.
    EXPECT_EQ(PopupGridCell(patterns, 50, 200), -1);
}

TEST_F(AttributePopupsTest, APatternWithNothingSelectedBecomesTheCurrentFill) {
    // Starting from another pattern makes sure that the 27 seen below comes from the click.
    SetCurrentFillPattern(4);
    ClickCell(patterns, 27);
    EXPECT_EQ(gCurrentFillPattern, 27);
    EXPECT_EQ(gFillOn, 1);
    EXPECT_EQ(patterns->selectedCell, 27);
    EXPECT_EQ(StoredShort(u"DefaultFill", u"FillPattern"), 27);
    // A change of the current fill touches no entity, so there is nothing to undo.
    EXPECT_EQ(undo.CountGroups(), 0);

    // Lines alone take no fill: the pattern is the current one again.
    AddLine(0, true);
    ClickCell(patterns, 8);
    EXPECT_EQ(gCurrentFillPattern, 8);
    EXPECT_EQ(undo.CountGroups(), 0);

    // Cell 0 stands for no fill: it becomes the current pattern and switches filling off at the
    // same time.
    ClickCell(patterns, 0);
    EXPECT_EQ(gCurrentFillPattern, 0);
    EXPECT_EQ(gFillOn, 0);
}

// With a polygon selected the click goes to that polygon alone. The current fill stays at 4, the
// unselected polygon stays at 0, and the change makes one undo group.
TEST_F(AttributePopupsTest, APatternWithAPolygonSelectedChangesOnlyThePolygon) {
    PolygonEntity* chosen = AddPolygon(true);
    PolygonEntity* other = AddPolygon(false);
    SetCurrentFillPattern(4);
    ClickCell(patterns, 27);
    EXPECT_EQ(chosen->fillPattern, 27);
    EXPECT_EQ(other->fillPattern, 0);
    EXPECT_EQ(gCurrentFillPattern, 4);
    EXPECT_EQ(undo.CountGroups(), 1);
    // Showing the popup takes its selected cell from the selection: 27 from the polygon, although
    // the current fill is still 4.
    PopupPalette::Show(patterns, 0, -1, -1);
    EXPECT_EQ(Text8(PopupWindowTitle(patterns)), Text8(StringRef(3982).GetString()));
    EXPECT_EQ(patterns->selectedCell, 27);
    undo.Undo(1, 0);
    EXPECT_EQ(chosen->fillPattern, 0);
}

TEST_F(AttributePopupsTest, AColourCellGoesToTheSelectionOrTheDefaultPen) {
    LineEntity* line = AddLine(0, true);
    // A copy of the default pen colour, to show afterwards that a click meant for the selection
    // left it alone.
    const RgbColor before = state.lineAttributes.color;
    ClickCell(pen, 20);
    RgbColor twenty;
    colors.GetRGB(twenty, 20, nullptr);
    EXPECT_FALSE(line->attributes.lineAttributes.color.Differs(twenty));
    EXPECT_FALSE(state.lineAttributes.color.Differs(before));
    // Colouring the line is a change to the drawing and opens an undo group. The second click,
    // with nothing selected, sets the default pen and must leave the count at 1.
    EXPECT_EQ(undo.CountGroups(), 1);

    line->attributes.selected = 0;
    ClickCell(pen, 3);
    RgbColor three;
    colors.GetRGB(three, 3, nullptr);
    EXPECT_FALSE(state.lineAttributes.color.Differs(three));
    EXPECT_EQ(undo.CountGroups(), 1);
}

// The steps depend on their order, as each press goes on from the size before. The heights are the
// widths plus 24, and the grids of 144 and 256 cells share one window size, so the last step
// changes the cells but not the window.
TEST_F(AttributePopupsTest, TheCaptionButtonStepsTheGridSizes) {
    const struct {
        int cells, width, height;
    } steps[] = {{16, 77, 101}, {64, 113, 137}, {144, 145, 169}, {256, 145, 169}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.cells);
        CycleColorGrid(pen);
        EXPECT_EQ(pen->cellCount, step.cells);
        EXPECT_EQ(pen->width, step.width);
        EXPECT_EQ(pen->height, step.height);
        // The palette's edges must follow its stored width, or the window would keep the size of
        // the previous grid.
        EXPECT_EQ(pen->right - pen->left, step.width);
    }
}

TEST_F(AttributePopupsTest, TheFixedColoursAreNeitherEditedNorRenamed) {
    // Both values are copies, taken before the clicks, so that a change in the table would show.
    const RgbColor five = colors.Entry(5).color;
    const String sixteen = colors.Entry(16).name;
    // The strip lies along the bottom of the popup, and 12 pixels up from the edge is inside it.
    // On that line x 10 meets the swatch and x 60 the name.
    const int32_t stripY = pen->height - 12;
    struct Case {
        const char* what;
        int16_t cell;
        int32_t x;
        uint32_t text, caption;
    } cases[] = {{"the swatch of cell 5", 5, 10, 943, 944}, {"the name of cell 16", 16, 60, 945, 946}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pen->selectedCell = c.cell;
        // The answer has to be queued before the click, because the message box opens and closes
        // within it.
        SYS_ScriptBoxAnswer(SysButtonOk);
        pen->OnClick(nullptr, c.x, stripY);
        EXPECT_EQ(Text8(SYS_LastScriptedBox().text), Text8(StringRef(c.text).GetString()));
        EXPECT_EQ(Text8(SYS_LastScriptedBox().caption), Text8(StringRef(c.caption).GetString()));
        EXPECT_EQ(pen->selectedCell, c.cell); // a click on the strip keeps the cell
    }
    EXPECT_FALSE(colors.Entry(5).color.Differs(five));
    EXPECT_EQ(Text8(colors.Entry(16).name), Text8(sixteen));
}

using LineStyleDialogsTest = AttributePopupsTest;

TEST_F(LineStyleDialogsTest, PatternNamesEndInOneColumn) {
    LoadLinePatternsFrom(nullptr);
    const char16_t name[] = u"C";
    // Two characters are copied: the letter and its terminating zero.
    std::copy(name, name + 2, gLinePatterns[0].name);
    const double dashes[2] = {0.1, -0.05};
    AddLinePattern(Wide("DASHED"), Wide("- - -"), 2, dashes);
    const std::vector<String> lines = LinePatternDialog::PatternLines();
    ASSERT_EQ(lines.size(), 2u);
    // The names end in the column of the longest one. DASHED has six letters, so C is preceded by
    // five spaces, and one more space parts the name from the description: seven characters in
    // all.
    EXPECT_EQ(Text8(lines[0]).substr(0, 7), "     C ");
    EXPECT_EQ(Text8(lines[1]), "DASHED - - -");
    EXPECT_EQ(Text8(lines[0]).substr(7), Text8(String(gLinePatterns[0].description)));
    FreeLinePatterns();
}

TEST_F(LineStyleDialogsTest, TheScaleFieldAndTheSliderFollowEachOther) {
    LoadLinePatternsFrom(nullptr);
    LinePatternDialog dialog(0, 1.0);
    OpenDialog(dialog);
    auto* slider = static_cast<SliderControl*>(dialog.FindControl(103));
    ASSERT_NE(slider, nullptr);

    // 0.05 is below the smallest scale, so the dialog holds 0.1 and the slider goes to its lowest
    // position.
    dialog.SetControlText(102, u"0.05");
    SendEvent(dialog, 102, kEventTextChange, kGroupEdit);
    EXPECT_DOUBLE_EQ(dialog.scale, 0.1);
    // Starts at the far end of the slider, so a position that was never written can't be taken for
    // 0.
    uint16_t position = 99;
    ASSERT_TRUE(slider->GetPosition(&position));
    EXPECT_EQ(position, 0);

    ASSERT_TRUE(slider->SetPosition(99));
    // The slider has been moved by the test and not by the mouse, so the drag event that makes the
    // dialog read it is sent by hand.
    SendEvent(dialog, 103, kEventSliderValDrag, kGroupSlider);
    // The last position, 99, stands for the largest scale, 10, and the field must show the same
    // number.
    EXPECT_DOUBLE_EQ(dialog.scale, 10.0);
    double shown = 0;
    ASSERT_TRUE(dialog.GetControlDouble(102, &shown));
    EXPECT_DOUBLE_EQ(shown, 10.0);
    FreeLinePatterns();
}

TEST_F(LineStyleDialogsTest, TheCommandOnThreeLinesStartsFromTheLastAndKeepsTheirWidths) {
    LoadLinePatternsFrom(nullptr);
    // The six patterns come after the one already in the list, so P0 has index 1 and the index 5
    // chosen below is P4.
    for (int i = 0; i < 6; ++i) {
        const double dashes[2] = {0.1 * (i + 1), -0.05};
        AddLinePattern(Wide(("P" + std::to_string(i)).c_str()), Wide("dashes"), 2, dashes);
    }
    const float widths[3] = {1, 2, 3};
    std::vector<LineEntity*> lines;
    // The lines differ in width, pattern and scale: the last has pattern 3 and scale 1.5. That
    // tells which line the dialog starts from.
    for (int i = 0; i < 3; ++i) {
        lines.push_back(AddLine(i, true));
        lines[size_t(i)]->attributes.lineAttributes.lineWidth = widths[i];
        lines[size_t(i)]->attributes.lineAttributes.SetLineType(i + 1);
        lines[size_t(i)]->attributes.lineAttributes.SetLineTypeScale(0.5 * (i + 1));
    }
    const LineAttributes current = state.lineAttributes;
    int16_t startPattern = -1;
    double startScale = 0;
    // The answer's function runs while the command has the dialog open. It notes what the dialog
    // started with and then sets the new choice in its members, before OK takes them.
    SYS_ScriptDialogAnswer(kIdOk, [&](SysWindow* window) {
        LinePatternDialog* dialog = OpenDialogOf<LinePatternDialog>(window);
        ASSERT_NE(dialog, nullptr);
        startPattern = dialog->pattern;
        startScale = dialog->scale;
        dialog->pattern = 5;
        dialog->scale = 2.5;
    });
    // The command reports here whether the current attributes were changed: 0 when the choice went
    // to the selection, 1 when it became the current one. A starting value of -1 is neither.
    int16_t changed = -1;
    ASSERT_EQ(LinePatternCommand(&changed), 1);
    EXPECT_EQ(startPattern, 3);
    EXPECT_DOUBLE_EQ(startScale, 1.5);
    EXPECT_EQ(changed, 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[size_t(i)]->attributes.lineAttributes.lineType, 5);
        EXPECT_FLOAT_EQ(lines[size_t(i)]->attributes.lineAttributes.lineTypeScale, 2.5f);
        // Pattern and scale are now the same on the three lines, while each width must still be
        // its own: the command mustn't copy whole attribute sets.
        EXPECT_FLOAT_EQ(lines[size_t(i)]->attributes.lineAttributes.lineWidth, widths[i]);
    }
    EXPECT_EQ(state.lineAttributes.lineType, current.lineType);
    EXPECT_FLOAT_EQ(state.lineAttributes.lineTypeScale, current.lineTypeScale);
    // The three lines are changed in one group, so a single undo takes the command back.
    EXPECT_EQ(undo.CountGroups(), 1);

    // With nothing selected the choice stays with the current attributes.
    for (LineEntity* line : lines)
        line->attributes.selected = 0;
    SYS_ScriptDialogAnswer(kIdOk,
                           [&](SysWindow* window) { OpenDialogOf<LinePatternDialog>(window)->pattern = 2; });
    ASSERT_EQ(LinePatternCommand(&changed), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(state.lineAttributes.lineType, 2);
    // Cancel changes nothing.
    SYS_ScriptDialogAnswer(kIdCancel,
                           [&](SysWindow* window) { OpenDialogOf<LinePatternDialog>(window)->pattern = 4; });
    EXPECT_EQ(LinePatternCommand(&changed), 0);
    EXPECT_EQ(state.lineAttributes.lineType, 2);
    FreeLinePatterns();
}

TEST_F(LineStyleDialogsTest, AMetricDrawingOffersMillimetreWeightsThenPixels) {
    prefs.unitsGroup->unit = kUnitMillimetre;
    // The fixture made the table while the unit was still inches, so the built-in widths are set
    // again for millimetres.
    gLineStyleTable->SetBuiltinWidths();
    const std::vector<std::string> builtIn = {"0.180mm",
                                              "0.250mm",
                                              "0.350mm",
                                              "0.500mm",
                                              "0.700mm",
                                              "1.000mm",
                                              "1.400mm",
                                              "2.000mm",
                                              "1 pixel",
                                              "2 pixel",
                                              "3 pixel",
                                              "4 pixel",
                                              Text8(StringRef(1909).GetString())};
    struct Case {
        const char* what;
        float width;
        std::vector<std::string> texts;
    };
    std::vector<std::string> withSeven = builtIn;
    // Position 12 follows the eight millimetre weights and the four pixel weights, and precedes
    // the closing item.
    withSeven.insert(withSeven.begin() + 12, "7 pixel");
    const Case cases[] = {{"built-in styles only", 0, builtIn},
                          {"a style of 2.6 pixels adds nothing", 2.6f, builtIn},
                          {"a style of 7 pixels adds 7", 7.0f, withSeven}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh table, so the style added by one case doesn't offer its
        // weight in the next.
        DestroyLineStyleTable();
        CreateLineStyleTable();
        // A width of 0 marks the case without a style of its own.
        if (c.width > 0) {
            ASSERT_TRUE(gLineStyleTable->Add(Wide("Own"), RgbColor{1, 2, 3}, c.width, 0, 1.0f));
        }
        // The dialog is made after the style has been added, because its list is drawn from the
        // table when it opens.
        PenStyleDialog dialog(0);
        OpenDialog(dialog);
        EXPECT_EQ(ComboTexts(dialog, 103), c.texts);
    }
}

TEST_F(LineStyleDialogsTest, NamesAlreadyUsedOrEmptyAreRefusedAndTheDialogStays) {
    // The two user styles follow the built-in ones and take the table indexes 10 and 11. The
    // dialog is given a user number instead, where 1 is First, 2 is Second and 0 asks for a new
    // style.
    ASSERT_TRUE(gLineStyleTable->Add(Wide("First"), RgbColor{1, 2, 3}, 2.0f, 0, 1.0f));
    ASSERT_TRUE(gLineStyleTable->Add(Wide("Second"), RgbColor{4, 5, 6}, 3.0f, 0, 1.0f));
    const String builtInName = gLineStyleTable->At(1)->name;
    std::string shouted;
    // std::toupper needs a value in the range of unsigned char, and a plain char may be negative.
    for (char c : Text8(builtInName))
        shouted += char(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        const char* what;
        uint8_t userNumber;
        std::string name;
        uint32_t message; // 0: accepted
    } cases[] = {{"an empty name", 0, "", 2963},
                 {"a built-in name in other letters", 2, shouted, 2968},
                 {"a new style under a used name", 0, "second", 2968},
                 {"a style under its own name", 2, "Second", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count must be the same even in the accepted case, since editing Second under its own
        // name updates it in place.
        const int count = gLineStyleTable->Count();
        PenStyleDialog dialog(c.userNumber);
        OpenDialog(dialog);
        dialog.SetControlText(101, Wide(c.name.c_str()).Text());
        // An answer is queued just for the refusals, since the accepted name brings up no box to
        // use it.
        if (c.message)
            SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_EQ(dialog.CreatePenStyle(), c.message ? 0 : 1);
        if (c.message) {
            EXPECT_EQ(Text8(SYS_LastScriptedBox().text), Text8(StringRef(c.message).GetString()));
        }
        EXPECT_EQ(gLineStyleTable->Count(), count);
        // A refused name must leave Second as it was, and the accepted one is the same name again.
        EXPECT_EQ(Text8(gLineStyleTable->At(11)->name), "Second");
    }
}

TEST_F(LineStyleDialogsTest, AnEditedStyleIsTakenAgainByItsEntitiesOnly) {
    ASSERT_TRUE(gLineStyleTable->Add(Wide("First"), RgbColor{1, 2, 3}, 2.0f, 0, 1.0f));
    ASSERT_TRUE(gLineStyleTable->Add(Wide("Second"), RgbColor{4, 5, 6}, 3.0f, 0, 1.0f));
    LineEntity* onFirst = AddLine(0, false);
    LineEntity* onSecond = AddLine(1, false);
    // The lines take their width and scale from the styles at indexes 10 and 11 and remember the
    // index, by which the edit below finds them again.
    onFirst->attributes.lineAttributes.ApplyPen(onFirst, 10);
    onSecond->attributes.lineAttributes.ApplyPen(onSecond, 11);
    // User number 1 is the style at index 10, so the dialog must open with the name and weight of
    // First.
    PenStyleDialog dialog(1);
    OpenDialog(dialog);
    String name;
    dialog.GetControlText(101, name);
    EXPECT_EQ(Text8(name), "First");
    EXPECT_FLOAT_EQ(dialog.weightList->selectedWeight, 2.0f);
    // Both changes stay in the dialog's controls until CreatePenStyle writes them to the style and
    // passes them on to its entities.
    dialog.weightList->SelectWeight(4.0f);
    dialog.SetControlText(106, u"2");
    ASSERT_EQ(dialog.CreatePenStyle(), 1);
    EXPECT_FLOAT_EQ(onFirst->attributes.lineAttributes.lineWidth, 4.0f);
    EXPECT_FLOAT_EQ(onFirst->attributes.lineAttributes.lineTypeScale, 2.0f);
    // The entity still belongs to the same style: the edit renews its attributes without detaching
    // it.
    EXPECT_EQ(onFirst->attributes.lineAttributes.penIndex, 10);
    // Second was not edited, so its line keeps weight 3 and scale 1.
    EXPECT_FLOAT_EQ(onSecond->attributes.lineAttributes.lineWidth, 3.0f);
    EXPECT_FLOAT_EQ(onSecond->attributes.lineAttributes.lineTypeScale, 1.0f);
}

TEST_F(LineStyleDialogsTest, AnotherWeightIsAskedForInPixels) {
    PenStyleDialog dialog(0);
    OpenDialog(dialog);
    PenWeightCombo* weights = dialog.weightList;
    weights->SelectWeight(4.0f);
    ASSERT_FLOAT_EQ(weights->selectedWeight, 4.0f);
    // The cases share one dialog and run in order, so this count is a fixed base. It holds because
    // the last case is the only one that adds a weight.
    const size_t held = weights->weights.size();
    struct Case {
        const char* what;
        int32_t button;
        const char16_t* typed; // null: as shown
        float selected;
        size_t added;
    } cases[] = {{"Cancel goes back to the weight before", kIdCancel, nullptr, 4.0f, 0},
                 {"a weight already held is selected", kIdOk, u"3", 3.0f, 0},
                 {"a new weight is added and selected", kIdOk, u"7", 7.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The function finds the open dialog by its window and types into its field, unless the
        // case leaves the shown text alone.
        SYS_ScriptDialogAnswer(c.button, [&](SysWindow* window) {
            for (DialogBase* open : gDialogs)
                if (open && open->Window() == window && c.typed)
                    open->SetControlText(101, c.typed);
        });
        // 9999 is the value of the list's item for another weight. Its selection event opens the
        // dialog, and the combo must then settle on a real weight: 4 again after Cancel, or the
        // typed one after OK.
        ASSERT_TRUE(weights->SelectByValue(9999));
        vekEvent choice(kEventListSelChange, kGroupList);
        weights->OnControlEvent(&dialog, choice);
        EXPECT_FLOAT_EQ(weights->selectedWeight, c.selected);
        EXPECT_EQ(weights->weights.size(), held + c.added);
    }
}

TEST_F(LineStyleDialogsTest, CancelInTheWidthOrArrowSizeDialogChangesNothing) {
    LineEntity* line = AddLine(0, true);
    // The values are written directly to the line, so the undo list is still empty and a group
    // found later would come from the command.
    line->attributes.lineAttributes.lineWidth = 2.0f;
    line->attributes.lineAttributes.SetArrowLength(0.3);
    // Item 15 goes to menu 189 and 0 stands for item 8 of menu 134, so the two dialogs share the
    // same checks.
    for (int item : {15, 0}) {
        SCOPED_TRACE(item);
        SYS_ScriptDialogAnswer(kIdCancel);
        if (item)
            OnAttributeMenu(189, item);
        else
            OnAttributeMenu(134, 8);
        EXPECT_FLOAT_EQ(line->attributes.lineAttributes.lineWidth, 2.0f);
        EXPECT_FLOAT_EQ(line->attributes.lineAttributes.arrowLength, 0.3f);
        EXPECT_EQ(undo.CountGroups(), 0);
    }
}
