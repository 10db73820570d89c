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

// Exercises the settings check on files written into a scratch tree that takes the place of both
// the installation and the user's folder. SetUp points base folders 0 and 1 into that tree and
// keeps the resolved paths in user and shipped. The tests either hand bytes straight to
// SettingsFileDamage, or write files, run CheckSettingsFiles and read the text of the box that
// ReportDamagedSettingsFiles then shows. The check has to run before the report, and an answer has
// to be scripted before a box opens. The last test reads the resource files themselves.
class SettingsFileCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = fs::temp_directory_path() / ("morvelta-settings-check-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "install" / "Environ");
        // Base folder 0 is at the shipped resources only while the string table loads. The scratch
        // installation holds no strings, so moving the override below this step would leave the
        // load nothing to find there.
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        SYS_OverrideBaseFolder(0, (scratch.u16string() + u"/install/").c_str());
        SYS_OverrideBaseFolder(1, (scratch.u16string() + u"/appdata/").c_str());
        String folder;
        ASSERT_TRUE(GetInstallFolder(kUserSettingsFolder, folder));
        user = Narrow(folder);
        // The user's folder has to be made by hand, because an ofstream opens no file in a folder
        // that does not exist. The installation's Environ folder was made above for the same
        // reason.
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
        // The stream is a temporary, so it is closed at the end of this statement and the bytes
        // are in the file before the caller goes on to check it.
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
    // Literals with zero bytes are built with an explicit length, since a string made from a plain
    // literal ends at its first zero. Positions are byte offsets from the start of the file:
    // "[Window]" and its line end take 10 bytes and "A=1" three more, so the first zero lies at
    // 13. In the UTF-16 row the byte order mark counts too, which puts the 0x01 at 4. The last two
    // rows hold the same bytes, and only the demand for sections makes the first of them damaged.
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
        // Only this reason is tied to one byte, so the position is left unchecked for the others.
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
    // Seven bytes: the five letters and two zeros, which make the file damaged although its name
    // is readable.
    Write(shipped / "FONTS", std::string("Arial\0\0", 7));
    String hatches;
    ASSERT_TRUE(GetInstallFolder(32, hatches));
    fs::create_directories(Narrow(hatches));
    // A setting with no section header above it, which is damage in this kind of file; Fine.mvux
    // beside it has its header and must not be named.
    Write(fs::path(Narrow(hatches)) / "Mine.mvux", "Steel=0,45,0.125\r\n");
    Write(fs::path(Narrow(hatches)) / "Fine.mvux", "[Standards]\r\nGeneral=General\r\n");
    CheckSettingsFiles();
    // The damaged file is renamed, not deleted: its old name is free again and the same bytes are
    // found under the name with ".damaged" added.
    EXPECT_FALSE(fs::exists(user / "MvPrefs.ini"));
    std::ifstream aside(user / "MvPrefs.ini.damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), garbage);
    EXPECT_TRUE(fs::exists(user / "Render.ini"));
    EXPECT_TRUE(fs::exists(shipped / "FONTS"));

    // The settings of the session are written and read back.
    const std::u16string prefs = (user / "MvPrefs.ini").u16string();
    ASSERT_TRUE(IniPutString(u"Preferences", u"Units", u"mm", prefs.c_str()));
    String units;
    // The default is empty, so "mm" can only have come from the file just written.
    IniGetString(u"Preferences", u"Units", u"", &units, prefs.c_str());
    EXPECT_EQ(Narrow(units), "mm");

    SYS_ScriptBoxAnswer(SysButtonOk);
    ReportDamagedSettingsFiles();
    const std::string shown = Narrow(SYS_LastScriptedBox().text);
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), Narrow(StringRef(5947).GetString()));
    // Each entry is the full path, a colon and the text of the reason, so the path and its reason
    // are looked for as one piece.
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
    // Had the second report opened a box, that box would have used up the scripted answer meant
    // for this one.
    EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), "after");
}

