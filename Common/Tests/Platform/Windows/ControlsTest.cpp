// Native controls in a dialog window: each control's user actions reach the dialog as the toolkit's
// events in order, the default button is only the one asked for, and a modal run disables its owner.
#include "Platform/QtControls.h"
#include "Platform/QtDraw.h"
#include "Platform/QtFrame.h"
#include "Platform/QtHandles.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// Holds a flat copy of one event, so that a test can state the expected traffic as a list and
// compare it in one step. Controls are created in a dialog through the SYS_ functions and driven
// by QTest or hand-made Qt events, and the dialog's OnEvent turns what arrives into these entries.
// Fixture tests empty the queue and the list, act, then compare; later suites use dialog classes
// of their own that note other details. The modal stack, the current drawing context and scripted
// answers exist outside the dialogs, so order matters where they are used.
struct Seen {
    int32_t id;
    int16_t group;
    int16_t reason;
    int16_t detail = 0;
    int32_t index = -1;   // list events: the selection
    int16_t position = 0; // slider events
    // All six fields take part, so an expected entry written with just id, group and reason also
    // claims detail 0, index -1 and position 0.
    bool operator==(const Seen& other) const {
        return id == other.id && group == other.group && reason == other.reason && detail == other.detail &&
               index == other.index && position == other.position;
    }
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the entries when a
// comparison fails, instead of dumping raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << "{" << seen.id << ", " << seen.group << ", " << seen.reason << ", detail " << seen.detail
               << ", index " << seen.index << ", position " << seen.position << "}";
}

// A dialog that notes the events its controls send (mouse moves, leaves and hovers, which depend on
// where the pointer happens to be, and the dialog's own geometry events left out).
class RecordingDialog : public DialogBase {
public:
    using DialogBase::DialogBase;
    std::vector<Seen> seen;
    // While set, key presses are marked as handled after being noted, which keeps them from the
    // control.
    bool takeKeys = false;

    // Filters first, then copies the fields of interest, because the event belongs to the sender
    // and may not outlive the call. What passes the filters must not depend on the window manager
    // or the pointer's position, or the exact list comparisons would become unreliable.
    void OnEvent(int32_t id, vekEvent& event) override {
        if (event.group == kGroupInput &&
            (event.reason == kEventMouseMove || event.reason == kEventMouseLeave ||
             event.reason == kEventNonClientLeave || event.reason == kEventMouseHover ||
             event.reason == kEventNonClientHover))
            return;
        // The dialog is asked for a hover tip whenever the pointer moves over a control.
        if (event.group == kGroupTip)
            return;
        // Of the dialog's own events just the close request is kept, since some tests expect it.
        if (event.group == kGroupDialog && event.reason != kEventCloseRequest)
            return;
        // Presses on the bare dialog are dropped, while the same event with a control's id stays:
        // labels and boxes report their clicks that way.
        if (event.group == kGroupInput && event.reason == kEventMouseButton && id == kDialogId)
            return;
        Seen entry{id, event.group, event.reason, event.detail};
        // The event's dynamic type tells whether it carries a list selection or a slider position;
        // for other events the casts give null and the defaults stay. A list event without a
        // selection is noted as -1 too.
        if (auto* list = dynamic_cast<ListEvent*>(&event))
            entry.index = list->hasIndex ? list->index : -1;
        if (auto* slider = dynamic_cast<vekEventSlider*>(&event))
            entry.position = slider->position;
        seen.push_back(entry);
        // Set after the entry was stored, so a test still sees the key that the dialog took.
        if (takeKeys && event.group == kGroupInput && event.reason == kEventKeyDown)
            event.handled = 1;
    }
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_InitDialogClasses();
        // No owner is asked for because no frame window is assumed here; without this flag,
        // creating a dialog that has neither owner nor frame fails.
        dialog = new RecordingDialog(nullptr, u"Controls", IntRect{100, 100, 520, 420},
                                     kDialogNoOwner | kDialogVisible | kDialogSystemMenu);
        ASSERT_NE(dialog->Window(), nullptr);
        // Painting, focus and mouse positions are dependable only once the window is really on the
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(dialog->Window())));
    }
    void TearDown() override {
        delete dialog;
        // Runs what the deletion left in the queue now, so that it does not reach the next test's
        // dialog.
        QApplication::processEvents();
    }

    // Makes a control of the kind through its creation function and adds it to the dialog.
    template <typename Create>
    QWidget* Add(int16_t kind, int32_t id, Create create) {
        // Creation takes two steps: the callback makes the native control inside the dialog, then
        // a DialogControl registers it under its id, which FindControl needs later. The fixture
        // does not delete the DialogControl; it is handed over to the dialog.
        SysWindow* window = create(dialog->Window(), id);
        EXPECT_NE(window, nullptr);
        auto* control = new DialogControl(dialog, kind, id, 0, window);
        EXPECT_TRUE(dialog->AddControl(control));
        // Tests drive this Qt widget with QTest, while the SYS_ calls need the SysWindow, which
        // they get through FindControl(id)->Window().
        return WidgetOf(window);
    }

    // Drops what came before the action under test (focus changes on showing, for one).
    void Settle() {
        // The queue is emptied before the list: the other way round, events still waiting would be
        // recorded after the clearing and appear in the result.
        QApplication::processEvents();
        dialog->seen.clear();
    }

    RecordingDialog* dialog = nullptr;
};

TEST_F(ControlsTest, TypedTextSendsKeyThenTextChangePerCharacter) {
    QWidget* edit = Add(kKindEdit, 10, [](SysWindow* parent, int32_t id) {
        return SYS_CreateEdit(parent, id, IntRect{10, 10, 200, 34}, u"", 0);
    });
    edit->setFocus();
    Settle();
    QTest::keyClicks(edit, "ab");
    // For one character the dialog is asked first, with the character as the detail, and the
    // edit's text changes only afterwards. Typing "ab" therefore gives four entries, not two keys
    // followed by two changes.
    EXPECT_EQ(dialog->seen, (std::vector<Seen>{{10, kGroupInput, kEventKeyDown, 'a'},
                                               {10, kGroupEdit, kEventTextChange},
                                               {10, kGroupInput, kEventKeyDown, 'b'},
                                               {10, kGroupEdit, kEventTextChange}}));
    EXPECT_EQ(static_cast<QLineEdit*>(edit)->text(), QStringLiteral("ab"));
}

// A value longer than its field shows from its first digit, as the native field shows a text the
// program sets: the toolkit's own field keeps its caret at the end, which showed only the last digits.
TEST_F(ControlsTest, AProgramTextLongerThanItsFieldShowsItsStart) {
    auto* edit = static_cast<QLineEdit*>(Add(kKindEdit, 10, [](SysWindow* parent, int32_t id) {
        return SYS_CreateEdit(parent, id, IntRect{10, 10, 50, 34}, u"", 2);
    }));
    Settle();
    // The field is 40 pixels wide and the number has 19 characters, so it cannot be shown whole.
    ASSERT_TRUE(SYS_SetWindowText(dialog->FindControl(10)->Window(), u"49160.1234567890123"));
    EXPECT_EQ(edit->text(), QStringLiteral("49160.1234567890123"));
    // QLineEdit scrolls to keep its caret in view, so a caret at 0 is what makes the first digits
    // visible.
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(ControlsTest, APressIntoAnEditHoldsTheButtonOnlyUntilItsRelease) {
    QWidget* edit = Add(kKindEdit, 10, [](SysWindow* parent, int32_t id) {
        return SYS_CreateEdit(parent, id, IntRect{10, 10, 200, 34}, u"", 0);
    });
    // The edit has the focus already, so the click brings no focus event that would read the button
    // state again; the pump has run once, as it has before any click of the program.
    edit->setFocus();
    SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
    Settle();
    QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(gMouseButton, 1);
    QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(8, 10));
    // The edit keeps its release to itself; a button still held would make the next key pressed in a
    // drawing window a click there.
    EXPECT_EQ(gMouseButton, 0);
}

TEST_F(ControlsTest, HandledKeyNeverReachesTheEdit) {
    QWidget* edit = Add(kKindEdit, 10, [](SysWindow* parent, int32_t id) {
        return SYS_CreateEdit(parent, id, IntRect{10, 10, 200, 34}, u"", 0);
    });
    Settle();
    dialog->takeKeys = true;
    QTest::keyClick(edit, Qt::Key_X);
    // The list ends after the key: with the key taken there is no text change to report.
    EXPECT_EQ(dialog->seen, (std::vector<Seen>{{10, kGroupInput, kEventKeyDown, 'x'}}));
    EXPECT_TRUE(static_cast<QLineEdit*>(edit)->text().isEmpty());
}

