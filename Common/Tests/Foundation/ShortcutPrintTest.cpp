// The print-out of the key assignments to a PDF file: its header with the key set and the page count, the
// commands it lists with and without keys, and the refusals before any page.
#include "Foundation/ShortcutTable.h"

#include "CommandTestSupport.h"
#include "Files/SystemFolders.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFonts.h"
#include "Platform/SysPrint.h"
#include "TextTestSupport.h"
#include "Views/PrintLayout.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Prints into a PDF file in a folder of its own and reads the result back with pdfinfo and
// pdftotext, so the tests check what stands on the pages rather than the calls that drew them.
class ShortcutPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The empty u"" makes the whole joined literal 16-bit, so the resource path needs no
        // conversion.
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES "/").c_str());
        ASSERT_TRUE(LoadStringTable());
        // The process id keeps test programs running side by side in separate folders; remove_all
        // clears what an earlier run may have left under the same id.
        root = fs::temp_directory_path() / ("shortcut-print-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        SYS_OverrideBaseFolder(1, Wide(root.string() + "/").Text());
        SYS_BuildFontList();
        gAppState = &state;
        state.printLayout = &layout;
        pdf = (root / "keys.pdf").string();
        SYS_SetPrintToFile(Wide(pdf));
        CreateShortcutTable();
        ASSERT_NE(gShortcutTable, nullptr);
    }
    // GoogleTest calls this even when an ASSERT in SetUp failed, so the steps here may meet a
    // half-built fixture. The state pointer is cleared because it points into the fixture.
    void TearDown() override {
        DestroyShortcutTable();
        SYS_EndScriptedAnswers();
        SYS_SetPrintToFile(String());
        gAppState = nullptr;
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_OverrideBaseFolder(1, nullptr);
        fs::remove_all(root);
    }
    // Gives -1 when the output has no "Pages:" line, so that a missing page count fails the
    // comparison instead of throwing from stoi. The 6 skips the label.
    int Pages() {
        const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
        const size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }
    std::string PageText(int page) {
        const std::string p = std::to_string(page);
        // Runs of blanks read as one blank: the header's double blanks need not survive the reading.
        std::string text, out = CommandOutput("pdftotext -raw -f " + p + " -l " + p + " '" + pdf + "' -");
        for (char c : out)
            if (!(c == ' ' && !text.empty() && text.back() == ' '))
                text += c;
        return text;
    }
    // The first entry with or without a key.
    const ShortcutEntry& FirstEntry(bool withKey) {
        for (int i = 0; i < gShortcutTable->count; ++i)
            if ((gShortcutTable->entries[size_t(i)].key != 0) == withKey)
                return gShortcutTable->entries[size_t(i)];
        // Without a match the last slot stands in, because a reference has to be returned; it need
        // not fit the request.
        return gShortcutTable->entries.back();
    }

    AppState state;
    PrintLayout layout{false};
    fs::path root;
    std::string pdf;
};

} // namespace

TEST_F(ShortcutPrintTest, KeysOnlyListsTheKeyedCommandsUnderAHeaderNamingTheSet) {
    String name(u"Workshop");
    SetKeySetName(&name);
    SYS_ScriptPrintDialogAnswer(true);
    // The 0 leaves out the commands without a key; the tests below pass 1 to list them too.
    ASSERT_TRUE(gShortcutTable->PrintAssignments(-1, 0));
    ASSERT_EQ(Pages(), 1);
    const std::string text = PageText(1);
    EXPECT_NE(text.find("Workshop"), std::string::npos) << text;
    EXPECT_NE(text.find("1 of 1"), std::string::npos) << text;
    const std::string keyed = Narrow(FirstEntry(true).name);
    const std::string keyless = Narrow(FirstEntry(false).name);
    // Names read "Menu:Item", and the part behind the colon is looked for on the page. A name
    // without a colon is searched whole, since npos + 1 is 0.
    EXPECT_NE(text.find(keyed.substr(keyed.find(':') + 1)), std::string::npos) << keyed << "\n" << text;
    EXPECT_EQ(text.find(keyless.substr(keyless.find(':') + 1)), std::string::npos) << keyless << "\n" << text;
}

TEST_F(ShortcutPrintTest, EveryCommandFillsPagesThatCountThemselves) {
    // Enough commands to need several pages.
    for (int i = gShortcutTable->count; i < kShortcutSlots; ++i)
        gShortcutTable->AddCommand(200, int16_t(i), 0, 0, 0, Wide("Extra:Command " + std::to_string(i)),
                                   String());
    SYS_ScriptPrintDialogAnswer(true);
    ASSERT_TRUE(gShortcutTable->PrintAssignments(-1, 1));
    const int pages = Pages();
    ASSERT_GE(pages, 3);
    for (int page = 1; page <= pages; ++page) {
        // Each header names the total, so even the first page has to know how many pages follow.
        const std::string header = "Page: " + std::to_string(page) + " of " + std::to_string(pages);
        EXPECT_NE(PageText(page).find(header), std::string::npos) << "page " << page;
    }
    // A command without a key prints as its name alone: no dot leader behind it.
    std::string all;
    for (int page = 1; page <= pages; ++page)
        all += PageText(page);
    const size_t extra = all.find("Command 300");
    ASSERT_NE(extra, std::string::npos);
    EXPECT_EQ(all.substr(extra, all.find('\n', extra) - extra).find(".."), std::string::npos);
}

TEST_F(ShortcutPrintTest, ACancelledPrintDialogPrintsNothing) {
    SYS_ScriptPrintDialogAnswer(false);
    EXPECT_FALSE(gShortcutTable->PrintAssignments(-1, 1));
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(ShortcutPrintTest, APageWithoutRoomForAColumnIsRefusedBeforeAnyPage) {
    // A name far wider than any page leaves no whole column.
    gShortcutTable->AddCommand(200, 1, 0, 0, u'~', Wide("Wide:" + std::string(2000, 'W')), String());
    // Both answers have to be ready before the call: the print dialog is accepted, and then the
    // message box that refuses the page is confirmed.
    SYS_ScriptPrintDialogAnswer(true);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(gShortcutTable->PrintAssignments(-1, 1));
    EXPECT_TRUE(SYS_LastScriptedBox().text.Equals(StringRef(5915).GetString()));
    EXPECT_FALSE(fs::exists(pdf));
    // The refusal comes after the dialog was accepted, so the state must not be left marked as
    // printing.
    EXPECT_EQ(state.printing, 0);
}
