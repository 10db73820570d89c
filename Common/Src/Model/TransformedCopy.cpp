// Transformed copies: making them, reading and composing the transform their link carries, and
// rebuilding their bodies.
#include "Model/TransformedCopy.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisTransform.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LinkRecords.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Solids/SolidServices.h"

#include <cstring>
#include <new>

namespace {

// Ties a copy to its source through a link node that stores the transform as raw bytes, so the
// copy's body can be rebuilt at will. MakeTransformedCopy duplicates the source, creates the link
// and then writes the transform into the copy's node; the two other makers add their own
// conditions around it. SetCopyTransform and UpdateCopyTransform change only that stored
// transform, and RegenerateTransformedCopy later applies it to a fresh copy of the source's body.
// Readers find the node through CopyNode and accept a payload only when its size is exactly right.
constexpr int kSolid = 4;
constexpr int kPoint = 8;
constexpr int kSurface = 15;
static_assert(sizeof(Transform) == kTransformPayloadSize, "the link payload holds one whole Transform");

// The copy's node that points at its source.
EntityLink* CopyNode(const DrawingEntity* copy) {
    // A null copy gives a null node, which ReadPayload accepts, so the read functions need no null
    // check of their own.
    if (!copy)
        return nullptr;
    for (EntityLink* node = copy->links; node; node = node->next) {
        // End 2 is the copy's side of the link, and node->other is then the source. The kind alone
        // is not enough, since an entity can be the source of one copy link and the copy in
        // another. The first match wins.
        if (node->kind == kLinkCopy && node->end == 2)
            return node;
    }
    return nullptr;
}

bool ReadPayload(const EntityLink* node, Transform& out) {
    if (!node || !node->payload || node->payloadSize != kTransformPayloadSize)
        return false;
    std::memcpy(static_cast<void*>(&out), node->payload, sizeof(Transform));
    return true;
}

void WritePayload(EntityLink* node, const Transform& transform) {
    // A payload of the right size is reused in place. The node itself must not be null.
    if (!node->payload || node->payloadSize != kTransformPayloadSize) {
        delete[] node->payload;
        // The size drops to 0 before the allocation, so a failed one leaves a null payload of size
        // 0, which ReadPayload rejects.
        node->payloadSize = 0;
        node->payload = new (std::nothrow) uint8_t[kTransformPayloadSize];
        if (!node->payload)
            return;
        node->payloadSize = kTransformPayloadSize;
    }
    std::memcpy(node->payload, static_cast<const void*>(&transform), sizeof(Transform));
}

bool IsCopy(const DrawingEntity* entity) {
    int kind = entity->attributes.kind;
    uint8_t subtype = entity->attributes.subtype;
    return (kind == kSolid && subtype == kSolidCopySubtype) ||
           (kind == kSurface && subtype == kSurfaceCopySubtype);
}

void MarkResultSolidDirty(DrawingEntity* copy) {
    if (copy->attributes.kind != kSolid)
        return;
    DrawingEntity* result = GetResultSolid(copy, false);
    // A solid that is its own result is left alone; only a separate result solid has its
    // dependents marked.
    if (result && result != copy)
        MarkDependentsDirty(1, result, 1);
}

void SetSelected(DrawingEntity* entity, bool on) {
    if (gSelection) {
        if (on)
            gSelection->SelectEntity(entity, false, 1, true);
        else
            gSelection->DeselectEntity(entity, false, 0, true);
    }
    // The flag is set even without a selection set, because HasSelectedInput reads the flag and
    // not the set.
    entity->attributes.selected = on ? 1 : 0;
}

} // namespace

void GetCopyTransform(Transform& out, const DrawingEntity* copy) {
    // A missing or wrongly sized payload gives the identity too, not just a missing link.
    if (!ReadPayload(CopyNode(copy), out))
        out.SetIdentity();
}

int16_t GetCopyTransformKind(const DrawingEntity* copy, Transform* out, DrawingEntity** source) {
    EntityLink* node = CopyNode(copy);
    Transform stored;
    // On this path neither out nor source is written, so a caller must preset source, as
    // RegenerateTransformedCopy does with null.
    if (!ReadPayload(node, stored))
        return 0;
    if (out)
        *out = stored;
    if (source)
        *source = node->other;
    return stored.kind;
}

