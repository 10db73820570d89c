// A shaded cone, selected as it is made, is deselected by a click on empty space with the Select tool and
// selected again by a click on its face: selected, its edges show in the selection colour (red).
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

namespace {

// The cone's outline and seam in the selection colour.
constexpr int kSelectedEdges = 300;

} // namespace

TEST_F(ConeScenario, ClickSelectsCone) {
    ASSERT_GT(MakeShadedCone(), 0);
    TopWindow bar;
    QPoint cell;
    ASSERT_TRUE(FindToolBar(&bar));
    ASSERT_TRUE(FindIcon(desktop.Grab(), bar.frame, "SELECT_TOOL", &cell)) << "no Select tool cell";
    desktop.Click(cell.x(), cell.y());

    const QPoint empty = Area().topLeft() + QPoint(60, 60);
    desktop.Glide(empty.x(), empty.y());
    desktop.Click(empty.x(), empty.y());
    int red = 0;
    QImage plain;
    ASSERT_TRUE(WaitForScreen(
        "the cone deselected",
        [&](const QImage& s) {
            red = CountColour(s, Area(), kRed);
            return red < kSelectedEdges;
        },
        seconds(10), &plain))
        << "a click on empty space left " << red << " pixels in the selection colour";

    // Off the apex, on the cone's sloping face.
    const QPoint onFace = Area().center() + QPoint(40, 25);
    desktop.Glide(onFace.x(), onFace.y());
    desktop.Click(onFace.x(), onFace.y());
    EXPECT_TRUE(WaitForScreen(
        "the cone selected",
        [&](const QImage& s) {
            red = CountColour(s, Area(), kRed);
            return red > CountColour(plain, Area(), kRed) + kSelectedEdges;
        },
        seconds(10)))
        << "a click on the cone's face left " << red << " pixels in the selection colour";
}
