// Attributes > Pen Colour > Other... opens the pen colour popup: a grid of 16 x 16 named colours over a
// strip. Its cell in column 2 of the first row, the table's red, makes two selected lines red in the saved
// drawing. Each click on the button beside its caption's close box steps the grid: 4 x 4, 8 x 8, 12 x 12,
// then 16 x 16 cells again, in client areas of 77 x 101, 113 x 137, 145 x 169 and 145 x 169 pixels.
#include "Acceptance/Driver/TwoLinesScenario.h"

using namespace Acceptance;

namespace {

constexpr int kFirstWidth = 146, kFirstHeight = 169;

} // namespace

TEST_F(TwoLinesScenario, ColourPopupGrid) {
    ASSERT_TRUE(OpenTwoLines());
    ASSERT_TRUE(SelectBothLines());

    const std::set<unsigned long> windows = WindowIds();
    const QImage under = desktop.Grab();
    ASSERT_TRUE(ChooseSubMenuItem("Attributes", "Pen Colour", "Other"));
    TopWindow popup;
    ASSERT_TRUE(WaitForNewWindow(windows, &popup)) << "no colour popup opened";
    WaitUntilPainted(popup.frame, under);
    // The frame round the client area and the caption above it, from the first size.
    const int frame = (popup.frame.width() - kFirstWidth) / 2;
    const int caption = popup.frame.height() - kFirstHeight - 2 * frame;
    Note("the popup's frame " + std::to_string(popup.frame.width()) + "x" +
         std::to_string(popup.frame.height()) + ": border " + std::to_string(frame) + ", caption " +
         std::to_string(caption));
    ASSERT_GE(frame, 0);
    ASSERT_GT(caption, 4);

    // Cells of 10 pixels overlapping by their border: red, entry 2, is the third of the first row.
    const QPoint client(popup.frame.left() + frame, popup.frame.top() + frame + caption);
    const QPoint red = client + QPoint(2 * 9 + 5, 5);
    desktop.Glide(red.x(), red.y());
    desktop.Click(red.x(), red.y());
    std::vector<Curve> curves;
    ASSERT_TRUE(SaveAs(FilesFolder() + "/red.mvu"));
    ASSERT_TRUE(ReadCurves(FilesFolder() + "/red.mvu", &curves));
    ASSERT_EQ(curves.size(), 2u);
    for (const Curve& line : curves)
        EXPECT_EQ((std::array<int, 3>{line.colour[0], line.colour[1], line.colour[2]}),
                  (std::array<int, 3>{255, 0, 0}));

    struct Step {
        int width, height;
    };
    const Step steps[] = {{77, 101}, {113, 137}, {145, 169}, {145, 169}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.width) + " x " + std::to_string(step.height));
        TopWindow now;
        ASSERT_TRUE(desktop.FindWindow("Pen Colour", &now));
        const QImage shown = desktop.Grab(now.frame);
        // The button left of the close box at the caption's right end.
        const QPoint button(now.frame.right() - frame - caption - caption / 2,
                            now.frame.top() + frame + caption / 2);
        desktop.Glide(button.x(), button.y());
        desktop.Click(button.x(), button.y());
        QSize client;
        EXPECT_TRUE(WaitUntil(
            [&] {
                TopWindow after;
                if (!desktop.FindWindow("Pen Colour", &after))
                    return false;
                client = QSize(after.frame.width() - 2 * frame, after.frame.height() - 2 * frame - caption);
                return client == QSize(step.width, step.height) &&
                       CountChanged(shown, desktop.Grab(after.frame), after.frame) > 50;
            },
            seconds(10)))
            << "the client area is " << client.width() << " x " << client.height();
    }
}
