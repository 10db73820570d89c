// Handing targets to the desktop: web addresses always open, other targets follow web.ini's verb, a
// configured browser takes every target as its one argument, programs get an argument list and never a
// shell; and the memory report is read in 64 bits.
#include "Platform/SysShell.h"
#include "../Foundation/TextTestSupport.h"
#include "Platform/SysFolders.h"
#include "Platform/SysMemory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SysShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test processes running at once out of each other's directory;
        // the removal that follows clears what an aborted run with the same id may have left.
        root = fs::temp_directory_path() / ("sys-shell-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Web");
        const std::string folder = root.string() + "/";
        // Each byte of the path becomes one UTF-16 unit, which presumes an ASCII temporary path.
        SYS_OverrideBaseFolder(0, std::u16string(folder.begin(), folder.end()).c_str());
        SYS_RecordShellRequestsOnly(true);
    }
    void TearDown() override {
        SYS_RecordShellRequestsOnly(false);
        SYS_OverrideBaseFolder(0, nullptr);
        fs::remove_all(root);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // the code under test reads it.
    void WriteWebIni(const std::string& body) {
        std::ofstream(root / "Web" / "web.ini") << "[settings]\r\n" << body;
    }
    // back() needs at least one recorded request, which is why the tests assert that the call
    // succeeded before they use this.
    const SysShellRequest& Last() const { return SYS_RecordedShellRequests().back(); }

    fs::path root;
};

TEST_F(SysShellTest, WebAddressesOpenWhateverShellCmdHoldsAndOtherTargetsTakeItsVerb) {
    WriteWebIni("ShellCmd=print\r\n");
    const struct {
        const char16_t* target;
        const char* verb;
    } cases[] = {
        {u"http://www.example.com/page", "open"},
        {u"see http://www.example.com/", "open"},
        {u"/tmp/guide.pdf", "print"},
        // Only the plain "http://" form is the web address that keeps "open".
        {u"https://www.example.com/", "print"},
    };
    // The second row has words before its address and still expects "open", so a match at the very
    // start is not required. The target is recorded unchanged, whichever verb it gets.
    for (const auto& c : cases) {
        ASSERT_TRUE(SYS_OpenDocument(c.target));
        EXPECT_EQ(Narrow(Last().kind), "open");
        EXPECT_EQ(Narrow(Last().verb), c.verb) << Narrow(String(c.target));
        EXPECT_EQ(Last().target, String(c.target));
    }
}

TEST_F(SysShellTest, WithoutWebIniEveryTargetOpens) {
    ASSERT_TRUE(SYS_OpenDocument(u"/tmp/guide.pdf"));
    EXPECT_EQ(Narrow(Last().verb), "open");
    EXPECT_FALSE(SYS_OpenDocument(u""));
    EXPECT_FALSE(SYS_OpenDocument(nullptr));
    // The count stays at one because the empty and the null target leave no request behind. It
    // also needs the list to start empty, although an earlier test may have recorded requests in
    // the same process.
    EXPECT_EQ(SYS_RecordedShellRequests().size(), 1u);
}

TEST_F(SysShellTest, ABrowserTakesEvenALocalFileAsItsOneArgument) {
    WriteWebIni("browser=/usr/bin/my browser\r\n");
    // The space in the browser's path must not split the program name, and the space, "?" and "&"
    // in the targets must not split the argument.
    for (const char16_t* target : {u"/tmp/User Guide.pdf", u"http://www.example.com/?a=1&b=2"}) {
        ASSERT_TRUE(SYS_OpenDocument(target));
        EXPECT_EQ(Narrow(Last().kind), "run");
        EXPECT_EQ(Narrow(Last().target), "/usr/bin/my browser");
        // An assertion rather than an expectation, since the next line indexes the first argument.
        ASSERT_EQ(Last().arguments.size(), 1u);
        EXPECT_EQ(Last().arguments[0], String(target));
    }
}

TEST_F(SysShellTest, ProgramsGetAnArgumentListThatNoShellSees) {
    ASSERT_TRUE(SYS_ShellOpenWithArgs(u"/opt/help/viewer", u"-page \"two words\" ; rm -rf $HOME"));
    EXPECT_EQ(Narrow(Last().kind), "run");
    std::vector<std::string> arguments;
    for (const String& argument : Last().arguments)
        arguments.push_back(Narrow(argument));
    // The quoted pair arrives as one argument without its quotes. The semicolon and $HOME arrive
    // as plain text, where a shell would have ended the command and expanded the variable.
    EXPECT_EQ(arguments, (std::vector<std::string>{"-page", "two words", ";", "rm", "-rf", "$HOME"}));
    // Without parameters the file is a document to open.
    ASSERT_TRUE(SYS_ShellOpenWithArgs(u"/tmp/notes.txt", nullptr));
    EXPECT_EQ(Narrow(Last().kind), "open");
}

TEST_F(SysShellTest, HelpFilesOpenAtTheirContentsOrSearchPage) {
    ASSERT_TRUE(SYS_ShowHelp(u"/opt/help/guide.chm", true));
    EXPECT_TRUE(Last().contents);
    ASSERT_TRUE(SYS_ShowHelp(u"/opt/help/guide.chm", false));
    EXPECT_FALSE(Last().contents);
    EXPECT_FALSE(SYS_ShowHelp(u"", true));
}

TEST_F(SysShellTest, ARefusedOpenIsReportedAsAFailure) {
    // The second argument sets the outcome the recorder reports, so both ways of opening must pass
    // a refusal on to their caller.
    SYS_RecordShellRequestsOnly(true, false);
    EXPECT_FALSE(SYS_OpenDocument(u"http://www.example.com/"));
    EXPECT_FALSE(SYS_ShellOpen(u"/tmp/a.pdf"));
}

TEST(SysMemoryTest, TheMemoryReportIsReadInSixtyFourBits) {
    // 6 GiB available and 3 GiB of free swap: far beyond what 32 bits can hold.
    const char* report =
        "MemTotal:       16384000 kB\nMemFree:         1000000 kB\n"
        "MemAvailable:    6291456 kB\nSwapTotal:       4194304 kB\nSwapFree:        3145728 kB\n";
    int64_t available = 0, swap = 0;
    ASSERT_TRUE(ParseMemoryReport(report, &available, &swap));
    // The report counts in kB and the result is in bytes: 6291456 * 1024 = 6442450944, past the
    // 4294967295 an unsigned 32-bit number can hold. The figure is MemAvailable's, not the smaller
    // MemFree.
    EXPECT_EQ(available, int64_t(6291456) * 1024);
    EXPECT_EQ(swap, int64_t(3145728) * 1024);
    EXPECT_FALSE(ParseMemoryReport("MemTotal: 5 kB\nSwap: 7 kB\n", &available, &swap));
    // The failed call resets the output, so the 6 GiB from the call before does not linger.
    EXPECT_EQ(available, 0);
    // A line that only starts like the key is another key.
    ASSERT_TRUE(ParseMemoryReport("SwapFreeX: 9 kB\nSwapFree: 2 kB\n", &available, &swap));
    EXPECT_EQ(swap, 2048);

    int64_t physical = -1;
    // These figures come from the machine running the test, so only their relation can be checked,
    // not their values.
    const int64_t total = SYS_GetAvailableMemory(&physical);
    EXPECT_GT(physical, 0);
    EXPECT_GE(total, physical);
}

} // namespace
