// The colour chooser: where it starts, what a cancel keeps, and the custom colours it writes back.
#include "Platform/SysColorChooser.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Model/RgbColor.h"
#include "Platform/SysFolders.h"
#include "UserIo/NamedColorTable.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Drives SYS_ChooseColor through scripted answers, so no dialog has to be operated by hand. Each
// test queues an answer with SYS_ScriptColorAnswer, makes the call, then checks the colour handed
// back, the recorded start colour or the CustomColors section of the preferences file. The fixture
// puts base folder 1 in a temporary directory and installs a fresh NamedColorTable as
// gNamedColors, so neither the file nor the table carries over between tests.
class SysColorChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Must come before the two calls below, which would otherwise work in the real base
        // folder.
        SYS_OverrideBaseFolder(1, (dir.path().toStdU16String() + u"/").c_str());
        ASSERT_TRUE(CreateFolderOfKind(3, nullptr));
        GetSystemFilePath(3, 0, &prefs);
        table = new NamedColorTable;
        gNamedColors = table;
    }
    void TearDown() override {
        // Cleared before the delete so that the global never points at a freed table.
        gNamedColors = nullptr;
        delete table;
        SYS_OverrideBaseFolder(1, nullptr);
    }
    static bool Is(const RgbColor& c, int r, int g, int b) {
        return c.red == r && c.green == g && c.blue == b;
    }

    QTemporaryDir dir;
    String prefs;
    NamedColorTable* table = nullptr;
};

TEST_F(SysColorChooserTest, StartsFromTheTableEntryOrTheGivenColour) {
    RgbColor rgb{1, 2, 3};
    const RgbColor chosen{9, 8, 7};
    SYS_ScriptColorAnswer(&chosen, nullptr);
    // 300 names no table entry, so the chooser starts from rgb, and the index comes back
    // unchanged.
    int16_t index = 300;
    EXPECT_EQ(SYS_ChooseColor(&index, &rgb, -1), 1);
    EXPECT_TRUE(Is(SYS_LastScriptedColorStart(), 1, 2, 3));
    EXPECT_TRUE(Is(rgb, 9, 8, 7));
    EXPECT_EQ(index, 300);

    SYS_ScriptColorAnswer(&chosen, nullptr);
    // Entry 2 of a fresh table is pure red. It takes precedence over rgb, which holds 9, 8, 7 by
    // now.
    index = 2;
    SYS_ChooseColor(&index, &rgb, -1);
    EXPECT_TRUE(Is(SYS_LastScriptedColorStart(), 255, 0, 0));
}

TEST_F(SysColorChooserTest, CancelKeepsTheColourAndWritesNothing) {
    RgbColor rgb{1, 2, 3};
    SYS_ScriptColorAnswer(nullptr, nullptr);
    int16_t index = 5;
    EXPECT_EQ(SYS_ChooseColor(&index, &rgb, -1), 0);
    EXPECT_TRUE(Is(rgb, 1, 2, 3));
    EXPECT_FALSE(IniSectionExists(u"CustomColors", prefs.Text()));
}

TEST_F(SysColorChooserTest, ChangedCustomColoursAreWrittenWhiteOnesRemoved) {
    // Stored beforehand so that the white scripted for slot 3 has an entry to remove.
    ASSERT_TRUE(IniPutColor(u"CustomColors", u"RGB003", 10, 20, 30, prefs.Text()));
    RgbColor customs[16];
    for (RgbColor& c : customs)
        c = RgbColor{255, 255, 255};
    // Slot 0 is stored under RGB000: the key carries the slot number in three digits.
    customs[0] = RgbColor{40, 50, 60};
    const RgbColor chosen{0, 0, 0};
    SYS_ScriptColorAnswer(&chosen, customs);
    RgbColor rgb;
    ASSERT_EQ(SYS_ChooseColor(nullptr, &rgb, -1), 1);
    uint8_t r = 0, g = 0, b = 0;
    EXPECT_TRUE(IniGetColor(u"CustomColors", u"RGB000", &r, &g, &b, prefs.Text()));
    EXPECT_EQ(r, 40);
    EXPECT_EQ(b, 60);
    String value;
    int16_t usedDefault = 0;
    // usedDefault tells a removed key from one that still holds a value.
    IniGetString(u"CustomColors", u"RGB003", u"none", &value, prefs.Text(), &usedDefault);
    EXPECT_EQ(usedDefault, 1);
}

} // namespace
