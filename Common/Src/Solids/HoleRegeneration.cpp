// The rebuilders of the hole and boss features: the parent solid and the placement come from the
// feature's links.
#include "Solids/HoleRegeneration.h"

#include "AcisGEI/AcisHole.h"
#include "Curves/CircleEntity.h"
#include "Foundation/Vec3.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"

namespace {

constexpr int kHoleLink = 55;
constexpr int kBossLink = 57;

// The point a placement entity stands for: a point's point, a circle's centre (whose radius, when above 0,
// becomes the hole's), any other entity's first point. False when it has none.
bool PlacementPoint(DrawingEntity* placement, SolidEntity* hole, Vec3& point) {
    if (placement->Kind() == kCircleKind) {
        auto* circle = static_cast<CircleEntity*>(placement);
        point = circle->GetCenter();
        if (circle->GetRadius() > 0)
            hole->paramValues[0] = circle->GetRadius();
        return true;
    }
    if (!placement->points || placement->pointCount < 1)
        return false;
    point = placement->points[0];
    return true;
}

// Puts the hole on its parent's face under the placement point: that face's id, the (u, v) and the point
// on it become the hole's, and its references are recorded anew.
void PlaceHole(SolidEntity* hole, DrawingEntity* parent, DrawingEntity* placement) {
    Vec3 point;
    if (!PlacementPoint(placement, hole, point))
        return;
    int32_t faceId = -1;
    Vec3 onFace;
    double u = 0, v = 0;
    if (!PickEntityFace(parent, point, onFace, &u, &v, &faceId))
        return;
    hole->refId1 = faceId;
    hole->paramValues[5] = u;
    hole->paramValues[6] = v;
    if (hole->points && hole->pointCount > 0)
        hole->points[0] = onFace;
    else
        hole->SetPoints(&onFace, 1);
    hole->RecordReferenceGeometry();
}

} // namespace

int16_t RegenerateHoleOrBoss(SolidEntity* solid) {
    const int s = solid ? solid->attributes.subtype : 0;
    DrawingEntity* parent = nullptr;
    if (s == 215) {
        FindLinkedFrom(solid->links, kBossLink, 1, &parent);
        return parent ? AcisMakeBoss(parent, solid) : 0;
    }
    if (s < 212 || s > 214)
        return -1;
    FindLinkedFrom(solid->links, kHoleLink, 1, &parent);
    if (!parent)
        return 0;
    DrawingEntity* placement = nullptr;
    if (FindLinkedFrom(solid->links, kHoleLink, 2, &placement) && placement)
        PlaceHole(solid, parent, placement);
    return AcisMakeHole(parent, solid);
}
