// The owner-drawn tree view: a hierarchy of items, one row per visible item, with tree lines, expander
// boxes, an icon and a label per row, keyboard navigation, single selection reported to the dialog,
// tooltips and in-place renaming. Everything an application customises is a virtual of TreeItem.
#pragma once

#include "Foundation/String.h"
#include "UserIo/OwnerDrawCC.h"
#include "UserIo/ToolkitEvents.h"

#include <cstdint>
#include <vector>

class TreeItem;
class TreeItemList;
class TreeView;

// Item flags; an item without kTreeOwnFlags asks its list, which asks its owner item, up to the root.
constexpr uint32_t kTreeOwnFlags = 0x1;
constexpr uint32_t kTreeTopLeafIgnoresExpander = 0x2;
constexpr uint32_t kTreeLabelStyle1 = 0x4;
constexpr uint32_t kTreeLabelStyle2 = 0x8;
constexpr uint32_t kTreeWideHighlight = 0x10;
constexpr uint32_t kTreeRedraw = 0x20;
constexpr uint32_t kTreeRenaming = 0x80;

// Hit flags: the part of a row under a point.
constexpr uint32_t kTreeHitMargin = 0x2000000;
constexpr uint32_t kTreeHitIndent = 0x4000000;
constexpr uint32_t kTreeHitExpander = 0x8000000;
constexpr uint32_t kTreeHitIcon = 0x10000000;
constexpr uint32_t kTreeHitLabel = 0x20000000;
constexpr uint32_t kTreeHitRightMargin = 0x40000000;

// Change bits that item handlers return to the view.
constexpr int32_t kTreeChangeLayout = 1;
constexpr int32_t kTreeChangeRow = 2;
constexpr int32_t kTreeChangeAll = 4;
constexpr int32_t kTreeChangeFlagged = 8;
constexpr int32_t kTreeChangeDelete = 16;

constexpr int16_t kEventTreeSelect = 2816;

// Group 11: an item was selected.
class TreeEvent : public vekEvent {
public:
    TreeEvent(DialogControl* control, TreeItem* item);
    TreeItem* item = nullptr;
};

// A walk over items: Begin (false skips the walk), Visit (false stops it), End.
class TreeItemVisitor {
public:
    virtual ~TreeItemVisitor() = default;
    virtual bool Begin(int32_t, TreeView*) { return true; }
    virtual bool Visit(TreeItem* item, TreeView* control) = 0;
    virtual void End(TreeView*) {}
};

class TreeItemList {
public:
    explicit TreeItemList(TreeItem* ownerItem = nullptr) : mOwnerItem(ownerItem) {}
    // Deletes the items, last to first.
    virtual ~TreeItemList();
    TreeItemList(const TreeItemList&) = delete;
    TreeItemList& operator=(const TreeItemList&) = delete;

    // Appends; a refused item is deleted when asked and null is returned.
    TreeItem* Add(TreeItem* item, bool deleteOnFailure);
    // The items, plus the visible descendants of expanded items when `recurse`.
    int32_t CountVisible(bool recurse) const;
    void CollectSelected(std::vector<TreeItem*>& out, bool firstOnly) const;
    TreeItem* At(int32_t index) const;
    int32_t IndexOf(const TreeItem* item) const;
    int32_t Count() const { return static_cast<int32_t>(mItems.size()); }
    bool MoveUp(TreeItem* item);
    bool MoveDown(TreeItem* item);
    // True when anything changed.
    bool SetExpandedAll(bool expanded, bool recurse);
    // Depth first in list order; children of an item only with `recurse`, and when it is expanded or
    // `includeCollapsed`.
    void Visit(TreeItemVisitor& visitor, TreeView* control, bool recurse, bool includeCollapsed);
    // Removes the item without deleting it; false when it is not here.
    bool Remove(TreeItem* item);
    void DeleteAll();

    TreeItem* OwnerItem() const { return mOwnerItem; }
    TreeView* Control() const { return mControl; }
    void SetControl(TreeView* control) { mControl = control; }
    TreeItemList* RootList();
    const char* defaultOpenIcon = nullptr;
    const char* defaultIcon = nullptr;
    uint32_t flags = 0;

private:
    friend class TreeItem;
    // Walks in order; false when the visitor stopped.
    bool Walk(TreeItemVisitor& visitor, TreeView* control, bool recurse, bool includeCollapsed);

