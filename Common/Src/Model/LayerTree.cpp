// The layer tree: traversal, names, creation and deletion, flag bits with their inheritance rules,
// the work layer, entity counts and the refreshes after a layer change.
#include "Model/LayerTree.h"

#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/LayerUndo.h"
#include "Platform/SysSound.h"
#include "UserIo/NamedColorTable.h"
#include "Views/AuxView.h"

// Layers live in layerItems, an array whose index is the layer id, and are threaded into a tree by
// parent, child and sibling pointers. Lookups go from id to item through GetItem, and the bulk
// operations walk the tree with FirstLayer and NextLayer, which keep no state between steps except
// the last id. Flag changes go through SetBits, which keeps the type byte and decides whether undo
// is recorded, while structural edits go through the Link methods and Unlink. Undo records are
// made before the old value is overwritten, except for creation, which is recorded once the layer
// is linked. Entity counts are cached on the items and rebuilt on demand when countsStale is set.
LayerTree* gLayers = nullptr;

namespace {

// The mask may combine several types; kAllLayerTypes is tested separately, so it also accepts an
// item that shares no bit with the mask.
bool TypeMatches(const LayerItem* item, int types) {
    return (item->Type() & types) != 0 || (types == kAllLayerTypes);
}

// The next item of a pre-order walk below `root`: into the children only with descend (or from the root
// itself), else on to the next sibling, else up to the nearest ancestor below the root with one.
LayerItem* StepFrom(LayerItem* item, bool descend, const LayerItem* root) {
    // The root's children are entered even without descend, which is how a flat walk starts. With
    // A (holding A1) and B below the root, descend gives A, A1, B and no descend gives A, B.
    if ((descend || item == root) && item->firstChild)
        return item->firstChild;
    if (item == root)
        return nullptr;
    // The climb ends at the root, so siblings of the root itself are not visited.
    for (; item && item != root; item = item->parentItem) {
        if (item->nextSibling)
            return item->nextSibling;
    }
    return nullptr;
}

// Strictly below: an item is not below itself, and a null item is below nothing.
bool IsBelow(const LayerItem* item, const LayerItem* ancestor) {
    for (const LayerItem* p = item ? item->parentItem : nullptr; p; p = p->parentItem) {
        if (p == ancestor)
            return true;
    }
    return false;
}

// Named colour 0 to 9, when the table is loaded.
bool NamedColorOf(int index, RgbColor& out) {
    if (!gNamedColors || index < 0 || index > 9)
        return false;
    int16_t found = 0;
    gNamedColors->GetRGB(out, index, &found);
    return found != 0;
}

} // namespace

void LayerItem::SetBits(uint32_t flags) {
    // The low byte holds the layer type and is carried over from the current flags, so callers
    // cannot change a type here. Current flags 0x102 with an argument of 0x300 give 0x302.
    uint32_t next = (flags & 0xFFFFFF00u) | (layerFlags & 0xFFu);
    uint32_t changed = (next ^ layerFlags) & 0xFFFFFF00u;
    if (changed == 0)
        return;
    // The comparison is true exactly when at least one of bits 28 to 31 changes; a change confined
    // to bits 8 to 27 is applied without an undo record. The record must come before the
    // assignment because it takes the old flags.
    if (changed > 0x0FFFFFFFu)
        RecordLayerSetBit(this, layerFlags,
                          (changed & (kLayerColorOverride | kLayerVisible | kLayerWork)) != 0);
    layerFlags = next;
}

// Returns 255 both when the override bit is off and when the colour equals none of the named
// colours 0 to 9. If two named colours are equal, the lower index is returned.
uint8_t LayerItem::GetColorIndex() const {
    if (!(layerFlags & kLayerColorOverride))
        return 255;
    for (int i = 0; i <= 9; ++i) {
        RgbColor named;
        if (NamedColorOf(i, named) && named.Equals(layerColor))
            return static_cast<uint8_t>(i);
    }
    return 255;
}

LayerTree::LayerTree(bool createDefaults) {
    auto* root = new LayerItem;
    root->layerId = kRootLayer;
    root->layerName = u"ROOT";
    root->layerFlags = kLayerNewFlags | kLayerTypeRoot;
    // The root takes slot 0, where RootOf expects it, and must be in place before default layers
    // are created below it.
    layerItems.push_back(root);
    if (createDefaults)
        CreateDefaultLayers(false);
}

