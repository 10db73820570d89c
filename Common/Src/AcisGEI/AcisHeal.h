// Healing of kernel bodies: joining a list of bodies into one, the kernel's healing steps with their
// options, tolerant bodies, and showing the user the entity a failed operation complains about.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class ENTITY_LIST;
class outcome;

// The texts of a healed body that is still unsound, and of a solid made of faces.
constexpr uint32_t kTextHealedBodyUnsound = 5001;
constexpr uint32_t kTextSolidFromFaces = 1325;

// The options of one healing run, filled by the caller.
struct HealOptions {
    int16_t simplify = 0;          // run the simplification step and let it simplify curves
    int16_t unused = 0;            // no healing step reads it
    double stitchTolerance = 0;    // the largest gap stitching may close; 0 switches stitching off
    double geometryTolerance = 0;  // the geometry-building step runs only when this is above 0
    int16_t makeTolerant = 0;      // make the healed body tolerant before healing ends
    int16_t splitFailedBodies = 0; // heal the faces of bodies that fail the kernel check one by one first
    int16_t checkResult = 0;       // check the healed body and report a failed check in the result
    int16_t spentBodies = 0;       // the bodies are deleted after the run, unused: joined without copies
};

// The values the option callbacks read: the kernel calls them with the body alone, so each run sets them
// before the callbacks can be called.
extern double gHealStitchTolerance;
extern double gHealGeometryTolerance;
extern int16_t gHealSimplify;

// Heals the bodies into one body added to `result`: 1 closed (and sound when checked), -1 not closed,
// -2 the check asked for failed (the body is in `result` all the same), 0 nothing made (`result` as it
// was). A successful run empties `bodies`; the listed bodies themselves are left to the caller.
int16_t AcisHealToSingleBody(ENTITY_LIST& bodies, ENTITY_LIST& result, HealOptions* options);
// Heals one body with the fixed options (tolerances 0.01, checked): 1 with `out` the closed healed body;
// 0 otherwise with `out` unset.
int16_t AcisHealOneBody(BODY* body, BODY** out, int16_t makeTolerant);
// The healing run: joins the bodies into a new one (`out`, null first, set even when a later step fails)
// and heals it as the options say. 1 when every step succeeded; a failed step is reported once.
int16_t AcisHealBodies(ENTITY_LIST& bodies, HealOptions* options, BODY** out);
// Adds each body that passes the kernel check to `result` again, and for each that fails, its faces
// each made a sheet and healed alone.
void AcisSplitFailedBodies(ENTITY_LIST& bodies, HealOptions* options, ENTITY_LIST& result);
// One body healed alone: the healed body, or the sheet itself when healing failed.
BODY* AcisHealSheet(BODY* sheet, HealOptions* options);

// The make-tolerant step: 1 when it succeeded; never reported.
int16_t AcisMakeTolerant(BODY* body);
// The same, a failure reported: 1 / 0.
int16_t AcisMakeTolerantReported(BODY* body);
// 1 for a successful outcome; otherwise reports it (unless the user interrupted) and gives 0.
int16_t AcisCheckHealStep(outcome result);
// Sets the stitch attribute's tolerance of a body that already carries one.
void AcisPresetStitchTolerance(BODY* body, double stitchTolerance, double geometryTolerance);
// The callbacks the kernel calls during its automatic steps: they set the step's attribute from the
// healing values above; nothing for a body without it.
void AcisStitchOptionsCallback(BODY* body);
void AcisGeomBuildOptionsCallback(BODY* body);
void AcisSimplifyOptionsCallback(BODY* body);

// Draws the kernel entity that a failed outcome names, in colour 4; nothing for success or an error that
// names none.
void AcisShowErrorEntity(const outcome* result);
// Counts the tolerant edges and vertices of the entity's kernel entity (drawing them with `draw`): 1 when
// there is at least one.
int16_t AcisCountTolerantEntities(DrawingEntity* entity, int16_t draw, int32_t* edges, int32_t* vertices);

// Shared stubs for callbacks.
int16_t AcisReturnTrue();
void AcisDoNothing(void* anything);
