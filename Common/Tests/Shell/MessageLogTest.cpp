// The message log: what a line shows, the settings that make the window and limit its lines, which levels
// pop it up, the saved file and the print-out read back from its PDF.
#include "Shell/MessageLog.h"

#include "../Foundation/CommandTestSupport.h"
#include "../Foundation/TextTestSupport.h"
#include "Drafting/Fonts.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFonts.h"
#include "Platform/SysFrame.h"
#include "Platform/SysPrint.h"
#include "Shell/ErrorLog.h"
#include "UserIo/ListBox.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives each test its own user folder, string table, frame window, font list and application
// state, but no log. A test first writes msglog.ini with WriteSettings and then makes its first
// log call, which reads the settings and creates the window if they ask for it. Settings written
// after that call have no effect on the test.
class MessageLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs that go on at the same time out of each other's folder, and
        // remove_all clears what an earlier run with the same id may have left.
        root = fs::temp_directory_path() / ("message-log-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "user");
        // Both base folders are redirected before anything below asks for a path, so that the
        // string table and the settings path are looked up under them.
        SYS_OverrideBaseFolder(0, Widened(MORVELTA_RESOURCES "/").c_str());
        SYS_OverrideBaseFolder(1, Widened((root / "user").string() + "/").c_str());
        ASSERT_TRUE(CreateFolderOfKind(3, nullptr));
        ASSERT_TRUE(LoadStringTable());
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        SYS_BuildFontList();
        // The state is a member of the fixture, so TearDown only clears the pointer and deletes
        // nothing.
        gAppState = &state;
        String path;
        ASSERT_TRUE(GetFolderFilePath(3, u"msglog.ini", &path));
        settings = Narrow(path);
    }
    void TearDown() override {
        // The log window goes first, while the application state, the frame window and the window
        // classes it was made with still exist. The folder on disk goes last.
        DestroyMessageLog();
        SYS_EndScriptedAnswers();
        // Takes back the output file a printing test has set, which would otherwise stay in force
        // for the next test.
        SYS_SetPrintToFile(String());
        gAppState = nullptr;
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_OverrideBaseFolder(1, nullptr);
        fs::remove_all(root);
    }
    // Replaces the whole file on each call, so `lines` must hold every setting the test wants,
    // each ending in its own \r\n. The stream is a temporary that closes at the end of the
    // statement, so the file is complete on disk before the next log call reads it.
    void WriteSettings(const std::string& lines) {
        std::ofstream(settings, std::ios::binary) << "[Message Log]\r\n" << lines;
    }
    // Giving the same number as first and last page limits pdftotext to that page, and the closing
    // dash sends the text to standard output. -layout keeps a printed line together, which the
    // searches for whole lines rely on.
    std::string PdfText(const std::string& pdf, int page) {
        const std::string p = std::to_string(page);
        return CommandOutput("pdftotext -layout -f " + p + " -l " + p + " '" + pdf + "' -");
    }
    // Skips the six characters of "Pages:" and lets stoi pass over the blanks before the number.
    // Without such a line, as when pdfinfo could not read the file, the answer is -1, so the
    // caller's comparison fails instead of stoi throwing.
    int PdfPages(const std::string& pdf) {
        const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
        const size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }
    // The printer scale that makes a page of the held printer hold `lines` lines below its header.
    float ScaleForLinesPerPage(int lines) {
        SysPrinterPage page;
        bool device = false;
        EXPECT_TRUE(SYS_QueryPrinterPage(page, device));
        // The scope is declared after the context and so ends before it: the context is deleted
        // only when it is no longer the one drawn on.
        std::unique_ptr<SysDC, void (*)(SysDC*)> dc(SYS_CreateMemoryContext(1, 1), SYS_DeleteMemoryContext);
        DrawingContextScope scope(dc.get());
        // Ten points become pixels at 72 points to the inch; at 96 dpi this is 13.3, rounded to
        // 13.
        SYS_SelectFont(FontNameToId(u"Courier New"), int32_t(std::lround(10.0 * SYS_GetScreenDpi() / 72.0)),
                       0, 0);
        // The header takes the room of three lines. For 53 lines the page is made 56.5 line
        // heights tall; 56 whole lines fit, less three for the header leaves 53.
        int32_t height = 0;
        SYS_GetTextExtent(String(u"WWWW"), &height);
        // Half a line to spare on either side keeps rounding from moving the count.
        return float(page.printableHeight / ((lines + 3.5) * height));
    }

    AppState state;
    fs::path root;
    std::string settings;
};

