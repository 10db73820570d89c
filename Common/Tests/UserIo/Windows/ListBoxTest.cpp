// The list box, label and group box in a real dialog: items and their data kept in step, selection by
// the program and by the user's click, the refusals of each selection kind, and hit-testing of items.
#include "UserIo/ListBox.h"
#include "../../Foundation/TextTestSupport.h"
#include "Platform/QtControls.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogPane.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <string>
#include <vector>

namespace {

// Records the list events that reach the dialog, so that a test can check which control and which
// item were reported.
class ListDialog : public DialogBase {
public:
    ListDialog() : DialogBase(nullptr, u"Lists", IntRect{100, 100, 500, 400}, kDialogNoOwner) {}
    void OnEvent(int32_t id, vekEvent& event) override {
        // The group is tested before the cast because static_cast checks nothing: an event of
        // another group need not be a ListEvent.
        if (event.group == kGroupList)
            selections.push_back({id, static_cast<ListEvent&>(event).index});
    }
    struct Seen {
        int32_t id;
        int32_t index;
    };
    std::vector<Seen> selections;
};

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_InitDialogClasses());
        dialog = new ListDialog;
    }
    // Events are processed after the delete so that work still queued for the closed dialog runs
    // here and does not reach the next test.
    void TearDown() override {
        delete dialog;
        QApplication::processEvents();
    }
    // The list joins the dialog before its items are added. The checks are EXPECT rather than
    // ASSERT because ASSERT cannot be used in a function that returns a value.
    ListBox* AddList(ControlFlags flags, std::vector<const char16_t*> items) {
        auto* list = new ListBox(dialog, 101, flags, IntRect{10, 10, 200, 200});
        EXPECT_TRUE(dialog->AddControl(list));
        for (const char16_t* item : items)
            EXPECT_TRUE(list->AddItem(item));
        return list;
    }
    // Reads the texts back through the list's own calls, so a comparison covers both the count and
    // the order. An item whose text is too long to be handed out would appear here as an empty
    // string.
    std::vector<std::string> Items(ListBox* list) {
        std::vector<std::string> items;
        int32_t count = 0;
        EXPECT_TRUE(list->GetCount(&count));
        for (int32_t i = 0; i < count; ++i) {
            String text;
            list->GetItemText(i, text);
            items.push_back(Narrow(text));
        }
        return items;
    }

    ListDialog* dialog = nullptr;
};

TEST_F(ListBoxTest, ItemDataStaysInStepWithTheItemsThroughInsertsAndDeletes) {
    ListBox* list = AddList(kStyleItemData, {});
    ASSERT_TRUE(list->AddItem(u"B", 20));
    // Inserting at 0 moves B to index 1, and C then follows at 2, giving A/10, B/20, C/30.
    ASSERT_TRUE(list->InsertItem(0, u"A", 10));
    ASSERT_TRUE(list->AddItem(u"C", 30));
    // Removes B together with its 20. C moves from index 2 to 1, so index 1 has to give 30 below;
    // data left behind by the delete would give 20.
    ASSERT_TRUE(list->DeleteItem(1));
    EXPECT_EQ(Items(list), (std::vector<std::string>{"A", "C"}));
    int32_t data = 0;
    ASSERT_TRUE(list->GetItemData(1, &data));
    EXPECT_EQ(data, 30);
    ASSERT_TRUE(list->SelectByData(10));
    String text;
    int32_t index = -1;
    ASSERT_TRUE(list->GetSelection(&index, &text));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(Narrow(text), "A");
    ASSERT_TRUE(list->Clear());
    EXPECT_TRUE(Items(list).empty());
    // After Clear even index 0 is out of range, and the call reports this by returning false.
    EXPECT_FALSE(list->GetItemData(0, &data));
}

TEST_F(ListBoxTest, ASingleSelectionListSelectsByTextOrIndexAndRefusesTheMultipleOperations) {
    ListBox* list = AddList(0, {u"Colours", u"Units", u"Grid"});
    // Case is ignored, so "units" finds "Units" at index 1, while the shorter "Unit" below finds
    // nothing.
    EXPECT_TRUE(list->SelectText(u"units"));
    String text;
    int32_t index = -1;
    ASSERT_TRUE(list->GetSelection(&index, &text));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Narrow(text), "Units");
    EXPECT_FALSE(list->SelectText(u"Unit")) << "the whole text must match";
    // An index of -1 is accepted and removes the selection, after which GetSelection returns
    // false. Its text argument may be null when just the index is wanted.
    EXPECT_TRUE(list->SelectIndex(-1));
    EXPECT_FALSE(list->GetSelection(&index, nullptr));
    bool on = true;
    // The per-item calls are refused even for index 0 and "Grid", which exist: the reason is the
    // kind of list, not a missing item.
    EXPECT_FALSE(list->SetItemSelected(0, true));
    EXPECT_FALSE(list->IsItemSelected(0, &on));
    EXPECT_FALSE(list->SetTextSelected(u"Grid", true));
}

