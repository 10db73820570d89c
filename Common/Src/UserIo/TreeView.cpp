// The owner-drawn tree view, its items and their lists.
#include "UserIo/TreeView.h"

#include "Foundation/StringTable.h"
#include "Model/RgbColor.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysImages.h"
#include "Shell/MenuBar.h"
#include "UserIo/ButtonFaces.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolIcons.h"

#include <algorithm>

namespace {

// Content height at which GetContentSize stops measuring. With the default rows of 24 + 1 pixels
// it is reached at row 1308, since 1308 * 25 = 32700.
constexpr int32_t kContentLimit = 32700;
constexpr int16_t kKeyUp = 130;
constexpr int16_t kKeyDown = 131;
constexpr int16_t kKeyLeft = 128;
constexpr int16_t kKeyRight = 129;
constexpr int16_t kKeyPageUp = 132;
constexpr int16_t kKeyPageDown = 133;
constexpr int16_t kKeyHome = 135;
constexpr int16_t kKeyEnd = 136;

// Set while any item's double-click handler runs, so that a double click arriving meanwhile (from a
// dialog that the handler opened) is answered 0 without calling a handler again.
int16_t gInDoubleClick = 0;

void SetSystemColor(int32_t code) {
    RgbColor color;
    SYS_GetSystemColor(code, &color);
    SYS_SetColorRGB(color);
}

// A line from the cell's centre to its edge, drawn etched: light, then dark one pixel further.
void EtchedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Any line that is not horizontal is treated as vertical: its dark copy goes one pixel to the
    // right instead of one pixel down.
    const bool horizontal = y1 == y2;
    SetSystemColor(7);
    SYS_DrawLine(x1, y1, x2, y2);
    SetSystemColor(5);
    if (horizontal)
        SYS_DrawLine(x1, y1 + 1, x2, y2 + 1);
    else
        SYS_DrawLine(x1 + 1, y1, x2 + 1, y2);
}

// All four edges count as inside. HitTest differs: there a part's right edge already belongs to
// the next part.
bool Inside(const IntPoint& point, const IntRect& rect) {
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

} // namespace

// No position is passed on, so the base class reads the cursor's.
TreeEvent::TreeEvent(DialogControl* control_, TreeItem* item_)
    : vekEvent(kEventTreeSelect, kGroupTree, control_), item(item_) {}

// --- TreeItemList ---

TreeItemList::~TreeItemList() {
    DeleteAll();
}

// Each item leaves the list before it is deleted, so the list never holds a pointer to a dead
// item. Deleting an item deletes its own child list, so the whole subtree goes, last sibling
// first.
void TreeItemList::DeleteAll() {
    while (!mItems.empty()) {
        TreeItem* last = mItems.back();
        mItems.pop_back();
        delete last;
    }
}

// Climbs from list to owning item to that item's list. It stops at a list without an owner, or
// below an item that is in no list yet; in that case the result is the top list of a detached
// subtree, not a view's root.
TreeItemList* TreeItemList::RootList() {
    TreeItemList* list = this;
    while (list->mOwnerItem && list->mOwnerItem->mOwnerList)
        list = list->mOwnerItem->mOwnerList;
    return list;
}

// On success the list owns the item. The item must not be in another list at that time, because
// only the back pointer is replaced here. On refusal the item is deleted or stays the caller's, as
// deleteOnFailure says, and the result is null either way.
TreeItem* TreeItemList::Add(TreeItem* item, bool deleteOnFailure) {
    if (!item)
        return nullptr;
    // Only a child list has an owner to ask; a root list takes every item that is not null.
    if (mOwnerItem && !mOwnerItem->AcceptChild(item)) {
        if (deleteOnFailure)
            delete item;
        return nullptr;
    }
    item->mOwnerList = this;
    mItems.push_back(item);
    return item;
}

// Counts this list's items, plus those below expanded items when recursing. Three items, the first
// one expanded with two leaves and the others collapsed, give 5.
int32_t TreeItemList::CountVisible(bool recurse) const {
    int32_t count = 0;
    for (const TreeItem* item : mItems) {
        ++count;
        if (recurse && item->mChildren && item->IsExpanded())
            count += item->mChildren->CountVisible(true);
    }
    return count;
}

// Goes through the tree in display order but also into collapsed branches, so a selected item that
// has no row at present is still found.
void TreeItemList::CollectSelected(std::vector<TreeItem*>& out, bool firstOnly) const {
    for (TreeItem* item : mItems) {
        // Tested before each item, so that after a hit in a child list the outer levels stop as
        // well. For the same reason `out` must be empty on entry when firstOnly is set.
        if (firstOnly && !out.empty())
            return;
        if (item->IsSelected())
            out.push_back(item);
        if (item->mChildren)
            item->mChildren->CollectSelected(out, firstOnly);
    }
}

// An index out of range gives null, which NextSibling relies on when it asks for the place after
// the last item.
TreeItem* TreeItemList::At(int32_t index) const {
    return index >= 0 && index < Count() ? mItems[index] : nullptr;
}

int32_t TreeItemList::IndexOf(const TreeItem* item) const {
    const auto it = std::find(mItems.begin(), mItems.end(), item);
    return it == mItems.end() ? -1 : static_cast<int32_t>(it - mItems.begin());
}

bool TreeItemList::MoveUp(TreeItem* item) {
    const int32_t index = IndexOf(item);
    // Covers both an item that is not in this list (-1) and the first item (0), which has nowhere
    // to go.
    if (index < 1)
        return false;
    std::swap(mItems[index], mItems[index - 1]);
    return true;
}

bool TreeItemList::MoveDown(TreeItem* item) {
    const int32_t index = IndexOf(item);
    if (index < 0 || index + 1 >= Count())
        return false;
    std::swap(mItems[index], mItems[index + 1]);
    return true;
}

// Tells whether any item changed. SetExpanded runs before the results are combined, so an earlier
// change does not cut the loop short.
bool TreeItemList::SetExpandedAll(bool expanded, bool recurse) {
    bool any = false;
    for (TreeItem* item : mItems) {
        bool changed = false;
        item->SetExpanded(expanded, recurse, &changed);
        any = any || changed;
    }
    return any;
}

// Visits parents before their children. False means that the visitor asked to stop, and it is
// handed up through each level so that the whole walk ends, not just the current list.
bool TreeItemList::Walk(TreeItemVisitor& visitor, TreeView* control, bool recurse, bool includeCollapsed) {
    for (TreeItem* item : mItems) {
        if (!visitor.Visit(item, control))
            return false;
        if (recurse && item->mChildren && (item->IsExpanded() || includeCollapsed) &&
            !item->mChildren->Walk(visitor, control, recurse, includeCollapsed))
            return false;
    }
    return true;
}

