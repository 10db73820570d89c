// The object tree pane: its tree list, the rows and their marks, the row table of the last rebuild, and
// the rebuild that lists every selected entity with the entities it is built from and built into.
#include "Dialogs/ObjectTreePane.h"

#include "Dialogs/ModelExplorer.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/ObjectTreeCommands.h"
#include "Dialogs/ObjectTreeSupport.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/DialogBase.h"

#include <unordered_set>
#include <vector>

// Turns the selected entities of the drawing into the rows of a tree list. RefreshObjectTree notes
// that a rebuild is due and, if nothing holds it back, calls Rebuild, which stores the expanded
// states in the entities, clears the list and lets Fill walk the drawing. Solids go through
// TreeAddSolidPart to their part, base, inputs and history; other entities go through
// TreeAddLinkedEntity along their links in both directions. Rows made on the way enter a table
// through RegisterTreeRow, and mark updates read that table without a rebuild. The listed bit and
// the walk sets are shared by all roots of one fill, so they must be reset before it starts.
ObjectTreePane* gObjectTreePane = nullptr;

namespace {

constexpr int kTreeSolidKind = 4;
constexpr int kTreeSurfaceKind = 15;
constexpr int kTreeContainer = 237;
constexpr int kTreePartResult = 53;
constexpr const char* kPartBitmap = "DE_PART.bmp";
constexpr const char* kChildrenBitmap = "DE_CHILD.bmp";
// Walks that follow inputs stop this deep: only a damaged drawing nests its inputs further.
constexpr int kMostInputDepth = 200;
// Bounds the history walk where the listed bit cannot: erased features get no row, so a ring of
// them that never returns to the base would otherwise be followed for ever.
constexpr int kMostHistorySteps = 99999;

// Pairs in the order they were registered. An entity shown in several places has one pair for each
// registered row.
std::vector<TreeRowPair> gTreeRows;
// The entities whose targets and whose sources one rebuild has walked: a link graph with a cycle is
// walked once round and no further.
std::unordered_set<const DrawingEntity*> gTreeTargetsWalked;
std::unordered_set<const DrawingEntity*> gTreeSourcesWalked;
// The entities whose inputs are being listed, outermost first: an input that leads back to one of them
// is listed without its own inputs again.
std::vector<const DrawingEntity*> gTreeInputPath;

bool TreeIsSolid(const DrawingEntity* entity) {
    return entity && entity->Kind() == kTreeSolidKind;
}

// The -1 for a null entity lets callers compare subtypes without a null test of their own.
int TreeSubtype(const DrawingEntity* entity) {
    return entity ? entity->attributes.subtype : -1;
}

bool TreeIsListed(const DrawingEntity* entity) {
    return entity && entity->attributes.TestStateBits(kStateTreeListed, false);
}

// Links are numbered from 1, so asking for the first one in each direction is enough to know
// whether there is one at all.
bool TreeHasAnyLink(DrawingEntity* entity) {
    return TreeLinkedFrom(entity, kLinkAnyKind, 1) || TreeLinkedTo(entity, kLinkAnyKind, 1);
}

// The solid that stands for the history's part: its result solid when it has one that is not erased,
// else the history's base. Listing never makes a result solid nor brings a deleted one back.
DrawingEntity* TreePartOf(DrawingEntity* base) {
    // Anything but a solid has no part, and callers take the null as nothing to list. A solid of
    // subtype 237 or 53 is its own part, so its links are not searched.
    if (!TreeIsSolid(base))
        return nullptr;
    if (TreeSubtype(base) == kTreeContainer || TreeSubtype(base) == kTreePartResult)
        return base;
    DrawingEntity* result = TreeLinkedTo(base, kLinkResultSolid, 1);
    return result && !result->IsErased() ? result : base;
}

// Only creates and attaches the row: it sets no mark, no handlers and no listed bit, which is left
// to the caller. Without a parent it goes through gObjectTreePane, which must exist by then.
ObjectTreeRow* TreeMakeRow(DrawingEntity* entity, ObjectTreeRow* parent, const char* icon) {
    auto* row = new ObjectTreeRow(entity, icon ? icon : GetTreeBitmap(entity));
    TreeItem* added = parent ? parent->AddChild(row, true) : gObjectTreePane->AppendRow(row);
    return static_cast<ObjectTreeRow*>(added);
}

// A row for the entity, appended at the top level (no parent) or as the last child, marked and registered;
// null when it could not be appended.
ObjectTreeRow* TreeAddRow(DrawingEntity* entity, ObjectTreeRow* parent, const char* icon = nullptr) {
    ObjectTreeRow* row = TreeMakeRow(entity, parent, icon);
    if (!row)
        return nullptr;
    SetRowMark(entity, row);
    return RegisterTreeRow(row, entity) ? row : nullptr;
}

// Only ever expands. A cleared flag leaves the row as it is, and Rebuild applies the stored state
// in both directions once the tree is filled.
void TreeExpandPerEntity(TreeItem* row, const DrawingEntity* entity) {
    if (row && entity && entity->treeExpanded)
        row->SetExpanded(true, false, nullptr);
}

void TreeAddSolidPart(DrawingEntity* solid, ObjectTreeRow* parent);

// Lists the direct inputs of the entity under its row and goes down into each. A solid input is
// handed to TreeAddSolidPart, which shows its whole part and may come back here for that part's
// base and features, so the path is shared across both methods.
void TreeAddInputs(DrawingEntity* entity, ObjectTreeRow* row) {
    for (const DrawingEntity* outer : gTreeInputPath)
        if (outer == entity)
            return;
    if (int(gTreeInputPath.size()) >= kMostInputDepth)
        return;
    // Each push is matched by the pop at the end: the early returns stand before it, and the loop
    // leaves only by break. A return inside the loop would leave the entity on the path, and its
    // inputs would be left out for the rest of the fill.
    gTreeInputPath.push_back(entity);
    for (int n = 1;; ++n) {
        DrawingEntity* input = TreeLinkedFrom(entity, kLinkAnyNotOwned, n);
        if (!input)
            break;
        // An erased input is passed over while a null one ends the loop, so live inputs numbered
        // after an erased one are still found.
        if (input->IsErased())
            continue;
        if (TreeIsSolid(input)) {
            TreeAddSolidPart(input, row);
            continue;
        }
        ObjectTreeRow* inputRow = TreeAddRow(input, row);
        if (!inputRow)
            break;
        TreeAddInputs(input, inputRow);
    }
    gTreeInputPath.pop_back();
}

void TreeAddChildrenGroup(DrawingEntity* part, ObjectTreeRow* partRow) {
    if (TreeSubtype(part) == kTreeContainer)
        return;
    ObjectTreeRow* group = nullptr;
    for (int n = 1;; ++n) {
        DrawingEntity* child = TreeLinkedTo(part, kLinkAnyNotOwned, n);
        if (!child)
            break;
        if (child->IsErased())
            continue;
        // The group row is made at the first child that is not erased, so a part without live
        // children shows no empty group.
        if (!group) {
            group = static_cast<ObjectTreeRow*>(
                partRow->AddChild(new ObjectTreeRow(nullptr, kChildrenBitmap), true));
            if (!group)
                return;
            // The group row has no entity, so this sets the text of the row itself and renames
            // nothing in the drawing.
            group->SetName(StringRef(4045).GetText());
        }
        if (!TreeAddRow(child, group))
            break;
    }
}

// Follows the successors of the base one at a time and lists them side by side under the part row,
// not nested in each other. A successor that is already listed ends the walk, as does a missing
// one.
void TreeAddHistory(DrawingEntity* base, ObjectTreeRow* partRow) {
    DrawingEntity* at = base;
    for (int step = 0; step < kMostHistorySteps; ++step) {
        DrawingEntity* next = FindHistorySuccessor(at, 1, true);
        // A damaged drawing may close its history into a ring.
        if (!next || next == base || TreeIsListed(next))
            break;
        // The step is taken before the erased test, so the walk passes through an erased feature
        // to the ones after it. Otherwise the same erased successor would be found again on each
        // turn.
        at = next;
        if (at->IsErased())
            continue;
        ObjectTreeRow* row = TreeAddRow(at, partRow);
        if (!row)
            continue;
        TreeExpandPerEntity(row, at);
        if (TreeSubtype(at) != 204 && TreeSubtype(at) != 205)
            TreeAddInputs(at, row);
    }
}

// Lists a solid by its history, whichever solid of it was passed in: the part row, then under it
// the children group, the base with its inputs, and the later features. With two selected solids
// of one history, the first gets all of this and the second only a bare part row.
void TreeAddSolidPart(DrawingEntity* solid, ObjectTreeRow* parent) {
    DrawingEntity* base = FindBaseSolid(solid);
    DrawingEntity* part = TreePartOf(base);
    if (!part)
        return;
    // Must be read before the row is registered, because RegisterTreeRow sets this very bit and
    // each part would then look already listed.
    const bool listedBefore = TreeIsListed(part);
    ObjectTreeRow* partRow = nullptr;
    bool registered = false;
    if (TreeSubtype(part) == kTreeContainer) {
        // A container has no part row of its own: the row it lies under stands for it.
        partRow = parent;
        // No row is registered for a container, so its listed bit is set by hand; without it, a
        // second way to the same container would list its contents again.
        part->attributes.SetStateBits(kStateTreeListed);
        registered = partRow != nullptr;
    } else {
        partRow = TreeMakeRow(part, parent, kPartBitmap);
        if (partRow) {
            partRow->SetPartRow();
            SetRowMark(part, partRow);
            registered = RegisterTreeRow(partRow, part) != 0;
        }
    }
    // A part met again keeps the row just made but gets no contents. This also ends the recursion
    // when solids are inputs of each other.
    if (!registered || listedBefore)
        return;
    TreeAddChildrenGroup(part, partRow);
    ObjectTreeRow* baseRow = TreeAddRow(base, partRow);
    if (!baseRow)
        return;
    TreeExpandPerEntity(partRow, part);
    TreeAddInputs(base, baseRow);
    TreeAddHistory(base, partRow);
}

void TreeAddLinkTargets(ObjectTreeRow* row, DrawingEntity* entity, DrawingEntity* excluded, bool first);

// Finds the row under which the links of a base are to be listed. Null tells the caller to go no
// further: a base without links, for one, has already received its complete top-level row here.
ObjectTreeRow* TreeMakeRootRow(ObjectTreeRow* row, DrawingEntity* base) {
    if (!TreeHasAnyLink(base)) {
        TreeAddRow(base, nullptr);
        return nullptr;
    }
    if (!TreeIsSolid(base)) {
        // This row is marked but not registered, since the caller registers whatever row it gets
        // back.
        ObjectTreeRow* root = TreeMakeRow(base, nullptr, nullptr);
        if (root)
            SetRowMark(base, root);
        return root;
    }
    DrawingEntity* part = TreePartOf(base);
    if (TreeSubtype(base) == kTreeContainer)
        return nullptr;
    if (!part) {
        auto* empty =
            static_cast<ObjectTreeRow*>(row->AddChild(new ObjectTreeRow(nullptr, kPartBitmap), true));
        return empty;
    }
    if (row)
        return nullptr;
    ObjectTreeRow* partRow = TreeMakeRow(part, nullptr, kPartBitmap);
    if (partRow) {
        partRow->SetPartRow();
        TreeExpandPerEntity(partRow, part);
    }
    return partRow;
}

// Lists what the entity is made from under the row, each source with its own sources below it. The
// excluded entity is the one the walk came from, so it is not listed again beneath its own source
// or target.
void TreeAddLinkSources(ObjectTreeRow* row, DrawingEntity* excluded, DrawingEntity* entity) {
    // An entity reached a second time in the same fill still has the row its caller made, but its
    // sources are not repeated there.
    if (!gTreeSourcesWalked.insert(entity).second)
        return;
    const bool boolean = TreeIsSolid(entity) && TreeSubtype(entity) >= 200 && TreeSubtype(entity) <= 202;
    bool expanded = false;
    // For solids of subtype 200 to 202 the count starts at 2, so their first source is not listed
    // here.
    for (int n = boolean ? 2 : 1;; ++n) {
        DrawingEntity* source = TreeLinkedFrom(entity, kLinkAnyKind, n);
        if (!source)
            break;
        if (source == excluded || source->IsErased())
            continue;
        if (boolean) {
            DrawingEntity* base = FindBaseSolid(source);
            ObjectTreeRow* target =
                TreeLinkedTo(base, kLinkAnyKind, 1) == entity ? row : TreeMakeRootRow(row, base);
            if (!target)
                continue;
            if (!RegisterTreeRow(target, base))
                break;
            TreeAddLinkTargets(target, base, entity, true);
            continue;
        }
        // The row is expanded at the first source that is really listed, so one with only erased
        // or excluded sources is not touched.
        if (!expanded) {
            row->SetExpanded(true, false, nullptr);
            expanded = true;
        }
        ObjectTreeRow* sourceRow = TreeAddRow(source, row);
        if (!sourceRow)
            break;
        TreeAddLinkSources(sourceRow, entity, source);
    }
}

// Lists what is built from the entity, following targets of targets. Only the starting call passes
// first as true: it also expands the row and lists the sources ahead of the targets, while deeper
// calls rely on the loop below having listed the sources of each target.
void TreeAddLinkTargets(ObjectTreeRow* row, DrawingEntity* entity, DrawingEntity* excluded, bool first) {
    if (!gTreeTargetsWalked.insert(entity).second)
        return;
    if (first) {
        row->SetExpanded(true, false, nullptr);
        if (TreeIsSolid(entity)) {
            ObjectTreeRow* own = TreeAddRow(entity, row);
            if (!own)
                return;
            TreeAddLinkSources(own, nullptr, entity);
        } else {
            TreeAddLinkSources(row, nullptr, entity);
        }
    }
    for (int n = 1;; ++n) {
        DrawingEntity* target = TreeLinkedTo(entity, kLinkAnyKind, n);
        if (!target || target == excluded)
            break;
        if (target->IsErased())
            continue;
        ObjectTreeRow* targetRow = row;
        // A result solid gets no row and its sources are not listed, but its targets are still
        // followed, and they land under the present row.
        if (!(TreeIsSolid(target) && TreeSubtype(target) == kTreePartResult)) {
            targetRow = TreeAddRow(target, row);
            if (!targetRow)
                break;
            TreeAddLinkSources(targetRow, entity, target);
        }
        // Targets of a solid are laid out beside it, those of other entities below them. If E
        // leads to solid A and A to solid B, then A and B are both direct children of E's row;
        // were A a surface, B would lie under A.
        TreeAddLinkTargets(TreeIsSolid(target) ? row : targetRow, target, excluded, false);
    }
}

void TreeAddLinkedEntity(DrawingEntity* entity) {
    ObjectTreeRow* root = TreeMakeRow(entity, nullptr, nullptr);
    if (!root)
        return;
    SetRowMark(entity, root);
    if (!TreeHasAnyLink(entity)) {
        RegisterTreeRow(root, entity);
        return;
    }
    if (!RegisterTreeRow(root, entity))
        return;
    TreeAddLinkTargets(root, entity, nullptr, true);
    TreeExpandPerEntity(root, entity);
}

// Calls the function on every row of the list, collapsed ones among them.
template <typename Function>
void ForEveryTreeRow(TreeView* list, Function function) {
    // The cast relies on this list holding nothing but ObjectTreeRow items, so another kind of
    // TreeItem must not be added to it.
    struct Walker : TreeItemVisitor {
        Function* function;
        bool Visit(TreeItem* item, TreeView*) override {
            (*function)(static_cast<ObjectTreeRow*>(item));
            return true;
        }
    } walker;
    walker.function = &function;
    list->Root().Visit(walker, list, true, true);
}

} // namespace