TEST_F(ControlsTest, KeysMapToToolkitCodes) {
    QWidget* edit = Add(kKindEdit, 10, [](SysWindow* parent, int32_t id) {
        return SYS_CreateEdit(parent, id, IntRect{10, 10, 200, 34}, u"", 0);
    });
    Settle();
    // Taking the keys keeps Tab from moving the focus away and the others from acting on the edit,
    // so all the rows are tried on the same control.
    dialog->takeKeys = true;
    // Characters and Tab keep their ASCII codes, as keypad plus does with 43. Delete shares code 8
    // with the ASCII backspace. The movement keys start at 128: Left 128, PageDown 133, Home 135.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int16_t code;
    } cases[] = {{Qt::Key_Plus, Qt::KeypadModifier, 43},
                 {Qt::Key_Left, {}, 128},
                 {Qt::Key_Delete, {}, 8},
                 {Qt::Key_PageDown, {}, 133},
                 {Qt::Key_Tab, {}, 9},
                 {Qt::Key_Home, {}, 135}};
    for (const auto& each : cases) {
        dialog->seen.clear();
        QTest::keyClick(edit, each.key, each.modifiers);
        // Stops here if nothing arrived, because front() on an empty vector is undefined.
        ASSERT_FALSE(dialog->seen.empty()) << each.code;
        EXPECT_EQ(dialog->seen.front(), (Seen{10, kGroupInput, kEventKeyDown, each.code}));
    }
}

TEST_F(ControlsTest, ProgramTextChangeIsMarkedUntilItsNotificationIsHandled) {
    Add(kKindEdit, 10, [](SysWindow* parent, int32_t id) {
        return SYS_CreateEdit(parent, id, IntRect{10, 10, 200, 34}, u"", 0);
    });
    Settle();
    DialogControl* edit = dialog->FindControl(10);
    EXPECT_TRUE(edit->SetTextMarked(u"12.5"));
    // The change notification came at once and cleared the program's mark.
    EXPECT_EQ(dialog->seen, (std::vector<Seen>{{10, kGroupEdit, kEventTextChange}}));
    EXPECT_EQ(edit->GetTextChangedFlag(), 0);
    // The text also has to be readable as a number through the same control object.
    double value = 0;
    EXPECT_TRUE(edit->GetDouble(&value));
    EXPECT_DOUBLE_EQ(value, 12.5);
}

// A program's text that is the field's text already changes nothing and brings no notification, so it must
// leave no mark: the user's first edit after it would be taken for the program's and ignored.
TEST_F(ControlsTest, TheSameTextSetAgainLeavesNoMarkForTheUsersEdit) {
    QWidget* field = Add(kKindEdit, 10, [](SysWindow* parent, int32_t id) {
        return SYS_CreateEdit(parent, id, IntRect{10, 10, 200, 34}, u"", 0);
    });
    Settle();
    DialogControl* edit = dialog->FindControl(10);
    // The first call really changes the empty field to "0". The second is the case under test:
    // same text, no notification that could clear the mark.
    ASSERT_TRUE(edit->SetTextMarked(u"0"));
    ASSERT_TRUE(edit->SetTextMarked(u"0"));
    EXPECT_EQ(edit->GetTextChangedFlag(), 0);
    field->setFocus();
    dialog->seen.clear();
    QTest::keyClick(field, Qt::Key_1);
    // Typing 1 must count as the user's change. A mark left by the second call would still be set
    // here.
    EXPECT_EQ(edit->GetTextChangedFlag(), 0) << "the user's edit is taken for the program's";
}

TEST_F(ControlsTest, EditFocusChangesArriveAfterwards) {
    QWidget* first = Add(kKindEdit, 10, [](SysWindow* parent, int32_t id) {
        return SYS_CreateEdit(parent, id, IntRect{10, 10, 200, 34}, u"", 0);
    });
    QWidget* second = Add(kKindEdit, 11, [](SysWindow* parent, int32_t id) {
        return SYS_CreateEdit(parent, id, IntRect{10, 40, 200, 64}, u"", 0);
    });
    QWidget* window = WidgetOf(dialog->Window());
    // Qt delivers focus changes only within the active window, so the test waits for activation
    // before it moves the focus.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    first->setFocus();
    // The first edit's own focus event has to arrive and be dropped here, or it would head the
    // expected list.
    Settle();
    second->setFocus();
    EXPECT_TRUE(dialog->seen.empty()); // posted, not sent
    QApplication::processEvents();
    // The edit that loses the focus reports before the one that gains it.
    EXPECT_EQ(dialog->seen, (std::vector<Seen>{{10, kGroupEdit, kEventEditKillFocus},
                                               {11, kGroupEdit, kEventEditSetFocus}}));
}

TEST_F(ControlsTest, ClicksSendTheEventOfTheirKind) {
    Add(kKindPushButton, 20, [](SysWindow* parent, int32_t id) {
        return SYS_CreatePushButton(parent, id, IntRect{10, 10, 110, 40}, u"Push", 0, nullptr);
    });
    Add(kKindCheckBox, 21, [](SysWindow* parent, int32_t id) {
        return SYS_CreateCheckBox(parent, id, IntRect{10, 50, 110, 70}, u"Check", 0);
    });
    Add(kKindRadio, 22, [](SysWindow* parent, int32_t id) {
        return SYS_CreateRadioButton(parent, id, IntRect{10, 80, 110, 100}, u"Radio", 0);
    });
    Add(kKindLabel, 23, [](SysWindow* parent, int32_t id) {
        return SYS_CreateStatic(parent, id, IntRect{10, 110, 110, 130}, u"Label", 0);
    });
    Add(kKindGroupBox, 24, [](SysWindow* parent, int32_t id) {
        return SYS_CreateGroupBox(parent, id, IntRect{200, 10, 400, 200}, u"Group", 0);
    });
    Add(kKindBox, 25, [](SysWindow* parent, int32_t id) {
        return SYS_CreateBoxStatic(parent, id, IntRect{10, 140, 110, 160}, 0x1);
    });
    // Buttons, check boxes and radio buttons have click events in groups of their own. Labels,
    // group boxes and plain boxes have none, so a click on them arrives as a mouse press in the
    // input group.
    const struct {
        int32_t id;
        int16_t group;
        int16_t reason;
    } cases[] = {{20, kGroupButton, kEventButtonClick}, {21, kGroupCheckBox, kEventCheckClick},
                 {22, kGroupRadio, kEventRadioClick},   {23, kGroupInput, kEventMouseButton},
                 {24, kGroupInput, kEventMouseButton},  {25, kGroupInput, kEventMouseButton}};
    for (const auto& each : cases) {
        Settle();
        QWidget* control = WidgetOf(dialog->FindControl(each.id)->Window());
        // The group box is clicked well inside its 200 by 190 area. The others are hit 8 pixels
        // from the left at half height, where a check box or radio button has its indicator.
        const QPoint at = each.id == 24 ? QPoint(100, 100) : QPoint(8, control->height() / 2);
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
        // Press and release together give exactly one entry; a second one would mean that the
        // release is reported as well.
        EXPECT_EQ(dialog->seen, (std::vector<Seen>{{each.id, each.group, each.reason}})) << each.id;
    }
    EXPECT_EQ(SYS_GetCheckState(dialog->FindControl(21)->Window()), 1);
    EXPECT_TRUE(SYS_GetRadioCheck(dialog->FindControl(22)->Window()));
    // A state set by the program sends nothing.
    Settle();
    // The same check box that reported the user's click must stay silent when the program sets its
    // state, or a dialog updating its controls would answer its own changes.
    SYS_SetCheckState(dialog->FindControl(21)->Window(), 2);
    EXPECT_EQ(SYS_GetCheckState(dialog->FindControl(21)->Window()), 2);
    EXPECT_TRUE(dialog->seen.empty());
}