// The count given to Begin leaves out collapsed branches even when includeCollapsed makes the walk
// enter them. A false answer from Begin skips both the walk and End; a walk that the visitor stops
// early still gets its End.
void TreeItemList::Visit(TreeItemVisitor& visitor, TreeView* control, bool recurse, bool includeCollapsed) {
    if (!visitor.Begin(CountVisible(recurse), control))
        return;
    Walk(visitor, control, recurse, includeCollapsed);
    visitor.End(control);
}

// Only takes the item out of the list; the caller owns it afterwards and must delete it or add it
// elsewhere.
bool TreeItemList::Remove(TreeItem* item) {
    const int32_t index = IndexOf(item);
    if (index < 0)
        return false;
    mItems.erase(mItems.begin() + index);
    item->mOwnerList = nullptr;
    return true;
}

// --- TreeItem ---

TreeItem::TreeItem(const char16_t* name, void* data, const char* openIcon, const char* icon)
    : mName(name ? new String(name) : nullptr), mData(data), mOpenIcon(openIcon), mIcon(icon) {}

// The item does not take itself out of its owner's list. Whoever deletes a single item must call
// Remove first, as ApplyChanges does, or the list keeps a dead pointer.
TreeItem::~TreeItem() {
    delete mName;
    delete mTipText;
    delete mChildren;
}

int32_t TreeItem::OnDoubleClick(uint32_t, const IntPoint&, const IntRect&) {
    return 0;
}

int32_t TreeItem::OnContextMenu(uint32_t, int32_t, int32_t) {
    return 0;
}

// A 0 in phase -1 makes OnPaint skip the row altogether, including the call with phase 1 and the
// clearing of kTreeRedraw.
int32_t TreeItem::RowHook(int16_t, const IntRect&) {
    return 1;
}

int32_t TreeItem::DrawMargin(int16_t, const IntRect&) {
    return 2;
}

// Draws in phase -1 and answers 2, so that OnPaint does not draw the same cell again. An override
// that answers 1 in phase -1 gets the view's drawing instead and can paint over it in phase 1. An
// answer of 0 ends the row.
int32_t TreeItem::DrawLines(int16_t phase, const IntRect& rect, int32_t style) {
    if (phase == -1)
        if (TreeView* view = View())
            view->PaintLines(this, rect, style);
    return 2;
}

int32_t TreeItem::DrawIcon(int16_t phase, const IntRect& rect) {
    if (phase == -1)
        if (TreeView* view = View())
            view->PaintIcon(this, rect);
    return 2;
}

int32_t TreeItem::DrawLabel(int16_t phase, const IntRect& rect) {
    if (phase == -1)
        if (TreeView* view = View())
            view->PaintLabel(this, rect);
    return 2;
}

// The 1 asks for the view's own drawing, which is empty for the right margin, so nothing appears
// there by default.
int32_t TreeItem::DrawRight(int16_t, const IntRect&) {
    return 1;
}

void TreeItem::OnTreeChanged() {}

int32_t TreeItem::GetRowHeight() {
    return 24;
}

int32_t TreeItem::GetIndentWidth() {
    return 24;
}

int32_t TreeItem::GetIconWidth() {
    return 24;
}

// Estimates the width of the label part for the horizontal scroll range. Without a view, or when
// the measured width is 0, it reckons 6 pixels a character: a name of 4 characters gives 4 * 6 +
// 11 = 35.
int32_t TreeItem::GetLabelWidth() {
    const String* name = GetName();
    if (!name || name->IsEmpty())
        return 0;
    TreeView* view = View();
    // The size 10 and these style bits match the font that PaintLabel selects, so the measured
    // width fits the drawn text; a change belongs in both places.
    const int16_t style = static_cast<int16_t>((TestFlags(kTreeLabelStyle2, false) ? 2 : 0) |
                                               (TestFlags(kTreeLabelStyle1, false) ? 1 : 0));
    const int32_t width = view ? SYS_GetControlTextWidth(view->Window(), name->Text(), 10, style) : 0;
    return (width > 0 ? width : 6 * name->Length()) + 11;
}

// HitTest reports one flag at a time, so the second condition matters only to a caller that passes
// several flags together.
bool TreeItem::AcceptsClick(uint32_t hitFlags) {
    return (hitFlags & (kTreeHitIcon | kTreeHitLabel)) != 0 &&
           (hitFlags & (kTreeHitMargin | kTreeHitIndent | kTreeHitExpander)) == 0;
}

bool TreeItem::ContainsPoint(const IntPoint& point, const IntRect& rect) {
    return Inside(point, rect);
}

int32_t TreeItem::OnRightButton(uint32_t, const IntPoint&, bool, bool, const IntRect&) {
    return 0;
}

int32_t TreeItem::OnLeftButton(uint32_t, const IntPoint&, bool, bool, const IntRect&) {
    return 0;
}

// The old text is freed before the new one is copied, so `text` must not point into the current
// name. Null leaves the item without a name.
void TreeItem::SetName(const char16_t* text) {
    delete mName;
    mName = text ? new String(text) : nullptr;
}

const String* TreeItem::GetName() const {
    return mName;
}

const char16_t* TreeItem::GetTipText(uint32_t, const IntRect&, const IntPoint&) {
    return mTipText && !mTipText->IsEmpty() ? mTipText->Text() : nullptr;
}

bool TreeItem::CanRename(const IntRect&) {
    return false;
}

int32_t TreeItem::GetRenameMaxLength() {
    return 0;
}

// Keeps the existing name when the text is the same. Its answer decides the result of
// CommitEditText; this version accepts every text.
bool TreeItem::Rename(const String& text) {
    const String* name = GetName();
    if (!name || !name->EqualsWide(text.Text()))
        SetName(text.Text());
    return true;
}

TreeItem* TreeItem::AddChild(TreeItem* item, bool deleteOnFailure) {
    if (!item)
        return nullptr;
    // The child list is made on first use and stays even if the child is then refused. GetChildren
    // reports such an empty list as null.
    if (!mChildren)
        mChildren = new TreeItemList(this);
    return mChildren->Add(item, deleteOnFailure);
}

// Returns the state before the call, while `changed` tells whether this item or, when recursive,
// anything below it changed. An item without children keeps its state and reports no change.
bool TreeItem::SetExpanded(bool expanded, bool recursive, bool* changed) {
    const bool previous = IsExpanded();
    bool any = false;
    if (HasChildren()) {
        any = previous != expanded;
        mExpanded = expanded ? 1 : 0;
        // The recursive call stands before the || so that it runs even when this item itself has
        // changed; the other way round, the descendants would be skipped.
        if (recursive)
            any = mChildren->SetExpandedAll(expanded, true) || any;
    }
    if (changed)
        *changed = any;
    return previous;
}

