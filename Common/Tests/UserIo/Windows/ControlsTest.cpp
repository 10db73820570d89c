// Buttons, check boxes, drop-down lists, panes and containers in a real dialog: the values they keep
// for several objects, the thinned-out progress bar and the parents that containers adopt.
#include "Platform/QtControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFolders.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogPane.h"
#include "UserIo/EditControls.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace {

// Exercises the dialog controls through their own calls and through clicks on the Qt widgets
// behind them. The fixture makes a dialog that records the events reaching its handler, so a test
// can also prove that a control kept an event to itself. Tests add controls first, feed them
// values, open the dialog where a click or visibility matters, and then read back state. The last
// test stands apart from the fixture and checks an icon button by drawing it into a memory
// context.
class RecordingDialog : public DialogBase {
public:
    RecordingDialog() : DialogBase(nullptr, u"Controls", IntRect{100, 100, 500, 400}, kDialogNoOwner) {}
    void OnEvent(int32_t id, vekEvent& event) override { seen.push_back({id, event.reason, event.handled}); }
    struct Seen {
        int32_t id;
        int16_t reason;
        int16_t handled;
    };
    std::vector<Seen> seen;
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_InitDialogClasses());
        dialog = new RecordingDialog;
    }
    void TearDown() override {
        delete dialog;
        QApplication::processEvents();
    }
    // Returns the control so that a test can create, add and keep it in one line. EXPECT is used
    // because ASSERT works only in functions returning void.
    template <typename T>
    T* Add(T* control) {
        EXPECT_TRUE(dialog->AddControl(control));
        return control;
    }
    // RunModal returns 1 at once for this dialog and leaves it open, so the test goes on with a
    // live window.
    void Open() {
        ASSERT_EQ(dialog->RunModal(), 1);
        QApplication::processEvents();
    }
    void Click(DialogControl* control) {
        // The cast is unchecked, so the control must be backed by a Qt button. click() emits the
        // signals of a user's click but does nothing on a disabled button.
        static_cast<QAbstractButton*>(WidgetOf(control->Window()))->click();
        QApplication::processEvents();
    }

    // Events the controls handle never reach the dialog's own handling.
    bool DialogSaw(int16_t reason) const {
        for (const auto& seen : dialog->seen) {
            if (seen.reason == reason)
                return true;
        }
        return false;
    }

    RecordingDialog* dialog = nullptr;
};

TEST_F(ControlsTest, ARadioGroupOfEqualValuesChecksItsButtonAndOfDifferentValuesNone) {
    auto* a = Add(new RadioButton(dialog, 3, 0, u"Three", IntRect{10, 10, 100, 30}));
    auto* b = Add(new RadioButton(dialog, 4, 0, u"Four", IntRect{10, 40, 100, 60}));
    RadioGroup group;
    ASSERT_TRUE(group.AddButton(a));
    ASSERT_TRUE(group.AddButton(b));
    // A button already in the group and a null pointer are both refused.
    EXPECT_FALSE(group.AddButton(a));
    EXPECT_FALSE(group.AddButton(nullptr));

    // Reset on the first member empties the group; the values are then added one per object, and
    // Refresh brings the buttons in line with them. Two values of 3 match the button with id 3.
    a->Reset();
    group.AddValue(3);
    group.AddValue(3);
    a->Refresh();
    b->Refresh();
    EXPECT_FALSE(group.IsMixed());
    EXPECT_TRUE(a->IsChecked());
    EXPECT_FALSE(b->IsChecked());

    b->Reset(); // not the first member: the group keeps its values
    EXPECT_EQ(group.ValueCount(), 2);
    a->Reset();
    // Values 3 and 4 disagree, so neither button is checked. GetChanged then returns false and
    // still overwrites its output with -1.
    group.AddValue(3);
    group.AddValue(4);
    a->Refresh();
    b->Refresh();
    EXPECT_TRUE(group.IsMixed());
    EXPECT_FALSE(a->IsChecked());
    EXPECT_FALSE(b->IsChecked());
    int32_t value = 0;
    EXPECT_FALSE(group.GetChanged(&value));
    EXPECT_EQ(value, -1);
}

TEST_F(ControlsTest, ClickingAMemberOfAMixedGroupReportsItsIdAsChanged) {
    auto* a = Add(new RadioButton(dialog, 3, 0, u"Three", IntRect{10, 10, 100, 30}));
    auto* b = Add(new RadioButton(dialog, 4, 0, u"Four", IntRect{10, 40, 100, 60}));
    RadioGroup group;
    group.AddButton(a);
    group.AddButton(b);
    group.AddValue(3);
    group.AddValue(4);
    Open();
    // The click settles the mixed values 3 and 4 on the clicked button's id, 4.
    Click(b);
    EXPECT_FALSE(group.IsMixed());
    int32_t value = 0;
    EXPECT_TRUE(group.GetChanged(&value));
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(group.GetChanged(&value)) << "the change became the base";
    EXPECT_FALSE(DialogSaw(kEventRadioClick)) << "the button handles its click";
}

