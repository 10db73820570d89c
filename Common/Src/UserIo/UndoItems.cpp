// Undo items: the record operations that save what an entity, view or custom object was like before a
// command changed it, the group transform, and freeing a group's items.
#include "UserIo/UndoList.h"

#include "Foundation/Memory.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityLink.h"
#include "Solids/SolidServices.h"
#include "Views/AuxView.h"
#include "Views/ViewRecord.h"

#include <cstring>
#include <new>

namespace {

template <typename T>
T* CopyArray(const T* source, int32_t count) {
    if (!source || count <= 0)
        return nullptr;
    T* copy = static_cast<T*>(AllocBlock(sizeof(T) * static_cast<size_t>(count)));
    if (copy)
        std::memcpy(copy, source, sizeof(T) * static_cast<size_t>(count));
    return copy;
}

// The inverse of `given` as the undo pass applies it: translations keep their kind, a scaling keeps its
// description with the reciprocal scale, everything else is replayed by its matrix alone.
void StoreInverse(const Transform& given, Transform& out) {
    Transform inverse;
    if (!InvertTransform(given, inverse))
        inverse.SetIdentity();
    switch (inverse.kind) {
    case kTransformTranslation:
        break;
    case kTransformScaling:
        inverse.scale = given.scale != 0 ? 1.0 / given.scale : 1.0;
        inverse.origin = given.origin;
        break;
    default:
        inverse.kind = kTransformStoredInverse;
        break;
    }
    out = inverse;
}

} // namespace

EntityLink* UndoList::CopyLinkChain(const EntityLink* chain) {
    EntityLink* head = nullptr;
    EntityLink** tail = &head;
    for (const EntityLink* node = chain; node; node = node->next) {
        EntityLink* copy = new (std::nothrow) EntityLink;
        if (!copy)
            break;
        CopyLinkNode(node, copy);
        *tail = copy;
        tail = &copy->next;
    }
    return head;
}

void UndoList::FreeLinkChain(EntityLink* chain) {
    while (chain) {
        EntityLink* next = chain->next;
        FreeLinkNode(chain);
        chain = next;
    }
}

UndoItem* UndoList::AddEntityItem(int16_t type, DrawingEntity* entity, UndoGroup* group) {
    if (!AddItem(group))
        return nullptr;
    UndoItem* item = (group ? group : undoTail)->lastItem;
    item->type = type;
    item->entity = entity;
    return item;
}

int16_t UndoList::RecordWholeEntity(DrawingEntity* entity) {
    if (!entity)
        return 0;
    UndoItem* item = AddEntityItem(kUndoWholeEntity, entity);
    if (!item)
        return 0;
    Transform identity;
    item->second = entity->Duplicate(&identity);
    return 1;
}

int16_t UndoList::RecordPoints(DrawingEntity* entity) {
    if (!entity)
        return 0;
    if (!entity->points)
        return 1;
    UndoItem* item = AddEntityItem(kUndoPoints, entity);
    if (!item)
        return 0;
    item->savedPoints = CopyArray(entity->points, entity->pointCount);
    if (item->savedPoints)
        item->count = entity->pointCount;
    if (entity->attributes.kind == 3) {
        item->savedMeshVertices = CopyArray(entity->floatPoints, entity->floatPointCount);
        if (item->savedMeshVertices)
            item->value = entity->floatPointCount;
    }
    return 1;
}

int16_t UndoList::RecordAttributes(DrawingEntity* entity) {
    if (!entity)
        return 0;
    UndoItem* item = AddEntityItem(kUndoAttributes, entity);
    if (!item)
        return 0;
    item->savedAttributes = new (std::nothrow) EntityAttributes(entity->attributes);
    // The own name is edited beside the attributes (a rename in Object Info), so it is kept with them.
    if (entity->name)
        item->savedName = new (std::nothrow) String(*entity->name);
    return 1;
}

int16_t UndoList::RecordCreation(DrawingEntity* entity, int32_t flags) {
    if (!entity)
        return 0;
    UndoItem* item = AddEntityItem(kUndoCreation, nullptr);
    if (!item)
        return 0;
    item->second = entity;
    item->count = flags;
    AttachToActiveAuxView(entity);
    if (!(flags & 1) && IsViewScalable(entity) && !(entity->attributes.stateBits & kStateUnscaled)) {
        if (entity->ScaleLineAttributes(GetAuxViewScale(0), 0) != 0) {
            entity->Display(5);
            entity->Regenerate();
            entity->Display(5);
        }
    }
    return 1;
}

int16_t UndoList::RecordTransformed(DrawingEntity* entity) {
    if (!entity)
        return 0;
    return AddEntityItem(kUndoTransformed, entity) ? 1 : 0;
}

void UndoList::RecordGroupTransform(const Transform& transform) {
    if (undoTail)
        StoreInverse(transform, undoTail->transform);
}

void UndoList::InvertGroupTransform(UndoGroup* group) {
    if (!group)
        return;
    Transform given = group->transform;
    StoreInverse(given, group->transform);
}