TreeItemList* TreeItem::GetChildren(bool* expanded) const {
    if (expanded)
        *expanded = IsExpanded();
    return mChildren && mChildren->Count() > 0 ? mChildren : nullptr;
}

// Counts the ancestors: a top-level item has depth 0, its child 1.
int32_t TreeItem::GetDepth() const {
    int32_t depth = 0;
    for (const TreeItem* parent = GetParent(); parent; parent = parent->GetParent())
        ++depth;
    return depth;
}

// The parent is reached through the list that holds the item. A top-level item gives null, since
// the root list has no owner, and so does an item in no list.
TreeItem* TreeItem::GetParent() const {
    return mOwnerList ? mOwnerList->OwnerItem() : nullptr;
}

TreeItem* TreeItem::GetRoot() {
    TreeItem* item = this;
    while (TreeItem* parent = item->GetParent())
        item = parent;
    return item;
}

TreeItem* TreeItem::NextSibling() const {
    return mOwnerList ? mOwnerList->At(mOwnerList->IndexOf(this) + 1) : nullptr;
}

TreeItem* TreeItem::PreviousSibling() const {
    if (!mOwnerList)
        return nullptr;
    // Index 0 is the first sibling, which has none before it.
    const int32_t index = mOwnerList->IndexOf(this);
    return index > 0 ? mOwnerList->At(index - 1) : nullptr;
}

// OnSelectedChanged runs only on a real change, so setting the same state twice notifies once.
void TreeItem::SetSelected(bool on) {
    if (IsSelected() == on)
        return;
    mSelected = on ? 1 : 0;
    OnSelectedChanged();
}

// True only when all of `bits` are set at the one place that decides; flags from several levels
// are not merged. The item decides itself when it carries kTreeOwnFlags or ownOnly is given;
// otherwise the search climbs through the holding list, its owner item, that item's list and so on
// to the first one with kTreeOwnFlags.
bool TreeItem::TestFlags(uint32_t bits, bool ownOnly) const {
    if (ownOnly || (mFlags & kTreeOwnFlags))
        return (mFlags & bits) == bits;
    for (const TreeItemList* list = mOwnerList; list;
         list = list->OwnerItem() ? list->OwnerItem()->mOwnerList : nullptr) {
        // The root list ends the search even without kTreeOwnFlags, so flags set there are the
        // defaults of the whole tree.
        if (list->flags & kTreeOwnFlags || !list->OwnerItem())
            return (list->flags & bits) == bits;
        const TreeItem* owner = list->OwnerItem();
        if (owner->mFlags & kTreeOwnFlags)
            return (owner->mFlags & bits) == bits;
    }
    // Reached only by an item that is in no list.
    return (mFlags & bits) == bits;
}

void TreeItem::SetTip(const char16_t* text, int32_t id) {
    delete mTipText;
    mTipText = text ? new String(text) : nullptr;
    mTipId = id;
}

String TreeItem::GetLabelText() const {
    if (const String* name = GetName())
        return *name;
    return mName ? *mName : String();
}

// Searches the list that holds this item, siblings included, or the whole tree with fromRoot; it
// is not limited to the item's descendants. The first match in display order wins, and an item in
// no list finds nothing, not even itself.
TreeItem* TreeItem::FindByData(void* data, bool recurse, bool includeCollapsed, bool fromRoot) {
    struct Finder : TreeItemVisitor {
        void* wanted = nullptr;
        TreeItem* found = nullptr;
        bool Visit(TreeItem* item, TreeView*) override {
            if (item->Data() != wanted)
                return true;
            found = item;
            return false;
        }
    } finder;
    finder.wanted = data;
    TreeItemList* list = fromRoot && mOwnerList ? mOwnerList->RootList() : mOwnerList;
    if (list)
        list->Visit(finder, View(), recurse, includeCollapsed);
    return finder.found;
}

// Null while the item, or the subtree it belongs to, has not been added to a view, so callers test
// the result.
TreeView* TreeItem::View() const {
    return mOwnerList ? mOwnerList->RootList()->Control() : nullptr;
}

const char* TreeItem::ShownIcon() const {
    const char* open = mOpenIcon;
    const char* closed = mIcon;
    // Each missing icon is taken from the nearest list upwards that names one, separately for open
    // and closed. An item can thus use its own closed icon together with the tree's default open
    // icon.
    for (const TreeItemList* list = mOwnerList; list && (!open || !closed);
         list = list->OwnerItem() ? list->OwnerItem()->mOwnerList : nullptr) {
        if (!open)
            open = list->defaultOpenIcon;
        if (!closed)
            closed = list->defaultIcon;
    }
    // When only one of the two exists it serves for both.
    if (!open)
        open = closed;
    if (!closed)
        closed = open;
    // An item without children shows the closed icon whatever its stored expansion state.
    return HasChildren() && IsExpanded() ? open : closed;
}

// --- TreeView ---

TreeView::TreeView(SysObject* parent, int32_t id, ControlFlags flags, const IntRect& rect,
                   const char* defaultOpenIcon, const char* defaultIcon)
    : OwnerDrawControl(parent, id, flags, nullptr, rect) {
    // Links the root list to the view; View() climbs to this list, so items can measure and paint
    // themselves only through this link.
    mRoot.SetControl(this);
    mRoot.defaultOpenIcon = defaultOpenIcon;
    mRoot.defaultIcon = defaultIcon;
    ScrollFlags() |= kScrollVerticalWhenNeeded | kScrollHorizontalWhenNeeded;
    editDelay = 8;
    RgbColor face;
    SYS_GetSystemColor(8, &face);
    SetBackgroundColor(face);
}

// The edit has to end before the items go, because OnEditEnd still clears a flag on the renamed
// item and calls it.
TreeView::~TreeView() {
    EndInPlaceEdit(false);
    mRoot.DeleteAll();
}

void TreeView::Clear() {
    EndInPlaceEdit(true);
    mRoot.DeleteAll();
    LayoutScrollBars(true);
    Redraw(true);
}

TreeItem* TreeView::AddItem(TreeItem* item, bool deleteOnFailure) {
    return mRoot.Add(item, deleteOnFailure);
}

