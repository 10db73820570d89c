// Editing a solid: transforms that keep its definition in step with its body, copies and transformed
// duplicates, undo records and snapshots, and detaching it from its history.
#include "Solids/SolidEdit.h"
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisTransform.h"
#include "Foundation/Geometry.h"
#include "Foundation/Memory.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "Model/SnapManager.h"
#include "Model/TransformedCopy.h"
#include "Solids/BodyDisplay.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// The transform's translation row.
Vec3 TranslationOf(const Transform& transform) {
    return Vec3{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
}

// The axes turned and the points moved by the transform.
void TransformPlacement(SolidEntity* solid, const Transform& transform) {
    if (!MirrorPrimitivePlacement(solid, transform)) {
        Vec3 axes[2] = {solid->xAxis, solid->yAxis};
        RotateDirections(2, axes, transform);
        solid->xAxis = axes[0];
        solid->yAxis = axes[1];
    }
    if (solid->points && solid->pointCount > 0)
        TransformPoints(solid->pointCount, solid->points, transform);
}

DynArray* CopyList(const DynArray* list) {
    return list ? new DynArray(*list) : nullptr;
}

// The values that define a solid, between solids and undo snapshots alike.
template <class To, class From>
void CopyDefinition(To& to, const From& from) {
    to.refId1 = from.refId1;
    to.refId2 = from.refId2;
    std::memcpy(to.optionWords, from.optionWords, sizeof to.optionWords);
    to.xAxis = from.xAxis;
    to.yAxis = from.yAxis;
    std::memcpy(to.paramValues, from.paramValues, sizeof to.paramValues);
    to.spareByte = from.spareByte;
    to.displayStyle = from.displayStyle;
    to.solidFlags = from.solidFlags;
    to.isoU = from.isoU;
    to.isoV = from.isoV;
    to.massCategory = from.massCategory;
    to.density = from.density;
}

// The solid's own values that copies and duplicates take over (not its lists, texts, tables, caches or
// body).
void CopyOwnValues(SolidEntity* to, const SolidEntity* from) {
    CopyDefinition(*to, *from);
    to->facetMode = from->facetMode;
    to->reversedNormals = from->reversedNormals;
    to->silhouetteViewStamp = from->silhouetteViewStamp;
    to->silhouetteTicks = from->silhouetteTicks;
    to->regenState = kRegenIdle;
}

} // namespace

void TransformParamsByScale(SolidEntity* solid, const Transform& transform) {
    if (!solid)
        return;
    const double k = transform.m[0][0];
    const int s = solid->attributes.subtype;
    bool lengths[7] = {};
    if (SubtypeInRange(s, 100, 102))
        lengths[0] = true;
    else if (SubtypeInRange(s, 120, 122) || SubtypeInRange(s, 163, 165))
        lengths[0] = lengths[1] = lengths[2] = true;
    else if (SubtypeInRange(s, 130, 132) || SubtypeInRange(s, 135, 137) || SubtypeInRange(s, 150, 152))
        lengths[0] = lengths[1] = true;
    else if (SubtypeInRange(s, 140, 142))
        lengths[0] = lengths[2] = lengths[3] = true;
    else if (SubtypeInRange(s, 160, 162))
        lengths[0] = lengths[3] = true;
    for (int i = 0; i < 7; ++i)
        if (lengths[i])
            solid->paramValues[i] *= k;
}

bool MirrorPrimitivePlacement(SolidEntity* solid, const Transform& transform) {
    if (!solid || transform.GetKind() != kTransformMirror || !solid->points || solid->pointCount < 1)
        return false;
    const int s = solid->attributes.subtype;
    if (s != 120 && s != 130 && s != 132 && s != 135 && s != 140 && s != 150 && s != 160 && s != 162)
        return false;
    const Vec3 n = UnitVector(Cross(solid->xAxis, solid->yAxis));
    Vec3 a = solid->points[0], b = solid->points[0] + n;
    TransformPoint(a, a, transform);
    TransformPoint(b, b, transform);
    // The mirrored normal with new axes about it keeps the placement right-handed.
    MakePerpendicularAxes(b - a, solid->xAxis, solid->yAxis);
    return true;
}

