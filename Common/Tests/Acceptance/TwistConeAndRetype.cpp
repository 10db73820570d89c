// A shaded cone chosen with Edit > Select All is twisted by the twist tool of the transformed-copy flyout
// about an axis of two clicks: the saved drawing holds one twist solid (subtype 51) of the cone's volume,
// for a twist keeps the volume, and the cone stays beside it as its hidden source. An end angle typed
// into the prompt bar rebuilds that same twist solid: still one, of the same volume. Undo takes the new
// angle back and a second Undo the twist itself.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

const std::vector<std::string> kTwistFlyoutCells = {"XLATE_PATH", "XFORM_ALIGN", "XLATE_ARRAY",
                                                    "WARP_STRETCH", "WARP_TWIST"};
constexpr int kTwistSubtype = 51;
constexpr int kResultSubtype = 53;

} // namespace

TEST_F(ConeScenario, TwistConeAndRetype) {
    // The source: the solid that is neither the twist nor the result solid that carries its body.
    const auto SourceVolume = [](const std::vector<SolidVolume>& solids, double* volume) {
        int n = 0;
        for (const SolidVolume& s : solids)
            if (s.subtype != kTwistSubtype && s.subtype != kResultSubtype) {
                ++n;
                *volume = s.volume;
            }
        return n;
    };
    const auto CountOfSubtype = [](const std::vector<SolidVolume>& solids, int subtype, double* volume) {
        int n = 0;
        for (const SolidVolume& s : solids)
            if (s.subtype == subtype) {
                ++n;
                *volume = s.volume;
            }
        return n;
    };
    ASSERT_GT(MakeShadedCone(), 0);
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(WaitForScreen(
        "selected", [&](const QImage& s) { return CountColour(s, Area(), qRgb(255, 0, 0)) > 200; },
        seconds(10)))
        << "Edit > Select All did not mark the cone";
    ASSERT_TRUE(PickFromFlyout(kTwistFlyoutCells, "WARP_TWIST"));
    ASSERT_TRUE(WaitForPrompt("twist axis")) << "the twist cell did not start the twist tool";
    const QImage before = desktop.Grab();
    const QPoint start = Area().center() + QPoint(0, Area().height() / 8);
    const QPoint end = Area().center() - QPoint(0, Area().height() / 8);
    desktop.Glide(start.x(), start.y());
    desktop.Click(start.x(), start.y());
    desktop.Glide(end.x(), end.y());
    desktop.Click(end.x(), end.y());
    int changed = 0;
    ASSERT_TRUE(WaitForScreen(
        "twisted",
        [&](const QImage& s) {
            changed = ConeShapeChanged(before, s);
            return changed > 500;
        },
        seconds(20)))
        << changed << " pixels changed after the axis";

    const std::string twisted = FilesFolder() + "/twisted.mvu";
    ASSERT_TRUE(SaveAs(twisted));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(twisted, &solids));
    double twistVolume = 0, coneVolume = 0;
    ASSERT_EQ(CountOfSubtype(solids, kTwistSubtype, &twistVolume), 1) << "no one twist solid was saved";
    ASSERT_EQ(SourceVolume(solids, &coneVolume), 1) << "the cone was not kept as the source";
    EXPECT_NEAR(twistVolume, coneVolume, 0.001 * coneVolume);

    const QImage twistedPicture = desktop.Grab();
    ASSERT_TRUE(TypeIntoField("End angle:", "30"));
    EXPECT_TRUE(WaitForScreen(
        "twisted less",
        [&](const QImage& s) {
            changed = ConeShapeChanged(twistedPicture, s);
            return changed > 200;
        },
        seconds(20)))
        << changed << " pixels changed after the typed angle";
    const std::string retyped = FilesFolder() + "/retyped.mvu";
    ASSERT_TRUE(SaveAs(retyped));
    ASSERT_TRUE(ReadSolidVolumes(retyped, &solids));
    EXPECT_EQ(CountOfSubtype(solids, kTwistSubtype, &twistVolume), 1)
        << "the angle made a second twist solid";
    EXPECT_NEAR(twistVolume, coneVolume, 0.001 * coneVolume);

    // Undo the angle, then the twist, each seen on the screen: the saved drawing holds the cone alone.
    for (const char* step : {"angle undone", "twist undone"}) {
        const QImage shown = desktop.Grab();
        // A menu read while the picture still settles may miss its item: it is then read again.
        bool chosen = false;
        for (int attempt = 0; attempt < 3 && !chosen; ++attempt)
            chosen = ChooseMenuItem("Edit", "Ctrl+Z");
        ASSERT_TRUE(chosen) << step;
        ASSERT_TRUE(WaitForScreen(
            step,
            [&](const QImage& s) {
                changed = ConeShapeChanged(shown, s);
                return changed > 200;
            },
            seconds(20)))
            << step << ": " << changed << " pixels changed";
    }
    const std::string undone = FilesFolder() + "/undone.mvu";
    ASSERT_TRUE(SaveAs(undone));
    ASSERT_TRUE(ReadSolidVolumes(undone, &solids));
    EXPECT_EQ(CountOfSubtype(solids, kTwistSubtype, &twistVolume), 0) << "two Undos left the twist solid";
    double backVolume = 0;
    EXPECT_EQ(SourceVolume(solids, &backVolume), 1);
    EXPECT_NEAR(backVolume, coneVolume, 1e-6);
}