// Builds a fresh list of the rows in expanded branches, in client coordinates with scrolling taken
// off, so rows above the window have negative positions. Nearly every lookup, hit test and paint
// starts from it. The rows hold plain item pointers, so a list must not be kept across a deletion.
std::vector<TreeView::Row> TreeView::Rows() {
    struct Collector : TreeItemVisitor {
        std::vector<Row> rows;
        int32_t top = 0;
        int32_t left = 0;
        int32_t right = 0;
        // A row's bottom is inclusive: rows of height 24 starting at 0 take pixels 0 to 24, 25 to
        // 49 and so on.
        bool Visit(TreeItem* item, TreeView*) override {
            const int32_t height = item->GetRowHeight();
            rows.push_back(Row{item, item->GetDepth(), IntRect{left, top, right, top + height}});
            // Each row starts one pixel below the previous row's bottom.
            top += height + 1;
            return true;
        }
    } collector;
    IntRect client;
    if (!GetClientRect(&client))
        client = IntRect{0, 0, 0, 0};
    ContentSize content;
    GetContentSize(content);
    collector.top = client.top - GetVerticalOffset();
    collector.left = client.left - GetHorizontalOffset();
    // A row is at least as wide as the window, and as wide as the content when that is wider, so
    // the label part reaches the right edge either way.
    collector.right = collector.left + std::max(client.right - client.left, content.contentWidth);
    mRoot.Visit(collector, this, true, false);
    return collector.rows;
}

// Splits a row from left to right into margin, ancestors' indent, expander cell, icon, label and
// right margin. The order must match kFlags in HitTest and the indices used by OnPaint and
// GetEditRect. With no left margin and widths of 24, an item of depth 2 has its expander at 48,
// its icon at 72 and its label at 96.
void TreeView::RowParts(const Row& row, IntRect parts[6]) {
    TreeItem* item = row.item;
    const IntRect& r = row.rect;
    int32_t x = r.left;
    auto take = [&](int index, int32_t width) {
        parts[index] = IntRect{x, r.top, x + width, r.bottom};
        x += width;
    };
    const int32_t indent = item->GetIndentWidth();
    take(0, mLeftMargin);
    take(1, row.depth * indent);
    take(2, indent);
    take(3, item->GetIconWidth());
    // The label takes what is left, and std::max keeps it from getting a negative width when the
    // row is too narrow.
    parts[4] = IntRect{x, r.top, std::max(x, r.right - mRightMargin), r.bottom};
    parts[5] = IntRect{parts[4].right, r.top, r.right, r.bottom};
}

// Adds up the same expanded rows that Rows() lists, with the same extra pixel per row. It must not
// call Rows(), which itself asks for the content size.
bool TreeView::GetContentSize(ContentSize& size) {
    struct Measure : TreeItemVisitor {
        int32_t height = 0;
        int32_t width = 0;
        int32_t rows = 0;
        bool Visit(TreeItem* item, TreeView*) override {
            height += item->GetRowHeight() + 1;
            ++rows;
            const int32_t indent = item->GetIndentWidth();
            // An item of depth 2 with a label 60 wide needs 60 + 24 + 24 + 24 * 2 = 156 pixels at
            // the default widths; the margins are added once at the end.
            width = std::max(width, item->GetLabelWidth() + item->GetIconWidth() + indent +
                                        indent * item->GetDepth());
            return height < kContentLimit;
        }
    } measure;
    mRoot.Visit(measure, this, true, false);
    size.contentHeight = measure.height;
    size.contentWidth = measure.width + mLeftMargin + mRightMargin;
    // A line step is the average row height including the extra pixel; an empty tree gives 0
    // instead of dividing by zero.
    size.verticalLineStep = measure.rows ? measure.height / measure.rows : 0;
    size.horizontalLineStep = size.verticalLineStep;
    return true;
}

// With several items selected, this is the first in tree order, not the one selected last.
TreeItem* TreeView::GetCurrentItem() {
    std::vector<TreeItem*> selected;
    mRoot.CollectSelected(selected, true);
    return selected.empty() ? nullptr : selected.front();
}

// Does nothing and returns false for null, for an item already selected and for one without a row,
// which is the case under a collapsed parent. Callers such as MoveSelection take false to mean
// that nothing moved.
bool TreeView::SelectItem(TreeItem* item, bool clearOthers, bool notify) {
    if (!item || item->IsSelected() || IndexOfItem(item) < 0)
        return false;
    // An open edit belongs to the current selection, so it ends before that selection changes.
    EndInPlaceEdit(true);
    if (clearOthers) {
        std::vector<TreeItem*> selected;
        mRoot.CollectSelected(selected, false);
        for (TreeItem* each : selected) {
            each->SetSelected(false);
            RedrawRow(each);
        }
    }
    item->SetSelected(true);
    DialogBase* dialog = GetParentDlg();
    // The dialog hears of the selection after the item's state has changed, so a handler that asks
    // for the current item already gets the new one.
    if (notify && dialog) {
        TreeEvent selected(this, item);
        selected.sender = mWindow;
        dialog->DispatchEvent(mId, selected);
    }
    // RedrawRow finds the row by comparing pointers and does not read the item itself.
    RedrawRow(item);
    return true;
}

// The search goes into collapsed branches, but SelectItem refuses an item found there, so the
// result is false until its parents are expanded.
bool TreeView::SelectItemByData(void* data) {
    TreeItem* first = mRoot.At(0);
    return first && SelectItem(first->FindByData(data, true, true, true));
}

bool TreeView::ScrollItemByDataToTop(void* data) {
    TreeItem* first = mRoot.At(0);
    TreeItem* item = first ? first->FindByData(data, true, true, true) : nullptr;
    if (!item)
        return false;
    ScrollItemToTop(item);
    return true;
}

// Returns the item under the point, with the rectangle and the single flag of the part that was
// hit. Null means no row or no part there, and `rect` and `hitFlags` are then left untouched.
TreeItem* TreeView::HitTest(const IntPoint& point, IntRect* rect, bool pointInScreen, uint32_t* hitFlags) {
    IntPoint at = point;
    if (pointInScreen && !ScreenToClient(at))
        return nullptr;
    static const uint32_t kFlags[6] = {kTreeHitMargin, kTreeHitIndent, kTreeHitExpander,
                                       kTreeHitIcon,   kTreeHitLabel,  kTreeHitRightMargin};
    for (const Row& row : Rows()) {
        // Both ends belong to the row, because the next row starts one pixel below this bottom.
        if (at.y < row.rect.top || at.y > row.rect.bottom)
            continue;
        IntRect parts[6];
        RowParts(row, parts);
        for (int i = 0; i < 6; ++i) {
            // Neighbouring parts share an edge, so the right one is excluded and the pixel counts
            // for the next part. A part of width 0, such as an unset margin, can never be hit.
            if (at.x >= parts[i].left && at.x < parts[i].right) {
                if (rect)
                    *rect = parts[i];
                if (hitFlags)
                    *hitFlags = kFlags[i];
                return row.item;
            }
        }
        return nullptr;
    }
    return nullptr;
}