TEST_F(ControlsTest, ListSelectionAndDoubleClickCarryTheIndex) {
    auto* list = static_cast<QListWidget*>(Add(kKindListBox, 30, [](SysWindow* parent, int32_t id) {
        return SYS_CreateListBox(parent, id, IntRect{10, 10, 200, 150}, 0, 0);
    }));
    SysWindow* window = dialog->FindControl(30)->Window();
    // Index -1 appends, so the texts keep this order and "Circle" becomes item 2.
    for (const char16_t* text : {u"Line", u"Arc", u"Circle"})
        ASSERT_TRUE(SYS_ListInsertString(window, -1, text));
    ASSERT_TRUE(SYS_ListSetItemData(window, 2, 77));
    // Program selection sends nothing.
    Settle();
    ASSERT_TRUE(SYS_ListSetCurSel(window, 0));
    EXPECT_TRUE(dialog->seen.empty());
    // Item rectangles are in the coordinates of the list's viewport, so the clicks go to the
    // viewport and not to the list widget.
    const QPoint third = list->visualItemRect(list->item(2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(dialog->seen, (std::vector<Seen>{{30, kGroupList, kEventListSelChange, 0, 2}}));
    Settle();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third);
    ASSERT_FALSE(dialog->seen.empty());
    // Just the last entry is compared, since other list events may come before the double click.
    EXPECT_EQ(dialog->seen.back(), (Seen{30, kGroupList, kEventListDoubleClick, 0, 2}));
    int32_t index = -1;
    int32_t data = 0;
    // A caller that wants the index alone passes null and size 0 for the text.
    ASSERT_TRUE(SYS_ListGetCurSel(window, &index, nullptr, 0, nullptr));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(SYS_ListGetItemData(window, index, &data));
    EXPECT_EQ(data, 77);
    // -1 clears the selection and counts as success.
    EXPECT_TRUE(SYS_ListSetCurSel(window, -1));
    // With nothing selected the query reports failure, so a caller must check the result before it
    // uses the index.
    EXPECT_FALSE(SYS_ListGetCurSel(window, &index, nullptr, 0, nullptr));
}

TEST_F(ControlsTest, DropListSelectionByKeySendsTheNewIndex) {
    QWidget* combo = Add(kKindDropList, 40, [](SysWindow* parent, int32_t id) {
        return SYS_CreateComboBox(parent, id, IntRect{10, 10, 200, 150}, 0);
    });
    SysWindow* window = dialog->FindControl(40)->Window();
    for (const char16_t* text : {u"mm", u"cm", u"in"})
        ASSERT_TRUE(SYS_ComboInsertString(window, -1, text));
    int32_t index = -1;
    // Filling the drop list selects nothing: there is no current entry until one is chosen.
    EXPECT_FALSE(SYS_ComboGetCurSel(window, &index, nullptr, 0, nullptr));
    // The search ignores case: "CM" finds "cm" at index 1. From there one press of Down leads to
    // index 2, which the expected event carries.
    ASSERT_TRUE(SYS_ComboSelectString(window, u"CM"));
    Settle();
    QTest::keyClick(combo, Qt::Key_Down);
    // The arrow key reaches the dialog first, then the change of selection.
    EXPECT_EQ(dialog->seen, (std::vector<Seen>{{40, kGroupInput, kEventKeyDown, 131},
                                               {40, kGroupList, kEventListSelChange, 0, 2}}));
}

// Drags a slider's handle by `dx` pixels in steps, as a user would.
void DragHandle(QAbstractSlider* slider, QPoint handle, int dx) {
    // Events are built by hand, so each needs the position in the widget and on the screen, and
    // the two have to agree.
    const QPoint global = slider->mapToGlobal(handle);
    QMouseEvent press(QEvent::MouseButtonPress, handle, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(slider, &press);
    // The move is split into four parts: for dx = 100 the offsets are 25, 50, 75 and 100.
    // Multiplying before dividing makes the last one exactly dx even when dx is not a multiple of
    // four.
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = handle + QPoint(dx * step / 4, 0);
        // A Qt move event names no button as its cause but lists those held down; without the left
        // button in that list the slider would not treat the move as a drag.
        QMouseEvent move(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(slider, &move);
    }
    const QPoint end = handle + QPoint(dx, 0);
    QMouseEvent release(QEvent::MouseButtonRelease, end, slider->mapToGlobal(end), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(slider, &release);
    // Lets anything posted during the drag arrive before the caller reads the list.
    QApplication::processEvents();
}

TEST_F(ControlsTest, ScrollBarDragSendsDragThenChangeThenDrop) {
    auto* bar = static_cast<QScrollBar*>(Add(kKindSlider, 50, [](SysWindow* parent, int32_t id) {
        return SYS_CreateSlider(parent, id, IntRect{10, 10, 310, 30}, 0x1);
    }));
    SysWindow* window = dialog->FindControl(50)->Window();
    // Style 0x1 yields a scroll bar and 0x4, used in the trackbar test, a slider with a handle;
    // the same kind and creation function cover both.
    EXPECT_TRUE(SYS_IsScrollBarWindow(window));
    ASSERT_TRUE(SYS_SetSliderRange(window, 0, 100, 10));
    Settle();
    // Qt's own initStyleOption is protected, so the option is filled here from the bar's public
    // state. The style needs range, position and steps to work out where the handle lies; a press
    // beside the handle would page instead of drag.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QRect handle =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    DragHandle(bar, handle.center(), 100);
    // At least one drag event plus the closing pair must be there; the indexing from the end below
    // depends on it.
    ASSERT_GE(dialog->seen.size(), 3u);
    const size_t n = dialog->seen.size();
    int16_t last = 0;
    // Stops before the last two entries, which are the change and the drop. The positions of the
    // drag events must rise strictly from 0.
    for (size_t i = 0; i + 2 < n; ++i) {
        EXPECT_EQ(dialog->seen[i].reason, kEventSliderValDrag) << i;
        EXPECT_GT(dialog->seen[i].position, last);
        last = dialog->seen[i].position;
    }
    // Both closing events repeat the position of the last drag event, so a handler may take its
    // final value from either one.
    EXPECT_EQ(dialog->seen[n - 2], (Seen{50, kGroupSlider, kEventSliderValChange, 0, -1, last}));
    EXPECT_EQ(dialog->seen[n - 1], (Seen{50, kGroupSlider, kEventSliderValDrop, 0, -1, last}));
}

TEST_F(ControlsTest, LineUpAtTheStartStaysAtZero) {
    auto* bar = static_cast<QScrollBar*>(Add(kKindSlider, 51, [](SysWindow* parent, int32_t id) {
        return SYS_CreateSlider(parent, id, IntRect{10, 10, 310, 30}, 0x1);
    }));
    Settle();
    // A step back at the minimum leaves the value at 0, so the report cannot depend on the value
    // changing. The step still has to be sent, with a position that has not gone below zero.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    ASSERT_EQ(dialog->seen.size(), 1u);
    EXPECT_EQ(dialog->seen[0], (Seen{51, kGroupSlider, kEventSliderStepLeftUp, 0, -1, 0}));
    int16_t position = -1;
    ASSERT_TRUE(SYS_GetSliderPos(
        WidgetOf(dialog->FindControl(51)->Window()) ? dialog->FindControl(51)->Window() : nullptr,
        &position));
    EXPECT_EQ(position, 0);
}

TEST_F(ControlsTest, TrackbarDragSendsDragEvents) {
    auto* track = static_cast<QSlider*>(Add(kKindSlider, 52, [](SysWindow* parent, int32_t id) {
        return SYS_CreateSlider(parent, id, IntRect{10, 10, 310, 40}, 0x4);
    }));
    EXPECT_FALSE(SYS_IsScrollBarWindow(dialog->FindControl(52)->Window()));
    Settle();
    // The same hand-made option as for the scroll bar, with the tick position added because ticks
    // can shift a slider's handle.
    QStyleOptionSlider option;
    option.initFrom(track);
    option.orientation = track->orientation();
    option.minimum = track->minimum();
    option.maximum = track->maximum();
    option.sliderPosition = track->sliderPosition();
    option.sliderValue = track->value();
    option.tickPosition = track->tickPosition();
    const QRect handle =
        track->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, track);
    DragHandle(track, handle.center(), 120);
    ASSERT_GE(dialog->seen.size(), 3u);
    // The order is that of the scroll bar: drags, then the change, then the drop. Here the exact
    // values are left open apart from the end being above 0.
    EXPECT_EQ(dialog->seen.front().reason, kEventSliderValDrag);
    EXPECT_EQ(dialog->seen[dialog->seen.size() - 2].reason, kEventSliderValChange);
    EXPECT_EQ(dialog->seen.back().reason, kEventSliderValDrop);
    EXPECT_GT(dialog->seen.back().position, 0);
}

TEST_F(ControlsTest, OnlyTheDefaultFlagMakesTheDefaultButton) {
    SysBitmap picture{QImage(16, 16, QImage::Format_ARGB32)};
    Add(kKindPushButton, 60, [](SysWindow* parent, int32_t id) {
        return SYS_CreatePushButton(parent, id, IntRect{10, 10, 110, 40}, u"Drawn", 0x4, nullptr);
    });
    Add(kKindPushButton, 61, [&picture](SysWindow* parent, int32_t id) {
        return SYS_CreatePushButton(parent, id, IntRect{10, 50, 110, 80}, u"Picture", 0x2, &picture);
    });
    // Neither the drawn button (0x4) nor the one with a picture (0x2) becomes the default by being
    // the only or the first button, and -1 stands for no default.
    EXPECT_EQ(SYS_GetDefaultButtonId(dialog->Window()), -1);
    Add(kKindPushButton, kIdOk, [](SysWindow* parent, int32_t id) {
        return SYS_CreatePushButton(parent, id, IntRect{10, 90, 110, 120}, u"OK", 0x1, nullptr);
    });
    EXPECT_EQ(SYS_GetDefaultButtonId(dialog->Window()), kIdOk);
    QWidget* edit = Add(kKindEdit, 10, [](SysWindow* parent, int32_t id) {
        return SYS_CreateEdit(parent, id, IntRect{200, 10, 300, 34}, u"", 0);
    });
    Settle();
    // Return is pressed in the edit, not on the button: the dialog gets the key with code 7 first,
    // then the default button's click follows.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog->seen, (std::vector<Seen>{{10, kGroupInput, kEventKeyDown, 7},
                                               {kIdOk, kGroupButton, kEventButtonClick}}));
}

TEST_F(ControlsTest, EscapePressesCancelAndEnterPressesOkWithoutADefault) {
    QWidget* edit = Add(kKindEdit, 10, [](SysWindow* parent, int32_t id) {
        return SYS_CreateEdit(parent, id, IntRect{10, 10, 200, 34}, u"", 0);
    });
    // The buttons are stacked by id: OK takes 50 to 80, and each step in the id moves a button 40
    // pixels down.
    for (int32_t id : {kIdOk, kIdCancel})
        Add(kKindPushButton, id, [](SysWindow* parent, int32_t buttonId) {
            return SYS_CreatePushButton(
                parent, buttonId,
                IntRect{10, 50 + 40 * (buttonId - kIdOk), 110, 80 + 40 * (buttonId - kIdOk)}, u"Button", 0,
                nullptr);
        });
    Settle();
    QTest::keyClick(edit, Qt::Key_Escape);
    // keyClick is a press and a release. The press gives key code 5 and the click of Cancel; the
    // release adds the close request, which the test on a released Escape shows by itself.
    EXPECT_EQ(dialog->seen, (std::vector<Seen>{{10, kGroupInput, kEventKeyDown, 5},
                                               {kIdCancel, kGroupButton, kEventButtonClick},
                                               {kDialogId, kGroupDialog, kEventCloseRequest}}));
    Settle();
    QTest::keyClick(edit, Qt::Key_Return);
    // Neither button has the default flag 0x1, yet Return still reaches OK.
    EXPECT_EQ(dialog->seen, (std::vector<Seen>{{10, kGroupInput, kEventKeyDown, 7},
                                               {kIdOk, kGroupButton, kEventButtonClick}}));
}

