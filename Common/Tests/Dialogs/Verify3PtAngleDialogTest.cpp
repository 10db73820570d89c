// The three-point angle inquiry: the angle at the second point in both senses about Z.
#include "Dialogs/Verify3PtAngleDialog.h"

#include "InquiryTestSupport.h"
#include "UserIo/DialogPickStep.h"

namespace {

using Verify3PtAngleTest = InquiryTest;

TEST_F(Verify3PtAngleTest, ARightAngleShowsBothSensesAndCoincidentPointsChangeNothing) {
    Verify3PtAngleDialog dialog(0, 1);
    ASSERT_NE(dialog.PickStep(), nullptr);
    Open(dialog);
    const struct {
        Vec3 points[3];
        int16_t measured;
        const char* otherSense; // edit 103
        const char* angle;      // edit 105
    } picks[] = {
        {{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, 0, "0", "0"},    // nothing measured yet
        {{{5, 1, 0}, {1, 1, 0}, {1, 4, 0}}, 1, "270", "90"}, // turned positively
        {{{1, 4, 0}, {1, 1, 0}, {5, 1, 0}}, 1, "90", "270"}, // the same points reversed
        {{{2, 2, 0}, {2, 2, 0}, {7, 7, 0}}, 0, "90", "270"}, // coincident: unchanged
        {{{1, 0, 0}, {0, 0, 0}, {-1, 1, 0}}, 1, "225", "135"},
    };
    for (const auto& pick : picks) {
        EXPECT_EQ(dialog.PickStep()->Measure(pick.points), pick.measured);
        EXPECT_EQ(Shown(dialog, 103), pick.otherSense);
        EXPECT_EQ(Shown(dialog, 105), pick.angle);
    }
    Click(dialog, kIdOk);
    EXPECT_TRUE(dialog.IsEnded());
}

} // namespace