// An item under a collapsed parent has no row and gives false. The rectangle may lie outside the
// window.
bool TreeView::GetItemRect(const TreeItem* item, IntRect* rect) {
    for (const Row& row : Rows())
        if (row.item == item) {
            if (rect)
                *rect = row.rect;
            return true;
        }
    return false;
}

bool TreeView::IsRowVisible(const TreeItem* item, bool partialCounts) {
    IntRect row, client;
    if (!GetItemRect(item, &row) || !GetClientRect(&client))
        return false;
    // The client rectangle's right and bottom lie one past its last pixel.
    const bool whole = row.top >= client.top && row.bottom < client.bottom;
    const bool partly = row.bottom >= client.top && row.top < client.bottom;
    return whole || (partialCounts && partly);
}

// Rows cut off at the window's edge do not count, here or in LastVisible; null means that no row
// fits whole.
TreeItem* TreeView::FirstVisible() {
    for (const Row& row : Rows())
        if (IsRowVisible(row.item, false))
            return row.item;
    return nullptr;
}

TreeItem* TreeView::LastVisible() {
    TreeItem* last = nullptr;
    for (const Row& row : Rows())
        if (IsRowVisible(row.item, false))
            last = row.item;
    return last;
}

// The index counts rows, not siblings, and -1 stands for the last row.
TreeItem* TreeView::ItemAtIndex(int32_t index) {
    const std::vector<Row> rows = Rows();
    if (index == -1)
        return rows.empty() ? nullptr : rows.back().item;
    return index >= 0 && index < static_cast<int32_t>(rows.size()) ? rows[index].item : nullptr;
}

int32_t TreeView::IndexOfItem(const TreeItem* item) {
    const std::vector<Row> rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].item == item)
            return static_cast<int32_t>(i);
    return -1;
}

TreeItem* TreeView::NextVisible(const TreeItem* item) {
    const int32_t index = IndexOfItem(item);
    return index < 0 ? nullptr : ItemAtIndex(index + 1);
}

TreeItem* TreeView::PreviousVisible(const TreeItem* item) {
    const int32_t index = IndexOfItem(item);
    // The test for less than 1 matters for the first row: without it ItemAtIndex(-1) would return
    // the last row and the selection would wrap round.
    return index < 1 ? nullptr : ItemAtIndex(index - 1);
}

void TreeView::ScrollItemToTop(const TreeItem* item) {
    IntRect row, client;
    if (!GetItemRect(item, &row) || !GetClientRect(&client))
        return;
    // The row's top has the scroll offset already taken off, so it is added back. A row at content
    // position 250 with offset 100 lies at 150 in the window; with client.top 0, the value passed
    // is 250.
    ScrollVertical(row.top - client.top + GetVerticalOffset());
}

void TreeView::ScrollItemToBottom(const TreeItem* item) {
    IntRect row, client;
    if (!GetItemRect(item, &row) || !GetClientRect(&client))
        return;
    // The + 1 turns the inclusive bottom into an edge like client.bottom. With a window bottom of
    // 200, offset 100 and a row bottom of 174, this is 175 - 200 + 100 = 75, and at that offset
    // the row ends on pixel 199.
    ScrollVertical(row.bottom + 1 - client.bottom + GetVerticalOffset());
}

// Returns the previous margin and does not repaint; the caller redraws if the change is to show.
int32_t TreeView::SetLeftMargin(int32_t margin) {
    std::swap(mLeftMargin, margin);
    return margin;
}

int32_t TreeView::SetRightMargin(int32_t margin) {
    std::swap(mRightMargin, margin);
    return margin;
}

void TreeView::RedrawRow(const TreeItem* item) {
    IntRect row;
    // Row corners are inclusive while the rectangle to invalidate ends one past the last pixel,
    // hence the + 1 on the right and bottom.
    if (GetItemRect(item, &row))
        InvalidateRect(IntRect{row.left, row.top, row.right + 1, row.bottom + 1}, true);
}

// Expanding or collapsing changes the content height, so the scroll bars are laid out before the
// rows are drawn at the resulting offset.
void TreeView::AfterExpandChange() {
    LayoutScrollBars(true);
    Redraw(true);
}

void TreeView::OnPaint(DialogBase*, vekEvent& event) {
    event.handled = 1;
    IntRect client;
    if (!GetClientRect(&client))
        return;
    auto* paint = dynamic_cast<OwnerDrawEvent*>(&event);
    // The background is cleared only when the request asks for it; the - 1 turns the client's
    // exclusive right and bottom into inclusive corners.
    if (paint && paint->erase)
        FillBackground(IntRect{client.left, client.top, client.right - 1, client.bottom - 1});
    for (const Row& row : Rows()) {
        // Rows come in order from top to bottom, so those above the window are passed over and the
        // first one below it ends the loop.
        if (row.rect.bottom < client.top)
            continue;
        if (row.rect.top >= client.bottom)
            break;
        TreeItem* item = row.item;
        if (item->RowHook(-1, row.rect) == 0)
            continue;
        IntRect parts[6];
        RowParts(row, parts);
        // Each part: phase -1, the view's own drawing on 1, phase 1; 0 ends the row.
        auto part = [&](auto draw, auto own, const IntRect& rect) {
            const int32_t first = draw(int16_t(-1), rect);
            if (first == 0)
                return false;
            if (first == 1)
                own(rect);
            if (draw(int16_t(1), rect) == 1)
                own(rect);
            return true;
        };
        auto nothing = [](const IntRect&) {};
        bool going = true;
        if (mLeftMargin > 0)
            going =
                part([&](int16_t p, const IntRect& r) { return item->DrawMargin(p, r); }, nothing, parts[0]);
        // One line cell per level, from the outermost ancestor down to the item's own cell.
        std::vector<TreeItem*> levels;
        for (TreeItem* each = item; each; each = each->GetParent())
            levels.insert(levels.begin(), each);
        // Each level takes its own owner's indent width, while RowParts multiplies this item's
        // width by its depth. The lines meet the icon only if the ancestors return the same width
        // as the item.
        int32_t x = parts[1].left;
        for (size_t level = 0; going && level < levels.size(); ++level) {
            TreeItem* owner = levels[level];
            const int32_t width = owner->GetIndentWidth();
            const IntRect cell{x, row.rect.top, x + width, row.rect.bottom};
            // Style 1 marks the item's own cell with its box; style 0 marks an ancestor's cell,
            // where a line only passes through.
            const int32_t style = level + 1 == levels.size() ? 1 : 0;
            going = part([&](int16_t p, const IntRect& r) { return owner->DrawLines(p, r, style); },
                         [&](const IntRect& r) { PaintLines(owner, r, style); }, cell);
            x += width;
        }
        if (going)
            going = part([&](int16_t p, const IntRect& r) { return item->DrawIcon(p, r); },
                         [&](const IntRect& r) { PaintIcon(item, r); }, parts[3]);
        if (going)
            going = part([&](int16_t p, const IntRect& r) { return item->DrawLabel(p, r); },
                         [&](const IntRect& r) { PaintLabel(item, r); }, parts[4]);
        if (going && mRightMargin > 0)
            part([&](int16_t p, const IntRect& r) { return item->DrawRight(p, r); }, nothing, parts[5]);
        // Runs even when a part has ended the row early, so the two RowHook calls stay paired.
        // Clearing kTreeRedraw afterwards keeps ApplyChanges from invalidating the row again
        // without a new request.
        item->RowHook(1, row.rect);
        item->ClearFlags(kTreeRedraw);
    }
}