LayerTree::~LayerTree() {
    // Unlinked items kept for undo still occupy their slots, so going through the array frees them
    // too, which a tree walk would miss.
    for (LayerItem* item : layerItems)
        delete item;
    // The global is cleared only if it points to this tree; destroying another tree leaves it
    // alone.
    if (gLayers == this)
        gLayers = nullptr;
}

void LayerTree::CreateDefaultLayers(bool beep) {
    if (beep)
        SYS_Beep();
    String first = StringRef(4789).GetString();
    String second = StringRef(507).GetString();
    uint16_t a = CreateLayer(&first, kRootLayer, false);
    uint16_t b = CreateLayer(&second, kRootLayer, false);
    uint16_t c = CreateLayer(nullptr, kRootLayer, false);
    if (a == kNoLayer || b == kNoLayer || c == kNoLayer)
        return;
    // Isolate the third, then show all three.
    SetWorkLayer(c);
    // The work layer must be set first, because hiding skips it. The other layers are hidden here,
    // and the loop below then turns the three defaults back on.
    SetAllLayersVisible(false, kAllLayerTypes, true, -1);
    for (uint16_t id : {a, b, c})
        SetLayerBit(id, 1, kLayerVisible);
}

// The root is exempt from the parent test because it has no parent. The test looks at the item's
// own parent pointer alone: children of an unlinked layer keep theirs and are still returned.
LayerItem* LayerTree::GetItem(uint16_t id) const {
    LayerItem* item = GetSlot(id);
    // An unlinked item (deleted or created and undone) is kept for undo only.
    if (item && id != kRootLayer && !item->parentItem)
        return nullptr;
    return item;
}

// A negative number or kNoLayer selects the whole tree; another value must name a layer that
// GetItem accepts, or the result is null.
LayerItem* LayerTree::RootOf(int root) const {
    if (root < 0 || root == kNoLayer)
        return layerItems.empty() ? nullptr : layerItems[0];
    return GetItem(static_cast<uint16_t>(root));
}

// Starts the walk at the root item itself, so the root is not part of the result.
uint16_t LayerTree::FirstLayer(int types, bool descend, int root) const {
    LayerItem* rootItem = RootOf(root);
    return rootItem ? NextLayer(rootItem->layerId, types, descend, root) : kNoLayer;
}

// Because the position is just an id, callers may change flags between steps, but the layer they
// pass must still be in the tree or the walk ends. A layer of the wrong type is passed over, yet
// with descend its children are still visited.
uint16_t LayerTree::NextLayer(uint16_t id, int types, bool descend, int root) const {
    LayerItem* rootItem = RootOf(root);
    LayerItem* item = GetItem(id);
    if (!rootItem || !item)
        return kNoLayer;
    for (item = StepFrom(item, descend, rootItem); item; item = StepFrom(item, descend, rootItem)) {
        // If the starting id lies outside the chosen subtree, the climb does not meet rootItem and
        // can reach foreign layers; this test keeps them out of the result.
        if (TypeMatches(item, types) && IsBelow(item, rootItem))
            return item->layerId;
    }
    return kNoLayer;
}

// Appends without clearing, so a caller can put the starting layer in the list first, as
// DeleteLayer does. The return value counts just the ids added by this call.
int32_t LayerTree::CollectLayers(std::vector<uint16_t>& out, int types, bool descend, int root) const {
    int32_t n = 0;
    for (uint16_t id = FirstLayer(types, descend, root); id != kNoLayer;
         id = NextLayer(id, types, descend, root)) {
        out.push_back(id);
        ++n;
    }
    return n;
}

int32_t LayerTree::CountLayers(int types, bool descend, int root) const {
    std::vector<uint16_t> ids;
    return CollectLayers(ids, types, descend, root);
}

// Returns the first match in walk order and compares stored names, so a layer with an empty name
// is not found by the substitute name that GetLayerName shows for it.
uint16_t LayerTree::FindLayerByName(const String& name, int types, bool descend, int root) const {
    for (uint16_t id = FirstLayer(types, descend, root); id != kNoLayer;
         id = NextLayer(id, types, descend, root)) {
        if (GetItem(id)->layerName.Equals(name))
            return id;
    }
    return kNoLayer;
}

// Searches ordinary layers only; symbol layers have their own lookup below.
uint16_t LayerTree::FindLayerByNameAny(const String& name, bool descend, int root) const {
    return FindLayerByName(name, kLayerTypeOrdinary, descend, root);
}

uint16_t LayerTree::FindSymbolLayerByName(const String& name, bool descend, int root) const {
    return FindLayerByName(name, kLayerTypeSymbol, descend, root);
}

uint8_t LayerTree::GetLayerType(uint16_t id) const {
    const LayerItem* item = GetItem(id);
    return item ? item->Type() : 0;
}