    std::vector<TreeItem*> mItems;
    TreeItem* mOwnerItem = nullptr;
    TreeView* mControl = nullptr;
};

class TreeItem {
public:
    TreeItem(const char16_t* name, void* data, const char* openIcon, const char* icon);
    TreeItem(const TreeItem&) = delete;
    TreeItem& operator=(const TreeItem&) = delete;

    virtual int32_t OnDoubleClick(uint32_t hitFlags, const IntPoint& point, const IntRect& rect);
    virtual int32_t Hook7(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
    virtual int32_t OnContextMenu(uint32_t hit, int32_t x, int32_t y);
    // Phase -1 before the row, 1 after; 0 skips the row.
    virtual int32_t RowHook(int16_t phase, const IntRect& rowRect);
    // Part drawing: 1 asks the view for its own drawing of the part, 2 says it is drawn, 0 ends the row.
    virtual int32_t DrawMargin(int16_t phase, const IntRect& rect);
    virtual int32_t DrawLines(int16_t phase, const IntRect& rect, int32_t style);
    virtual int32_t DrawIcon(int16_t phase, const IntRect& rect);
    virtual int32_t DrawLabel(int16_t phase, const IntRect& rect);
    virtual int32_t DrawRight(int16_t phase, const IntRect& rect);
    virtual int32_t Hook3(int32_t, int32_t, int32_t) { return 0; }
    virtual void OnTreeChanged();
    virtual int32_t GetRowHeight();
    virtual int32_t GetIndentWidth();
    virtual int32_t GetIconWidth();
    virtual int32_t GetLabelWidth();
    virtual bool AcceptsClick(uint32_t hitFlags);
    virtual bool ContainsPoint(const IntPoint& point, const IntRect& rect);
    virtual void OnSelectedChanged() {}
    // Change bits for the view.
    virtual int32_t OnRightButton(uint32_t hitFlags, const IntPoint& point, bool shift, bool control,
                                  const IntRect& rect);
    virtual int32_t OnLeftButton(uint32_t hitFlags, const IntPoint& point, bool shift, bool control,
                                 const IntRect& rect);
    // A copy of the text; null clears.
    virtual void SetName(const char16_t* text);
    virtual const String* GetName() const;
    virtual const char16_t* GetTipText(uint32_t hitFlags, const IntRect& rect, const IntPoint& point);
    virtual bool CanRename(const IntRect& rect);
    // 0: the editor allows 64 characters.
    virtual int32_t GetRenameMaxLength();
    virtual void OnRenameBegin(const String&) {}
    virtual void Hook1(int32_t) {}
    virtual bool Rename(const String& text);
    virtual void OnRenameEnd(const String&) {}
    virtual bool AcceptChild(TreeItem*) { return true; }
    // Deletes the name, the tip and the children.
    virtual ~TreeItem();

    // Creates the child list on first use.
    TreeItem* AddChild(TreeItem* item, bool deleteOnFailure);
    // Only items with children change; the previous state.
    bool SetExpanded(bool expanded, bool recursive, bool* changed);
    bool IsExpanded() const { return mExpanded != 0; }
    // The child list when it holds at least one item.
    TreeItemList* GetChildren(bool* expanded = nullptr) const;
    bool HasChildren() const { return GetChildren() != nullptr; }
    int32_t GetDepth() const;
    TreeItem* GetParent() const;
    TreeItem* GetRoot();
    TreeItem* NextSibling() const;
    TreeItem* PreviousSibling() const;
    void SetSelected(bool on);
    bool IsSelected() const { return mSelected != 0; }
    void SetFlags(uint32_t bits) { mFlags |= bits; }
    void ClearFlags(uint32_t bits) { mFlags &= ~bits; }
    // True when all bits are set, in the item's own flags or inherited ones.
    bool TestFlags(uint32_t bits, bool ownOnly) const;
    void SetMarker(int16_t code) { mMarker = code; }
    int16_t Marker() const { return mMarker; }
    void SetTip(const char16_t* text, int32_t id);
    String GetLabelText() const;
    // The first item, in walk order from the item's own list (or the root list), whose data matches.
    TreeItem* FindByData(void* data, bool recurse, bool includeCollapsed, bool fromRoot);
    void* Data() const { return mData; }
    TreeItemList* OwnerList() const { return mOwnerList; }
    // The view the item's tree belongs to; null before it is added.
    TreeView* View() const;
    // The icon the row shows, inherited from the lists when the item has none.
    const char* ShownIcon() const;

protected:
    friend class TreeItemList;
    TreeItemList* mOwnerList = nullptr;
    String* mName = nullptr;
    void* mData = nullptr;
    const char* mOpenIcon = nullptr;
    const char* mIcon = nullptr;
    int16_t mExpanded = 0;
    TreeItemList* mChildren = nullptr;
    int16_t mSelected = 0;
    int16_t mMarker = 0;
    uint32_t mFlags = 0;
    int32_t mTipId = 0;
    String* mTipText = nullptr;
    int32_t mReserved = 1000;
};

class TreeView : public OwnerDrawControl {
public:
    // Both bars only when needed; the default icons are the root list's.
    TreeView(SysObject* parent, int32_t id, ControlFlags flags, const IntRect& rect,
             const char* defaultOpenIcon = nullptr, const char* defaultIcon = nullptr);
    ~TreeView() override;

