// The pick of two curves at a corner (and of a third for the fillet of three curves) that the corner tools,
// the trim to corner and the dimension tools share: a marker at the first click, a rubber line to the
// second curve, Shift for both curves with one click, and the checks that the two curves may make a corner.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class CurveEntity;
class DrawingEntity;
class String;

// The curves picked so far (none at the start of every pick).
extern DrawingEntity* gCornerCurve1;
extern DrawingEntity* gCornerCurve2;
// Set when the Shift one-step pick has delivered both curves.
extern int16_t gCornerOneStep;
// The Shift press already handled (-2 at the start of every pick).
extern int32_t gCornerShiftStamp;
// The two points of the one-step pick; they are also the last corner's pick points.
extern Vec3 gCornerStepPoint1;
extern Vec3 gCornerStepPoint2;

// Two different curves picked and accepted: 1 with them, their pick points and the hint (the midpoint of
// the picks), else 0. Pick mode 0 fillet, 1 chamfer, 2 trim to corner, 3 three-curve fillet, 4 dimension
// (it sets the help context). When both prompts are given, the second curve is asked for with the first
// while the corner tools trim, else with the second. `oneStep` lets Shift pick both curves at once.
int16_t PickCornerCurves(int16_t pickMode, CurveEntity* curves[2], Vec3* hint, Vec3 picks[2],
                         const String& trimPrompt, const String& plainPrompt, bool oneStep);
// Three curves: the first two as PickCornerCurves, the third after them. 1 when three were picked.
int16_t PickThreeCurves(CurveEntity* curves[3], Vec3 picks[3]);
// The Shift-key hook of a pick that allows the one-step pick.
int CornerPickShiftHook(int arg);

// The checks of a corner pick: both curves planar in parallel planes (a polyline passes), else the
// warning 2094; neither a member of a group, else the warning 3430. True when they pass.
bool CheckCornerCurvesPlanar(DrawingEntity* curve1, DrawingEntity* curve2);
bool CheckCornerCurvesUngrouped(DrawingEntity* curve1, DrawingEntity* curve2);
// Whether the curve clicked while the second curve is awaited may be it: a curve other than the first.
bool IsSecondCornerCurve(DrawingEntity* candidate, DrawingEntity* first);
// After the one-step pick: the first two records of the selection become the curves and the step
// points, the snap point their midpoint. Whether there were two.
bool TakeOneStepCornerCurves();

// The help context of a pick mode: 0 173, 1 177, 2 176, 3 174, 4 209; others leave it.
void SetCornerHelpContext(int16_t pickMode);
// Feedback in the inverting pen of the current drawing window (drawing it twice removes it): a triangle
// with its apex 4 pixels above the point, and a dotted line between two points.
void DrawPickMarker(const Vec3& point);
void DrawRubberLine(const Vec3& from, const Vec3& to);
