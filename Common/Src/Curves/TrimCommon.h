// What the trim palette's tools share: the modifier states, message boxes over a repainted window, the
// curve selection filter, the box selection while Shift is held, and splitting a curve at any number of
// points.
#pragma once

#include <cstdint>

// The entity kinds and families the trim tools tell apart, and the general help id.
constexpr int kTrimCurveFamily = 1;
constexpr int kTrimPlaneFamily = 2;
constexpr int kTrimSolidKind = 4;
constexpr int kTrimLineKind = 9;
constexpr int kTrimCircleKind = 10;
constexpr int kTrimConicKind = 11;
constexpr int kTrimSplineKind = 12;
constexpr int kTrimSurfaceKind = 15;
constexpr int kTrimBSplineKind = 17;
constexpr int kTrimGroupKind = 22;
constexpr int32_t kTrimGeneralHelp = 1;

class CurveEntity;
class DrawingEntity;
class DynArray;
struct SelectRequest;
struct Vec3;

// The Ctrl and Shift states of the application state: a press's time stamp, -1 right after the release,
// 0 idle.
int32_t TrimToolCtrlState();
int32_t TrimToolShiftState();

// Redraws the current drawing window (nothing without one).
void RedrawTrimWindow();
// A warning box (text and caption numbered texts) over a repainted window, which is redrawn after it.
void ShowTrimWarning(int text, int caption);
// A yes/no question over a repainted window; true on yes. The window is not redrawn.
bool AskTrimQuestion(int text, int caption);

// A copy of the selection's filter that admits the curve kinds but not points, asking for `wanted`
// entities; the defaults without a selection set.
SelectRequest CurveOnlyRequest(int16_t wanted);

// The Shift hook of the trim tools: while Shift is held the user drags boxes (or clicks) that add
// entities to the selection, through the filter in force; the remembered prompt comes back when Shift
// goes up. Returns 2 after a press.
int TrimBoxSelectShiftHook(int arg);
// Runs the box selection itself, until Shift goes up or a command is chosen.
void RunShiftBoxSelection();

// Splits the curve at the points, which lie along it in order, into new pieces appended to `pieces` (not
// in the drawing): every kind takes one or two points at a time, so more points are taken one by one on
// the piece each lies on. A full circle or ellipse needs two points; a full ellipse also the pick, which
// decides nothing but is asked for (null: the first point). The number of pieces made.
int SplitCurveAtAllPoints(CurveEntity* curve, const Vec3* points, int n, const Vec3* pick, DynArray* pieces);

// Of the curves of the list, the one nearest to the point if nearer than `limit`: its nearest point into
// `foot` and the distance into `distance` (`limit` when none is nearer); null when none.
CurveEntity* NearestCurveOf(const DynArray* curves, const Vec3& point, double limit, Vec3* foot,
                            double* distance);

// One interactive selection with the filter after the prompt and help id (numbered); the selected
// entities, in selection order, into `selected`. False when a command was chosen meanwhile.
bool SelectForTrimTool(SelectRequest& filter, int prompt, int32_t helpId, DynArray* selected);

// Deletes every entity of the list (never in the drawing) and empties it.
void DeletePieceList(DynArray* pieces);

// Whether the curve runs round on itself: its ends lie within 0.0001.
bool TrimCurveIsClosed(CurveEntity* curve);

// The metric stand-in of a length default: `millimetres` in drawings in millimetres, `centimetres` in
// drawings in centimetres, else `inches`; in inches.
double TrimUnitDefault(double millimetres, double centimetres, double inches);
