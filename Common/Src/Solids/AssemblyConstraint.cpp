// The assembly constraint's placements and the move of constraint links from one solid to another.
#include "Solids/AssemblyConstraint.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisTransform.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "UserIo/UndoList.h"

#include <cmath>

namespace {

constexpr double kFacing = 0.99999;

// The moving part (first kind-96 input) and the fixed part (second); false when either is missing.
bool FindParts(SolidEntity* constraint, DrawingEntity** moving, DrawingEntity** fixed) {
    *moving = *fixed = nullptr;
    FindLinkedFrom(constraint->links, kLinkConstraint, 1, moving);
    FindLinkedFrom(constraint->links, kLinkConstraint, 2, fixed);
    return *moving && *fixed;
}

Vec3 CentroidOf(DrawingEntity* entity) {
    Vec3 centre{0, 0, 0};
    if (auto* solid = dynamic_cast<SolidEntity*>(entity))
        solid->GetCentroid(centre);
    return centre;
}

void RotateOnto(SolidEntity* body, const Vec3& a, const Vec3& b, const Vec3& centre) {
    Transform rotation;
    if (MakeRotationOnto(a, b, centre, rotation))
        AcisTransformEntity(body, rotation);
}

void MoveBy(SolidEntity* body, const Vec3& vector) {
    Transform move;
    move.Translate(move, vector.x, vector.y, vector.z);
    move.SetKind(kTransformTranslation);
    AcisTransformEntity(body, move);
}

// Kinds 1 and 2: the source's face meets the fixed face's plane. For a mate the moving normal ends opposite
// the fixed one (both normalised), for an align along it (as the kernel gives them).
int16_t PlaceOnFace(SolidEntity* c, DrawingEntity* source, DrawingEntity* fixed, bool mate) {
    Vec3 p1, n1, p2, n2;
    if (!AcisEvalEntityFace(source, c->refId1, c->paramValues[1], c->paramValues[2], p1, n1) ||
        !AcisEvalEntityFace(fixed, c->refId2, c->paramValues[3], c->paramValues[4], p2, n2))
        return 0;
    if (mate) {
        n1 = UnitVector(n1);
        n2 = UnitVector(n2);
    }
    const Vec3 centre = CentroidOf(source);
    if (source != c)
        AcisCopyEntityTo(source, c, 0);
    const double facing = Dot(n1, n2);
    if (mate && facing > -kFacing)
        RotateOnto(c, UnitVector(-1.0 * n1), UnitVector(n2), centre);
    else if (!mate && facing < kFacing)
        RotateOnto(c, UnitVector(n1), UnitVector(n2), centre);
    Vec3 q1, m1;
    if (!AcisEvalEntityFace(c, c->refId1, c->paramValues[1], c->paramValues[2], q1, m1))
        return 0;
    const Vec3 unitN2 = UnitVector(n2);
    const Vec3 foot = q1 - Dot(q1 - p2, unitN2) * unitN2;
    MoveBy(c, (foot - q1) + c->paramValues[0] * unitN2);
    return 1;
}

bool AxisOf(DrawingEntity* entity, int32_t faceId, Vec3* point, Vec3* direction) {
    double reserved1 = 0, reserved2 = 0;
    return AcisGetFaceGeometry(entity, faceId, point, direction, &reserved1, &reserved2, nullptr) ==
           kFaceCone;
}

// Kind 3: the moving axis made parallel to the fixed one without turning the part over, then moved onto it.
int16_t AlignAxes(SolidEntity* c, DrawingEntity* moving, DrawingEntity* fixed) {
    Vec3 a, dA, b, dB;
    if (!AxisOf(moving, c->refId1, &a, &dA) || !AxisOf(fixed, c->refId2, &b, &dB))
        return 0;
    dA = UnitVector(dA);
    dB = UnitVector(dB);
    if (Dot(dA, dB) < 0)
        dA = -1.0 * dA;
    const Vec3 centre = CentroidOf(moving);
    AcisCopyEntityTo(moving, c, 0);
    if (Dot(dA, dB) < kFacing)
        RotateOnto(c, dA, dB, centre);
    Vec3 placed, placedDirection;
    if (!AxisOf(c, c->refId1, &placed, &placedDirection))
        return 0;
    const Vec3 closest = b + Dot(placed - b, dB) * dB;
    MoveBy(c, closest - placed);
    return 1;
}

bool SphereCentre(DrawingEntity* entity, int32_t faceId, Vec3* centre) {
    double reserved1 = 0, reserved2 = 0;
    Vec3 direction;
    return AcisGetFaceGeometry(entity, faceId, centre, &direction, &reserved1, &reserved2, nullptr) ==
           kFaceSphere;
}

int16_t AlignCentres(SolidEntity* c, DrawingEntity* moving, DrawingEntity* fixed) {
    Vec3 a, b;
    if (!SphereCentre(moving, c->refId1, &a) || !SphereCentre(fixed, c->refId2, &b))
        return 0;
    AcisCopyEntityTo(moving, c, 0);
    MoveBy(c, b - a);
    return 1;
}

void EnsureEdgeCurves(DrawingEntity* part) {
    auto* solid = dynamic_cast<SolidEntity*>(part);
    if (solid && solid->edgeCurves.GetCount() == 0)
        solid->RegenGeometry(1, 0, 0);
}

// A connect reference: (0, 1) names a sphere face and gives its centre; anything else names an edge, whose
// curve gives its point at u when v > 0.5, else its centre when it is a circle or arc.
bool ConnectPoint(DrawingEntity* part, int32_t id, double u, double v, Vec3* point) {
    if (u == 0 && v == 1)
        return SphereCentre(part, id, point);
    auto* solid = dynamic_cast<SolidEntity*>(part);
    if (!solid)
        return false;
    for (int i = 0; i < solid->edgeCurves.GetCount(); ++i) {
        auto* curve = dynamic_cast<CurveEntity*>(*static_cast<DrawingEntity**>(solid->edgeCurves.At(i)));
        if (!curve || curve->edgeId != id)
            continue;
        if (v > 0.5)
            return curve->Evaluate(1, u, point, nullptr) != 0;
        // Only a circle or arc has a centre; any other edge gives no point. Display curves of a body's edges
        // are polylines, so the kernel says whether the edge itself is a circle.
        if (auto* circle = dynamic_cast<CircleEntity*>(curve)) {
            *point = circle->GetCenter();
            return true;
        }
        double radius = 0, sweep = 0;
        Vec3 normal;
        return AcisCircleEdgeById(part, id, point, &radius, &sweep, &normal) != 0;
    }
    return false;
}

int16_t Connect(SolidEntity* c, DrawingEntity* moving, DrawingEntity* fixed) {
    EnsureEdgeCurves(moving);
    EnsureEdgeCurves(fixed);
    if (c->optionWords[1] != 1)
        return 0;
    Vec3 a, b;
    if (!ConnectPoint(moving, c->refId1, c->paramValues[1], c->paramValues[2], &a) ||
        !ConnectPoint(fixed, c->refId2, c->paramValues[3], c->paramValues[4], &b))
        return 0;
    AcisCopyEntityTo(moving, c, 0);
    MoveBy(c, b - a);
    return 1;
}

// Kind 6: the cylinders' axes aligned, then the faces mated on the placed body. A body the kernel check
// faults does not fail the insert.
int16_t Insert(SolidEntity* c, DrawingEntity* moving, DrawingEntity* fixed) {
    const int32_t id1 = c->refId1, id2 = c->refId2;
    const double u1 = c->paramValues[1], v1 = c->paramValues[2];
    const double u2 = c->paramValues[3], v2 = c->paramValues[4];
    c->refId1 = static_cast<int32_t>(c->paramValues[5]);
    c->refId2 = static_cast<int32_t>(c->paramValues[6]);
    c->paramValues[1] = c->paramValues[2] = c->paramValues[3] = c->paramValues[4] = 0;
    int16_t aligned = AlignAxes(c, moving, fixed);
    if (!AcisCheckDrawingEntity(c))
        aligned = 1;
    c->refId1 = id1;
    c->refId2 = id2;
    c->paramValues[1] = u1;
    c->paramValues[2] = v1;
    c->paramValues[3] = u2;
    c->paramValues[4] = v2;
    if (!aligned)
        return 0;
    const int16_t mated = PlaceOnFace(c, c, fixed, true);
    return AcisCheckDrawingEntity(c) ? mated : 1;
}

bool TakesConstraints(DrawingEntity* entity) {
    auto* solid = dynamic_cast<SolidEntity*>(entity);
    if (!solid)
        return false;
    const int subtype = solid->attributes.subtype;
    return subtype != kAssemblyConstraintSubtype && (subtype < 200 || subtype > 205);
}

} // namespace

