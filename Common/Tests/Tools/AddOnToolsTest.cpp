// The add-on pack: its sub-menu only when the pack's ini says it is installed, the program path from
// the ini, and a launch that writes the selection as DXF and starts the program with that file's path as
// one argument; and the failures that start nothing.
#include "Tools/AddOnTools.h"

#include "Curves/LineEntity.h"
#include "Files/SystemFolders.h"
#include "Foundation/String.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Platform/SysShell.h"
#include "Shell/MenuBar.h"
#include "ToolsFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace addontest {

// Goes through fs::path, which takes UTF-16 and gives the narrow form, so results compare directly
// with plain literals and std::string paths. The length is passed along, so the text is not read
// up to a terminator.
std::string AddOnUtf8(const String& text) {
    return fs::path(std::u16string(text.Text(), size_t(text.Length()))).string();
}

// A file that cannot be opened gives an empty string, not an error, so this can also be used
// inside failure messages.
std::string AddOnFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AddOnToolsTest : public ToolsFixture {
protected:
    // The base fixture is set up first and torn down last, so this class's folders and overrides
    // live entirely within it.
    void SetUp() override {
        ToolsFixture::SetUp();
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("addon tools " + std::to_string(::getpid()));
        fs::create_directories(dir_ / "install/Exe/Fieldkit");
        // Blanks in the documents folder put blanks into the exchange file's path.
        fs::create_directories(dir_ / "my documents");
        SYS_OverrideBaseFolder(0, (dir_ / "install/").u16string().c_str());
        SYS_OverrideBaseFolder(4, (dir_ / "my documents/").u16string().c_str());
    }
    void TearDown() override {
        // Tests switch recording on and leave it on. Switching it off here also covers a test that
        // an ASSERT ends early.
        SYS_RecordShellRequestsOnly(false);
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_OverrideBaseFolder(4, nullptr);
        // With an error_code, remove_all does not throw, so a file that cannot be deleted does not
        // fail a test.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        ToolsFixture::TearDown();
    }
    fs::path PackFolder() const { return dir_ / "install/Exe/Fieldkit"; }
    // Empty text means no ini at all: the old file is removed first and a new one is written only
    // for non-empty text. The temporary stream closes at the end of its statement, so the file is
    // complete when this returns.
    void WriteIni(const std::string& text) {
        fs::remove(PackFolder() / "Fieldkit.ini");
        if (!text.empty())
            std::ofstream(PackFolder() / "Fieldkit.ini") << text;
    }
    // Looks up folder 11 on each call, so the path is resolved while the overrides of SetUp are in
    // force.
    fs::path Exchange() const {
        String backup;
        GetInstallFolder(11, backup);
        return fs::path(AddOnUtf8(backup)) / "Margina.dxf";
    }
    // A program that writes its argument count and first argument beside itself.
    void WriteRecorder(const fs::path& path) {
        // The script writes args.tmp and then renames it. A test that waits for args.txt therefore
        // never reads a half-written file.
        std::ofstream(path)
            << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args.tmp\"\n"
               "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n";
        // A new file from ofstream has no execute permission, so it has to be added before the
        // script can be started.
        fs::permissions(path, fs::perms::owner_all);
    }
    fs::path dir_;
};

TEST_F(AddOnToolsTest, TheSubMenuShowsOnlyWhenThePackIsInstalled) {
    const struct {
        const char* ini;
        bool shown;
    } cases[] = {{"", false},
                 {"[plugin]\nInstalled=0\n", false},
                 {"[plugin]\nInstalled=TRUE\n", true},
                 {"[plugin]\nInstalled=1\n", true}};
    for (const auto& c : cases) {
        WriteIni(c.ini);
        // Each case gets a new menu, so a sub-menu added by an earlier case cannot be found in a
        // later one.
        Menu menu(String(u"Measure"), 137 * 256);
        AddOnToolMenu(&menu);
        Menu* pack = menu.FindSubMenu(kAddOnMenuGroup);
        ASSERT_EQ(pack != nullptr, c.shown) << c.ini;
        if (!pack)
            continue;
        // An item's id is the menu group times 256 plus the tool's number, starting at 1.
        // OnAddOnToolCommand takes the same two numbers as separate arguments.
        MenuItem* first = pack->FindItem(kAddOnMenuGroup * 256 + 1);
        MenuItem* second = pack->FindItem(kAddOnMenuGroup * 256 + 2);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(AddOnUtf8(first->GetText()), "Margina...");
        EXPECT_EQ(AddOnUtf8(second->GetText()), "Curvion...");
    }
}

// A tool's folder is the BasePath of its own section, else that of [plugin], else the pack's
// folder. Exe falls back to the tool's name when it is missing or empty. With /p in [plugin] and
// /q in [Margina], the first tool gives /q/Margina and the second /p/Curvio. Most cases have no
// Installed key, so the path does not depend on it.
TEST_F(AddOnToolsTest, TheProgramPathComesFromTheToolsSectionThenThePacks) {
    const std::string pack = PackFolder().string() + "/";
    const struct {
        const char* ini;
        std::string margina, curvio;
    } cases[] = {
        {"[plugin]\nInstalled=TRUE\n", pack + "Margina", pack + "Curvio"},
        {"[Margina]\nBasePath=/opt/tools\nExe=m\n", "/opt/tools/m", pack + "Curvio"},
        {"[Margina]\nBasePath=/opt/tools/\nExe=m\n", "/opt/tools/m", pack + "Curvio"},
        {"[plugin]\nBasePath=/p\n[Margina]\nBasePath=/q\n", "/q/Margina", "/p/Curvio"},
        {"[plugin]\nBasePath=/p\n[Curvio]\nExe=\n", "/p/Margina", "/p/Curvio"},
    };
    for (const auto& c : cases) {
        WriteIni(c.ini);
        String path;
        ASSERT_TRUE(AddOnToolExePath(kAddOnPack, kAddOnFirstTool, &path)) << c.ini;
        EXPECT_EQ(AddOnUtf8(path), c.margina) << c.ini;
        ASSERT_TRUE(AddOnToolExePath(kAddOnPack, kAddOnSecondTool, &path));
        EXPECT_EQ(AddOnUtf8(path), c.curvio) << c.ini;
    }
    String path;
    EXPECT_FALSE(AddOnToolExePath(u"", kAddOnFirstTool, &path));
    EXPECT_FALSE(AddOnToolExePath(kAddOnPack, u"", &path));
    EXPECT_FALSE(AddOnIniPath(u"", &path));
    EXPECT_FALSE(IsAddOnInstalled(u""));
}

