// Kernel entities of drawing entities.
#include "AcisGEI/AcisBody.h"

#include "AcisGEI/AcisBodyFile.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPatch.h"
#include "AcisGEI/AcisSatFile.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Files/FileValues.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"
#include "Kernel/Facet.h"

#include <cstdio>

namespace {

// The field that holds the entity's kernel entity, or null for kinds without one. The kind byte says
// which class the entity is; the cast checks it, so that a mislabelled entity has no field.
ENTITY** FieldOf(DrawingEntity* entity) {
    if (!entity)
        return nullptr;
    switch (entity->Kind()) {
    case kSolidKind:
        // The body field is handed out as an ENTITY** so that callers can treat all kinds alike.
        // The compiler can then no longer keep other entities out of it, which is why
        // AcisSetEntity tests for a BODY itself.
        if (auto* solid = dynamic_cast<SolidEntity*>(entity))
            return reinterpret_cast<ENTITY**>(&solid->body);
        return nullptr;
    case kSurfaceKind:
        if (auto* surface = dynamic_cast<SurfaceEntity*>(entity))
            return reinterpret_cast<ENTITY**>(&surface->body);
        return nullptr;
    case kInfinitePlaneKind:
        if (auto* plane = dynamic_cast<InfinitePlaneEntity*>(entity))
            return &plane->body;
        return nullptr;
    case kNurbCurveKind:
        if (auto* curve = dynamic_cast<ACurveEntity*>(entity))
            return &curve->kernelEntity;
        return nullptr;
    case kBSplineKind:
        if (auto* spline = dynamic_cast<BSplineEntity*>(entity))
            return &spline->kernelEntity;
        return nullptr;
    // The two curve kinds with a kernelEntity field of their own are caught above, so only the
    // remaining curves get to kernelEdge.
    default:
        if (FamilyOfKind(entity->Kind()) != kCurveFamily)
            return nullptr;
        if (auto* curve = dynamic_cast<CurveEntity*>(entity))
            return &curve->kernelEdge;
        return nullptr;
    }
}

// The entity must not be null; AcisDeleteBody tests that before it calls. These are the facets the
// drawing entity holds, apart from the ones api_delete_entity_facets takes off the kernel entity.
void FreeEntityFacets(DrawingEntity* entity) {
    if (entity->Kind() == kSolidKind) {
        if (auto* solid = dynamic_cast<SolidEntity*>(entity))
            solid->FreeFacets();
    } else if (entity->Kind() == kSurfaceKind) {
        if (auto* surface = dynamic_cast<SurfaceEntity*>(entity))
            surface->FreeFacets();
    }
}

} // namespace

ENTITY* AcisGetEntity(DrawingEntity* entity) {
    ENTITY** field = FieldOf(entity);
    // Null does not tell an empty field from a kind that has no field. Code that needs the
    // difference asks FieldOf, as AcisCopyEntityTo does for its target.
    return field ? *field : nullptr;
}

void AcisSetEntity(DrawingEntity* entity, ENTITY* kernelEntity) {
    // A body is stored only in the fields typed for bodies.
    if (entity && (entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind) && kernelEntity &&
        !is_BODY(kernelEntity))
        return;
    // A null kernelEntity gets past the body test above, and that is how AcisDeleteBody clears the
    // field of a solid or surface.
    if (ENTITY** field = FieldOf(entity))
        *field = kernelEntity;
}

int16_t AcisAttachBody(DrawingEntity* entity, ENTITY* kernelEntity, int16_t renumber) {
    CursorKeeper cursor(GetCursorHandle());
    ENTITY* old = AcisGetEntity(entity);
    // An empty field takes the entity and numbers it, which is the only case where renumber
    // counts. A different old entity is replaced. If the same pointer is bound again, neither
    // branch runs, so the entity is not deleted under its own owner and only its ids are made
    // unique.
    if (!old) {
        AcisSetEntity(entity, kernelEntity);
        AcisNumberBody(kernelEntity, renumber);
    } else if (old != kernelEntity) {
        // The ids go over before the old body is gone.
        AcisTransferIds(old, kernelEntity, 1);
        // This deletes whatever the field holds and then clears it, so the new pointer may be
        // stored only afterwards. Stored earlier, it would be the new entity that gets deleted.
        AcisDeleteBody(entity);
        AcisSetEntity(entity, kernelEntity);
    }
    AcisMakeIdsUnique(kernelEntity);
    return 1;
}