TEST_F(ControlsTest, EscapeReleasedAndCloseBoxRequestCloseAndKeepTheWindow) {
    QWidget* edit = Add(kKindEdit, 10, [](SysWindow* parent, int32_t id) {
        return SYS_CreateEdit(parent, id, IntRect{10, 10, 200, 34}, u"", 0);
    });
    Settle();
    // A release without a press is enough for the close request, and it brings neither a key event
    // nor a button click.
    QTest::keyRelease(edit, Qt::Key_Escape);
    EXPECT_EQ(dialog->seen, (std::vector<Seen>{{kDialogId, kGroupDialog, kEventCloseRequest}}));
    Settle();
    // Closing only asks the dialog. The window stays up until the program itself takes it down, so
    // a handler can still refuse.
    WidgetOf(dialog->Window())->close();
    EXPECT_EQ(dialog->seen, (std::vector<Seen>{{kDialogId, kGroupDialog, kEventCloseRequest}}));
    EXPECT_TRUE(SYS_IsWindowVisible(dialog->Window()));
}

TEST_F(ControlsTest, ProgressRunsZeroToHundred) {
    Add(kKindProgress, 70, [](SysWindow* parent, int32_t id) {
        return SYS_CreateProgressBar(parent, id, IntRect{10, 10, 200, 30}, 0);
    });
    SysWindow* window = dialog->FindControl(70)->Window();
    // Values past 100 wrap round instead of stopping at the end: the bar shows the remainder by
    // 101, so 150 gives 49, 101 gives 0, and 100 itself is still shown as 100.
    const struct {
        int32_t value;
        int32_t shown;
    } cases[] = {{150, 49}, {100, 100}, {101, 0}, {42, 42}};
    for (const auto& each : cases) {
        ASSERT_TRUE(SYS_SetProgressPos(window, each.value));
        int32_t shown = -1;
        ASSERT_TRUE(SYS_GetProgressPos(window, &shown));
        EXPECT_EQ(shown, each.shown) << each.value;
    }
}

TEST_F(ControlsTest, ControlsNeedADialogParentExceptRadioButtons) {
    SysWindow* edit = SYS_CreateEdit(dialog->Window(), 10, IntRect{10, 10, 200, 34}, u"", 0);
    ASSERT_NE(edit, nullptr);
    // An edit is a valid window but no dialog, so it is refused as a parent just as null is below.
    EXPECT_EQ(SYS_CreateEdit(edit, 11, IntRect{0, 0, 10, 10}, u"", 0), nullptr);
    EXPECT_EQ(SYS_CreatePushButton(edit, 12, IntRect{0, 0, 10, 10}, u"", 0, nullptr), nullptr);
    EXPECT_EQ(SYS_CreateListBox(nullptr, 13, IntRect{0, 0, 10, 10}, 0, 0), nullptr);
    SysWindow* radio = SYS_CreateRadioButton(edit, 14, IntRect{0, 0, 10, 10}, u"", 0);
    EXPECT_NE(radio, nullptr);
    // The radio button is a child of the edit, so it goes first; Qt deletes children along with
    // their parent, and its handle would then point to a dead widget.
    SYS_DestroyControl(radio);
    SYS_DestroyControl(edit);
    // The destroy call takes the handle by reference and sets it to null.
    EXPECT_EQ(edit, nullptr);
    // A destroyed control's handle is refused, not followed.
    EXPECT_FALSE(SYS_SetWindowText(edit, u"x"));
}

TEST(DialogModalTest, ModalRunDisablesTheOwnerUntilItEnds) {
    SYS_InitDialogClasses();
    DialogBase owner(nullptr, u"Owner", IntRect{50, 50, 450, 350}, kDialogNoOwner | kDialogVisible);
    DialogBase first(&owner, u"First", IntRect{80, 80, 280, 180}, kDialogVisible);
    // Both dialogs share one owner, so the second modal run begins with that owner already
    // disabled.
    DialogBase second(&owner, u"Second", IntRect{90, 90, 290, 190}, kDialogVisible);
    ASSERT_EQ(SYS_GetParentDialog(first.Window()), owner.Window());

    SYS_BeginModal(first.Window());
    EXPECT_FALSE(SYS_IsWindowEnabled(owner.Window()));
    EXPECT_TRUE(SYS_IsWindowEnabled(first.Window()));
    SYS_BeginModal(second.Window());
    // Not the top of the modal stack: nothing changes.
    SYS_EndModal(first.Window());
    EXPECT_FALSE(SYS_IsWindowEnabled(owner.Window()));
    SYS_EndModal(second.Window());
    // Ending the topmost run enables the shared owner at once, even though the first run has not
    // been ended yet.
    EXPECT_TRUE(SYS_IsWindowEnabled(owner.Window()));
    SYS_EndModal(first.Window());
    EXPECT_TRUE(SYS_IsWindowEnabled(owner.Window()));
}

TEST(DialogModalTest, AnOwnerlessModalRunFromAModalOneLeavesTheOwnerEnabledAfterBoth) {
    SYS_InitDialogClasses();
    DialogBase owner(nullptr, u"Owner", IntRect{50, 50, 450, 350}, kDialogNoOwner | kDialogVisible);
    DialogBase first(&owner, u"First", IntRect{80, 80, 280, 180}, kDialogVisible);
    SYS_BeginModal(first.Window());
    {
        DialogBase ownerless(nullptr, u"Ownerless", IntRect{90, 90, 290, 190},
                             kDialogNoOwner | kDialogVisible);
        // This dialog has no owner to disable, and ending its run must not touch the owner that
        // the first run disabled.
        SYS_BeginModal(ownerless.Window());
        SYS_EndModal(ownerless.Window());
    }
    {
        // One destroyed while modal, never ended.
        DialogBase dropped(nullptr, u"Dropped", IntRect{90, 90, 290, 190}, kDialogNoOwner | kDialogVisible);
        // Destroying a dialog must also take it off the modal stack. If its entry stayed on top,
        // ending the first run below would be ignored and the owner would remain disabled.
        SYS_BeginModal(dropped.Window());
    }
    EXPECT_FALSE(SYS_IsWindowEnabled(owner.Window()));
    SYS_EndModal(first.Window());
    EXPECT_TRUE(SYS_IsWindowEnabled(owner.Window()));
}

TEST(DialogModalTest, FlagKeepsTheOwnerEnabled) {
    SYS_InitDialogClasses();
    DialogBase owner(nullptr, u"Owner", IntRect{50, 50, 450, 350}, kDialogNoOwner | kDialogVisible);
    DialogBase picker(&owner, u"Picker", IntRect{80, 80, 280, 180},
                      kDialogVisible | kDialogOwnerStaysEnabled);
    SYS_BeginModal(picker.Window());
    EXPECT_TRUE(SYS_IsWindowEnabled(owner.Window()));
    SYS_EndModal(picker.Window());
    EXPECT_TRUE(SYS_IsWindowEnabled(owner.Window()));
}

TEST(DialogModalTest, ChildDialogSitsExactlyAtItsRectangle) {
    SYS_InitDialogClasses();
    DialogBase owner(nullptr, u"Owner", IntRect{50, 50, 450, 350}, kDialogNoOwner | kDialogVisible);
    // A child dialog's rectangle is relative to its owner's client area, and it has no caption or
    // frame that could shift the result.
    DialogBase child(&owner, nullptr, IntRect{12, 34, 112, 84}, kDialogChild | kDialogVisible);
    IntRect rect;
    ASSERT_TRUE(SYS_GetControlRect(child.Window(), &rect, true));
    EXPECT_EQ(rect.left, 12);
    EXPECT_EQ(rect.top, 34);
    EXPECT_EQ(rect.right, 112);
    EXPECT_EQ(rect.bottom, 84);
}

// Notes what its paint and owner-drawn events saw.
class PaintingDialog : public DialogBase {
public:
    using DialogBase::DialogBase;
    int dialogPaints = 0;
    bool contextDuringPaint = false;
    std::vector<Seen> ownerDrawn;
    IntRect paintRect;
    uint32_t lastState = 0;

    // Collects two kinds of traffic: the dialog's own paint request, which it answers by drawing,
    // and what the owner-drawn control 80 sends. Mouse moves are left out because they depend on
    // the real pointer.
    void OnEvent(int32_t id, vekEvent& event) override {
        if (event.group == kGroupDialog && event.reason == kEventPaint) {
            ++dialogPaints;
            contextDuringPaint = gCurrentDC != nullptr;
            SYS_DrawLine(0, 0, 20, 20);
            event.handled = 1;
        }
        if (id == 80 && event.reason != kEventMouseMove) {
            ownerDrawn.push_back(Seen{id, event.group, event.reason, event.detail});
            // Input events carry no paint rectangle, so paintRect keeps the value of the last
            // paint.
            if (auto* paint = dynamic_cast<OwnerDrawEvent*>(&event))
                paintRect = paint->paintRect;
            // Overwritten by each event, so a test must read it right after the action it is
            // interested in.
            lastState = event.state;
        }
    }
};

