// The assembly constraint (solid subtype 45): a copy of the moving part's body placed so that one of its
// faces, axes, sphere centres or points meets the fixed part's, rebuilt whenever the fixed part changes.
#pragma once

#include "Solids/SolidEntity.h"

#include <cstdint>

class DrawingEntity;
class Transform;
struct Vec3;

// Constraint kinds, in option word 0.
enum AssemblyConstraintKind : int16_t {
    kConstraintMate = 1,
    kConstraintPlanarAlign = 2,
    kConstraintAxialAlign = 3,
    kConstraintCentreAlign = 4,
    kConstraintConnect = 5,
    kConstraintInsert = 6,
};

constexpr int kAssemblyConstraintSubtype = 45;

// Everything the constraint keeps lies in the solid's own fields: kind and reference mode in option words 0
// and 1, the moving part's reference in refId1 with (u, v) in R1 and R2, the fixed part's in refId2 with
// R3 and R4, the offset in R0, and for an insert the two cylindrical face ids in R5 and R6. The moving
// part is the first entity linked to it by kind 96, the fixed part's result solid the second.
class AssemblyConstraint : public SolidEntity {
public:
    AssemblyConstraint();

    void SetKind(int16_t kind) { optionWords[0] = kind; }
    int16_t GetKind() const { return optionWords[0]; }
    void SetReferenceMode(int16_t mode) { optionWords[1] = mode; }
    int16_t GetReferenceMode() const { return optionWords[1]; }
    void SetFirstReference(int32_t id, double u, double v);
    void SetSecondReference(int32_t id, double u, double v);
    void GetFirstReference(int32_t* id, double* u, double* v) const;
    void GetSecondReference(int32_t* id, double* u, double* v) const;
    void SetOffset(double distance) { paramValues[0] = distance; }
    // The connect placement acts only with the flag 1 (the reference mode of a connection).
    void SetConnectFlag(int16_t flag) { SetReferenceMode(flag); }

    // Places the body by the kind: 1 placed, 0 failed (the body is then what the copy step left). A kind
    // outside 1 to 6 gives 1 and changes nothing.
    int16_t Recompute();
};

// The turn about the centre that lays unit vector a along unit vector b; opposite vectors have no axis of
// their own, so any axis across a gives the half turn (never a mirror, which would turn the part inside
// out). False, nothing to turn, when they already agree.
bool MakeRotationOnto(const Vec3& a, const Vec3& b, const Vec3& centre, Transform& out);

// Recompute for any solid of subtype 45 (a constraint read from a file is a plain solid of that subtype).
int16_t RecomputeAssemblyConstraint(SolidEntity* constraint);

// Moves the constraints that depend on `from` (its kind-96 links) over to `to`, recording the first move in
// the open undo group when asked. Nothing happens unless `to` is a solid other than a constraint or a
// pattern or boolean solid (200-205).
void TransferConstraintLinks(DrawingEntity* from, DrawingEntity* to, int recordUndo);