TEST_F(ControlsTest, SmallProgressStepsWaitForTheIntervalAndLargeOnesShowAtOnce) {
    auto* bar = Add(new ProgressBar(dialog, 101, 0, IntRect{10, 10, 200, 30}));
    int32_t shown = -1;
    ASSERT_TRUE(bar->SetPosition(5));
    ASSERT_TRUE(bar->GetPosition(&shown));
    EXPECT_EQ(shown, 5) << "before the first update any change applies";
    // A step from 5 to 8 directly after an update is held back, so the shown position stays 5.
    // This relies on the calls following each other quickly.
    bar->SetPosition(8);
    bar->GetPosition(&shown);
    EXPECT_EQ(shown, 5);
    // The jump from 5 to 20.7 is large enough to skip the wait. The fraction is cut off, giving 20
    // and not 21.
    bar->SetPosition(20.7);
    bar->GetPosition(&shown);
    EXPECT_EQ(shown, 20);
}

TEST_F(ControlsTest, ABoundCheckBoxReadsItsVariableOnOpeningAndWritesItOnEveryClick) {
    int16_t variable = 1;
    auto* box = Add(new CheckBox(dialog, 101, 0, u"Bound", IntRect{10, 10, 150, 30}, &variable));
    Open();
    EXPECT_TRUE(box->IsChecked());
    // The variable follows the box from 1 to 0 and back to 1 without the dialog being closed.
    Click(box);
    EXPECT_EQ(variable, 0);
    Click(box);
    EXPECT_EQ(variable, 1);
    EXPECT_FALSE(DialogSaw(kEventCheckClick)) << "handled unless style 0x2";
}

TEST_F(ControlsTest, AMultiValueCheckBoxFedDifferentValuesIsIndeterminateUntilClicked) {
    auto* box = Add(new MultiValueCheckBox(dialog, 101, 0, u"Several", IntRect{10, 10, 150, 30}));
    auto* unused = Add(new MultiValueCheckBox(dialog, 102, 0, u"None", IntRect{10, 40, 150, 60}));
    // Reset starts a new round of values; 1 and 0 then disagree. The second box gets a Reset but
    // no value.
    box->Reset();
    box->AddValue(1);
    box->AddValue(0);
    unused->Reset();
    Open();
    box->SetVisible(true);
    unused->SetVisible(true);
    EXPECT_TRUE(box->IsIndeterminate());
    EXPECT_FALSE(unused->IsVisible()) << "a box without values stays hidden";
    int16_t value = 0;
    // While the box is indeterminate there is no single value to report, so GetChanged returns
    // false until a click decides on 1.
    EXPECT_FALSE(box->GetChanged(&value));
    Click(box);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(box->GetChanged(&value));
    EXPECT_EQ(value, 1);
}

TEST_F(ControlsTest, AClickChecksAnUncheckedMultiValueCheckBoxAndUnchecksItAgain) {
    // The native box steps from unchecked to mixed; the user's click still only checks or unchecks.
    auto* box = Add(new MultiValueCheckBox(dialog, 101, 0, u"One", IntRect{10, 10, 150, 30}));
    box->Reset();
    box->AddValue(0);
    Open();
    box->SetVisible(true);
    Click(box);
    EXPECT_TRUE(box->IsChecked());
    int16_t value = 0;
    EXPECT_TRUE(box->GetChanged(&value));
    EXPECT_EQ(value, 1);
    Click(box);
    EXPECT_TRUE(box->IsUnchecked());
}

TEST_F(ControlsTest, ADropDownListSelectsByTextIgnoringCaseAndReportsTheSelection) {
    auto* list = Add(new ComboBox(dialog, 101, 0, IntRect{10, 10, 200, 200}));
    ASSERT_TRUE(list->AddItem(u"Inches", 0));
    ASSERT_TRUE(list->AddItem(u"Millimetres", 0));
    // The search ignores case, but the text read back keeps the spelling of the list entry.
    EXPECT_TRUE(list->NativeSelectText(u"millimetres"));
    int32_t index = -1;
    String text;
    ASSERT_TRUE(list->NativeGetSelection(&index, &text));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(text == u"Millimetres");
    EXPECT_FALSE(list->NativeSelectText(u"Feet"));
    list->NativeGetSelection(&index, nullptr);
    EXPECT_EQ(index, 1) << "a text not found changes nothing";
    // A null text clears the selection, which Qt reports as index -1. An unknown text, in
    // contrast, leaves the selection alone.
    EXPECT_TRUE(list->NativeSelectText(nullptr));
    EXPECT_EQ(static_cast<QComboBox*>(WidgetOf(list->Window()))->currentIndex(), -1);
}

