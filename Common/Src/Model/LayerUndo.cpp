// The undo objects of the layer operations: each stores what it needs to swap one change of the current
// drawing's layer tree back and forth, and answers whether the drawing must be redrawn.
#include "Model/LayerUndo.h"

#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "UserIo/UndoList.h"

#include <new>
#include <utility>

namespace {

constexpr int32_t kLinked = -1; // a remembered place while the layer is linked

// The item of a layer slot, only while the slot still holds that item: a layer freed and its slot
// reused, or another drawing's tree, is left alone.
LayerItem* LiveItem(uint16_t id, const LayerItem* item) {
    if (!gLayers)
        return nullptr;
    LayerItem* slot = gLayers->GetSlot(id);
    return slot == item ? slot : nullptr;
}

LayerItem* LinkedItem(uint16_t id) {
    return gLayers ? gLayers->GetItem(id) : nullptr;
}

// Frees a layer that is out of the tree for good: its undo object is being dropped.
void DiscardUnlinked(uint16_t id, const LayerItem* item) {
    LayerItem* live = LiveItem(id, item);
    if (live && !live->parentItem)
        gLayers->DiscardItem(live);
}

int32_t IdOf(const LayerItem* item) {
    return item ? item->layerId : kLinked;
}

// Links the item back after its previous sibling, else before its next one, else as its parent's last
// child.
void Relink(LayerItem* item, int32_t parent, int32_t previous, int32_t next) {
    if (previous != kLinked && gLayers->LinkAfter(item, LinkedItem(static_cast<uint16_t>(previous))))
        return;
    if (next != kLinked && gLayers->LinkBefore(item, LinkedItem(static_cast<uint16_t>(next))))
        return;
    if (parent != kLinked)
        gLayers->LinkLastChild(item, gLayers->GetSlot(static_cast<uint16_t>(parent)));
}

class UndoLayerSetBit : public UndoObject {
public:
    UndoLayerSetBit(LayerItem* item, uint32_t oldFlags, bool redraw)
        : UndoObject(u"UndoLayerSetBit"), item_(item), id_(item->layerId), flags_(oldFlags), redraw_(redraw) {
    }
    int16_t Undo() override { return Swap(); }
    int16_t Redo() override { return Swap(); }

private:
    int16_t Swap() {
        LayerItem* item = LiveItem(id_, item_);
        if (!item)
            return 0;
        // The flags change directly: going through the setter would record the replay.
        std::swap(item->layerFlags, flags_);
        return redraw_ ? 1 : 0;
    }

    LayerItem* item_;
    uint16_t id_;
    uint32_t flags_;
    bool redraw_;
};

class UndoLayerCreate : public UndoObject {
public:
    UndoLayerCreate(LayerItem* item, uint16_t id) : UndoObject(u"UndoLayerCreate"), item_(item), id_(id) {}
    ~UndoLayerCreate() override {
        // An undone creation dropped with its group leaves no layer behind.
        if (parent_ != kLinked)
            DiscardUnlinked(id_, item_);
    }
    int16_t Undo() override {
        LayerItem* item = LiveItem(id_, item_);
        if (!item || !item->parentItem)
            return 0;
        parent_ = IdOf(item->parentItem);
        previous_ = IdOf(item->prevSibling);
        gLayers->Unlink(item);
        return 0;
    }
    int16_t Redo() override {
        LayerItem* item = LiveItem(id_, item_);
        if (!item || item->parentItem)
            return 0;
        // A layer that had no previous sibling was its parent's first child, and goes back there.
        int32_t next = kLinked;
        if (previous_ == kLinked && parent_ != kLinked) {
            LayerItem* parent = gLayers->GetSlot(static_cast<uint16_t>(parent_));
            next = parent ? IdOf(parent->firstChild) : kLinked;
        }
        Relink(item, parent_, previous_, next);
        parent_ = previous_ = kLinked;
        return 0;
    }

private:
    LayerItem* item_;
    uint16_t id_;
    int32_t parent_ = kLinked;
    int32_t previous_ = kLinked;
};

class UndoLayerDelete : public UndoObject {
public:
    UndoLayerDelete(LayerItem* item, bool hadFreeEntities)
        : UndoObject(u"UndoLayerDelete"), item_(item), id_(item->layerId), hadFree_(hadFreeEntities) {
        Remember(item);
    }
    ~UndoLayerDelete() override {
        // Discarded while the layer is out of the tree: nothing can bring it back any more.
        if (parent_ != kLinked)
            DiscardUnlinked(id_, item_);
    }
    int16_t Undo() override {
        LayerItem* item = LiveItem(id_, item_);
        if (!item || item->parentItem)
            return 0;
        Relink(item, parent_, previous_, next_);
        parent_ = previous_ = next_ = kLinked;
        return hadFree_ ? 1 : 0;
    }
    int16_t Redo() override {
        LayerItem* item = LiveItem(id_, item_);
        if (!item || !item->parentItem)
            return 0;
        Remember(item);
        gLayers->Unlink(item);
        return hadFree_ ? 1 : 0;
    }

private:
    void Remember(const LayerItem* item) {
        parent_ = IdOf(item->parentItem);
        previous_ = IdOf(item->prevSibling);
        next_ = IdOf(item->nextSibling);
    }