    const char16_t* TipTextAt(int32_t x, int32_t y) override;
    void OnPaint(DialogBase* dialog, vekEvent& event) override;
    void OnMouseMove(DialogBase* dialog, vekEvent& event) override;
    void OnMouseButton(DialogBase* dialog, vekEvent& event) override;
    void OnKey(DialogBase* dialog, vekEvent& event) override;
    bool GetEditRect(IntRect& rect) override;
    int32_t GetEditMaxLength() override;
    bool GetEditText(String& text) override;
    void OnEditBegin() override;
    int16_t CommitEditText(const String& text) override;
    void OnEditEnd() override;
    bool GetContentSize(ContentSize& size) override;

    // Commits any rename and deletes every item.
    void Clear();
    TreeItem* AddItem(TreeItem* item, bool deleteOnFailure);
    TreeItemList& Root() { return mRoot; }
    TreeItem* GetCurrentItem();
    // False when the item is already selected or not visible.
    bool SelectItem(TreeItem* item, bool clearOthers = true, bool notify = true);
    bool SelectItemByData(void* data);
    bool ScrollItemByDataToTop(void* data);
    // The item under a point and the hit part's flag and rectangle (client coordinates); null for none.
    TreeItem* HitTest(const IntPoint& point, IntRect* rect, bool pointInScreen, uint32_t* hitFlags = nullptr);
    // The item's row in client coordinates; false when it is not visible.
    bool GetItemRect(const TreeItem* item, IntRect* rect);
    bool IsRowVisible(const TreeItem* item, bool partialCounts);
    TreeItem* FirstVisible();
    TreeItem* LastVisible();
    // -1 is the last row.
    TreeItem* ItemAtIndex(int32_t index);
    int32_t IndexOfItem(const TreeItem* item);
    TreeItem* NextVisible(const TreeItem* item);
    TreeItem* PreviousVisible(const TreeItem* item);
    void ScrollItemToTop(const TreeItem* item);
    void ScrollItemToBottom(const TreeItem* item);
    // Each returns the old value.
    int32_t SetLeftMargin(int32_t margin);
    int32_t SetRightMargin(int32_t margin);
    void SetRootFlags(uint32_t bits) { mRoot.flags = bits; }
    // Runs the expand and collapse menu of the expander box for the item at the screen point.
    void BuildExpandMenu(TreeItem* item, int32_t x, int32_t y);
    // Applies the change bits an item handler returned.
    void ApplyChanges(TreeItem* item, int32_t changes);
    // The own drawing of each row part.
    void PaintLines(TreeItem* item, const IntRect& rect, int32_t level);
    void PaintIcon(TreeItem* item, const IntRect& rect);
    void PaintLabel(TreeItem* item, const IntRect& rect);

private:
    struct Row {
        TreeItem* item;
        int32_t depth;
        IntRect rect; // client coordinates
    };
    // The visible rows with their rectangles.
    std::vector<Row> Rows();
    void RowParts(const Row& row, IntRect parts[6]);
    void RedrawRow(const TreeItem* item);
    void AfterExpandChange();
    void MoveSelection(TreeItem* item, bool up);

    int32_t mLeftMargin = 0;
    int32_t mRightMargin = 0;
    TreeItemList mRoot;
    TreeItem* mRenaming = nullptr;
    String mTip;
};