void AcisDeleteEntities(const ENTITY_LIST& list) {
    // The outcomes are not looked at, so one entity that cannot be deleted does not keep the rest
    // of the list alive.
    for (int i = 0; i < list.count(); ++i)
        api_del_entity(list[i]);
}

void AcisDeleteBody(DrawingEntity* entity) {
    if (!entity)
        return;
    // This comes before the field is read, so it also happens for an entity that holds nothing or
    // only the placeholder.
    AcisBodiesAhead::Forget(entity);
    AcisInterruptGuard guard;
    guard.Suspend(0);
    FreeEntityFacets(entity);
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return;
    // An entity still waiting for its body from an older file's kernel data block holds no kernel entity.
    if (kernelEntity == AcisStoredBodyPlaceholder()) {
        // The placeholder is a marker to compare with, so it is dropped from the field without any
        // kernel call on it.
        AcisSetEntity(entity, nullptr);
        return;
    }
    if (entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind) {
        // Ids and kernel facets are reached through the entity, so both must go while it still
        // exists.
        AcisRemoveIds(kernelEntity);
        api_delete_entity_facets(kernelEntity);
    }
    api_del_entity(kernelEntity);
    // The pointer is dangling after the deletion, and AcisGetEntity would hand it out if it stayed
    // in the field.
    AcisSetEntity(entity, nullptr);
}

void AcisCopyEntityTo(DrawingEntity* source, DrawingEntity* target, int16_t renumber) {
    AcisInterruptGuard guard;
    guard.Suspend(0);
    ENTITY* copy = nullptr;
    outcome result = api_copy_entity(AcisGetEntity(source), copy);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return;
    }
    // The copy is numbered while it stands alone. Unlike a replacement through AcisAttachBody, no
    // ids of the target's old entity are carried over to it.
    AcisNumberBody(copy, renumber);
    // A target without a field for the copy cannot hold it.
    if (!FieldOf(target)) {
        // AcisSetEntity would ignore the pointer without a word and the copy would have no owner.
        api_del_entity(copy);
        return;
    }
    // A kernel entity is never shared: one the target still holds would be lost, so it goes first.
    AcisDeleteBody(target);
    AcisSetEntity(target, copy);
}

int16_t AcisCopyBody(DrawingEntity* entity, BODY** copy) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    // An entity that holds an edge or nothing gives 0 without a report; only a failed kernel copy
    // is reported. *copy is written on success alone, so callers set it to null beforehand.
    if (!copy || !kernelEntity || kernelEntity->identity() != BODY_TYPE)
        return 0;
    BODY* made = nullptr;
    outcome result = api_copy_body(static_cast<BODY*>(kernelEntity), made);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    *copy = made;
    return 1;
}

int16_t AcisCleanBody(DrawingEntity* source, DrawingEntity* target, int16_t) {
    BODY* copy = nullptr;
    if (!target || !AcisCopyBody(source, &copy))
        return 0;
    const outcome result = api_clean_body(copy);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        api_del_entity(copy);
        return 0;
    }
    // The target's body goes only after the cleaning has worked, so a failure leaves the target as
    // it was, and source and target may be the same entity. With the field now empty,
    // AcisAttachBody keeps the ids the copy carries instead of transferring the old ones.
    AcisDeleteBody(target);
    return AcisAttachBody(target, copy, 0);
}

