// Printable page sizes, page counts, refits and fits of the drawing onto a sheet, on printers given by
// their metrics.
#include "Dialogs/PrintPages.h"

#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Views/PrintLayout.h"

#include <gtest/gtest.h>

namespace {

// A printer of 600 pixels per inch with a printable area of the given inches and a quarter-inch margin.
void SetPrinter(double printableWidth, double printableHeight) {
    PrinterMetrics& m = gPrinterMetrics;
    m.resolutionX = m.resolutionY = 600;
    m.printableTop = m.printableLeft = 0;
    // Right and bottom are inclusive pixel indexes: 8.0 inches is 4800 pixels, so printableRight
    // becomes 4799. Adding 0.5 before the cast rounds to the nearest pixel instead of truncating,
    // so an A4 width of 210 / 25.4 inches, 4960.63 pixels, counts as 4961.
    m.printableRight = static_cast<int32_t>(printableWidth * 600 + 0.5) - 1;
    m.printableBottom = static_cast<int32_t>(printableHeight * 600 + 0.5) - 1;
    // 150 pixels at 600 per inch are the quarter-inch margin. Printable coordinates start at 0, so
    // the physical edges lie at negative positions and beyond the printable right and bottom.
    m.physicalTop = m.physicalLeft = -150;
    m.physicalRight = m.printableRight + 150;
    m.physicalBottom = m.printableBottom + 150;
}

// The functions under test read the global state, drawing and printer metrics. The fixture points
// those globals at its own members for each test and puts the former values back afterwards, so no
// later test meets a pointer to a destroyed fixture.
class PrintPagesTest : public testing::Test {
protected:
    void SetUp() override {
        savedState_ = gAppState;
        savedDrawing_ = gDrawing;
        savedMetrics_ = gPrinterMetrics;
        gAppState = &state_;
        gDrawing = &drawing_;
        state_.printLayout = &layout_;
        SetPrinter(8.0, 10.5);
    }
    void TearDown() override {
        gAppState = savedState_;
        gDrawing = savedDrawing_;
        gPrinterMetrics = savedMetrics_;
    }

    AppState state_;
    EntityList drawing_;
    PrintLayout layout_{false};

private:
    AppState* savedState_ = nullptr;
    EntityList* savedDrawing_ = nullptr;
    PrinterMetrics savedMetrics_;
};

} // namespace

TEST_F(PrintPagesTest, PrintablePageAtScalesAndMargins) {
    double h = 0.0, w = 0.0;
    ASSERT_TRUE(GetPrintablePageSize(h, w, 0.0, 1.0));
    EXPECT_DOUBLE_EQ(w, 8.0);
    EXPECT_DOUBLE_EQ(h, 10.5);
    // The size is in drawing units: at scale 0.5 one unit prints half an inch, so 8 inches of
    // paper cover 8 / 0.5 = 16 units.
    ASSERT_TRUE(GetPrintablePageSize(h, w, 0.0, 0.5));
    EXPECT_DOUBLE_EQ(w, 16.0);
    EXPECT_DOUBLE_EQ(h, 21.0);
    // The layout's overlap and scale stand in for negative arguments.
    layout_.overlap = 0.5;
    layout_.scale = 2.0;
    // A scale of 0.0 falls back to the layout as the negative overlap does. The overlap comes off
    // before the scaling: (8.0 - 0.5) / 2.0 = 3.75, where the other order would give 3.5.
    ASSERT_TRUE(GetPrintablePageSize(h, w, -1.0, 0.0));
    EXPECT_DOUBLE_EQ(w, 3.75);

    double top, left, bottom, right;
    ASSERT_TRUE(GetPrintMargins(top, left, bottom, right, 1.0));
    EXPECT_DOUBLE_EQ(top, 0.25);
    EXPECT_DOUBLE_EQ(right, 0.25);
}

TEST_F(PrintPagesTest, MissingMetricsOrABadLayoutScaleWriteNothing) {
    // The value -7 is one no call here could produce, so finding it again at the end proves that
    // the failing calls left their outputs alone.
    double h = -7.0, w = -7.0;
    layout_.scale = 0.0;
    EXPECT_FALSE(GetPrintablePageSize(h, w, 0.0, 0.0));
    EXPECT_FALSE(GetPrintMargins(h, w, h, w, 0.0));
    layout_.scale = 1.0;
    // Default metrics describe no printer, so even a valid explicit scale of 1.0 has to fail from
    // here on.
    gPrinterMetrics = PrinterMetrics();
    EXPECT_FALSE(GetPrintablePageSize(h, w, 0.0, 1.0));
    int32_t rows = -7, columns = -7;
    EXPECT_FALSE(ComputePrintPages(rows, columns, nullptr, nullptr, 10.0, 10.0, 0.0, 1.0));
    EXPECT_EQ(h, -7.0);
    EXPECT_EQ(rows, -7);
    EXPECT_EQ(columns, -7);
}

