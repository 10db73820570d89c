// The Help menu's links: help.ini's forms chosen by their type in any case, the built-in targets when
// it says nothing, a beep when nothing opens, and files and programs kept inside the help folder.
#include "Shell/HelpLinks.h"
#include "../Foundation/TextTestSupport.h"
#include "Platform/SysFolders.h"
#include "Platform/SysShell.h"
#include "Platform/SysSound.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The fixture gives each test its own help folder on disk and has shell requests recorded rather
// than carried out, so no browser, viewer or program starts while the tests run.
class HelpLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps two test runs at the same time apart, and the removal
        // that follows clears what an interrupted run with the same id left behind.
        root = fs::temp_directory_path() / ("help-links-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Help");
        // The base folder is handed over with its trailing slash. Widening char by char keeps an
        // ASCII path as it is.
        const std::string folder = root.string() + "/";
        SYS_OverrideBaseFolder(0, std::u16string(folder.begin(), folder.end()).c_str());
        SYS_RecordShellRequestsOnly(true);
    }
    void TearDown() override {
        SYS_RecordShellRequestsOnly(false);
        SYS_OverrideBaseFolder(0, nullptr);
        fs::remove_all(root);
    }
    void WriteHelp(const std::string& name, const std::string& body = "x") {
        std::ofstream(root / "Help" / name, std::ios::binary) << body;
    }
    std::string HelpPath(const std::string& name) const { return (root / "Help" / name).string(); }
    // What the command opened: "kind target", or "" when it opened nothing.
    std::string Opened() const {
        // Looks at the last request alone, so a test that must rule out a second one also checks
        // the size of the list.
        const auto& requests = SYS_RecordedShellRequests();
        if (requests.empty())
            return "";
        return Narrow(requests.back().kind) + " " + Narrow(requests.back().target);
    }

    fs::path root;
};

TEST_F(HelpLinksTest, AWebUserGuideOpensItsAddressNotThePdf) {
    WriteHelp("User Guide.pdf");
    WriteHelp("help.ini", "[UserGuide]\r\nType=WWW\r\nwww=http://guide.example.com/\r\n");
    HelpLinkCommand(1);
    EXPECT_EQ(Opened(), "open http://guide.example.com/");
    EXPECT_EQ(SYS_RecordedShellRequests().size(), 1u);
}

TEST_F(HelpLinksTest, ACompiledHelpFileOpensAtItsContentsUnlessOpentocIsOff) {
    // The three entries are no opentoc line, one that turns it off and one that turns it on.
    // Leaving it out counts as on, so contents is false for "opentoc=0" alone. The guide.chm file
    // is never written: the request is made without it being on disk.
    for (const char* opentoc : {"", "opentoc=0\r\n", "opentoc=TRUE\r\n"}) {
        WriteHelp("help.ini", std::string("[UserGuide]\r\nType=Chm\r\nchm=guide.chm\r\n") + opentoc);
        SYS_RecordShellRequestsOnly(true);
        HelpLinkCommand(1);
        ASSERT_EQ(Opened(), "help " + HelpPath("guide.chm")) << opentoc;
        EXPECT_EQ(SYS_RecordedShellRequests().back().contents, std::string(opentoc) != "opentoc=0\r\n")
            << opentoc;
    }
}

TEST_F(HelpLinksTest, WithoutHelpIniEachItemFallsBackToItsBuiltInTarget) {
    WriteHelp("User Guide.pdf");
    WriteHelp("mvu-UM2.pdf");
    WriteHelp("mvu-UM3.pdf");
    const struct {
        int16_t item;
        std::string opened;
    } cases[] = {
        {1, "open " + HelpPath("User Guide.pdf")}, {2, "open https://www.morvelta.example/current-version"},
        {4, "open https://www.morvelta.example/"}, {5, "open https://www.morvelta.example/support"},
        {10, "open " + HelpPath("mvu-UM2.pdf")},   {11, "open " + HelpPath("mvu-UM3.pdf")},
    };
    for (const auto& c : cases) {
        // Switching recording on again empties the list, so an item that opens nothing gives ""
        // and not the target of the item before it.
        SYS_RecordShellRequestsOnly(true);
        HelpLinkCommand(c.item);
        EXPECT_EQ(Opened(), c.opened) << "item " << c.item;
    }
}

