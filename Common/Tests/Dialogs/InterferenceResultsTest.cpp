// The Interference Check Results dialog: its result follows the keep box, its log file is UTF-8 with a
// byte-order mark (checked by an outside reader) and cuts over-long rows at a whole character, and its
// printed report pages itself under heads that count the pages (checked in the PDF).
#include "Dialogs/InterferenceResultsDialog.h"

#include "../Foundation/CommandTestSupport.h"
#include "Dialogs/MeasureDialogs.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFonts.h"
#include "Platform/SysFrame.h"
#include "Platform/SysPrint.h"
#include "PrefsTestSupport.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ListBox.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/PrintLayout.h"

#include <cstdio>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Feeds generated rows to the interference results dialog, its log writer and its printing, then
// judges the output by reading it back with outside programs. The fixture lends the application a
// state with a print layout and directs printing to a PDF in the scratch folder, which the helpers
// examine through pdfinfo, pdftotext and pdftoppm. The printouts share one path, so a helper
// describes the latest one, and its result has to be taken before the next print.
String Row(int i) {
    String row;
    row.Format(u"Block_%04d    Cone_%04d     Solid_%04d       4.0000 in3  (  0.5000,   0.0000,   0.0000)", i,
               i, i);
    return row;
}

// Numbering starts at 1, so the last of n rows is Row(n); the two-page test uses this to recognise
// the row that overflows.
std::vector<String> Rows(int count) {
    std::vector<String> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back(Row(i));
    return rows;
}

class InterferenceResultsTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        SYS_BuildFontList();
        // The global is pointed at the fixture's own state and the old pointer kept, so that
        // TearDown can put it back before the fixture's members are destroyed.
        savedState = gAppState;
        gAppState = &state;
        state.printLayout = &layout;
        pdf = (Scratch() / "report.pdf").string();
        SYS_SetPrintToFile(Wide(pdf));
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        SYS_SetPrintToFile(String());
        gAppState = savedState;
        // The frame goes before the window classes are unregistered, the reverse of the order in
        // SetUp.
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }
    // Returns null when no results dialog is open, which the test without rows uses as proof that
    // none was left behind.
    static InterferenceResultsDialog* OpenDialog() {
        for (DialogBase* dialog : gDialogs)
            if (auto* results = dynamic_cast<InterferenceResultsDialog*>(dialog);
                results && results->IsOpen())
                return results;
        return nullptr;
    }
    static void Click(DialogBase* dialog, int32_t id) {
        DialogEvent click(kEventButtonClick);
        dialog->DispatchEvent(id, click);
    }
    int Pages() const {
        const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
        const size_t at = info.find("Pages:");
        // The 6 is the length of "Pages:", and stoi skips the blanks after it. Without that label
        // the result is -1, so a failed print shows up as a wrong count and not as an exception.
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }
    // The same number as first and last page limits the text to that page, and -layout keeps the
    // columns apart as printed.
    std::string PageText(int page) const {
        const std::string p = std::to_string(page);
        return CommandOutput("pdftotext -layout -f " + p + " -l " + p + " '" + pdf + "' -");
    }
    // The dark pixels of the first page rendered in grey at 72 dpi.
    long DarkPixels() const {
        const std::string pgm = CommandOutput("pdftoppm -gray -r 72 -f 1 -l 1 '" + pdf + "'");
        // "P5\n<width> <height>\n<max>\n" then one byte a pixel.
        int width = 0, height = 0, maximum = 0, header = 0;
        // sscanf counts the three numbers but not %n, which stores the offset just past the
        // maximum.
        if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &width, &height, &maximum, &header) != 3)
            return -1;
        long dark = 0;
        // Starting at header + 1 skips the single whitespace byte between the maximum and the
        // pixels. The cast matters where char is signed: white, 255, would read as -1 and count as
        // dark.
        for (size_t i = size_t(header) + 1; i < pgm.size(); ++i)
            dark += static_cast<unsigned char>(pgm[i]) < 128;
        return dark;
    }
    // Counts by the "Block_" that starts each generated row, so title and heading lines do not add
    // to the result.
    static int RowsOn(const std::string& text) {
        int rows = 0;
        for (size_t at = text.find("Block_"); at != std::string::npos; at = text.find("Block_", at + 1))
            ++rows;
        return rows;
    }

    AppState state;
    AppState* savedState = nullptr;
    PrintLayout layout{false};
    std::string pdf;
};

