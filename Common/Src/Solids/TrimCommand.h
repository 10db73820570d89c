// The solid trim command: cutters picked with arrows showing the trim direction on them, then the solid
// picked on the side to keep, made into a trim solid; a Ctrl release flips the arrows or the last trim.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class DrawingEntity;
class SolidEntity;

// The direction of choice 1 (the view's) or 2 (two points); other choices leave it.
void SetTrimDirection(int16_t choice, Vec3* direction);
// The trim solid of the solid by the cutters (in order), picked at the point, along the direction with
// the flip flag, regenerated and recorded with the solid owned; null when the solid is the first cutter
// or it did not regenerate (then unlinked and erased, nothing recorded).
SolidEntity* BuildTrimSolid(SolidEntity* solid, DrawingEntity* const* cutters, int count, const Vec3& pick,
                            const Vec3& direction, int16_t flip);
// Flips the kept side of a trim solid in one undo group, undone when it does not regenerate.
void FlipTrimSolid(SolidEntity* trim);
// The arrows along a curve at the parameters i / 9, i = 0 ... 9; how many were drawn.
int DrawCurveTrimArrows(DrawingEntity* curve, const Vec3& direction);
// The arrows on a cutter: along a curve or the chained curves of a group, along a surface's normals at
// its facets' corners (negated while the flip flag is set); how many were drawn.
int DrawTrimArrows(DrawingEntity* cutter, const Vec3& direction);
int SolidTrimCtrlHook(int flag);
