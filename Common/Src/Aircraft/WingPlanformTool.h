// The wing tool: the outline of a straight-tapered wing or tail planform, edited in the wing planform
// dialog, drawn as four labelled lines from a picked root leading edge in the chosen plane.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class WingPlanform;

// The normal of the tool's plane choice: 2 (0, 1, 0), 3 (1, 0, 0), 4 the work plane's Z axis (negated
// when it points along -y), any other (0, 0, 1).
Vec3 WingPlaneNormal(int16_t choice);
// The five outline points (root leading edge, root trailing edge, tip trailing edge, tip leading edge,
// root leading edge again), the span toward -y of the planform frame, turned onto the normal and moved
// to the origin.
void WingPlanformOutline(const WingPlanform& planform, const Vec3& origin, const Vec3& normal, Vec3* points);
// The four labelled lines through the outline points (the tip chord reversed), added to the drawing
// in one undo group.
void AddWingOutlineLines(const Vec3* points);
// One turn: the origin, the dialog, and the four lines in one undo group.
void PlaceWingPlanform(int16_t choice);