void TreeView::PaintLines(TreeItem* item, const IntRect& rect, int32_t style) {
    const int32_t cx = (rect.left + rect.right) / 2;
    const int32_t cy = (rect.top + rect.bottom) / 2;
    if (style == 0) {
        // An ancestor's cell: its line goes on when it has a following sibling.
        if (item->NextSibling())
            EtchedLine(cx, rect.top, cx, rect.bottom);
        return;
    }
    // The very first item of the tree has nothing above it to connect to, so it gets no line
    // upwards.
    const bool firstTopLevel = !item->GetParent() && !item->PreviousSibling();
    const bool children = item->HasChildren();
    // Half the box size. In a cell from 0 to 24 the centre is 12, so the box runs from 7 to 16
    // with children and from 9 to 14 for a leaf; the lines start at its edge.
    const int32_t half = children ? 5 : 3;
    EtchedLine(cx + half, cy, rect.right, cy);
    if (!firstTopLevel)
        EtchedLine(cx, rect.top, cx, cy - half);
    if (item->NextSibling())
        EtchedLine(cx, cy + half, cx, rect.bottom);
    // Inclusive corners: a 10-pixel box for an item with children, 6 pixels for a leaf.
    const IntRect box{cx - half, cy - half, cx + half - 1, cy + half - 1};
    DrawControlFrame(box, 18u, nullptr);
    if (!children)
        return;
    SetSystemColor(3);
    SYS_DrawLine(cx - 2, cy, cx + 3, cy);
    // The second stroke turns the minus into a plus on a collapsed item.
    if (!item->IsExpanded())
        SYS_DrawLine(cx, cy - 2, cx, cy + 3);
}

void TreeView::PaintIcon(TreeItem* item, const IntRect& rect) {
    if (const char* icon = item->ShownIcon())
        SYS_DrawBitmapAlpha(gToolIcons.GetIcon(icon, 24), rect.left, rect.top);
    // The state mark over the icon's lower left: a red "R" (waits for regeneration), a cyan "S"
    // (suppressed), a red stroke (failed). The letter is drawn in a colour of its own, so that it shows
    // on its badge.
    const IntRect badge{rect.left, rect.top + 10, rect.left + 13, rect.top + 23};
    // Needs the badge to be filled already, since it draws over it. The previous back colour is
    // restored so that later drawing is not affected.
    auto letter = [&](const char16_t* text, const RgbColor& ink) {
        SYS_SelectFont(0, 11, 1, 0.0);
        SYS_SetColorRGB(ink);
        const RgbColor old = SYS_SetBackColor(RgbColor{255, 255, 255});
        SYS_DrawText((badge.left + badge.right) / 2, badge.bottom - 2, String(text), 1);
        SYS_SetBackColor(old);
    };
    switch (item->Marker()) {
    case 2:
        SYS_SetColorRGB(RgbColor{255, 0, 0});
        SYS_FillEllipse(2, badge.left, badge.top, badge.right, badge.bottom, 0);
        letter(u"R", RgbColor{255, 255, 255});
        break;
    case 3:
        SYS_SetColorRGB(RgbColor{0, 255, 255});
        SYS_FillRect(2, badge.left, badge.top, badge.right, badge.bottom, 0);
        letter(u"S", RgbColor{0, 0, 0});
        break;
    case 4:
        SYS_SetColorRGB(RgbColor{255, 0, 0});
        SYS_FillEllipse(5, badge.left, badge.top, badge.right, badge.bottom, 0);
        SYS_DrawLine(badge.left, badge.bottom, badge.right, badge.top);
        break;
    default:
        break;
    }
}

void TreeView::PaintLabel(TreeItem* item, const IntRect& rect) {
    // The edit box stands in the label's place during a rename. Only the item's own flag is asked,
    // so a flag on an ancestor cannot hide the labels below it.
    if (item->TestFlags(kTreeRenaming, true))
        return;
    const String text = item->GetLabelText();
    const int32_t style = (item->TestFlags(kTreeLabelStyle2, false) ? 2 : 0) |
                          (item->TestFlags(kTreeLabelStyle1, false) ? 1 : 0) | 0x80;
    SYS_SelectFont(0, 10, style, 0.0);
    SetSystemColor(3);
    SYS_DrawText(rect.left + 3, rect.bottom - 6, text, 0);
    if (!item->IsSelected())
        return;
    // The text starts 3 pixels into the part and the bar ends 4 pixels past it: an extent of 60
    // gives a bar from 2 to 67. With kTreeWideHighlight it runs to the end of the label part.
    const int32_t end = item->TestFlags(kTreeWideHighlight, false)
                            ? rect.right
                            : rect.left + SYS_GetTextExtent(text, nullptr) + 7;
    SYS_FillRect(3, rect.left + 2, rect.top + 3, end, rect.bottom - 2, 0);
}

void TreeView::OnMouseMove(DialogBase*, vekEvent& event) {
    // Only the request for a cursor shape is answered; plain moves stay unhandled for others.
    if (!(event.state & kStateCursorQuery))
        return;
    IntPoint at{event.x, event.y};
    if (!ScreenToClient(at))
        return;
    SYS_SetCursorById(0);
    event.handled = 1;
}

