// The fillet of two curves from the Corner flyout on two lines drawn with the line tool that stop short of
// each other: with a radius typed first, two clicks add an arc of that radius tangent to both lines and trim
// the lines to it (a second click on the first line is passed over), as one undo step ("Undo Fillet"); a
// radius typed after the next fillet rebuilds the same corner as one step ("Undo Fillet Radius", which
// leaves the lines as drawn); Redo brings it back; with Ctrl held the arc comes and the lines stay whole.
// The drawing saved and opened again holds the same curves.
#include "Acceptance/Driver/CornerScenario.h"

#include <cstdio>

using namespace Acceptance;

namespace {

// A radius as the prompt bar takes it, and the value it stands for.
std::string FilletRadiusText(double radius) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", radius);
    return text;
}

} // namespace

TEST_F(CornerScenario, FilletTwoLines) {
    ASSERT_TRUE(DrawCornerLines());
    const double reach = std::min(Length(level.a, level.b), Length(upright.a, upright.b));
    const std::string first = FilletRadiusText(0.3 * reach), second = FilletRadiusText(0.15 * reach);

    ASSERT_TRUE(PickCornerTool(0));
    ASSERT_TRUE(WaitForPrompt("first curve to fillet"));
    ASSERT_TRUE(TypeIntoField("Radius:", first));
    const QRect corner(upright.from.x() - 80, upright.from.y() - 40, 80, 80);
    QImage before = Look("lines before the fillet");
    ClickOn(level.At(0.5));
    EXPECT_TRUE(WaitForPrompt("second curve to fillet"));
    // A second click on the first line is no second curve: the pick goes on to the upright line.
    ClickOn(level.At(0.35));
    ClickOn(upright.At(0.5));
    EXPECT_TRUE(WaitForScreen(
        "the fillet drawn", [&](const QImage& s) { return CountChanged(before, s, corner) > 20; },
        seconds(10)))
        << "no arc showed at the corner";
    std::vector<Curve> curves;
    ASSERT_TRUE(SaveAndRead("filleted.mvu", &curves));
    ExpectFillet(curves, std::stod(first), true);
    // The arc and both trims are one step.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Fillet"));
    ASSERT_TRUE(SaveAndRead("fillet-undone.mvu", &curves));
    ExpectWholeLines(curves);

    // The same corner again; a radius typed now rebuilds it in one new step.
    ASSERT_TRUE(PickCornerTool(0));
    ASSERT_TRUE(WaitForPrompt("first curve to fillet"));
    before = Look("lines before the second fillet");
    ClickOn(level.At(0.5));
    EXPECT_TRUE(WaitForPrompt("second curve to fillet"));
    ClickOn(upright.At(0.5));
    QImage filleted;
    EXPECT_TRUE(WaitForScreen(
        "the fillet drawn again", [&](const QImage& s) { return CountChanged(before, s, corner) > 20; },
        seconds(10), &filleted))
        << "no arc showed at the corner";
    ASSERT_TRUE(TypeIntoField("Radius:", second));
    EXPECT_TRUE(WaitForScreen(
        "the fillet rebuilt", [&](const QImage& s) { return CountChanged(filleted, s, corner) > 10; },
        seconds(10)));
    ASSERT_TRUE(SaveAndRead("rebuilt.mvu", &curves));
    ExpectFillet(curves, std::stod(second), true);

    // The rebuild is one named step that leaves the lines as drawn; Redo brings it back.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Fillet Radius"));
    ASSERT_TRUE(SaveAndRead("rebuild-undone.mvu", &curves));
    ExpectWholeLines(curves);
    ASSERT_TRUE(ChooseMenuItem("Edit", "Redo"));
    ASSERT_TRUE(SaveAndRead("redone.mvu", &curves));
    ExpectFillet(curves, std::stod(second), true);
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Fillet Radius"));

    // With Ctrl held the arc is added and the lines stay whole, as one "Undo Fillet" step.
    ASSERT_TRUE(PickCornerTool(0));
    ASSERT_TRUE(WaitForPrompt("first curve to fillet"));
    before = desktop.Grab();
    desktop.Glide(level.At(0.5).x(), level.At(0.5).y());
    desktop.KeyDown("Control_L");
    EXPECT_TRUE(WaitForPrompt("without trimming")) << "Ctrl did not switch trimming off";
    ClickOn(level.At(0.5));
    ClickOn(upright.At(0.5));
    EXPECT_TRUE(WaitForScreen(
        "the untrimmed fillet drawn", [&](const QImage& s) { return CountChanged(before, s, corner) > 10; },
        seconds(10)));
    desktop.KeyUp("Control_L");
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(SaveAndRead("untrimmed.mvu", &curves));
    ExpectFillet(curves, std::stod(second), false);
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Fillet"));
    ASSERT_TRUE(SaveAndRead("untrimmed-undone.mvu", &curves));
    ExpectWholeLines(curves);
    ASSERT_TRUE(ChooseMenuItem("Edit", "Redo"));

    ASSERT_TRUE(SaveReopenAndRead("kept.mvu", "reopened.mvu", &curves));
    ExpectFillet(curves, std::stod(second), false);
}
