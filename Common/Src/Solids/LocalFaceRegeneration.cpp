// The rebuilders of the local face features.
#include "Solids/LocalFaceRegeneration.h"

#include "AcisGEI/AcisLocalOps.h"
#include "AcisGEI/AcisTaper.h"
#include "Foundation/DynArray.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidEntity.h"

namespace {

// The edge taper: the body, then either parting curves or a parting tool, linked by kind 81.
int16_t RegenerateEdgeTaper(SolidEntity* solid) {
    DrawingEntity* body = nullptr;
    DrawingEntity* second = nullptr;
    FindLinkedFrom(solid->links, 81, 1, &body);
    if (!FindLinkedFrom(solid->links, 81, 2, &second) || !second)
        return 0;
    if (second->GetFamily() == 1) {
        DynArray curves;
        DrawingEntity* curve = second;
        for (int n = 3; curve; ++n) {
            curves.Append(curve);
            curve = nullptr;
            FindLinkedFrom(solid->links, 81, n, &curve);
        }
        return AcisRegenEdgeTaper(body, &curves, nullptr, solid);
    }
    // A plane gives the taper direction and the parting plane's point.
    if (second->attributes.kind == kInfinitePlaneKind) {
        solid->xAxis = static_cast<InfinitePlaneEntity*>(second)->normal;
        if (second->points && second->pointCount > 0 && solid->points && solid->pointCount > 0)
            solid->points[0] = second->points[0];
    }
    return AcisRegenEdgeTaper(body, nullptr, second, solid);
}

} // namespace

int16_t RegenerateLocalFaceFeature(SolidEntity* solid) {
    if (!solid)
        return -1;
    const int s = solid->attributes.subtype;
    // The source of each feature is its first input of the feature's own link kind.
    auto input = [&](int kind) {
        DrawingEntity* entity = nullptr;
        FindLinkedFrom(solid->links, kind, 1, &entity);
        return entity;
    };
    switch (s) {
    case 225:
        return AcisRegenTweakFaces(solid);
    case 231:
        return AcisRegenTaper(input(80), solid);
    case 232:
        return RegenerateEdgeTaper(solid);
    case 233:
        return AcisRegenRemoveFaces(input(82), solid);
    case 234:
        return AcisRegenMoveFaces(input(83), solid);
    case 238:
        return AcisRegenScale(input(84), solid);
    case 243:
        return AcisUnhookFaces(solid);
    default:
        return -1;
    }
}