uint16_t LayerTree::GetParentId(uint16_t id) const {
    const LayerItem* item = GetItem(id);
    return item && item->parentItem ? item->parentItem->layerId : kNoLayer;
}

// With levels above zero the search stops after that many parents; zero or less means no limit.
// For C in B in A, asking for A with levels 1 fails after B, while levels 2 succeeds with depth 2.
bool LayerTree::IsDescendant(uint16_t id, int ancestor, int levels, int* depth) const {
    if (depth)
        *depth = 0;
    // An ancestor of -1 stands for the whole tree and matches without looking the id up, so even
    // an unknown id gives true.
    if (ancestor == -1) {
        if (depth)
            *depth = 1;
        return true;
    }
    const LayerItem* item = GetItem(id);
    int d = 1;
    for (const LayerItem* p = item ? item->parentItem : nullptr; p; p = p->parentItem, ++d) {
        if (levels > 0 && d > levels)
            return false;
        if (p->layerId == ancestor) {
            if (depth)
                *depth = d;
            return true;
        }
    }
    return false;
}

// An empty name, or an id without a layer, gets a substitute built from the id, so the result does
// not tell whether the layer exists.
String& LayerTree::GetLayerName(uint16_t id, String& out) const {
    const LayerItem* item = GetItem(id);
    if (item && !item->layerName.IsEmpty()) {
        out = item->layerName;
        return out;
    }
    // Ids 1 and 2 use the same strings as the first two default layers.
    if (id == 1) {
        out = StringRef(4789).GetString();
    } else if (id == 2) {
        out = StringRef(507).GetString();
    } else {
        out = StringRef(2112).GetString();
        // Numbering starts after those two, so id 3 gets the number 1.
        out.AppendInt(static_cast<int32_t>(id) - 2);
    }
    return out;
}

String& LayerTree::GetLayerPathName(uint16_t id, String& out, const char16_t* separator) const {
    out.Clear();
    const LayerItem* item = GetItem(id);
    if (!item)
        return out;
    std::vector<const LayerItem*> chain;
    // The chain is gathered from the layer upwards and written in reverse, outermost first: C in B
    // in A gives "A:B:C". The root's name is left out, so the path of the root itself is empty.
    for (; item && item->layerId != kRootLayer; item = item->parentItem)
        chain.push_back(item);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin())
            out.Append(separator ? separator : u":");
        String name;
        out.Append(GetLayerName((*it)->layerId, name));
    }
    return out;
}

String LayerTree::MakeUniqueLayerName(int32_t start, const String* base, int types, bool descend, int root,
                                      int32_t* used) const {
    String stem = base ? *base : StringRef(2112).GetString();
    // Each try names a layer or not; there are fewer layers than 16-bit ids, so this ends.
    for (int32_t n = start;; ++n) {
        String candidate = stem;
        // A negative number means the bare stem. With start -1 and base "Wall" the tries are
        // "Wall", "Wall0", "Wall1" and so on.
        if (n >= 0)
            candidate.AppendInt(n);
        if (FindLayerByName(candidate, types, descend, root) == kNoLayer) {
            if (used)
                *used = n;
            return candidate;
        }
    }
}

uint16_t LayerTree::CreateLayerOfType(int type, const String* name, uint16_t parent, bool refresh) {
    LayerItem* parentItem = GetItem(parent);
    // Here type must be exactly one of the three values, not a mask of several.
    if ((type != kLayerTypeSymbol && type != kLayerTypeOrdinary && type != kLayerTypeOther) || !parentItem)
        return kNoLayer;
    String layerName;
    if (name && !name->IsEmpty()) {
        layerName = *name;
    } else {
        String base;
        if (parent != kRootLayer) {
            GetLayerName(parent, base);
            base.Append(u"-");
        } else {
            base = StringRef(2112).GetString();
        }
        int32_t used = parentItem->nextNumber;
        // The search starts at the parent's counter and reports the number it settled on. If
        // nextNumber is 4 and the name with 4 is taken but 5 is free, used becomes 5 and the
        // counter moves to 6, so the next search need not retry them.
        layerName = MakeUniqueLayerName(parentItem->nextNumber, &base, type, false, parent, &used);
        parentItem->nextNumber = used + 1;
    }
    // A sibling with the same type and name is returned instead of a duplicate, with no undo
    // record and no refresh. Callers therefore cannot take a valid id as proof that a new layer
    // was made.
    for (LayerItem* child = parentItem->firstChild; child; child = child->nextSibling) {
        if (child->Type() == type && child->layerName.Equals(layerName))
            return child->layerId;
    }
    // Ids are 16 bits and 0xFFFF means none: the array cannot grow past it.
    if (layerItems.size() >= kNoLayer)
        return kNoLayer;
    auto* item = new LayerItem;
    // The id is the index of the slot about to be added. Slots of destroyed layers are set to null
    // rather than removed, so ids are not reused until Reset.
    item->layerId = static_cast<uint16_t>(layerItems.size());
    item->layerName = layerName;
    item->layerFlags = kLayerNewFlags | static_cast<uint32_t>(type);
    layerItems.push_back(item);
    if (!LinkLastChild(item, parentItem)) {
        // The slot must go together with the item, or the array would keep a pointer to freed
        // memory.
        layerItems.pop_back();
        delete item;
        return kNoLayer;
    }
    RecordLayerCreate(item->layerId);
    if (refresh)
        RefreshLayerDisplays(1, 1);
    return item->layerId;
}

