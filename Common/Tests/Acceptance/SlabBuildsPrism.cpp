// The slab from the Solid Primitives flyout: four corners clicked in the drawing window and Enter make a
// slab, which shows; saved, the drawing holds one slab whose body is a prism of its outline.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, SlabBuildsPrism) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    int before = 0;
    ASSERT_TRUE(WaitForCone(
        "empty drawing", [](int) { return true; }, &before));
    ASSERT_TRUE(PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT"}, "SOLID_SLAB"));
    ASSERT_TRUE(WaitForPrompt("Pick the corners of the slab's outline"));
    const QRect area = Area();
    const QPoint corners[] = {
        {area.left() + area.width() * 3 / 10, area.top() + area.height() * 3 / 10},
        {area.left() + area.width() * 7 / 10, area.top() + area.height() * 3 / 10},
        {area.left() + area.width() * 7 / 10, area.top() + area.height() * 6 / 10},
        {area.left() + area.width() * 3 / 10, area.top() + area.height() * 6 / 10},
    };
    for (const QPoint& p : corners) {
        desktop.Glide(p.x(), p.y());
        desktop.Click(p.x(), p.y());
    }
    desktop.Key("Return");
    int shown = 0;
    EXPECT_TRUE(WaitForCone(
        "slab shown", [&](int n) { return n > before + 5000; }, &shown))
        << shown << " pixels, " << before << " before";

    const std::string first = FilesFolder() + "/slab.mvu";
    ASSERT_TRUE(SaveAs(first));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(first, &solids));
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_EQ(solids[0].subtype, 110);
    EXPECT_GT(solids[0].volume, 0);
}
