// Conics by clicks: from the Conic flyout, the start and the end clicked make a conic leaving the start
// along the plane's X axis and meeting the end at right angles to it. A second conic started and left with
// Escape while its preview follows the cursor takes the preview away and adds nothing: Edit > Undo then
// takes away the first conic, and Edit > Redo brings it back. Saved, and opened again by a new start of the
// program, the drawing shows the conic.
#include "Acceptance/Driver/ClaimChecks.h"

#include <cmath>

using namespace Acceptance;

namespace {

// The box the conic from `from` to `to` lies in, less a margin about the clicked ends; and whether enough of
// it changed to be a curve across it.
QRect Span(QPoint from, QPoint to) {
    return QRect(from, to).normalized().adjusted(6, 6, -6, -6);
}

bool CurveIn(const QImage& before, const QImage& screen, const QRect& span) {
    return CountChanged(before, screen, span) > span.width() / 2;
}

void ClickAt(Desktop& desktop, QPoint p) {
    desktop.Glide(p.x(), p.y());
    desktop.Click(p.x(), p.y());
}

} // namespace

TEST_F(ConeScenario, ConicClicks) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");

    const int w = area.width() / 6, h = area.height() / 5;
    const int cx = area.left() + area.width() / 2;
    const int top = area.top() + area.height() * 2 / 5, low = area.top() + area.height() * 4 / 5;
    const QPoint start{cx - w, top}, end{cx + w, top - h};
    const QRect made = Span(start, end);

    ASSERT_TRUE(PickFromFlyout({"CONIC_2_POINTS"}, "CONIC_2_POINTS"));
    ASSERT_TRUE(WaitForPrompt("start point"));
    ClickAt(desktop, start);
    ASSERT_TRUE(WaitForPrompt("end point"));
    ClickAt(desktop, end);
    ASSERT_TRUE(WaitForScreen(
        "two-point conic", [&](const QImage& s) { return CurveIn(before, s, made); }, seconds(10)))
        << "no conic from the clicked start to the clicked end";

    // A second conic: the start clicked, the end left on the cursor, then Escape.
    const QPoint start2{cx - w, low}, cursor{cx + w, low - h};
    const QRect preview = Span(start2, cursor);
    ASSERT_TRUE(WaitForPrompt("start point"));
    ClickAt(desktop, start2);
    ASSERT_TRUE(WaitForPrompt("end point"));
    desktop.Glide(cursor.x() - 20, cursor.y() + 20);
    desktop.Glide(cursor.x(), cursor.y());
    EXPECT_TRUE(WaitForScreen(
        "preview", [&](const QImage& s) { return CurveIn(before, s, preview); }, seconds(10)))
        << "no preview to the cursor";
    desktop.Key("Escape");
    EXPECT_TRUE(WaitForScreen(
        "preview gone", [&](const QImage& s) { return CountChanged(before, s, preview) == 0; }, seconds(10)))
        << "Escape left the preview on screen";

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "first conic undone", [&](const QImage& s) { return CountChanged(before, s, made) == 0; },
        seconds(10)))
        << "Undo did not take the three-point conic away: Escape left an undo step";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    auto shown = [&](const QImage& s) { return CurveIn(before, s, made); };
    ASSERT_TRUE(WaitForScreen("conic redone", shown, seconds(10))) << "Redo did not bring the conic back";

    const std::string saved = FilesFolder() + "/conic.mvu";
    ASSERT_TRUE(SaveAs(saved));
    // On disk one conic: the one Escape left adds nothing. It runs from the start clicked to the end
    // clicked at one scale across and up (within 2 percent), leaves the start along the plane's X axis
    // towards the end and meets the end upright, within half a degree: the end derivatives estimated from its
    // first and last five of eleven points evenly along it.
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(saved, &curves));
    ASSERT_EQ(curves.size(), 1u) << "the drawing holds " << curves.size() << " curves";
    const auto& p = curves[0].points;
    ASSERT_EQ(p.size(), 11u);
    const double across = (p[10][0] - p[0][0]) / (end.x() - start.x());
    const double up = (p[10][1] - p[0][1]) / (start.y() - end.y());
    EXPECT_GT(across, 0) << "the conic runs the other way across";
    EXPECT_NEAR(up / across, 1.0, 0.02) << across << " inches a pixel across, " << up << " up";
    const double startAngle = DegreesBetween(EndDerivative(p, 0, 1, 0), EndDerivative(p, 0, 1, 1), 1, 0);
    const double endAngle = DegreesBetween(EndDerivative(p, 10, -1, 0), EndDerivative(p, 10, -1, 1), 0, 1);
    EXPECT_LT(startAngle, 0.5) << "the conic leaves the start " << startAngle << " degrees off the X axis";
    EXPECT_LT(endAngle, 0.5) << "the conic meets the end " << endAngle << " degrees off upright";
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForScreen("reopened", shown, seconds(15)))
        << "the reopened drawing does not show the conic";
}
