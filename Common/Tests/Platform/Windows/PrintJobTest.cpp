// Printing a drawing window's view to a PDF file: the pages of its print layout in column order and the
// chosen range, the Print dialog's pages, jobs without a document, refused pages and documents, and the
// view left as it was.
#include "Platform/PrintJob.h"

#include "Dialogs/ColorPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/PrintPages.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/QtText.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFrame.h"
#include "Platform/SysPrint.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/WindowRecord.h"
#include "Shell/WindowPrinting.h"
#include "Views/PrintLayout.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The view window's centre at each page drawn.
std::vector<std::pair<double, double>> gPageCentres;

// The hook runs more than once for a page's picture; a page is counted once.
int RecordPage(int) {
    // A redraw outside printing, or one with no view window, is not recorded, so drawing the
    // window on the screen adds no entries.
    if (!gAppState || !gAppState->printing || !gWindowView)
        return 0;
    const std::pair<double, double> centre((gWindowView->viewMin.x + gWindowView->viewMax.x) / 2,
                                           (gWindowView->viewMin.y + gWindowView->viewMax.y) / 2);
    // Only the last entry is compared, and exactly. Repeated calls for one page therefore collapse
    // into one entry, as long as neighbouring pages have different centres.
    if (gPageCentres.empty() || gPageCentres.back() != centre)
        gPageCentres.push_back(centre);
    return 0;
}

// The page count pdfinfo reads from the file; -1 when it cannot read it.
int PdfPages(const QString& path) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    // A pdfinfo program that cannot be started also makes the wait fail, so the result is -1 for
    // that as well as for a missing or unreadable PDF.
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return -1;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Gives each test one drawing window whose layout is exactly two by three printable pages, with
// print output sent to a PDF in a temporary folder. The program's global pointers refer to members
// of this fixture, so TearDown must close the windows before it clears them.
class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        String folder;
        folder.FromUtf8(MORVELTA_RESOURCES "/Strings");
        gStringTable = new StringTable(u"Strings_English", folder);
        gAppState = &state;
        gPrefsManager = &prefs;
        gRenderOptions = &options;
        options.StaticMode = 1;
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ClearWindowTable();
        ASSERT_TRUE(SYS_CreateFrameWindow());
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath(QStringLiteral("out.pdf"));
        // The folder is new for each test, so a file at this path can only come from a print made
        // by the test itself.
        SYS_SetPrintToFile(ToString(pdf));
        OpenDrawingWindow(1);
        ASSERT_TRUE(FindWindowRecord(state.currentWindow, &record));
        // A sheet two printable pages across and three down.
        ASSERT_TRUE(QueryPrinterPageMetrics());
        // The call fills the height first and the width second. Building the layout from these
        // sizes, not from fixed numbers, keeps the page counts at 2 and 3 whatever paper the
        // printer reports.
        double h = 0.0, w = 0.0;
        ASSERT_TRUE(GetPrintablePageSize(h, w, 0.0, 1.0));
        PrintLayout& layout = record->printLayout;
        layout.sizeChoice = 2; // page tiles: a refit keeps the counts
        layout.width = 2 * w;
        layout.height = 3 * h;
        layout.scale = 1.0;
        layout.overlap = 0.0;
        // With the origin at zero and no overlap, a page's centre is a plain multiple of the page
        // size: the second column's centre lies at 1.5 * w.
        layout.origin = Vec3{0.0, 0.0, 0.0};
        columnWidth = w;
        rowHeight = h;
        // The list is a global that outlives a test, so centres left by the previous one have to
        // go before the hook starts adding new ones.
        gPageCentres.clear();
        state.SetRedrawHook(RecordPage);
    }
    void TearDown() override {
        state.SetRedrawHook(nullptr);
        SYS_EndScriptedAnswers();
        state.modified = 0;
        // Slot 0 is taken on each round because a closed window leaves the table and the others
        // move up. The guard ends the loop after 200 rounds if the table does not shrink.
        for (int guard = 0; gWindowCount > 0 && guard < 200; ++guard) {
            WindowRecord* open = gWindows[0];
            open->modified = 0;
            // A record of another kind, or a drawing window that does not close, is taken out of
            // the table by hand. Its number is read before the delete, and after a successful
            // close the record is not touched again.
            if (open->kind != kDrawingWindowKind || !CloseWindowById(open->windowNumber)) {
                RemoveWindowRecord(open->windowNumber);
                delete open;
            }
        }
        CloseAllWindowRecords();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        SYS_SetPrintToFile(String());
        // Events still queued are handled here, while the global pointers below still refer to
        // live objects.
        QCoreApplication::processEvents();
        gRenderOptions = nullptr;
        gPrefsManager = nullptr;
        gAppState = nullptr;
        delete gStringTable;
        gStringTable = nullptr;
    }

    AppState state;
    PreferencesManager prefs;
    RenderOptions options;
    // Borrowed from the window table and not deleted through this pointer; it is of no use once
    // the window is closed.
    WindowRecord* record = nullptr;
    QTemporaryDir dir;
    QString pdf;
    double columnWidth = 0.0, rowHeight = 0.0;
};

} // namespace

