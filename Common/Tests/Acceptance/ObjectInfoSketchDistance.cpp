// A drawing holding a sketch (a container solid of distance 1.5) that draws the red square linked to it is
// opened. A fence round the square takes the square with the sketch, whose page then has no tab; so
// Window > Selection Mask is opened and Solids alone chosen in its types, and the fence, with Window > Object
// Info, then takes the sketch alone: Object Info shows its distance 1.5. 2.75 typed and applied: the saved
// sketch holds 2.75; Edit > Undo gives back 1.5.
#include "Acceptance/FeaturePageScenario.h"

using namespace Acceptance;

namespace {

constexpr int kSketchSubtype = 237;
// The distance is stored in inches as typed (the drawing's unit), so it reads back to the last digit
// written.
constexpr double kDistanceTolerance = 1e-9;

} // namespace

TEST_F(FeaturePageScenario, ObjectInfoSketchDistance) {
    QImage still;
    ASSERT_TRUE(StartWithFixture("SketchSolid.mvu", &still));
    const QRect square = BoxOfReds(still, Area());

    const std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("Window", "Selection Mask"));
    TopWindow palette;
    ASSERT_TRUE(WaitForNewWindow(before, &palette)) << "Window > Selection Mask showed no palette";
    // Of the two types the drawing holds, both chosen at first, Ctrl and a click leave out the square's.
    std::vector<TextLine> words;
    QRect curves;
    ASSERT_TRUE(WaitUntil(
        [&] {
            words = ReadText(desktop.Grab(palette.frame), palette.frame, true);
            return FindText(words, "Polylines", &curves);
        },
        seconds(10)))
        << "the palette lists no curve type: " << JoinText(words);
    desktop.Glide(curves.center().x(), curves.center().y());
    desktop.HoldModifiers(Control, true);
    desktop.Click(curves.center().x(), curves.center().y());
    desktop.HoldModifiers(Control, false);

    TopWindow dialog;
    ASSERT_TRUE(FenceForObjectInfo(square, &dialog));
    TopWindow rows;
    ASSERT_TRUE(PageRows(dialog, &rows));
    // The page's one row stands lower than the row of the other one-row pages: the band is moved down to
    // where the label reads whole; a few pixels higher or lower it cuts the field's frame into the words.
    rows.frame.translate(0, 4);
    rows.frame.setHeight(45);
    EXPECT_TRUE(WaitForNumberBeside(rows, "Wall", 1.5)) << "the sketch's page did not show its distance";

    ASSERT_TRUE(TypeBesideLabel(rows, "Wall", "2.75"));
    ClickObjectInfoApply(dialog);
    SolidVolume typed{};
    ASSERT_TRUE(SavedSolidOf("typed.mvu", kSketchSubtype, &typed));
    EXPECT_NEAR(typed.values[2], 2.75, kDistanceTolerance) << "the stored distance, inches";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume undone{};
    ASSERT_TRUE(SavedSolidOf("undone.mvu", kSketchSubtype, &undone));
    EXPECT_NEAR(undone.values[2], 1.5, kDistanceTolerance) << "one Undo did not give the distance back";
}