void DescribeCopyTransform(const DrawingEntity* copy, String& out) {
    EntityLink* node = CopyNode(copy);
    if (!node)
        return;
    Transform stored;
    int kind = ReadPayload(node, stored) ? stored.kind : 0;
    // This text stays for the identity, an unreadable payload and kinds not listed below.
    uint32_t number = StringNo(3975);
    switch (kind) {
    case kTransformTranslation:
        number = StringNo(3970);
        break;
    case kTransformRotation:
        number = StringNo(3972);
        break;
    case kTransformScaling:
        number = StringNo(3971);
        break;
    case kTransformMirror:
        number = StringNo(3973);
        break;
    case kTransformAlign:
        number = StringNo(3974);
        break;
    default:
        break;
    }
    out = StringRef(number).GetString();
}

int16_t MakeTransformedCopy(DrawingEntity* source, DrawingEntity*& out, const Transform& transform,
                            int linkFlags, bool addToDrawing) {
    if (!source)
        return 0;
    DrawingEntity* copy = source->Duplicate(&transform);
    if (!copy)
        return 0;
    // Cleared only once the duplicate exists. As the answer is 0 in every case, callers must
    // preset out to null and test it afterwards.
    out = nullptr;
    int kind = copy->attributes.kind;
    // A point keeps its point; every other copy is rebuilt from its source's body.
    if (kind != kPoint)
        copy->SetPoints(nullptr, 0);
    if (kind == kSolid)
        copy->attributes.subtype = kSolidCopySubtype;
    else if (kind == kPoint)
        copy->attributes.subtype = kPointCopySubtype;
    else if (kind == kSurface)
        copy->attributes.subtype = kSurfaceCopySubtype;
    if (addToDrawing && gDrawing)
        gDrawing->AddEntity(copy);
    if (kind == kSolid) {
        ClearSolidFlagBits(copy, 0x05);
        CreateLink(source, copy, kLinkCopy, 0, linkFlags);
        if (linkFlags == kLinkOwned)
            CopyEntityAttributes(source, copy);
    } else {
        // linkFlags counts only for solids; points and surfaces get a dependent link whatever was
        // passed.
        CreateLink(source, copy, kLinkCopy, 0, kLinkDependent);
    }
    // The node to write to exists only after CreateLink, so the transform has to be stored last.
    if (EntityLink* node = CopyNode(copy))
        WritePayload(node, transform);
    out = copy;
    return 0;
}

int16_t MakeTransformedCopyOf(DrawingEntity* entity, DrawingEntity*& out, const Transform& transform) {
    out = entity;
    if (!entity)
        return 0;
    int kind = entity->attributes.kind;
    if (kind != kSolid && kind != kSurface)
        return 0;
    DrawingEntity* source = entity;
    bool fromResult = false;
    if (kind == kSolid) {
        if (DrawingEntity* result = GetResultSolid(entity, true)) {
            source = result;
            fromResult = true;
        }
    }
    DrawingEntity* copy = nullptr;
    MakeTransformedCopy(source, copy, transform, kLinkDependent, false);
    if (copy && fromResult)
        copy->attributes.ownerState = 0;
    out = copy;
    // The answer is 1 even if the duplicate could not be made, and out is then null.
    return 1;
}

int16_t HasSelectedInput(const DrawingEntity* entity) {
    if (!entity)
        return 0;
    for (const EntityLink* node = entity->links; node; node = node->next) {
        if (node->end == 2 && node->other && node->other->attributes.selected)
            return 1;
    }
    return 0;
}

int16_t CanTransformCopy(const DrawingEntity* entity, const Transform& transform) {
    if (!entity)
        return 0;
    int kind = entity->attributes.kind;
    if (kind != kSolid && kind != kSurface)
        return 0;
    if (IsCopy(entity)) {
        // Two translations in a row are one translation of the source: move the copy instead.
        Transform stored;
        GetCopyTransform(stored, entity);
        return !(stored.kind == kTransformTranslation && transform.kind == kTransformTranslation);
    }
    // A surface that is not itself a copy qualifies only if at least one other entity is linked in
    // as its input.
    if (kind == kSurface) {
        for (const EntityLink* node = entity->links; node; node = node->next) {
            if (node->end == 2 && node->other)
                return 1;
        }
        return 0;
    }
    // Solids follow the opposite rule: those with construction history, or with subtype 16, are
    // turned down.
    return !HasConstructionHistory(entity) && entity->attributes.subtype != 16;
}