TEST_F(PrintJobTest, ALayoutOfTwoColumnsAndThreeRowsPrintsSixPagesDownEachColumn) {
    SYS_ScriptPrintDialogAnswer(true);
    String error;
    ASSERT_TRUE(PrintDrawing(&error, String(u"layout")));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_EQ(SYS_LastScriptedPrintDialog().lastPage, 6);
    EXPECT_EQ(SYS_LastScriptedPrintDialog().highestPage, 6);
    EXPECT_EQ(PdfPages(pdf), 6);
    ASSERT_EQ(gPageCentres.size(), 6u);
    for (size_t page = 0; page < 6; ++page) {
        // Integer division gives the column and the remainder the row. For page = 4 that is column
        // 1 and row 1, so the centre is expected at 1.5 widths and 1.5 heights.
        const double column = double(page / 3), row = double(page % 3);
        EXPECT_NEAR(gPageCentres[page].first, (column + 0.5) * columnWidth, 1e-6) << "page " << page + 1;
        EXPECT_NEAR(gPageCentres[page].second, (row + 0.5) * rowHeight, 1e-6) << "page " << page + 1;
    }
}

TEST_F(PrintJobTest, ARangeOfPagesPrintsOnlyThosePagesAndLeavesTheViewAsItWas) {
    // This is a reference to the live view, while the values below are copies taken before
    // printing, so the comparisons at the end see what the job changed.
    ViewRecord& view = *gWindowView;
    const Vec3 min = view.viewMin, max = view.viewMax;
    const int32_t right = view.SMaxX, bottom = view.SMaxY;
    const double scale = view.xScale;
    // Pages are numbered from 1. Page 3 is the bottom of the first column and page 4 the top of
    // the second, so the range crosses from one column to the next.
    SYS_ScriptPrintDialogAnswer(true, 3, 4);
    String error;
    ASSERT_TRUE(PrintDrawing(&error, String()));
    EXPECT_EQ(PdfPages(pdf), 2);
    ASSERT_EQ(gPageCentres.size(), 2u);
    EXPECT_NEAR(gPageCentres[0].first, 0.5 * columnWidth, 1e-6);
    EXPECT_NEAR(gPageCentres[0].second, 2.5 * rowHeight, 1e-6);
    EXPECT_NEAR(gPageCentres[1].first, 1.5 * columnWidth, 1e-6);
    EXPECT_NEAR(gPageCentres[1].second, 0.5 * rowHeight, 1e-6);
    // These comparisons are exact: bounds that came back with a rounding difference would fail
    // here.
    EXPECT_EQ(view.viewMin.x, min.x);
    EXPECT_EQ(view.viewMin.y, min.y);
    EXPECT_EQ(view.viewMax.x, max.x);
    EXPECT_EQ(view.viewMax.y, max.y);
    EXPECT_EQ(view.SMaxX, right);
    EXPECT_EQ(view.SMaxY, bottom);
    EXPECT_EQ(view.xScale, scale);
    EXPECT_EQ(state.printing, 0);
}

TEST_F(PrintJobTest, AJobWhoseNameStartsWithAtGivesMetricsButStartsNoPage) {
    const String name(u"@x");
    SysPrintJob* job = SYS_StartPrintJob(&name);
    ASSERT_NE(job, nullptr);
    // Top and left start at -1 so that the zeros expected below must have been written by the
    // call.
    int32_t x = 0, y = 0, top = -1, bottom = 0, left = -1, right = 0;
    EXPECT_TRUE(SYS_GetPrinterResolution(job, &x, &y));
    EXPECT_GT(x, 0);
    EXPECT_TRUE(SYS_GetPageRect(job, &top, &bottom, &left, &right));
    EXPECT_EQ(top, 0);
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 1000);
    EXPECT_GT(bottom, right);
    EXPECT_FALSE(SYS_StartPage(job));
    // The job is passed by address because ending it also sets the caller's pointer to null.
    SYS_EndPrintJob(&job, true);
    EXPECT_EQ(job, nullptr);
    SYS_EndPrintJob(&job, true); // a second end does nothing
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintJobTest, ACancelledPrintDialogPrintsNothing) {
    SYS_ScriptPrintDialogAnswer(false);
    String error;
    EXPECT_FALSE(PrintDrawing(&error, String()));
    EXPECT_TRUE(error.Equals(StringRef(5444).GetString()));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(gPageCentres.empty());
}

