// On a drawing of two coaxial circles of radius 1, 2 apart, the Solid Profiles flyout's skin cell and a
// click on each circle build the skin between them: saved, a skin solid (value 2 of 1.0, a solid and not a
// sheet) of the cylinder's volume 2 pi. Edit > Undo takes it away and Redo brings it back. A circle and
// then a fence round a square of four open lines skin into a second solid through a group of the lines,
// of a volume between the cylinder's 2 pi and the square prism's 8; the program started again with the
// saved drawing saves both skins with the same volumes.
#include "Acceptance/Driver/ProfileScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(ProfileScenario, SkinTwoCirclesAndSquare) {
    constexpr double kTwoPi = 2 * 3.14159265358979323846;
    auto SkinsOf = [](const std::vector<SolidVolume>& solids) {
        std::vector<SolidVolume> skins;
        for (const SolidVolume& s : solids)
            if (s.subtype == 224)
                skins.push_back(s);
        return skins;
    };
    QImage shown;
    ASSERT_TRUE(OpenProfileDrawing("ProfileSkin.mvu", {kGreen, kMagenta, kOrange, kBlue}, &shown));
    const QRect left = BoxOfColour(shown, Area(), kGreen);
    const QRect right = BoxOfColour(shown, Area(), kMagenta);
    ASSERT_TRUE(
        PickFlyoutCell({"SOLID_EXTRUDE", "SOLID_LATHE", "SOLID_SWEEP", "SOLID_PIPE", "SOLID_2RAIL_SWEEP"}, 6,
                       9) &&
        WaitForPrompt("profiles to skin through"));
    ASSERT_TRUE(ClickCurve(shown, kGreen, "first circle"));
    ASSERT_TRUE(ClickCurve(shown, kMagenta, "second circle"));
    const QRect between(QPoint(left.right() + 6, left.top() + 4),
                        QPoint(right.left() - 6, right.bottom() - 4));
    ASSERT_TRUE(WaitForSolid("the skin", between, between.width() * between.height() / 2));

    std::vector<SolidVolume> skins;
    ASSERT_TRUE(
        WaitUntil([&] { return (skins = SkinsOf(SavedSolids("skin.mvu"))).size() == 1; }, seconds(20)))
        << skins.size() << " skins saved";
    EXPECT_NEAR(skins[0].volume, kTwoPi, 0.01);
    EXPECT_EQ(skins[0].values[1], 1.0) << "a solid skin, not a sheet";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil([&] { return SkinsOf(SavedSolids("undone.mvu")).empty(); }, seconds(20)))
        << "Undo left the skin";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    ASSERT_TRUE(
        WaitUntil([&] { return (skins = SkinsOf(SavedSolids("redone.mvu"))).size() == 1; }, seconds(20)))
        << "Redo did not bring the skin back";
    EXPECT_NEAR(skins[0].volume, kTwoPi, 0.01);

    // The skin tool still runs: the circle, then the four lines fenced.
    ASSERT_TRUE(WaitForPrompt("profiles to skin through"));
    ASSERT_TRUE(ClickCurve(shown, kOrange, "third circle"));
    const QRect square = BoxOfColour(shown, Area(), kBlue);
    Fence(square.adjusted(-15, -15, 15, 15));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(WaitUntil(
        [&] { return (skins = SkinsOf(SavedSolids("squared.mvu", &entities))).size() == 2; }, seconds(20)))
        << skins.size() << " skins saved after the square";
    EXPECT_EQ(CountKind(entities, 22, 1), 1) << "the four lines make one group section";
    std::vector<double> volumes{skins[0].volume, skins[1].volume};
    std::sort(volumes.begin(), volumes.end());
    EXPECT_NEAR(volumes[0], kTwoPi, 0.01);
    EXPECT_GT(volumes[1], kTwoPi + 0.1);
    EXPECT_LT(volumes[1], 8 - 0.1);

    const std::string saved = FilesFolder() + "/squared.mvu";
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    std::vector<double> again;
    ASSERT_TRUE(WaitUntil(
        [&] {
            skins = SkinsOf(SavedSolids("reopened.mvu"));
            again.clear();
            for (const SolidVolume& s : skins)
                again.push_back(s.volume);
            std::sort(again.begin(), again.end());
            return again.size() == 2;
        },
        seconds(20)));
    EXPECT_NEAR(again[0], volumes[0], 1e-6);
    EXPECT_NEAR(again[1], volumes[1], 1e-6);
}
