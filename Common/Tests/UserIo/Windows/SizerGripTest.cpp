// The sizer grip in a real dialog: it measures the drag in its allowed directions, asks the dialog, and
// carries a refused distance into the next step.
#include "UserIo/SizerGrip.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/DialogBase.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

namespace {

class GripDialog : public DialogBase {
public:
    GripDialog() : DialogBase(nullptr, u"Grip", IntRect{100, 100, 400, 300}, kDialogNoOwner) {}
    void OnEvent(int32_t, vekEvent& event) override {
        if (event.reason == kEventSizerDrag) {
            auto& drag = static_cast<SizerDragEvent&>(event);
            drags.push_back({drag.dx, drag.dy});
            drag.accepted = accept ? 1 : 0;
        } else if (event.reason == kEventSizerMoved) {
            auto& moved = static_cast<SizerMovedEvent&>(event);
            moves.push_back({moved.dx, moved.dy});
        }
    }
    struct Delta {
        int32_t dx, dy;
        bool operator==(const Delta& other) const { return dx == other.dx && dy == other.dy; }
    };
    bool accept = true;
    std::vector<Delta> drags;
    std::vector<Delta> moves;
};

class SizerGripTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_InitDialogClasses());
        dialog = new GripDialog;
    }
    void TearDown() override {
        delete dialog;
        QApplication::processEvents();
    }
    SizerGrip* AddGrip(ControlFlags flags) {
        auto* grip = new SizerGrip(dialog, 101, flags, IntRect{50, 50, 60, 150});
        EXPECT_TRUE(dialog->AddControl(grip));
        return grip;
    }
    void Send(SizerGrip* grip, int16_t reason, int32_t x, int32_t y, uint32_t state) {
        const int32_t position[2] = {x, y};
        vekEvent event(reason, kGroupInput, grip, position);
        event.state = state;
        dialog->DispatchEvent(grip->Id(), event);
    }
    IntRect Rect(SizerGrip* grip) {
        IntRect rect;
        EXPECT_TRUE(grip->GetRect(&rect, 1));
        return rect;
    }

    GripDialog* dialog = nullptr;
};

TEST_F(SizerGripTest, AHorizontalGripReportsNoVerticalDistance) {
    SizerGrip* grip = AddGrip(kGripHorizontal);
    Send(grip, kEventMouseMove, 300, 300, 0);
    EXPECT_TRUE(dialog->drags.empty()) << "no drag without the capture";
    Send(grip, kEventMouseButton, 300, 300, kStatePrimaryPress);
    Send(grip, kEventMouseMove, 310, 340, 0);
    Send(grip, kEventMouseMove, 310, 360, 0);
    ASSERT_EQ(dialog->drags.size(), 1u) << "a purely vertical step is no drag";
    EXPECT_EQ(dialog->drags[0], (GripDialog::Delta{10, 0}));
    EXPECT_EQ(Rect(grip).left, 60);
    EXPECT_EQ(dialog->moves, (std::vector<GripDialog::Delta>{{10, 0}}));
    Send(grip, kEventMouseButton, 310, 360, kStatePrimaryRelease);
    EXPECT_FALSE(grip->IsCapturing());
}

TEST_F(SizerGripTest, ARefusedDragStaysAndIsCarriedIntoTheNextStep) {
    SizerGrip* grip = AddGrip(kGripHorizontal | kGripVertical);
    dialog->accept = false;
    Send(grip, kEventMouseButton, 200, 200, kStatePrimaryPress);
    Send(grip, kEventMouseMove, 205, 203, 0);
    EXPECT_EQ(Rect(grip).left, 50);
    EXPECT_TRUE(dialog->moves.empty());
    dialog->accept = true;
    Send(grip, kEventMouseMove, 208, 204, 0);
    ASSERT_EQ(dialog->drags.size(), 2u);
    EXPECT_EQ(dialog->drags[1], (GripDialog::Delta{8, 4})) << "measured from the last accepted point";
    EXPECT_EQ(Rect(grip).left, 58);
    EXPECT_EQ(Rect(grip).top, 54);
}

TEST_F(SizerGripTest, AGripThatStaysPutLeavesTheMovingToTheDialog) {
    SizerGrip* grip = AddGrip(kGripVertical | kGripStaysPut);
    Send(grip, kEventMouseButton, 200, 200, kStatePrimaryPress);
    Send(grip, kEventMouseMove, 230, 190, 0);
    EXPECT_EQ(dialog->moves, (std::vector<GripDialog::Delta>{{0, -10}}));
    EXPECT_EQ(Rect(grip).top, 50);
}

TEST_F(SizerGripTest, BitmapGripsTakeTheDefaultsOfTheirDirection) {
    const struct {
        ControlFlags flags;
        const char* background;
    } cases[] = {{kGripHorizontal | kGripVertical, "SIZER_BG_DXDY.bmp"},
                 {kGripHorizontal, "SIZER_BG_DX.bmp"},
                 {kGripVertical, "SIZER_BG_DY.bmp"}};
    for (const auto& c : cases) {
        BitmapSizerGrip grip(dialog, 200, c.flags, IntRect{0, 0, 10, 10}, nullptr, nullptr, nullptr, nullptr);
        EXPECT_STREQ(grip.Background(), c.background);
        EXPECT_STREQ(grip.Foreground(), "SIZER_DOT.bmp");
    }
}

} // namespace