TEST_F(ControlsTest, AControlInsideNestedBoxesIsAdoptedByTheInnerOne) {
    auto* outer = Add(new BoxControl(dialog, 201, 0x2, IntRect{0, 0, 300, 300}));
    auto* inner = Add(new BoxControl(dialog, 202, 0x2, IntRect{20, 20, 200, 200}));
    // This rectangle lies inside both boxes, and the smaller one wins. The next one starts at 250,
    // beyond the inner box's edge at 200, so the outer box is the only candidate.
    auto* edit = Add(new EditBox(dialog, 101, 0, u"", IntRect{30, 30, 100, 51}, 0));
    auto* outside = Add(new EditBox(dialog, 102, 0, u"", IntRect{250, 250, 290, 271}, 0));
    EXPECT_TRUE(AdoptControls(dialog, dialog->Controls()));
    EXPECT_EQ(edit->Parent(), inner);
    EXPECT_EQ(inner->Parent(), outer);
    EXPECT_EQ(outside->Parent(), outer);
    EXPECT_NE(outer->Parent(), inner);
}

TEST_F(ControlsTest, PanesOfALayoutBoxShowOneAtATimeAtTheBoxsPlace) {
    LayoutBox box(dialog, IntRect{50, 60, 300, 300}, true);
    auto* first = new DialogPane(dialog, 1, u"General", 0);
    auto* second = new DialogPane(dialog, 2, u"Details", 0);
    box.AddPane(first);
    box.AddPane(second);
    // Pane controls are placed relative to the box: 0,0 ends up at 50,60. They go in through
    // AddControlToPane and not through Add, as the pane passes them on to the dialog.
    auto* a = new EditBox(dialog, 101, 0, u"a", IntRect{0, 0, 80, 21}, 0);
    auto* b = new EditBox(dialog, 102, 0, u"b", IntRect{0, 0, 80, 21}, 0);
    ASSERT_TRUE(box.AddControlToPane(1, a));
    ASSERT_TRUE(box.AddControlToPane(2, b));
    EXPECT_EQ(dialog->IndexOfControl(a), 1) << "the pane hands its controls to the dialog";
    IntRect rect;
    ASSERT_TRUE(a->GetRect(&rect, 1));
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.top, 60);
    Open();

    EXPECT_EQ(box.SelectPane(1), first);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible());
    EXPECT_EQ(box.SelectPane(2), second);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    // Titles are matched without regard to case.
    EXPECT_EQ(box.FindPaneByTitle(u"GENERAL"), first);
    int32_t position = 0;
    // The second pane holds just this control, and its position is 1, so positions count from one.
    EXPECT_EQ(box.FindPaneOfControl(b, &position), second);
    EXPECT_EQ(position, 1);

    // Moving the box by 10 to the right carries its controls along, from left 50 to 60.
    box.MoveTo(IntPoint{60, 60});
    b->GetRect(&rect, 1);
    EXPECT_EQ(rect.left, 60);
    // The control can still be queried after its pane is removed; it is merely hidden.
    box.RemoveAllPanes();
    EXPECT_EQ(box.CurrentPane(), nullptr);
    EXPECT_FALSE(b->IsVisible());
}

} // namespace

namespace {

TEST(IconButtonTest, AnIconButtonIsNeverTheDefaultButtonAndDrawsItsIcon) {
    ASSERT_TRUE(SYS_InitDialogClasses());
    // The u"" in front turns the adjacent narrow literal into a char16_t string. The override
    // lasts beyond this test unless it is withdrawn, hence the call with nullptr at the end.
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES u"/").c_str());
    DialogBase dialog(nullptr, u"Icons", IntRect{100, 100, 300, 200}, kDialogNoOwner);
    auto* icon = new IconButton(&dialog, 101, "CIRCLE_1.bmp", 0x1, IntRect{10, 10, 40, 40}, 24);
    ASSERT_TRUE(dialog.AddControl(icon));
    EXPECT_FALSE(static_cast<QPushButton*>(WidgetOf(icon->Window()))->isDefault());
    EXPECT_TRUE(icon->HasFlag(0x2));

    SysDC* dc = SYS_CreateMemoryContext(40, 40);
    {
        // The inner block ends the drawing scope before the pixels are read and the context is
        // deleted.
        DrawingContextScope scope(dc);
        // A hand-made draw event makes the button paint into the memory context, with no need for
        // a repaint on screen.
        ButtonEvent draw(kEventButtonDraw, icon);
        draw.itemRect = IntRect{0, 0, 30, 30};
        icon->OnControlEvent(&dialog, draw);
        EXPECT_EQ(draw.handled, 1);
    }
    // Counts pixels whose bits 16 to 23 are below 90. The loops cover 4 to 25 of a 30 pixel
    // button, leaving four pixels at each edge so that a dark frame does not count.
    int dark = 0;
    for (int y = 4; y < 26; ++y)
        for (int x = 4; x < 26; ++x)
            dark += ((SYS_GetContextPixel(dc, x, y) >> 16) & 255) < 90;
    EXPECT_GT(dark, 10) << "the icon's lines";
    SYS_DeleteMemoryContext(dc);
    SYS_OverrideBaseFolder(0, nullptr);
}

} // namespace
