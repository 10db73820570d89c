// The transform engine: applies one transform to the targets in place or as copies, keeps solids that
// a selected entity depends on, converts circles under a non-uniform scale, moves marked vertices only,
// and undoes the whole operation when the user breaks it off.
#include "Tools/TransformEngine.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "Curves/ACurveEntity.h"
#include "Curves/NurbDataClass.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/BomDialog.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/TransformedCopy.h"
#include "Solids/SolidHistory.h"
#include "Solids/StoredDirection.h"
#include "UserIo/UndoList.h"

#include <new>
#include <set>

DynArray* gXformTargets = new DynArray();
uint8_t gTransformRunning = 0;

namespace {

constexpr uint8_t kBoundedSurfaceSubtype = 36;
constexpr uint8_t kGridSurfaceSubtype = 225;
constexpr uint8_t kExtrusionSubtype = 4;
// Name, 16-bit value and non-negative double of the result solid.
constexpr int32_t kAllResultProperties = 15;

bool HasVertexMarks(const DrawingEntity* entity) {
    return entity->vertexMarkCount != 0 || entity->vertexMarks != nullptr;
}

uint16_t WorkLayerId() {
    return gLayers ? gLayers->GetWorkLayer() : 0;
}

void Select(DrawingEntity* entity, bool on) {
    if (gSelection) {
        if (on)
            gSelection->SelectEntity(entity, false, 1, true);
        else
            gSelection->DeselectEntity(entity, 1, true, true);
    }
    entity->attributes.selected = on ? 1 : 0;
}

void AddToDrawing(DrawingEntity* entity) {
    if (gDrawing)
        gDrawing->AddEntity(entity);
}

// The entities that follow this one: the other ends of the links it made.
template <typename Visit>
bool AnyDependent(const DrawingEntity* entity, Visit visit) {
    for (const EntityLink* node = entity->links; node; node = node->next) {
        if (node->end == 1 && node->other && visit(node->other))
            return true;
    }
    return false;
}

bool IsSelectedOrInSelectedGroup(DrawingEntity* entity) {
    if (entity->attributes.selected)
        return true;
    if (entity->attributes.ownerState != 2)
        return false;
    for (const EntityLink* node = entity->links; node; node = node->next) {
        if (node->kind == kLinkGroupMember && node->end == 1 && node->other &&
            node->other->attributes.selected)
            return true;
    }
    return false;
}

// A kernel NURB curve of the circle's or ellipse's edge with its properties, not in the drawing; null when
// the edge gives no NURB data or the curve does not regenerate.
DrawingEntity* NurbCurveOf(DrawingEntity* entity) {
    NurbDataClass data;
    if (!AcisEdgeToNurbData(entity, &data, 1))
        return nullptr;
    auto* curve = new (std::nothrow) ACurveEntity(data);
    if (!curve)
        return nullptr;
    CopyEntityProperties(entity, curve);
    if (!curve->Regenerate()) {
        delete curve;
        return nullptr;
    }
    return curve;
}

void TransformMarkedVertices(DrawingEntity* entity, const Transform& transform) {
    if (transform.kind == kTransformTranslation) {
        entity->Transform(1, transform, nullptr);
        return;
    }
    for (int32_t i = 0; i < entity->vertexMarkCount; ++i) {
        const int32_t index = entity->vertexMarks[i].vertex;
        if (index < 0 || index >= entity->pointCount)
            continue;
        Vec3 moved;
        TransformPoint(moved, entity->points[index], transform);
        entity->points[index] = moved;
    }
    entity->Regenerate();
}

void TransformMarkedEntities(const Transform& transform, int16_t copy) {
    for (int i = 0; i < gXformTargets->GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(gXformTargets, i);
        if (!entity || !HasVertexMarks(entity))
            continue;
        if (!copy) {
            entity->RecordUndo(entity->points ? 2 : 7, 0);
            entity->Display(0);
            TransformMarkedVertices(entity, transform);
            entity->Display(1);
            continue;
        }
        const Transform identity;
        DrawingEntity* duplicate = entity->Duplicate(&identity);
        if (!duplicate)
            continue;
        for (int32_t m = 0; m < entity->vertexMarkCount; ++m)
            duplicate->AddVertexMark(entity->vertexMarks[m].vertex, entity->vertexMarks[m].kind);
        duplicate->SetLayer(WorkLayerId());
        TransformMarkedVertices(duplicate, transform);
        AddToDrawing(duplicate);
        Select(entity, false);
        duplicate->Display(1);
        duplicate->RecordUndo(4, 1);
    }
}

// The attribute block's scratch word marks an extrusion whose direction this operation already turned.
int16_t& DirectionsRotatedMark(DrawingEntity* entity) {
    return entity->attributes.linkCount;
}

void ClearDirectionsRotatedMarks() {
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (node->entity)
            DirectionsRotatedMark(node->entity) = 0;
}

// An extrusion of a bounded surface made from the rotated entity keeps its direction apart from its
// profile, so the rotation has to turn it too; the mark keeps an extrusion that several rotated curves
// reach from turning more than once.
void RotateStoredDirections(DrawingEntity* entity, const Transform& transform) {
    if (transform.kind != kTransformRotation)
        return;
    AnyDependent(entity, [&transform](DrawingEntity* surface) {
        if (surface->attributes.kind != kSurfaceKind || surface->attributes.subtype != kBoundedSurfaceSubtype)
            return false;
        AnyDependent(surface, [&transform](DrawingEntity* solid) {
            if (solid->attributes.kind != kSolidKind || solid->attributes.subtype != kExtrusionSubtype ||
                DirectionsRotatedMark(solid) != 0)
                return false;
            Vec3 direction;
            GetStoredDirection(solid, &direction);
            RotateDirections(1, &direction, transform);
            solid->RecordUndo(7, 0);
            SetStoredDirection(solid, direction);
            DirectionsRotatedMark(solid) = 1;
            return false;
        });
        return false;
    });
}

bool RegenerateAfterTransform(DynArray* list, int16_t copy, const Transform& transform) {
    if (copy)
        return true;
    ClearDirectionsRotatedMarks();
    bool dependents = false;
    for (int i = 0; i < list->GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(list, i);
        if (!entity || HasVertexMarks(entity))
            continue;
        if (HasSelectedDependent(entity, 0))
            dependents = true;
        RotateStoredDirections(entity, transform);
    }
    if ((dependents || AutoRegenOn()) && !RegenerateDrawing(0))
        return false;
    return true;
}

} // namespace