bool LayerTree::LinkLastChild(LayerItem* item, LayerItem* parent) {
    // The last test refuses a parent that lies inside the item's own subtree, which would close
    // the tree into a loop.
    if (!item || !parent || item == parent || IsBelow(parent, item))
        return false;
    // Unlinking first matters when the item is already the last child of this parent: the search
    // below would otherwise find the item and link it to itself.
    Unlink(item);
    LayerItem* last = parent->firstChild;
    while (last && last->nextSibling)
        last = last->nextSibling;
    item->parentItem = parent;
    item->prevSibling = last;
    item->nextSibling = nullptr;
    if (last)
        last->nextSibling = item;
    else
        parent->firstChild = item;
    return true;
}

bool LayerTree::LinkAfter(LayerItem* item, LayerItem* previous) {
    // A neighbour without a parent is refused, so nothing can become a sibling of the root.
    if (!item || !previous || item == previous || !previous->parentItem)
        return false;
    // Must precede the reads of previous->nextSibling, which may be the item itself. Moving A
    // after B in A, B, C first leaves B, C and then gives B, A, C.
    Unlink(item);
    item->parentItem = previous->parentItem;
    item->prevSibling = previous;
    item->nextSibling = previous->nextSibling;
    if (previous->nextSibling)
        previous->nextSibling->prevSibling = item;
    previous->nextSibling = item;
    return true;
}

bool LayerTree::LinkBefore(LayerItem* item, LayerItem* next) {
    if (!item || !next || item == next || !next->parentItem)
        return false;
    // Done before next->prevSibling is read, since that may be the item itself. If next was the
    // first child, the item takes over the parent's firstChild below.
    Unlink(item);
    item->parentItem = next->parentItem;
    item->nextSibling = next;
    item->prevSibling = next->prevSibling;
    if (next->prevSibling)
        next->prevSibling->nextSibling = item;
    else
        next->parentItem->firstChild = item;
    next->prevSibling = item;
    return true;
}

// Detaches the item but keeps its slot and its own children, so a whole subtree moves or leaves
// with it. The cleared parent pointer is what makes GetItem treat the layer as gone. Calling it on
// an unlinked item or the root does nothing.
void LayerTree::Unlink(LayerItem* item) {
    if (!item || !item->parentItem)
        return;
    if (item->prevSibling)
        item->prevSibling->nextSibling = item->nextSibling;
    else
        item->parentItem->firstChild = item->nextSibling;
    if (item->nextSibling)
        item->nextSibling->prevSibling = item->prevSibling;
    item->parentItem = item->prevSibling = item->nextSibling = nullptr;
}

// Frees an unlinked layer with its subtree. It refuses a linked item, the root, and an item that
// its slot no longer holds.
void LayerTree::DiscardItem(LayerItem* item) {
    if (!item || item->parentItem || item->layerId == kRootLayer || GetSlot(item->layerId) != item)
        return;
    DestroySubtree(item);
}

void LayerTree::DestroySubtree(LayerItem* item) {
    // Each recursive call unlinks the child it destroys, so firstChild advances until none is
    // left.
    while (item->firstChild)
        DestroySubtree(item->firstChild);
    Unlink(item);
    // The slot is emptied, not erased; erasing it would shift later items away from their ids.
    layerItems[item->layerId] = nullptr;
    delete item;
}

