// A horizontal dimension by two clicks at the start-up zoom: its value's digits stand as tall on the
// screen as the dimension's text height in the saved file makes at the view's scale (pixels an inch from
// the dimension's measured value and the clicks' distance): 0.72 of the font's size, within a fifth or 1.5
// pixels.
#include "Acceptance/Driver/DimensionToolScenario.h"

#include <algorithm>
#include <cmath>

using namespace Acceptance;

TEST_F(DimensionToolScenario, DimensionTextHeight) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage empty = Look("empty");
    ASSERT_TRUE(PickDimensionTool("DIM_HORIZONTAL"));
    ASSERT_TRUE(WaitForPrompt("first point of the horizontal"));
    const int y = area.top() + area.height() * 2 / 3;
    const int x0 = area.left() + area.width() / 4, x1 = area.left() + area.width() * 3 / 4;
    desktop.Glide(x0, y);
    desktop.Click(x0, y);
    ASSERT_TRUE(WaitForPrompt("second point of the horizontal"));
    desktop.Glide(x1, y);
    desktop.Click(x1, y);
    ASSERT_TRUE(WaitForPrompt("first point of the horizontal"));
    desktop.Glide(area.left() + 20, area.top() + 20, 6);
    // The value breaks the dimension line in the middle of the span: its digits there.
    const QRect middle(x0 + (x1 - x0) / 2 - 30, y - area.height() / 6, 60, area.height() / 6 - 2);
    int top = -1, bottom = -1;
    QImage made;
    ASSERT_TRUE(WaitForScreen(
        "the dimension made",
        [&](const QImage& s) {
            top = bottom = -1;
            for (int row = middle.top(); row <= middle.bottom(); ++row)
                for (int x = middle.left(); x <= middle.right(); ++x)
                    if (ValueInk(s, middle, x, row)) {
                        if (top < 0)
                            top = row;
                        bottom = row;
                        break;
                    }
            return top >= 0;
        },
        seconds(10), &made))
        << "no value over the middle of the dimension";
    const std::string path = FilesFolder() + "/dimension.mvu";
    ASSERT_TRUE(SaveAs(path));
    std::vector<Dimension> dimensions;
    ASSERT_TRUE(ReadDimensions(path, &dimensions));
    ASSERT_EQ(dimensions.size(), 1u);
    const double perInch = (x1 - x0) / dimensions[0].value;
    // The text height is the font's size; the digits of the sans faces stand 0.72 of it.
    const double expected = 0.72 * dimensions[0].height * perInch;
    const int digits = bottom - top + 1;
    EXPECT_LT(std::abs(digits - expected), std::max(1.5, expected / 5))
        << "the digits stand " << digits << " pixels tall; the text height " << dimensions[0].height << " at "
        << perInch << " pixels an inch makes digits of " << expected;
}
