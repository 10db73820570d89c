// A circle balloon placed with the balloon tool is double-clicked with the Select tool: its Parameters
// tab shows the balloon's width. A width of 1 typed and applied gives the saved balloon the size 1 and
// the balloon drawn larger; its shape chosen as a datum target from the list, with a second text "B",
// gives a divided balloon on disk with both texts. Edit > Undo takes the shape back to the circle, and a
// second Undo the width back to the first one.
#include "Acceptance/Driver/DimensionToolScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

constexpr int kCircleBalloon = 84;
constexpr int kDatumTarget = 90;
// How far round the balloon's place its ink is looked for, in pixels: room for twice its first size.
constexpr int kBalloonReach = 160;

} // namespace

class BalloonSizeScenario : public DimensionToolScenario {};

TEST_F(BalloonSizeScenario, ObjectInfoBalloonSize) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage empty = Look("empty");
    ASSERT_TRUE(PickDimensionTool("DIM_BALLON_1"));
    ASSERT_TRUE(WaitForPrompt("Balloon: click where the leader starts"));
    std::vector<QPoint> cells;
    ASSERT_TRUE(WaitForSubTools(9, &cells));
    desktop.Click(cells[0].x(), cells[0].y());
    // The circle balloon's fields show once the sub-tool has taken over.
    std::string read;
    ASSERT_TRUE(WaitUntil(
        [&] {
            read = JoinWords(ReadPromptBar());
            return Reads(read, "Circle Balloon") && Reads(read, "Width") && Reads(read, "Leader");
        },
        seconds(10)))
        << "the prompt bar reads: " << read;
    // Left in the window, clear of Object Info at the frame's right edge.
    const QPoint start(area.left() + area.width() / 8, area.top() + area.height() * 5 / 8);
    const QPoint place(area.left() + area.width() / 4, area.top() + area.height() * 3 / 8);
    ClickPoints({start, place});
    desktop.Glide(area.left() + 20, area.bottom() - 20);
    QImage made;
    ASSERT_TRUE(WaitForScreen(
        "the balloon placed", [&](const QImage& s) { return InkNear(empty, s, place, kBalloonReach) > 60; },
        seconds(10), &made))
        << "no balloon where it was placed";
    const int madeInk = InkNear(empty, made, place, kBalloonReach);
    ASSERT_TRUE(ChooseSelectTool());
    Dimension balloon;
    ASSERT_TRUE(SavedOnlyDimension("made", &balloon));
    ASSERT_EQ(balloon.subtype, kCircleBalloon);
    const double madeSize = balloon.size;
    ASSERT_GT(madeSize, 0);
    ASSERT_GT(std::fabs(madeSize - 1), 0.1) << "the first width must differ from the one typed";
    const std::string text = balloon.texts.empty() ? "" : balloon.texts[0];

    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(place, &dialog))
        << "a double click on the balloon opened no Object Info";
    double width = -1;
    ASSERT_TRUE(WaitUntil([&] { return ReadBesideLabel(dialog, "Width", &width); }, seconds(10)));
    EXPECT_NEAR(width, madeSize, 1e-3) << "the page shows the balloon's width";
    ASSERT_TRUE(TypeBesideLabel(dialog, "Width", "1"));
    ClickObjectInfoApply(dialog);
    int ink = 0;
    EXPECT_TRUE(WaitForScreen(
        "the balloon widened",
        [&](const QImage& s) {
            ink = InkNear(empty, s, place, kBalloonReach);
            // The circle doubles; the leader and the text stay as they were.
            return ink > madeInk * 5 / 4;
        },
        seconds(15)))
        << "the balloon's ink is " << ink << " pixels, " << madeInk << " before";
    ASSERT_TRUE(SavedOnlyDimension("wide", &balloon));
    EXPECT_NEAR(balloon.size, 1, 1e-9);
    EXPECT_EQ(balloon.subtype, kCircleBalloon);

    // The shape list: the datum target, which takes a second text.
    ASSERT_TRUE(ClickBesideLabel(dialog, "Shape"));
    const QRect below(dialog.frame.left(), dialog.frame.top(), dialog.frame.width(), dialog.frame.height());
    ASSERT_TRUE(ClickText("the shape list", below, "Target"));
    std::vector<TextLine> lines;
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(dialog.frame), dialog.frame);
            return FindText(lines, "Second text");
        },
        seconds(10)))
        << JoinWords(lines);
    ASSERT_TRUE(TypeBesideLabel(dialog, "Second text", "B"));
    ClickObjectInfoApply(dialog);
    EXPECT_TRUE(
        WaitUntil([&] { return SavedOnlyDimension("target", &balloon) && balloon.subtype == kDatumTarget; },
                  seconds(20)))
        << "the saved balloon's subtype is " << balloon.subtype;
    ASSERT_GE(balloon.texts.size(), 2u);
    EXPECT_EQ(balloon.texts[0], text);
    EXPECT_EQ(balloon.texts[1], "B");

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil(
        [&] { return SavedOnlyDimension("unshaped", &balloon) && balloon.subtype == kCircleBalloon; },
        seconds(20)))
        << "after Undo the saved balloon's subtype is " << balloon.subtype;
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil(
        [&] { return SavedOnlyDimension("narrow", &balloon) && std::fabs(balloon.size - madeSize) < 1e-9; },
        seconds(20)))
        << "after a second Undo the saved size is " << balloon.size;
}