    LayerItem* item_;
    uint16_t id_;
    int32_t parent_ = kLinked;
    int32_t previous_ = kLinked;
    int32_t next_ = kLinked;
    bool hadFree_;
};

class UndoLayerSetWork : public UndoObject {
public:
    explicit UndoLayerSetWork(uint16_t otherId) : UndoObject(u"UndoLayerSetWork"), other_(otherId) {}
    int16_t Undo() override { return Swap(); }
    int16_t Redo() override { return Swap(); }

private:
    int16_t Swap() {
        if (!gLayers || !gLayers->GetItem(other_))
            return 0;
        uint16_t previous = gLayers->SetWorkLayer(other_);
        bool redraw = gLayers->LayerHasFreeEntities(other_) || gLayers->LayerHasFreeEntities(previous);
        other_ = previous;
        return redraw ? 1 : 0;
    }

    uint16_t other_;
};

class UndoLayerColor : public UndoObject {
public:
    UndoLayerColor(uint16_t id, const RgbColor& color)
        : UndoObject(u"UndoLayerColor"), id_(id), color_(color) {}
    int16_t Undo() override { return Swap(); }
    int16_t Redo() override { return Swap(); }

private:
    int16_t Swap() {
        LayerItem* item = LinkedItem(id_);
        if (!item)
            return 0;
        // Only the colour: the override bit that setting a colour turned on comes back through the
        // layer's own flag item of the same group.
        std::swap(item->layerColor, color_);
        RefreshLayerDisplays(4, 0);
        return 1;
    }

    uint16_t id_;
    RgbColor color_;
};

class UndoLayerColorId : public UndoObject {
public:
    UndoLayerColorId(uint16_t id, uint8_t index) : UndoObject(u"UndoLayerColorId"), id_(id), index_(index) {}
    int16_t Undo() override { return Swap(); }
    int16_t Redo() override { return Swap(); }

private:
    int16_t Swap() {
        LayerItem* item = LinkedItem(id_);
        if (!item)
            return 0;
        uint8_t current = item->GetColorIndex();
        gLayers->SetLayerColorIndex(id_, index_);
        index_ = current;
        return 1;
    }

    uint16_t id_;
    uint8_t index_;
};

class UndoLayerRename : public UndoObject {
public:
    UndoLayerRename(uint16_t id, const String& name) : UndoObject(u"UndoLayerRename"), id_(id), name_(name) {}
    int16_t Undo() override { return Swap(); }
    int16_t Redo() override { return Swap(); }

private:
    int16_t Swap() {
        LayerItem* item = LinkedItem(id_);
        if (!item)
            return 0;
        String current = item->layerName;
        item->layerName = name_;
        name_ = current;
        RefreshLayerDisplays(4, 0);
        return 0;
    }

    uint16_t id_;
    String name_;
};

class UndoLayerMove : public UndoObject {
public:
    UndoLayerMove(uint16_t id, bool movedUp) : UndoObject(u"UndoLayerMove"), id_(id), up_(movedUp ? 1 : 0) {}
    int16_t Undo() override { return Move(); }
    int16_t Redo() override { return Move(); }

private:
    int16_t Move() {
        if (!LinkedItem(id_))
            return 0;
        if (up_ == 1) {
            gLayers->MoveLayerDown(id_);
            up_ = 0;
        } else {
            gLayers->MoveLayerUp(id_);
            up_ = 1;
        }
        return 0;
    }

    uint16_t id_;
    uint8_t up_;
};

// Hands the object to the open group; nothing is made while no group is open.
template <typename Object, typename... Args>
bool Record(Args&&... args) {
    if (!IsUndoOpen())
        return false;
    UndoObject* object = new (std::nothrow) Object(std::forward<Args>(args)...);
    return object && gUndoList->RecordObject(object) != 0;
}

} // namespace

bool RecordLayerSetBit(LayerItem* item, uint32_t oldFlags, bool redraw) {
    return item && Record<UndoLayerSetBit>(item, oldFlags, redraw);
}

bool RecordLayerCreate(uint16_t id) {
    LayerItem* item = gLayers ? gLayers->GetSlot(id) : nullptr;
    return item && Record<UndoLayerCreate>(item, id);
}

bool RecordLayerDelete(LayerItem* item, bool hadFreeEntities) {
    return item && item->parentItem && Record<UndoLayerDelete>(item, hadFreeEntities);
}

bool RecordLayerSetWork(uint16_t oldId) {
    return Record<UndoLayerSetWork>(oldId);
}

bool RecordLayerColor(uint16_t id, const RgbColor& oldColor) {
    return Record<UndoLayerColor>(id, oldColor);
}

bool RecordLayerColorId(uint16_t id, uint8_t oldIndex) {
    return Record<UndoLayerColorId>(id, oldIndex);
}

bool RecordLayerRename(uint16_t id, const String& oldName) {
    return Record<UndoLayerRename>(id, oldName);
}

bool RecordLayerMove(uint16_t id, bool movedUp) {
    return Record<UndoLayerMove>(id, movedUp);
}