int16_t MakeAssociativeCopy(DrawingEntity* entity, DrawingEntity*& out, const Transform& transform,
                            bool checkInputs, bool consumeSource, int16_t copyMode) {
    // A refusal returns 0 with out still naming the entity itself.
    out = entity;
    if (!entity)
        return 0;
    int kind = entity->attributes.kind;
    if (kind != kSolid && kind != kSurface)
        return 0;
    if (checkInputs && HasSelectedInput(entity))
        return 0;
    // A nonzero copyMode lets any solid through without CanTransformCopy; surfaces must pass that
    // test in every mode.
    bool allowed = kind == kSolid ? (copyMode != 0 || CanTransformCopy(entity, transform))
                                  : CanTransformCopy(entity, transform) != 0;
    if (!allowed)
        return 0;
    DrawingEntity* copy = nullptr;
    MakeTransformedCopy(entity, copy, transform, kind == kSolid ? kLinkOwned : kLinkDependent, true);
    if (!copy)
        return 0;
    out = copy;
    copy->RecordUndo(4, 0);
    if (consumeSource)
        entity->RecordUndo(6, 2);
    SetSelected(copy, true);
    // Recorded before the source's selected flag is cleared on the next step, so the undo item is
    // taken while the flag is unchanged.
    if (consumeSource)
        entity->RecordUndo(6, 6);
    // Runs whether or not the source is consumed, so the selection moves to the copy in both
    // cases.
    SetSelected(entity, false);
    SetCopyMode(copy, copyMode);
    return 1;
}

int16_t SetCopyTransform(DrawingEntity* copy, const Transform& transform) {
    EntityLink* node = CopyNode(copy);
    if (!node)
        return 0;
    WritePayload(node, transform);
    // WritePayload reports nothing itself; a null payload here means its allocation failed.
    return node->payload ? 1 : 0;
}

int16_t UpdateCopyTransform(DrawingEntity* copy, const Transform& delta) {
    EntityLink* node = CopyNode(copy);
    if (!node)
        return 0;
    Transform stored;
    // With nothing readable stored, the delta is composed onto the identity.
    if (!ReadPayload(node, stored))
        stored.SetIdentity();
    int16_t storedKind = stored.kind;
    Vec3 storedOrigin = stored.origin;
    Transform product;
    // The stored transform is the first operand and the delta the second; the order matters, since
    // transforms do not commute in general.
    MultiplyTransforms(product, stored, delta);
    switch (delta.kind) {
    case kTransformRotation:
    case kTransformScaling:
    case kTransformMirror:
        break;
    case kTransformTranslation:
        // The origins are added directly, replacing the product's: a stored origin of (10, 0, 0)
        // and a delta of (0, 5, 0) give (10, 5, 0).
        product.origin = Vec3{storedOrigin.x + delta.origin.x, storedOrigin.y + delta.origin.y,
                              storedOrigin.z + delta.origin.z};
        break;
    default:
        // An align delta on a stored identity stays an align. On a stored rotation the product is
        // also marked align, so RegenerateTransformedCopy takes its default branch and applies the
        // whole transform instead of only a rotation's origin, axis and angle.
        if (storedKind == kTransformIdentity)
            product.kind = delta.kind;
        else if (storedKind == kTransformTranslation && delta.kind == kTransformTranslation)
            product.kind = kTransformTranslation;
        else
            product.kind = kTransformAlign;
        break;
    }
    WritePayload(node, product);
    MarkResultSolidDirty(copy);
    return 1;
}

int16_t RegenerateTransformedCopy(DrawingEntity* copy) {
    Transform t;
    DrawingEntity* source = nullptr;
    int16_t kind = GetCopyTransformKind(copy, &t, &source);
    if (!source)
        return 0;
    // Each rebuild starts from the source's body, so the transform does not pile up: a move by 10
    // regenerated twice is still a move by 10.
    AcisCopyEntityTo(source, copy, 0);
    int16_t result;
    // Each named kind has its own operation and passes the parts it needs; identity, align and
    // other kinds go through the general transform.
    switch (kind) {
    case kTransformTranslation:
        result = AcisMoveEntity(copy, t.origin);
        break;
    case kTransformRotation:
        result = AcisRotateEntity(copy, t.origin, t.xAxis, t.angle);
        break;
    case kTransformScaling:
        result = AcisScaleEntity(copy, t);
        break;
    case kTransformMirror:
        result = AcisMirrorEntity(copy, t.origin, t.xAxis, t);
        break;
    default:
        result = AcisTransformEntity(copy, t);
        break;
    }
    // Done after the body has changed, so dependents of the result solid are marked against the
    // new shape.
    MarkResultSolidDirty(copy);
    return result;
}