// --- Rows ---

ObjectTreeRow::ObjectTreeRow(DrawingEntity* entity, const char* icon)
    : TreeItem(entity ? entity->GetNameText().Text() : nullptr, entity, icon, icon) {}

int32_t ObjectTreeRow::OnDoubleClick(uint32_t hitFlags, const IntPoint&, const IntRect&) {
    if (!Entity() || !(hitFlags & kTreeHitLabel))
        return 0;
    ShowObjectInfoFor(Entity());
    return 1;
}

int32_t ObjectTreeRow::OnContextMenu(uint32_t, int32_t x, int32_t y) {
    return menuHandler ? menuHandler(this, x, y) : 0;
}

// Losing the selection also counts as a change, so the handler is called only when the row has
// become the selected one.
void ObjectTreeRow::OnSelectedChanged() {
    if (IsSelected() && selectHandler)
        selectHandler(this);
}

void ObjectTreeRow::SetName(const char16_t* text) {
    if (Entity())
        Entity()->SetName(String(text ? text : u""));
    else
        TreeItem::SetName(text);
}

// The name is fetched from the entity on each call, so a rename made elsewhere shows without
// touching the row. The pointer leads to a buffer of the row that the next call overwrites.
const String* ObjectTreeRow::GetName() const {
    if (!Entity())
        return TreeItem::GetName();
    Entity()->GetName(mShown);
    return &mShown;
}

