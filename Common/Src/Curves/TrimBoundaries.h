// The boundary trim of the trim palette: selected entities (curves, infinite planes, solids, surfaces) are
// the boundaries, and each pick on a curve cuts it where they cross it, removing the piece under the pick
// (trim), keeping only that piece (extend) or keeping every piece (split); a pick on a surface splits the
// surface along the boundaries the same ways. Each pass that changes the drawing is one undo group.
#pragma once

#include "Curves/CircleClip.h"
#include "Foundation/Vec3.h"

#include <cstdint>

class CurveEntity;
class DrawingEntity;
class DynArray;

// The modes of a pass.
constexpr int16_t kTrimRemove = 0;
constexpr int16_t kTrimExtend = 1;
constexpr int16_t kTrimSplit = 2;

// The mode of the current pass (the Ctrl hooks change it for as long as Ctrl is held).
extern int16_t gTrimMode;
// Set once the pass has opened its undo group; cleared at the start of every pass.
extern int16_t gTrimUndoOpen;
// Set while Ctrl is held in split mode: the pieces take the current colour.
extern int16_t gSplitRecolour;

// The crossings of the picked curve with the boundaries: points on the curve, their parameters.
struct TrimHits {
    Vec3 points[kMaxCurveCrossings];
    double params[kMaxCurveCrossings];
    int count = 0;
};

// When nothing is selected, asks for the boundaries once (prompt by mode).
void SelectTrimBoundaries(int mode);
// One pick with the nearest-point snap: the curve or surface under it (null when interrupted or for
// another kind), the pick moved onto a picked curve.
DrawingEntity* PickTrimCurve(Vec3* pick);
// PickTrimCurve, then the crossings of a picked curve with the boundaries. Without boundaries a box says
// so and nothing is picked.
DrawingEntity* PickTrimTarget(Vec3* pick, TrimHits* hits);

// Whether the entity may be cut although other entities link to it or it links to them: 1 go on, 0
// leave it. Without links 1; with links and `ask`, a question by mode (split: detach the links).
int16_t CheckTrimLinks(DrawingEntity* entity, int16_t ask, int mode);

// The crossings of the curve with one boundary, added to the hits while fewer than 50: 2 when a curve
// boundary meets only the extension of an arc in extend mode and points were added, 1 when points were
// processed, else 0.
int16_t IntersectWithBoundary(DrawingEntity* boundary, CurveEntity* curve, int mode, const Vec3& pick,
                              TrimHits* hits);
// The crossings with every boundary, at most 50. In extend mode a two-point line is first stretched to
// reach boundaries beyond its ends (given back where none lies) and an arc is lengthened to the boundary
// nearest the pick.
void CollectTrimPoints(CurveEntity* curve, int mode, TrimHits* hits, const Vec3& pick);

// Sorts the hits along the curve and chooses the cut points (into `cuts`, room for 50) for a pick at
// parameter t; their number.
int SelectTrimSplitPoints(TrimHits* hits, double t, bool closed, int mode, Vec3* cuts);
// Whether the piece lies under the pick: its nearest point to the pick within half the snap hit radius
// on the screen.
bool PieceUnderPick(CurveEntity* piece, const Vec3& pick);

// Cuts the curve at the hits and applies gTrimMode; ends the pass's undo group.
void TrimAtPoints(CurveEntity* curve, const Vec3& pick, TrimHits* hits);
// The piece rules: the curve is replaced by the pieces other than the one under the pick, by that piece,
// or by every piece. Each closes the pass's undo group.
void RemovePickedPiece(DynArray* pieces, CurveEntity* curve, const Vec3& pick);
void KeepPickedPiece(DynArray* pieces, CurveEntity* curve, const Vec3& pick);
void KeepAllPieces(DynArray* pieces, CurveEntity* curve);

// The rest of a pass once the target is picked and its crossings collected: the link check (with `mode`,
// the tool's own mode), then the cut of a curve by gTrimMode or the split of a surface; the pass's undo
// group is closed (and taken back when a curve stretched for the pick is left alone).
void TrimPickedTarget(DrawingEntity* target, const Vec3& pick, TrimHits* hits, int mode);
// Splits the surface along the other selected entities and keeps pieces by mode.
void TrimSurfaceAtPick(DrawingEntity* surface, const Vec3& pick, int mode);

// The Ctrl hooks of the three modes.
int TrimCtrlHook(int arg);
int ExtendCtrlHook(int arg);
int SplitCtrlHook(int arg);

// Opens the pass's undo group unless it is open already.
void OpenTrimUndo();
