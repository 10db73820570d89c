// The splash window and the About box: their sizes from the canvas section, the hidden "Show Paths"
// button, the layout written back into the user's copy only, and links that only web addresses make.
#include "Shell/Splash.h"
#include "../Foundation/TextTestSupport.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Platform/SysShell.h"
#include "Shell/SplashItems.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Reads in binary so that the \r\n line ends survive and two reads can be compared byte for byte.
// A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Size {
    int32_t width = 0, height = 0;
    bool operator==(const Size& other) const { return width == other.width && height == other.height; }
};

// GoogleTest prints a failed comparison through this operator. It finds it by argument lookup, so
// it has to stay in the same namespace as Size.
std::ostream& operator<<(std::ostream& out, const Size& size) {
    return out << size.width << " x " << size.height;
}

Size ClientSize(SysObject* window) {
    IntRect rect;
    // EXPECT is used because ASSERT returns without a value and so does not compile in a function
    // that returns a Size.
    EXPECT_TRUE(window->GetRect(&rect, 1));
    return Size{rect.right - rect.left, rect.bottom - rect.top};
}

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("splash-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // Environ starts out empty, so a test has no shipped settings unless it writes them. The
        // strings are linked, not copied, and remove_all later deletes the link without following
        // it into the resources.
        fs::create_directories(root / "install" / "Environ");
        fs::create_directories(root / "user");
        fs::create_directory_symlink(MORVELTA_RESOURCES "/Strings", root / "install" / "Strings");
        SYS_OverrideBaseFolder(0, Widened((root / "install").string() + "/").c_str());
        SYS_OverrideBaseFolder(1, Widened((root / "user").string() + "/").c_str());
        ASSERT_TRUE(CreateFolderOfKind(3, nullptr));
        ASSERT_TRUE(LoadStringTable());
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        SYS_RecordShellRequestsOnly(true);
        shipped = root / "install" / "Environ" / "MvSplash.ini";
        // The path comes from the program itself, so the tests write exactly the file it reads.
        // Each UTF-16 unit is narrowed to one char, which suits a path in plain ASCII. The folder
        // has to exist by now, as an ofstream does not create one.
        user = fs::path(std::string(GetSystemFilePath(3, 14)->Text(),
                                    GetSystemFilePath(3, 14)->Text() + GetSystemFilePath(3, 14)->Length()));
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave the splash up, so it is closed before the
        // frame window and the window classes go away.
        CloseSplash();
        SYS_RecordShellRequestsOnly(false);
        SYS_EndScriptedAnswers();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_OverrideBaseFolder(1, nullptr);
        fs::remove_all(root);
    }
    // Runs the About box; `look` sees it before its OK closes it.
    void RunAbout(const std::function<void(SplashWindow*)>& look) {
        bool seen = false;
        SYS_ScriptDialogAnswer(kIdOk, [&](SysWindow* window) {
            DialogBase* dialog = nullptr;
            ASSERT_TRUE(SYS_GetDialogObject(window, &dialog));
            seen = true;
            look(static_cast<SplashWindow*>(dialog));
        });
        ShowSplash(1);
        EXPECT_TRUE(seen);
        EXPECT_EQ(GetSplashWindow(), nullptr) << "the About box is deleted when it closes";
    }

    fs::path root, shipped, user;
};

