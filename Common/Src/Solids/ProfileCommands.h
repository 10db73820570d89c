// The profile commands that the Solid Profiles and Solid Utils palettes start through ExtrudeProfiles:
// the values they share for the program's run, the profile solid being edited on the prompt bar, and the
// commands with their field callbacks.
#pragma once

#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Solids/SolidCommands.h"

#include <cstdint>

class DrawingEntity;
class DynArray;
class SolidEntity;
class String;

// What the profile commands remember between runs; lengths in inches, angles in degrees.
struct ProfileCommandValues {
    Vec3 extrusionVector{0, 0, 1.0}; // the direction, and by its length the distance typed in X, Y, Z
    double extrusionDistance = 1.0;
    double draftAngle = 0; // also the revolve's second angle, the cut-out's and protrusion's draft
    double thinWallThickness = 0.1;
    double thickenThickness = 0.1;
    double revolveAngle = 360.0;
    double pipeRadius = 0.5;
    double pipeInnerRadius = 0;
    double sweepTwist = 0; // kept as a magnitude
    double sweepDraft = 0;
    bool commandActive = false;   // an extrusion or thin wall runs: committed fields build from the selection
    bool thinWallFirstUse = true; // cleared at the first thin-wall extrusion
    bool pipeFirstUse = true;
};
extern ProfileCommandValues gProfileValues;

// The profile solid whose values the prompt bar's fields change; cleared by ExtrudeProfiles, set by
// FillProfileSolidFields.
extern SolidEntity* gEditedProfileSolid;

// The command state a field callback leaves when it has built a profile solid from the selection: the
// running extrusion mode adopts the drawing's last solid and goes on.
constexpr uint8_t kProfileSolidFromFields = 66;

// ExtrudeProfiles (tool number: 8 revolve, 9 extrude, 10 sweep along a path, 11 pipe, 12 loft, 15 two-rail
// sweep, 21 cut-out, 22 protrusion, 31 branch, 40 thin-wall extrusion, 41 thicken, any other number waits
// for the next command), InitProfileCommandDefaults (10 mm defaults with the millimetre or centimetre
// unit) and FillProfileSolidFields (a revolve, extrusion, pipe, cut-out or protrusion put on the prompt
// bar with its fields and callback) are declared with the other solid commands.

// The commands.
void ExtrudeCommand();
void ExtrudeMode(int16_t mode);
void ThinWallExtrudeCommand();
void RevolveCommand();
void ExtrudePathCommand();
void SweepMode(int16_t pathChoice, int16_t optionChoice);
void PipeCommand();
void TwoRailSweepCommand();
// The commands of the cut-out, protrusion, thicken, loft and branch tools.
void LoftCommand();
void CutoutCommand();
void ProtrudeCommand();
void BranchCommand();
void ThickenCommand();

// The extrusion solid (subtype 4) of the vector: its length the distance, its direction the sweep
// direction, the shared draft angle; not in the drawing, not built. Null when memory is short.
SolidEntity* MakeExtrusionSolid(int32_t faceId, const Vec3& vector);
// The thin-wall solid (subtype 241) of the vector and thickness; not in the drawing, not built.
SolidEntity* MakeThinWallSolid(const Vec3& vector, double thickness, int16_t sideMode);
// Links the profile (and the target body of mode 3) to the solid, adds and builds it, and records its
// creation with the profile's in one undo group; false (solid erased, profile discarded) when no body
// was made.
bool FinishExtrusion(SolidEntity* solid, DrawingEntity* profile, DrawingEntity* target, const Vec3& vector,
                     int16_t mode);

// The prompt-bar fields, each also storing its values as the shared ones.
void DefineExtrudeFields(const Vec3& vector);
void DefineThinWallFields(const Vec3& vector, double thickness);
void DefineRevolveFields(SolidEntity* revolve);
void DefinePipeFields(SolidEntity* pipe);

// The field callbacks: typed values change the edited or attached solid in one undo group (mode 0), or
// are only stored (mode 1).
void ExtrudeFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void ThinWallFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void RevolveFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void SweepFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void PipeFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void ProtrusionFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void CutoutFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
// The five extrusion fields typed: the edited or attached solid of one of the subtypes changed in one undo
// group named by changeText; with buildFromSelection, an extrusion from the selection when there is none.
void ChangeExtrusionFromFields(const String* texts, uint8_t lastFocused, int16_t flag, const int* subtypes,
                               int subtypeCount, uint32_t changeText, bool buildFromSelection);
// The solid's sweep direction (values 5-7): the vector made a unit vector.
void SetExtrusionDirection(SolidEntity* solid, const Vec3& vector);

// Builds an extrusion, or a thin wall, from the current selection when committed fields find no solid on
// the prompt bar; sets the command state to kProfileSolidFromFields when one was made.
void ExtrudeFromSelection();
void ThinWallFromSelection();
// The Ctrl-press hook of the thin wall (and of the cut-out and protrusion): a Ctrl tap cycles the attached
// solid's side mode 1, 2, 3 in one undo group. Always 1.
int ToggleExtrudeSide(int key);

// False, with message 1037, for a full revolve (360) with a second angle.
bool CheckRevolveAngles();
// The point marker (kind 8) at the start of a path-type-0 sweep: in the drawing, owned, linked to the
// sweep (kind 72). Null when memory is short.
DrawingEntity* MakeSweepStartMarker(DrawingEntity* sweep, const Vec3& point);
// Sets the pick-state byte of every entity of the list.
void SetCurvesPickState(const DynArray* list, uint8_t value);
// The curve parameters of the sweep's two points on the selected path, in its sweep direction's second
// and third values.
void SetSweepPathParameters(SolidEntity* sweep);
// Asks for the body a sweep stops at; null when nothing was picked.
DrawingEntity* PickSweepTarget(uint32_t prompt = StringNo(4746));
// False, with message 4694, when the two-rail profile is not closed (its free ends marked).
bool CheckTwoRailProfileClosed(const DynArray* profiles);
// The two-rail sweep's Ctrl hook: while Ctrl is held the prompt of the running pick says so and the sweep
// will scale along the rail-to-rail direction only. Always 0.
int TwoRailCtrlHook(int key);

// A kernel curve (kind 16, subtype 1, owned) that follows the edge with the id of a solid's or surface's
// body, linked from its owner (kind 65), regenerated, not in the drawing; null for other entities.
DrawingEntity* MakeEdgeCurveEntity(DrawingEntity* owner, int32_t edgeId);
