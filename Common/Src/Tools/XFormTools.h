// The transform palette and its move, rotate, scale and mirror tools: each applies its transform to the
// selection through the transform engine, one undo group an operation, with Ctrl for copies and the
// prompt-bar fields to re-apply the last operation with typed values.
#pragma once

#include <cstdint>

class String;
class Transform;
struct Vec3;

// The palette number of the "XForm Popup" and its cell on the main tool bar.
constexpr int16_t kXFormPalette = 12;
constexpr int16_t kXFormToolBarCell = 15;

// Tool state kept for the whole run.
extern int16_t gXformCopyMode;
extern int16_t gXformLastCopy;
extern int16_t gXformLastState;
extern int16_t gXformBasePicked;
extern Vec3 gXformLastCentre;
extern Vec3 gXformLastAxis;
extern double gXformLastAngle;
extern double gXformScaleFactor;
extern double gXformScaleXYZ[3];
extern double gXformLastDelta[3];
extern int32_t gXformCtrlStamp;

void MoveTool();
void XFormRotateTool();
void XFormScaleTool();
void XFormMirrorTool();

// Prompt-bar field callbacks; mode 0 (Enter) re-applies the last operation with the typed values.
void MoveFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void RotateFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void RotateAngleFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void ScaleFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
// Ctrl switches copy mode on while held.
int CopyModeCtrlHook(int arg);

// The rotation about p[0] that turns the direction to p[1] onto the direction to p[2], with its angle and
// axis; false, after the warning box, when two of the points coincide.
bool RotationFromThreePoints(const Vec3* p, Transform& out, double* angle, Vec3* axis);
// The normal of the mirror plane through the line from a to b, upright on the work plane; false, after the
// warning box, when the line gives none.
bool MirrorNormalFromLine(const Vec3& a, const Vec3& b, Vec3& normal);

// Applies the transform to the targets in its own undo group and remembers the group, so that a typed
// value can replace exactly this operation later. 1 on success.
int16_t ApplyXform(const Transform& transform, int16_t copy, uint32_t undoText);
// Undoes the last applied operation when its group is still the newest one; false when something else
// was recorded since (the typed value then applies afresh).
bool UndoLastXform();
