// The toolkit's objects: number texts of fields, item data kept parallel to a list's items, bound
// variables, events' descriptions and the dialog's routing.
#include "../Foundation/TextTestSupport.h"
#include "Drafting/Fonts.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFonts.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A value control whose native list is a plain list of texts.
class FakeList : public ValueControl {
public:
    // The list has no native window. The overrides below stand in for it, so the tests can read
    // and set items and selection directly.
    FakeList(SysObject* owner, ControlFlags style) : ValueControl(owner, kKindListBox, 5, style, nullptr) {}
    std::vector<std::u16string> items;
    int32_t selected = -1;
    // An index outside the list, such as -1, appends the text. An index equal to the size also
    // ends up at the back.
    bool NativeInsertItem(int32_t index, const char16_t* text) override {
        if (index < 0 || index > static_cast<int32_t>(items.size()))
            items.emplace_back(text);
        else
            items.insert(items.begin() + index, text);
        return true;
    }
    bool NativeRemoveItem(int32_t index) override {
        if (index < 0 || index >= static_cast<int32_t>(items.size()))
            return false;
        items.erase(items.begin() + index);
        return true;
    }
    // -1 is accepted and clears the selection. Any other index outside the list is refused and the
    // old selection stays.
    bool NativeSelectIndex(int32_t index) override {
        if (index < -1 || index >= static_cast<int32_t>(items.size()))
            return false;
        selected = index;
        return true;
    }
    // Without a selection the caller's index is left as it was, so the return value has to be
    // checked first.
    bool NativeGetSelection(int32_t* index, String*) override {
        if (selected < 0)
            return false;
        *index = selected;
        return true;
    }
};

// The data has to move with the items. After a goes in at the front the values read 10, 20, 30,
// which is 10 * (i + 1) at index i.
TEST(ValueControlTest, InsertingAtTheFrontKeepsDataParallel) {
    FakeList list(nullptr, kStyleItemData);
    ASSERT_TRUE(list.AddItem(u"b", 20));
    ASSERT_TRUE(list.AddItem(u"c", 30));
    ASSERT_TRUE(list.InsertItem(0, u"a", 10));
    for (int32_t i = 0; i < 3; ++i) {
        int32_t data = 0;
        ASSERT_TRUE(list.GetItemData(i, &data));
        EXPECT_EQ(data, 10 * (i + 1));
    }
    // Removing item 1 takes its data 20 along, so 30 moves from index 2 to 1 and index 2 is then
    // past the end.
    ASSERT_TRUE(list.RemoveItem(1));
    EXPECT_EQ(list.FindItemData(30), 1);
    EXPECT_EQ(list.FindItemData(20), -1);
    int32_t data = 0;
    EXPECT_FALSE(list.GetItemData(2, &data));
}

// The item itself is added without trouble; only its data is dropped, and asking for it later
// fails.
TEST(ValueControlTest, WithoutTheDataStyleThereIsNoData) {
    FakeList list(nullptr, 0);
    ASSERT_TRUE(list.AddItem(u"a", 10));
    int32_t data = 0;
    EXPECT_FALSE(list.GetItemData(0, &data));
}

TEST(ValueControlTest, BoundVariablesSelectOnOpeningAndFollowChanges) {
    FakeList list(nullptr, kStyleItemData);
    for (int32_t i = 0; i < 3; ++i)
        list.AddItem(u"x", 100 + i);
    int32_t index = 0;
    int32_t data = 102;
    // The control keeps the addresses, not the values: the assignments further down take effect at
    // the next opening event without binding again. The variables must therefore stay alive as
    // long as events can arrive.
    list.BindIndex(&index);
    list.BindData(&data);
    DialogEvent opening(kEventDialogOpening);
    list.OnControlEvent(nullptr, opening);
    // Data 102 belongs to item 2, while the bound index says 0.
    EXPECT_EQ(list.selected, 2); // by data, ahead of the index

    data = 555; // no item holds it: the bound index is selected
    index = 1;
    list.OnControlEvent(nullptr, opening);
    EXPECT_EQ(list.selected, 1);

    index = 9; // out of range: item 0
    list.OnControlEvent(nullptr, opening);
    EXPECT_EQ(list.selected, 0);

    // The selection is set behind the control's back, as a user's click would do. The change event
    // then makes the control read it and write both variables, index 1 and data 101.
    list.selected = 1;
    ListEvent change(kEventListSelChange, &list);
    list.OnControlEvent(nullptr, change);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(data, 101);
}