TEST(DialogPaintTest, PaintRunsWithTheDialogsContextCurrentAndPutsThePreviousBack) {
    SYS_InitDialogClasses();
    PaintingDialog dialog(nullptr, u"Paint", IntRect{60, 60, 360, 260}, kDialogNoOwner | kDialogVisible);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(dialog.Window())));
    SysDC* before = SYS_CreateMemoryContext(4, 4);
    // Makes a different context current first, so that the check after painting can tell "put
    // back" from "simply cleared".
    DrawingContextScope outer(before);
    // repaint() paints before it returns, so no event loop is needed between this and the checks.
    WidgetOf(dialog.Window())->repaint();
    EXPECT_GE(dialog.dialogPaints, 1);
    EXPECT_TRUE(dialog.contextDuringPaint);
    EXPECT_EQ(gCurrentDC, before);
    SYS_SetDrawingContext(nullptr);
    // The context was deselected on the line above, so the current context does not point to the
    // deleted one.
    SYS_DeleteMemoryContext(before);
}

TEST(DialogPaintTest, OwnerDrawnWindowPaintsAndSendsItsInput) {
    SYS_InitDialogClasses();
    PaintingDialog dialog(nullptr, u"Owner-drawn", IntRect{60, 60, 360, 260},
                          kDialogNoOwner | kDialogVisible);
    SysWindow* window = SYS_CreateOwnerDrawWindow(dialog.Window(), 80, IntRect{10, 10, 110, 60}, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(SYS_IsOwnerDrawWindow(window));
    EXPECT_FALSE(SYS_IsOwnerDrawWindow(dialog.Window()));
    ASSERT_TRUE(dialog.AddControl(new DialogControl(&dialog, kKindOwnerDraw, 80, 0, window)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(dialog.Window())));
    QWidget* drawn = WidgetOf(window);
    dialog.ownerDrawn.clear();
    // Qt takes x, y, width and height, while the event reports edges: 5 + 20 = 25 and 6 + 10 = 16.
    // The control gets the damaged part, not its full area.
    drawn->repaint(5, 6, 20, 10);
    ASSERT_FALSE(dialog.ownerDrawn.empty());
    EXPECT_EQ(dialog.ownerDrawn.back(), (Seen{80, kGroupOwnerDraw, kEventOwnerDraw}));
    EXPECT_EQ(dialog.paintRect.left, 5);
    EXPECT_EQ(dialog.paintRect.top, 6);
    EXPECT_EQ(dialog.paintRect.right, 25);
    EXPECT_EQ(dialog.paintRect.bottom, 16);

    dialog.ownerDrawn.clear();
    QTest::mousePress(drawn, Qt::LeftButton, {}, QPoint(10, 10));
    // One press, one event; the index below depends on that count.
    ASSERT_EQ(dialog.ownerDrawn.size(), 1u);
    EXPECT_EQ(dialog.ownerDrawn[0], (Seen{80, kGroupInput, kEventMouseButton}));
    EXPECT_TRUE(dialog.lastState & kStatePrimaryPress);
    QTest::mouseRelease(drawn, Qt::LeftButton, {}, QPoint(10, 10));
    // The press and the release are told apart by the event's state bits.
    EXPECT_TRUE(dialog.lastState & kStatePrimaryRelease);

    // A typed character: the dialog's key filter first, then the window's own character.
    dialog.ownerDrawn.clear();
    QTest::keyClick(drawn, Qt::Key_Q);
    EXPECT_EQ(dialog.ownerDrawn, (std::vector<Seen>{{80, kGroupInput, kEventKeyDown, 'q'},
                                                    {80, kGroupInput, kEventKeyDown, 'q'}}));
    // An edit box goes inside an owner-drawn window only when asked.
    EXPECT_EQ(SYS_CreateEdit(window, 81, IntRect{0, 0, 50, 20}, u"", 0), nullptr);
    SysWindow* inner = SYS_CreateEdit(window, 81, IntRect{0, 0, 50, 20}, u"", kFlagInOwnerDraw);
    EXPECT_NE(inner, nullptr);
    // The inner edit was not registered with the dialog, so the test destroys it itself.
    SYS_DestroyControl(inner);
}

TEST(MessageBoxTest, KindsAnswerWithToolkitButtonIds) {
    SYS_InitDialogClasses();
    DialogBase dialog(nullptr, u"Owner", IntRect{60, 60, 360, 260}, kDialogNoOwner);
    // Kinds 1, 2 and 4 translate the button into the toolkit's ids: OK 98, Cancel 99, No 92, Yes
    // 93. Kind 3 hands the button's value back as it is.
    const struct {
        int16_t kind;
        SysBoxButton answer;
        int32_t result;
    } cases[] = {{1, SysButtonOk, 98}, {2, SysButtonCancel, 99}, {2, SysButtonOk, 98},
                 {4, SysButtonNo, 92}, {4, SysButtonYes, 93},    {3, SysButtonOk, SysButtonOk}};
    for (const auto& each : cases) {
        // The answer has to be in place before the call, so that the box returns by itself instead
        // of waiting for a user.
        SYS_ScriptBoxAnswer(each.answer);
        EXPECT_EQ(SYS_MessageBox(dialog.Window(), each.kind, u"Text", u"Caption"), each.result) << each.kind;
    }
    SYS_EndScriptedAnswers();
    // Nothing is shown without a dialog owner or a text.
    EXPECT_EQ(SYS_MessageBox(nullptr, 1, u"Text", u"Caption"), 0);
    EXPECT_EQ(SYS_MessageBox(dialog.Window(), 1, nullptr, u"Caption"), 0);
}

TEST(DialogModalTest, CentringAWindowWiderThanTheScreenPlacesItAtTheLeft) {
    SYS_InitDialogClasses();
    DialogBase reference(nullptr, u"Reference", IntRect{300, 300, 500, 400}, kDialogNoOwner | kDialogVisible);
    DialogBase wide(nullptr, u"Wide", IntRect{10, 10, 5000, 60}, kDialogNoOwner | kDialogVisible);
    DialogBase small(nullptr, u"Small", IntRect{10, 10, 110, 60}, kDialogNoOwner | kDialogVisible);
    // The first window is the one to centre on, the second the one that is moved.
    SYS_CenterWindow(reference.Window(), wide.Window());
    IntRect rect;
    ASSERT_TRUE(SYS_GetControlRect(wide.Window(), &rect, false));
    // Centring a window nearly 5000 pixels wide on a 200-pixel one would give a left edge far
    // below zero, out of reach on the screen.
    EXPECT_EQ(rect.left, 0);
    SYS_CenterWindow(reference.Window(), small.Window());
    const QRect ref = WidgetOf(reference.Window())->frameGeometry();
    const QRect own = WidgetOf(small.Window())->frameGeometry();
    // Frames are compared, not client areas, and the integer division matches whole pixel
    // positions for odd differences.
    EXPECT_EQ(own.left(), ref.left() + (ref.width() - own.width()) / 2);
    EXPECT_EQ(own.top(), ref.top() + (ref.height() - own.height()) / 2);
}

} // namespace

