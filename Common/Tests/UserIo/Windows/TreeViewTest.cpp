// The tree view in a real dialog: its tree lines and boxes on the canvas, the key table moving and
// scrolling the selection, renaming by a second click after the delay (and not by a double click), and
// a tooltip asked where no point can be converted.
#include "UserIo/TreeView.h"
#include "Foundation/Timer.h"
#include "Platform/QtControls.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace {

uint32_t gTreeTicks = 1000;
uint32_t TreeTicks() {
    return gTreeTicks;
}

std::string Narrow(const String* text) {
    std::string out;
    for (int i = 0; text && i < text->Length(); ++i)
        out += static_cast<char>(text->Text()[i]);
    return out;
}

class RenamableItem : public TreeItem {
public:
    explicit RenamableItem(const char16_t* name) : TreeItem(name, nullptr, nullptr, nullptr) {}
    bool CanRename(const IntRect&) override { return true; }
};

class TreeDialog : public DialogBase {
public:
    TreeDialog() : DialogBase(nullptr, u"Tree", IntRect{100, 100, 400, 400}, kDialogNoOwner) {}
    void OnEvent(int32_t, vekEvent& event) override {
        if (event.group == kGroupTree && event.reason == kEventTreeSelect)
            selected.push_back(Narrow(static_cast<TreeEvent&>(event).item->GetName()));
    }
    std::vector<std::string> selected;
};

class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_InitDialogClasses());
        gTreeTicks = 1000;
        SetTickSource(TreeTicks);
        dialog = new TreeDialog;
        tree = new TreeView(dialog, 101, 0, IntRect{10, 10, 210, 210});
        ASSERT_TRUE(dialog->AddControl(tree));
    }
    void TearDown() override {
        delete dialog;
        SetTickSource(nullptr);
        QApplication::processEvents();
    }
    void Open() {
        ASSERT_EQ(dialog->RunModal(), 1);
        QApplication::processEvents();
    }
    std::string Current() { return tree->GetCurrentItem() ? Narrow(tree->GetCurrentItem()->GetName()) : ""; }
    void Key(int16_t code, uint32_t modifiers = 0) {
        vekEvent key(kEventKeyDown, kGroupInput, tree);
        key.detail = code;
        key.state = modifiers;
        dialog->DispatchEvent(tree->Id(), key);
    }
    // A button event at a point of the label (or the expander box) of the item's row.
    void Click(const TreeItem* item, uint32_t state, bool onExpander = false) {
        IntRect row;
        ASSERT_TRUE(tree->GetItemRect(item, &row));
        const int32_t x = onExpander ? 24 * item->GetDepth() + 12 : 24 * (item->GetDepth() + 2) + 8;
        IntPoint at{row.left + x, (row.top + row.bottom) / 2};
        ASSERT_TRUE(tree->ClientToScreen(at));
        const int32_t position[2] = {at.x, at.y};
        vekEvent press(kEventMouseButton, kGroupInput, tree, position);
        press.state = state;
        dialog->DispatchEvent(tree->Id(), press);
    }

    TreeDialog* dialog = nullptr;
    TreeView* tree = nullptr;
};

