// The model explorer's object tree: the selected entities as top-level rows, each with what it is built
// from and what is built from it (a solid with its part and whole feature history), rebuilt as a whole
// whenever the selection, the current window or the model changes. The rows keep their expanded state in
// their entities, so the shape of the tree survives each rebuild.
#pragma once

#include "Dialogs/ExplorerPane.h"
#include "UserIo/TreeView.h"

#include <cstdint>

class DrawingEntity;
class ObjectTreeRow;

constexpr int32_t kObjectTreeListId = 0x10001;
// At most this many selected entities become roots, and this many rows take part in mark updates and
// in the Regenerate command.
constexpr int32_t kMostTreeRoots = 1350;
constexpr int32_t kMostTreeRows = 1000;

// Row marks, drawn by the tree list over the icon.
constexpr int16_t kRowMarkNone = 0;
constexpr int16_t kRowMarkRegenerate = 2; // a red "R": waits for regeneration
constexpr int16_t kRowMarkSuppressed = 3; // a cyan "S"
constexpr int16_t kRowMarkFailed = 4;     // a stroke: its last regeneration failed

using TreeRowHandler = void (*)(ObjectTreeRow* row);
using TreeRowMenuHandler = int32_t (*)(ObjectTreeRow* row, int32_t x, int32_t y);

// One row of the tree: its data is the entity (none for the children group row). The text it shows is
// always the entity's current name; renaming the row renames the entity.
class ObjectTreeRow : public TreeItem {
public:
    ObjectTreeRow(DrawingEntity* entity, const char* icon);

    DrawingEntity* Entity() const { return static_cast<DrawingEntity*>(Data()); }
    // A part row stands for a whole history: selecting it selects the history's displayed solid.
    bool IsPartRow() const { return mPartRow; }
    void SetPartRow() { mPartRow = true; }

    // On the label of a row with an entity: Object Info on that entity; 1 when it opened.
    int32_t OnDoubleClick(uint32_t hitFlags, const IntPoint& point, const IntRect& rect) override;
    // The row's menu at the screen point.
    int32_t OnContextMenu(uint32_t hit, int32_t x, int32_t y) override;
    void OnSelectedChanged() override;
    // Renames the row's entity.
    void SetName(const char16_t* text) override;
    // The entity's current name (its own, else its default name with its id); null without an entity.
    const String* GetName() const override;
    int32_t GetRenameMaxLength() override { return 64; }
    // A text that differs from the current name renames the entity and refreshes Object Info.
    bool Rename(const String& text) override;

    TreeRowHandler selectHandler = nullptr;
    TreeRowMenuHandler menuHandler = nullptr;

private:
    mutable String mShown;
    bool mPartRow = false;
};

class ObjectTreePane : public ExplorerPane {
public:
    ObjectTreePane(DialogBase* dialog, const IntRect& rect, int32_t flags);
    ~ObjectTreePane() override;

    // Showing a pane that waits for a rebuild rebuilds it.
    void Show(bool show, bool focus) override;
    bool Update() override;
    void OnEvent(int32_t id, vekEvent& event) override;
    // Creates the tree list on the first call, then moves and sizes it.
    void SetRect(const IntRect& rect) override;

    // 0 rebuilds the tree, 1 updates the row marks, 2 empties it. Nothing before the list exists.
    void Rebuild(int mode);
    // Appends a top-level row (deleted when the list refuses it); the row or null.
    ObjectTreeRow* AppendRow(ObjectTreeRow* row);
    TreeView* List() const { return mList; }
    bool NeedsRebuild() const { return mNeedsRebuild != 0; }
    void RequestRebuild() { mNeedsRebuild = 1; }

private:
    void Fill();

    TreeView* mList = nullptr;
    int16_t mNeedsRebuild = 1;
};

// The one object tree pane while it exists.
extern ObjectTreePane* gObjectTreePane;

// 0 rebuilds the tree (when the explorer shows it; otherwise it rebuilds when next shown), 1 updates the
// row marks, 2 empties it. Nothing while a row selection is being carried out.
void RefreshObjectTree(int mode);

// The icon of the entity's row (a tool-icon file name); "DE_TREE_UNKNOWN.bmp" for anything not listed.
const char* GetTreeBitmap(DrawingEntity* entity);
// The row's mark from the entity's state: waits for regeneration, suppressed, failed, or none.
void SetRowMark(DrawingEntity* entity, TreeItem* row);
// Gives the row its handlers, marks the entity listed and records the pair in the row table while it
// holds fewer than kMostTreeRows pairs; 0 for a null row or entity.
int RegisterTreeRow(ObjectTreeRow* row, DrawingEntity* entity);

// The row table of the last rebuild.
struct TreeRowPair {
    DrawingEntity* entity;
    ObjectTreeRow* row;
};
int32_t TreeRowCount();
const TreeRowPair& TreeRowAt(int32_t index);

// A row was selected: the entity becomes the selection alone and is shown highlighted in the drawing (a
// feature by the faces it made on the displayed solid).
void OnTreeRowSelected(ObjectTreeRow* row);
// Marks the faces the feature made on the solid that shows its history, and highlights that solid.
void HighlightFeatureFaces(DrawingEntity* feature);
// Opens Object Info on the entity alone; the selection is as it was afterwards.
void ShowObjectInfoFor(DrawingEntity* entity);

// Counts the row selections, so that a wait can tell a row chosen in the tree from other changes of the
// selection.
extern uint32_t gTreeRowSelections;
// Set while a hole or boss is being placed by the tree's Relocate: selecting a row ends the pick.
extern bool gTreePlacementActive;
// Set while a command waits for a row to be chosen: selecting a row wakes the wait.
extern bool gTreeWaitingForRow;