namespace {

TEST_F(ControlsTest, ListItemsFromPointsAndTextsThatDoNotFit) {
    auto* list = static_cast<QListWidget*>(Add(kKindListBox, 30, [](SysWindow* parent, int32_t id) {
        return SYS_CreateListBox(parent, id, IntRect{10, 10, 200, 90}, 0x1, 0);
    }));
    SysWindow* window = dialog->FindControl(30)->Window();
    // Twenty items do not fit in the 80 pixels of height, so the list can scroll. Item 3 is the
    // one whose text is too long for the buffer below.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(SYS_ListInsertString(window, -1, i == 3 ? u"twelve chars" : u"item"));
    char16_t small[10] = {u'x', 0};
    int32_t length = 0;
    // Twelve characters and a terminator do not fit in ten. The call fails and leaves the buffer
    // alone, but still reports the length of 12, so a caller can come back with enough room.
    EXPECT_FALSE(SYS_ListGetText(window, 3, small, 10, &length));
    EXPECT_EQ(length, 12);
    EXPECT_EQ(small[0], u'x');

    // Scrolled down: a point on an item still names that item.
    ASSERT_TRUE(SYS_ListSetTopIndex(window, 10));
    int32_t top = -1;
    ASSERT_TRUE(SYS_ListGetTopIndex(window, &top));
    // How far the list really scrolls depends on the height of its items, so the test only asks
    // that it moved and then works with the top item it got.
    EXPECT_GT(top, 0);
    IntRect rect;
    ASSERT_TRUE(SYS_ListGetItemRect(window, top + 1, &rect));
    int32_t index = -2;
    // The point lies 3 pixels in and 2 down from the item's corner. Item rectangle and point share
    // coordinates, so the scroll offset must not be added again.
    ASSERT_TRUE(SYS_ListItemFromPoint(window, rect.left + 3, rect.top + 2, false, &index, nullptr, 0));
    EXPECT_EQ(index, top + 1);

    // Below the last item of a short list: none.
    ASSERT_TRUE(SYS_ListReset(window));
    ASSERT_TRUE(SYS_ListInsertString(window, -1, u"only"));
    // A point without an item is not a failure: the call succeeds and the index is -1, which also
    // differs from the -2 set at the start.
    ASSERT_TRUE(SYS_ListItemFromPoint(window, 5, list->height() - 5, false, &index, nullptr, 0));
    EXPECT_EQ(index, -1);

    // Multiple selection of single items and of all.
    ASSERT_TRUE(SYS_ListInsertString(window, -1, u"second"));
    ASSERT_TRUE(SYS_ListSetSel(window, -1, true));
    bool on = false;
    ASSERT_TRUE(SYS_ListGetSel(window, 1, &on));
    EXPECT_TRUE(on);
    ASSERT_TRUE(SYS_ListSetSel(window, 1, false));
    ASSERT_TRUE(SYS_ListGetSel(window, 1, &on));
    EXPECT_FALSE(on);
    // ...and of an item named by its text.
    ASSERT_TRUE(SYS_ListSetSelString(window, u"SECOND", true));
    ASSERT_TRUE(SYS_ListGetSel(window, 1, &on));
    EXPECT_TRUE(on);
    ASSERT_TRUE(SYS_ListSetSelString(window, u"only", false));
    ASSERT_TRUE(SYS_ListGetSelString(window, u"only", &on));
    EXPECT_FALSE(on);
    // An unknown text is reported as failure. The part "secon" is unknown as well: a text has to
    // match in full, though not in case.
    EXPECT_FALSE(SYS_ListSetSelString(window, u"third", true));
    EXPECT_FALSE(SYS_ListGetSelString(window, u"secon", &on));
}

TEST_F(ControlsTest, ControlTextWrapsInsideItsRectangleOnTheCurrentContext) {
    Add(kKindLabel, 23, [](SysWindow* parent, int32_t id) {
        return SYS_CreateStatic(parent, id, IntRect{10, 10, 110, 30}, u"Label", 0);
    });
    SysWindow* label = dialog->FindControl(23)->Window();
    SysDC* dc = SYS_CreateMemoryContext(200, 200);
    ASSERT_NE(dc, nullptr);
    {
        DrawingContextScope scope(dc);
        // With a white ground, any pixel darker than half lightness can be counted as ink.
        dc->image->fill(Qt::white);
        // copy() makes a deep copy; the comparison needs the pixels as they were before the call.
        const QImage before = dc->image->copy();
        EXPECT_EQ(SYS_DrawControlText(nullptr, 0, 10, 10, 70, 190, u"nothing"), 0);
        EXPECT_EQ(*dc->image, before) << "no window, nothing drawn";
        EXPECT_EQ(SYS_DrawControlTextRect(label, 0, IntRect{10, 10, 70, 190}, u"one two three four five six"),
                  1);
    }
    // Words that do not fit on one line of the narrow rectangle go on below it, never beyond its right.
    const QFontMetrics metrics(dc->font);
    // Starts at -1 so that a text that drew nothing fails the check on its height.
    int lowestInk = -1;
    bool outside = false;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (dc->image->pixelColor(x, y).lightness() < 128) {
                lowestInk = std::max(lowestInk, y);
                outside = outside || x >= 70 || x < 10 || y < 10;
            }
    // The first two lines end at 10 + 2 * height, so ink below that shows that a third line was
    // reached.
    EXPECT_GT(lowestInk, 10 + 2 * metrics.height());
    EXPECT_FALSE(outside);
    // The scope above has closed by now, so the context is no longer current when it is deleted.
    SYS_DeleteMemoryContext(dc);
}

TEST_F(ControlsTest, LabelColourFlagsChooseTextAndBackground) {
    // Four clearly different colours make it possible to tell from the result which palette role a
    // label took. They are set on the dialog before the labels are made.
    QPalette palette = WidgetOf(dialog->Window())->palette();
    palette.setColor(QPalette::WindowText, QColor(200, 0, 0));
    palette.setColor(QPalette::Window, QColor(0, 0, 200));
    palette.setColor(QPalette::Button, QColor(160, 160, 160));
    palette.setColor(QPalette::Highlight, QColor(0, 160, 0));
    WidgetOf(dialog->Window())->setPalette(palette);
    struct Case {
        ControlFlags flags;
        QColor text;
        QColor background;
    };
    // Read across the rows: 0x10 gives bold text in the highlight colour on the button colour,
    // 0x20 brings back the plain text colour, and 0x40 puts the window colour behind. So 0x50 is
    // highlight on window colour, and 0x60 is plain text on it.
    const Case cases[] = {
        {0x10, QColor(0, 160, 0), QColor(160, 160, 160)},
        {0x30, QColor(200, 0, 0), QColor(160, 160, 160)},
        {0x50, QColor(0, 160, 0), QColor(0, 0, 200)},
        {0x60, QColor(200, 0, 0), QColor(0, 0, 200)},
    };
    int32_t id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        QWidget* label = Add(kKindLabel, id, [&c](SysWindow* parent, int32_t id) {
            // Rows are spaced by id: 40 takes 10 to 35, 41 takes 40 to 65, so the labels do not
            // overlap.
            return SYS_CreateStatic(parent, id, IntRect{10, 10 + 30 * (id - 40), 110, 35 + 30 * (id - 40)},
                                    u"Label", c.flags);
        });
        ++id;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.text);
        EXPECT_EQ(label->font().bold(), (c.flags & 0x10) != 0);
        // The label fills its rectangle: a corner away from the text shows the background.
        const QImage image = label->grab().toImage();
        EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), c.background);
    }
}

TEST_F(ControlsTest, ALabelPaintsItsOwnColoursUntilTheyAreCleared) {
    QPalette palette = WidgetOf(dialog->Window())->palette();
    palette.setColor(QPalette::Window, QColor(230, 230, 230));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    WidgetOf(dialog->Window())->setPalette(palette);
    QWidget* label = Add(kKindLabel, 45, [](SysWindow* parent, int32_t id) {
        // Four wide letters give the search below many strokes from which to find the full text
        // colour.
        return SYS_CreateStatic(parent, id, IntRect{10, 10, 160, 40}, u"WWWW", 0);
    });
    SysWindow* window = dialog->FindControl(45)->Window();
    // Sum of the differences in red, green and blue, from 0 for equal colours to 765 for black
    // against white.
    auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    // A corner away from the text shows the background; the pixel farthest from it is the text's own
    // (smoothed edges lie between the two).
    auto painted = [&](QColor* text, QColor* back) {
        const QImage image = label->grab().toImage();
        *back = image.pixelColor(image.width() - 2, image.height() - 2);
        *text = *back;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (distance(image.pixelColor(x, y), *back) > distance(*text, *back))
                    *text = image.pixelColor(x, y);
    };
    struct Case {
        const char* step;
        // Kept as functions so that each step runs in its turn in the loop. The steps build on
        // each other: the text colour set first must still be there after the background changes,
        // until the last step clears both.
        std::function<bool()> act;
        QColor text;
        QColor back;
    } cases[] = {
        {"own text colour", [&] { return SYS_SetControlTextColor(window, 120, 0, 0); }, QColor(120, 0, 0),
         QColor(230, 230, 230)},
        {"own background", [&] { return SYS_SetControlBackColor(window, 0, 0, 200); }, QColor(120, 0, 0),
         QColor(0, 0, 200)},
        {"cleared", [&] { return SYS_ClearControlColors(window); }, QColor(0, 0, 0), QColor(230, 230, 230)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ASSERT_TRUE(c.act());
        QColor text, back;
        painted(&text, &back);
        EXPECT_EQ(back, c.back);
        // Edge smoothing may leave no pixel in the pure text colour, so a small distance is
        // allowed; the background has no such excuse and must match exactly.
        EXPECT_LE(distance(text, c.text), 24) << text.name().toStdString();
    }
    EXPECT_FALSE(SYS_SetControlBackColor(nullptr, 1, 2, 3));
    EXPECT_FALSE(SYS_ClearControlColors(nullptr));
}

TEST_F(ControlsTest, SliderStepsKeepTheOneLeftAlone) {
    Add(kKindSlider, 50, [](SysWindow* parent, int32_t id) {
        return SYS_CreateSlider(parent, id, IntRect{10, 10, 310, 30}, 0x1);
    });
    SysWindow* window = dialog->FindControl(50)->Window();
    // The first call sets both steps, the later ones change a single one. A line step of -1 leaves
    // 3 in place, and a page step of 0xffff leaves 20 in place.
    ASSERT_TRUE(SYS_SetSliderSteps(window, 3, 12));
    ASSERT_TRUE(SYS_SetSliderSteps(window, -1, 20));
    int16_t line = 0;
    int16_t page = 0;
    ASSERT_TRUE(SYS_GetSliderSteps(window, &line, &page));
    EXPECT_EQ(line, 3);
    EXPECT_EQ(page, 20);
    ASSERT_TRUE(SYS_SetSliderSteps(window, 5, 0xffff));
    ASSERT_TRUE(SYS_GetSliderSteps(window, &line, &page));
    EXPECT_EQ(line, 5);
    EXPECT_EQ(page, 20);
}

TEST_F(ControlsTest, PointsMapBetweenWindowsAndTheScreen) {
    Add(kKindLabel, 23, [](SysWindow* parent, int32_t id) {
        return SYS_CreateStatic(parent, id, IntRect{30, 40, 130, 60}, u"Label", 0x6);
    });
    DialogControl* label = dialog->FindControl(23);
    IntPoint point{5, 6};
    ASSERT_TRUE(label->ClientToScreen(point));
    int32_t x = point.x;
    int32_t y = point.y;
    // A null source window stands for the screen. The label sits at (30, 40) in the dialog, so its
    // point (5, 6) comes back as (35, 46).
    ASSERT_TRUE(SYS_MapPoint(&x, &y, nullptr, dialog->Window()));
    EXPECT_EQ(x, 35);
    EXPECT_EQ(y, 46);
    IntRect rect;
    ASSERT_TRUE(label->GetRect(&rect, 1));
    EXPECT_EQ(rect.left, 30);
    EXPECT_EQ(rect.top, 40);
    // The offsets are added to the present position: 30 + 5 = 35 and 40 - 10 = 30.
    ASSERT_TRUE(label->MoveBy(5, -10));
    ASSERT_TRUE(label->GetRect(&rect, 1));
    EXPECT_EQ(rect.left, 35);
    EXPECT_EQ(rect.top, 30);
    // Fonts: refused for a dialog window and a zero height; owned by the control otherwise.
    EXPECT_EQ(SYS_SetWindowFont(dialog->Window(), u"Sans", 12, 1), nullptr);
    EXPECT_EQ(SYS_SetWindowFont(label->Window(), u"Sans", 0, 1), nullptr);
    EXPECT_TRUE(label->SetFontByName(u"Sans", 14, 1));
    EXPECT_TRUE(WidgetOf(label->Window())->font().bold());
    // The size counts in pixels, not points, so it does not depend on the screen's resolution.
    EXPECT_EQ(WidgetOf(label->Window())->font().pixelSize(), 14);
}

} // namespace