// Returns true in each case, also when the text equals the current name; then the entity is not
// written and neither the list nor Object Info is refreshed.
bool ObjectTreeRow::Rename(const String& text) {
    DrawingEntity* entity = Entity();
    if (!entity)
        return true;
    String current;
    entity->GetName(current);
    if (current.Length() == text.Length() && current.EqualsWide(text.Text()))
        return true;
    SetName(text.Text());
    if (TreeView* list = View())
        list->Redraw(true);
    RefreshObjectInfo(0);
    return true;
}

// --- Marks and the row table ---

void SetRowMark(DrawingEntity* entity, TreeItem* row) {
    if (!row)
        return;
    // Later tests override earlier ones. A solid that is dirty and carries both the suppressed and
    // the failed flag first gets 2, then 3, and the failed flag is not looked at; a dirty solid
    // with only the failed flag ends with 4.
    int16_t mark = kRowMarkNone;
    if (entity) {
        if (entity->attributes.dirty)
            mark = kRowMarkRegenerate;
        if (auto* solid = entity->Kind() == kTreeSolidKind ? dynamic_cast<SolidEntity*>(entity) : nullptr) {
            if (solid->solidFlags & kSolidSuppressed)
                mark = kRowMarkSuppressed;
            else if (solid->solidFlags & kSolidRegenFailed)
                mark = kRowMarkFailed;
        } else if (auto* surface =
                       entity->Kind() == kTreeSurfaceKind ? dynamic_cast<SurfaceEntity*>(entity) : nullptr) {
            if (surface->bodyState == kSurfaceBodyLost)
                mark = kRowMarkFailed;
        }
    }
    row->SetMarker(mark);
}