// The root and the current work layer cannot be deleted; both give false, as does an unknown id.
bool LayerTree::DeleteLayer(uint16_t id, bool refresh) {
    LayerItem* item = GetItem(id);
    if (!item || id == kRootLayer || id == workLayer)
        return false;
    // The work role never stays on a layer that leaves the tree: it climbs to the deleted layer's parent.
    LayerItem* work = GetItem(workLayer);
    if (work && IsBelow(work, item))
        SetWorkLayer(item->parentItem->layerId);
    // Must be taken before the entities are moved or erased below.
    bool hadFree = LayerHasFreeEntities(id);
    // When the deletion is recorded, the item is only unlinked and its subtree stays in memory for
    // undo. Otherwise the entities of the layer and of each layer below it are dealt with one
    // layer at a time, and then the items are freed.
    if (RecordLayerDelete(item, hadFree)) {
        ReassignLayerEntities(id, true);
        Unlink(item);
    } else {
        std::vector<uint16_t> ids;
        ids.push_back(id);
        CollectLayers(ids, kAllLayerTypes, true, id);
        for (uint16_t each : ids)
            ReassignLayerEntities(each, false);
        DestroySubtree(item);
    }
    // Entities have changed layer or been erased, so the cached counts no longer hold.
    countsStale = 1;
    if (refresh) {
        RefreshLayerDisplays(2, 1);
        RefreshAuxViews();
    }
    return true;
}

// Owned entities that have links move to the work layer; the others are marked erased in a way
// that can be undone. The work role must already be off a layer that is being deleted, or entities
// would move onto it. Setting countsStale is left to the caller.
void LayerTree::ReassignLayerEntities(uint16_t id, bool includeSublayers) {
    if (!gDrawing)
        return;
    LayerItem* item = GetSlot(id);
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* e = node->entity;
        if (e->IsErased())
            continue;
        uint16_t layer = e->GetLayer();
        LayerItem* on = GetSlot(layer);
        // Takes entities on the layer itself and, if asked, those on a layer below it.
        if (layer != id && !(includeSublayers && on && IsBelow(on, item)))
            continue;
        // Recorded before either change so that the entity's previous state is what undo gets.
        e->RecordUndo(3, 0);
        if (e->attributes.ownerState != 0 && e->links)
            e->SetLayer(workLayer);
        else
            e->attributes.erased = kErasedUndoable;
    }
}

// Returns the previous work layer in every case, including when the id is unknown or already the
// work layer, so the result does not signal success.
uint16_t LayerTree::SetWorkLayer(uint16_t id) {
    uint16_t old = workLayer;
    LayerItem* item = GetItem(id);
    if (id == workLayer || !item)
        return old;
    RecordLayerSetWork(old);
    // There may be no previous work layer, for instance after Reset.
    if (LayerItem* previous = GetItem(old))
        previous->SetBits(previous->layerFlags & ~kLayerWork);
    // The work layer is made visible along with getting the role. The flag and workLayer have to
    // change together, since some methods test the flag and others compare the id.
    item->SetBits(item->layerFlags | kLayerWork | kLayerVisible);
    workLayer = id;
    return old;
}

void LayerTree::SetLayerName(uint16_t id, const String& name) {
    LayerItem* item = GetItem(id);
    if (!item)
        return;
    // Recorded with the old name, even if the new one is equal. Uniqueness among siblings is not
    // checked here.
    RecordLayerRename(id, item->layerName);
    if (item->layerName.IsEmpty() || !item->layerName.Equals(name))
        item->layerName = name;
}

void LayerTree::SetLayerColor(uint16_t id, const RgbColor& color) {
    LayerItem* item = GetItem(id);
    if (!item)
        return;
    // The old colour has to be recorded before the next line replaces it; the override bit is
    // handled separately by SetBits.
    RecordLayerColor(id, item->layerColor);
    item->layerColor = color;
    item->SetBits(item->layerFlags | kLayerColorOverride);
}

// Index 255 removes the override; 0 to 9 apply a named colour, and anything else, or a colour the
// table cannot supply, changes nothing.
void LayerTree::SetLayerColorIndex(uint16_t id, int index) {
    LayerItem* item = GetItem(id);
    RgbColor named;
    if (!item || (index != 255 && !NamedColorOf(index, named)))
        return;
    RecordLayerColorId(id, item->GetColorIndex());
    if (index == 255) {
        // The stored colour stays, so setting the override bit again later brings it back.
        item->SetBits(item->layerFlags & ~kLayerColorOverride);
    } else {
        item->layerColor = named;
        item->SetBits(item->layerFlags | kLayerColorOverride);
    }
}