TEST_F(PrintPagesTest, PageCountsForPaperSizes) {
    struct Case {
        const char* paper;
        double pageW, pageH, sheetW, sheetH;
        int32_t columns, rows;
        bool ok;
    };
    // Sheet sizes are inches on paper, so the counts do not depend on the scale of 0.5 used below.
    // A sheet of 16.002 over pages of 8.0 starts a third column. The sliver makes the call return
    // false, yet its counts of 1 and its steps are still written and checked.
    const Case cases[] = {
        {"letter, one page", 8.0, 10.5, 8.0, 10.5, 1, 1, true},
        {"letter, two across", 8.0, 10.5, 16.0, 10.5, 2, 1, true},
        {"letter, just over two", 8.0, 10.5, 16.002, 10.5, 3, 1, true},
        {"A4, A3 sheet", 210 / 25.4, 297 / 25.4, 420 / 25.4, 297 / 25.4, 2, 1, true},
        {"A4, A1 sheet", 210 / 25.4, 297 / 25.4, 594 / 25.4, 841 / 25.4, 3, 3, true},
        {"legal, 3 x 2", 8.0, 13.5, 24.0, 27.0, 3, 2, true},
        {"letter, sliver", 8.0, 10.5, 0.0005, 10.5, 1, 1, false},
    };
    for (const Case& c : cases) {
        SetPrinter(c.pageW, c.pageH);
        int32_t rows = 0, columns = 0;
        double rowStep = 0.0, columnStep = 0.0;
        EXPECT_EQ(ComputePrintPages(rows, columns, &rowStep, &columnStep, c.sheetW, c.sheetH, 0.0, 0.5), c.ok)
            << c.paper;
        EXPECT_EQ(columns, c.columns) << c.paper;
        EXPECT_EQ(rows, c.rows) << c.paper;
        // Steps are in drawing units, hence twice the page size at scale 0.5. The tolerance covers
        // the rounding to whole pixels: half a pixel is 1/1200 inch, which doubles to about
        // 0.0017.
        EXPECT_NEAR(columnStep, c.pageW * 2.0, 0.004) << c.paper;
        EXPECT_NEAR(rowStep, c.pageH * 2.0, 0.004) << c.paper;
    }
}

TEST_F(PrintPagesTest, FittingToOneAndToSeveralPages) {
    // A 100 x 10 box grows to 104 x 10.4; the width limits and the drawing is centred down the sheet.
    struct Case {
        const char* paper;
        double pageW, pageH;
        int32_t columns, rows;
    };
    const Case cases[] = {
        {"letter", 8.0, 10.5, 1, 1},          {"letter 2 x 2", 8.0, 10.5, 2, 2},
        {"A4", 210 / 25.4, 297 / 25.4, 1, 1}, {"A4 3 x 1", 210 / 25.4, 297 / 25.4, 3, 1},
        {"A3", 297 / 25.4, 420 / 25.4, 1, 1},
    };
    // The box gains 2 percent of its size on each side, so its lower corner moves to (-2, -0.2).
    // These are the constants in the origin checks below.
    const Vec3 min{0.0, 0.0, 0.0}, max{100.0, 10.0, 0.0};
    for (const Case& c : cases) {
        SetPrinter(c.pageW, c.pageH);
        const double sheetW = c.columns * c.pageW, sheetH = c.rows * c.pageH;
        double scale = 0.0;
        Vec3 origin{};
        ASSERT_TRUE(FitExtentsToSheet(scale, origin, sheetW, sheetH, min, max)) << c.paper;
        EXPECT_NEAR(scale, sheetW / 104.0, 1e-12) << c.paper;
        EXPECT_NEAR(origin.x, -2.0, 1e-9) << c.paper;
        // For one letter page the scale is 8 / 104, so the sheet is 10.5 * 104 / 8 = 136.5 units
        // high. The 10.4 units of box leave 63.05 below it, which puts origin.y at -63.25.
        EXPECT_NEAR(origin.y, -0.2 - (sheetH / scale - 10.4) / 2.0, 1e-9) << c.paper;
        // The fitted sheet needs exactly the pages it was made of.
        int32_t rows = 0, columns = 0;
        // The count has to forgive pixel rounding. The A3 height of 16.5354 inches is stored as
        // 9921 pixels, or 16.535 inches, so the sheet is about 0.0004 inch taller than the
        // printable area and must still need one row.
        EXPECT_TRUE(ComputePrintPages(rows, columns, nullptr, nullptr, sheetW, sheetH, 0.0, scale))
            << c.paper;
        EXPECT_EQ(columns, c.columns) << c.paper;
        EXPECT_EQ(rows, c.rows) << c.paper;
    }
}

