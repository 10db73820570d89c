// The slider's real range over its integer positions: exact ends, truncation, clamping or refusal, and
// the steps it accepts.
#include "UserIo/SliderControl.h"
#include "Platform/QtControls.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include <vector>

namespace {

class SliderControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_InitDialogClasses());
        dialog = new DialogBase(nullptr, u"Slider", IntRect{100, 100, 400, 200}, kDialogNoOwner);
        slider = new SliderControl(dialog, 101, 0, IntRect{10, 10, 200, 40});
        ASSERT_TRUE(dialog->AddControl(slider));
    }
    void TearDown() override {
        delete dialog;
        QApplication::processEvents();
    }
    uint16_t Position() {
        uint16_t position = 0;
        EXPECT_TRUE(slider->GetPosition(&position));
        return position;
    }

    DialogBase* dialog = nullptr;
    SliderControl* slider = nullptr;
};

TEST_F(SliderControlTest, TheDefaultRangeMapsZeroToOneOntoTenThousandSteps) {
    EXPECT_EQ(slider->PositionToValue(0), 0.0);
    EXPECT_EQ(slider->PositionToValue(10000), 1.0);
    ASSERT_TRUE(slider->SetValue(0.5));
    EXPECT_EQ(Position(), 5000);
    ASSERT_TRUE(slider->SetRealRange(0.0, 0.3, 7, 0));
    EXPECT_EQ(slider->PositionToValue(7), 0.3) << "exactly the end, no rounding";
    EXPECT_EQ(slider->ValueToPosition(0.299), 6) << "truncated";
    EXPECT_FALSE(slider->SetRealRange(1.0, 1.0, 10, 0));
    EXPECT_FALSE(slider->SetRange(5, 5, 0));
}

TEST_F(SliderControlTest, OutsideValuesAreClampedOrRefused) {
    ASSERT_TRUE(slider->SetRange(10, 90, 0));
    ASSERT_TRUE(slider->SetRealRange(10.0, 90.0, 80, 0));
    ASSERT_TRUE(slider->SetValue(-5.0));
    EXPECT_EQ(Position(), 0);
    ASSERT_TRUE(slider->SetPosition(200));
    EXPECT_EQ(Position(), 80);
    slider->SetClampOutOfRange(false);
    EXPECT_FALSE(slider->SetValue(95.0));
    EXPECT_FALSE(slider->SetPosition(81));
    EXPECT_EQ(Position(), 80);
    int32_t position = 90;
    int16_t outside = 0;
    EXPECT_FALSE(slider->ClampPosition(position, &outside));
    EXPECT_EQ(outside, 1);
}

TEST_F(SliderControlTest, StepsMustBeSmallerThanTheNumberOfPositions) {
    ASSERT_TRUE(slider->SetRange(0, 100, 0));
    EXPECT_FALSE(slider->SetLineStep(101));
    EXPECT_TRUE(slider->SetLineStep(100));
    EXPECT_TRUE(slider->SetPageStepReal(0.05)); // 0.05 of 101 positions: 5
}

TEST_F(SliderControlTest, SliderEventsCarryTheValueOfTheirPosition) {
    ASSERT_TRUE(slider->SetRealRange(0.0, 2.0, 100, 0));
    vekEventSlider moved(kEventSliderValChange, slider, slider->Window(), 25, 25.0);
    dialog->DispatchEvent(101, moved);
    EXPECT_DOUBLE_EQ(moved.value, 0.5);
}

TEST_F(SliderControlTest, ANewSliderReadsTheEndsOfItsRealRange) {
    double value = -1;
    ASSERT_TRUE(slider->SetPosition(0));
    ASSERT_TRUE(slider->GetValue(&value));
    EXPECT_EQ(value, 0.0);
    ASSERT_TRUE(slider->SetPosition(10000));
    ASSERT_TRUE(slider->GetValue(&value));
    EXPECT_EQ(value, 1.0);
}

// A dialog that keeps the positions its slider events carry.
class SliderDialog : public DialogBase {
public:
    SliderDialog() : DialogBase(nullptr, u"Steps", IntRect{100, 100, 400, 200}, kDialogNoOwner) {}
    void OnEvent(int32_t, vekEvent& event) override {
        if (event.group == kGroupSlider)
            steps.push_back(
                {event.reason, static_cast<uint16_t>(static_cast<vekEventSlider&>(event).position)});
    }
    struct Step {
        int16_t reason;
        uint16_t position;
    };
    std::vector<Step> steps;
};

TEST(SliderStepTest, AStepLeftNearTheStartStopsAtZero) {
    ASSERT_TRUE(SYS_InitDialogClasses());
    SliderDialog dialog;
    auto* bar = new SliderControl(&dialog, 101, 0x1, IntRect{10, 10, 200, 26});
    ASSERT_TRUE(dialog.AddControl(bar));
    ASSERT_TRUE(bar->SetRange(0, 100, 10));
    ASSERT_TRUE(bar->SetLineStep(10));
    ASSERT_TRUE(bar->SetPosition(3));
    auto* native = qobject_cast<QScrollBar*>(WidgetOf(bar->Window()));
    ASSERT_NE(native, nullptr);
    native->triggerAction(QAbstractSlider::SliderSingleStepSub);
    ASSERT_FALSE(dialog.steps.empty());
    EXPECT_EQ(dialog.steps.front().reason, kEventSliderStepLeftUp);
    EXPECT_EQ(dialog.steps.front().position, 0);
    uint16_t position = 99;
    ASSERT_TRUE(bar->GetPosition(&position));
    EXPECT_EQ(position, 0);
}

} // namespace