// The beep counter runs on across tests, so each check is relative to the value read at the start.
TEST_F(HelpLinksTest, WhenNothingOpensTheProgramBeeps) {
    // The guide is missing, and the desktop refuses the web page.
    const int before = SYS_BeepCount();
    HelpLinkCommand(1);
    EXPECT_EQ(Opened(), "");
    EXPECT_EQ(SYS_BeepCount(), before + 1);
    // With false as the second argument a request is answered as refused, which must beep just
    // like a missing file. With true the same item 4 succeeds and the count stays at before + 2.
    SYS_RecordShellRequestsOnly(true, false);
    HelpLinkCommand(4);
    EXPECT_EQ(SYS_BeepCount(), before + 2);
    SYS_RecordShellRequestsOnly(true, true);
    HelpLinkCommand(4);
    EXPECT_EQ(SYS_BeepCount(), before + 2);
}

TEST_F(HelpLinksTest, FilesAndProgramsOutsideTheHelpFolderAreRefusedAndTheFallbackRuns) {
    WriteHelp("User Guide.pdf");
    // Five entries name something outside the folder: by "..", with either slash, by a leading
    // slash or by a drive letter. The last two are a type that is not known and a web link without
    // its address. Each must end at the built-in guide with exactly one request, so the refused
    // target leaves no trace in the list.
    for (const char* entry :
         {"Type=exe\r\nexe=../../bin/sh\r\ncmdline=-c true\r\n", "Type=exe\r\nexe=/bin/sh\r\n",
          "Type=file\r\nfile=..\\secret.pdf\r\n", "Type=file\r\nfile=/etc/passwd\r\n",
          "Type=chm\r\nchm=C:/other/guide.chm\r\n", "Type=ftp\r\nftp=x\r\n", "Type=www\r\n"}) {
        WriteHelp("help.ini", std::string("[UserGuide]\r\n") + entry);
        SYS_RecordShellRequestsOnly(true);
        HelpLinkCommand(1);
        EXPECT_EQ(Opened(), "open " + HelpPath("User Guide.pdf")) << entry;
        EXPECT_EQ(SYS_RecordedShellRequests().size(), 1u) << entry;
    }
}

TEST_F(HelpLinksTest, AProgramOfTheHelpFolderStartsWithItsArgumentList) {
    WriteHelp("viewer");
    WriteHelp("manual.pdf");
    WriteHelp("help.ini",
              "[TechSupport]\r\nType=EXE\r\nexe=viewer\r\ncmdline=--page 3 \"Getting started\"\r\n"
              "[HomePage]\r\ntype=file\r\nfile=manual.pdf\r\n");
    HelpLinkCommand(5);
    ASSERT_EQ(Opened(), "run " + HelpPath("viewer"));
    // Quotes group words and are dropped: the command line splits into --page, 3 and Getting
    // started. The reference points into the recorded requests, so it is read before the next
    // command records another one.
    const auto& arguments = SYS_RecordedShellRequests().back().arguments;
    ASSERT_EQ(arguments.size(), 3u);
    EXPECT_EQ(Narrow(arguments[2]), "Getting started");
    HelpLinkCommand(4);
    EXPECT_EQ(Opened(), "open " + HelpPath("manual.pdf"));
}

TEST(HelpLinkNames, OnlyNamesInsideTheFolderPass) {
    // Two dots are refused as a whole path part, not as the start of a name: "..guide.pdf" passes
    // while "a/../../x" does not. "sub/.." is refused too, although it would lead back to the
    // folder itself. Both slashes count as separators.
    const struct {
        const char16_t* name;
        bool inside;
    } cases[] = {
        {u"guide.pdf", true}, {u"sub/guide.pdf", true}, {u"sub\\guide.pdf", true}, {u"..guide.pdf", true},
        {u"", false},         {u"/etc/passwd", false},  {u"\\\\server\\x", false}, {u"C:\\x.exe", false},
        {u"..", false},       {u"a/../../x", false},    {u"a\\..\\x", false},      {u"sub/..", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNameInsideFolder(c.name), c.inside) << Narrow(String(c.name));
}

} // namespace
