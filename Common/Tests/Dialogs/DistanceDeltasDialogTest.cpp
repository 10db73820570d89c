// The distance inquiry: values handed in or measured by its pick step, shown in the drawing's unit,
// and the shared OK that only a click ends.
#include "Dialogs/DistanceDeltasDialog.h"

#include "InquiryTestSupport.h"
#include "UserIo/DialogPickStep.h"

#include <vector>

namespace {

using DistanceDeltasTest = InquiryTest;

// Two routes lead into the dialog here. ShowDistanceDeltas runs it whole, so a scripted answer
// reads the controls and presses OK, while a dialog built in the test is opened, measured and
// clicked step by step. Both read the edits through Values, in the order distance, X, Y, Z.
constexpr int32_t kValueEdits[4] = {102, 105, 107, 109};

std::vector<std::string> Values(DialogBase& dialog) {
    std::vector<std::string> shown;
    for (int32_t id : kValueEdits)
        shown.push_back(InquiryTest::Shown(dialog, id));
    return shown;
}

TEST_F(DistanceDeltasTest, ANullRecordShowsNothingAndAnswersZero) {
    // With scripting on, a dialog that ran would find no answer and stop the test.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(ShowDistanceDeltas(nullptr), 0);
}

TEST_F(DistanceDeltasTest, HandedValuesShowUnderTitlesInTheDrawingsUnitUntilOk) {
    const struct {
        int16_t unit;
        const char* distanceTitle;
        const char* deltaTitle;
    } cases[] = {{1, "Distance: (in)", "Deltas (in)"}, {4, "Distance: (mm)", "Deltas (mm)"}};
    for (const auto& c : cases) {
        SetUnit(c.unit);
        std::vector<std::string> shown, titles;
        // The callback runs while the dialog is up, so the texts are copied out here for the
        // checks made after the call returns. An ASSERT inside it leaves only the callback, not
        // the test.
        SYS_ScriptDialogAnswer(kIdOk, [&](SysWindow* window) {
            DialogBase* dialog = DialogOf(window);
            ASSERT_NE(dialog, nullptr);
            shown = Values(*dialog);
            titles = {Shown(*dialog, 101), Shown(*dialog, 103)};
        });
        DistanceDeltas values;
        values.distance = 5;
        values.deltaX = -3;
        values.deltaY = 4;
        values.deltaZ = 0.125;
        EXPECT_EQ(ShowDistanceDeltas(&values), 1) << c.unit;
        EXPECT_EQ(shown, (std::vector<std::string>{"5", "-3", "4", "0.125"})) << c.unit;
        EXPECT_EQ(titles, (std::vector<std::string>{c.distanceTitle, c.deltaTitle})) << c.unit;
    }
}

TEST_F(DistanceDeltasTest, PickedPointsInReverseOrderNegateTheDeltasAndKeepTheDistance) {
    SetUnit(4);
    DistanceDeltasDialog dialog(nullptr, 0, 1);
    ASSERT_NE(dialog.PickStep(), nullptr);
    Open(dialog);
    EXPECT_EQ(Values(dialog), (std::vector<std::string>{"0", "0", "0", "0"})) << "empty until measured";
    // The deltas are second point minus first: (3, -4, 0) inches, length 5. Times 25.4 that shows
    // as 76.2, -101.6, 0 and 127.
    const Vec3 a{1, 2, 3}, b{4, -2, 3}; // 5 inches apart
    dialog.PickStep()->Measure(a, b);
    EXPECT_EQ(Values(dialog), (std::vector<std::string>{"127", "76.2", "-101.6", "0"}));
    dialog.PickStep()->Measure(b, a);
    EXPECT_EQ(Values(dialog), (std::vector<std::string>{"127", "-76.2", "101.6", "0"}));
    dialog.PickStep()->Measure(a, a);
    EXPECT_EQ(Values(dialog), (std::vector<std::string>{"0", "0", "0", "0"}));
}

TEST_F(DistanceDeltasTest, OnlyAClickOnOkEndsTheDialog) {
    // A second argument of 1 leaves the dialog without a pick step, where 0 gave it one.
    DistanceDeltasDialog dialog(nullptr, 1, 1);
    EXPECT_EQ(dialog.PickStep(), nullptr) << "the caller supplies the values";
    Open(dialog);
    // A plain mouse button event on OK must leave the dialog open.
    Click(dialog, kIdOk, kEventMouseButton);
    EXPECT_FALSE(dialog.IsEnded());
    Click(dialog, kIdOk);
    EXPECT_TRUE(dialog.IsEnded());
}

} // namespace
