// On the drawing of two coaxial circles of radius 1, 2 apart (seen from the top, edge on), the Surface
// flyout's skin cell and a click on each circle skin an open surface through them: saved, one skin surface
// of the cylinder side's area 2 pi x 1 x 2 = 4 pi (within 0.05), linked to no solid. Edit > Undo takes it
// away (the drawing saved then holds no surface), and the circles are still there to skin again.
#include "Acceptance/Driver/ProfileScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(ProfileScenario, SurfaceSkinTwoCircles) {
    constexpr double kFourPi = 4 * 3.14159265358979323846;
    QImage shown;
    ASSERT_TRUE(OpenProfileDrawing("ProfileSkin.mvu", {kGreen, kMagenta}, &shown));
    const QRect left = BoxOfColour(shown, Area(), kGreen);
    const QRect right = BoxOfColour(shown, Area(), kMagenta);
    // The flyout's icons look much alike: the skin is its third of nine cells.
    ASSERT_TRUE(PickFlyoutCell({"PLANESURF", "SURFACE_REVOLVE_2PTS", "TUBE"}, 2, 9));
    ASSERT_TRUE(WaitForPrompt("section curves")) << "the skin cell did not ask for its sections";
    ASSERT_TRUE(ClickCurve(shown, kGreen, "first circle"));
    ASSERT_TRUE(ClickCurve(shown, kMagenta, "second circle"));
    const QRect between(QPoint(left.right() + 6, left.top() + 4),
                        QPoint(right.left() - 6, right.bottom() - 4));
    ASSERT_TRUE(WaitForSolid("the skin surface", between, between.width() * between.height() / 2));

    int saves = 0;
    std::vector<EntityContents> entities;
    auto surfaces = [&] {
        SavedSolids("skin" + std::to_string(++saves) + ".mvu", &entities);
        std::vector<EntityContents> found;
        for (const EntityContents& e : entities)
            if (e.kind == 15)
                found.push_back(e);
        return found;
    };
    std::vector<EntityContents> skins;
    ASSERT_TRUE(WaitUntil([&] { return (skins = surfaces()).size() == 1; }, seconds(20)))
        << skins.size() << " surfaces saved";
    EXPECT_NEAR(skins[0].area, kFourPi, 0.05);
    auto circles = [&] {
        int n = 0;
        for (const EntityContents& e : entities)
            n += e.kind == 10 ? 1 : 0;
        return n;
    };
    const int circlesWithSkin = circles();
    std::vector<SolidVolume> solids = SavedSolids("skin-solids.mvu");
    EXPECT_TRUE(solids.empty()) << "the skin made a solid too";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil([&] { return surfaces().empty(); }, seconds(20))) << "Undo left the skin surface";
    EXPECT_EQ(circles(), circlesWithSkin) << "Undo took section circles away with the skin";
}
