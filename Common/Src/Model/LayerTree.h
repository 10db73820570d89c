// The drawing's layer tree under the root "ROOT": 16-bit layer ids (0 the root, 0xFFFF none), the
// visibility, lock and colour inheritance rules, the work layer, and the layer records of the native file.
#pragma once

#include "Foundation/String.h"
#include "Model/RgbColor.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class DrawingEntity;
struct EntityListNode;

constexpr uint16_t kNoLayer = 0xFFFF;
constexpr uint16_t kRootLayer = 0;

// Layer types (the low byte of the flags); type masks test against them, 255 meaning all types.
constexpr uint8_t kLayerTypeRoot = 0;
constexpr uint8_t kLayerTypeSymbol = 1;
constexpr uint8_t kLayerTypeOrdinary = 2;
constexpr uint8_t kLayerTypeOther = 4;
constexpr int kAllLayerTypes = 255;

// Layer flag bits.
constexpr uint32_t kLayerSelectable = 0x08000000u;
constexpr uint32_t kLayerWork = 0x10000000u;
constexpr uint32_t kLayerVisible = 0x20000000u;
constexpr uint32_t kLayerLocked = 0x40000000u;
constexpr uint32_t kLayerColorOverride = 0x80000000u;
constexpr uint32_t kLayerNewFlags = kLayerVisible | kLayerSelectable;

// One layer. The links do not own: the tree's item array owns every item, linked or not.
struct LayerItem {
    LayerItem* parentItem = nullptr;
    LayerItem* prevSibling = nullptr;
    LayerItem* nextSibling = nullptr;
    LayerItem* firstChild = nullptr;
    uint16_t layerId = kNoLayer;
    String layerName;
    RgbColor layerColor{1, 1, 1};
    uint32_t layerFlags = kLayerNewFlags | kLayerTypeOrdinary;
    String layerNote;
    int32_t nextNumber = 1; // next number for the automatic names of new children
    int32_t freeCount = 0;  // unerased free entities on this layer alone (recounted lazily)
    int32_t ownedCount = 0;

    uint8_t Type() const { return static_cast<uint8_t>(layerFlags & 0xFF); }
    // Replaces the flags above the type byte (the type never changes); records the old word for undo
    // when the work, visible, locked or colour-override bits change.
    void SetBits(uint32_t flags);
    // 255 unless the layer overrides colours with one of the named colours 0 to 9.
    uint8_t GetColorIndex() const;
};

class LayerTree {
public:
    // An empty tree with the root; with createDefaults also the default layers.
    explicit LayerTree(bool createDefaults = false);
    virtual ~LayerTree();
    LayerTree(const LayerTree&) = delete;
    LayerTree& operator=(const LayerTree&) = delete;

    // Three ordinary layers under the root (texts 4789 and 507 and an automatic name); the third
    // becomes the only visible-by-isolation work layer and all three are shown.
    virtual void CreateDefaultLayers(bool beep);

    // --- Lookup and traversal. A root argument of -1 (or 0xFFFF) means the tree root. ---
    bool FindLayer(uint16_t id) const { return GetItem(id) != nullptr; }
    // The item of a layer linked into the tree; null for a missing, deleted or unlinked layer.
    LayerItem* GetItem(uint16_t id) const;
    uint16_t FirstLayer(int types, bool descend, int root) const;
    // Pre-order, depth first; without descend only the children of the root of the walk.
    uint16_t NextLayer(uint16_t id, int types, bool descend, int root) const;
    int32_t CollectLayers(std::vector<uint16_t>& out, int types, bool descend, int root) const;
    int32_t CountLayers(int types, bool descend, int root) const;
    uint16_t FindLayerByName(const String& name, int types, bool descend, int root) const;
    uint16_t FindLayerByNameAny(const String& name, bool descend, int root) const;
    uint16_t FindSymbolLayerByName(const String& name, bool descend, int root) const;
    uint8_t GetLayerType(uint16_t id) const;
    uint16_t GetParentId(uint16_t id) const;
    // Whether `ancestor` is a proper ancestor within `levels` (0 any); -1 is everybody's ancestor.
    bool IsDescendant(uint16_t id, int ancestor, int levels, int* depth) const;
    // The name; an empty one reads as text 4789 for id 1, 507 for id 2, else 2112 and (id - 2).
    String& GetLayerName(uint16_t id, String& out) const;
    // The names below the root down to the layer, joined by the separator (":" when null).
    String& GetLayerPathName(uint16_t id, String& out, const char16_t* separator) const;
    uint16_t GetWorkLayer() const { return workLayer; }
    // The first base + n (n = start, start + 1, ...; the base alone first when start is -1) that no
    // layer of those types under the root (directly, or at any depth with descend) has. `used` gets
    // the number taken (-1 for the base alone).
    String MakeUniqueLayerName(int32_t start, const String* base, int types, bool descend, int root,
                               int32_t* used) const;