namespace {

// Refuses every change of tab while `refuse` is set.
class TabDialog : public RecordingDialog {
public:
    using RecordingDialog::RecordingDialog;
    bool refuse = false;
    // The refusal is written into the event, then the base class notes it, so a refused change
    // still shows up in the list.
    void OnEvent(int32_t id, vekEvent& event) override {
        if (auto* tab = dynamic_cast<TabEvent*>(&event); tab && event.reason == kEventTabChanging && refuse)
            tab->answer = 1;
        RecordingDialog::OnEvent(id, event);
    }
};

TEST(TabControlTest, UserChangesAskFirstAndMayBeRefused) {
    SYS_InitDialogClasses();
    TabDialog dialog(nullptr, u"Tabs", IntRect{100, 100, 500, 400}, kDialogNoOwner | kDialogVisible);
    SysWindow* window = SYS_CreateTabControl(dialog.Window(), 90, IntRect{10, 10, 310, 210}, 0);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(dialog.AddControl(new DialogControl(&dialog, kKindTabSet, 90, 0, window)));
    for (const char16_t* text : {u"General", u"Units", u"Display"})
        ASSERT_TRUE(SYS_InsertTab(window, -1, text));
    // A tab without a text is refused and must not shift the indices used below.
    EXPECT_FALSE(SYS_InsertTab(window, -1, nullptr));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(dialog.Window())));
    // Inserting and showing tabs may queue events; they are run and dropped so that only the
    // clicks count.
    QApplication::processEvents();
    dialog.seen.clear();

    auto* bar = WidgetOf(window)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    dialog.refuse = true;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    int32_t index = -1;
    ASSERT_TRUE(SYS_GetCurrentTab(window, &index, nullptr, 0));
    EXPECT_EQ(index, 0);
    // A refused change ends after the question: no changed event follows, and tab 0 stays current
    // although the user clicked tab 2.
    EXPECT_EQ(dialog.seen, (std::vector<Seen>{{90, kGroupTab, kEventTabChanging}}));

    dialog.seen.clear();
    dialog.refuse = false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(dialog.seen,
              (std::vector<Seen>{{90, kGroupTab, kEventTabChanging}, {90, kGroupTab, kEventTabChanged}}));
    char16_t text[16] = {};
    ASSERT_TRUE(SYS_GetCurrentTab(window, &index, text, 16));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(QString::fromUtf16(text), QStringLiteral("Display"));

    // Program selection sends nothing; finding is case-sensitive.
    dialog.seen.clear();
    // The failed search leaves the current tab alone, and the exact spelling then selects index 1.
    EXPECT_FALSE(SYS_SelectTabByText(window, u"units"));
    ASSERT_TRUE(SYS_SelectTabByText(window, u"Units"));
    ASSERT_TRUE(SYS_GetCurrentTab(window, &index, nullptr, 0));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(dialog.seen.empty());
    // A buffer of one character has no room for "General", so the call reports failure instead of
    // cutting the text.
    EXPECT_FALSE(SYS_GetTabText(window, 0, text, 1));

    // The page area lies inside the control, below the tabs, one pixel lower and three pixels in.
    IntRect page;
    // The page rectangle is in the dialog's coordinates, like the control's own 10, 10, 310, 210,
    // and so can place the page's controls directly.
    ASSERT_TRUE(SYS_GetTabPageRect(window, &page));
    EXPECT_GT(page.top, 10 + bar->height());
    EXPECT_LE(page.right, 310 - 3);
    EXPECT_LE(page.bottom, 210 - 3);
    EXPECT_GE(page.left, 10);
}

} // namespace

namespace {

// Answers measure requests with its own height and notes what it was asked to draw.
class ItemDialog : public DialogBase {
public:
    using DialogBase::DialogBase;
    // At 0 the measure request stays unanswered and the list keeps its own item height.
    int32_t height = 0;
    std::vector<ListEvent> drawn; // copies of the list's draw requests
    std::vector<int32_t> deleted;
    int buttonDraws = 0;
    IntRect buttonRect;
    uint32_t buttonState = 0;
    // Combined with each draw, so a single draw without a current context turns it false for good.
    // It would also stay true if nothing were drawn, so the tests check for draws separately.
    bool contextWhileDrawing = true;

    // Sorts requests by event type and reason. Measuring has to be answered and marked as handled
    // to take effect, while draw and delete requests are only noted.
    void OnEvent(int32_t, vekEvent& event) override {
        if (auto* list = dynamic_cast<ListEvent*>(&event)) {
            if (event.reason == kEventListMeasure && height > 0) {
                list->heightAnswer = height;
                event.handled = 1;
            } else if (event.reason == kEventListDraw) {
                contextWhileDrawing = contextWhileDrawing && gCurrentDC != nullptr;
                drawn.push_back(*list);
            } else if (event.reason == kEventListDelete) {
                // Notes the item's data rather than its index, because indices shift as items are
                // removed.
                deleted.push_back(list->data);
            }
        }
        if (auto* button = dynamic_cast<ButtonEvent*>(&event); button && event.reason == kEventButtonDraw) {
            ++buttonDraws;
            buttonRect = button->itemRect;
            buttonState = button->drawState;
            contextWhileDrawing = contextWhileDrawing && gCurrentDC != nullptr;
            SYS_DrawLine(0, 0, 5, 5);
        }
    }
};

TEST(OwnerDrawnItemsTest, ListItemsAreMeasuredDrawnAndDeletedThroughTheToolkit) {
    SYS_InitDialogClasses();
    ItemDialog dialog(nullptr, u"Items", IntRect{100, 100, 500, 400}, kDialogNoOwner | kDialogVisible);
    // Set before the list gets its items, so that the measure requests already find an answer.
    dialog.height = 31;
    SysWindow* window = SYS_CreateListBox(dialog.Window(), 30, IntRect{10, 10, 200, 200}, 0x2, 0);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(dialog.AddControl(new DialogControl(&dialog, kKindListBox, 30, 0, window)));
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(SYS_ListInsertString(window, -1, u"item"));
        ASSERT_TRUE(SYS_ListSetItemData(window, i, 500 + i));
    }
    ASSERT_TRUE(SYS_ListSetCurSel(window, 1));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(dialog.Window())));
    WidgetOf(window)->repaint();
    auto* list = static_cast<QListWidget*>(WidgetOf(window));
    // A list paints its items in the viewport, so repainting the outer widget alone would not
    // bring the draw requests.
    list->viewport()->repaint();
    QApplication::processEvents();
    IntRect rect;
    ASSERT_TRUE(SYS_ListGetItemRect(window, 1, &rect));
    EXPECT_EQ(rect.bottom - rect.top, 31);
    ASSERT_FALSE(dialog.drawn.empty());
    EXPECT_TRUE(dialog.contextWhileDrawing);
    bool sawSelected = false;
    for (const ListEvent& each : dialog.drawn) {
        // The data was set to 500 plus the index, so this shows that a draw request pairs the
        // right item with the right data.
        EXPECT_EQ(each.data, 500 + each.index);
        EXPECT_EQ(each.itemRect.bottom - each.itemRect.top, 31);
        // Bit 2 of the draw state marks the selected item. If item 1 was drawn more than once, its
        // last draw decides.
        if (each.index == 1)
            sawSelected = (each.drawState & 2) != 0;
    }
    EXPECT_TRUE(sawSelected);
    ASSERT_TRUE(SYS_ListDeleteString(window, 0));
    ASSERT_TRUE(SYS_ListReset(window));
    // Deleting one item reports it at once with 500, and the reset then reports the two that are
    // left, in order. Each item is announced once, so data hung on an item can be released there.
    EXPECT_EQ(dialog.deleted, (std::vector<int32_t>{500, 501, 502}));
}

