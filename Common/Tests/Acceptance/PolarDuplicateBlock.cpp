// The polar duplicate on a block chosen by a click: 4 items over the dialog's full circle, about a centre
// picked in the drawing while the dialog is open. The saved drawing then holds four blocks whose centroids
// lie a quarter turn apart on one circle about the picked centre.
#include "Acceptance/Driver/ConeScenario.h"

#include <algorithm>
#include <cmath>

using namespace Acceptance;

namespace {

// The dialog's 284 by 236 layout, scaled to its window.
QPoint AtPolar(const TopWindow& dialog, int x, int y) {
    return QPoint(dialog.frame.left() + dialog.frame.width() * x / 284,
                  dialog.frame.top() + dialog.frame.height() * y / 236);
}

} // namespace

TEST_F(ConeScenario, PolarDuplicateBlock) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT"}, "BLOCKUIO_3PT"));
    ASSERT_TRUE(WaitForPrompt("Block in a box"));
    const std::vector<QPoint> cells = SubToolCells();
    ASSERT_EQ(cells.size(), 3u) << "the block's three sub-tools";
    desktop.Click(cells[0].x(), cells[0].y());
    ASSERT_TRUE(WaitForPrompt("Block by base centre"));
    const QPoint block = Area().center() + QPoint(Area().width() / 8, Area().height() / 8);
    desktop.Glide(block.x(), block.y());
    desktop.Click(block.x(), block.y());
    ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(10)))
        << "no block after the click";

    // The rotate and polar icons look alike: the polar duplicate is the last of the flyout's six cells.
    ASSERT_TRUE(
        PickFlyoutCell({"XLATE_MOVE", "ROTATE_3PTS", "ROTATE_ANGLE", "XFORM_SCALE", "XFORM_MIRROR"}, 5, 6));
    // The new block is still selected; without a selection the tool asks for one first.
    TopWindow dialog;
    if (!WaitForWindow("Polar Duplicate", &dialog, seconds(3))) {
        ASSERT_TRUE(WaitForPrompt("duplicate around a centre"));
        desktop.Glide(block.x(), block.y());
        desktop.Click(block.x(), block.y());
        ASSERT_TRUE(WaitForWindow("Polar Duplicate", &dialog)) << "the tool opened no dialog";
    }
    // Its fields are typed into once it is painted: its labels read.
    std::vector<TextLine> shown;
    ASSERT_TRUE(WaitForWindowText(dialog, "Items", &shown)) << "the dialog reads:\n" << JoinText(shown);
    const QPoint items = AtPolar(dialog, 98, 28);
    desktop.Click(items.x(), items.y());
    desktop.Key("a", Control);
    desktop.Key("BackSpace");
    desktop.Type("4");

    // The centre's pick is the dialog's first: a click in the drawing, clear of the dialog and the block.
    const QPoint centre(Area().left() + Area().width() / 5, Area().top() + Area().height() * 4 / 5);
    ASSERT_FALSE(dialog.frame.contains(centre)) << "the dialog covers the point to pick";
    const QImage typed = desktop.Grab();
    desktop.Glide(centre.x(), centre.y());
    desktop.Click(centre.x(), centre.y());
    ASSERT_TRUE(WaitForScreen(
        "centre picked", [&](const QImage& s) { return CountChanged(typed, s, dialog.frame) > 20; },
        seconds(10)))
        << "the pick did not reach the centre fields";
    const QImage picked = desktop.Grab();
    const QPoint ok = AtPolar(dialog, 92, 218);
    desktop.Glide(ok.x(), ok.y());
    desktop.Click(ok.x(), ok.y());
    ASSERT_TRUE(WaitForScreen(
        "copies made", [&](const QImage& s) { return CountChanged(picked, s, Area()) > 200; }, seconds(10)))
        << "no copies after OK";

    const std::string made = FilesFolder() + "/polar.mvu";
    ASSERT_TRUE(SaveAs(made));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(made, &solids));
    ASSERT_EQ(solids.size(), 4u) << "4 items are the block and three copies";
    double mx = 0, my = 0;
    for (const SolidVolume& solid : solids) {
        mx += solid.centroid[0] / 4;
        my += solid.centroid[1] / 4;
    }
    const double radius = std::hypot(solids[0].centroid[0] - mx, solids[0].centroid[1] - my);
    ASSERT_GT(radius, 0.1) << "the copies did not go round the picked centre";
    std::vector<double> angles;
    for (const SolidVolume& solid : solids) {
        EXPECT_NEAR(solid.volume, solids[0].volume, 1e-6);
        EXPECT_NEAR(solid.centroid[2], solids[0].centroid[2], 1e-6);
        EXPECT_NEAR(std::hypot(solid.centroid[0] - mx, solid.centroid[1] - my), radius, 1e-6);
        angles.push_back(std::atan2(solid.centroid[1] - my, solid.centroid[0] - mx) * 180 / M_PI);
    }
    // The top view shows the turn: the block lies from the picked centre as it did on the screen (a snap
    // of the clicks moves it by a pixel or two), and so does each copy, a quarter turn on.
    const double seen = std::atan2(centre.y() - block.y(), block.x() - centre.x()) * 180 / M_PI;
    for (double angle : angles) {
        const double off = std::fmod(angle - seen + 720, 90);
        EXPECT_LT(std::min(off, 90 - off), 3) << "the centre is not where it was picked";
    }
    std::sort(angles.begin(), angles.end());
    for (size_t i = 1; i < angles.size(); ++i)
        EXPECT_NEAR(angles[i] - angles[i - 1], 90, 1e-6) << "the items are not a quarter turn apart";
}