Vec3 UnitOrSame(const Vec3& v) {
    const double length = v.Length();
    return length > 0 ? Vec3{v.x / length, v.y / length, v.z / length} : v;
}

void CollectTransformTargets() {
    gXformTargets->RemoveAll();
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (entity && entity->IsPickable(false) && (entity->attributes.selected || entity->vertexMarks))
            gXformTargets->Append(entity);
    }
}

bool IsNonUniformTransform(const Transform& transform) {
    return transform.kind == kTransformScaling &&
           !(transform.m[0][0] == transform.m[1][1] && transform.m[1][1] == transform.m[2][2]);
}

bool HasSelectedDependent(DrawingEntity* entity, int16_t copy) {
    if (copy || !entity)
        return false;
    const int kind = entity->attributes.kind;
    if (kind != kSolidKind && kind != kSurfaceKind)
        return false;
    return AnyDependent(entity, [](DrawingEntity* dependent) {
        if (dependent->attributes.kind == kSurfaceKind &&
            dependent->attributes.subtype == kBoundedSurfaceSubtype &&
            AnyDependent(dependent, IsSelectedOrInSelectedGroup))
            return true;
        if (dependent->IsPickable(false) && dependent->attributes.selected)
            return true;
        return HasSelectedDependent(dependent, 0);
    });
}

DrawingEntity* ConvertCurveForScale(DrawingEntity* entity, const Transform& transform) {
    if (!entity || !IsNonUniformTransform(transform))
        return entity;
    const int kind = entity->attributes.kind;
    if (kind != kCircleKind && kind != kEllipseKind)
        return entity;
    DrawingEntity* curve = NurbCurveOf(entity);
    if (!curve)
        return entity;
    entity->RecordUndo(6, 1);
    curve->RecordUndo(4, 2);
    if (gUndoList)
        gUndoList->RecordPair(entity, curve);
    ReplaceLinkTarget(entity, curve);
    if (gSelection)
        gSelection->DeselectEntity(entity, 1, true, true);
    entity->attributes.selected = 0;
    AddToDrawing(curve);
    Select(curve, true);
    return curve;
}

int16_t TransformEntity(DrawingEntity* entity, const Transform& transform, int16_t copy, int16_t asInstance,
                        DrawingEntity** result, DynArray* added) {
    if (result)
        *result = nullptr;
    if (!entity || HasVertexMarks(entity) || HasSelectedDependent(entity, copy))
        return 1;
    DrawingEntity* made = nullptr;
    if (!copy) {
        entity->Display(0);
        entity->RecordUndo(7, 0);
        // Solids, points and surfaces may move through a transformed instance, which the rule creates,
        // records and selects in place of the entity.
        DrawingEntity* instance = entity;
        MakeAssociativeCopy(entity, instance, transform, true, true, 0);
        if (instance && instance != entity) {
            made = instance;
        } else {
            if (entity->attributes.kind == kSurfaceKind && gUndoList)
                gUndoList->RecordTransformed(entity);
            DrawingEntity* target = ConvertCurveForScale(entity, transform);
            target->Transform(2, transform, nullptr);
            target->Display(1);
            if (target != entity)
                made = target;
        }
    } else {
        entity->RecordUndo(6, 6);
        DrawingEntity* duplicate = nullptr;
        if (entity->attributes.kind == kSolidKind && asInstance) {
            MakeTransformedCopyOf(entity, duplicate, transform);
        } else {
            // The source stays as it is: a circle under a non-uniform scale is copied as a NURB curve.
            DrawingEntity* source = entity;
            if (IsNonUniformTransform(transform) &&
                (entity->attributes.kind == kCircleKind || entity->attributes.kind == kEllipseKind)) {
                if (DrawingEntity* curve = NurbCurveOf(entity))
                    source = curve;
            }
            duplicate = source->Duplicate(&transform);
            if (source != entity)
                delete source;
        }
        if (!duplicate)
            return 1;
        duplicate->SetLayer(WorkLayerId());
        AddToDrawing(duplicate);
        if (added)
            added->Append(duplicate);
        CopyResultSolidProperties(entity, duplicate, &kAllResultProperties);
        CopyBomRecords(entity, duplicate, nullptr);
        Select(entity, false);
        Select(duplicate, true);
        duplicate->Display(1);
        made = duplicate;
    }
    if (made && made != entity) {
        // The instance rule records the instance's creation itself.
        if (copy)
            made->RecordUndo(4, 1);
        if (result)
            *result = made;
    }
    return 1;
}