bool CanMoveVertex(const SolidEntity* solid, int index, const Vec3& translation) {
    const int s = solid->attributes.subtype;
    if (index != 2 || (s != 122 && s != 165) || solid->pointCount < 3)
        return true;
    const Vec3 start = solid->points[1], along = solid->points[2] - solid->points[1];
    const double length = along.Length();
    if (length <= 0)
        return false;
    const Vec3 direction = (1.0 / length) * along;
    const Vec3 moved = solid->points[2] + translation - start;
    const double t = Dot(moved, direction);
    return (moved - t * direction).Length() <= 0.0001 && std::fabs(t) >= 0.00001;
}

int16_t TransformFacetsAndCurves(SolidEntity* solid, const Transform& transform, bool withCurves) {
    if (!TransformDisplayData(solid->faceList, &solid->vertexCache, &solid->analysisArrays,
                              {&solid->edgeCurves, &solid->silhouetteCurves, &solid->isoCurves}, transform,
                              withCurves))
        return 0;
    if (solid->body)
        solid->UpdateIdLists(false);
    solid->UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(solid);
    MarkDependentsDirty(0, solid, 1);
    solid->UpdateResultSolid();
    return 1;
}

void CopyDisplayCurvesTransformed(SolidEntity* source, SolidEntity* copy, const Transform& transform) {
    copy->facetMode = 0;
    const FaceListClass* list = source->faceList;
    if (!list && source->attributes.subtype == 53)
        if (SolidEntity* top = FindTopSolid(source))
            list = top->faceList;
    delete copy->faceList;
    copy->faceList = list ? new FaceListClass(*list) : new FaceListClass;
    copy->ClearDisplayData();
    CopyDisplayCurves(source->edgeCurves, copy->edgeCurves, transform);
    AcisSyncEdgeCurveIds(copy);
    CopyDisplayCurves(source->silhouetteCurves, copy->silhouetteCurves, transform);
    CopyDisplayCurves(source->isoCurves, copy->isoCurves, transform);
}

void SolidEntity::Transform(int mode, const ::Transform& transform, void*) {
    // Curves still waiting are made from the body as it stands, before it moves with them.
    MakeWaitingCurves();
    if (mode == 1 && vertexMarkCount > 0) {
        const Vec3 offset = TranslationOf(transform);
        bool stretch = true;
        for (int32_t i = 0; i < vertexMarkCount && stretch; ++i)
            stretch = vertexMarks[i].kind == 1;
        if (stretch) {
            for (int32_t i = 0; i < vertexMarkCount; ++i) {
                const int32_t v = vertexMarks[i].vertex;
                if (v >= 0 && v < pointCount && CanMoveVertex(this, v, offset))
                    points[v] = points[v] + offset;
            }
            Regenerate();
            MarkDependentsDirty(0, this, 1);
            return;
        }
        mode = 2;
    }
    if (mode >= 1 && mode <= 3 && attributes.subtype == 220) {
        // A transformed copy moves by taking the transform into the one its link to its source carries,
        // and is rebuilt from its source through it.
        TransformPlacement(this, transform);
        UpdateCopyTransform(this, transform);
    } else if (mode >= 1 && mode <= 3) {
        TransformPlacement(this, transform);
        TransformEntityBody(this, transform);
        const int16_t kind = transform.GetKind();
        if (kind == kTransformScaling)
            TransformParamsByScale(this, transform);
        if (kind != kTransformMirror && TransformFacetsAndCurves(this, transform, true))
            return;
    }
    Regenerate();
    if (mode != 3)
        MarkDependentsDirty(0, this, 1);
}

int16_t SolidEntity::CopyFrom(DrawingEntity* other) {
    if (!other || other->Kind() != 4)
        return 0;
    auto* source = static_cast<SolidEntity*>(other);
    CopyOwnValues(this, source);
    std::free(extraText1);
    std::free(extraText2);
    extraText1 = extraText2 = nullptr;
    FreeLegacyFacets();
    delete paramTables;
    delete refGeometry;
    paramTables = CopyList(source->paramTables);
    refGeometry = CopyList(source->refGeometry);
    AcisCopyEntityTo(source, this, 0);
    delete faceList;
    faceList = source->faceList ? new FaceListClass(*source->faceList) : nullptr;
    SetPoints(source->points, source->pointCount);
    const uint8_t subtype = attributes.subtype;
    const int32_t id = attributes.entityId;
    attributes.CopyWithNewId(&source->attributes);
    attributes.subtype = subtype;
    attributes.entityId = id;
    return Regenerate();
}

