// The assembly command's modes, constraint builders, moves and checks.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class AssemblyConstraint;
class DrawingEntity;
class SolidEntity;
class String;

// A picked face of a part: the part, the face's id and the face parameters of the picked point.
struct AssemblyFacePick {
    SolidEntity* part = nullptr;
    int32_t face = -1;
    double u = 0;
    double v = 0;
};

// The offset last typed, in inches (the field shows it in the drawing's unit); the move flag a held Ctrl
// sets in mate and align; the Ctrl press last seen.
extern double gAssemblyOffset;
extern int16_t gAssemblyMoveMode;
extern int32_t gAssemblyCtrlTime;

void AssemblyConnectMode();
void AssemblyMateMode();
void AssemblyAlignMode();
void AssemblyInsertMode();

// The constraints: each is added, linked from the moved part (first) and the fixed part's result solid,
// regenerated and recorded in one undo group with the moved part owned by it; null, nothing recorded, when
// it cannot be placed. Mate and insert take the remembered offset.
AssemblyConstraint* CreateMateConstraint(const AssemblyFacePick& first, const AssemblyFacePick& second);
AssemblyConstraint* CreateAlignConstraint(const AssemblyFacePick& first, const AssemblyFacePick& second,
                                          int16_t faceKind);
AssemblyConstraint* CreateInsertConstraint(SolidEntity* first, SolidEntity* second, int32_t axisFace1,
                                           int32_t axisFace2, const AssemblyFacePick& plane1,
                                           const AssemblyFacePick& plane2);
// The connect references of the two points: each an edge point, a circle's centre or a sphere's centre of
// its part; then the flag and the links. False, with a warning, when a point matches nothing.
bool ResolveConnectReferences(AssemblyConstraint* constraint, SolidEntity* first, const Vec3& firstPoint,
                              SolidEntity* second, const Vec3& secondPoint, int32_t firstFace,
                              int32_t secondFace);
// The part's edge (id, t, 0.75) through the point or circle (id, 0.5, 0.5) centred on it; id -1 for none.
void FindEdgeReferenceAtPoint(SolidEntity* part, const Vec3& point, int32_t* id, double* p1, double* p2);
// (face id, 0, 1) when the face is a sphere centred on the point; id -1 otherwise.
void FindSphereCentreReference(SolidEntity* part, const Vec3& point, int32_t face, int32_t* id, double* p1,
                               double* p2);

// Moves the first part once, in one undo group that records it first, so that its face lies on the second
// face opposed to it (mate, at the offset in inches along the second face's normal) or along it (align:
// parallel planes or the same axis). False when a face cannot be evaluated.
bool MateMove(const AssemblyFacePick& first, const AssemblyFacePick& second, double offset);
bool AlignMove(const AssemblyFacePick& first, const AssemblyFacePick& second);

// The checks: each warns and answers false when the command may not go on.
bool CheckDifferentParts(const DrawingEntity* first, const DrawingEntity* second);
bool CheckPlanarFace(DrawingEntity* part, int32_t face);
// The face's kind (1 plane, 2 cone or cylinder, 3 sphere), or 0 after the warning: the first pick takes
// any of the three, the second only the required kind.
int16_t CheckAssemblyFaceKind(DrawingEntity* part, int32_t face, int16_t required, int pickNumber);
bool CheckSamePart(const DrawingEntity* part, const DrawingEntity* other);

void DefineAssemblyOffsetField();
void OffsetFieldCallback(const String* texts, const uint8_t* types, uint8_t field, int16_t flag);
int AssemblyCtrlHook(int flag);