int16_t UndoList::RecordStateChange(DrawingEntity* entity, int32_t sub) {
    if (!entity)
        return 0;
    UndoItem* item = AddEntityItem(kUndoStateChange, entity);
    if (!item)
        return 0;
    item->count = sub;
    EntityAttributes& a = entity->attributes;
    switch (sub) {
    case 1:
        a.erased = kErasedUndoable;
        break;
    case 2:
        a.ownerState = 1;
        break;
    case 3:
        a.displayed = 0;
        break;
    case 4:
        a.displayed = 1;
        break;
    case 5:
        a.ownerState = 0;
        break;
    case 6:
        a.selected = 0;
        break;
    case 7:
        a.displayFlags |= 1;
        break;
    case 8:
        a.displayFlags &= ~1;
        break;
    case 10:
        item->value = a.subtype;
        break;
    case 11:
        item->value = a.layer;
        break;
    case 12:
        a.displayFlags |= 4;
        break;
    case 13:
        a.displayFlags &= ~4;
        break;
    case 14:
        item->value = entity->displayOption;
        break;
    case 15:
        // The clip-plane flag is the plane's own byte, which the replay puts back.
        if (const uint8_t* flag = InfinitePlaneFlag(entity))
            item->value = *flag;
        break;
    case 16:
        a.displayFlags |= 2;
        break;
    case 17:
        a.displayFlags &= ~2;
        break;
    default:
        break;
    }
    if (sub == 1 || sub == 5) {
        entity->SetVertexMarks(0, nullptr, 1);
        a.selected = 0;
    }
    return 1;
}

bool UndoList::RecordCommonItem(DrawingEntity* entity, int itemKind, intptr_t mode) {
    switch (itemKind) {
    case 1:
        RecordWholeEntity(entity);
        return true;
    case 2:
        RecordPoints(entity);
        return true;
    case 3:
        RecordAttributes(entity);
        return true;
    case 4:
        RecordCreation(entity, int32_t(mode));
        return true;
    case 6:
        RecordStateChange(entity, int32_t(mode));
        return true;
    default:
        return false;
    }
}

int16_t UndoList::RecordData(DrawingEntity* entity, const void* data, int32_t length, UndoRestoreData restore,
                             UndoCaptureData capture) {
    if (!entity)
        return 0;
    UndoItem* item = AddEntityItem(kUndoData, entity);
    if (!item)
        return 0;
    item->data = CopyArray(static_cast<const uint8_t*>(data), length);
    if (!item->data)
        return 0;
    item->dataLength = length;
    item->restoreData = restore;
    item->captureData = capture;
    return 1;
}

int16_t UndoList::RecordData(DrawingEntity* entity, const void* data, int32_t length, UndoRestoreData restore,
                             UndoCaptureSizedData capture) {
    if (!RecordData(entity, data, length, restore, UndoCaptureData(nullptr)))
        return 0;
    undoTail->lastItem->captureSizedData = capture;
    return 1;
}

int16_t UndoList::RecordLinks(DrawingEntity* entity) {
    if (!entity)
        return 0;
    if (undoTail) {
        for (UndoItem* item = undoTail->firstItem; item; item = item->next) {
            if (item->type == kUndoLinks && item->entity == entity)
                return 1;
        }
    }
    UndoItem* item = AddEntityItem(kUndoLinks, entity);
    if (!item)
        return 0;
    item->savedLinks = CopyLinkChain(entity->links);
    return 1;
}

int16_t UndoList::RecordLinkList(DrawingEntity* entity) {
    if (!entity)
        return 0;
    UndoItem* item = AddEntityItem(kUndoLinkList, entity);
    if (!item)
        return 0;
    item->savedLinks = CopyLinkChain(entity->links);
    return 1;
}

int16_t UndoList::RecordGroupMember(DrawingEntity* group, DrawingEntity* member) {
    UndoItem* item = AddEntityItem(kUndoGroupMember, group);
    if (!item)
        return 0;
    item->second = member;
    return 1;
}

int16_t UndoList::RecordPair(DrawingEntity* entity, DrawingEntity* replacement) {
    UndoItem* item = AddEntityItem(kUndoPair, entity);
    if (!item)
        return 0;
    item->second = replacement;
    return 1;
}

int16_t UndoList::RecordConstraintTransfer(DrawingEntity* newSolid, DrawingEntity* oldSolid) {
    UndoItem* item = AddEntityItem(kUndoConstraintTransfer, newSolid);
    if (!item)
        return 0;
    item->second = oldSolid;
    return 1;
}

int16_t UndoList::RecordObject(UndoObject* object) {
    if (!object)
        return 0;
    UndoItem* item = AddEntityItem(kUndoObjectItem, nullptr);
    if (!item) {
        // The caller handed the object over: it is not leaked when there is no group to take it.
        delete object;
        return 0;
    }
    item->object = object;
    return 1;
}

int16_t UndoList::RecordViewKind() {
    UndoItem* item = AddEntityItem(kUndoViewKind, nullptr);
    if (!item)
        return 0;
    item->second = gWindowView;
    item->value = gWindowView ? gWindowView->attributes.subtype : 0;
    return 1;
}

void UndoList::FreeGroupItems(UndoGroup* group) {
    UndoItem* item = group->firstItem;
    while (item) {
        UndoItem* next = item->next;
        delete item->object;
        if (item->data && item->entity)
            item->entity->RecordUndo(8, reinterpret_cast<intptr_t>(item->data));
        FreeBlock(item->savedPoints);
        FreeBlock(item->savedMeshVertices);
        delete item->savedAttributes;
        delete item->savedName;
        FreeBlock(item->data);
        FreeLinkChain(item->savedLinks);
        if (item->type == kUndoWholeEntity && item->second)
            item->SecondEntity()->DeleteThis(1);
        delete item;
        item = next;
    }
    group->firstItem = group->lastItem = nullptr;
}