TEST_F(SplashTest, WithoutSettingsTheSplashIs465By375AndTheAboutBoxHasItsStripWithTheButtonHidden) {
    ShowSplash(0);
    ASSERT_NE(GetSplashWindow(), nullptr);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(ClientSize(GetSplashWindow()), (Size{465, 375}));
    EXPECT_EQ(GetSplashWindow()->FindControl(102), nullptr) << "the start-up splash has no button";
    EXPECT_EQ(CloseSplash(), 1);
    // The second call finds no window left and reports 0, which is also why TearDown may call it
    // after a test has closed the splash.
    EXPECT_EQ(CloseSplash(), 0);
    RunAbout([](SplashWindow* about) {
        // The About box adds a strip 59 high below the canvas: 375 + 59 = 434. The width stays the
        // same.
        EXPECT_EQ(ClientSize(about), (Size{465, 434}));
        ASSERT_NE(about->FindControl(102), nullptr);
        EXPECT_FALSE(about->FindControl(102)->IsVisible());
        // Drawn are the canvas, the version line, the system's and the pack's pictures.
        std::vector<std::string> drawn;
        for (SplashItem* item : about->items->Items())
            if (item->visible)
                drawn.push_back(std::string(item->name.Text(), item->name.Text() + item->name.Length()));
        EXPECT_EQ(drawn, (std::vector<std::string>{"Canvas", "AppVer", "OS", "Sailvane"}));
    });
}

TEST_F(SplashTest, TheCanvasSectionSizesTheWindowTheVersionLineAndTheButton) {
    std::ofstream(user, std::ios::binary) << "[Canvas]\r\nWdHt=500,400\r\n[Settings]\r\nShowPaths=TRUE\r\n";
    ShowSplash(0);
    EXPECT_EQ(ClientSize(GetSplashWindow()), (Size{500, 400}));
    CloseSplash();
    RunAbout([](SplashWindow* about) {
        // The strip keeps its height when the canvas changes: 400 + 59 = 459.
        EXPECT_EQ(ClientSize(about), (Size{500, 459}));
        IntRect button;
        ASSERT_TRUE(about->GetControlRect(102, &button));
        // The button follows the canvas height, with its top 5 below the canvas at 400 + 5 = 405.
        // It measures 82 by 23.
        EXPECT_EQ((std::vector<int32_t>{button.left, button.top, button.right, button.bottom}),
                  (std::vector<int32_t>{314, 405, 396, 428}));
        EXPECT_TRUE(about->FindControl(102)->IsVisible());
        // The version line ends 10 short of the canvas width, 500 - 10 = 490. The lookup also
        // shows that item names match without regard to case.
        EXPECT_EQ(about->items->FindItem(u"appver")->rect.right, 490);
    });
}

TEST_F(SplashTest, TheUsersCopyWinsOverTheShippedFileAndIgnoreSkipsOnlyItsOwnSection) {
    std::ofstream(shipped, std::ios::binary)
        << "[OS]\r\nLeftTop=300,30\r\n[Sailvane]\r\nURL=http://shipped.example/\r\n"
           "[TextSplashItem]\r\nFontSize=15\r\n";
    std::ofstream(user, std::ios::binary)
        << "[OS]\r\nLeftTop=310,40\r\n[Sailvane]\r\nIgnore=TRUE\r\nURL=http://ignored.example/\r\n"
           "[AppVer]\r\nIgnore=TRUE\r\nFontSize=30\r\n";
    ShowSplash(0);
    SplashItemList* items = GetSplashWindow()->items;
    const IntRect os = items->FindItem(u"OS")->rect;
    // LeftTop moves only the corner: the rectangle grows.
    EXPECT_EQ((std::vector<int32_t>{os.left, os.top, os.right, os.bottom}),
              (std::vector<int32_t>{310, 40, 450, 55}));
    EXPECT_EQ(items->FindItem(u"Sailvane")->url, String(u"http://shipped.example/"));
    // Ignore drops the user's AppVer section with its size of 30, but the shipped TextSplashItem
    // section still applies to text items, which leaves 15.
    EXPECT_EQ(static_cast<TextSplashItem*>(items->FindItem(u"AppVer"))->fontSize, 15);
}

