// A millimetre drawing holding a boss of diameter 10 and height 20 on a 40 x 40 x 30 block is opened and the
// boss double-clicked: Object Info shows its diameter 10. A height of 30 typed and applied
// gives the saved boss P2 = 30 mm with its radius of 5 mm kept, and the block's volume and the taller boss,
// pi 5^2 30 mm^3; Edit > Undo gives back the height of 20 and its volume.
#include "Acceptance/FeaturePageScenario.h"

using namespace Acceptance;

namespace {

constexpr double kBossMm = 1 / 25.4;
constexpr double kBossBlock = 40 * 40 * 30 * kBossMm * kBossMm * kBossMm;
constexpr double kBossPerMm = kPi * 25 * kBossMm * kBossMm * kBossMm;
// Volumes on disk are compared to within a millionth of a cubic inch, sizes to within a ten-millionth of
// an inch (the drawing keeps them to about that).
constexpr double kBossTolerance = 1e-6;
constexpr double kBossSizeTolerance = 1e-7;

} // namespace

class BossPageScenario : public FeaturePageScenario {
protected:
    // Types the text into the page's first field, the height's, whose label the reader misses beside the
    // tabs: the rows stand evenly spaced, so it lies a row above "Diameter" as "Length" lies a row below.
    bool TypeHeight(const TopWindow& dialog, const std::string& text) {
        QRect diameter, length;
        if (!FindLabel(dialog, "Diameter", &diameter) || !FindLabel(dialog, "Length", &length))
            return false;
        const QPoint field(diameter.right() + 30, 2 * diameter.center().y() - length.center().y());
        desktop.Glide(field.x(), field.y());
        desktop.Click(field.x(), field.y());
        desktop.Key("a", Control);
        desktop.Key("BackSpace");
        desktop.Type(text);
        return true;
    }
};

TEST_F(BossPageScenario, ObjectInfoBossHeight) {
    QImage still;
    ASSERT_TRUE(StartWithFixture("BossOnBlock.mvu", &still));
    ASSERT_TRUE(ChooseMillimetres());
    // Seen from above, the boss's top stands in the middle of the block.
    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(BoxOfReds(Look("boss drawing"), Area()).center(), &dialog))
        << "a double click on the boss opened no Object Info";
    EXPECT_TRUE(WaitForNumberBeside(dialog, "Diameter", 10));

    ASSERT_TRUE(TypeHeight(dialog, "30"));
    ClickObjectInfoApply(dialog);
    SolidVolume taller{};
    ASSERT_TRUE(SavedSolidOf("taller.mvu", 215, &taller));
    EXPECT_NEAR(taller.values[1], 30 * kBossMm, kBossSizeTolerance) << "the height, inches";
    EXPECT_NEAR(taller.values[0], 5 * kBossMm, kBossSizeTolerance) << "the radius was not kept";
    EXPECT_NEAR(taller.volume, kBossBlock + kBossPerMm * 30, kBossTolerance);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume undone{};
    ASSERT_TRUE(SavedSolidOf("undone.mvu", 215, &undone));
    EXPECT_NEAR(undone.values[1], 20 * kBossMm, kBossSizeTolerance)
        << "one Undo did not take the height back";
    EXPECT_NEAR(undone.volume, kBossBlock + kBossPerMm * 20, kBossTolerance);
}