DrawingEntity* SolidEntity::Duplicate(const ::Transform* transform) {
    MakeWaitingCurves();
    const ::Transform identity;
    const ::Transform& t = transform ? *transform : identity;
    auto* copy = new SolidEntity;
    CopyOwnValues(copy, this);
    delete copy->faceList;
    copy->faceList = faceList ? new FaceListClass(*faceList) : nullptr;
    copy->SetPoints(points, pointCount);
    copy->attributes.CopyWithNewId(&attributes);
    copy->displayOption = displayOption; // the transparency byte
    copy->facetMode = 1;
    TransformPlacement(copy, t);
    if (t.GetKind() == kTransformScaling && IsUniformScale(t))
        TransformParamsByScale(copy, t);
    if (IsPrimitive()) {
        copy->Regenerate();
        return copy;
    }
    AcisCopyEntityTo(this, copy, 0);
    switch (t.GetKind()) {
    case kTransformTranslation:
        AcisMoveEntity(copy, TranslationOf(t));
        break;
    case kTransformScaling:
        AcisScaleEntity(copy, t);
        break;
    case kTransformMirror:
        AcisMirrorEntity(copy, t.origin, t.xAxis, t);
        break;
    default:
        AcisTransformEntity(copy, t);
        break;
    }
    // Nothing can rebuild a feature away from its history: the copy is a plain body.
    copy->attributes.subtype = 16;
    if (t.GetKind() != kTransformMirror) {
        CopyDisplayCurvesTransformed(this, copy, t);
        if (TransformFacetsAndCurves(copy, t, false))
            return copy;
    }
    copy->Regenerate();
    return copy;
}

// --- Undo ---

namespace {

// The snapshot of a solid's own values. The undo list copies the block as bytes, so the tables, reference
// geometry and id lists travel as owned copies behind pointers: a restore moves them into the solid, and
// an item that is freed without being restored hands its block back through RecordUndo kind 8.
struct SolidSnapshot {
    uint32_t mark;
    int32_t refId1, refId2;
    int16_t optionWords[4];
    Vec3 xAxis, yAxis;
    double paramValues[7];
    uint8_t spareByte, displayStyle, solidFlags, subtype;
    int16_t isoU, isoV, massCategory;
    double density;
    DynArray* paramTables;
    DynArray* refGeometry;
    DynArray* edgeIds;
    DynArray* faceIds;
    BODY* body; // a plain body's (subtype 16) copy: nothing can rebuild it
};

// Tells a solid snapshot from another kind's data block handed to the release hook.
constexpr uint32_t kSnapshotMark = 0x534f4c53;

SolidSnapshot gSolidSnapshot;

void RestoreSnapshot(DrawingEntity* entity, const void* data, int32_t length) {
    SolidEntity::RestoreFromUndo(entity, data, length);
}

const void* CaptureSnapshot(DrawingEntity* entity) {
    return SolidEntity::SnapshotForUndo(entity);
}

// A body that no solid holds goes through a solid of its own, which deletes it with its ids and facets.
void DeleteLooseBody(BODY* body) {
    if (!body)
        return;
    SolidEntity holder;
    holder.body = body;
}

// Frees what a snapshot owns and forgets it.
void ReleaseSnapshot(SolidSnapshot& s) {
    delete s.paramTables;
    delete s.refGeometry;
    delete s.edgeIds;
    delete s.faceIds;
    DeleteLooseBody(s.body);
    s.paramTables = s.refGeometry = s.edgeIds = s.faceIds = nullptr;
    s.body = nullptr;
}

} // namespace

const void* SolidEntity::SnapshotForUndo(DrawingEntity* entity) {
    if (!entity || entity->Kind() != 4)
        return nullptr;
    auto* solid = static_cast<SolidEntity*>(entity);
    // The static block's pointers were handed over with its last copy: they are not freed here.
    SolidSnapshot& s = gSolidSnapshot;
    s.mark = kSnapshotMark;
    CopyDefinition(s, *solid);
    s.subtype = solid->attributes.subtype;
    s.paramTables = CopyList(solid->paramTables);
    s.refGeometry = CopyList(solid->refGeometry);
    s.edgeIds = new DynArray(solid->edgeIds);
    s.faceIds = new DynArray(solid->faceIds);
    s.body = nullptr;
    if (solid->attributes.subtype == 16 && solid->body) {
        SolidEntity holder;
        AcisCopyEntityTo(solid, &holder, 0);
        s.body = holder.body;
        holder.body = nullptr;
    }
    return &gSolidSnapshot;
}