TEST_F(SplashTest, WriteItemsWritesEverySectionIgnoredIntoTheUsersCopyOnlyAndThenSwitchesItselfOff) {
    std::ofstream(shipped, std::ios::binary) << "[Settings]\r\nwriteItems=TRUE\r\n";
    const std::string shippedBefore = ReadFile(shipped);
    // Nothing has to be checked inside the box; showing it once is enough to have the sections
    // written.
    RunAbout([](SplashWindow*) {});
    EXPECT_EQ(ReadFile(shipped), shippedBefore);
    const std::u16string file = Widened(user.string());
    for (const char16_t* section : {u"Canvas", u"Secret", u"AppVer", u"OS", u"Sailvane"}) {
        int16_t missing = 0;
        // The default is 0 and missing must stay 0, so the key has to be present in the user's
        // file and true.
        EXPECT_TRUE(IniGetBool(section, u"Ignore", 0, file.c_str(), &missing)) << (char)section[0];
        EXPECT_EQ(missing, 0);
    }
    EXPECT_FALSE(IniSectionExists(u"TextSplashItem", file.c_str()));
    // Here the default is 1, so a false result proves that the key was written as off and is not
    // merely absent.
    EXPECT_FALSE(IniGetBool(u"Settings", u"writeItems", 1, file.c_str()));
    String url;
    IniGetString(u"OS", u"URL", u"", &url, file.c_str());
    EXPECT_EQ(url, String(u"@"));
    int32_t width = 0, height = 0;
    ASSERT_TRUE(IniGetPair(u"Canvas", u"WdHt", &width, &height, file.c_str()));
    // The width is stored as 464, one less than the 465 of the window. If the section were not
    // marked Ignore, the next box would be laid out from this number.
    EXPECT_EQ(width, 464);
    // Written sections do not take effect: the next About box is laid out as before.
    RunAbout([](SplashWindow* about) { EXPECT_EQ(ClientSize(about), (Size{465, 434})); });
}

// The scheme must stand at the very start, in either case, and be complete: a leading @ or the
// longer httpx is refused, as are local paths and other schemes.
TEST_F(SplashTest, OnlyWebAddressesBecomeLinks) {
    const struct {
        const char16_t* url;
        bool link;
    } cases[] = {
        {u"http://www.example.com/", true}, {u"HTTPS://www.example.com/", true},
        {u"file:///etc/passwd", false},     {u"/usr/bin/xterm", false},
        {u"javascript:alert(1)", false},    {u"@http://x.example/", false},
        {u"httpx://x.example/", false},
    };
    for (const auto& c : cases) {
        // Opening the stream truncates the file, so no address from an earlier case remains. The
        // temporary closes it at the end of the statement, before ShowSplash reads it.
        std::ofstream(user, std::ios::binary)
            << "[Sailvane]\r\nURL=" << std::string(c.url, c.url + std::char_traits<char16_t>::length(c.url))
            << "\r\n";
        ShowSplash(0);
        EXPECT_EQ(GetSplashWindow()->items->FindItem(u"Sailvane")->HasLink(), c.link)
            << std::string(c.url, c.url + std::char_traits<char16_t>::length(c.url));
        // Closing the window in each pass makes the next ShowSplash build its items from the new
        // file.
        CloseSplash();
    }
}

TEST_F(SplashTest, ItemsAtAPointAreFoundTopmostFirst) {
    ShowSplash(0);
    SplashItemList* items = GetSplashWindow()->items;
    // This point lies on both the picture and the canvas behind it; the picture wins because it is
    // drawn later.
    EXPECT_EQ(items->ItemAt(330, 325)->name, String(u"Sailvane"));
    EXPECT_EQ(items->ItemAt(10, 300)->name, String(u"Canvas"));
    // Right and bottom edges are exclusive: in a canvas of 465 by 375 the last point is 464,374,
    // so this one hits nothing.
    EXPECT_EQ(items->ItemAt(465, 375), nullptr);
    // The item is returned under its own spelling whatever the case of the name asked for, and an
    // unknown name gives null.
    EXPECT_EQ(items->SetItemVisible(u"SECRET", 1)->name, String(u"Secret"));
    EXPECT_EQ(items->SetItemVisible(u"none", 1), nullptr);
}

} // namespace