// The on argument is 0 to clear, -1 to toggle and any other value to set. The result is whether
// all the bits were set beforehand, not whether the call succeeded.
bool LayerTree::SetLayerBit(uint16_t id, int on, uint32_t bits) {
    LayerItem* item = GetItem(id);
    if (!item || bits < 256)
        return false;
    bits &= 0xFFFFFF00u;
    bool allWereSet = (item->layerFlags & bits) == bits;
    // A toggle treats the bits as a group: if just one of two bits is set, the first toggle sets
    // both and the next clears both.
    bool set = on == -1 ? !allWereSet : on != 0;
    item->SetBits(set ? item->layerFlags | bits : item->layerFlags & ~bits);
    return allWereSet;
}

// With -1 each layer toggles from its own state, so a mixed group stays mixed. The result says
// whether a layer was visited, not whether a bit changed.
bool LayerTree::SetBitOnLayers(int on, uint32_t bits, int types, bool descend, int root) {
    bool touched = false;
    for (uint16_t id = FirstLayer(types, descend, root); id != kNoLayer;
         id = NextLayer(id, types, descend, root)) {
        SetLayerBit(id, on, bits);
        touched = true;
    }
    return touched;
}

bool LayerTree::TestLayerBit(uint16_t id, uint32_t bits) const {
    const LayerItem* item = GetItem(id);
    return item && (item->layerFlags & bits) == bits;
}

void LayerTree::SetLayerVisible(uint16_t id, bool on) {
    SetLayerBit(id, on ? 1 : 0, kLayerVisible);
    RefreshLayerDisplays(8, 0);
    RefreshAuxViews();
}

void LayerTree::ToggleLayerVisible(uint16_t id) {
    SetLayerBit(id, -1, kLayerVisible);
    RefreshLayerDisplays(8, 0);
    RefreshAuxViews();
}

// Hiding passes over the work layer, while showing includes it. The displays are refreshed once
// after the loop rather than for each layer.
void LayerTree::SetAllLayersVisible(bool on, int types, bool descend, int root) {
    for (uint16_t id = FirstLayer(types, descend, root); id != kNoLayer;
         id = NextLayer(id, types, descend, root)) {
        if (on || id != workLayer)
            SetLayerBit(id, on ? 1 : 0, kLayerVisible);
    }
    RefreshLayerDisplays(8, 0);
    RefreshAuxViews();
}

void LayerTree::SetLayerLocked(uint16_t id, bool on) {
    SetLayerBit(id, on ? 1 : 0, kLayerLocked);
    // The refresh code differs by direction: 16 for locking, 32 for unlocking. The other lock
    // methods follow the same pair.
    RefreshLayerDisplays(on ? 16 : 32, 0);
}

void LayerTree::ToggleLayerLocked(uint16_t id) {
    // This is the state before the toggle, so true means the layer has just been unlocked and 32
    // is sent.
    bool wasLocked = SetLayerBit(id, -1, kLayerLocked);
    RefreshLayerDisplays(wasLocked ? 32 : 16, 0);
}

void LayerTree::SetLockedOnLayers(bool on, int types, bool descend, int root) {
    SetBitOnLayers(on ? 1 : 0, kLayerLocked, types, descend, root);
    RefreshLayerDisplays(on ? 16 : 32, 0);
}

void LayerTree::SetLayerSelectable(uint16_t id, bool on) {
    SetLayerBit(id, on ? 1 : 0, kLayerSelectable);
    RefreshLayerDisplays(512, 0);
}

void LayerTree::SetSelectableOnLayers(bool on, int types, bool descend, int root) {
    SetBitOnLayers(on ? 1 : 0, kLayerSelectable, types, descend, root);
    RefreshLayerDisplays(512, 0);
}

// Unlike the setters for visibility, locking and selection, this and the bulk form below trigger
// no refresh.
void LayerTree::SetColorOverride(uint16_t id, bool on) {
    SetLayerBit(id, on ? 1 : 0, kLayerColorOverride);
}

void LayerTree::SetColorOverrideOnLayers(bool on, int types, bool descend, int root) {
    SetBitOnLayers(on ? 1 : 0, kLayerColorOverride, types, descend, root);
}

// Swaps the layer with its previous sibling under the same parent; the first child cannot move and
// gives false.
bool LayerTree::MoveLayerUp(uint16_t id) {
    LayerItem* item = GetItem(id);
    if (!item || !item->prevSibling)
        return false;
    RecordLayerMove(id, true);
    // The neighbour is read as an argument before LinkBefore unlinks the item and clears its
    // pointers.
    return LinkBefore(item, item->prevSibling);
}

