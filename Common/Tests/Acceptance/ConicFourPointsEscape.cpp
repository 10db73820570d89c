// The four-point conic from the third cell of the Conic flyout: the start, the end, the apex and the
// shoulder clicked make a conic inside the triangle of the first three, and while the shoulder follows the
// cursor the Rho field follows it. A second conic left with Escape after its third click takes its preview
// away and adds nothing: Edit > Undo then takes away the first conic.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

namespace {

const std::vector<std::string> kConicCells = {"CONIC_2_POINTS", "CONIC_3_POINTS", "CONIC_4_POINTS"};

void ClickThere(Desktop& desktop, QPoint p) {
    desktop.Glide(p.x(), p.y());
    desktop.Click(p.x(), p.y());
    std::this_thread::sleep_for(milliseconds(800));
}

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

    const int w = area.width() / 6, h = area.height() / 5;
    const int cx = area.left() + area.width() / 2;
    const int top = area.top() + area.height() * 2 / 5, low = area.top() + area.height() * 4 / 5;
    const QPoint start{cx - w, top}, end{cx + w, top}, apex{cx, top - h}, shoulder{cx + w / 8, top - h / 2};
    const QRect made = Hull(start, end, apex);

    ASSERT_TRUE(PickFlyoutCell(kConicCells, 2, 3));
    ASSERT_TRUE(WaitForPrompt("start point"));
    for (QPoint p : {start, end, apex})
        ClickThere(desktop, p);
    ASSERT_TRUE(WaitForPrompt("shoulder point")) << "the third cell is not the four-point conic";
    ClickThere(desktop, shoulder);
    ASSERT_TRUE(WaitForScreen(
        "four-point conic", [&](const QImage& s) { return CountChanged(before, s, made) > made.width() / 2; },
        seconds(10)))
        << "no conic inside the clicked triangle";

    // A second conic: three points clicked, the shoulder left on the cursor, then Escape.
    const QPoint start2{cx - w, low}, end2{cx + w, low}, apex2{cx, low - h};
    const QRect preview = Hull(start2, end2, apex2);
    ASSERT_TRUE(WaitForPrompt("start point"));
    for (QPoint p : {start2, end2, apex2})
        ClickThere(desktop, p);
    ASSERT_TRUE(WaitForPrompt("shoulder point"));
    desktop.Glide(cx - w / 4, low - h / 3);
    std::this_thread::sleep_for(milliseconds(600));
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
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "first conic undone", [&](const QImage& s) { return CountChanged(before, s, made) == 0; },
        seconds(10)))
        << "Undo did not take the four-point conic away: Escape left an undo step";
}