TEST_F(InterferenceResultsTest, TheResultIsTheKeepBoxOnOk) {
    const std::vector<String> rows = Rows(2);
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        int32_t items = -1;
        const std::vector<String>* during = nullptr;
        // The callback runs while ShowInterferenceResults is still on the stack, so capturing the
        // locals by reference is sound.
        SYS_ScriptDialogAnswer(kIdOk, [&](SysWindow*) {
            InterferenceResultsDialog* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr);
            dynamic_cast<ListBox*>(dialog->FindControl(104))->GetCount(&items);
            dynamic_cast<CheckBox*>(dialog->FindControl(103))->SetCheck(keep ? 1 : 0);
            during = gInterferenceRows;
        });
        EXPECT_EQ(ShowInterferenceResults(rows), keep ? 1 : 0);
        EXPECT_EQ(items, 2);
        // Comparing addresses shows that the global points at the caller's own vector while the
        // dialog is open, so that vector has to outlive the dialog; afterwards the global is null
        // again.
        EXPECT_EQ(during, &rows);
        EXPECT_EQ(gInterferenceRows, nullptr);
    }
}

TEST_F(InterferenceResultsTest, NoRowsOnlyWarns) {
    SYS_ScriptBoxAnswer(SysButtonOk);
    // An empty list gives 0, the same result as OK with the keep box cleared, so the return value
    // alone does not tell the two apart.
    EXPECT_EQ(ShowInterferenceResults({}), 0);
    EXPECT_TRUE(SYS_LastScriptedBox().text.Equals(StringRef(2982).GetString()));
    EXPECT_TRUE(SYS_LastScriptedBox().caption.Equals(StringRef(2983).GetString()));
    EXPECT_EQ(OpenDialog(), nullptr);
}

