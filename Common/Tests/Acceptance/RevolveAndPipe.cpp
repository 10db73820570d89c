// A circle of radius 1 revolved from the Solid Profiles flyout about a polyline 3 from its centre in its
// plane: a torus of 2 pi^2 3 on disk, and half of it once an angle of 180 is typed on its fields. Then a
// pipe of outer diameter 1 and inner diameter 0.5, typed on the prompt bar (its fields "Diameter:" and
// "Inner:"), along a line 10 long: 10 pi (0.25 - 0.0625) on disk; a new inner diameter typed on the pipe's
// fields changes it.
#include "Acceptance/Driver/ProfileScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(ProfileScenario, RevolveAndPipe) {
    constexpr double kPi = 3.14159265358979323846;
    auto volumeOf = [](const std::vector<SolidVolume>& solids, int subtype) {
        for (const SolidVolume& s : solids)
            if (s.subtype == subtype)
                return s.volume;
        return -1.0;
    };
    QImage shown;
    ASSERT_TRUE(OpenProfileDrawing("ProfileRevolvePipe.mvu", {kGreen, kMagenta, kOrange}, &shown));
    const QRect circle = BoxOfColour(shown, Area(), kGreen);
    ASSERT_TRUE(PickProfileTool(Revolve, "Pick the profile to revolve"));
    ASSERT_TRUE(ClickCurve(shown, kGreen, "circle"));
    ASSERT_TRUE(WaitForPrompt("polyline to revolve about"));
    ASSERT_TRUE(ClickCurve(shown, kMagenta, "axis"));
    // The torus reaches round the axis to the other side, where nothing was drawn.
    const QRect mirrored(2 * BoxOfColour(shown, Area(), kMagenta).center().x() - circle.right(), circle.top(),
                         circle.width(), circle.height());
    ASSERT_TRUE(
        WaitForSolid("the torus", mirrored.adjusted(4, 4, -4, -4), mirrored.width() * mirrored.height() / 8));
    std::vector<SolidVolume> solids = SavedSolids("revolved.mvu");
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_EQ(solids[0].subtype, 1);
    EXPECT_NEAR(solids[0].volume, 2 * kPi * kPi * 3, 0.01);
    // The revolve just made is on the bar: an angle of 180 typed there makes it half a torus.
    ASSERT_TRUE(TypeIntoField("Angle:", "180"));
    solids = SavedSolids("half.mvu");
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_NEAR(solids[0].volume, kPi * kPi * 3, 0.01) << "the typed angle did not reach the revolve";

    ASSERT_TRUE(PickProfileTool(Pipe, "curve the pipe runs along"));
    ASSERT_TRUE(TypeIntoField("Diameter:", "1", "Tab"));
    ASSERT_TRUE(TypeIntoField("Inner:", "0.5"));
    ASSERT_TRUE(ClickCurve(shown, kOrange, "path"));
    const QRect path = BoxOfColour(shown, Area(), kOrange);
    ASSERT_TRUE(WaitForSolid("the pipe", path.adjusted(10, 0, -10, 0), path.width() / 2));
    solids = SavedSolids("piped.mvu");
    ASSERT_EQ(solids.size(), 2u);
    EXPECT_NEAR(volumeOf(solids, 217), 10 * kPi * (0.25 - 0.0625), 0.01);
    EXPECT_NEAR(volumeOf(solids, 1), kPi * kPi * 3, 0.01) << "the half torus stays as it was";

    // The pipe just made is on the bar: a thinner wall typed there changes it.
    ASSERT_TRUE(TypeIntoField("Inner:", "0.8"));
    solids = SavedSolids("thinner.mvu");
    EXPECT_NEAR(volumeOf(solids, 217), 10 * kPi * (0.25 - 0.16), 0.01);
}