bool MakeRotationOnto(const Vec3& a, const Vec3& b, const Vec3& centre, Transform& out) {
    Vec3 axis = Cross(a, b);
    const double sine = axis.Length();
    const double cosine = Dot(a, b);
    if (sine < 1e-9) {
        if (cosine > 0)
            return false;
        axis = Cross(a, std::fabs(a.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0});
    }
    MakeRotationAboutLine(centre, axis, std::atan2(sine, cosine) * 180.0 / kPi, out);
    return true;
}

AssemblyConstraint::AssemblyConstraint() {
    attributes.subtype = kAssemblyConstraintSubtype;
}

void AssemblyConstraint::SetFirstReference(int32_t id, double u, double v) {
    refId1 = id;
    paramValues[1] = u;
    paramValues[2] = v;
}

void AssemblyConstraint::SetSecondReference(int32_t id, double u, double v) {
    refId2 = id;
    paramValues[3] = u;
    paramValues[4] = v;
}

void AssemblyConstraint::GetFirstReference(int32_t* id, double* u, double* v) const {
    *id = refId1;
    *u = paramValues[1];
    *v = paramValues[2];
}

void AssemblyConstraint::GetSecondReference(int32_t* id, double* u, double* v) const {
    *id = refId2;
    *u = paramValues[3];
    *v = paramValues[4];
}