TEST(OwnerDrawnItemsTest, OwnerDrawnButtonIsDrawnByTheToolkit) {
    SYS_InitDialogClasses();
    ItemDialog dialog(nullptr, u"Button", IntRect{100, 100, 500, 400}, kDialogNoOwner | kDialogVisible);
    SysWindow* window = SYS_CreatePushButton(dialog.Window(), 40, IntRect{10, 10, 90, 40}, u"", 0x4, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(dialog.AddControl(new DialogControl(&dialog, kKindPushButton, 40, 0, window)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(dialog.Window())));
    WidgetOf(window)->repaint();
    EXPECT_GE(dialog.buttonDraws, 1);
    EXPECT_TRUE(dialog.contextWhileDrawing);
    // The rectangle is in the button's own coordinates, so it measures 90 - 10 = 80 by 40 - 10 =
    // 30 and starts at 0.
    EXPECT_EQ(dialog.buttonRect.right, 80);
    EXPECT_EQ(dialog.buttonRect.bottom, 30);
    EXPECT_TRUE(dialog.buttonState & 8);
    SYS_EnableWindow(window, false);
    WidgetOf(window)->repaint();
    // A disabled button carries bit 4; the repaint before this refreshes the noted state.
    EXPECT_TRUE(dialog.buttonState & 4);
}

} // namespace

namespace {

// Notes cursor queries and answers those over control 10.
class CursorDialog : public DialogBase {
public:
    using DialogBase::DialogBase;
    std::vector<std::pair<int32_t, bool>> queries; // id, and whether the event was a cursor query
    // Only the query over control 10 is answered. The ordinary move that follows it is left
    // unhandled, as are both over other controls.
    void OnEvent(int32_t id, vekEvent& event) override {
        if (event.group == kGroupInput && event.reason == kEventMouseMove) {
            queries.emplace_back(id, (event.state & kStateCursorQuery) != 0);
            if (id == 10 && (event.state & kStateCursorQuery))
                event.handled = 1;
        }
    }
};

TEST(CursorQueryTest, MovesAskTheDialogForTheCursorFirst) {
    SYS_InitDialogClasses();
    CursorDialog dialog(nullptr, u"Cursor", IntRect{100, 100, 500, 400}, kDialogNoOwner | kDialogVisible);
    SysWindow* edit = SYS_CreateEdit(dialog.Window(), 10, IntRect{10, 10, 200, 34}, u"", 0);
    SysWindow* label = SYS_CreateStatic(dialog.Window(), 11, IntRect{10, 50, 200, 70}, u"Label", 0x10);
    ASSERT_TRUE(dialog.AddControl(new DialogControl(&dialog, kKindEdit, 10, 0, edit)));
    ASSERT_TRUE(dialog.AddControl(new DialogControl(&dialog, kKindLabel, 11, 0, label)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(dialog.Window())));
    // An emphasised label is bold, in the dialogs' bold font.
    EXPECT_TRUE(WidgetOf(label)->font().bold());

    QWidget* window = WidgetOf(dialog.Window());
    QMouseEvent overDialog(QEvent::MouseMove, QPointF(300, 200), window->mapToGlobal(QPointF(300, 200)),
                           Qt::NoButton, Qt::NoButton, {});
    // A cross is set first so that the fall back to the arrow is visible as a change.
    window->setCursor(Qt::CrossCursor);
    QApplication::sendEvent(window, &overDialog);
    ASSERT_GE(dialog.queries.size(), 2u);
    // One move gives two events: the query for the cursor, then the move itself. Nobody answered
    // the query here, so the dialog gets the arrow.
    EXPECT_EQ(dialog.queries[0], std::make_pair(kDialogId, true));
    EXPECT_EQ(dialog.queries[1], std::make_pair(kDialogId, false));
    EXPECT_EQ(WidgetOf(dialog.Window())->cursor().shape(), Qt::ArrowCursor);

    dialog.queries.clear();
    // The cross set here stands for a cursor the handler would choose while it answers the query.
    WidgetOf(edit)->setCursor(Qt::CrossCursor);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 10), WidgetOf(edit)->mapToGlobal(QPointF(20, 10)),
                     Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(WidgetOf(edit), &move);
    ASSERT_FALSE(dialog.queries.empty());
    EXPECT_EQ(dialog.queries[0], std::make_pair(10, true));
    // Answered: the control keeps the cursor its handler chose.
    EXPECT_EQ(WidgetOf(edit)->cursor().shape(), Qt::CrossCursor);
    QMouseEvent overLabel(QEvent::MouseMove, QPointF(5, 5), WidgetOf(label)->mapToGlobal(QPointF(5, 5)),
                          Qt::NoButton, Qt::NoButton, {});
    WidgetOf(label)->setCursor(Qt::CrossCursor);
    QApplication::sendEvent(WidgetOf(label), &overLabel);
    // The label's query went unanswered, so the arrow replaces the cross, just as over the bare
    // dialog.
    EXPECT_EQ(WidgetOf(label)->cursor().shape(), Qt::ArrowCursor);
}

} // namespace

namespace {

TEST(DialogOwnerTest, ADialogWithoutADialogOwnerBelongsToTheFrame) {
    SYS_InitDialogClasses();
    // Another test in the same process may have left a frame, so the refusal is checked only when
    // there is none.
    if (!FrameWindow()) {
        // Without a frame only an ownerless dialog can be made.
        EXPECT_EQ(SYS_CreateDialogWindow(nullptr, u"Lost", IntRect{0, 0, 100, 100}, kDialogVisible), nullptr);
    }
    // The classes are registered before the frame is created, and the end of the test undoes both
    // in reverse order.
    ASSERT_TRUE(SYS_RegisterWindowClasses());
    ASSERT_TRUE(SYS_CreateFrameWindow());
    {
        // The inner block destroys the dialog before the frame that owns it is taken down.
        DialogBase dialog(nullptr, u"Modal", IntRect{100, 100, 300, 200}, kDialogSystemMenu | kDialogVisible);
        ASSERT_NE(dialog.Window(), nullptr);
        EXPECT_TRUE(SYS_IsWindowVisible(dialog.Window()));
        // The owner is the frame, which is not a dialog, so there is no parent dialog to report;
        // the modal run still has to disable it.
        EXPECT_EQ(SYS_GetParentDialog(dialog.Window()), nullptr);
        SYS_BeginModal(dialog.Window());
        EXPECT_FALSE(FrameWindow()->isEnabled());
        EXPECT_TRUE(SYS_IsWindowEnabled(dialog.Window()));
        SYS_EndModal(dialog.Window());
        EXPECT_TRUE(FrameWindow()->isEnabled());
        IntRect outer;
        ASSERT_TRUE(SYS_ClientToWindowRect(dialog.Window(), IntRect{100, 100, 300, 200}, &outer));
        IntRect client;
        // Converting outward and back must return the rectangle it began with, whatever frame and
        // caption sizes the platform uses.
        ASSERT_TRUE(SYS_WindowToClientRect(dialog.Window(), outer, &client));
        EXPECT_EQ(client.left, 100);
        EXPECT_EQ(client.bottom, 200);
        PumpPaintMessages();
    }
    SYS_DestroyFrameWindow();
    SYS_UnregisterWindowClasses();
}

} // namespace

namespace {

TEST_F(ControlsTest, RadioGroupsAreKeptApart) {
    // The group flag opens a new group that runs up to the next flagged button, so 1 and 2 belong
    // together, and so do 3 and 4. All four share one parent, where Qt's own exclusive handling
    // would otherwise allow a single checked button.
    const struct {
        int32_t id;
        ControlFlags flags;
    } radios[] = {{1, kFlagGroup}, {2, 0}, {3, kFlagGroup}, {4, 0}};
    for (const auto& each : radios)
        Add(kKindRadio, each.id, [&each](SysWindow* parent, int32_t id) {
            return SYS_CreateRadioButton(parent, id, IntRect{10, 20 * id, 110, 20 * id + 18}, u"Radio",
                                         each.flags);
        });
    auto window = [this](int32_t id) { return dialog->FindControl(id)->Window(); };
    auto click = [&](int32_t id) {
        // Half the height of 18 and 8 pixels in from the left hits the indicator.
        QTest::mouseClick(WidgetOf(window(id)), Qt::LeftButton, {}, QPoint(8, 9));
    };
    click(1);
    // Checking 4 after 1 must leave 1 checked, as they are in different groups.
    click(4);
    EXPECT_TRUE(SYS_GetRadioCheck(window(1)));
    EXPECT_TRUE(SYS_GetRadioCheck(window(4)));
    // Inside the first group 2 replaces 1, while 4 in the second group is untouched.
    click(2);
    EXPECT_FALSE(SYS_GetRadioCheck(window(1)));
    EXPECT_TRUE(SYS_GetRadioCheck(window(2)));
    EXPECT_TRUE(SYS_GetRadioCheck(window(4)));
    click(2); // clicked again, it stays checked
    EXPECT_TRUE(SYS_GetRadioCheck(window(2)));
}

} // namespace
