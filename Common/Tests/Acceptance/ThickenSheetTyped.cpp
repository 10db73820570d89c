// On the drawing of the unit sheets of a cube (seen from the top), the Solid Utils flyout's thicken cell and
// a click on the cube's square (the top or bottom sheet taken from the Pick Object list) thicken that sheet
// by the default 0.1: saved, a thickened solid of the unit sheet's area times 0.1. A thickness of 0.25 typed
// on the prompt bar rebuilds it to 0.25; a typed 0 changes nothing (it stays 0.25); Edit > Undo takes the
// typed 0.25 back to 0.1.
#include "Acceptance/Driver/BooleanScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(BooleanScenario, ThickenSheetTyped) {
    QImage shown;
    ASSERT_TRUE(OpenProfileDrawing("ProfileStitch.mvu", {}, &shown));
    QRect both;
    ASSERT_TRUE(WaitForScreen(
        "the sheets shaded",
        [&](const QImage& s) {
            both = FilledBox(s);
            return both.width() > 200 && both.height() > 20;
        },
        seconds(10), &shown));
    // The cube's square spans the first sixth of the filled box (x from -3 to -2 of -3 to 3).
    const int unit = both.width() / 6;
    const QPoint inside(both.left() + unit / 2, both.center().y());
    // The thicken cell follows the faces cell on the Solid Utils flyout.
    ASSERT_TRUE(PickUtilsTool(UtilsCell(Faces + 1), "to thicken"));
    desktop.Glide(inside.x(), inside.y());
    const std::set<unsigned long> before = WindowIds();
    desktop.Click(inside.x(), inside.y());
    // The top and the bottom sheet lie under the click: either is a unit square.
    ASSERT_TRUE(ChooseFromPickList(before, "Face")) << "no Pick Object list of the two sheets";
    int saves = 0;
    std::vector<SolidVolume> solids;
    auto thickened = [&] {
        solids = SavedSolids("thick" + std::to_string(++saves) + ".mvu");
        int n = 0;
        double volume = -1;
        for (const SolidVolume& s : solids)
            if (s.subtype == 242) {
                ++n;
                volume = s.volume;
            }
        return n == 1 ? volume : -1.0;
    };
    double volume = -1;
    ASSERT_TRUE(WaitUntil([&] { return std::fabs((volume = thickened()) - 0.1) < 1e-6; }, seconds(20)))
        << "the one thickened solid holds " << volume;

    ASSERT_TRUE(TypeIntoField("Thickness:", "0.25"));
    EXPECT_TRUE(WaitUntil([&] { return std::fabs((volume = thickened()) - 0.25) < 1e-6; }, seconds(20)))
        << "after 0.25 typed the thickened solid holds " << volume;
    ASSERT_TRUE(TypeIntoField("Thickness:", "0"));
    volume = thickened();
    EXPECT_NEAR(volume, 0.25, 1e-6) << "a typed 0 changed the thickness";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil([&] { return std::fabs((volume = thickened()) - 0.1) < 1e-6; }, seconds(20)))
        << "after Undo the thickened solid holds " << volume;
}