TEST(ToolkitEventTest, DumpsNameTheEvent) {
    String text;
    vekEvent key(kEventKeyDown, kGroupInput);
    key.Dump(text);
    EXPECT_EQ(Narrow(text), "vekEvent:KEYDOWN FromSysObj=0x00000000 CtrlSysObj=0x00000000");
    vekEvent query(kEventMouseMove, kGroupInput);
    // The cursor query is a state bit on an ordinary mouse move, and the dump shows it in brackets
    // after the event's name.
    query.state |= kStateCursorQuery;
    query.Dump(text);
    EXPECT_EQ(Narrow(text), "vekEvent:MOUSEMOVE(SETCURSOR) FromSysObj=0x00000000 CtrlSysObj=0x00000000");
    // A lost capture has no description, and the dump must then leave the caller's text alone
    // instead of clearing it.
    text = u"kept";
    vekEvent lost(kEventCaptureLost, kGroupInput);
    lost.Dump(text);
    EXPECT_EQ(Narrow(text), "kept");
    // The close request is dumped by its group and reason numbers in hexadecimal, not by a name.
    DialogEvent close(kEventCloseRequest);
    close.Dump(text);
    EXPECT_EQ(Narrow(text), "Group=0x0001 Reason=0x0103  FromSysObj=0x00000000 CtrlSysObj=0x00000000");
    vekEventEdit focus(kEventEditKillFocus, nullptr);
    focus.Dump(text);
    EXPECT_EQ(Narrow(text), "vekEventEdit:KILLFOCUS");
    vekEventSlider drop(kEventSliderValDrop, nullptr, nullptr, 3, 3);
    drop.Dump(text);
    EXPECT_EQ(Narrow(text), "vekEventSlider:PAGE_VALDROP");
}

// An event made without a position has -1 for both coordinates. A given position is read as an
// array of two, x first.
TEST(ToolkitEventTest, OwnerDrawEventsKeepNoPosition) {
    vekEvent paint(kEventOwnerDraw, kGroupOwnerDraw);
    EXPECT_EQ(paint.x, -1);
    EXPECT_EQ(paint.y, -1);
    const int32_t at[2] = {7, 9};
    vekEvent placed(kEventMouseButton, kGroupInput, nullptr, at);
    EXPECT_EQ(placed.x, 7);
    EXPECT_EQ(placed.y, 9);
}

class FieldTest : public ::testing::Test {
protected:
    // The window classes must be registered before the first dialog makes its window, and the
    // dialog's window must exist before the edit field can be made as its child.
    void SetUp() override {
        SYS_InitDialogClasses();
        dialog = new DialogBase(nullptr, u"Fields", IntRect{0, 0, 300, 200}, kDialogNoOwner);
        ASSERT_NE(dialog->Window(), nullptr);
        field = new DialogControl(dialog, kKindEdit, 10, 0,
                                  SYS_CreateEdit(dialog->Window(), 10, IntRect{5, 5, 200, 30}, u"", 0));
        ASSERT_TRUE(dialog->AddControl(field));
    }
    // Deleting the dialog is enough; the tests don't delete controls that it has accepted.
    void TearDown() override { delete dialog; }
    std::string Text() {
        String text;
        field->GetText(text);
        return Narrow(text);
    }
    DialogBase* dialog = nullptr;
    DialogControl* field = nullptr;
};

TEST_F(FieldTest, NumbersShowWithoutTrailingZeros) {
    ASSERT_TRUE(field->SetFloat(2.5f, -99, -99, -99));
    EXPECT_EQ(Text(), "2.5");
    // When every decimal is a zero, the decimal point goes with them.
    ASSERT_TRUE(field->SetDouble(4.0, 0, 16, 0));
    EXPECT_EQ(Text(), "4");
    // In a number with an exponent the zeros are digits of the exponent.
    ASSERT_TRUE(field->SetDouble(2.12e-20, 203, 16, 0));
    EXPECT_EQ(Text(), "2.12e-20");
    ASSERT_TRUE(field->SetDouble(1e10, 203, 16, 0));
    // The value is compared, not the text, so the test accepts the number with or without an
    // exponent.
    EXPECT_EQ(std::stod(Text()), 1e10);
}