TEST_F(InterferenceResultsTest, SaveWritesAFiveLineLogWithAByteOrderMarkAndKeepsTheDialogOpen) {
    const std::vector<String> rows = Rows(1);
    const fs::path log = Scratch() / "checked.log";
    bool stillOpen = false;
    SYS_ScriptDialogAnswer(kIdOk, [&](SysWindow*) {
        InterferenceResultsDialog* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        // The file name has to be scripted before the click, because the file dialog opens and is
        // answered inside it.
        SYS_ScriptFileDialogAnswer(Wide(log).Text(), 1);
        Click(dialog, 101);
        // This has to be read inside the callback; once it returns, the scripted OK ends the
        // dialog.
        stillOpen = dialog->IsOpen() && !dialog->IsEnded();
    });
    EXPECT_EQ(ShowInterferenceResults(rows), 0);
    EXPECT_TRUE(stillOpen);
    // A match of rfind at position 0 means that the suggested name starts with the word, whatever
    // follows it.
    EXPECT_EQ(Narrow(SYS_LastScriptedFileDialog().name).rfind("Interference", 0), 0u)
        << Narrow(SYS_LastScriptedFileDialog().name);
    ASSERT_TRUE(fs::exists(log));

    // Python's UTF-8 reader that takes the mark away reads the lines back.
    const std::string script = "import sys\n"
                               "raw = open(sys.argv[1], 'rb').read()\n"
                               "print('bom' if raw.startswith(b'\\xef\\xbb\\xbf') else 'no bom')\n"
                               "lines = raw.decode('utf-8-sig').split('\\n')\n"
                               "assert lines[-1] == ''\n"
                               "print(len(lines) - 1)\n"
                               "for line in lines[:-1]: print(repr(line))\n";
    const fs::path reader = Scratch() / "read.py";
    std::FILE* file = std::fopen(reader.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(script.c_str(), file);
    std::fclose(file);
    const std::string out = CommandOutput("python3 '" + reader.string() + "' '" + log.string() + "'");
    // The five lines are the title, a line holding one blank, the headings, a rule of 110 dashes
    // and the single row.
    std::string expected = "bom\n5\n";
    // repr puts the line in single quotes, which makes leading and trailing blanks count in the
    // comparison. It would switch to double quotes for a text that itself holds a single quote.
    expected += "'" + Narrow(StringRef(2992).GetString()) + "'\n";
    expected += "' '\n";
    String headings;
    headings.Format(u"%-12s  %-12s %-12s  %-9s  %-28s", StringRef(2987).GetString().Text(),
                    StringRef(2988).GetString().Text(), StringRef(2993).GetString().Text(),
                    StringRef(2990).GetString().Text(), StringRef(2991).GetString().Text());
    expected += "'" + Narrow(headings) + "'\n";
    expected += "'" + std::string(110, '-') + "'\n";
    expected += "'" + Narrow(rows[0]) + "'\n";
    EXPECT_EQ(out, expected);
}

TEST_F(InterferenceResultsTest, ALongRowIsCutAtAWholeCharacter) {
    // A row of 600 two-byte letters in the file: 1,023 bytes at most, ending on a whole letter.
    std::u16string wide(600, u'\u00e9');
    const fs::path log = Scratch() / "long.log";
    ASSERT_TRUE(WriteInterferenceLog(Wide(log), {String(wide.c_str())}));
    const std::string text = ReadText(log);
    // The search starts before the final newline and so finds the one that ends the line above;
    // last is the row together with its own newline.
    const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    // The limit of 1,023 is odd and a letter takes two bytes: 511 letters fill 1,022, and half of
    // the 512th would be broken UTF-8.
    EXPECT_EQ(last.size(), 1022u + 1u) << "511 letters and the newline";
}

TEST_F(InterferenceResultsTest, OneRowMoreThanAPageHoldsGivesTwoPagesThatCountThemselves) {
    // How many rows a page holds, read from a long printout's first page.
    ASSERT_TRUE(PrintInterferenceRows(Rows(300)));
    const int perPage = RowsOn(PageText(1));
    ASSERT_GT(perPage, 10);
    // Fewer than 300 means that the long printout did overflow, so perPage is the capacity of a
    // full page and not just the number of rows printed.
    EXPECT_LT(perPage, 300);

    // Exactly a full page must not start an empty second one.
    ASSERT_TRUE(PrintInterferenceRows(Rows(perPage)));
    ASSERT_EQ(Pages(), 1);
    EXPECT_NE(PageText(1).find("1 / 1"), std::string::npos) << PageText(1);

    ASSERT_TRUE(PrintInterferenceRows(Rows(perPage + 1)));
    ASSERT_EQ(Pages(), 2);
    const std::string first = PageText(1), second = PageText(2);
    EXPECT_NE(first.find("1 / 2"), std::string::npos) << first;
    EXPECT_NE(second.find("2 / 2"), std::string::npos) << second;
    EXPECT_EQ(RowsOn(first), perPage);
    EXPECT_EQ(RowsOn(second), 1);
    // The first ten characters are "Block_" and the four-digit number, enough to prove that the
    // overflowing row is the last one and not a repeat.
    EXPECT_NE(second.find(Narrow(Row(perPage + 1)).substr(0, 10)), std::string::npos) << second;
    for (const std::string& page : {first, second}) {
        EXPECT_NE(page.find(Narrow(StringRef(2993).GetString())), std::string::npos)
            << "headings on every page";
        EXPECT_NE(page.find(Narrow(StringRef(2992).GetString())), std::string::npos) << "title on every page";
    }
    // The printing flag has to be cleared again once the printouts are done.
    EXPECT_EQ(state.printing, 0);
}

TEST_F(InterferenceResultsTest, PrintedRowsShowInInk) {
    // pdftotext reads white text too: the rows are judged by the dark pixels they add to the page.
    ASSERT_TRUE(PrintInterferenceRows(Rows(1)));
    const long one = DarkPixels();
    ASSERT_TRUE(PrintInterferenceRows(Rows(6)));
    const long six = DarkPixels();
    // A failed rendering gives -1 and a blank page 0; either would make the comparison below
    // meaningless.
    ASSERT_GT(one, 0);
    // Five extra rows have to add more than 5 * 20 = 100 dark pixels, a low bar that rows drawn in
    // white still miss.
    EXPECT_GT(six, one + 5 * 20) << "five more rows add no ink";
}

TEST_F(InterferenceResultsTest, PrintFromTheDialogLeavesItOpen) {
    const std::vector<String> rows = Rows(3);
    bool stillOpen = false;
    SYS_ScriptDialogAnswer(kIdOk, [&](SysWindow*) {
        InterferenceResultsDialog* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        Click(dialog, 102);
        stillOpen = dialog->IsOpen() && !dialog->IsEnded();
    });
    EXPECT_EQ(ShowInterferenceResults(rows), 0);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(Pages(), 1);
    // The print button works from the rows handed to the dialog, so the three rows have to reach
    // the PDF while the dialog is still open.
    EXPECT_EQ(RowsOn(PageText(1)), 3);
}

} // namespace
