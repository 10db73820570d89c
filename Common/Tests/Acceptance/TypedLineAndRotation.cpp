// Typed values as the line and rotate tools take them. In the rubber-band line tool, X 2 and Y 1 typed
// with Enter make a line from (2, 1) along the fields' length (1) and angle (0): the fields describe a
// whole line, and Enter makes it. In the rotate tool the prompt says that the click on the centre turns
// by the Angle field: 90 typed there with Enter, then a click, turns the line a quarter turn, so that the
// saved line runs along Y, one long.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(ConeScenario, TypedLineAndRotation) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    ASSERT_TRUE(WaitForPrompt("start point"));
    ASSERT_TRUE(TypeIntoField("X:", "2", "Tab"));
    ASSERT_TRUE(TypeIntoField("Y:", "1"));
    const std::string typed = FilesFolder() + "/typed.mvu";
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(SaveAs(typed));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(typed, &curves));
    ASSERT_EQ(curves.size(), 1u) << "Enter after X and Y did not make one line";
    const auto& p = curves[0].points;
    ASSERT_EQ(p.size(), 11u);
    EXPECT_NEAR(p.front()[0], 2, 1e-9);
    EXPECT_NEAR(p.front()[1], 1, 1e-9);
    EXPECT_NEAR(p.back()[0], 3, 1e-9) << "not the fields' length along their angle";
    EXPECT_NEAR(p.back()[1], 1, 1e-9);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(PickFromFlyout({"XLATE_MOVE", "ROTATE_3PTS", "ROTATE_ANGLE", "XFORM_SCALE", "XFORM_MIRROR"},
                               "ROTATE_3PTS"));
    ASSERT_TRUE(WaitForPrompt("by the Angle field"))
        << "the rotate tool's prompt does not say what the angle does";
    ASSERT_TRUE(TypeIntoField("Angle:", "90"));
    const QPoint centre = Area().center() + QPoint(0, Area().height() / 4);
    desktop.Glide(centre.x(), centre.y());
    desktop.Click(centre.x(), centre.y());
    const std::string rotated = FilesFolder() + "/rotated.mvu";
    // The rotation is one undo step: waited for as the drawing's title marking it changed since saved.
    ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow("typed.mvu*", nullptr); }, seconds(10)))
        << "the click rotated nothing";
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(SaveAs(rotated));
    ASSERT_TRUE(ReadCurves(rotated, &curves));
    ASSERT_EQ(curves.size(), 1u);
    const auto& q = curves[0].points;
    ASSERT_EQ(q.size(), 11u);
    EXPECT_NEAR(q.back()[0] - q.front()[0], 0, 1e-6) << "the line was not turned by the typed 90 degrees";
    EXPECT_NEAR(q.back()[1] - q.front()[1], 1, 1e-6) << "the line was not turned by the typed 90 degrees";
}