int RegisterTreeRow(ObjectTreeRow* row, DrawingEntity* entity) {
    if (!row || !entity)
        return 0;
    row->selectHandler = OnTreeRowSelected;
    row->menuHandler = OnTreeItemMenu;
    entity->attributes.SetStateBits(kStateTreeListed);
    // A full table does not make the call fail: row 1001 still gets its handlers and its listed
    // bit and can be selected, but mark updates no longer reach it.
    if (int32_t(gTreeRows.size()) < kMostTreeRows)
        gTreeRows.push_back(TreeRowPair{entity, row});
    return 1;
}

int32_t TreeRowCount() {
    return int32_t(gTreeRows.size());
}

// The index is not checked: it must be at least 0 and below TreeRowCount(). The reference holds
// only until the table is next cleared.
const TreeRowPair& TreeRowAt(int32_t index) {
    return gTreeRows[size_t(index)];
}

// --- The pane ---

ObjectTreePane::ObjectTreePane(DialogBase* dialog, const IntRect& rect, int32_t)
    : ExplorerPane(dialog, kObjectTreePaneId, StringRef(606).GetText()) {
    // The first pane made holds the global pointer, and only the pane that holds it resets the
    // pointer and empties the row table when destroyed.
    if (!gObjectTreePane)
        gObjectTreePane = this;
    SetRect(rect);
}

