// The four-point conic from the third cell of the Conic flyout: the start, the end, the apex and the
// shoulder clicked make a conic inside the triangle of the first three, and while the shoulder follows the
// cursor the Rho field follows it. A second conic left with Escape after its third click takes its preview
// away and adds nothing: the saved drawing holds the one conic, tangent at its ends to the lines to the
// apex clicked, and Edit > Undo then takes it away.
#include "Acceptance/Driver/ClaimChecks.h"

#include <cmath>

using namespace Acceptance;

namespace {

const std::vector<std::string> kConicCells = {"CONIC_2_POINTS", "CONIC_3_POINTS", "CONIC_4_POINTS"};

void ClickThere(Desktop& desktop, QPoint p) {
    desktop.Glide(p.x(), p.y());
    desktop.Click(p.x(), p.y());
}

// The prompts that follow the start, the end and the apex.
const char* const kNextPrompts[] = {"end point", "apex where", "shoulder point"};

// The triangle's box above the chord from `start` to `end`, up to the apex, less a margin about the
// clicked points.
QRect Hull(QPoint start, QPoint end, QPoint apex) {
    return QRect(QPoint(start.x(), apex.y()), end).normalized().adjusted(8, 8, -8, -8);
}

} // namespace

TEST_F(ConeScenario, ConicFourPointsEscape) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");

    // The apexes lie at 45 degrees from both ends, where the angle snap leaves a click as it is.
    const int w = area.width() / 6, h = area.height() / 5;
    const int cx = area.left() + area.width() / 2;
    const int top = area.top() + area.height() * 2 / 5, low = area.top() + area.height() * 4 / 5;
    const QPoint start{cx - w, top}, end{cx + w, top}, apex{cx, top - w}, shoulder{cx + w / 8, top - h / 2};
    const QRect made = Hull(start, end, apex);

    ASSERT_TRUE(PickFlyoutCell(kConicCells, 2, 3));
    ASSERT_TRUE(WaitForPrompt("start point"));
    int next = 0;
    for (QPoint p : {start, end, apex}) {
        ClickThere(desktop, p);
        ASSERT_TRUE(WaitForPrompt(kNextPrompts[next++])) << "the third cell is not the four-point conic";
    }
    ClickThere(desktop, shoulder);
    ASSERT_TRUE(WaitForScreen(
        "four-point conic", [&](const QImage& s) { return CountChanged(before, s, made) > made.width() / 2; },
        seconds(10)))
        << "no conic inside the clicked triangle";

    // A second conic: three points clicked, the shoulder left on the cursor, then Escape.
    const QPoint start2{cx - w, low}, end2{cx + w, low}, apex2{cx, low - w};
    const QRect preview = Hull(start2, end2, apex2);
    ASSERT_TRUE(WaitForPrompt("start point"));
    next = 0;
    for (QPoint p : {start2, end2, apex2}) {
        ClickThere(desktop, p);
        ASSERT_TRUE(WaitForPrompt(kNextPrompts[next++]));
    }
    const QImage beforePreview = Look("before the preview");
    desktop.Glide(cx - w / 4, low - h / 3);
    EXPECT_TRUE(WaitForScreen(
        "preview near the chord",
        [&](const QImage& s) { return CountChanged(beforePreview, s, preview) > preview.width() / 4; },
        seconds(10)));
    const std::string nearChord = JoinWords(ReadPromptBar());
    desktop.Glide(cx + w / 8, low - h * 3 / 4);
    EXPECT_TRUE(WaitForScreen(
        "preview", [&](const QImage& s) { return CountChanged(before, s, preview) > preview.width() / 2; },
        seconds(10)))
        << "no preview through the cursor";
    std::string nearApex;
    EXPECT_TRUE(WaitUntil(
        [&] {
            nearApex = JoinWords(ReadPromptBar());
            return nearApex != nearChord;
        },
        seconds(5)))
        << "the Rho field did not follow the cursor: " << nearChord;
    desktop.Key("Escape");
    EXPECT_TRUE(WaitForScreen(
        "preview gone", [&](const QImage& s) { return CountChanged(before, s, preview) == 0; }, seconds(10)))
        << "Escape left the preview on screen";

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    EXPECT_TRUE(WaitForScreen(
        "first conic kept", [&](const QImage& s) { return CountChanged(before, s, made) > made.width() / 2; },
        seconds(5)));

    // On disk one conic: the one left with Escape adds nothing. It runs from the start clicked to the end
    // clicked, level as clicked (within a hundredth of its width); with the apex clicked brought to the
    // drawing by that scale, it leaves the start towards the apex and meets the end from it, within half a
    // degree (the end derivatives from five of eleven points evenly along it), it keeps the apex where it was
    // clicked (within a pixel and a half), and every point of it lies inside
    // the triangle of the start, the end and the apex.
    const std::string saved = FilesFolder() + "/conic4.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(saved, &curves));
    ASSERT_EQ(curves.size(), 1u) << "the drawing holds " << curves.size() << " curves";
    const auto& p = curves[0].points;
    ASSERT_EQ(p.size(), 11u);
    const double across = (p[10][0] - p[0][0]) / (end.x() - start.x());
    EXPECT_GT(across, 0) << "the conic runs the other way across";
    EXPECT_NEAR(p[10][1], p[0][1], 0.01 * std::fabs(across) * (end.x() - start.x()))
        << "the ends clicked level are saved at different heights";
    const double apexX = p[0][0] + (apex.x() - start.x()) * across;
    const double apexY = p[0][1] - (apex.y() - start.y()) * across;
    ASSERT_GE(curves[0].vertices.size(), 3u);
    EXPECT_LT(std::hypot(curves[0].vertices[2][0] - apexX, curves[0].vertices[2][1] - apexY), 1.5 * across)
        << "the apex is saved " << curves[0].vertices[2][0] << ", " << curves[0].vertices[2][1]
        << " away from where it was clicked, " << apexX << ", " << apexY;
    const double leaving = DegreesBetween(EndDerivative(p, 0, 1, 0), EndDerivative(p, 0, 1, 1),
                                          apexX - p[0][0], apexY - p[0][1]);
    const double meeting = DegreesBetween(EndDerivative(p, 10, -1, 0), EndDerivative(p, 10, -1, 1),
                                          p[10][0] - apexX, p[10][1] - apexY);
    EXPECT_LT(leaving, 0.5) << "the conic leaves the start " << leaving << " degrees off the apex";
    EXPECT_LT(meeting, 0.5) << "the conic meets the end " << meeting << " degrees off the apex";
    for (const auto& q : p) {
        // Above the chord and below both sides from the ends to the apex, within a thousandth of an inch.
        const auto side = [&](double ax, double ay, double bx, double by) {
            return ((bx - ax) * (q[1] - ay) - (by - ay) * (q[0] - ax)) / std::hypot(bx - ax, by - ay);
        };
        EXPECT_GE(side(p[0][0], p[0][1], p[10][0], p[10][1]), -0.001) << "a point lies below the chord";
        EXPECT_LE(side(p[0][0], p[0][1], apexX, apexY), 0.001) << "a point lies beyond the start's side";
        EXPECT_GE(side(p[10][0], p[10][1], apexX, apexY), -0.001) << "a point lies beyond the end's side";
    }
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "first conic undone", [&](const QImage& s) { return CountChanged(before, s, made) == 0; },
        seconds(10)))
        << "Undo did not take the four-point conic away: Escape left an undo step";
}