int16_t AssemblyConstraint::Recompute() {
    return RecomputeAssemblyConstraint(this);
}

int16_t RecomputeAssemblyConstraint(SolidEntity* c) {
    const int kind = c->optionWords[0];
    if (kind < kConstraintMate || kind > kConstraintInsert)
        return 1;
    DrawingEntity *moving = nullptr, *fixed = nullptr;
    if (!FindParts(c, &moving, &fixed))
        return 0;
    switch (kind) {
    case kConstraintMate:
        return PlaceOnFace(c, moving, fixed, true);
    case kConstraintPlanarAlign:
        return PlaceOnFace(c, moving, fixed, false);
    case kConstraintAxialAlign:
        return AlignAxes(c, moving, fixed);
    case kConstraintCentreAlign:
        return AlignCentres(c, moving, fixed);
    case kConstraintConnect:
        return Connect(c, moving, fixed);
    default:
        return Insert(c, moving, fixed);
    }
}

void TransferConstraintLinks(DrawingEntity* from, DrawingEntity* to, int recordUndo) {
    if (!from || !TakesConstraints(to))
        return;
    bool recorded = false;
    DrawingEntity* constraint = nullptr;
    while (FindLinkedTo(from->links, kLinkConstraint, 1, &constraint) && constraint) {
        if (recordUndo && !recorded && gUndoList) {
            gUndoList->RecordConstraintTransfer(to, from);
            recorded = true;
        }
        // Only the kind-96 nodes go: the two may share links of other kinds.
        while (EntityLink* node = FindLinkNode(constraint, from, kLinkConstraint))
            RemoveLinkNode(from, node);
        while (EntityLink* node = FindLinkNode(from, constraint, kLinkConstraint))
            RemoveLinkNode(constraint, node);
        CreateLink(to, constraint, kLinkConstraint, 0, kLinkDependent);
        MarkDependentsDirty(1, constraint, 0);
        constraint = nullptr;
    }
}