// Each file's own format: a whole file of every kind passes, a file with one line its reader refuses is
// named with that line, and the user's are set aside while the installation's stay. Each runs alone.
TEST_F(SettingsFileCheckTest, LinesTheFormatOfEachFileRefusesAreNamed) {
    String folder;
    ASSERT_TRUE(GetInstallFolder(32, folder));
    const fs::path hatches = Narrow(folder);
    fs::create_directories(hatches);
    struct Case {
        fs::path folder;
        const char* name;
        std::string whole;
        std::string damaged;
        uint32_t reason;
        int32_t line;
    };
    const Case cases[] = {
        {user, "MvPrefs.ini", "[Window]\r\nToolBar Popup=10,40\r\n", "[Window]\r\nToolBar Popup\r\n",
         kSettingsNoSetting, 2},
        {user, "MvDialogs.ini", "[Dialogs]\r\nOpen=1\r\n", "[Dialogs]\r\nOpen=1\r\n[Save\r\n",
         kSettingsNoSetting, 3},
        {user, "MvDialogs.ini", "", "[Dialogs]\rOpen=1\r\n\rSave\r", kSettingsNoSetting, 4},
        {user, "Render.ini", "[RenderOptions]\r\nTransparencyIntensity=20\r\n",
         "TransparencyIntensity=20\r\n[RenderOptions]\r\n", kSettingsNoSetting, 1},
        {user, "StdDim.ini", "[Styles]\r\nANSI=1\r\n", "[Styles]\r\nANSI\r\n", kSettingsNoSetting, 2},
        {user, "MvShortcuts.ini", "[Keys]\r\nCtrl+O=Open\r\n", "[Keys]\r\n=Open\r\n", kSettingsNoSetting, 2},
        {user, "UserMacros.ini", "[Macros]\r\nf=x*2\r\n", "[Macros]\r\n; twice\r\nf(x) x*2\r\n",
         kSettingsNoSetting, 3},
        {shipped, "PalletPos.sys", "[SubToolBar]\r\nA=1\r\n", "[SubToolBar]\r\nA=1\r\nB 2\r\n",
         kSettingsNoSetting, 3},
        {shipped, "MvPrefs.sys", "[Misc]\r\n[Units]\r\n", "[Misc]\r\n[Units\r\n", kSettingsNoSetting, 2},
        {hatches, "Iron.mvux", "[Standards]\r\nGeneral=General\r\n",
         "[Standards]\r\nGeneral=General\r\nSteel 0 45\r\n", kSettingsNoSetting, 3},
        {user, "rgb.txt", "! colours\r\n255 0 0 red\r\n\r\n0,128,255, sky blue,\r\n001 002 003 \r\n",
         "! colours\r\n255 0 0 red\r\n300 0 0 too red\r\n", kSettingsNoColour, 3},
        {user, "rgb.txt", "", "255 0\r\n", kSettingsNoColour, 1},
        {shipped, "TRAX.LIN", ";; types\nDashed,__ __\nA,0.5,-0.25\nabc\nSolid,____\nA\n",
         ";; types\nDashed,__ __\nA,0.5,x\n", kSettingsNoLineType, 3},
        {shipped, "TRAX.LIN", "", "Dashed,__ __\nA,0.5,-0.25\nDot,. . .\n", kSettingsNoLineType, 3},
        {shipped, "plotter.txt", "# font\n32 0.7\n0\n65 0.7\n1\n2 1\n0 0\n0.5 1\n",
         "# font\n32 0.7\n0\n65 0.7\n11\n", kSettingsNoGlyph, 5},
        {shipped, "plotter.txt", "", "65 0.7\n1\n2 1\n0 0 0.5\n", kSettingsNoGlyph, 4},
        {shipped, "FONTS", "Helvetica, Arial,\n\nSwiss: Arial:\n", "Helvetica, Arial,\nSwiss Arial\n",
         kSettingsNoSubstitute, 2},
    };
    // Returns the text of the last box shown. The probe box "before" takes the first answer, and
    // the report's box, if there is one, takes the second. A result of "before" therefore means
    // that the report stayed silent. Ending the script drops an unused answer, which would
    // otherwise be left for the next call.
    const auto reported = [] {
        CheckSettingsFiles();
        SYS_ScriptBoxAnswer(SysButtonOk);
        SYS_ScriptBoxAnswer(SysButtonOk);
        ShowMessageBox(1, String(u"before"), String(u"Probe"));
        ReportDamagedSettingsFiles();
        const std::string shown = Narrow(SYS_LastScriptedBox().text);
        SYS_EndScriptedAnswers();
        return shown;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (": " + c.damaged));
        const fs::path path = c.folder / c.name;
        if (!c.whole.empty()) {
            Write(path, c.whole);
            EXPECT_EQ(reported(), "before");
        }
        Write(path, c.damaged);
        const std::string shown = reported();
        EXPECT_NE(shown.find(path.string() + ": " + Narrow(SettingsFileDamageText(c.reason, c.line))),
                  std::string::npos)
            << shown;
        EXPECT_NE(shown.find(path.string() + ": line " + std::to_string(c.line) + " "), std::string::npos);
        // A damaged file leaves its place only in the user's folder; in the other two it stays and
        // no ".damaged" copy appears.
        EXPECT_EQ(fs::exists(path), c.folder != user);
        EXPECT_EQ(fs::exists(path.string() + ".damaged"), c.folder == user);
        // Both names are cleared so that the next row starts with no damaged file but its own.
        // Removing a file that is not there is no error, so the folder need not be asked about.
        fs::remove(path);
        fs::remove(path.string() + ".damaged");
    }
}

// The files the program ships pass the check of their format, or every start would name them.
TEST_F(SettingsFileCheckTest, ShippedFilesAreWhole) {
    const char* const files[] = {"Environ/TRAX.LIN",      "Environ/plotter.txt", "Environ/FONTS",
                                 "Environ/PalletPos.sys", "Environ/MvPrefs.sys", "XHatch/Standard.mvux",
                                 "XHatch/ISOIron.mvux"};
    for (const char* file : files) {
        const fs::path path = fs::path(MORVELTA_RESOURCES) / file;
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << file;
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // Only these two kinds have to begin with a section. The line type, plotter and font files
        // hold bare lines and would fail with the flag set.
        const bool sections = path.extension() == ".sys" || path.extension() == ".mvux";
        int32_t at = 0;
        EXPECT_EQ(SettingsFileDamage(bytes, sections, &at), 0u) << file << " " << at;
        // The first check looks at the bytes as text, this one at the lines in the format that
        // belongs to the file's name, so a file has to pass both.
        EXPECT_EQ(SettingsFileFormatDamage(String(path.u16string().c_str()), &at), 0u) << file << " " << at;
    }
}

} // namespace
