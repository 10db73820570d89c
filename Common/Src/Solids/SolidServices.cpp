// Solid and surface services.
#include "Solids/SolidServices.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisPick.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/Regeneration.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

bool SolidHasBody(const DrawingEntity* entity) {
    if (!entity)
        return false;
    // Entities of the drawing reader's placeholders carry a solid's kind without being one.
    if (const auto* solid = dynamic_cast<const SolidEntity*>(entity))
        return solid->body != nullptr;
    if (const auto* surface = dynamic_cast<const SurfaceEntity*>(entity))
        return surface->body != nullptr;
    return false;
}

void ReleaseSolidBody(DrawingEntity* solid) {
    if (dynamic_cast<SolidEntity*>(solid))
        AcisDeleteBody(solid);
}

void CopySolidDisplayProperties(const DrawingEntity* source, DrawingEntity* target) {
    const auto* from = dynamic_cast<const SolidEntity*>(source);
    auto* to = dynamic_cast<SolidEntity*>(target);
    if (from && to) {
        to->displayStyle = from->displayStyle;
        to->isoU = from->isoU;
        to->isoV = from->isoV;
        return;
    }
    const auto* fromSurface = dynamic_cast<const SurfaceEntity*>(source);
    if (auto* toSurface = dynamic_cast<SurfaceEntity*>(target); fromSurface && toSurface)
        toSurface->displayStyle = fromSurface->displayStyle;
}

void CopyEntityAttributes(const DrawingEntity* source, DrawingEntity* target) {
    // A new solid on top of a history: the history's result solid follows at once.
    if (dynamic_cast<const SolidEntity*>(source) && dynamic_cast<SolidEntity*>(target))
        if (auto* result = static_cast<SolidEntity*>(GetResultSolid(target, true))) {
            result->RegenerateResult();
            MarkDependentsDirty(0, result, 0);
        }
    CopyEntityProperties(source, target);
}

void RefreshShadedBody(DrawingEntity* entity) {
    if (auto* solid = dynamic_cast<SolidEntity*>(entity)) {
        solid->FreeFacets();
        solid->Facet();
    } else if (auto* surface = dynamic_cast<SurfaceEntity*>(entity)) {
        surface->facetMode = 1;
        surface->Facet();
    }
}

// A plain surface's points are its control net: the face is rebuilt from them.
void UpdateSurfaceFromPoints(DrawingEntity* entity) {
    if (auto* surface = dynamic_cast<SurfaceEntity*>(entity))
        surface->ApplyControlPoints();
}

uint8_t* InfinitePlaneFlag(DrawingEntity* entity) {
    auto* plane = dynamic_cast<InfinitePlaneEntity*>(entity);
    return plane && plane->attributes.subtype == kInfinitePlaneSymbol ? &plane->flagByte : nullptr;
}

bool HasConstructionHistory(const DrawingEntity* solid) {
    // What rebuilds from its own values (the primitives), or carries its own result body, keeps its
    // definition without anything it was made from.
    const auto* own = dynamic_cast<const SolidEntity*>(solid);
    if (!own)
        return false;
    const int subtype = own->attributes.subtype;
    return own->IsPrimitive() || subtype == 53 || subtype == 237;
}

void ClearSolidFlagBits(DrawingEntity* solid, uint8_t bits) {
    if (auto* own = dynamic_cast<SolidEntity*>(solid))
        own->solidFlags &= uint8_t(~bits);
}

// Nothing reads a copy's mode back, and neither a solid's record nor a surface's has a place for it, so
// it is not kept.
void SetCopyMode(DrawingEntity*, int16_t) {}

int16_t* SolidStoredLayerIds(DrawingEntity* solid) {
    // A container keeps the layers of its members in option words 1 to 3.
    auto* own = dynamic_cast<SolidEntity*>(solid);
    return own && own->attributes.subtype == 237 ? own->optionWords + 1 : nullptr;
}

DrawingEntity* BuildSolidWithoutFaces(DrawingEntity* solid) {
    auto* source = dynamic_cast<SolidEntity*>(solid);
    return source ? MakeRemoveFacesSolid(source) : nullptr;
}

bool PickFaceAtPoint(DrawingEntity* entity, const Vec3& point, int32_t* faceId, Vec3* found, double* u,
                     double* v) {
    if (!entity)
        return false;
    Vec3 nearest{0, 0, 0};
    double pu = 0, pv = 0;
    int32_t id = -1;
    if (!AcisPickEntity(entity, point, nearest, &pu, &pv, &id))
        return false;
    if (faceId)
        *faceId = id;
    if (found)
        *found = nearest;
    if (u)
        *u = pu;
    if (v)
        *v = pv;
    return true;
}