// Carries out the change bits that an item's button handler returned. Deletion comes last because
// the steps before it still use the item, and after it neither this method nor the caller may
// touch it.
void TreeView::ApplyChanges(TreeItem* item, int32_t changes) {
    if (changes & kTreeChangeLayout)
        LayoutScrollBars(true);
    if (changes & kTreeChangeFlagged) {
        struct Flagged : TreeItemVisitor {
            TreeView* view = nullptr;
            bool Visit(TreeItem* each, TreeView*) override {
                // Lets an item mark several other items for redrawing by setting kTreeRedraw on
                // them; the flag is read from the item alone, not inherited.
                if (each->TestFlags(kTreeRedraw, true))
                    view->RedrawRow(each);
                return true;
            }
        } flagged;
        flagged.view = this;
        mRoot.Visit(flagged, this, true, false);
    }
    if ((changes & kTreeChangeRow) && item)
        RedrawRow(item);
    if (changes & kTreeChangeAll)
        Redraw(true);
    if ((changes & kTreeChangeDelete) && item && item->OwnerList()) {
        // OnEditEnd writes to the renamed item, so the edit has to end while the item still
        // exists.
        if (mRenaming == item)
            EndInPlaceEdit(false);
        item->OwnerList()->Remove(item);
        delete item;
        Redraw(true);
        LayoutScrollBars(true);
    }
}

void TreeView::OnMouseButton(DialogBase*, vekEvent& event) {
    const uint32_t state = event.state;
    const bool primaryDown = state & (kInputPrimaryDown | kStatePrimaryPress | kStatePrimaryDouble);
    const bool secondaryDown = state & (kInputSecondaryDown | kStateSecondaryPress | kStateSecondaryDouble);
    // Comes before the hit test, so that a press anywhere, even outside the rows, ends an open
    // rename.
    if (primaryDown || secondaryDown)
        EndInPlaceEdit(true);
    IntRect part;
    uint32_t hit = 0;
    const IntPoint screen{event.x, event.y};
    TreeItem* item = HitTest(screen, &part, true, &hit);
    if (!item)
        return;
    event.handled = 1;
    IntPoint point = screen;
    ScreenToClient(point);
    const bool shift = state & kInputShift;
    const bool control = state & kInputCtrl;
    int32_t changes = 0;
    if (state & kStatePrimaryDouble) {
        int32_t answer = 0;
        if (!gInDoubleClick) {
            gInDoubleClick = 1;
            answer = item->OnDoubleClick(hit, point, part);
            gInDoubleClick = 0;
        }
        // The first press of the double click has already toggled the item, so the state is not
        // flipped again but applied to everything below: expanding by double click opens the whole
        // branch. An item's handler prevents this with a non-zero answer.
        if (answer == 0 && hit == kTreeHitExpander && item->HasChildren()) {
            item->SetExpanded(item->IsExpanded(), true, nullptr);
            AfterExpandChange();
        }
        return;
    }
    if ((state & kStateSecondaryDouble) || (primaryDown && secondaryDown))
        return;
    if (state & kStatePrimaryPress) {
        // The handler runs first, but its changes are kept until the end, because they may delete
        // the item that the steps below still use.
        changes = item->OnLeftButton(hit, point, shift, control, part);
        // With the flag set, a childless top-level item gets its expander click passed on to
        // AcceptsClick, whose default version still rejects it.
        const bool ignoresExpander =
            !item->HasChildren() && !item->GetParent() && item->TestFlags(kTreeTopLeafIgnoresExpander, false);
        if (hit == kTreeHitExpander && !ignoresExpander) {
            item->SetExpanded(!item->IsExpanded(), false, nullptr);
            AfterExpandChange();
        } else if (item->AcceptsClick(hit)) {
            // The first click selects; a click on the item already selected starts the rename, if
            // the item allows one.
            if (!item->IsSelected())
                SelectItem(item, true, true);
            else if (item->CanRename(part))
                BeginInPlaceEdit(true);
        }
    } else if (state & kStateSecondaryPress) {
        changes = item->OnRightButton(hit, point, shift, control, part);
        if (hit == kTreeHitExpander && item->HasChildren()) {
            BuildExpandMenu(item, event.x, event.y);
        } else if (item->ContainsPoint(point, part)) {
            SelectItem(item, true, true);
            item->OnContextMenu(hit, event.x, event.y);
        }
    }
    ApplyChanges(item, changes);
}

void TreeView::BuildExpandMenu(TreeItem* item, int32_t x, int32_t y) {
    PopupMenu menu(100);
    // `n` is the number that Show hands back and the switch below reads; it is not the position in
    // the menu. The separator goes in before number 6, which splits the entries for this item from
    // those for the whole tree.
    const struct {
        int16_t n;
        uint32_t text;
        const char16_t* suffix;
    } entries[] = {{1, StringNo(4057), u"\t+"},       {2, StringNo(4058), u"\t-"},
                   {3, StringNo(4059), u"\tCtrl<+>"}, {4, StringNo(4060), u"\tCtrl<->"},
                   {6, StringNo(5196), u""},          {7, StringNo(5197), u""}};
    for (const auto& entry : entries) {
        if (entry.n == 6)
            menu.AddSeparator();
        String text;
        text.Format(u"%s%s", StringRef(entry.text).GetString(), entry.suffix);
        menu.AddItem(entry.n, text);
    }
    // Of the two entries for the item alone, only the one that would change its state is enabled.
    menu.EnableItem(0, !item->IsExpanded());
    menu.EnableItem(1, item->IsExpanded());
    const int32_t chosen = menu.Show(-1, x, y, 0);
    bool changed = false;
    switch (chosen) {
    case 1:
    case 2:
        item->SetExpanded(chosen == 1, false, &changed);
        break;
    case 3:
    case 4:
        item->SetExpanded(chosen == 3, true, &changed);
        break;
    case 6:
    case 7:
        changed = mRoot.SetExpandedAll(chosen == 6, true);
        break;
    // Closing the menu without a choice leaves the tree alone and spares the new layout.
    default:
        return;
    }
    AfterExpandChange();
}

// Accepts null, so callers can pass on a missing parent or neighbour directly. `up` picks the
// window edge to which a row that is not wholly visible is brought. If the item is already
// selected, nothing scrolls.
void TreeView::MoveSelection(TreeItem* item, bool up) {
    if (!item || !SelectItem(item, true, true))
        return;
    if (!IsRowVisible(item, false)) {
        if (up)
            ScrollItemToTop(item);
        else
            ScrollItemToBottom(item);
    }
}