int16_t SolidEntity::RestoreFromUndo(DrawingEntity* entity, const void* data, int32_t length) {
    if (!entity || entity->Kind() != 4 || !data || length < int32_t(sizeof(SolidSnapshot)))
        return 0;
    auto* solid = static_cast<SolidEntity*>(entity);
    // The undo list frees the block right after this call: what it owns moves into the solid.
    auto* s = static_cast<SolidSnapshot*>(const_cast<void*>(data));
    if (s->mark != kSnapshotMark)
        return 0;
    solid->FreeFacets();
    CopyDefinition(*solid, *s);
    // The subtype belongs to the definition: a hole made counterbored is plain again after its undo.
    solid->attributes.subtype = s->subtype;
    delete solid->paramTables;
    delete solid->refGeometry;
    solid->paramTables = s->paramTables;
    solid->refGeometry = s->refGeometry;
    if (s->edgeIds)
        solid->edgeIds = *s->edgeIds;
    if (s->faceIds)
        solid->faceIds = *s->faceIds;
    delete s->edgeIds;
    delete s->faceIds;
    s->paramTables = s->refGeometry = s->edgeIds = s->faceIds = nullptr;
    if (solid->attributes.subtype == 16) {
        if (s->body) {
            AcisDeleteBody(solid);
            solid->body = s->body;
            s->body = nullptr;
        }
        MarkDependentsDirty(0, solid, 0);
    } else {
        // Anything but a plain body rebuilds from the values it got back.
        MarkDependentsDirty(1, solid, 0);
    }
    DeleteLooseBody(s->body);
    s->body = nullptr;
    return 1;
}

void SolidEntity::RecordUndo(int itemKind, intptr_t mode) {
    if (itemKind == 8) {
        // An undo item gives back a snapshot block it is about to free.
        auto* block = reinterpret_cast<SolidSnapshot*>(mode);
        if (block && block->mark == kSnapshotMark)
            ReleaseSnapshot(*block);
        return;
    }
    if (!gUndoList)
        return;
    switch (itemKind) {
    case 5:
        return;
    case 6:
        gUndoList->RecordStateChange(this, int32_t(mode));
        if (mode == 2) {
            ClearEdgeCurves();
            ClearSilhouetteCurves();
            FreeFacets();
        }
        return;
    case 7: {
        SnapshotForUndo(this);
        if (!gUndoList->RecordData(this, &gSolidSnapshot, int32_t(sizeof(SolidSnapshot)), RestoreSnapshot,
                                   CaptureSnapshot))
            ReleaseSnapshot(gSolidSnapshot);
        gUndoList->RecordPoints(this);
        return;
    }
    default:
        RecordCommonUndoItem(this, itemKind, mode);
        return;
    }
}

int16_t SolidEntity::DetachLinks(bool withUndo, bool resetMade) {
    DrawingEntity* base = FindBaseSolid(this);
    // The base and the solids made from it, in history order.
    DynArray chain;
    if (base && base->Kind() == 4) {
        chain.Append(base);
        CollectSolidChain(static_cast<SolidEntity*>(base), &chain);
    }
    DrawingEntity::DetachLinks(withUndo, resetMade);
    if (!IsPrimitive()) {
        if (withUndo)
            RecordUndo(6, 10);
        attributes.subtype = 16;
    }
    for (int i = 0; i < chain.GetCount(); ++i) {
        auto* member = static_cast<DrawingEntity*>(chain.At(i));
        if (member == this || member->Kind() != 4 || member->attributes.ownerState == 0 || member->IsErased())
            continue;
        if (withUndo)
            member->RecordUndo(6, 1);
        member->attributes.erased = kErasedUndoable;
    }
    solidFlags &= uint8_t(~(kSolidRegenFailed | kSolidBodyFromOwner));
    return base != nullptr && base != this ? 1 : 0;
}