TEST_F(MessageLogTest, ALineShowsItsLevelModuleAndNumber) {
    // A path is cut to the part after its last slash or backslash. The module appears only
    // together with a number: -1 drops both, a missing module drops the number too, while 0 is a
    // number like any other. kLogNone shows no level at all.
    const struct {
        int16_t level;
        const char16_t* source;
        int32_t number;
        const char16_t* shown;
    } cases[] = {
        {kLogWarning, u"FACT", 3716, u"[WARNING] FACT[3716]  read"},
        {kLogError, u"C:\\work\\src\\undo.cpp", 547, u"[ERROR] undo.cpp[547]  read"},
        {kLogInfo, u"/home/me/src/OwnerDrawCC.cpp", 0, u"[INFO] OwnerDrawCC.cpp[0]  read"},
        {kLogDebug, u"CGM", -1, u"[DEBUG] read"},
        {kLogCritical, nullptr, 12, u"[CRITICAL] read"},
        {kLogNone, u"verify", 3, u"verify[3]  read"},
    };
    for (const auto& c : cases) {
        LogEntry entry;
        ASSERT_TRUE(MakeLogEntry(entry, c.level, u"read", c.source, c.number));
        String line;
        FormatLogLine(entry, line, true, 0);
        EXPECT_EQ(line, String(c.shown)) << Narrow(line);
    }
    // Without the level, and with a width that pads the name.
    LogEntry entry;
    ASSERT_TRUE(MakeLogEntry(entry, kLogInfo, u"read", u"FACT", 1));
    String line;
    FormatLogLine(entry, line, false, 0);
    EXPECT_EQ(line, String(u"FACT[1]  read"));
    // Seven is the length of WARNING, so INFO gets three blanks inside the brackets.
    FormatLogLine(entry, line, true, 7);
    EXPECT_EQ(line, String(u"[INFO   ] FACT[1]  read"));

    // These numbers are no levels and are refused. A missing text is refused as well, while a
    // missing module, as in the table above, is accepted.
    for (int16_t level : {3, 5, 32, -1})
        EXPECT_FALSE(MakeLogEntry(entry, level, u"read", nullptr, 0)) << level;
    EXPECT_FALSE(MakeLogEntry(entry, kLogInfo, nullptr, nullptr, 0));

    // Texts and module names are cut to what the entry holds.
    const std::u16string longText(400, u'x'), longModule(100, u'm');
    ASSERT_TRUE(MakeLogEntry(entry, kLogInfo, longText.c_str(), longModule.c_str(), 1));
    // 400 and 100 characters go in, 255 and 63 are kept. The strings are built up to the
    // terminating zero, so the sizes also show that the cut texts are still terminated.
    EXPECT_EQ(std::u16string(entry.text).size(), 255u);
    EXPECT_EQ(std::u16string(entry.source).size(), 63u);
}

TEST_F(MessageLogTest, WithoutForceCreateNothingIsLogged) {
    // No msglog.ini exists yet. Even an error, the kind of message that pops up a window, does not
    // create one by itself.
    LogError(String(u"lost"), u"undo", 547);
    EXPECT_EQ(gMessageLog, nullptr);
    // The settings are read once a run: a file written afterwards changes nothing until the next start.
    WriteSettings("ForceCreate=1\r\n");
    LogError(String(u"lost too"), u"undo", 547);
    EXPECT_EQ(gMessageLog, nullptr);
}

