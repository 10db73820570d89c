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
    const QRect area = Area();
    ASSERT_TRUE(ClickSlab({
        {area.left() + area.width() * 3 / 10, area.top() + area.height() * 3 / 10},
        {area.left() + area.width() * 7 / 10, area.top() + area.height() * 3 / 10},
        {area.left() + area.width() * 7 / 10, area.top() + area.height() * 6 / 10},
        {area.left() + area.width() * 3 / 10, area.top() + area.height() * 6 / 10},
    }));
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