    // --- Creation, deletion and change; each records its undo object while an undo group is open. ---
    uint16_t CreateLayer(const String* name, uint16_t parent, bool refresh) {
        return CreateLayerOfType(kLayerTypeOrdinary, name, parent, refresh);
    }
    uint16_t CreateSymbolLayer(const String* name, uint16_t parent, bool refresh) {
        return CreateLayerOfType(kLayerTypeSymbol, name, parent, refresh);
    }
    // The id of the new layer, of an existing one of that type and name under the parent, or 0xFFFF.
    uint16_t CreateLayerOfType(int type, const String* name, uint16_t parent, bool refresh);
    // Refused for a missing layer, the root and the work layer.
    bool DeleteLayer(uint16_t id, bool refresh);
    // The previous work layer.
    uint16_t SetWorkLayer(uint16_t id);
    void SetLayerName(uint16_t id, const String& name);
    void SetLayerColor(uint16_t id, const RgbColor& color);
    // 255 clears the override; 0 to 9 sets that named colour with the override; others do nothing.
    void SetLayerColorIndex(uint16_t id, int index);
    // on: 1 sets, 0 clears, -1 toggles. Answers whether all the bits were set before.
    bool SetLayerBit(uint16_t id, int on, uint32_t bits);
    bool SetBitOnLayers(int on, uint32_t bits, int types, bool descend, int root);
    bool TestLayerBit(uint16_t id, uint32_t bits) const;
    void SetLayerVisible(uint16_t id, bool on);
    void ToggleLayerVisible(uint16_t id);
    // Hiding keeps the work layer visible.
    void SetAllLayersVisible(bool on, int types, bool descend, int root);
    void SetLayerLocked(uint16_t id, bool on);
    void ToggleLayerLocked(uint16_t id);
    void SetLockedOnLayers(bool on, int types, bool descend, int root);
    void SetLayerSelectable(uint16_t id, bool on);
    void SetSelectableOnLayers(bool on, int types, bool descend, int root);
    void SetColorOverride(uint16_t id, bool on);
    void SetColorOverrideOnLayers(bool on, int types, bool descend, int root);
    bool MoveLayerUp(uint16_t id);
    bool MoveLayerDown(uint16_t id);

    // --- Queries with inheritance. The out arguments may be null. ---
    bool IsLayerVisible(uint16_t id, bool* ownVisible = nullptr, bool* hiddenByAncestor = nullptr) const;
    bool IsLayerLocked(uint16_t id, bool* own = nullptr, bool* byAncestor = nullptr) const;
    bool IsLayerSelectable(uint16_t id) const;
    bool UsesLayerColor(uint16_t id, bool* own = nullptr, bool* inherited = nullptr) const;
    // The layer's own colour, replaced by every overriding ancestor below the root (the outermost
    // wins).
    RgbColor& GetLayerColor(uint16_t id, RgbColor& out, RgbColor* ownColor = nullptr,
                            bool* inherited = nullptr) const;
    uint8_t GetLayerColorIndexInherited(uint16_t id, uint8_t* ownIndex = nullptr,
                                        bool* inherited = nullptr) const;
    bool IsWorkOrAncestorOfWork(uint16_t id, bool* isWork = nullptr, bool* isAncestor = nullptr) const;

    // --- Entity counts (recounted when stale). ---
    void CountLayerEntities(uint16_t id, int32_t* ownFree, int32_t* totalFree, int32_t* ownOwned,
                            int32_t* totalOwned, bool stopAtFirst);
    bool LayerHasFreeEntities(uint16_t id);
    bool LayerHasEntities(uint16_t id);

    // Deletes every item, makes the root again, optionally the default layers, and refreshes.
    void Reset(bool createDefaults, bool beep);

    // --- Linking, for the undo objects: each answers false when the item or its place is missing. ---
    bool LinkLastChild(LayerItem* item, LayerItem* parent);
    bool LinkAfter(LayerItem* item, LayerItem* previous);
    bool LinkBefore(LayerItem* item, LayerItem* next);
    void Unlink(LayerItem* item);
    // The item of a slot whether linked or not (null for a freed slot).
    LayerItem* GetSlot(uint16_t id) const { return id < layerItems.size() ? layerItems[id] : nullptr; }
    // Frees an item that is no longer linked (an undone creation or a deletion whose undo object is
    // discarded); its slot becomes empty. Nothing for a linked item or one of another tree.
    void DiscardItem(LayerItem* item);

    // --- File ---
    void WriteLayers(FILE* file, int16_t encoding, int fileVersion) const;
    // Reads the layer data after the entities of a file; re-points every entity from firstNewEntity on.
    // False when no layer data could be read.
    bool ReadLayers(FILE* file, int16_t encoding, DrawingEntity* firstNewEntity, int masterVersion,
                    const String* importName, bool remap);

    std::vector<LayerItem*> layerItems; // indexed by id; a freed layer leaves a null slot
    uint16_t workLayer = kNoLayer;
    uint8_t countsStale = 1;

private:
    LayerItem* RootOf(int root) const;
    void DestroySubtree(LayerItem* item);
    void RecountEntities();
    void ReassignLayerEntities(uint16_t id, bool includeSublayers);
};

// The current drawing's layer tree; null while no drawing is open.
extern LayerTree* gLayers;

// After a layer change: 1 created, 2 deleted, 4 renamed or recoloured, 8 visibility, 16 locked,
// 32 unlocked, 512 selectability, 1024 entity counts stale. The flag widens the notices. The entities
// from `upTo` on are left as they are: a caller that has just regenerated them passes the first of them.
void RefreshLayerDisplays(int kind, int flag, const EntityListNode* upTo = nullptr);
// Refreshes the current window, and the display data and extents of the pickable entities before `upTo`
// (all of them when it is null), after visibility changed.
void RefreshAfterLayerChange(const EntityListNode* upTo = nullptr);

// Makes the layer the work layer and hides every other one. Mode 0 lets the user choose the layer in the
// "Change Layer" dialog (false when cancelled); unless the mode is 20 everything is deselected and the
// view redrawn (modes 0 and 3) or zoomed to the extents (mode 1).
bool IsolateLayer(uint16_t id, int mode);
// The next (previous) ordinary layer in tree order becomes the work layer; mode 1 also deselects
// everything and isolates it. A beep and 0xFFFF when there is none.
uint16_t SelectNextWorkLayer(int mode);
uint16_t SelectPreviousWorkLayer(int mode);