ObjectTreePane::~ObjectTreePane() {
    if (gObjectTreePane == this) {
        gObjectTreePane = nullptr;
        gTreeRows.clear();
    }
}

void ObjectTreePane::Show(bool show, bool focus) {
    // The pane is shown first because RefreshObjectTree does nothing for a pane that is not shown.
    DialogPane::Show(show, focus);
    if (show && mNeedsRebuild)
        RefreshObjectTree(0);
}

bool ObjectTreePane::Update() {
    if (ExplorerPane::Update())
        RefreshObjectTree(0);
    return true;
}

// Mouse moves are marked handled unless they only ask for the cursor, and button events when
// either of the two lowest state bits is set. Other events pass unchanged.
void ObjectTreePane::OnEvent(int32_t, vekEvent& event) {
    if (event.reason == kEventMouseMove) {
        if (!(event.state & kStateCursorQuery))
            event.handled = 1;
    } else if (event.reason == kEventMouseButton) {
        if (event.state & 3)
            event.handled = 1;
    }
}

void ObjectTreePane::SetRect(const IntRect& rect) {
    if (mList) {
        mDialog->SetControlRect(kObjectTreeListId, rect);
        return;
    }
    // Without a dialog no list is made, and since mList stays null a later call can still create
    // it.
    if (!mDialog)
        return;
    mList = new TreeView(mDialog, kObjectTreeListId, 0, rect);
    AddControl(mList, IsShown());
}

