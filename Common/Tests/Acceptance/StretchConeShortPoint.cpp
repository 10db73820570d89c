// A shaded cone chosen with Edit > Select All is stretched by the stretch tool of the transformed-copy
// flyout with its third point clicked between the first two, which stretches by nothing: the saved drawing
// holds one stretch solid (subtype 52) of exactly the cone's volume, and the cone beside it as its hidden
// source.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

const std::vector<std::string> kStretchFlyoutCells = {"XLATE_PATH", "XFORM_ALIGN", "XLATE_ARRAY",
                                                      "WARP_STRETCH", "WARP_TWIST"};
constexpr int kStretchSubtype = 52;
constexpr int kStretchResultSubtype = 53;

} // namespace

TEST_F(ConeScenario, StretchConeShortPoint) {
    ASSERT_GT(MakeShadedCone(), 0);
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(WaitForScreen(
        "selected", [&](const QImage& s) { return CountColour(s, Area(), qRgb(255, 0, 0)) > 200; },
        seconds(10)))
        << "Edit > Select All did not mark the cone";
    ASSERT_TRUE(PickFromFlyout(kStretchFlyoutCells, "WARP_STRETCH"));
    ASSERT_TRUE(WaitForPrompt("start of the stretch axis"))
        << "the stretch cell did not start the stretch tool";
    const QPoint start = Area().center() + QPoint(0, Area().height() / 6);
    const QPoint end = Area().center() - QPoint(0, Area().height() / 6);
    const QPoint between = Area().center();
    desktop.Glide(start.x(), start.y());
    desktop.Click(start.x(), start.y());
    ASSERT_TRUE(WaitForPrompt("end of the stretch axis"));
    desktop.Glide(end.x(), end.y());
    desktop.Click(end.x(), end.y());
    ASSERT_TRUE(WaitForPrompt("beyond the axis end"));
    desktop.Glide(between.x(), between.y());
    desktop.Click(between.x(), between.y());
    // The tool asks for the next selection's axis once it has stretched.
    ASSERT_TRUE(WaitForPrompt("start of the stretch axis", seconds(20)));

    const std::string stretched = FilesFolder() + "/stretched.mvu";
    ASSERT_TRUE(SaveAs(stretched));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(stretched, &solids));
    int stretches = 0, sources = 0;
    double stretchVolume = 0, sourceVolume = 0;
    for (const SolidVolume& s : solids) {
        if (s.subtype == kStretchSubtype) {
            ++stretches;
            stretchVolume = s.volume;
        } else if (s.subtype != kStretchResultSubtype) {
            ++sources;
            sourceVolume = s.volume;
        }
    }
    ASSERT_EQ(stretches, 1) << "no one stretch solid was saved";
    ASSERT_EQ(sources, 1) << "the cone was not kept as the source";
    EXPECT_NEAR(stretchVolume, sourceVolume, 1e-3 * sourceVolume) << "a stretch by 0 changed the volume";
}