TEST_F(MessageLogTest, MaxItemsKeepsTheNewestLines) {
    WriteSettings("ForceCreate=1\r\nMaxItems=3\r\n");
    for (int i = 1; i <= 5; ++i)
        LogInfo(String(Widened("line " + std::to_string(i)).c_str()), nullptr, -1);
    ASSERT_NE(gMessageLog, nullptr);
    ASSERT_EQ(gMessageLog->LineCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Narrow(gMessageLog->LineText(i)), "[INFO] line " + std::to_string(i + 3));

    // Lifting the limit keeps every later line.
    gMessageLog->SetLineLimit(0);
    // A limit of 0 means no limit: the three lines kept so far and four new ones make seven.
    for (int i = 6; i <= 9; ++i)
        LogInfo(String(u"more"), nullptr, -1);
    EXPECT_EQ(gMessageLog->LineCount(), 7);
    // A limit set later drops the oldest at once.
    gMessageLog->SetLineLimit(2);
    EXPECT_EQ(gMessageLog->LineCount(), 2);
}

TEST_F(MessageLogTest, OnlyErrorsAndWorsePopUpTheHiddenWindow) {
    WriteSettings("ForceCreate=1\r\n");
    // This first call reads the settings and creates the window. ForceCreate alone leaves it
    // hidden, which the loop below depends on.
    LogDebug(String(u"debug"), u"CGM", 1);
    ASSERT_NE(gMessageLog, nullptr);
    for (int16_t level : {kLogDebug, kLogInfo, kLogWarning, kLogNone}) {
        LogMessage(level, u"quiet", u"test", level);
        EXPECT_FALSE(gMessageLog->IsOpen()) << level;
        EXPECT_FALSE(gMessageLog->IsVisible()) << level;
    }
    // 3 is not a level. AddEntry reports the refusal with 0; through LogMessage it is seen in the
    // line count, which must not move.
    EXPECT_EQ(gMessageLog->AddEntry(3, u"refused", u"test", 3), 0);
    const int32_t before = gMessageLog->LineCount();
    LogMessage(3, u"refused", u"test", 3);
    EXPECT_EQ(gMessageLog->LineCount(), before);

    LogError(String(u"Illegal call to UndoList::InitList()"), u"undo", 547);
    EXPECT_TRUE(gMessageLog->IsOpen());
    EXPECT_TRUE(gMessageLog->IsVisible());
    EXPECT_EQ(Narrow(gMessageLog->LineText(gMessageLog->LineCount() - 1)),
              "[ERROR] undo[547]  Illegal call to UndoList::InitList()");

    // Closing only hides; the next error shows it again.
    gMessageLog->Close();
    EXPECT_FALSE(gMessageLog->IsVisible());
    LogMessage(kLogCritical, u"again", nullptr, -1);
    EXPECT_TRUE(gMessageLog->IsVisible());
}

TEST_F(MessageLogTest, ForceShowShowsTheWindowAtTheFirstCall) {
    // TRUE counts as set just like 1. An info line would not show the window on its own, so it is
    // ForceShow that does it here.
    WriteSettings("ForceCreate=TRUE\r\nForceShow=1\r\n");
    LogInfo(String(u"hello"), nullptr, -1);
    ASSERT_NE(gMessageLog, nullptr);
    EXPECT_TRUE(gMessageLog->IsVisible());
    // Without a MaxItems setting the limit is 100 lines.
    EXPECT_EQ(gMessageLog->LineLimit(), 100);
}

