// The command bar in a real dialog: items flowing into rows as Layout and Measure say, and the press,
// release and double click that make one click or none.
#include "UserIo/CommandBar.h"
#include "Platform/QtControls.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <vector>

namespace {

// Drives a command bar of five equal push buttons inside a dialog and checks item rectangles,
// capture, hot state and the clicks that come out. The fixture builds a new dialog and bar for
// each test; a test then lays out the bar, opens the dialog and feeds it input. Clicks come back
// through the dialog's event handler, which collects the command ids in order. Layout has to run
// before the input, because the helper aims at the middle of the item rectangles.
class BarDialog : public DialogBase {
public:
    BarDialog() : DialogBase(nullptr, u"Bar", IntRect{100, 100, 400, 300}, kDialogNoOwner) {}
    // Group and reason are both tested before the cast, since commandId exists only in a
    // CommandBarEvent.
    void OnEvent(int32_t, vekEvent& event) override {
        if (event.group == kGroupCommandBar && event.reason == kEventCommandBarClick)
            clicks.push_back(static_cast<CommandBarEvent&>(event).commandId);
    }
    std::vector<int32_t> clicks;
};

class CommandBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_InitDialogClasses());
        dialog = new BarDialog;
        bar = new CommandBar(dialog, 101, 0, IntRect{10, 10, 110, 110});
        ASSERT_TRUE(dialog->AddControl(bar));
        for (int32_t id = 1; id <= 5; ++id)
            ASSERT_TRUE(bar->AddItem(new CommandBarPushButton(id, nullptr, u"tip", 0, 30, 20, 0)));
        bar->SetSpacing(2, 4);
    }
    void TearDown() override {
        delete dialog;
        QApplication::processEvents();
    }
    // A button event over the middle of an item (or a point of the bar's client area).
    void Button(const IntPoint& client, uint32_t state, int16_t reason = kEventMouseButton) {
        // The event carries screen coordinates, so the client point is converted first. A failed
        // ASSERT leaves this helper but not the calling test.
        IntPoint at = client;
        ASSERT_TRUE(bar->ClientToScreen(at));
        const int32_t position[2] = {at.x, at.y};
        vekEvent event(reason, kGroupInput, bar, position);
        event.state = state;
        dialog->DispatchEvent(bar->Id(), event);
    }
    IntPoint Middle(int32_t id) {
        const IntRect& r = bar->FindById(id)->rect;
        return IntPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static constexpr uint32_t kPress = kStatePrimaryPress | kInputPrimaryDown;
    static constexpr uint32_t kRelease = kStatePrimaryRelease | kInputPrimaryUp;
    // Shares the down bit with kPress, so kStatePrimaryDouble is what tells a double click from a
    // press.
    static constexpr uint32_t kDouble = kStatePrimaryDouble | kInputPrimaryDown;

    BarDialog* dialog = nullptr;
    CommandBar* bar = nullptr;
};

TEST_F(CommandBarTest, ItemsFlowIntoRowsAsLayoutAndMeasureSay) {
    bar->Layout(100);
    // With a gap of 2 and a margin of 4, columns start at 4, 4+30+2=36 and 68. The third item ends
    // at 98, still inside 100; a fourth would start at 100, so it drops to top 4+20+2=26.
    const IntPoint expected[] = {{4, 4}, {36, 4}, {68, 4}, {4, 26}, {36, 26}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar->At(i)->rect.left, expected[i].x) << i;
        EXPECT_EQ(bar->At(i)->rect.top, expected[i].y) << i;
    }
    // Measure counts each item a pixel wider and leaves both margins out of the room: two a row.
    int32_t width = 0, height = 0;
    // The room is 100-4-4=92: two items take 31+2+31=64, and a third would need 97.
    bar->Measure(100, &width, &height);
    EXPECT_EQ(width, 4 + 31 + 2 + 31 + 4);
    EXPECT_EQ(height, 4 + 20 + 2 + 20 + 2 + 20 + 4);
    // Narrower than one item: the widest item sets the room.
    bar->Measure(10, &width, &height);
    EXPECT_EQ(width, 4 + 31 + 4);

    // A negative gap is held at zero.
    bar->SetSpacing(-3, 1);
    EXPECT_EQ(bar->rowGap, 0);
    int32_t index = 0;
    ASSERT_TRUE(bar->InsertItem(new CommandBarPushButton(9, nullptr, nullptr, 0, 10, 10, 0), 50, &index));
    EXPECT_EQ(index, 6) << "an index beyond the end appends";
}

TEST_F(CommandBarTest, AReleaseOutsideThePressedItemCancelsTheClick) {
    bar->Layout(100);
    ASSERT_EQ(dialog->RunModal(), 1);
    QApplication::processEvents();
    Button(Middle(1), kPress);
    EXPECT_EQ(bar->CapturedItem(), bar->FindById(1));
    EXPECT_EQ(static_cast<CommandBarButton*>(bar->FindById(1))->pressed, 1);
    // The release lands on item 3 while item 1 has the capture: no click for either, and the
    // capture ends.
    Button(Middle(3), kRelease);
    EXPECT_TRUE(dialog->clicks.empty());
    EXPECT_EQ(bar->CapturedItem(), nullptr);

    Button(Middle(2), kPress);
    Button(Middle(2), kRelease);
    EXPECT_EQ(dialog->clicks, std::vector<int32_t>{2});
    EXPECT_EQ(static_cast<CommandBarButton*>(bar->FindById(2))->pressed, 0);
}

TEST_F(CommandBarTest, ADoubleClickGivesOneClick) {
    bar->Layout(100);
    ASSERT_EQ(dialog->RunModal(), 1);
    QApplication::processEvents();
    Button(Middle(4), kPress);
    Button(Middle(4), kRelease);
    Button(Middle(4), kDouble);
    EXPECT_EQ(bar->CapturedItem(), nullptr) << "a double click takes no capture";
    Button(Middle(4), kRelease);
    EXPECT_EQ(dialog->clicks, std::vector<int32_t>{4});
}

TEST_F(CommandBarTest, RemovingTheHotOrCapturedItemForgetsIt) {
    bar->Layout(100);
    ASSERT_EQ(dialog->RunModal(), 1);
    QApplication::processEvents();
    // The move makes item 5 hot and the press captures it, so both references point at it when it
    // is removed.
    Button(Middle(5), 0, kEventMouseMove);
    EXPECT_EQ(bar->HotItem(), bar->FindById(5));
    Button(Middle(5), kPress);
    ASSERT_TRUE(bar->RemoveItem(bar->FindById(5)));
    EXPECT_EQ(bar->HotItem(), nullptr);
    EXPECT_EQ(bar->CapturedItem(), nullptr);
    Button(Middle(1), kRelease);
    EXPECT_TRUE(dialog->clicks.empty());
}

TEST_F(CommandBarTest, ARealClickOnAnItemReachesTheDialog) {
    bar->Layout(100);
    ASSERT_EQ(dialog->RunModal(), 1);
    QApplication::processEvents();
    const IntPoint middle = Middle(3);
    // QTest expects widget coordinates, so the point is not converted to the screen. The click
    // travels as Qt mouse events instead of a hand-made event.
    QTest::mouseClick(WidgetOf(bar->Window()), Qt::LeftButton, {}, QPoint(middle.x, middle.y));
    QApplication::processEvents();
    EXPECT_EQ(dialog->clicks, std::vector<int32_t>{3});
}

} // namespace
