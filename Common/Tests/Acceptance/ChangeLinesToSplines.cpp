// Two lines drawn with the line tool and chosen with a fence are changed into splines through
// Edit > Change Type: the dialog's group box reads "2 Curves", the user picks "Splines" and OK, and the
// saved drawing holds two B-splines (kind 17) from end to end of the lines and no line any more, for
// the dialog deletes the sources unless told otherwise. Undo brings the two lines back.
#include "Acceptance/Driver/CornerScenario.h"

using namespace Acceptance;

namespace {

constexpr int kBSplineKind = 17;

} // namespace

class ChangeTypeScenario : public CornerScenario {};

TEST_F(ChangeTypeScenario, ChangeLinesToSplines) {
    const auto SameEnds = [](const Curve& curve, const Point& a, const Point& b) {
        const auto near = [](const Point& p, const std::array<double, 3>& q) {
            return std::fabs(p[0] - q[0]) < 1e-5 && std::fabs(p[1] - q[1]) < 1e-5 &&
                   std::fabs(p[2] - q[2]) < 1e-5;
        };
        return near(a, curve.points.front()) && near(b, curve.points.back());
    };
    ASSERT_TRUE(DrawCornerLines());
    // A fence round both lines selects them: both show red, the level one too (the upright one, drawn
    // last, is selected already).
    Drag(Area().topLeft() + QPoint(12, 12), Area().bottomRight() - QPoint(12, 12));
    const QPoint middle = level.At(0.5);
    const QRect band(middle.x() - 4, middle.y() - 4, 9, 9);
    ASSERT_TRUE(WaitForScreen(
        "both selected", [&](const QImage& s) { return CountColour(s, band, qRgb(255, 0, 0)) > 2; },
        seconds(10)))
        << "the fence did not select the level line";
    TopWindow dialog;
    ASSERT_TRUE(OpenWindowFromMenu("Edit", "Change Type", "Change Type", &dialog));
    std::vector<TextLine> texts = ReadWindowText(dialog);
    EXPECT_TRUE(FindText(texts, "2 Curves")) << JoinText(texts);
    ASSERT_TRUE(FindText(texts, "Splines")) << JoinText(texts);
    // The radio button "Splines" is the third of the group; it and OK are clicked where the dialog lays them
    // out, since the reader does not always make out where a short text ends.
    const QPoint splines = dialog.frame.topLeft() + QPoint(20, 64);
    desktop.Click(splines.x(), splines.y());
    // OK, the default button, is the first of the two right of the group box.
    const QPoint ok = dialog.frame.topLeft() + QPoint(211, 20);
    desktop.Click(ok.x(), ok.y());
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(10)))
        << "OK did not close the dialog";

    std::vector<Curve> curves;
    ASSERT_TRUE(SaveAndRead("splines.mvu", &curves));
    const std::vector<Curve> splineCurves = OfKind(curves, kBSplineKind);
    ASSERT_EQ(splineCurves.size(), 2u) << "not one spline a line";
    EXPECT_TRUE(Lines(curves).empty()) << "the lines were not deleted";
    EXPECT_TRUE(SameEnds(splineCurves[0], level.a, level.b)) << "the first spline does not run as the line";
    EXPECT_TRUE(SameEnds(splineCurves[1], upright.a, upright.b))
        << "the second spline does not run as the line";

    // The splines lie where the lines lay, so the screen cannot tell the Undo: the drawing saved after it
    // does.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(SaveAndRead("undone.mvu", &curves));
    EXPECT_EQ(Lines(curves).size(), 2u);
    EXPECT_TRUE(OfKind(curves, kBSplineKind).empty());
}