TEST_F(PrintPagesTest, ATallBoxIsLimitedByTheHeightAndCentredAcross) {
    double scale = 0.0;
    Vec3 origin{};
    // The grown box is 10.4 x 104. Width would allow 8 / 10.4, height only 10.5 / 104, and the
    // smaller scale wins so that both directions fit.
    ASSERT_TRUE(FitExtentsToSheet(scale, origin, 8.0, 10.5, Vec3{0, 0, 0}, Vec3{10, 100, 0}));
    EXPECT_DOUBLE_EQ(scale, 10.5 / 104.0);
    EXPECT_NEAR(origin.y, -2.0, 1e-9);
    EXPECT_NEAR(origin.x, -0.2 - (8.0 / scale - 10.4) / 2.0, 1e-9);

    // Centring takes the scale as given and changes only the origin: the sheet is 8 / 0.5 = 16
    // units wide, so x becomes -0.2 - 2.8 = -3.0.
    ASSERT_TRUE(CenterExtentsOnSheet(origin, 0.5, 8.0, 10.5, Vec3{0, 0, 0}, Vec3{10, 10, 0}));
    EXPECT_NEAR(origin.x, -0.2 - (16.0 - 10.4) / 2.0, 1e-9);
}

TEST_F(PrintPagesTest, AnEmptyDrawingOrAFlatBoxIsNotFitted) {
    double scale = 3.0;
    Vec3 origin{7.0, 8.0, 0.0};
    // The extents of a drawing without entities: every minimum above every maximum.
    EXPECT_FALSE(FitDrawingToSheet(scale, origin));
    EXPECT_FALSE(
        FitExtentsToSheet(scale, origin, 8.0, 10.5, Vec3{1e12, 1e12, 1e12}, Vec3{-1e12, -1e12, -1e12}));
    EXPECT_FALSE(
        CenterExtentsOnSheet(origin, 1.0, 8.0, 10.5, Vec3{1e12, 1e12, 1e12}, Vec3{-1e12, -1e12, -1e12}));
    // This box has a width but no height. One flat direction is enough for a refusal, and scale
    // and origin must keep their starting values.
    EXPECT_FALSE(FitExtentsToSheet(scale, origin, 8.0, 10.5, Vec3{0, 5, 0}, Vec3{10, 5, 0}));
    EXPECT_EQ(scale, 3.0);
    EXPECT_EQ(origin.x, 7.0);
    EXPECT_EQ(origin.y, 8.0);
}

TEST_F(PrintPagesTest, ComputePrintPagesNeedsACurrentLayout) {
    // Overlap, scale and metrics are all valid here, so the absent layout alone causes the
    // failure.
    state_.printLayout = nullptr;
    int32_t rows = 0, columns = 0;
    EXPECT_FALSE(ComputePrintPages(rows, columns, nullptr, nullptr, 8.0, 10.5, 0.0, 1.0));
}

// The refits ask the printer again: with an application running that is the system's printer (or its
// PDF stand-in), without one the metrics set here stay. The expected sizes follow the metrics after it.
TEST_F(PrintPagesTest, RefitMakesASinglePageLayoutOnePrintablePage) {
    PrintLayout layout(true);
    layout.width = 20.0;
    layout.height = 30.0;
    RefitPrintLayout(layout);
    double h = 0.0, w = 0.0;
    ASSERT_TRUE(GetPrintablePageSize(h, w, 0.0, 1.0));
    // The refit replaces even the positive sizes 20 and 30 in a single-page layout, and it stores
    // a size taken from the printable page as a negative number.
    EXPECT_DOUBLE_EQ(layout.width, -w);
    EXPECT_DOUBLE_EQ(layout.height, -h);
}

TEST_F(PrintPagesTest, RefitKeepsThePageCountsOfATiledSheetAndTypedSizes) {
    PrintLayout tiles(false);
    tiles.sizeChoice = 2;
    // The negative sign marks a size made of pages, which the refit recomputes. On a page 8 inches
    // wide, 16.5 starts a third page, so the count to keep is 3. The positive height is not
    // touched.
    tiles.width = -16.5; // three letter pages across
    tiles.height = 21.0; // typed by the user
    RefitPrintLayout(tiles);
    double h = 0.0, w = 0.0;
    ASSERT_TRUE(GetPrintablePageSize(h, w, 0.0, 1.0));
    EXPECT_DOUBLE_EQ(tiles.width, -3.0 * w);
    EXPECT_DOUBLE_EQ(tiles.height, 21.0);
}
