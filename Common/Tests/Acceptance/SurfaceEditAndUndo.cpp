// The green skin surface through two circles (a tube 4 across and 3 long, seen from the top) is chosen by
// a click on it, moved 3 along x by an offset typed into the move tool's field, and Edit > Undo puts it
// back; the drawing saved then holds the surface where it lay in the first place.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>
#include <fstream>

using namespace Acceptance;

namespace {

// Points on the tube as the drawing first holds it: circles of radius 2 about the y axis, at y = 0 and
// y = -3.
const char kTubePoints[] = "2 0 0\n-2 -1.5 0\n0 -3 2\n0 -1 -2\n1.4142136 -2 1.4142136\n";

std::string DescribeAt(const QRect& box) {
    return std::to_string(box.width()) + " x " + std::to_string(box.height()) + " pixels at " +
           std::to_string(box.left()) + ", " + std::to_string(box.top());
}

} // namespace

TEST_F(ConeScenario, SurfaceEditAndUndo) {
    const std::string drawing = FilesFolder() + "/surface.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/SkinSurface.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect first;
    ASSERT_TRUE(WaitForScreen(
        "the surface shown",
        [&](const QImage& s) {
            first = BoxOfGreens(s, Area());
            return first.width() > 40 && first.height() > 40;
        },
        seconds(15)))
        << "the surface shows as " << DescribeAt(first);
    // The tube is 3 units long; the window may cut off its left side, not its length.
    const double perUnit = first.height() / 3.0;

    // A click on the middle of the tube with the Select tool chooses it: its edges turn red.
    TopWindow bar;
    QPoint cell;
    ASSERT_TRUE(FindToolBar(&bar));
    ASSERT_TRUE(FindIcon(desktop.Grab(), bar.frame, "SELECT_TOOL", &cell)) << "no Select tool cell";
    desktop.Click(cell.x(), cell.y());
    const QImage plain = Look("the surface not chosen");
    const QPoint onSurface = first.center();
    desktop.Glide(onSurface.x(), onSurface.y());
    desktop.Click(onSurface.x(), onSurface.y());
    int red = 0;
    ASSERT_TRUE(WaitForScreen(
        "the surface chosen",
        [&](const QImage& s) {
            red = CountColour(s, Area(), kRed);
            return red > CountColour(plain, Area(), kRed) + 100;
        },
        seconds(10)))
        << "a click on the surface left " << red << " pixels in the selection colour";

    // Moved 3 along x by the typed offset: the tube, 4 across, now begins one unit left of where it ended,
    // and nothing of it is left where it was.
    ASSERT_TRUE(PickFromFlyout({"XLATE_MOVE", "ROTATE_3PTS", "ROTATE_ANGLE", "XFORM_SCALE", "XFORM_MIRROR"},
                               "XLATE_MOVE"));
    ASSERT_TRUE(WaitForPrompt("move from"));
    ASSERT_TRUE(TypeIntoField("X offset:", "3"));
    QRect moved;
    EXPECT_TRUE(WaitForScreen(
        "the surface moved",
        [&](const QImage& s) {
            moved = BoxOfGreens(s, Area());
            return std::abs(moved.left() - (first.right() - perUnit)) < perUnit / 6 &&
                   std::abs(moved.top() - first.top()) < 5 && std::abs(moved.bottom() - first.bottom()) < 5;
        },
        seconds(15)))
        << "the surface shows as " << DescribeAt(moved) << ", before as " << DescribeAt(first);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    QRect back;
    EXPECT_TRUE(WaitForScreen(
        "the move undone",
        [&](const QImage& s) {
            back = BoxOfGreens(s, Area());
            return std::abs(back.left() - first.left()) < 5 && std::abs(back.right() - first.right()) < 5 &&
                   std::abs(back.top() - first.top()) < 5 && std::abs(back.bottom() - first.bottom()) < 5;
        },
        seconds(15)))
        << "after Undo the surface shows as " << DescribeAt(back) << ", before the move as "
        << DescribeAt(first);

    // On disk: the two circles and the surface, which passes through points of the tube as it first lay.
    const std::string saved = FilesFolder() + "/surface-undone.mvu";
    const std::string points = FilesFolder() + "/tube.txt";
    std::ofstream(points) << kTubePoints;
    ASSERT_TRUE(SaveAs(saved));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(WaitUntil([&] { return ReadDrawingContents(saved, &entities, points) && !entities.empty(); },
                          seconds(20)));
    int surfaces = 0;
    for (const EntityContents& entity : entities)
        if (entity.kind == 15) {
            ++surfaces;
            EXPECT_GE(entity.farthest, 0) << "a point of the tube found no face of the saved surface";
            EXPECT_LT(entity.farthest, 0.01) << "the saved surface is not where it was";
        }
    EXPECT_EQ(surfaces, 1);
    EXPECT_EQ(entities.size(), 3u) << "the saved drawing holds other than the two circles and the surface";
}