TEST_F(ListBoxTest, AMultipleSelectionListSelectsItemsByIndexAndTextOnly) {
    // With flag 0x1 the list takes the per-item calls and refuses SelectIndex and SelectText, the
    // reverse of the list with flags 0 in the test above.
    ListBox* list = AddList(0x1, {u"Line", u"Arc", u"Circle"});
    EXPECT_FALSE(list->SelectIndex(0));
    EXPECT_FALSE(list->SelectText(u"Arc"));
    ASSERT_TRUE(list->SetItemSelected(0, true));
    ASSERT_TRUE(list->SetTextSelected(u"circle", true));
    bool on = false;
    ASSERT_TRUE(list->IsItemSelected(2, &on));
    EXPECT_TRUE(on);
    ASSERT_TRUE(list->IsTextSelected(u"Arc", &on));
    EXPECT_FALSE(on);
    int32_t index = -1;
    // Items 0 and 2 are selected here, yet GetSelection still fails, since there is no single
    // index it could give. Callers have to ask item by item.
    EXPECT_FALSE(list->GetSelection(&index, nullptr));
}

TEST_F(ListBoxTest, LongItemTextsAreNotHandedOut) {
    // The two lengths sit on either side of the limit: 254 characters come back whole with their
    // length as the result, while 255 give 0. The text is refused, not cut.
    const std::u16string longest(254, u'x');
    const std::u16string tooLong(255, u'x');
    ListBox* list = AddList(0, {longest.c_str(), tooLong.c_str()});
    String text;
    EXPECT_EQ(list->GetItemText(0, text), 254);
    EXPECT_EQ(list->GetItemText(1, text), 0);
    ASSERT_TRUE(list->SelectIndex(1));
    int32_t index = -1;
    // The old content makes the check at the end meaningful: GetSelection has to empty the text
    // for an item that is too long, not leave the previous one standing.
    text = u"old";
    ASSERT_TRUE(list->GetSelection(&index, &text)) << "the selection itself is still reported";
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(ListBoxTest, AClickedItemReachesTheDialogAndTheBoundVariables) {
    ListBox* list = AddList(kStyleItemData, {});
    list->AddItem(u"First", 7);
    list->AddItem(u"Second", 8);
    list->AddItem(u"Third", 9);
    // The start values differ from the expected 2 and 9, so a match can come only from the click.
    int32_t boundIndex = -1, boundData = 0;
    list->BindIndex(&boundIndex);
    list->BindData(&boundData);
    // RunModal returns while the dialog is still open, so the test goes on to drive it by itself
    // and processes events to let the window be shown and laid out.
    ASSERT_EQ(dialog->RunModal(), 1);
    QApplication::processEvents();

    IntRect rect;
    // The item rectangle has to be read once the list is laid out. Its centre serves twice, for
    // ItemFromPoint and for the click on the viewport, so both use the same coordinates.
    ASSERT_TRUE(list->GetItemRect(&rect, 2));
    const IntPoint centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    int32_t hit = -1;
    String text;
    ASSERT_TRUE(list->ItemFromPoint(centre, &hit, false, &text));
    EXPECT_EQ(hit, 2);
    EXPECT_EQ(Narrow(text), "Third");
    // At y 180 the point is still inside the list, which is 190 pixels high, but under its three
    // items. The call succeeds and gives -1, so callers must check the index as well as the
    // result.
    ASSERT_TRUE(list->ItemFromPoint(IntPoint{centre.x, 180}, &hit, false));
    EXPECT_EQ(hit, -1) << "below the last item";

    auto* widget = static_cast<QListWidget*>(WidgetOf(list->Window()));
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, QPoint(centre.x, centre.y));
    QApplication::processEvents();
    // The last entry is examined, not the number of entries, so an earlier selection event does
    // not disturb the test.
    ASSERT_FALSE(dialog->selections.empty());
    EXPECT_EQ(dialog->selections.back().id, 101);
    EXPECT_EQ(dialog->selections.back().index, 2);
    EXPECT_EQ(boundIndex, 2);
    EXPECT_EQ(boundData, 9);
}

TEST_F(ListBoxTest, AGroupBoxAdoptsTheLabelsInsideIt) {
    // The box spans 5 to 200 across and 5 to 100 down. "Inside" ends at 100 and 43 and so lies
    // wholly within it; "Outside" starts at 130, below its lower edge.
    auto* group = new GroupBox(dialog, -1, 0, IntRect{5, 5, 200, 100}, u"Options");
    auto* inside = new Label(dialog, 110, 4, IntRect{10, 30, 100, 43}, u"Inside");
    auto* outside = new Label(dialog, 111, 0, IntRect{10, 130, 100, 143}, u"Outside");
    for (DialogControl* control : std::vector<DialogControl*>{group, inside, outside})
        ASSERT_TRUE(dialog->AddControl(control));
    // The box was created with flags 0, so it sets the container flag itself.
    EXPECT_TRUE(group->HasFlag(kStyleContainer));
    EXPECT_EQ(group->Kind(), kKindGroupBox);
    EXPECT_EQ(inside->Kind(), kKindLabel);
    // All three controls must be in the dialog by now, because adoption works through the dialog's
    // own list of controls. Until then each has the dialog as its parent.
    EXPECT_TRUE(AdoptControls(dialog, dialog->Controls()));
    EXPECT_EQ(inside->Parent(), group);
    EXPECT_NE(outside->Parent(), group);
    String text;
    // Read after the change of parent, to show that the label's text survives the adoption.
    inside->GetText(text);
    EXPECT_EQ(Narrow(text), "Inside");
}

} // namespace
