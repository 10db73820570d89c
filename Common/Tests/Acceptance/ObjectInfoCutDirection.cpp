// A drawing holding a 10-inch block with a circle of radius 2 cut 4 deep into the middle of its top is opened
// and the cut's floor double-clicked: Object Info shows the cut's draft angle 0 and its direction 0, 0, -1.
// A distance of 6 applied deepens the hole (the saved volume 1000 - pi 4 6). A direction of 0, 0, 0 applied
// is refused with a box captioned "Invalid Input" that names it, and the saved cut is as it was. A direction
// of 0, 0, -2 applied is stored as the unit vector 0, 0, -1. Edit > Undo twice gives back the distance of 4:
// the refused Apply left no step of its own.
#include "Acceptance/FeaturePageScenario.h"

using namespace Acceptance;

namespace {

double CutBlockVolume(double depth) {
    return 1000 - kPi * 4 * depth;
}
// Volumes on disk are compared to within a millionth of a cubic inch.
constexpr double kCutTolerance = 1e-6;

} // namespace

class CutDirectionScenario : public FeaturePageScenario {
protected:
    // Types the text into the page's first field, the distance's, whose label the reader misses beside the
    // tabs: the rows stand evenly spaced, so it lies a row above "Draft angle" as "Direction X" lies a row
    // below.
    bool TypeDistance(const TopWindow& dialog, const std::string& text) {
        QRect angle, direction;
        if (!FindLabel(dialog, "Draft angle", &angle) || !FindLabel(dialog, "Direction X", &direction))
            return false;
        const QPoint field(angle.right() + 30, 2 * angle.center().y() - direction.center().y());
        desktop.Glide(field.x(), field.y());
        desktop.Click(field.x(), field.y());
        desktop.Key("a", Control);
        desktop.Key("BackSpace");
        desktop.Type(text);
        return true;
    }
    // Types the three components, x beside its label and y and z in the two fields Tab reaches after it
    // (the reader tells the y and z labels apart badly).
    bool TypeDirection(const TopWindow& dialog, const std::string& x, const std::string& y,
                       const std::string& z) {
        if (!TypeBesideLabel(dialog, "Direction X", x))
            return false;
        for (const std::string& component : {y, z}) {
            desktop.Key("Tab");
            desktop.Key("a", Control);
            desktop.Key("BackSpace");
            desktop.Type(component);
        }
        return true;
    }
};

TEST_F(CutDirectionScenario, ObjectInfoCutDirection) {
    QImage still;
    ASSERT_TRUE(StartWithFixture("CutInBlock.mvu", &still));
    // Seen from above, on the cut's floor (a face the cut made; the top around it is the block's), off its
    // axis: the hole is a fifth of the block's width across.
    const QRect box = BoxOfReds(still, Area());
    const QPoint onFloor(box.center().x() + box.width() / 20, box.center().y() + box.width() / 20);
    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(onFloor, &dialog))
        << "a double click on the cut opened no Object Info";
    EXPECT_TRUE(WaitForNumberBeside(dialog, "Draft angle", 0));
    EXPECT_TRUE(WaitForNumberBeside(dialog, "Direction X", 0));

    ASSERT_TRUE(TypeDistance(dialog, "6"));
    ClickObjectInfoApply(dialog);
    SolidVolume deeper{};
    ASSERT_TRUE(SavedSolidOf("deeper.mvu", 218, &deeper));
    EXPECT_NEAR(deeper.values[0], 6, 1e-9) << "the distance";
    EXPECT_NEAR(deeper.volume, CutBlockVolume(6), kCutTolerance);

    ASSERT_TRUE(TypeDirection(dialog, "0", "0", "0"));
    const std::set<unsigned long> windows = WindowIds();
    ClickObjectInfoApply(dialog);
    TopWindow refusal;
    ASSERT_TRUE(WaitForNewWindow(windows, &refusal)) << "no box refused the direction of 0, 0, 0";
    const std::string text = JoinText(ReadWindowText(refusal));
    EXPECT_TRUE(Reads(refusal.title + " " + text, "Invalid Input"))
        << "the box reads: " << refusal.title << " " << text;
    EXPECT_TRUE(Reads(text, "direction of 0, 0, 0")) << "the box reads: " << text;
    ASSERT_TRUE(DismissBox(refusal));
    SolidVolume refused{};
    ASSERT_TRUE(SavedSolidOf("refused.mvu", 218, &refused));
    EXPECT_NEAR(refused.values[6], -1, 1e-9) << "the refused direction was written";
    EXPECT_NEAR(refused.volume, CutBlockVolume(6), kCutTolerance);

    ASSERT_TRUE(TypeDirection(dialog, "0", "0", "-2"));
    ClickObjectInfoApply(dialog);
    SolidVolume unit{};
    ASSERT_TRUE(SavedSolidOf("unit.mvu", 218, &unit));
    EXPECT_NEAR(unit.values[4], 0, 1e-12);
    EXPECT_NEAR(unit.values[5], 0, 1e-12);
    EXPECT_NEAR(unit.values[6], -1, 1e-12) << "the direction was not stored as a unit vector";
    EXPECT_NEAR(unit.volume, CutBlockVolume(6), kCutTolerance);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume first{};
    ASSERT_TRUE(SavedSolidOf("first.mvu", 218, &first));
    EXPECT_NEAR(first.values[0], 6, 1e-9) << "the first Undo took back more than the direction";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume second{};
    ASSERT_TRUE(SavedSolidOf("second.mvu", 218, &second));
    EXPECT_NEAR(second.values[0], 4, 1e-9) << "the second Undo did not take the distance back";
    EXPECT_NEAR(second.volume, CutBlockVolume(4), kCutTolerance);
}