TEST_F(TreeViewTest, LinesStopAtTheEndsAndALeafGetsTheSmallBox) {
    TreeItem* parent = tree->AddItem(new TreeItem(u"Parent", nullptr, nullptr, nullptr), true);
    TreeItem* first = parent->AddChild(new TreeItem(u"First", nullptr, nullptr, nullptr), true);
    TreeItem* last = parent->AddChild(new TreeItem(u"Last", nullptr, nullptr, nullptr), true);
    tree->AddItem(new TreeItem(u"Leaf", nullptr, nullptr, nullptr), true);
    parent->SetExpanded(true, false, nullptr);
    tree->LayoutScrollBars(true);
    Open();
    const QImage image = WidgetOf(tree->Window())->grab().toImage();
    const QRgb background = image.pixel(150, 5);
    // Whether anything is drawn in the column x..x+1 between the rows y1 and y2.
    auto inked = [&](int x, int y1, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int dx = 0; dx < 2; ++dx)
                if (image.pixel(x + dx, y) != background)
                    return true;
        return false;
    };
    // Rows are 24 pixels high and one apart; each own cell is 24 wide, its centre 12 in.
    auto cell = [&](const TreeItem* item, int* cx, int* cy) {
        IntRect row;
        ASSERT_TRUE(tree->GetItemRect(item, &row));
        *cx = 24 * item->GetDepth() + 12;
        *cy = (row.top + row.bottom) / 2;
    };
    int cx = 0, cy = 0;
    cell(parent, &cx, &cy);
    EXPECT_FALSE(inked(cx, 0, cy - 7)) << "the first top-level item has no line up";
    EXPECT_TRUE(inked(cx, cy + 7, cy + 11)) << "it has a following sibling";
    cell(first, &cx, &cy);
    EXPECT_TRUE(inked(cx, cy + 6, cy + 11)) << "a child with a following sibling goes on down";
    EXPECT_TRUE(inked(cx, cy - 11, cy - 6));
    cell(last, &cx, &cy);
    EXPECT_FALSE(inked(cx, cy + 6, cy + 11)) << "the last child has no line down";
    EXPECT_TRUE(inked(cx, cy - 11, cy - 6));

    // The leaf's box spans six pixels; the parent's ten.
    auto boxWidth = [&](const TreeItem* item) {
        cell(item, &cx, &cy);
        for (int x = cx - 8; x <= cx; ++x)
            if (image.pixel(x, cy - 1) != background)
                return 2 * (cx - x);
        return 0;
    };
    EXPECT_EQ(boxWidth(tree->ItemAtIndex(-1)), 6);
    EXPECT_EQ(boxWidth(parent), 10);
}

TEST_F(TreeViewTest, TheKeyTableMovesAndScrollsTheSelection) {
    TreeItem* group = tree->AddItem(new TreeItem(u"Group", nullptr, nullptr, nullptr), true);
    group->AddChild(new TreeItem(u"Child", nullptr, nullptr, nullptr), true);
    const char16_t* names[] = {u"I1", u"I2", u"I3", u"I4", u"I5", u"I6", u"I7", u"I8", u"I9", u"I10", u"I11"};
    for (const char16_t* name : names)
        tree->AddItem(new TreeItem(name, nullptr, nullptr, nullptr), true);
    tree->LayoutScrollBars(true);
    Open();
    ASSERT_TRUE(tree->SelectItem(group));
    const struct {
        int16_t key;
        uint32_t modifiers;
        const char* selected;
        bool groupExpanded;
    } steps[] = {
        {'+', 0, "Group", true},
        {131, 0, "Child", true},
        {128, 0, "Group", true},
        {'-', 0, "Group", false},
        {129, 0, "Group", true},
        {129, 0, "Child", true},
        {131, kInputCtrl, "Child", true},
        {136, 0, "I11", true},
        {135, 0, "Group", true},
        {133, 0, "I6", true},
        {133, 0, "I11", true},
        {132, 0, "I5", true},
        {130, 0, "I4", true},
    };
    // 200 pixels show eight rows of 25; ends and pages scroll so that the selection stays in view.
    int step = 0;
    for (const auto& s : steps) {
        Key(s.key, s.modifiers);
        EXPECT_EQ(Current(), s.selected) << "step " << step;
        EXPECT_EQ(group->IsExpanded(), s.groupExpanded) << "step " << step;
        EXPECT_TRUE(tree->IsRowVisible(tree->GetCurrentItem(), false)) << "step " << step;
        ++step;
    }
    EXPECT_EQ(dialog->selected.front(), "Group");
}

TEST_F(TreeViewTest, RealKeysReachTheTree) {
    TreeItem* group = tree->AddItem(new TreeItem(u"Group", nullptr, nullptr, nullptr), true);
    group->AddChild(new TreeItem(u"Child", nullptr, nullptr, nullptr), true);
    tree->AddItem(new TreeItem(u"Next", nullptr, nullptr, nullptr), true);
    Open();
    ASSERT_TRUE(tree->SelectItem(group));
    QWidget* widget = WidgetOf(tree->Window());
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Plus);
    EXPECT_TRUE(group->IsExpanded());
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(Current(), "Child");
    QTest::keyClick(widget, Qt::Key_End);
    EXPECT_EQ(Current(), "Next");
}