int16_t AcisMakeSheetFromFaces(DrawingEntity* source, const int32_t* faceId, DrawingEntity* target) {
    ENTITY_LIST faces;
    if (!faceId || !api_get_faces(AcisGetEntity(source), faces).ok())
        return 0;
    for (int i = 0; i < faces.count(); ++i) {
        auto* face = static_cast<FACE*>(faces[i]);
        if (*faceId != kNoId && AcisGetId(face) != *faceId)
            continue;
        BODY* sheet = nullptr;
        FACE* list[1] = {face};
        // A face that cannot become a sheet does not end the search: the next one that passes the
        // id test is tried, and 0 comes back only when the list is used up.
        if (!api_sheet_from_ff(1, list, sheet).ok())
            continue;
        // Both conditions must hold to skip the conversion. A double-sided face whose containment
        // is not BOTH_OUTSIDE still goes through it.
        if (!(face->sides() == DOUBLE_SIDED && face->cont() == BOTH_OUTSIDE))
            api_body_to_2d(sheet);
        AcisAttachBody(target, sheet, 0);
        return 1;
    }
    return 0;
}

int16_t AcisMakeEntitiesFromBodies(ENTITY* kernelEntity, SolidEntity** solid, SurfaceEntity** surface,
                                   ACurveEntity** curve) {
    if (!is_BODY(kernelEntity))
        return 0;
    ENTITY_LIST faces;
    // A failed face query counts as no faces. A body with neither faces nor edges falls through to
    // the closed test and still becomes a solid or a surface.
    if (!api_get_faces(kernelEntity, faces).ok() || faces.count() == 0) {
        ENTITY_LIST edges;
        if (api_get_edges(kernelEntity, edges).ok() && edges.count() > 0) {
            auto* made = new ACurveEntity;
            AcisAttachBody(made, kernelEntity, 0);
            made->Regenerate();
            if (curve)
                *curve = made;
            return 1;
        }
    }
    if (AcisIsBodyClosed(kernelEntity, 0)) {
        auto* made = new SolidEntity;
        AcisAttachBody(made, kernelEntity, 0);
        made->attributes.subtype = 16;
        made->Regenerate();
        if (solid)
            *solid = made;
        return 1;
    }
    auto* made = new SurfaceEntity;
    AcisAttachBody(made, kernelEntity, 0);
    made->attributes.subtype = 225;
    made->Regenerate();
    if (surface)
        *surface = made;
    return 1;
}

int16_t AcisImportBodyFile(const char16_t* path, SolidEntity** solid, SurfaceEntity** surface,
                           ACurveEntity** curve) {
    // The file holds kernel text data, read through the text data files' access.
    std::FILE* file = OpenTextDrawingFile(path, kFileModeRead);
    if (!file)
        return 0;
    ENTITY_LIST list;
    outcome restored = api_restore_entity_list(file, 1, list);
    // The file is closed before the outcome is judged, so neither path leaves it open.
    CloseTextDrawingFile(file);
    if (restored.ok() && list.count() == 1)
        return AcisMakeEntitiesFromBodies(list[0], solid, surface, curve);
    // Entities the caller cannot take are not left behind.
    for (int i = 0; i < list.count(); ++i)
        api_del_entity(list[i]);
    return 0;
}

int16_t AcisConvertBodyToSpline(DrawingEntity* entity) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    ENTITY* converted = AcisUnhookFacesToSpline(kernelEntity, &entity);
    // Null or the same pointer means there is nothing to bind. Otherwise the attach below finds
    // the old body still in place, moves its ids to the converted one and deletes it. The call
    // above got the address of entity, so the attach uses the pointer as that call left it.
    if (!converted || converted == kernelEntity)
        return 0;
    AcisAttachBody(entity, converted, 0);
    return 1;
}

Vec3& AcisPointFromPosition(Vec3& out, const SPAposition& position) {
    out.x = position.x();
    out.y = position.y();
    out.z = position.z();
    return out;
}

void AcisCopyPoint(double* out, const double* in) {
    // Both arguments must point to three doubles. Copying onto itself is harmless, but ranges
    // shifted against each other would read components already overwritten.
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
}

SPAunit_vector AcisUnitVectorFromPoint(const Vec3& point) {
    // The constructor normalises, so the length is lost: (0, 3, 4) becomes (0, 0.6, 0.8). A zero
    // vector has no direction to give.
    return SPAunit_vector(point.x, point.y, point.z);
}

Vec3& AcisMakePoint(Vec3& out, double x, double y, double z) {
    out.x = x;
    out.y = y;
    out.z = z;
    return out;
}