int16_t TransformTargets(DynArray* targets, const Transform& transform, int16_t copy,
                         const char16_t* undoText, int16_t asInstance, DynArray* added) {
    BatchSelectionUpdate(1);
    if (undoText)
        BeginUndo(undoText);
    if (gUndoList)
        gUndoList->RecordGroupTransform(transform);
    gTransformRunning = 1;
    bool failed = false;
    for (int i = 0; targets && i < targets->GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(targets, i);
        if (!entity)
            continue;
        DrawingEntity* result = nullptr;
        TransformEntity(entity, transform, copy, asInstance, &result, added);
        if (gAppState && gAppState->interruptCode == kErrorInterrupted) {
            failed = true;
            break;
        }
    }
    gTransformRunning = 0;
    if (!failed)
        TransformMarkedEntities(transform, copy);
    if (undoText)
        EndUndo();
    if (!failed && targets && RegenerateAfterTransform(targets, copy, transform)) {
        BatchSelectionUpdate(2);
        return 1;
    }
    if (gAppState)
        gAppState->interruptCode = 0;
    if (undoText && gUndoList) {
        const uint8_t escape = gAppState ? gAppState->escapeAllowed : 1;
        if (gAppState)
            gAppState->escapeAllowed = 0;
        gUndoList->Undo(1, 2);
        if (gAppState)
            gAppState->escapeAllowed = escape;
    }
    BatchSelectionUpdate(2);
    return 0;
}

Transform TranslationTransform(const Vec3& offset) {
    Transform t;
    t.Translate(t, offset.x, offset.y, offset.z);
    t.SetKind(kTransformTranslation);
    t.SetOrigin(offset);
    return t;
}

Transform ScaleAboutPoint(const Vec3& base, double sx, double sy, double sz) {
    Transform toOrigin = TranslationTransform(Vec3{-base.x, -base.y, -base.z});
    Transform scale;
    scale.Scale(scale, sx, sy, sz);
    Transform back = TranslationTransform(base);
    Transform out;
    MultiplyTransforms(out, toOrigin, scale);
    MultiplyTransforms(out, out, back);
    out.SetKind(kTransformScaling);
    out.SetScale(sx);
    out.SetOrigin(base);
    return out;
}

Transform MirrorThroughPlane(const Vec3& point, const Vec3& normal) {
    Transform toOrigin = TranslationTransform(Vec3{-point.x, -point.y, -point.z});
    Transform mirror;
    MakeMirrorTransform(normal, mirror);
    Transform back = TranslationTransform(point);
    Transform out;
    MultiplyTransforms(out, toOrigin, mirror);
    MultiplyTransforms(out, out, back);
    out.SetKind(kTransformMirror);
    out.SetOrigin(point);
    out.SetXAxis(normal);
    return out;
}

int16_t MoveTargetsBy(int16_t copy, const Vec3* fromTo, const char16_t* undoText) {
    const Vec3 offset{fromTo[1].x - fromTo[0].x, fromTo[1].y - fromTo[0].y, fromTo[1].z - fromTo[0].z};
    return TransformTargets(gXformTargets, TranslationTransform(offset), copy, undoText, 0, nullptr);
}

void DuplicateTargets(DynArray* targets, const Transform& transform, int16_t asInstance,
                      int16_t selectFirst) {
    BatchSelectionUpdate(1);
    bool first = true;
    for (int i = 0; targets && i < targets->GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(targets, i);
        if (!entity)
            continue;
        DrawingEntity* copy = nullptr;
        if (asInstance && entity->attributes.kind == kSolidKind)
            MakeTransformedCopyOf(entity, copy, transform);
        else
            copy = entity->Duplicate(&transform);
        if (!copy)
            continue;
        copy->RecordUndo(4, 1);
        AddToDrawing(copy);
        CopyResultSolidProperties(entity, copy, &kAllResultProperties);
        CopyBomRecords(entity, copy, nullptr);
        if (first && selectFirst && gSelection)
            gSelection->DeselectAll(true);
        first = false;
        Select(copy, true);
        copy->Display(1);
    }
    BatchSelectionUpdate(2);
}