bool LayerTree::MoveLayerDown(uint16_t id) {
    LayerItem* item = GetItem(id);
    if (!item || !item->nextSibling)
        return false;
    RecordLayerMove(id, false);
    return LinkAfter(item, item->nextSibling);
}

// The tests run in order of strength: the work layer is visible regardless of flags, then the
// layer's own bit decides, then its ancestors. hiddenByAncestor is set only for a layer whose own
// bit is on.
bool LayerTree::IsLayerVisible(uint16_t id, bool* ownVisible, bool* hiddenByAncestor) const {
    const LayerItem* item = GetItem(id);
    bool own = item && (item->layerFlags & kLayerVisible);
    if (ownVisible)
        *ownVisible = own;
    if (hiddenByAncestor)
        *hiddenByAncestor = false;
    if (!item)
        return false;
    if (id == workLayer)
        return true;
    if (!own)
        return false;
    const LayerItem* work = GetItem(workLayer);
    // An ancestor of the work layer with its own bit on counts as visible, whatever lies above it.
    if (work && IsBelow(work, item))
        return true;
    // The climb ends with a visible result as soon as it meets the work layer or a visible
    // ancestor of it. If hidden G holds visible P, and P holds the work layer and S, then S is
    // visible through P and G is not consulted. Were P hidden, S would be hidden too.
    for (const LayerItem* p = item->parentItem; p && p->layerId != kRootLayer; p = p->parentItem) {
        if (p->layerId == workLayer)
            return true;
        if (!(p->layerFlags & kLayerVisible)) {
            if (hiddenByAncestor)
                *hiddenByAncestor = true;
            return false;
        }
        if (work && IsBelow(work, p))
            return true;
    }
    return true;
}

// A lock on any ancestor below the root locks the layer as well. Unlike visibility, the work layer
// gets no exception.
bool LayerTree::IsLayerLocked(uint16_t id, bool* own, bool* byAncestor) const {
    const LayerItem* item = GetItem(id);
    bool self = item && (item->layerFlags & kLayerLocked);
    bool inherited = false;
    for (const LayerItem* p = item ? item->parentItem : nullptr; p && p->layerId != kRootLayer;
         p = p->parentItem)
        inherited = inherited || (p->layerFlags & kLayerLocked);
    if (own)
        *own = self;
    if (byAncestor)
        *byAncestor = inherited;
    return self || inherited;
}

// Selectability is not inherited; just the layer's own bit counts.
bool LayerTree::IsLayerSelectable(uint16_t id) const {
    return TestLayerBit(id, kLayerSelectable);
}

bool LayerTree::UsesLayerColor(uint16_t id, bool* own, bool* inherited) const {
    const LayerItem* item = GetItem(id);
    bool self = item && (item->layerFlags & kLayerColorOverride);
    bool fromAncestor = false;
    for (const LayerItem* p = item ? item->parentItem : nullptr; p && p->layerId != kRootLayer;
         p = p->parentItem)
        fromAncestor = fromAncestor || (p->layerFlags & kLayerColorOverride);
    if (own)
        *own = self;
    if (inherited)
        *inherited = fromAncestor;
    return self || fromAncestor;
}

// The stored colour is returned even if the layer's override bit is off, so callers need
// UsesLayerColor to know whether it applies. If red A overrides and holds blue B, then B gives
// red, with ownColor blue and inherited true.
RgbColor& LayerTree::GetLayerColor(uint16_t id, RgbColor& out, RgbColor* ownColor, bool* inherited) const {
    const LayerItem* item = GetItem(id);
    out = item ? item->layerColor : RgbColor();
    if (ownColor)
        *ownColor = out;
    bool fromAncestor = false;
    // Every overriding ancestor replaces the result, so the outermost one wins.
    for (const LayerItem* p = item ? item->parentItem : nullptr; p && p->layerId != kRootLayer;
         p = p->parentItem) {
        if (p->layerFlags & kLayerColorOverride) {
            out = p->layerColor;
            fromAncestor = true;
        }
    }
    if (inherited)
        *inherited = fromAncestor;
    return out;
}

uint8_t LayerTree::GetLayerColorIndexInherited(uint16_t id, uint8_t* ownIndex, bool* inherited) const {
    const LayerItem* item = GetItem(id);
    uint8_t index = item ? item->GetColorIndex() : 255;
    if (ownIndex)
        *ownIndex = index;
    bool fromAncestor = false;
    for (const LayerItem* p = item ? item->parentItem : nullptr; p && p->layerId != kRootLayer;
         p = p->parentItem) {
        uint8_t ancestorIndex = p->GetColorIndex();
        // An ancestor whose override colour is not a named one yields 255 and is passed over. If A
        // has such a colour and holds B with index 3, a layer in B gets 3 here, while
        // GetLayerColor gives the colour of A.
        if (ancestorIndex != 255) {
            index = ancestorIndex;
            fromAncestor = true;
        }
    }
    if (inherited)
        *inherited = fromAncestor;
    return index;
}

