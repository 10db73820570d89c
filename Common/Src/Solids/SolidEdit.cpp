// Editing a solid: transforms that keep its definition in step with its body, copies and transformed
// duplicates, undo records and snapshots, and detaching it from its history.
#include "Solids/SolidEdit.h"
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisTransform.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "Model/SnapManager.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

bool InRange(int subtype, int first, int last) {
    return subtype >= first && subtype <= last;
}

Vec3 Unit(const Vec3& v) {
    Vec3 out;
    Vec3 copy = v;
    return copy.Normalize(out);
}

// The transform's translation row.
Vec3 TranslationOf(const Transform& transform) {
    return Vec3{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
}

bool UniformScale(const Transform& transform) {
    const double a = transform.m[0][0], b = transform.m[1][1], c = transform.m[2][2];
    return std::fabs(a - b) < 1e-12 && std::fabs(b - c) < 1e-12;
}

// The kernel operation that fits the transform's kind.
void TransformBody(SolidEntity* solid, const Transform& transform) {
    switch (transform.GetKind()) {
    case kTransformTranslation:
        AcisMoveEntity(solid, TranslationOf(transform));
        break;
    case kTransformRotation:
        // A rotation that does not describe its axis is applied by its matrix.
        if (transform.xAxis.Length() > 0)
            AcisRotateEntity(solid, transform.origin, transform.xAxis, transform.angle);
        else
            AcisTransformEntity(solid, transform);
        break;
    case kTransformScaling:
        AcisScaleEntity(solid, transform);
        break;
    case kTransformMirror:
        AcisMirrorEntity(solid, transform.origin, transform.xAxis, transform);
        break;
    case kTransformCoordinateSystem:
        AcisAlignEntity(solid, transform.origin, transform.xAxis, transform.yAxis);
        break;
    default:
        AcisTransformEntity(solid, transform);
        break;
    }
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

// The solid's own values that copies and duplicates take over (not its lists, texts, tables, caches or
// body).
void CopyOwnValues(SolidEntity* to, const SolidEntity* from) {
    to->refId1 = from->refId1;
    to->refId2 = from->refId2;
    std::memcpy(to->optionWords, from->optionWords, sizeof to->optionWords);
    to->xAxis = from->xAxis;
    to->yAxis = from->yAxis;
    std::memcpy(to->paramValues, from->paramValues, sizeof to->paramValues);
    to->spareByte = from->spareByte;
    to->displayStyle = from->displayStyle;
    to->facetMode = from->facetMode;
    to->reversedNormals = from->reversedNormals;
    to->isoU = from->isoU;
    to->isoV = from->isoV;
    to->silhouetteViewStamp = from->silhouetteViewStamp;
    to->silhouetteTicks = from->silhouetteTicks;
    to->regenState = kRegenIdle;
    to->massCategory = from->massCategory;
    to->density = from->density;
    to->solidFlags = from->solidFlags;
}

void CopyCurves(const DynArray& from, DynArray& to, const Transform& transform) {
    for (int i = 0; i < from.GetCount(); ++i) {
        DrawingEntity* curve = *static_cast<DrawingEntity* const*>(from.At(i));
        if (DrawingEntity* copy = curve ? curve->Duplicate(&transform) : nullptr)
            to.Append(&copy);
    }
}

} // namespace

void TransformParamsByScale(SolidEntity* solid, const Transform& transform) {
    if (!solid)
        return;
    const double k = transform.m[0][0];
    const int s = solid->attributes.subtype;
    bool lengths[7] = {};
    if (InRange(s, 100, 102))
        lengths[0] = true;
    else if (InRange(s, 120, 122) || InRange(s, 163, 165))
        lengths[0] = lengths[1] = lengths[2] = true;
    else if (InRange(s, 130, 132) || InRange(s, 135, 137) || InRange(s, 150, 152))
        lengths[0] = lengths[1] = true;
    else if (InRange(s, 140, 142))
        lengths[0] = lengths[2] = lengths[3] = true;
    else if (InRange(s, 160, 162))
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
    const Vec3 n = Unit(Cross(solid->xAxis, solid->yAxis));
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
    if (transform.GetKind() == kTransformScaling && !UniformScale(transform))
        return 0;
    if (FaceListClass* list = solid->faceList)
        for (int i = 0; i < list->GetFaceCount(); ++i) {
            TransformFloatPoints(list->GetPointCount(i), list->GetFacePoints(i), transform);
            RotateFloatDirections(list->GetNormalCount(i), list->GetFaceNormals(i), transform);
        }
    if (withCurves)
        for (DynArray* curves : {&solid->edgeCurves, &solid->silhouetteCurves, &solid->isoCurves})
            for (int i = 0; i < curves->GetCount(); ++i)
                (*static_cast<DrawingEntity**>(curves->At(i)))->Transform(3, transform, nullptr);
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
    CopyCurves(source->edgeCurves, copy->edgeCurves, transform);
    CopyCurves(source->silhouetteCurves, copy->silhouetteCurves, transform);
    CopyCurves(source->isoCurves, copy->isoCurves, transform);
}

void SolidEntity::Transform(int mode, const ::Transform& transform, void*) {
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
    if (mode >= 1 && mode <= 3) {
        TransformPlacement(this, transform);
        TransformBody(this, transform);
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
    const ::Transform identity;
    const ::Transform& t = transform ? *transform : identity;
    auto* copy = new SolidEntity;
    CopyOwnValues(copy, this);
    delete copy->faceList;
    copy->faceList = faceList ? new FaceListClass(*faceList) : nullptr;
    copy->SetPoints(points, pointCount);
    copy->attributes.CopyWithNewId(&attributes);
    copy->facetMode = 1;
    TransformPlacement(copy, t);
    if (t.GetKind() == kTransformScaling && UniformScale(t))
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

// The snapshot of a solid's own values: plain data of a fixed size, so that the undo list can copy it and
// capture the current values in the same block when it redoes.
struct SolidSnapshot {
    int32_t refId1, refId2;
    int16_t optionWords[4];
    Vec3 xAxis, yAxis;
    double paramValues[7];
    uint8_t spareByte, displayStyle, solidFlags, subtype;
    int16_t isoU, isoV, massCategory;
    double density;
};

SolidSnapshot gSnapshot;

void RestoreSnapshot(DrawingEntity* entity, const void* data, int32_t length) {
    SolidEntity::RestoreFromUndo(entity, data, length);
}

const void* CaptureSnapshot(DrawingEntity* entity) {
    return SolidEntity::SnapshotForUndo(entity);
}

} // namespace

const void* SolidEntity::SnapshotForUndo(DrawingEntity* entity) {
    if (!entity || entity->Kind() != 4)
        return nullptr;
    const auto* solid = static_cast<const SolidEntity*>(entity);
    SolidSnapshot& s = gSnapshot;
    s.refId1 = solid->refId1;
    s.refId2 = solid->refId2;
    std::memcpy(s.optionWords, solid->optionWords, sizeof s.optionWords);
    s.xAxis = solid->xAxis;
    s.yAxis = solid->yAxis;
    std::memcpy(s.paramValues, solid->paramValues, sizeof s.paramValues);
    s.spareByte = solid->spareByte;
    s.displayStyle = solid->displayStyle;
    s.solidFlags = solid->solidFlags;
    s.subtype = solid->attributes.subtype;
    s.isoU = solid->isoU;
    s.isoV = solid->isoV;
    s.massCategory = solid->massCategory;
    s.density = solid->density;
    return &gSnapshot;
}

int16_t SolidEntity::RestoreFromUndo(DrawingEntity* entity, const void* data, int32_t length) {
    if (!entity || entity->Kind() != 4 || !data || length < int32_t(sizeof(SolidSnapshot)))
        return 0;
    auto* solid = static_cast<SolidEntity*>(entity);
    SolidSnapshot s;
    std::memcpy(&s, data, sizeof s);
    solid->FreeFacets();
    solid->refId1 = s.refId1;
    solid->refId2 = s.refId2;
    std::memcpy(solid->optionWords, s.optionWords, sizeof s.optionWords);
    solid->xAxis = s.xAxis;
    solid->yAxis = s.yAxis;
    std::memcpy(solid->paramValues, s.paramValues, sizeof s.paramValues);
    solid->spareByte = s.spareByte;
    solid->displayStyle = s.displayStyle;
    solid->solidFlags = s.solidFlags;
    solid->isoU = s.isoU;
    solid->isoV = s.isoV;
    solid->massCategory = s.massCategory;
    solid->density = s.density;
    // A plain body keeps its body; anything else rebuilds from the values it got back.
    MarkDependentsDirty(solid->attributes.subtype == 16 ? 0 : 1, solid, 0);
    return 1;
}

void SolidEntity::RecordUndo(int itemKind, intptr_t mode) {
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
        // A plain body cannot be rebuilt from its values: its body goes with the record as a whole copy.
        if (attributes.subtype == 16)
            gUndoList->RecordWholeEntity(this);
        const void* snapshot = SnapshotForUndo(this);
        gUndoList->RecordData(this, snapshot, int32_t(sizeof(SolidSnapshot)), RestoreSnapshot,
                              CaptureSnapshot);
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
    std::vector<SolidEntity*> chain;
    if (base && base->Kind() == 4) {
        // The base and the solids made from it, in history order.
        DrawingEntity* at = base;
        for (int step = 0; at && step < 99999; ++step) {
            if (at->Kind() == 4 && at != this)
                chain.push_back(static_cast<SolidEntity*>(at));
            at = FindHistorySuccessor(at, 1, true);
        }
    }
    DrawingEntity::DetachLinks(withUndo, resetMade);
    if (!IsPrimitive()) {
        if (withUndo)
            RecordUndo(6, 10);
        attributes.subtype = 16;
    }
    for (SolidEntity* solid : chain)
        if (solid->attributes.ownerState != 0 && !solid->IsErased()) {
            if (withUndo)
                solid->RecordUndo(6, 1);
            solid->attributes.erased = kErasedUndoable;
        }
    solidFlags &= uint8_t(~(kSolidRegenFailed | kSolidBodyFromOwner));
    return base != nullptr && base != this ? 1 : 0;
}
