// The point inquiry: coordinates shown in the drawing's unit, and only the ones really changed stored
// back in inches.
#include "Dialogs/VerifyXYZDialog.h"

#include "InquiryTestSupport.h"
#include "UserIo/DialogPickStep.h"

#include <cstring>

namespace {

class VerifyXYZTest : public InquiryTest {
protected:
    void SetUp() override {
        InquiryTest::SetUp();
        SetUnit(4);
    }
    static bool SameBits(const double* a, const double* b) {
        return std::memcmp(a, b, 3 * sizeof(double)) == 0;
    }
};

TEST_F(VerifyXYZTest, AMillimetreDrawingShowsInchesConvertedAndStoresTypedValuesBackInInches) {
    double point[3] = {1.0, 1.0 / 3.0, -2.0};
    VerifyXYZDialog dialog(point, String(u"Point"), 0, 1);
    Open(dialog);
    EXPECT_EQ(Shown(dialog, 202), "25.4");
    EXPECT_EQ(Shown(dialog, 204), "8.467");
    EXPECT_EQ(Shown(dialog, 206), "-50.8");
    EXPECT_EQ(Shown(dialog, 207), "Point*") << "the pick step marks its group";
    Type(dialog, 202, u"50.8");
    Click(dialog, kIdOk);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.WasChanged(), 1);
    EXPECT_EQ(point[0], 2.0) << "exactly two inches";
    EXPECT_EQ(point[1], 1.0 / 3.0) << "the rounded text did not move Y";
    EXPECT_EQ(point[2], -2.0);
}

TEST_F(VerifyXYZTest, OkWithNothingEditedLeavesThePointBitForBit) {
    double point[3] = {1.0 / 3.0, 2.0 / 7.0, 0.1};
    const double before[3] = {point[0], point[1], point[2]};
    for (int32_t button : {kIdOk, kIdCancel}) {
        VerifyXYZDialog dialog(point, String(), 0, 1);
        int16_t changed = -1;
        SYS_ScriptDialogAnswer(button, [&](SysWindow*) {});
        const int16_t result = dialog.RunModal();
        changed = dialog.WasChanged();
        EXPECT_EQ(result, button == kIdOk ? 1 : 0);
        EXPECT_EQ(changed, 0) << button;
        EXPECT_TRUE(SameBits(point, before)) << button;
    }
}

TEST_F(VerifyXYZTest, TextThatIsNoNumberDisablesOkAndIsNeverStored) {
    double point[3] = {1.0, 2.0, 3.0};
    VerifyXYZDialog dialog(point, String(), 0, 1);
    Open(dialog);
    EXPECT_EQ(Shown(dialog, 207), "Point*") << "text 2271 without a caption";
    Type(dialog, 204, u"abc");
    EXPECT_FALSE(Enabled(dialog, kIdOk));
    Type(dialog, 204, u"25.4");
    EXPECT_TRUE(Enabled(dialog, kIdOk));
    Type(dialog, 206, u"12x");
    EXPECT_FALSE(Enabled(dialog, kIdOk));
    // OK reached anyway writes only the numbers.
    Click(dialog, kIdOk);
    EXPECT_EQ(dialog.WasChanged(), 1);
    EXPECT_EQ(point[0], 1.0);
    EXPECT_DOUBLE_EQ(point[1], 1.0);
    EXPECT_EQ(point[2], 3.0);
}

TEST_F(VerifyXYZTest, APickedPointReachesTheCallerOnlyThroughOk) {
    double point[3] = {0.0, 0.0, 0.0};
    {
        VerifyXYZDialog dialog(point, String(), 0, 1);
        Open(dialog);
        dialog.PickStep()->ShowPoint(Vec3{1, 2, 0});
        EXPECT_EQ(Shown(dialog, 202), "25.4");
        EXPECT_EQ(point[0], 0.0) << "not before OK";
        Click(dialog, kIdCancel, kEventMouseButton);
        EXPECT_FALSE(dialog.IsEnded()) << "a mouse button on Cancel is no click";
        Click(dialog, kIdCancel);
        EXPECT_TRUE(dialog.IsEnded());
    }
    EXPECT_EQ(point[0], 0.0) << "Cancel stores nothing";
    VerifyXYZDialog dialog(point, String(), 0, 1);
    Open(dialog);
    dialog.PickStep()->ShowPoint(Vec3{1, 2, 0});
    Click(dialog, kIdOk);
    EXPECT_EQ(dialog.WasChanged(), 1);
    EXPECT_DOUBLE_EQ(point[0], 1.0);
    EXPECT_DOUBLE_EQ(point[1], 2.0);
    EXPECT_EQ(point[2], 0.0);
}

} // namespace
