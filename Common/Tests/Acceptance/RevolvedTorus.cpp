// A drawing holding a revolve solid (a circle of radius 0.5 about (2, 0, 0) revolved about the z axis, as
// the revolve command makes it) and a path sweep (a circle swept along a line) is opened: the torus shows
// shaded. Saved, the torus holds 2 pi^2 R r^2 and the sweep its cylinder, and the drawing no more entities
// than it had: the profile copies placed along the path never reach it. The torus picked and cut goes from
// the screen, and Undo brings it back; saved, the program ended and started again with that file, the
// drawing saves the same torus again.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

namespace {

constexpr double kTorusVolume = 2 * kPi * kPi * 2 * 0.25;
constexpr double kCylinderVolume = kPi * 0.25 * 4;

} // namespace

TEST_F(ConeScenario, RevolvedTorus) {
    const std::string drawing = FilesFolder() + "/torus.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/RevolvedTorus.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect torus;
    int shown = 0;
    // The torus's reds by a wide margin: the yellow sweep is no red.
    ASSERT_TRUE(WaitForScreen(
        "torus shown",
        [&](const QImage& screen) {
            torus = BoxOfReds(screen, Area(), 40, &shown);
            return torus.width() > 40 && torus.height() > 20;
        },
        seconds(10)));
    QImage settled;
    ASSERT_TRUE(WaitForStillCone("torus settled", &settled));
    torus = BoxOfReds(settled, Area(), 40, &shown);

    auto find = [](const std::vector<SolidVolume>& solids, int subtype) {
        for (const SolidVolume& s : solids)
            if (s.subtype == subtype)
                return s;
        return SolidVolume{0, -1, {0, 0, 0}};
    };
    const std::string firstFile = FilesFolder() + "/torus-saved.mvu";
    ASSERT_TRUE(SaveAs(firstFile));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(firstFile, &solids));
    EXPECT_EQ(solids.size(), 2u);
    EXPECT_NEAR(find(solids, 1).volume, kTorusVolume, 0.01);
    EXPECT_NEAR(find(solids, 3).volume, kCylinderVolume, 0.01);

    // On the ring, a tenth of the way in from its left edge.
    const QPoint onRing(torus.left() + torus.width() / 10, torus.center().y());
    desktop.Glide(onRing.x(), onRing.y());
    desktop.Click(onRing.x(), onRing.y());
    // Selected, the torus's edges show in the selection colour (thousands of pixels of its outline and
    // seams); only then does Edit > Cut have it to take.
    const int plainRed = CountColour(settled, Area(), kRed);
    int selectedRed = 0;
    ASSERT_TRUE(WaitForScreen(
        "torus selected",
        [&](const QImage& screen) {
            selectedRed = CountColour(screen, Area(), kRed);
            return selectedRed > plainRed + 1000;
        },
        seconds(10)))
        << selectedRed << " pixels in the selection colour, " << plainRed << " before the click";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Cut"));
    int left = 0;
    EXPECT_TRUE(WaitForScreen(
        "torus cut away",
        [&](const QImage& screen) {
            BoxOfReds(screen, Area(), 40, &left);
            return left < shown / 20;
        },
        seconds(10)))
        << left << " red pixels left of " << shown;
    desktop.Key("z", Control);
    int back = 0;
    EXPECT_TRUE(WaitForScreen(
        "torus back after Undo",
        [&](const QImage& screen) {
            BoxOfReds(screen, Area(), 40, &back);
            return back > shown / 2;
        },
        seconds(10)))
        << back << " red pixels after Undo, " << shown << " at first";

    const std::string undoneFile = FilesFolder() + "/torus-undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    ASSERT_TRUE(ReadSolidVolumes(undoneFile, &solids));
    const SolidVolume before = find(solids, 1);
    EXPECT_NEAR(before.volume, kTorusVolume, 0.01);

    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";
    EXPECT_EQ(exitCode, 0);

    ASSERT_TRUE(StartAndWait({undoneFile}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForScreen(
        "reopened", [&](const QImage& screen) { return BoxOfReds(screen, Area(), 40).width() > 40; },
        seconds(10)));
    const std::string reopenedFile = FilesFolder() + "/torus-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopenedFile));
    ASSERT_TRUE(ReadSolidVolumes(reopenedFile, &solids));
    const SolidVolume after = find(solids, 1);
    EXPECT_NEAR(after.volume, before.volume, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(after.centroid[i], before.centroid[i], 1e-6);
}
