// A divided-circle balloon by two clicks: the balloon tool, picked from the Dimension flyout, offers nine
// balloon shapes; the seventh asks for an "Upper text" and a "Lower text", a width and a leader on the prompt
// bar and places a balloon reading "A" over "B". A width of 0 typed for it is refused, another width and a
// leader of 0 are taken. Undo takes the edit and then the balloon away, Redo brings both back, and the saved
// drawing, opened again after the program was ended, shows the balloon as it was.
#include "Acceptance/Driver/DimensionToolScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

// How far round the balloon's place its ink is looked for, in pixels.
constexpr int kReach = 70;

} // namespace

TEST_F(DimensionToolScenario, BalloonDividedCircle) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage empty = Look("empty");

    ASSERT_TRUE(PickDimensionTool("DIM_BALLON_1"));
    ASSERT_TRUE(WaitForPrompt("Balloon: click where the leader starts"));
    std::vector<QPoint> cells;
    ASSERT_TRUE(WaitForSubTools(9, &cells));
    desktop.Click(cells[6].x(), cells[6].y());

    // Two texts, the width and the leader.
    std::string read;
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = JoinWords(ReadPromptBar());
            return Reads(read, "Upper text") && Reads(read, "Lower text") && Reads(read, "Width") &&
                   Reads(read, "Leader");
        },
        seconds(10)))
        << "the prompt bar reads: " << read;

    const QPoint start(area.left() + area.width() * 3 / 8, area.top() + area.height() * 5 / 8);
    const QPoint place(area.left() + area.width() / 2, area.top() + area.height() * 3 / 8);
    ClickPoints({start, place});
    desktop.Glide(area.left() + 20, area.bottom() - 20);
    QImage made;
    ASSERT_TRUE(WaitForScreen(
        "the balloon placed", [&](const QImage& s) { return InkNear(empty, s, place, kReach) > 60; },
        seconds(10), &made))
        << "no balloon where it was placed";
    const int balloonInk = InkNear(empty, made, place, kReach);

    // A leader of 0 is taken for the balloon just placed, and for the next ones.
    ASSERT_TRUE(TypeIntoField("Leader:", "0"));
    // A width of 0 is refused: the balloon stays as it is, and so does the width of the next one.
    ASSERT_TRUE(TypeIntoField("Width:", "0"));
    EXPECT_FALSE(WaitForScreen(
        "the width of 0 refused",
        [&](const QImage& s) {
            const int ink = InkNear(empty, s, place, kReach);
            return ink < balloonInk * 6 / 10 || ink > balloonInk * 15 / 10;
        },
        seconds(3)))
        << "the balloon changed for a width of 0";

    const QPoint nextStart(area.left() + area.width() * 5 / 8, area.top() + area.height() * 5 / 8);
    const QPoint next(area.left() + area.width() * 3 / 4, area.top() + area.height() * 3 / 8);
    ClickPoints({nextStart, next});
    desktop.Glide(area.left() + 20, area.bottom() - 20);
    QImage both;
    ASSERT_TRUE(WaitForScreen(
        "the second balloon placed", [&](const QImage& s) { return InkNear(empty, s, next, kReach) > 60; },
        seconds(10), &both))
        << "no second balloon where it was placed";
    const int nextInk = InkNear(empty, both, next, kReach);

    // Each balloon is an undo step of its own.
    ASSERT_TRUE(ChooseSelectTool());
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the second balloon undone",
        [&](const QImage& s) {
            return InkNear(empty, s, next, kReach) < nextInk / 10 &&
                   InkNear(empty, s, place, kReach) > balloonInk / 2;
        },
        seconds(10)))
        << "Undo did not take the second balloon, and only it, away";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the second balloon redone",
        [&](const QImage& s) { return InkNear(empty, s, next, kReach) > nextInk / 2; }, seconds(10)))
        << "Redo did not bring the second balloon back";

    // On disk: two divided circles with both texts, the default width and the leader of 0.
    const std::string saved = FilesFolder() + "/balloons.mvu";
    std::vector<Dimension> dimensions;
    ASSERT_TRUE(SaveAndRead(saved, &dimensions));
    ASSERT_EQ(dimensions.size(), 2u);
    for (const Dimension& balloon : dimensions) {
        EXPECT_EQ(balloon.subtype, 90);
        ASSERT_GE(balloon.texts.size(), 2u);
        EXPECT_EQ(balloon.texts[0], "A");
        EXPECT_EQ(balloon.texts[1], "B");
        EXPECT_NEAR(balloon.size, 0.5, 1e-9) << "the width of 0 was taken";
        EXPECT_NEAR(balloon.leader, 0, 1e-9) << "the leader of 0 was not taken";
    }

    ASSERT_TRUE(ReopenIn(saved));
    EXPECT_TRUE(WaitForScreen(
        "the balloons reopened",
        [&](const QImage& s) {
            return InkNear(empty, s, place, kReach) > balloonInk / 2 &&
                   InkNear(empty, s, next, kReach) > nextInk / 2;
        },
        seconds(15)))
        << "the reopened drawing does not show the balloons where they were";
}
