// The cut-out, protrusion, thicken, loft and branch commands: each makes a feature solid of its own
// subtype, linked to its inputs, whose regeneration builds the body.
#pragma once

#include <cstdint>

class DrawingEntity;
class String;
class DynArray;
class SolidEntity;
struct SelectRequest;
struct Vec3;

// The cut-out's keep-base flag: set while Ctrl is held during the cut-out's picks.
extern bool gCutoutKeepBase;
// The loft's first and second parameter, kept for the program's run.
extern double gLoftValue;

// The cut-out of the profile into the base along V: added, rebuilt and recorded in one undo group (the
// base consumed, or with keep its properties copied and the base left as it is); null, the base drawn
// again and the solid unlinked and erased, when no body was made.
SolidEntity* MakeCutoutSolid(DrawingEntity* base, const Vec3& vector, DrawingEntity* profile, bool keep);
// The protrusion of the profile out of the base along V, from the face id (0, a face, -1): the same.
SolidEntity* MakeProtrusionSolid(DrawingEntity* base, const Vec3& vector, DrawingEntity* profile,
                                 int32_t faceId);
// Asks the base, the profile, the face by the option item (1 none, 2 picked, 3 -1) and the direction.
bool AskProtrusionInputs(int16_t item, DrawingEntity** base, DrawingEntity** profile, Vec3* vector,
                         int32_t* faceId);
int CutoutCtrlHook(int argument);

// The thicken solid of the entity by the current thickness: for a solid the face of the selection's pick
// (-1 when every face was picked). Null, after the warning, when it could not be built.
SolidEntity* MakeThickenSolid(DrawingEntity* entity);
void DefineThickenFields(double thickness);
void ThickenFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);

// The loft between face a of A and face b of B, along the guides: null when it was not built.
SolidEntity* MakeLoftSolid(DrawingEntity* a, int32_t faceA, DrawingEntity* b, int32_t faceB,
                           DynArray* guides);
void LoftMode(int16_t guided);
void LoftFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
bool PickLoftGuides(SelectRequest& request, DynArray* guides);

// The branched skin through choice + 1 branches (the option item + 1, 2 to 5, for 3 to 6 branches) of
// curve lists: null, deleted, when it was not built.
SolidEntity* MakeBranchSolid(DynArray* const* branches, int16_t choice);
bool PickBranch(uint32_t prompt, SelectRequest& request, DynArray* list);
// For choice 3 or more branch 4, for 4 branch 5, for 5 branch 6; false at the first that fails.
bool PickExtraBranches(int16_t choice, SelectRequest& request, DynArray* const* lists);
void LinkBranchCurves(SolidEntity* solid, DynArray* list);
void AddTemporaryEdgeCurves(DynArray* list);