bool LayerTree::IsWorkOrAncestorOfWork(uint16_t id, bool* isWork, bool* isAncestor) const {
    const LayerItem* item = GetItem(id);
    bool work = item && (item->layerFlags & kLayerWork);
    bool ancestor = item && IsBelow(GetItem(workLayer), item);
    if (isWork)
        *isWork = work;
    if (isAncestor)
        *isAncestor = ancestor;
    return work || ancestor;
}

// Makes one pass over the drawing and stores counts for each layer alone; sums over sublayers are
// made in CountLayerEntities. Erased entities and those whose layer has no slot are left out.
void LayerTree::RecountEntities() {
    for (LayerItem* item : layerItems) {
        if (item)
            item->freeCount = item->ownedCount = 0;
    }
    if (gDrawing) {
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            DrawingEntity* e = node->entity;
            LayerItem* item = GetSlot(e->GetLayer());
            if (!item || e->IsErased())
                continue;
            if (e->attributes.ownerState != 0)
                ++item->ownedCount;
            else
                ++item->freeCount;
        }
    }
    countsStale = 0;
}

void LayerTree::CountLayerEntities(uint16_t id, int32_t* ownFree, int32_t* totalFree, int32_t* ownOwned,
                                   int32_t* totalOwned, bool stopAtFirst) {
    // Counting is put off until someone asks, so code that moves or erases entities has to set
    // countsStale.
    if (countsStale)
        RecountEntities();
    const LayerItem* item = GetItem(id);
    int32_t free = item ? item->freeCount : 0;
    int32_t owned = item ? item->ownedCount : 0;
    int32_t sumFree = free, sumOwned = owned;
    // With stopAtFirst the totals only tell empty from not empty. If the layer owns 2 entities and
    // a sublayer has 5 free ones, the short form reports totals of 0 free and 2 owned; the full
    // form reports all 5. Only ordinary sublayers are added.
    if (item && !(stopAtFirst && (free || owned))) {
        for (uint16_t each = FirstLayer(kLayerTypeOrdinary, true, id); each != kNoLayer;
             each = NextLayer(each, kLayerTypeOrdinary, true, id)) {
            const LayerItem* below = GetItem(each);
            sumFree += below->freeCount;
            sumOwned += below->ownedCount;
            if (stopAtFirst && (sumFree || sumOwned))
                break;
        }
    }
    if (ownFree)
        *ownFree = free;
    if (totalFree)
        *totalFree = sumFree;
    if (ownOwned)
        *ownOwned = owned;
    if (totalOwned)
        *totalOwned = sumOwned;
}

// Full totals: with the stop-at-first form an owned entity on the layer itself would hide the free
// entities below it.
bool LayerTree::LayerHasFreeEntities(uint16_t id) {
    int32_t total = 0;
    CountLayerEntities(id, nullptr, &total, nullptr, nullptr, false);
    return total != 0;
}

// The short form is enough here because either kind of entity answers the question.
bool LayerTree::LayerHasEntities(uint16_t id) {
    int32_t free = 0, owned = 0;
    CountLayerEntities(id, nullptr, &free, nullptr, &owned, true);
    return free != 0 || owned != 0;
}

void LayerTree::Reset(bool createDefaults, bool beep) {
    // Entities are dealt with while the layer items still exist. The loop runs from the highest id
    // down to 1 and leaves out the root in slot 0.
    for (size_t i = layerItems.size(); i-- > 1;) {
        if (layerItems[i])
            ReassignLayerEntities(static_cast<uint16_t>(i), false);
    }
    for (LayerItem* item : layerItems)
        delete item;
    layerItems.clear();
    // Ids start again at 1, so an old value could equal a new id. If 3 were kept, making the third
    // default layer the work layer would return early without setting its work flag. Without
    // default layers, no work layer is set after the reset.
    workLayer = kNoLayer;
    countsStale = 1;
    auto* root = new LayerItem;
    root->layerId = kRootLayer;
    root->layerName = u"ROOT";
    root->layerFlags = kLayerNewFlags | kLayerTypeRoot;
    layerItems.push_back(root);
    if (createDefaults)
        CreateDefaultLayers(beep);
    RefreshLayerDisplays(1, 1);
}