TEST_F(TreeViewTest, ASecondClickOnTheSelectedLabelRenamesAfterTheDelayADoubleClickDoesNot) {
    TreeItem* item = tree->AddItem(new RenamableItem(u"Name"), true);
    tree->AddItem(new RenamableItem(u"Other"), true);
    Open();
    Click(item, kStatePrimaryPress | kInputPrimaryDown);
    EXPECT_TRUE(item->IsSelected());
    EXPECT_FALSE(tree->IsEditPending()) << "the first click only selects";

    // A double click: its second press drops the pending edit.
    Click(item, kStatePrimaryPress | kInputPrimaryDown);
    EXPECT_TRUE(tree->IsEditPending());
    Click(item, kStatePrimaryDouble | kInputPrimaryDown);
    gTreeTicks += 60;
    PollTimers();
    EXPECT_FALSE(tree->IsEditing());

    Click(item, kStatePrimaryPress | kInputPrimaryDown);
    gTreeTicks += 47;
    PollTimers();
    EXPECT_FALSE(tree->IsEditing());
    gTreeTicks += 1;
    PollTimers();
    ASSERT_TRUE(tree->IsEditing());
    auto* editor = qobject_cast<QLineEdit*>(WidgetOf(tree->Editor()->Window()));
    EXPECT_EQ(editor->text().toStdString(), "Name");
    editor->setText(QStringLiteral("Renamed"));
    EXPECT_EQ(tree->EndInPlaceEdit(true), 1);
    EXPECT_EQ(Narrow(item->GetName()), "Renamed");
    EXPECT_FALSE(item->TestFlags(kTreeRenaming, true));
}

TEST_F(TreeViewTest, TheExpanderTogglesAndADoubleClickCarriesTheStateThroughTheSubtree) {
    TreeItem* root = tree->AddItem(new TreeItem(u"Root", nullptr, nullptr, nullptr), true);
    TreeItem* middle = root->AddChild(new TreeItem(u"Middle", nullptr, nullptr, nullptr), true);
    TreeItem* leaf = middle->AddChild(new TreeItem(u"Leaf", nullptr, nullptr, nullptr), true);
    Open();
    Click(root, kStatePrimaryPress | kInputPrimaryDown, true);
    EXPECT_TRUE(root->IsExpanded());
    EXPECT_FALSE(middle->IsExpanded());
    EXPECT_FALSE(root->IsSelected()) << "a press on the expander selects nothing";
    // The double click's first press toggled the box already; the double click carries that state on.
    Click(root, kStatePrimaryPress | kInputPrimaryDown, true);
    Click(root, kStatePrimaryDouble | kInputPrimaryDown, true);
    EXPECT_FALSE(root->IsExpanded());
    EXPECT_FALSE(middle->IsExpanded());
    Click(root, kStatePrimaryPress | kInputPrimaryDown, true);
    Click(root, kStatePrimaryDouble | kInputPrimaryDown, true);
    EXPECT_TRUE(middle->IsExpanded());
    EXPECT_EQ(tree->IndexOfItem(leaf), 2);

    bool changed = true;
    EXPECT_FALSE(leaf->SetExpanded(true, false, &changed));
    EXPECT_FALSE(changed) << "an item without children does not expand";
    EXPECT_FALSE(leaf->IsExpanded());
}

TEST_F(TreeViewTest, ContentIsCountedOnlyUpToTheRowThatReachesTheLimit) {
    for (int i = 0; i < 2000; ++i)
        tree->AddItem(new TreeItem(nullptr, nullptr, nullptr, nullptr), true);
    ContentSize size;
    ASSERT_TRUE(tree->GetContentSize(size));
    EXPECT_EQ(size.contentHeight, 32700) << "1308 rows of 25 pixels";
    EXPECT_EQ(size.verticalLineStep, 25);
}

TEST_F(TreeViewTest, ATipWhereThePointCannotBeConvertedIsTheFixedText) {
    TreeView orphan(nullptr, 102, 0, IntRect{0, 0, 100, 100});
    orphan.AddItem(new TreeItem(u"Alone", nullptr, nullptr, nullptr), true);
    const char16_t* tip = orphan.TipTextAt(5, 5);
    ASSERT_NE(tip, nullptr);
    const String text(tip);
    EXPECT_EQ(Narrow(&text), "!ScreenToClient(ClientPt)");
    EXPECT_EQ(orphan.BeginInPlaceEdit(false), 0);
    EXPECT_EQ(orphan.HitTest(IntPoint{5, 5}, nullptr, true), nullptr);
}

} // namespace