TEST_F(AddOnToolsTest, TheToolGetsTheSelectionAsOneArgument) {
    if (!fs::exists("/usr/bin/python3"))
        GTEST_SKIP() << "no python3";
    WriteIni("[plugin]\nInstalled=TRUE\n");
    WriteRecorder(PackFolder() / "Margina");
    // Only the first line gets selected. If the whole drawing were written, the second would show
    // up as an extra LINE in the output compared at the end.
    auto* kept = new LineEntity(Vec3{1, 2, 0}, Vec3{4, 6, 0});
    auto* other = new LineEntity(Vec3{0, 0, 0}, Vec3{9, 9, 0});
    for (DrawingEntity* line : {static_cast<DrawingEntity*>(kept), static_cast<DrawingEntity*>(other)}) {
        line->SetLayer(layers.GetWorkLayer());
        list.AddEntity(line);
    }
    selection.SelectEntity(kept, true, 1, false);

    EXPECT_EQ(OnAddOnToolCommand(kAddOnMenuGroup, 1), 1);
    const fs::path args = PackFolder() / "args.txt";
    // The program runs on its own after the command returns, so its result is polled for up to 20
    // seconds. The steady clock keeps a change of the system time from altering the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(args) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(args)) << "the program did not run";
    // A path split at its blanks would give a count of 2 or more and only the path's first piece.
    EXPECT_EQ(AddOnFileText(args), "1\n" + Exchange().string() + "\n");
    // Without a blank in the path, the count of 1 above would prove nothing about quoting.
    ASSERT_NE(Exchange().string().find(' '), std::string::npos);

    const fs::path script = dir_ / "read.py";
    std::ofstream(script)
        << "import sys, ezdxf\n"
           "doc = ezdxf.readfile(sys.argv[1])\n"
           "for e in doc.modelspace():\n"
           "    print(e.dxftype(), e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)\n";
    const fs::path out = dir_ / "read.txt";
    // The quotes keep paths with blanks whole in the shell. Error output goes into the same file,
    // so a failed read shows its reason in the assertion below.
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + Exchange().string() +
                                "' > '" + out.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << AddOnFileText(out);
    EXPECT_EQ(AddOnFileText(out), "LINE 1.0 2.0 4.0 6.0\n") << "only the selected line";
}

TEST_F(AddOnToolsTest, FailuresStartNothingAndSaySo) {
    auto* line = new LineEntity(Vec3{1, 2, 0}, Vec3{4, 6, 0});
    line->SetLayer(layers.GetWorkLayer());
    list.AddEntity(line);
    selection.SelectEntity(line, true, 1, false);
    fs::create_directories(dir_ / "install/Exe/Other");
    // This program could run, so only its place outside the pack's folder can be the reason for
    // refusing it.
    WriteRecorder(dir_ / "install/Exe/Other/tool");
    std::ofstream(PackFolder() / "plain") << "not a program\n";

    const struct {
        const char* ini;
        const char* why;
    } cases[] = {
        {"[plugin]\nInstalled=TRUE\n", "missing"},
        {"[Margina]\nExe=plain\n", "not executable"},
        {"[Margina]\nExe=../Other/tool\n", "outside the pack's folder"},
        {"[Margina]\nExe=.\n", "a folder"},
    };
    for (const auto& c : cases) {
        WriteIni(c.ini);
        SYS_RecordShellRequestsOnly(true);
        // The answer is queued before the launch, because the message box comes up while
        // LaunchAddOnTool runs.
        SYS_ScriptBoxAnswer(SysButtonOk);
        LaunchAddOnTool(kAddOnPack, kAddOnFirstTool);
        EXPECT_EQ(AddOnUtf8(SYS_LastScriptedBox().text), "Could not launch program") << c.why;
        EXPECT_TRUE(SYS_RecordedShellRequests().empty()) << c.why;
        EXPECT_TRUE(fs::exists(Exchange())) << "the file is written before the start";
        SYS_EndScriptedAnswers();
    }

    // A folder where the file should go: the write fails and nothing starts.
    WriteIni("[plugin]\nInstalled=TRUE\n");
    // The program is present and executable here, so only the failed write can keep it from
    // starting.
    WriteRecorder(PackFolder() / "Margina");
    // The loop above left a file under this name, and a folder cannot be created in its place
    // until it is gone.
    fs::remove(Exchange());
    fs::create_directories(Exchange());
    SYS_RecordShellRequestsOnly(true);
    SYS_ScriptBoxAnswer(SysButtonOk);
    SYS_ScriptBoxAnswer(SysButtonOk);
    LaunchAddOnTool(kAddOnPack, kAddOnFirstTool);
    EXPECT_EQ(AddOnUtf8(SYS_LastScriptedBox().text), "DXF_Write() Failed");
    EXPECT_TRUE(SYS_RecordedShellRequests().empty());
}

} // namespace addontest
