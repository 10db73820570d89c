// The start-up check of the settings files: what counts as damaged, a damaged file of the user's set aside
// so that the settings of the session are written whole again, one of the installation's left in place,
// and one box naming them all.
#include "Files/SettingsFileCheck.h"

#include "../Foundation/TextTestSupport.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Shell/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class SettingsFileCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = fs::temp_directory_path() / ("morvelta-settings-check-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "install" / "Environ");
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        SYS_OverrideBaseFolder(0, (scratch.u16string() + u"/install/").c_str());
        SYS_OverrideBaseFolder(1, (scratch.u16string() + u"/appdata/").c_str());
        String folder;
        ASSERT_TRUE(GetInstallFolder(kUserSettingsFolder, folder));
        user = Narrow(folder);
        fs::create_directories(user);
        ASSERT_TRUE(GetInstallFolder(kSystemFilesFolder, folder));
        shipped = Narrow(folder);
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_OverrideBaseFolder(1, nullptr);
        fs::remove_all(scratch);
    }
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path scratch;
    fs::path user;
    fs::path shipped;
};

TEST_F(SettingsFileCheckTest, TextThatNoSettingsReaderTakesIsDamaged) {
    struct Case {
        std::string bytes;
        bool sections;
        uint32_t reason; // 0: whole
        int32_t at = 0;  // where the byte no text holds lies
    };
    const Case cases[] = {
        {"[Window]\r\nToolBar Popup=-1,-1\r\n", true, 0},
        {"", true, 0},
        {"\r\n; nothing yet\r\n", true, 0},
        {"\xEF\xBB\xBF[Fen\xC3\xAAtre]\r\nA=\xC3\xA9\r\n", true, 0},
        {std::string("\xFF\xFE[\0W\0]\0\r\0\n\0", 12), true, 0},
        {std::string("\xFE\xFF\0[\0W\0]\0\r\0\n", 12), true, 0},
        {"[Colours]\r\nred\t255 0 0\r\n", false, 0},
        {"\x8F\x12[Window]\r\n", true, 5948},
        {"a\xF0[Window]\r\n", true, 5948},
        {std::string("[Window]\r\nA=1\0\0\0", 16), true, 5949, 13},
        {"[Window]\r\nA=\x01\r\n", true, 5949, 12},
        {std::string("\xFF\xFE[\0\x01\0]\0", 8), true, 5949, 4},
        {std::string("\xFF\xFE[\0W", 5), true, 5955},
        {"ToolBar Popup=-1,-1\r\n", true, 5950},
        {"ToolBar Popup=-1,-1\r\n", false, 0},
    };
    for (const Case& c : cases) {
        int32_t at = -1;
        EXPECT_EQ(SettingsFileDamage(c.bytes, c.sections, &at), c.reason) << c.bytes;
        if (c.reason == kSettingsNonTextByte) {
            EXPECT_EQ(at, c.at) << c.bytes;
        }
    }
}

// A garbage preferences file of the user's is set aside, so that the settings of the session go into a
// whole file of that name; a damaged file of the installation stays where it is; one box names both,
// once.
TEST_F(SettingsFileCheckTest, DamagedFilesAreNamedOnceAndTheUsersSetAside) {
    const std::string garbage = "\x9C\x81\x07garbage\x01\x02\xFF";
    Write(user / "MvPrefs.ini", garbage);
    Write(user / "Render.ini", "[RenderOptions]\r\nTransparencyIntensity=20\r\n");
    Write(shipped / "FONTS", std::string("Arial\0\0", 7));
    String hatches;
    ASSERT_TRUE(GetInstallFolder(32, hatches));
    fs::create_directories(Narrow(hatches));
    Write(fs::path(Narrow(hatches)) / "Mine.mvux", "Steel=0,45,0.125\r\n");
    Write(fs::path(Narrow(hatches)) / "Fine.mvux", "[Standards]\r\nGeneral=General\r\n");
    CheckSettingsFiles();
    EXPECT_FALSE(fs::exists(user / "MvPrefs.ini"));
    std::ifstream aside(user / "MvPrefs.ini.damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), garbage);
    EXPECT_TRUE(fs::exists(user / "Render.ini"));
    EXPECT_TRUE(fs::exists(shipped / "FONTS"));

    // The settings of the session are written and read back.
    const std::u16string prefs = (user / "MvPrefs.ini").u16string();
    ASSERT_TRUE(IniPutString(u"Preferences", u"Units", u"mm", prefs.c_str()));
    String units;
    IniGetString(u"Preferences", u"Units", u"", &units, prefs.c_str());
    EXPECT_EQ(Narrow(units), "mm");

    SYS_ScriptBoxAnswer(SysButtonOk);
    ReportDamagedSettingsFiles();
    const std::string shown = Narrow(SYS_LastScriptedBox().text);
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), Narrow(StringRef(5947).GetString()));
    EXPECT_NE(shown.find((user / "MvPrefs.ini").string() + ": " + Narrow(StringRef(5948).GetString())),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("MvPrefs.ini.damaged"), std::string::npos) << shown;
    EXPECT_NE(shown.find((shipped / "FONTS").string() + ": "), std::string::npos) << shown;
    EXPECT_NE(shown.find("Mine.mvux: " + Narrow(StringRef(kSettingsNoSection).GetString())),
              std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("Fine.mvux"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Render.ini"), std::string::npos) << shown;

    // Once: the next report shows no box, so the answer goes to the box after it.
    SYS_ScriptBoxAnswer(SysButtonOk);
    ReportDamagedSettingsFiles();
    ShowMessageBox(1, String(u"after"), String(u"Probe"));
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), "after");
}

} // namespace
