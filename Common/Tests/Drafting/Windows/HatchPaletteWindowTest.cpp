// The Cross Hatch palette as a real dialog over the shipped library: it opens on the default pattern,
// refuses a bad scale or rotation with the field's own message, and with nothing selected its button
// makes the chosen pattern the default one, kept in the user's preferences.
#include "Dialogs/PreferencesManager.h"
#include "Drafting/HatchLibrary.h"
#include "Drafting/HatchPalette.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/QtControls.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include <filesystem>
#include <string>

namespace {

// Control numbers of the two edit fields, as SetControlText and FindControl take them. The scale
// and the rotation are checked by one ReadScaleAndRotation call but report different messages.
constexpr int32_t kRotationField = 111;
constexpr int32_t kScaleField = 113;

// Opens the palette afresh for a test. The model globals point at members of the fixture, so they
// are set before the command that opens the palette and cleared before the members die.
class HatchPaletteWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        String strings;
        strings.FromUtf8(MORVELTA_RESOURCES "/Strings");
        gStringTable = new StringTable(u"Strings_English", strings);
        ASSERT_TRUE(gStringTable->IsLoaded());
        gAppState = &state;
        gPrefsManager = &prefs;
        gDrawing = &drawing;
        gSelection = &selection;
        // The shipped resources stand for the installation, which holds the hatch folder.
        SYS_OverrideBaseFolder(0, u"" MORVELTA_RESOURCES "/");
        // The path is kept because TearDown deletes the pattern's section from this file and the
        // last test reads the saved values back from it.
        settings = DefaultHatchSettingsFile();
        std::string folder;
        const String parent = GetPathFolder(settings.Text());
        // Copies the path one UTF-16 unit into one char, so the folder name has to be plain ASCII.
        for (int i = 0; i < parent.Length(); ++i)
            folder += char(parent[i]);
        // Makes missing parent folders too, and accepts a folder that is already there, so a
        // repeated run passes.
        std::filesystem::create_directories(folder);
        OnHatchCommand(0, 0);
        ASSERT_NE(gCrossHatchPalette, nullptr);
    }
    void TearDown() override {
        // Done here and not in the test body, because a failed ASSERT leaves the body early and
        // would carry the scripted answer into the next test.
        SYS_EndScriptedAnswers();
        // Given while the string table, the drawing and the other globals still stand; the lines
        // below take them away.
        OnHatchCommand(99, 99);
        // Apply writes scale 3 and rotation 10 under this section. Left in the file, they could
        // become the starting default of a later test or run.
        IniDeleteSection(u"DefPenHatch", settings.Text());
        // The library and the default pattern are globals that outlive the fixture, so their
        // contents are put back by hand.
        gHatchLibrary.Clear();
        gDefaultHatchPattern = HatchPattern();
        SYS_OverrideBaseFolder(0, nullptr);
        gSelection = nullptr;
        gDrawing = nullptr;
        gPrefsManager = nullptr;
        gAppState = nullptr;
        // The table is the one global here made with new; the others point at members and are just
        // set to null.
        delete gStringTable;
        gStringTable = nullptr;
    }

    AppState state;
    PreferencesManager prefs;
    EntityList drawing;
    SelectionSet selection;
    String settings;
};

TEST_F(HatchPaletteWindowTest, OpensOnTheDefaultPattern) {
    EXPECT_TRUE(gCrossHatchPalette->IsOpen());
    EXPECT_TRUE(gCrossHatchPalette->InDefaultMode());
    EXPECT_EQ(String(gCrossHatchPalette->WorkPattern().name), String(u"ISOIron"));
    // A lower bound, so that patterns can be added to the shipped library without breaking the
    // test.
    EXPECT_GE(gHatchLibrary.Count(), 2);
}

TEST_F(HatchPaletteWindowTest, BadScaleOrRotationIsRefused) {
    // Pairs a field and a bad text with the message number expected. A number out of range and a
    // text that is no number give different messages: scale "0" gives 2954 but "abc(" gives 2953.
    struct Case {
        int32_t field;
        const char16_t* text;
        uint32_t message;
    } cases[] = {{kScaleField, u"0", 2954},
                 {kScaleField, u"0.00001", 2954},
                 {kScaleField, u"abc(", 2953},
                 {kRotationField, u"200", 2956},
                 {kRotationField, u"xyz(", 2955}};
    for (const Case& c : cases) {
        // Both fields go back to good values first, so the fault lies in one field. Otherwise
        // "abc(" would still stand in the scale when rotation 200 is tried.
        gCrossHatchPalette->SetControlText(kScaleField, u"1");
        gCrossHatchPalette->SetControlText(kRotationField, u"0");
        gCrossHatchPalette->SetControlText(c.field, c.text);
        double scale = 0, rotation = 0;
        // The answer is queued before the call, because the refusal puts up a message box that
        // would otherwise wait for a user.
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_FALSE(gCrossHatchPalette->ReadScaleAndRotation(&scale, &rotation)) << c.message;
        EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(c.message).GetString()) << c.message;
        EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(2388).GetString());
        // The field at fault takes the focus with its whole text selected, ready to be typed over.
        QWidget* field = WidgetOf(gCrossHatchPalette->FindControl(c.field)->Window());
        ASSERT_NE(field, nullptr);
        // Asks the window which of its widgets holds the focus, which works even when the window
        // is not the active one on the desktop.
        QWidget* focused = field->window()->focusWidget();
        // The edit line may be the control's widget itself or a child of it, so both count as a
        // hit.
        EXPECT_TRUE(focused == field || field->isAncestorOf(focused)) << c.message;
        auto* line = qobject_cast<QLineEdit*>(focused);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->selectedText(), line->text()) << c.message;
    }
    // Valid values after five refusals, on the same palette: the call now returns true and fills
    // both outputs, 2 and 45.
    gCrossHatchPalette->SetControlText(kScaleField, u"2");
    gCrossHatchPalette->SetControlText(kRotationField, u"45");
    double scale = 0, rotation = 0;
    EXPECT_TRUE(gCrossHatchPalette->ReadScaleAndRotation(&scale, &rotation));
    EXPECT_DOUBLE_EQ(scale, 2);
    EXPECT_DOUBLE_EQ(rotation, 45);
}

TEST_F(HatchPaletteWindowTest, ApplyWithNothingSelectedSetsTheDefault) {
    gCrossHatchPalette->SetControlText(kScaleField, u"3");
    gCrossHatchPalette->SetControlText(kRotationField, u"10");
    gCrossHatchPalette->Apply();
    // The fallback is 0, so a key that was never written fails against 3 and 10 instead of passing
    // by chance.
    EXPECT_DOUBLE_EQ(IniGetReal(u"DefPenHatch", u"Scale", 0, settings.Text()), 3);
    EXPECT_DOUBLE_EQ(IniGetReal(u"DefPenHatch", u"Rotation", 0, settings.Text()), 10);
    String name;
    IniGetString(u"DefPenHatch", u"Name", u"", &name, settings.Text());
    EXPECT_EQ(name, String(u"ISOIron"));
    // The default in memory has to change together with the file. The drawing stays empty, since
    // nothing was selected to hatch.
    EXPECT_DOUBLE_EQ(gDefaultHatchPattern.scale, 3);
    EXPECT_EQ(drawing.head, nullptr);
}

} // namespace