TEST_F(MessageLogTest, SavedLinesLeaveOutTheirLevels) {
    WriteSettings("ForceCreate=1\r\n");
    LogWarning(String(u"first"), u"FACT", 3716);
    LogInfo(String(u"second"), nullptr, -1);
    const std::string saved = (root / "saved.log").string();
    // The answer is queued before Save is called, because Save asks for the file name before it
    // returns.
    SYS_ScriptFileDialogAnswer(Widened(saved).c_str(), 1);
    ASSERT_TRUE(gMessageLog->Save());
    // Read as binary, so that the \r\n line ends can be compared as they were written.
    std::ifstream in(saved, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find("FACT[3716]  first\r\nsecond\r\n"), std::string::npos) << content.str();
    EXPECT_EQ(content.str().find("WARNING"), std::string::npos);

    // A cancelled dialog writes nothing.
    SYS_ScriptFileDialogAnswer(nullptr, 1);
    EXPECT_FALSE(gMessageLog->Save());
}

TEST_F(MessageLogTest, ClearAndDeleteRemoveLinesAndTheirSelection) {
    WriteSettings("ForceCreate=1\r\n");
    for (const char16_t* text : {u"a", u"b", u"c"})
        LogInfo(String(text), nullptr, -1);
    // The number belongs to the line, not to its position: set on "b" at index 1, it is read at
    // index 0 once "a" is deleted. An index past the end reads as 0.
    gMessageLog->SetLineData(1, 42);
    EXPECT_EQ(gMessageLog->GetLineData(1), 42);
    EXPECT_EQ(gMessageLog->GetLineData(7), 0);
    gMessageLog->DeleteLine(0);
    EXPECT_EQ(Narrow(gMessageLog->LineText(0)), "[INFO] b");
    EXPECT_EQ(gMessageLog->GetLineData(0), 42);
    gMessageLog->ClearAll();
    EXPECT_EQ(gMessageLog->LineCount(), 0);
    EXPECT_EQ(gMessageLog->SelectedLine(), -1);
}

TEST_F(MessageLogTest, TheListAndButtonsOfTheWindow) {
    WriteSettings("ForceCreate=1\r\nMaxItems=2\r\n");
    for (const char16_t* text : {u"a", u"b", u"c"})
        LogInfo(String(text), nullptr, -1);
    ASSERT_EQ(gMessageLog->LineCount(), 2);
    // 102 is the list and 106 the Delete button. The cast relies on control 102 being a ListBox.
    auto* list = static_cast<ListBox*>(gMessageLog->FindControl(102));
    ASSERT_NE(list, nullptr);
    // A double click in the list lifts the limit for the rest of the run.
    ListEvent twice(kEventListDoubleClick, list);
    gMessageLog->DispatchEvent(102, twice);
    for (const char16_t* text : {u"d", u"e"})
        LogInfo(String(text), nullptr, -1);
    // The limit of two had left b and c; with d and e added after the double click there are four.
    EXPECT_EQ(gMessageLog->LineCount(), 4);

    // Delete takes the line selected in the list, and is offered only while one is.
    ASSERT_TRUE(list->SelectIndex(1));
    ListEvent chosen(kEventListSelChange, list);
    gMessageLog->DispatchEvent(102, chosen);
    EXPECT_EQ(gMessageLog->SelectedLine(), 1);
    EXPECT_TRUE(SYS_IsWindowEnabled(gMessageLog->FindControl(106)->Window()));
    vekEvent press(kEventButtonClick, kGroupButton, gMessageLog->FindControl(106));
    gMessageLog->DispatchEvent(106, press);
    // Index 1 was c. With it gone the lines are b, d and e, so d moves up to index 1, and as no
    // line is selected any more the button is disabled again.
    EXPECT_EQ(gMessageLog->LineCount(), 3);
    EXPECT_EQ(Narrow(gMessageLog->LineText(1)), "[INFO] d");
    EXPECT_EQ(gMessageLog->SelectedLine(), -1);
    EXPECT_FALSE(SYS_IsWindowEnabled(gMessageLog->FindControl(106)->Window()));
    // Read from the list control itself, to show that it and the log's own lines still agree after
    // the deletion.
    String shown;
    list->GetItemText(1, shown);
    EXPECT_EQ(Narrow(shown), "[INFO] d");
}

