// The path copy and the two warps of the transformed-copy palette: copies of the selection along a
// picked curve, and stretch and twist of solids, surfaces and curves.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class CurveEntity;
class DrawingEntity;
class DynArray;
class String;

// Tool state kept for the whole run.
extern DrawingEntity* gPathCurve;
extern int16_t gPathCopyCount;
extern Vec3 gPathDirection;
// The undo list's group count right after the last path copy; -1 before one.
extern int32_t gPathUndoCount;
// Axis start, axis end and, for the stretch, the distance point.
extern Vec3 gWarpPoints[3];
extern double gTwistStartAngle;
extern double gTwistEndAngle;
extern double gStretchDistance;

// Each runs until another command is chosen.
void PathMoveTool();
void WarpStretchTool();
void WarpTwistTool();

// `count` copies of the list's entities (the path itself left out) spread evenly by length along the
// path, each carried from `start` to its point on the path and turned so that `direction` follows the
// path's tangent there. One copy at the path's start when count is 1.
void CopyAlongPath(DynArray* list, int count, CurveEntity* path, const Vec3& start, const Vec3& direction);
// How far p2 lies beyond p1 along the line from p0 through p1; 0, with a beep, when it does not. Also
// kept in gStretchDistance.
double StretchDistance(const Vec3& p0, const Vec3& p1, const Vec3& p2);

// Twists (or stretches) every target of gXformTargets by gWarpPoints and the current angles (distance)
// in one undo group: solids and surfaces get a warp entity that hides them, curves a warped copy.
void TwistTargets();
void StretchTargets();

// Prompt-bar field callbacks; with mode set they only store the typed values.
void PathCountCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void TwistFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void StretchFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
