// The slab from the Solid Primitives flyout: four corners clicked in the drawing window and Enter make a
// slab, which shows; the tool then takes a second outline of four corners, half as wide and two thirds as
// high. Saved, the drawing holds the two slabs, prisms of their outlines: of one thickness (their centroids
// at one height), their volumes in the ratio of the clicked outlines' areas, and the first one's volume
// over its clicked area and thickness gives the view's scale, at which the two centroids lie as far apart
// as the outlines' middles were clicked.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

// Corners are clicked on whole pixels: the areas' ratio and the scale to a pixel in some 200.
constexpr double kSlabRelative = 0.01;

} // namespace

TEST_F(ConeScenario, SlabBuildsPrism) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    int before = 0;
    ASSERT_TRUE(WaitForCone(
        "empty drawing", [](int) { return true; }, &before));
    const QRect area = Area();
    auto at = [&](int tenthsAcross, int tenthsDown) {
        return QPoint(area.left() + area.width() * tenthsAcross / 10,
                      area.top() + area.height() * tenthsDown / 10);
    };
    const QRect first(at(3, 3), at(7, 6)), second(at(3, 7), at(5, 9));
    ASSERT_TRUE(ClickSlab({first.topLeft(), first.topRight(), first.bottomRight(), first.bottomLeft()}));
    int shown = 0;
    EXPECT_TRUE(WaitForCone(
        "slab shown", [&](int n) { return n > before + 5000; }, &shown))
        << shown << " pixels, " << before << " before";
    ASSERT_TRUE(WaitForPrompt("Pick the corners of the slab's outline"));
    for (const QPoint& p : {second.topLeft(), second.topRight(), second.bottomRight(), second.bottomLeft()}) {
        desktop.Glide(p.x(), p.y());
        desktop.Click(p.x(), p.y());
    }
    desktop.Key("Return");
    int both = 0;
    EXPECT_TRUE(WaitForCone(
        "second slab shown", [&](int n) { return n > shown + 2000; }, &both))
        << both << " pixels, " << shown << " with the first slab";

    const std::string path = FilesFolder() + "/slab.mvu";
    ASSERT_TRUE(SaveAs(path));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(path, &solids));
    ASSERT_EQ(solids.size(), 2u);
    const SolidVolume& a = solids[0];
    const SolidVolume& b = solids[1];
    EXPECT_EQ(a.subtype, 110);
    EXPECT_EQ(b.subtype, 110);
    ASSERT_GT(a.volume, 0);
    ASSERT_GT(b.volume, 0);
    EXPECT_NEAR(a.centroid[2], b.centroid[2], 1e-9) << "the slabs are not of one thickness";
    // QRect's right and bottom are a pixel short of the corners clicked.
    const double areaA = double(first.width() - 1) * (first.height() - 1);
    const double areaB = double(second.width() - 1) * (second.height() - 1);
    EXPECT_NEAR(b.volume / a.volume, areaB / areaA, areaB / areaA * kSlabRelative)
        << "volumes " << a.volume << " and " << b.volume;
    const double thickness = 2 * std::abs(a.centroid[2]);
    ASSERT_GT(thickness, 0);
    const double pixelsPerUnit = std::sqrt(areaA * thickness / a.volume);
    const QPointF apart = QPointF(second.center() - first.center()) / pixelsPerUnit;
    EXPECT_NEAR(b.centroid[0] - a.centroid[0], apart.x(), std::abs(apart.y()) * kSlabRelative)
        << "at " << pixelsPerUnit << " pixels a unit";
    EXPECT_NEAR(a.centroid[1] - b.centroid[1], apart.y(), std::abs(apart.y()) * kSlabRelative)
        << "at " << pixelsPerUnit << " pixels a unit";
}
