// The tip of the day: which tip shows and which is stored next, the tokens of a tip's text, the start-up
// switch, the per-font sizes, and a missing tips file.
#include "Shell/TipOfTheDay.h"
#include "../Foundation/TextTestSupport.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "UserIo/CheckBoxes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int32_t kNextId = 103;

class TipOfTheDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tip-of-the-day-" + std::to_string(::getpid()));
        fs::remove_all(root);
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
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_OverrideBaseFolder(1, nullptr);
        fs::remove_all(root);
    }
    void WriteTips(int count) {
        std::ofstream tips(root / "install" / "Environ" / "tips.ini", std::ios::binary);
        tips << "[database]\r\n";
        for (int i = 0; i < count; ++i)
            tips << i << "=Tip number " << i << "\r\n";
    }
    // The dialog's settings, as the next start reads them.
    std::u16string Settings() {
        TipOfTheDay probe;
        return std::u16string(probe.GetSettingsFile().Text());
    }
    int32_t StoredNextTip() {
        return IniGetLong(u"Tip of the Day", u"NxtTipId", -1, nullptr, Settings().c_str());
    }
    // Runs the dialog as the Help menu does, pressing `button`; the tip it showed first.
    std::string RunShowing(int32_t button, bool* shown = nullptr) {
        std::string first;
        bool seen = false;
        SYS_ScriptDialogAnswer(button, [&](SysWindow* window) {
            DialogBase* dialog = nullptr;
            ASSERT_TRUE(SYS_GetDialogObject(window, &dialog));
            const String& text = static_cast<TipOfTheDay*>(dialog)->tipText;
            for (int i = 0; i < text.Length(); ++i)
                first += static_cast<char>(text[i]);
            seen = true;
        });
        ShowTipOfTheDay(1);
        if (shown)
            *shown = seen;
        return first;
    }

    fs::path root;
};

TEST_F(TipOfTheDayTest, PastTheLastTipTheFirstShowsAndTheSecondIsStoredNext) {
    WriteTips(5);
    const std::u16string settings = Settings();
    ASSERT_TRUE(IniPutLong(u"Tip of the Day", u"NxtTipId", 5, settings.c_str()));
    EXPECT_EQ(RunShowing(kIdClose), "Tip number 0");
    EXPECT_EQ(StoredNextTip(), 1);

    ASSERT_TRUE(IniPutLong(u"Tip of the Day", u"NxtTipId", 5, settings.c_str()));
    // The Next button shows tip 1; the dialog then ends.
    EXPECT_EQ(RunShowing(kNextId), "Tip number 0");
    EXPECT_EQ(StoredNextTip(), 2);
    EXPECT_EQ(RunShowing(kIdClose), "Tip number 2");
    EXPECT_EQ(StoredNextTip(), 3);
}

TEST_F(TipOfTheDayTest, TheTokensOfATipBecomeDegreeSignsAndLineBreaks) {
    const struct {
        const char16_t* tip;
        const char16_t* shown;
    } cases[] = {
        {u"45$$DEG$$ and 90\\d", u"45\u00B0 and 90\u00B0"},
        {u"one$$BR$$two\\nthree\\rfour", u"one\rtwo\rthree\rfour"},
        {u"a \\x stays, as does \\", u"a \\x stays, as does \\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandTipTokens(String(c.tip)), String(c.shown));
    // The option-key tokens take the string table's texts.
    EXPECT_EQ(ExpandTipTokens(String(u"$$OPTION$$ \\o")), String(u"Alt Alt"));
}

TEST_F(TipOfTheDayTest, ClearingTheCheckBoxStopsTheTipAtStartUpButNotFromTheHelpMenu) {
    WriteTips(3);
    // Cleared while the dialog runs, then closed.
    SYS_ScriptDialogAnswer(kIdClose, [](SysWindow* window) {
        DialogBase* dialog = nullptr;
        ASSERT_TRUE(SYS_GetDialogObject(window, &dialog));
        auto* box = dynamic_cast<CheckBox*>(dialog->FindControl(102));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsChecked());
        box->SetCheck(0);
    });
    ShowTipOfTheDay(0);
    EXPECT_FALSE(IniGetBool(u"Tip of the Day", u"TipsAtStatup", 1, Settings().c_str()));
    // At the next start nothing shows: an unscripted dialog would fail the test here.
    SYS_EndScriptedAnswers();
    SYS_ScriptBoxAnswer(SysButtonOk);
    ShowTipOfTheDay(0);
    SYS_EndScriptedAnswers();
    bool shown = false;
    EXPECT_EQ(RunShowing(kIdClose, &shown), "Tip number 1");
    EXPECT_TRUE(shown);
    EXPECT_FALSE(IniGetBool(u"Tip of the Day", u"TipsAtStatup", 1, Settings().c_str()));
}

TEST_F(TipOfTheDayTest, AMissingTipsFileShowsItsBoxAndClosesTheDialog) {
    // No answer for the dialog: it must end by itself once the box is closed.
    SYS_ScriptBoxAnswer(SysButtonOk);
    ShowTipOfTheDay(1);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(5409).GetString());
    // The start-up switch is not lost with the tips.
    EXPECT_TRUE(IniGetBool(u"Tip of the Day", u"TipsAtStatup", 0, Settings().c_str()));
}

TEST_F(TipOfTheDayTest, APerFontSizeCountsOnlyForTheFontInUse) {
    const fs::path tips = root / "install" / "Environ" / "tips.ini";
    std::ofstream(tips, std::ios::binary)
        << "[winfonts]\r\nHeader=No Such Face,Also Missing\r\nHeaderSize=30\r\nHeaderSize_Georgia=50\r\n"
           "FontColor=0.5,1,0\r\n";
    const TipStyle& missing = ReloadTipStyle(Widened(tips.string()).c_str());
    EXPECT_EQ(missing.font, -1);
    EXPECT_EQ(missing.headerSize, 30);
    EXPECT_EQ(missing.tipSize, 13);
    EXPECT_EQ((std::vector<int>{missing.text.red, missing.text.green, missing.text.blue}),
              (std::vector<int>{127, 255, 0}));
    EXPECT_EQ(missing.background.red, 255);
}

} // namespace
