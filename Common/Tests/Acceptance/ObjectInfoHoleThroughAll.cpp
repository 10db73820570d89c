// A millimetre drawing holding a plain hole of diameter 10 and depth 20 in a 40 x 40 x 30 block is opened
// and the hole double-clicked: Object Info shows its depth 20. Choosing "Through All" in the end list
// empties the depth; Apply gives the saved hole end type 1 and the block's volume less the whole 30 mm deep
// bore, pi 5^2 30 mm^3. Edit > Undo brings back the blind hole and its volume.
#include "Acceptance/FeaturePageScenario.h"

using namespace Acceptance;

namespace {

constexpr double kThroughMm = 1 / 25.4;
constexpr double kThroughBlock = 40 * 40 * 30 * kThroughMm * kThroughMm * kThroughMm;
constexpr double kThroughBore = kPi * 25 * kThroughMm * kThroughMm * kThroughMm;
// Volumes on disk are compared to within a millionth of a cubic inch.
constexpr double kThroughTolerance = 1e-6;

} // namespace

TEST_F(FeaturePageScenario, ObjectInfoHoleThroughAll) {
    QImage still;
    ASSERT_TRUE(StartWithFixture("HoleInBlock.mvu", &still));
    ASSERT_TRUE(ChooseMillimetres());

    // Seen from above, on the hole's bottom half way out from its axis (as the counterbore scenario picks).
    const QRect box = BoxOfReds(Look("hole drawing"), Area());
    const QPoint inHole(box.center().x() + box.width() / 32, box.center().y() + box.width() / 32);
    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(inHole, &dialog))
        << "a double click on the hole opened no Object Info";
    ASSERT_TRUE(WaitForNumberBeside(dialog, "Depth", 20)) << "the blind hole's depth";

    // The entry "Through All" reads as two words; "Through" is in no other entry.
    ASSERT_TRUE(ChooseBesideLabel(dialog, "End", "Through"));
    double depth = 0;
    EXPECT_TRUE(WaitUntil([&] { return !ReadBesideLabel(dialog, "Depth", &depth); }, seconds(10)))
        << "a hole through all still shows the depth " << depth;

    ClickObjectInfoApply(dialog);
    SolidVolume through{};
    ASSERT_TRUE(SavedSolidOf("through.mvu", 212, &through));
    EXPECT_EQ(through.optionWords[3], 1) << "the end type";
    EXPECT_NEAR(through.volume, kThroughBlock - kThroughBore * 30, kThroughTolerance)
        << "the hole does not run through the block";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume undone{};
    ASSERT_TRUE(SavedSolidOf("undone.mvu", 212, &undone));
    EXPECT_EQ(undone.optionWords[3], 0) << "Undo did not make the hole blind again";
    EXPECT_NEAR(undone.volume, kThroughBlock - kThroughBore * 20, kThroughTolerance);
    EXPECT_NEAR(undone.values[1], 20 * kThroughMm, 1e-9) << "the depth, inches";
}