// A negative number is refused by default. When allowed, the value receives the size without the
// sign, 3 for -3, and the flag carries the sign.
TEST_F(FieldTest, UnsignedReadRefusesNegativeUnlessAllowed) {
    field->SetText(u"-3");
    uint32_t value = 0;
    EXPECT_FALSE(field->GetULong(&value));
    bool negative = false;
    ASSERT_TRUE(field->GetULong(&value, true, &negative));
    EXPECT_EQ(value, 3u);
    EXPECT_TRUE(negative);
    // Fields accept expressions. 2 * 3.9 is 7.8, and the whole number read from it is 7, so the
    // fraction is cut off, not rounded.
    field->SetText(u"2*3.9");
    int32_t whole = 0;
    ASSERT_TRUE(field->GetLong(&whole));
    EXPECT_EQ(whole, 7);
    field->SetText(u"abc(");
    EXPECT_FALSE(field->IsValidNumber(false));
    // Empty text counts as valid when the argument is true.
    field->SetText(u"");
    EXPECT_TRUE(field->IsValidNumber(true));
}

// Records the sizes the hooks see.
class HookedControl : public DialogControl {
public:
    using DialogControl::DialogControl;
    int changing = 0;
    int changed = 0;
    // The width and height come by reference, so a hook could change them. This one leaves them
    // alone and returns its running count.
    int16_t OnSizeChanging(int32_t&, int32_t&) override { return static_cast<int16_t>(++changing); }
    void OnSizeChanged(int32_t, int32_t) override { ++changed; }
};

// A width of 0 is refused and SetSize returns false, yet each hook runs once. The window keeps its
// width of 105 - 5 = 100.
TEST_F(FieldTest, ZeroSizeLeavesTheWindowButCallsBothHooks) {
    auto* hooked = new HookedControl(dialog, kKindEdit, 11, 0,
                                     SYS_CreateEdit(dialog->Window(), 11, IntRect{5, 40, 105, 60}, u"", 0));
    ASSERT_TRUE(dialog->AddControl(hooked));
    EXPECT_FALSE(hooked->SetSize(0, 30));
    EXPECT_EQ(hooked->changing, 1);
    EXPECT_EQ(hooked->changed, 1);
    IntRect rect;
    ASSERT_TRUE(hooked->GetRect(&rect, 1));
    EXPECT_EQ(rect.right - rect.left, 100);
}

TEST_F(FieldTest, FontByMetricsReplacesTheOwnedFontAndRefusesNone) {
    SYS_BuildFontList();
    ASSERT_GT(gFontList->Count(), 0);
    // Each new font replaces (and frees) the one before; a refused font leaves the control usable.
    EXPECT_TRUE(field->SetFontByMetrics(0, 14, 1));
    EXPECT_TRUE(field->SetFontByMetrics(0, 16, 2));
    // Count() is one past the last font. This index, -1 and a height of 0 are refused, and the
    // call by name afterwards shows that the field still takes a font.
    EXPECT_FALSE(field->SetFontByMetrics(gFontList->Count(), 16, 0));
    EXPECT_FALSE(field->SetFontByMetrics(-1, 16, 0));
    EXPECT_FALSE(field->SetFontByMetrics(0, 0, 0));
    EXPECT_TRUE(field->SetFontByName(u"Sans", 12, 0));
    // A control without a window can't take a font, even with a valid index and height.
    DialogControl bare(nullptr, kKindLabel, 12, 0, nullptr);
    EXPECT_FALSE(bare.SetFontByMetrics(0, 14, 0));
}

// Id 10 already belongs to the field from SetUp. The refused control stays with the caller, who
// has to delete it, while accepted ones go with the dialog.
TEST_F(FieldTest, ControlIdsAreUniqueExceptMinusOne) {
    auto* again = new DialogControl(dialog, kKindLabel, 10, 0,
                                    SYS_CreateStatic(dialog->Window(), 10, IntRect{0, 0, 5, 5}, u"", 0));
    EXPECT_FALSE(dialog->AddControl(again));
    delete again;
    auto* first = new DialogControl(dialog, kKindLabel, -1, 0,
                                    SYS_CreateStatic(dialog->Window(), -1, IntRect{0, 0, 5, 5}, u"", 0));
    auto* second = new DialogControl(dialog, kKindLabel, -1, 0,
                                     SYS_CreateStatic(dialog->Window(), -1, IntRect{0, 0, 5, 5}, u"", 0));
    EXPECT_TRUE(dialog->AddControl(first));
    EXPECT_TRUE(dialog->AddControl(second));
    // Controls may share -1, and a search for that id finds the one added last. To reach a
    // particular one, search by its window.
    EXPECT_EQ(dialog->FindControl(-1), second);
    EXPECT_EQ(dialog->FindControlByWindow(first->Window()), first);
    EXPECT_EQ(field->GetParentDlg(), dialog);
}

} // namespace