void TreeView::OnKey(DialogBase*, vekEvent& event) {
    const bool ctrl = event.state & kInputCtrl;
    const bool shift = event.state & kInputShift;
    const bool plain = !ctrl && !shift;
    TreeItem* current = GetCurrentItem();
    // Serves + and -: with Ctrl held the whole branch below the current item follows, matching the
    // shortcuts shown in the expand menu.
    auto expand = [&](bool open) {
        event.handled = 1;
        // + and - on an item without children are swallowed.
        if (!current || !current->HasChildren())
            return;
        bool changed = false;
        current->SetExpanded(open, ctrl, &changed);
        if (changed)
            AfterExpandChange();
    };
    switch (event.detail) {
    case '+':
        expand(true);
        return;
    case '-':
        expand(false);
        return;
    default:
        break;
    }
    // With nothing selected, only Home and Down do something: they start at the first item. Other
    // keys stay unhandled.
    if (!current) {
        if (plain && (event.detail == kKeyHome || event.detail == kKeyDown)) {
            MoveSelection(mRoot.At(0), true);
            event.handled = 1;
        }
        return;
    }
    switch (event.detail) {
    case kKeyLeft:
        // Returning here skips the line that sets handled, so a combination with Shift or Ctrl
        // stays free for other receivers; the cases below do the same.
        if (!plain)
            return;
        // The first press collapses the item; the next one, or the first on a leaf, goes to the
        // parent. At top level there is no parent and nothing moves.
        if (current->HasChildren() && current->IsExpanded()) {
            current->SetExpanded(false, false, nullptr);
            AfterExpandChange();
        } else {
            MoveSelection(current->GetParent(), true);
        }
        break;
    case kKeyRight:
        if (!plain)
            return;
        if (current->HasChildren() && !current->IsExpanded()) {
            current->SetExpanded(true, false, nullptr);
            AfterExpandChange();
        } else {
            // For an expanded item the next row is its first child; for a leaf it is simply the
            // row below.
            MoveSelection(NextVisible(current), false);
        }
        break;
    case kKeyUp:
    case kKeyDown:
        if (shift)
            return;
        // With Ctrl the key counts as handled but the selection stays.
        if (!ctrl)
            MoveSelection(event.detail == kKeyUp ? PreviousVisible(current) : NextVisible(current),
                          event.detail == kKeyUp);
        break;
    case kKeyPageUp:
        if (!plain)
            return;
        // Moves the current row to the window's bottom, so that the first whole row is then about
        // a page higher. If it is the last whole row already, no scrolling is needed. Page Down
        // mirrors this with the top edge.
        if (current != LastVisible())
            ScrollItemToBottom(current);
        MoveSelection(FirstVisible(), true);
        break;
    case kKeyPageDown:
        if (!plain)
            return;
        if (current != FirstVisible())
            ScrollItemToTop(current);
        MoveSelection(LastVisible(), false);
        break;
    case kKeyHome:
        if (!plain)
            return;
        MoveSelection(mRoot.At(0), true);
        break;
    case kKeyEnd:
        if (!plain)
            return;
        MoveSelection(ItemAtIndex(-1), false);
        break;
    default:
        return;
    }
    event.handled = 1;
}

// Returns the tip for the point in screen coordinates, or null for none. Text composed here lives
// in mTip, so the pointer holds only until the next call.
const char16_t* TreeView::TipTextAt(int32_t x, int32_t y) {
    IntPoint at{x, y};
    if (!ScreenToClient(at))
        return u"!ScreenToClient(ClientPt)";
    IntRect part;
    uint32_t hit = 0;
    TreeItem* item = HitTest(at, &part, false, &hit);
    mTip = String();
    if (!item)
        return nullptr;
    // A text of the item's own takes precedence over the composed ones, whichever part was hit.
    if (const char16_t* own = item->GetTipText(hit, part, at))
        return own;
    if (hit == kTreeHitExpander) {
        if (!item->HasChildren()) {
            mTip = String(u" ");
            return mTip.Text();
        }
        mTip.Append(StringRef(item->IsExpanded() ? StringNo(3220) : StringNo(3221)).GetString());
        mTip.Append(String(u" / "));
        mTip.Append(StringRef(3219).GetString());
        return mTip.Text();
    }
    if (hit != kTreeHitLabel)
        return nullptr;
    // A selected item that can be renamed gets text 3218 first, then " / " and text 3219; any
    // other item gets 3219 alone.
    if (item->IsSelected() && item->CanRename(part))
        mTip.Append(StringRef(3218).GetString());
    if (item->ContainsPoint(at, part)) {
        if (!mTip.IsEmpty())
            mTip.Append(String(u" / "));
        mTip.Append(StringRef(3219).GetString());
    }
    return mTip.IsEmpty() ? nullptr : mTip.Text();
}

// Places the edit box inside the label part of the current item's row; false when nothing is
// selected or the item has no row.
bool TreeView::GetEditRect(IntRect& rect) {
    TreeItem* item = GetCurrentItem();
    IntRect client;
    if (!item || !GetClientRect(&client))
        return false;
    for (const Row& row : Rows()) {
        if (row.item != item)
            continue;
        IntRect parts[6];
        RowParts(row, parts);
        rect = IntRect{parts[4].left + 1, parts[4].top + 2, parts[4].right - 1, parts[4].bottom - 2};
        // The label part can run past the window when the content is wider, so the box is cut at
        // the window's right edge.
        rect.right = std::min(rect.right, client.right - 1);
        return true;
    }
    return false;
}

int32_t TreeView::GetEditMaxLength() {
    TreeItem* item = GetCurrentItem();
    return item ? item->GetRenameMaxLength() : 0;
}

bool TreeView::GetEditText(String& text) {
    TreeItem* item = GetCurrentItem();
    if (!item)
        return false;
    text = item->GetLabelText();
    return true;
}

void TreeView::OnEditBegin() {
    // The item is remembered here because the selection may change before the edit ends;
    // committing and ending work on this pointer, not on the current item.
    mRenaming = GetCurrentItem();
    if (!mRenaming)
        return;
    // Makes PaintLabel leave out the text while the edit box covers it.
    mRenaming->SetFlags(kTreeRenaming);
    mRenaming->OnRenameBegin(mRenaming->GetLabelText());
}

// 1 means that the item took the text; 0 means that it refused or that no rename is under way.
int16_t TreeView::CommitEditText(const String& text) {
    return mRenaming && mRenaming->Rename(text) ? 1 : 0;
}

void TreeView::OnEditEnd() {
    if (!mRenaming)
        return;
    TreeItem* item = mRenaming;
    // Cleared before the item is called, so that a nested end of the edit from OnRenameEnd finds
    // nothing left to do.
    mRenaming = nullptr;
    item->ClearFlags(kTreeRenaming);
    item->OnRenameEnd(item->GetLabelText());
}
