// The mirror tool on a block 5 high standing on the work plane, chosen by a click: its mode "Parallel to
// XY" is chosen from the prompt bar's drop-down, and a click in the drawing puts the mirror plane through the
// point clicked on the work plane. The saved block then lies from -5 to 0: each height z became -z, as the
// centroid of the saved solid shows.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(ConeScenario, MirrorParallelToXY) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT"}, "BLOCKUIO_3PT"));
    ASSERT_TRUE(WaitForPrompt("Block in a box"));
    const std::vector<QPoint> cells = SubToolCells();
    ASSERT_EQ(cells.size(), 3u) << "the block's three sub-tools";
    desktop.Click(cells[0].x(), cells[0].y());
    ASSERT_TRUE(WaitForPrompt("Block by base centre"));
    const QPoint centre = Area().center() + QPoint(Area().width() / 8, Area().height() / 8);
    desktop.Glide(centre.x(), centre.y());
    desktop.Click(centre.x(), centre.y());
    ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(10)))
        << "no block after the click";
    ASSERT_TRUE(TypeIntoField("Height:", "5"));

    const std::string made = FilesFolder() + "/block.mvu";
    ASSERT_TRUE(SaveAs(made));
    std::vector<SolidVolume> before;
    ASSERT_TRUE(ReadSolidVolumes(made, &before));
    ASSERT_EQ(before.size(), 1u);
    ASSERT_NEAR(before[0].centroid[2], 2.5, 1e-6) << "the block is not 5 high on the work plane";

    // The mirror tool asks for what to mirror: a click on the block.
    ASSERT_TRUE(PickFromFlyout({"XLATE_MOVE", "ROTATE_3PTS", "ROTATE_ANGLE", "XFORM_SCALE", "XFORM_MIRROR"},
                               "XFORM_MIRROR"));
    ASSERT_TRUE(WaitForPrompt("Select the entities to mirror"));
    desktop.Glide(centre.x(), centre.y());
    desktop.Click(centre.x(), centre.y());
    ASSERT_TRUE(WaitForPrompt("first point of the mirror line"));
    QRect shown;
    const std::vector<TextLine> bar = ReadPromptBar();
    ASSERT_TRUE(FindText(bar, "Through a Line", &shown)) << JoinText(bar);
    const std::set<unsigned long> beforeList = WindowIds();
    desktop.Glide(shown.center().x(), shown.center().y());
    desktop.Click(shown.center().x(), shown.center().y());
    TopWindow list;
    ASSERT_TRUE(WaitForNewWindow(beforeList, &list)) << "the drop-down did not open";
    const std::vector<TextLine> items = ReadWindowText(list);
    QRect item;
    ASSERT_TRUE(FindText(items, "Parallel to XY", &item)) << JoinText(items);
    desktop.Glide(item.center().x(), item.center().y());
    desktop.Click(item.center().x(), item.center().y());
    ASSERT_TRUE(WaitForPrompt("point of the mirror plane"));

    const QImage still = desktop.Grab();
    desktop.Glide(centre.x(), centre.y());
    desktop.Click(centre.x(), centre.y());
    ASSERT_TRUE(WaitForScreen(
        "mirrored", [&](const QImage& s) { return CountChanged(still, s, Area()) > 50; }, seconds(10)));
    desktop.Key("Escape");

    const std::string mirrored = FilesFolder() + "/mirrored.mvu";
    ASSERT_TRUE(SaveAs(mirrored));
    std::vector<SolidVolume> after;
    ASSERT_TRUE(ReadSolidVolumes(mirrored, &after));
    ASSERT_EQ(after.size(), 1u) << "the mirror made no copy";
    EXPECT_NEAR(after[0].volume, before[0].volume, 1e-6);
    EXPECT_NEAR(after[0].centroid[0], before[0].centroid[0], 1e-6);
    EXPECT_NEAR(after[0].centroid[1], before[0].centroid[1], 1e-6);
    EXPECT_NEAR(after[0].centroid[2], -before[0].centroid[2], 1e-6) << "z did not become -z";
}