TEST_F(PrintJobTest, ADocumentThatCannotStartTellsWhyUnderPrintingError) {
    // /dev/null is not a folder, so no file can be created below it, whatever rights the user has.
    SYS_SetPrintToFile(String(u"/dev/null/cannot/out.pdf"));
    SYS_ScriptPrintDialogAnswer(true);
    SYS_ScriptBoxAnswer(SysButtonOk);
    String error;
    EXPECT_FALSE(PrintDrawing(&error, String()));
    EXPECT_TRUE(error.Equals(StringRef(5445).GetString()));
    EXPECT_TRUE(SYS_LastScriptedBox().caption.Equals(String(u"Printing Error")));
    EXPECT_FALSE(SYS_LastScriptedBox().text.IsEmpty());
}

TEST_F(PrintJobTest, APageThePrinterRefusesEndsPrintingWithTheViewRestored) {
    const QString gone = dir.filePath(QStringLiteral("gone"));
    SYS_SetPrintToFile(ToString(gone + QStringLiteral("/out.pdf")));
    const Vec3 min = gWindowView->viewMin;
    SysPrintJob* job = nullptr;
    String error;
    // Opening, drawing and closing are called one by one here, instead of through PrintDrawing, to
    // leave a gap in which the folder can be removed.
    ASSERT_TRUE(OpenPrintJob(String(), &job, &error, false, -1));
    // The folder vanishes between the start of the document and its first page.
    ASSERT_TRUE(QDir(gone).removeRecursively());
    EXPECT_FALSE(PrintCurrentView(job, &error, -1));
    ClosePrintJob(&job, false);
    EXPECT_EQ(job, nullptr);
    EXPECT_EQ(gWindowView->viewMin.x, min.x);
    EXPECT_EQ(gWindowView->viewMin.y, min.y);
    EXPECT_EQ(state.printing, 0);
    EXPECT_EQ(state.quietMode, 0);
    // No centre was recorded, so the refusal came before any of the page was drawn.
    EXPECT_TRUE(gPageCentres.empty());
}

TEST_F(PrintJobTest, PrintWindowAnsweredNoPrintsOnePageAndKeepsTheGreyBackground) {
    ASSERT_NE(prefs.colorGroup, nullptr);
    const RgbColor grey = prefs.colorGroup->background;
    // If the background were white from the start, a kept colour could not be told from one
    // changed to white.
    ASSERT_TRUE(grey.Differs(RgbColor{255, 255, 255}));
    SYS_ScriptPrintDialogAnswer(true);
    SYS_ScriptBoxAnswer(SysButtonNo);
    EXPECT_TRUE(PrintCurrentWindow(-1));
    EXPECT_TRUE(SYS_LastScriptedBox().text.Equals(StringRef(861).GetString()));
    // One page comes out although the layout holds six: this command prints the window's picture,
    // not the pages of the layout.
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_FALSE(prefs.colorGroup->background.Differs(grey));

    // Cancel in the question prints nothing.
    QFile::remove(pdf);
    SYS_ScriptPrintDialogAnswer(true);
    SYS_ScriptBoxAnswer(SysButtonCancel);
    EXPECT_FALSE(PrintCurrentWindow(-1));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintJobTest, AWindowTooSmallForAPictureIsRefusedWithAMessage) {
    struct Case {
        int32_t width, height;
        bool prints;
    };
    // The cases sit on both limits. Width 1 fails even at height 200, height 24 fails even at
    // width 200, and 2 x 25 is just enough.
    const Case cases[] = {{1, 200, false}, {200, 24, false}, {2, 25, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ASSERT_TRUE(SYS_SizeWindow(state.currentWindow, c.width, c.height));
        int32_t w = 0, h = 0;
        SYS_GetWindowSize(state.currentWindow, &w, &h);
        if (w != c.width || h != c.height)
            GTEST_SKIP() << "the window system keeps the window at " << w << " x " << h;
        QFile::remove(pdf);
        SYS_ScriptPrintDialogAnswer(true);
        // A size that prints brings up a question, answered Yes, while a refused one brings up a
        // message with OK.
        SYS_ScriptBoxAnswer(c.prints ? SysButtonYes : SysButtonOk);
        EXPECT_EQ(PrintCurrentWindow(-1), c.prints);
        EXPECT_EQ(PdfPages(pdf), c.prints ? 1 : -1);
        if (!c.prints) {
            EXPECT_TRUE(SYS_LastScriptedBox().text.Equals(StringRef(5916).GetString()));
        }
        // A refused size may leave its print dialog answer unused, so the answers are dropped
        // before the next case scripts its own.
        SYS_EndScriptedAnswers();
    }
}
