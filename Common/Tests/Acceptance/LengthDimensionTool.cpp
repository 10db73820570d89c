// The length tool on a drawing of a blue line from (-4, 1) to (4, 1): clicked first at three quarters of
// its shown length and then at one quarter, it makes a length dimension that shows between the clicks;
// saved, its parameters ascend along the line though the second click lies before the first, its points
// are the clicks on the line in that order, and its value is the length between them. Undo takes the
// dimension away.
#include "Acceptance/Driver/DimensionToolScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

namespace {

constexpr int kLengthSubtype = 105;
constexpr QRgb kLineBlue = qRgb(0, 0, 255);
constexpr double kLineLength = 8.0;

} // namespace

class LengthToolScenario : public DimensionToolScenario {};

TEST_F(LengthToolScenario, LengthDimensionTool) {
    const std::string drawing = FilesFolder() + "/lines.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/TwoLines.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));
    ASSERT_TRUE(ChooseMenuItem("View", "Zoom to Fit"));
    ASSERT_TRUE(WaitForScreen(
        "the lines shown", [&](const QImage& s) { return CountColour(s, Area(), kLineBlue) > 100; },
        seconds(15)));

    ASSERT_TRUE(PickDimensionTool("DIM_LENGTH"));
    ASSERT_TRUE(WaitForPrompt("two points on the curve"));
    desktop.Glide(Area().left() + 20, Area().top() + 20, 6);
    // The view has settled after Zoom to Fit by now.
    const QImage before = Look("before the dimension");
    // The line's row: the one with the most blue (the axis triad's blue letter is elsewhere).
    int y = -1, most = 0;
    for (int row = Area().top(); row <= Area().bottom(); ++row) {
        const int blue = CountColour(before, QRect(Area().left(), row, Area().width(), 1), kLineBlue);
        if (blue > most) {
            most = blue;
            y = row;
        }
    }
    const QRect line = BoxOfColour(before, QRect(Area().left(), y, Area().width(), 1), kLineBlue);
    ASSERT_TRUE(line.isValid() && line.width() > 100);
    const QPoint first(line.left() + line.width() * 3 / 4, y);
    const QPoint second(line.left() + line.width() / 4, y);
    ClickPoints({first, second});
    desktop.Glide(Area().left() + 20, Area().top() + 20, 6);

    // The value stands near the line between the clicks.
    const QRect near(second.x(), y - 120, first.x() - second.x(), 240);
    EXPECT_TRUE(WaitForScreen(
        "the length dimension", [&](const QImage& s) { return CountChanged(before, s, near) > 40; },
        seconds(15)))
        << "nothing new shows between the clicks";

    std::vector<Dimension> dimensions;
    ASSERT_TRUE(SaveAndRead(FilesFolder() + "/length.mvu", &dimensions));
    ASSERT_EQ(dimensions.size(), 1u);
    const Dimension& d = dimensions[0];
    EXPECT_EQ(d.subtype, kLengthSubtype);
    // The first two points are the clicks on the line, in the order of their parameters along it (left
    // to right, though the right one was clicked first); the value is the length between them.
    ASSERT_GE(d.points.size(), 2u);
    const QPointF a = d.points[0], b = d.points[1];
    EXPECT_NEAR(a.y(), 1.0, 1e-3) << "the first point is not on the line";
    EXPECT_NEAR(b.y(), 1.0, 1e-3) << "the second point is not on the line";
    EXPECT_LT(d.params[0], d.params[1]) << "the parameters do not ascend along the line";
    EXPECT_GT(b.x() - a.x(), kLineLength / 4) << "the points do not follow the parameters along the line";
    EXPECT_NEAR(d.value, std::fabs(b.x() - a.x()), 2e-3) << "the length between the clicks";

    ASSERT_TRUE(ChooseSelectTool());
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(SaveAndRead(FilesFolder() + "/undone.mvu", &dimensions));
    EXPECT_TRUE(dimensions.empty()) << "Undo left the length dimension";
}
