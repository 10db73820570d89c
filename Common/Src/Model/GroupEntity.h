// The group entity (kind 22): members kept together, chained for the geometry that needs their outline.
#pragma once

class DrawingEntity;
class DynArray;

// The non-erased curve and point members of the group, in member order, chained end to end into out.
void ChainGroupCurves(DrawingEntity* group, DynArray* out);

struct Vec3;

// Mode 1: with on, every member of a selected group is marked selected with it; with 0 the marks go.
void PropagateGroupSelection(int mode, int on);
// Marks the frame point of a placed group nearest to the point, which a drag then moves.
void PickNearestFramePoint(DrawingEntity* group, const Vec3& point);
// The prompt-bar fields of a placed group.
void EditInstanceOnPromptBar(DrawingEntity* group);
