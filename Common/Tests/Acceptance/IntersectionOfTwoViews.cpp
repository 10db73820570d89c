// A drawing holding half a circle drawn in the top view, a slanted line drawn in the front view and, in
// red, the space curve common to both is opened: seen from the top the red curve is the half circle. The
// circle is clicked and a smaller radius typed on the prompt bar: the red curve shrinks with it, and the
// saved drawing holds one red curve, lying on the smaller circle's cylinder and in the line's plane.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

TEST_F(ConeScenario, IntersectionOfTwoViews) {
    const std::string drawing = FilesFolder() + "/views.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Curves/IntersectionOfTwoViews.mvu",
                            QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect first;
    ASSERT_TRUE(WaitForScreen(
        "space curve shown",
        [&](const QImage& screen) {
            first = BoxOfReds(screen, Area());
            return first.width() > 40 && first.height() > 20;
        },
        seconds(10)));
    // Half a circle seen from the top: twice as wide as it is high.
    EXPECT_NEAR(double(first.width()) / first.height(), 2.0, 0.25)
        << first.width() << " x " << first.height();

    // The top of the half circle: the circle, its intersection curve and the curve's owner lie there
    // together, so the pick list offers them and the circle is chosen.
    const QPoint top(first.center().x(), first.top() + 2);
    const std::set<unsigned long> before = WindowIds();
    desktop.Glide(top.x(), top.y());
    desktop.Click(top.x(), top.y());
    ASSERT_TRUE(ChooseFromPickList(before, "Arc")) << "no Arc on a Pick Object list for the three curves";
    ASSERT_TRUE(WaitForPrompt("Radius:") && TypeIntoField("Radius:", "1.5"));
    QRect smaller;
    EXPECT_TRUE(WaitForScreen(
        "the space curve follows the circle",
        [&](const QImage& screen) {
            smaller = BoxOfReds(screen, Area());
            return smaller.width() > 20 && std::abs(smaller.width() - first.width() * 0.75) < 6;
        },
        seconds(10)))
        << "the red curve is " << smaller.width() << " wide, first " << first.width();

    const std::string saved = FilesFolder() + "/views-saved.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(saved, &curves));
    std::vector<Curve> reds;
    for (const Curve& c : curves)
        if (c.colour[0] > 150 && c.colour[1] < 100 && c.colour[2] < 100)
            reds.push_back(c);
    ASSERT_EQ(reds.size(), 1u) << "one red curve: the old result is gone";
    ASSERT_EQ(reds[0].points.size(), 11u);
    for (const auto& p : reds[0].points) {
        EXPECT_NEAR(std::hypot(p[0], p[1]), 1.5, 1e-3);
        EXPECT_NEAR(p[2], p[0] / 2, 1e-3);
    }
}
