// The window's sheet drawn over a wireframe redraw: its printer pages, its outline and the paper edge.
#include "Dialogs/PrintPages.h"
#include "Views/PrintLayout.h"

#include "../Model/DrawingWindowFixture.h"

namespace {

constexpr int32_t kPageWhite = 0xFFFFFF;
constexpr int32_t kPageGrey = 0xC8C8C8;
constexpr int32_t kSheetGrey = 0x646464;

// A drawing window of 200 x 200 units with a sheet of two letter pages across at scale 0.1: pages of
// 80 x 105 units from (10, 20), a sheet to (170, 125) and a quarter-inch paper margin of 2.5 units.
class PrintLayoutDrawingTest : public DrawingWindowFixture {
protected:
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        savedMetrics_ = gPrinterMetrics;
        PrinterMetrics& m = gPrinterMetrics;
        m.resolutionX = m.resolutionY = 600;
        m.printableTop = m.printableLeft = 0;
        m.printableRight = 8 * 600 - 1;
        m.printableBottom = 6300 - 1;
        m.physicalTop = m.physicalLeft = -150;
        m.physicalRight = m.printableRight + 150;
        m.physicalBottom = m.printableBottom + 150;
        layout.origin = Vec3{10, 20, 0};
        layout.width = -16.0;
        layout.height = -10.5;
        layout.scale = 0.1;
        layout.showSheet = 1;
        state.printLayout = &layout;
    }
    void TearDown() override {
        gPrinterMetrics = savedMetrics_;
        DrawingWindowFixture::TearDown();
    }
    // Whether a pixel of the colour lies within a pixel of the world point (lines fall on either side).
    bool ColourNear(double x, double y, int32_t colour) const {
        for (double dx : {-1.0, 0.0, 1.0})
            for (double dy : {-1.0, 0.0, 1.0})
                if (PixelAt(x + dx, y + dy) == colour)
                    return true;
        return false;
    }

    PrintLayout layout{false};

private:
    PrinterMetrics savedMetrics_;
};

TEST_F(PrintLayoutDrawingTest, PagesSheetAndPaperEdgeAreDrawnOverTheDrawing) {
    view.Redraw(1, 0);
    EXPECT_TRUE(ColourNear(90, 70, kPageGrey)) << "the edge between the two pages";
    EXPECT_TRUE(ColourNear(50, 125, kSheetGrey)) << "the sheet's top edge";
    EXPECT_TRUE(ColourNear(170, 70, kSheetGrey)) << "the sheet's right edge";
    EXPECT_NE(PixelAt(7.5, 70), kPageWhite) << "the paper edge a margin outside the sheet";
    EXPECT_NE(PixelAt(90, 127.5), kPageWhite);
    EXPECT_EQ(PixelAt(50, 70), kPageWhite) << "inside a page";
    EXPECT_EQ(PixelAt(90, 150), kPageWhite) << "above the paper";
}

TEST_F(PrintLayoutDrawingTest, NothingIsDrawnWhenTheSheetIsHiddenOrAtNoScale) {
    for (int variant = 0; variant < 3; ++variant) {
        layout.showSheet = variant != 0;
        layout.scale = variant == 1 ? 0.0 : 0.1;
        const bool auxView = variant == 2;
        view.auxViewFlag = auxView ? 1 : 0;
        view.Redraw(1, 0);
        for (double x : {7.5, 10.0, 90.0, 170.0})
            EXPECT_EQ(PixelAt(x, 70), kPageWhite) << "variant " << variant << " x " << x;
    }
}

} // namespace