TEST(MessageLogPlan, PagesFollowTheLinesAPageHolds) {
    // A page holds its height divided by the line height, less three lines for the header: 560 /
    // 10 - 3 = 53, so 120 lines need three pages and 54 need two. A height of 40 leaves one line a
    // page; 39 gives only three whole lines, leaves none and is refused, as is a line height of 0.
    // A refused plan has zeros in both fields.
    const struct {
        int32_t pageHeight, lineHeight, lines;
        bool ok;
        int32_t perPage, pages;
    } cases[] = {
        {560, 10, 120, true, 53, 3}, {560, 10, 53, true, 53, 1}, {560, 10, 54, true, 53, 2},
        {40, 10, 5, true, 1, 5},     {39, 10, 5, false, 0, 0},   {30, 10, 5, false, 0, 0},
        {560, 0, 5, false, 0, 0},
    };
    for (const auto& c : cases) {
        LogPrintPlan plan;
        EXPECT_EQ(PlanLogPrint(c.pageHeight, c.lineHeight, c.lines, plan), c.ok) << c.pageHeight;
        EXPECT_EQ(plan.linesPerPage, c.perPage) << c.pageHeight;
        EXPECT_EQ(plan.pages, c.pages) << c.pageHeight;
    }
}

TEST_F(MessageLogTest, HundredTwentyLinesPrintOnThreePagesOfFiftyThree) {
    // Without MaxItems=0 the default limit of 100 would drop the first twenty entries.
    WriteSettings("ForceCreate=1\r\nMaxItems=0\r\n");
    for (int i = 0; i < 120; ++i)
        LogInfo(String(Widened("entry " + std::to_string(i)).c_str()), nullptr, -1);
    ASSERT_EQ(gMessageLog->LineCount(), 120);
    const std::string pdf = (root / "log.pdf").string();
    SYS_SetPrintToFile(String(Widened(pdf).c_str()));
    state.printScale = ScaleForLinesPerPage(53);
    ASSERT_TRUE(gMessageLog->Print());
    EXPECT_EQ(state.printing, 0);
    ASSERT_EQ(PdfPages(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        const std::string text = PdfText(pdf, page);
        EXPECT_NE(text.find("Message Log - Page " + std::to_string(page) + " of 3"), std::string::npos)
            << text;
    }
    // Lines 0 to 52 on the first page, 53 on the second, the last on the third.
    const std::string first = PdfText(pdf, 1), second = PdfText(pdf, 2), third = PdfText(pdf, 3);
    // The number before the bar counts from 0 through the whole log and does not start again on a
    // new page. The line end in the search text makes sure that the entry's number is complete.
    EXPECT_NE(first.find("0| [INFO] entry 0\n"), std::string::npos) << first;
    EXPECT_NE(first.find("52| [INFO] entry 52\n"), std::string::npos) << first;
    EXPECT_EQ(first.find("entry 53"), std::string::npos) << first;
    EXPECT_NE(second.find("53| [INFO] entry 53\n"), std::string::npos) << second;
    EXPECT_NE(third.find("119| [INFO] entry 119\n"), std::string::npos) << third;
}

TEST_F(MessageLogTest, APageOfFewerThanFourLinesIsRefusedBeforeAnyPage) {
    WriteSettings("ForceCreate=1\r\n");
    LogInfo(String(u"one"), nullptr, -1);
    const std::string pdf = (root / "tiny.pdf").string();
    SYS_SetPrintToFile(String(Widened(pdf).c_str()));
    // Lines so tall that a page holds three and a half: no room below the header.
    state.printScale = ScaleForLinesPerPage(0);
    // The refusal is reported in a message box, so its answer has to be waiting before Print is
    // called.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(gMessageLog->Print());
    EXPECT_TRUE(SYS_LastScriptedBox().text.Equals(StringRef(5924).GetString()));
    // The page is planned before the output is started, so a refusal leaves no file and no print
    // state behind.
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(state.printing, 0);
}

} // namespace
