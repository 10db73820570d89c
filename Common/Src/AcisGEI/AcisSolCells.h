// Splitting solids into all their pieces and cutting a solid with a tool: the cellular split of two
// solids (with its fall-back of three booleans), and the cut by a curve, plane, sheet or solid that keeps
// one side or the piece nearest a point. The input solids are never changed: pieces come from copies.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class BODY;
class DrawingEntity;
class DynArray;
class SolidEntity;
class outcome;

// The pieces of two overlapping solids appended to `pieces` (new bodies the caller owns): 1 when the
// cellular split gave them (with the filter set, only the pieces that lie within A); else, through three
// booleans, the lumps of A minus B, then of A and B, then of B minus A, and the count of the array. 0 when
// both ways fail (a failed boolean reported naming nothing) or the user stopped it.
int16_t AcisSubtractOrIntersect(DrawingEntity* a, DrawingEntity* b, int16_t filter, DynArray* pieces);
// The cellular split alone: one piece per region of the two bodies (A's alone, both, B's alone), each
// kept when AcisIsCellAcceptable says so. 1 when the split was made, even when no piece was kept; 0
// otherwise. `result` holds the last kernel outcome.
int16_t AcisCellularBoolean(DrawingEntity* a, DrawingEntity* b, int16_t filter, DynArray* pieces,
                            outcome& result);
// 0 when the filter is set and the piece has a face that is not one of A's and an edge that keeps clear
// of A's body: the piece reaches outside A. 1 otherwise.
int16_t AcisIsCellAcceptable(DrawingEntity* a, BODY* piece, int16_t filter);
// Appends the body's lumps in order, the body itself becoming them; a lump that fails the kernel check is
// healed, or left out (deleted) when healing cannot repair it. Always 1.
int16_t AcisSeparateIntoArray(BODY* body, DynArray* pieces);

// The cut feature: a copy of the base cut by the first tool (or by a tool swept from all the curves) and
// bound to the feature; second option word 0 takes AcisCutWithSheet instead. A solid tool keeps the
// piece near the pick point. 1 when bound; 0 after one report naming the feature when the subtraction
// fails, silently when no tool can be made.
int16_t AcisCutWithTool(DrawingEntity* base, DynArray* tools, SolidEntity* feature);
// The trim of the body by the cutters (a pointer array of entities, the first cutting): a copy of the body
// less the cutter made into a tool reversed by the feature's option word, along the feature's x axis,
// bound to the feature (AcisCutWithTool). 0 without a body or cutters, or when the cut fails.
int16_t AcisSubtractReversedCopy(DrawingEntity* body, DynArray* cutters, SolidEntity* feature);
// The same by one tool, without turning the kept side round afterwards.
int16_t AcisCutWithSheet(DrawingEntity* base, DrawingEntity* tool, SolidEntity* feature);
// The curve's wire swept from far behind it to as far in front along the direction (a sheet, or a solid
// for a closed planar curve), far enough to reach across the base's box from wherever the curve lies.
// Null when no wire or sweep can be made.
BODY* AcisMakeCutToolFromCurve(SolidEntity* feature, DrawingEntity* curve, DrawingEntity* base,
                               const Vec3& direction);
// The same for one wire of several curves.
BODY* AcisMakeCutToolFromCurves(DynArray* curves, DrawingEntity* base, const Vec3& direction);
// Splits the base by a solid tool into cells and binds the one whose faces come nearest the feature's pick
// point (third, fourth and fifth values), or the one the option word counts on from it; a count past the
// last piece is set back to 0 and the nearest is bound. The others are deleted. 1 when bound; 0 after one
// report naming nothing when the split fails or gives no piece.
int16_t AcisKeepPieceNearPoint(DrawingEntity* base, DrawingEntity* tool, SolidEntity* feature);
// Turns a sheet cut round when the kept side is not the one the tool's normal and the reversed flag ask
// for: the result is made again from the base body with the tool reversed, keeping the other side.
// Surface and curve tools only; others leave the result as it is.
void AcisOrientCutTool(int16_t reversed, int16_t draw, DrawingEntity* tool, const Vec3& direction,
                       BODY* toolBody, BODY* baseBody, BODY** result);
// The mean of the middle points of the body's edges longer than 0.00001; 0 when it has no edges. With
// draw set the edges and the point are drawn.
int16_t AcisEdgeMidpointCentroid(BODY* body, int16_t draw, Vec3& out);