// Takes over the row: without a list it is deleted at once, so the caller must go on with the
// returned pointer and not with the one passed in.
ObjectTreeRow* ObjectTreePane::AppendRow(ObjectTreeRow* row) {
    return mList ? static_cast<ObjectTreeRow*>(mList->AddItem(row, true)) : (delete row, nullptr);
}

void ObjectTreePane::Rebuild(int mode) {
    if (!mList)
        return;
    if (mode == 1) {
        // Reaches only the rows in the table, and leaves mNeedsRebuild as it is because the tree
        // itself was not brought up to date.
        for (const TreeRowPair& pair : gTreeRows)
            SetRowMark(pair.entity, pair.row);
        mList->Redraw(true);
        return;
    }
    if (mode == 2) {
        // The rows go with the entities they show: none may outlive them.
        mList->Clear();
        gTreeRows.clear();
        mList->Redraw(true);
        return;
    }
    // Clearing and setting take two passes because an entity may have several rows. With one row
    // expanded and a later one collapsed, a single pass would end with 0; this way one expanded
    // row is enough to keep 1.
    ForEveryTreeRow(mList, [](ObjectTreeRow* row) {
        if (row->Entity())
            row->Entity()->treeExpanded = 0;
    });
    ForEveryTreeRow(mList, [](ObjectTreeRow* row) {
        if (row->Entity() && row->HasChildren() && row->IsExpanded())
            row->Entity()->treeExpanded = 1;
    });
    mList->Clear();
    gTreeRows.clear();
    gTreeRows.reserve(size_t(kMostTreeRows));
    // Goes over the whole drawing and not just the row table, because containers and rows beyond
    // the table's limit are marked listed without being recorded. A bit left set would make Fill
    // take that entity for one already shown.
    if (gDrawing)
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            node->entity->attributes.ClearStateBits(kStateTreeListed);
    Fill();
    // Has the last word on rows with an entity, overriding what the walks expanded while filling.
    // Group rows have no entity and are passed over.
    ForEveryTreeRow(mList, [](ObjectTreeRow* row) {
        if (row->Entity())
            row->SetExpanded(row->Entity()->treeExpanded != 0, false, nullptr);
    });
    mNeedsRebuild = 0;
    mList->Redraw(true);
    mList->LayoutScrollBars(true);
}

void ObjectTreePane::Fill() {
    if (!gDrawing)
        return;
    // Cleared once for the whole fill and not for each root, so an entity reached from two roots
    // has its links walked only under the first.
    gTreeTargetsWalked.clear();
    gTreeSourcesWalked.clear();
    gTreeInputPath.clear();
    int32_t roots = 0;
    for (EntityListNode* node = gDrawing->head; node && roots < kMostTreeRoots; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity->attributes.selected || entity->IsErased() || !entity->IsPickable(false))
            continue;
        ++roots;
        if (TreeIsSolid(entity))
            TreeAddSolidPart(entity, nullptr);
        else
            TreeAddLinkedEntity(entity);
    }
}

void RefreshObjectTree(int mode) {
    ObjectTreePane* pane = gObjectTreePane;
    if (!pane)
        return;
    // Set ahead of the early returns, so a request that cannot be met now is made good when the
    // pane is next shown. Only a full rebuild clears it.
    pane->RequestRebuild();
    // Emptying comes first whatever else goes on: no row may outlive the entities it shows.
    if (mode == 2) {
        pane->Rebuild(2);
        return;
    }
    // OnTreeRowSelected holds this at 0 while it works. A rebuild in that time would clear the
    // list while the handler still uses its row.
    if (gAppState && gAppState->treeRefresh == 0)
        return;
    if (ModelExplorerCommand(-3, 0) != 1 || !pane->IsShown())
        return;
    // Fill goes by the selected flags of the entities, so an empty selection set is first brought
    // into line with those flags.
    if (gSelection && gSelection->recordCount == 0)
        RebuildSelectionFromFlags();
    if (!gAppState || gAppState->currentWindow < 0)
        return;
    pane->Rebuild(mode);
}

void UpdateObjectTree(int mode) {
    RefreshObjectTree(mode);
}
