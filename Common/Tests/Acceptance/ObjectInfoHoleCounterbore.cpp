// A millimetre drawing holding a plain hole of diameter 10 and depth 20 in a 40 x 40 x 30 block is opened
// and the hole double-clicked: Object Info shows the diameter 10 and depth 20. Choosing the countersunk kind
// proposes a counter diameter of 11 and an angle of 45; choosing the counterbored kind then proposes 11 and
// 4, and Apply gives the saved hole subtype 213 with a counter radius of 5.5 mm and a counterbore depth of
// 4 mm (held in inches) and the block's volume less the ring pi (5.5^2 - 5^2) 4 mm^3. Edit > Undo gives the
// plain hole and its volume back; after Edit > Redo the drawing saved, the program ended and started again
// with it, the hole is still counterbored.
#include "Acceptance/FeaturePageScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

constexpr double kHoleMm = 1 / 25.4;
constexpr double kHoleBlockVolume = (40 * 40 * 30 - kPi * 25 * 20) * kHoleMm * kHoleMm * kHoleMm;
constexpr double kHoleRing = kPi * (5.5 * 5.5 - 25) * 4 * kHoleMm * kHoleMm * kHoleMm;
// Volumes on disk are compared to within a millionth of a cubic inch.
constexpr double kHoleVolumeTolerance = 1e-6;

} // namespace

class HoleCounterboreScenario : public FeaturePageScenario {
protected:
    // The drawing's hole as saved to the path.
    bool SavedHole(const std::string& path, SolidVolume* hole) {
        std::vector<SolidVolume> solids;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids))
            return false;
        for (const SolidVolume& solid : solids)
            if (solid.subtype >= 212 && solid.subtype <= 214) {
                *hole = solid;
                return true;
            }
        Note(path + " holds no hole");
        return false;
    }
    // The number beside the label of the words that stands below the hole's point-angle row, where the
    // counter values are (the hole's own diameter and depth stand above it).
    bool ReadCounterValue(const TopWindow& dialog, const std::string& label, double* value) {
        QRect angle, box;
        if (!FindLabel(dialog, "Draft angle", &angle))
            return false;
        for (int later = 0; later < 3 && FindLabel(dialog, label, &box, later); ++later)
            if (box.center().y() > angle.bottom())
                return ReadBesideLabel(dialog, label, value, later);
        return false;
    }
    // Waits until the counter values read as expected.
    bool WaitForCounterValues(const TopWindow& dialog, const std::string& second, double diameter,
                              double value) {
        double shownDiameter = 0, shownValue = 0;
        const bool shown = WaitUntil(
            [&] {
                return ReadCounterValue(dialog, "Diameter", &shownDiameter) &&
                       ReadCounterValue(dialog, second, &shownValue) &&
                       std::fabs(shownDiameter - diameter) < 1e-9 && std::fabs(shownValue - value) < 1e-9;
            },
            seconds(10));
        if (!shown)
            Note("the counter values read " + std::to_string(shownDiameter) + " and " +
                 std::to_string(shownValue));
        return shown;
    }
};

TEST_F(HoleCounterboreScenario, ObjectInfoHoleCounterbore) {
    QImage still;
    ASSERT_TRUE(StartWithFixture("HoleInBlock.mvu", &still));
    ASSERT_TRUE(ChooseMillimetres());
    SolidVolume made{};
    ASSERT_TRUE(SavedHole(FilesFolder() + "/made.mvu", &made));
    EXPECT_EQ(made.subtype, 212);
    EXPECT_NEAR(made.volume, kHoleBlockVolume, kHoleVolumeTolerance);

    // Seen from above, on the hole's bottom (a face the hole made; the top around it is the block's), half
    // way out from its axis: the hole's circle is an eighth of the block's width across.
    const QRect box = BoxOfReds(Look("hole drawing"), Area());
    const QPoint inHole(box.center().x() + box.width() / 32, box.center().y() + box.width() / 32);
    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(inHole, &dialog))
        << "a double click on the hole opened no Object Info";
    double diameter = 0, depth = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return ReadBesideLabel(dialog, "Diameter", &diameter) && ReadBesideLabel(dialog, "Depth", &depth);
        },
        seconds(10)));
    EXPECT_NEAR(diameter, 10, 1e-9);
    EXPECT_NEAR(depth, 20, 1e-9);

    ASSERT_TRUE(ChooseBesideLabel(dialog, "Kind", "Countersunk"));
    EXPECT_TRUE(WaitForCounterValues(dialog, "Angle", 11, 45)) << "the countersink proposes 11 and 45";
    ASSERT_TRUE(ChooseBesideLabel(dialog, "Kind", "Counterbored"));
    ASSERT_TRUE(WaitForCounterValues(dialog, "Depth", 11, 4)) << "the counterbore proposes 11 and 4";

    const QImage plain = Look("plain hole");
    ClickObjectInfoApply(dialog);
    ASSERT_TRUE(WaitForScreen(
        "counterbore drawn", [&](const QImage& screen) { return CountChanged(plain, screen, box) > 20; },
        seconds(15)));
    SolidVolume applied{};
    ASSERT_TRUE(SavedHole(FilesFolder() + "/applied.mvu", &applied));
    EXPECT_EQ(applied.subtype, 213);
    EXPECT_NEAR(applied.values[3], 5.5 * kHoleMm, 1e-9) << "the counter radius, inches";
    EXPECT_NEAR(applied.values[4], 4 * kHoleMm, 1e-9) << "the counterbore depth, inches";
    EXPECT_NEAR(applied.volume, kHoleBlockVolume - kHoleRing, kHoleVolumeTolerance);

    const QImage bored = Look("counterbored hole");
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(WaitForScreen(
        "undone", [&](const QImage& screen) { return CountChanged(bored, screen, box) > 20; }, seconds(15)));
    SolidVolume undone{};
    ASSERT_TRUE(SavedHole(FilesFolder() + "/undone.mvu", &undone));
    EXPECT_EQ(undone.subtype, 212);
    EXPECT_NEAR(undone.volume, kHoleBlockVolume, kHoleVolumeTolerance);

    const QImage again = Look("undone hole");
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    ASSERT_TRUE(WaitForScreen(
        "redone", [&](const QImage& screen) { return CountChanged(again, screen, box) > 20; }, seconds(15)));
    const std::string redonePath = FilesFolder() + "/redone.mvu";
    SolidVolume redone{};
    ASSERT_TRUE(SavedHole(redonePath, &redone));
    EXPECT_EQ(redone.subtype, 213);
    EXPECT_NEAR(redone.volume, kHoleBlockVolume - kHoleRing, kHoleVolumeTolerance);

    ASSERT_TRUE(ExitProgram());
    ASSERT_TRUE(StartWithRedSolid(redonePath, &still));
    SolidVolume reopened{};
    ASSERT_TRUE(SavedHole(FilesFolder() + "/reopened.mvu", &reopened));
    EXPECT_EQ(reopened.subtype, 213) << "the counterbore did not stay";
    EXPECT_NEAR(reopened.volume, kHoleBlockVolume - kHoleRing, kHoleVolumeTolerance);
}
