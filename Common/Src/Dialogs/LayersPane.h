// The model explorer's layers pane: the drawing's layer tree as an owner-drawn tree list with cells for
// the work layer, visibility, lock, colour and entity counts, three buttons under it, and the actions
// that clicks, menus and renaming run on the layers.
#pragma once

#include "Dialogs/ExplorerPane.h"
#include "UserIo/TreeView.h"

#include <cstdint>

class IconButton;

// Control ids of the pane.
// A layer number as a tree item's data word, and back (kNoLayer for no item).
void* DataOf(uint16_t layer);
uint16_t LayerOf(const TreeItem* row);

constexpr int32_t kLayerListId = 0x20001;
constexpr int32_t kNewLayerButtonId = 0x20002;
constexpr int32_t kNewSubLayerButtonId = 0x20003;
constexpr int32_t kDeleteLayerButtonId = 0x20004;

// The bit of a layer that keeps its row expanded between refills (view state, saved with the drawing).
constexpr uint32_t kLayerExpanded = 0x01000000u;

// Zone kinds of a layer row, as the hit test of the tree list reports them.
constexpr int32_t kZoneLeft = 7;
constexpr int32_t kZoneLabel = 8;
constexpr int32_t kZoneRight = 9;

// The cells of a layer row inside one zone rectangle (inclusive edges).
struct RowCellRects {
    enum Cell { kNone = 0, kWork = 1, kLabel = 2, kVisibility = 3, kLock = 4, kColor = 5, kCount = 6 };
    explicit RowCellRects(const IntRect& zone);
    // The cell under the point for the zone kind; kNone when in none.
    int32_t HitTest(int32_t zone, const IntPoint& point) const;

    IntRect work, visibility, label, lock, color, count;
};

// The zone kind of the tree list's hit flags; 0 for none of the three.
int32_t ZoneOfHit(uint32_t hitFlags);

// The pictures of a row's cells (tool-icon names, null for none): the work layer, or "dimmed" when it
// lies below a collapsed row; own visibility shown or hidden through an ancestor; own lock or "dimmed"
// when only an ancestor locks it.
const char* WorkLayerBitmap(uint16_t layer, bool expanded);
const char* VisibilityBitmap(uint16_t layer);
const char* LockBitmap(uint16_t layer);
// The count cell's text: free entities of the row's layer, with its sub-layers while collapsed ("+"
// when they add some), "*" when the only entities counted are owned ones.
String LayerCountText(const TreeItem& row);

// One layer of the list; its data is the layer id.
class LayerRow : public TreeItem {
public:
    explicit LayerRow(uint16_t layer);
    uint16_t Layer() const { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(Data())); }

    int32_t OnDoubleClick(uint32_t hitFlags, const IntPoint& point, const IntRect& rect) override;
    int32_t OnContextMenu(uint32_t hit, int32_t x, int32_t y) override;
    int32_t RowHook(int16_t phase, const IntRect& rowRect) override;
    int32_t DrawMargin(int16_t phase, const IntRect& rect) override;
    int32_t DrawRight(int16_t phase, const IntRect& rect) override;
    int32_t GetRowHeight() override { return 23; }
    int32_t GetIndentWidth() override { return 23; }
    int32_t GetIconWidth() override { return 0; }
    int32_t GetLabelWidth() override { return 75; }
    bool AcceptsClick(uint32_t hitFlags) override;
    bool ContainsPoint(const IntPoint& point, const IntRect& rect) override;
    int32_t OnRightButton(uint32_t hitFlags, const IntPoint& point, bool shift, bool control,
                          const IntRect& rect) override;
    int32_t OnLeftButton(uint32_t hitFlags, const IntPoint& point, bool shift, bool control,
                         const IntRect& rect) override;
    // Renames the layer, in an undo group of its own.
    void SetName(const char16_t* text) override;
    // The layer's name, in one text shared by every row; null without the layer.
    const String* GetName() const override;
    const char16_t* GetTipText(uint32_t hitFlags, const IntRect& rect, const IntPoint& point) override;
    bool CanRename(const IntRect&) override { return true; }
    int32_t GetRenameMaxLength() override { return 256; }
    // Accepts the edited name unless a sibling layer has it (then a box says so).
    bool Rename(const String& text) override;

    // The row menu at the screen point: moving, creating, deleting, renaming, showing, locking.
    int32_t ShowContextMenu(int32_t x, int32_t y);
};

class LayersPane : public ExplorerPane {
public:
    LayersPane(DialogBase* dialog, const IntRect& rect, int32_t flags);
    ~LayersPane() override;

    void Show(bool show, bool focus) override;
    bool Update() override;
    void OnEvent(int32_t id, vekEvent& event) override;
    void SetRect(const IntRect& rect) override;

    // Rebuilds the list from the layer tree, keeping the selected layer, the scroll and the rows'
    // expanded states; skipped (and counted) while the explorer is closed or, unless forced, hidden.
    void Refill(bool force);
    uint32_t GetFilterMode() const { return filterTypes; }
    uint16_t GetParentLayer() const { return static_cast<uint16_t>(parentLayer); }
    TreeView* List() const { return mList; }
    uint32_t PendingChanges() const { return mPending; }

    // The layer kinds listed (a layer is listed when its kind shares a bit) and the layer whose
    // sub-layers form the top level; other layer lists follow them.
    int filterTypes = kLayerTypeOrdinaryAndOther;
    int parentLayer = 0;

private:
    static constexpr int kLayerTypeOrdinaryAndOther = 6;

    void UpdateDeleteButton(TreeItem* row);

    TreeView* mList = nullptr;
    IconButton* mNewButton = nullptr;
    IconButton* mNewSubButton = nullptr;
    IconButton* mDeleteButton = nullptr;
    uint32_t mPending = 1;
};

// The one layers pane while it exists.
extern LayersPane* gLayersPane;

// The filter mode of the layers pane; 0 without one.
uint32_t GetLayersPaneFilterMode();

// Moves the work style from the previous row (when given) to the row; result flag: redraw all.
int32_t MarkWorkRow(TreeItem* row, TreeItem* previous);

// The layer actions behind the pane's buttons and menus (each in one undo group of its own).
// Creates a layer under the row's layer (or under `parent` without a row) and gives it a row; false
// when no row could be made, the layer then being deleted again.
bool CreateLayerRow(TreeView* list, uint16_t parent, TreeItem* row, bool expand);
// Deletes the selected row's layer after asking when it holds entities; a beep for the work layer,
// its ancestors and locked layers.
void DeleteSelectedLayer(DialogBase* host, TreeView* list, uint32_t filter);
// The layer to select after the row's layer is deleted: the next listed sibling, else the previous,
// else the parent; 0xFFFF without a row.
uint16_t FindRowAfterDelete(const LayerRow* row, uint32_t filter);
// True when the layer holds no entity, or the user answered Yes to deleting it with them.
bool ConfirmLayerDelete(DialogBase* dialog, uint16_t layer);
