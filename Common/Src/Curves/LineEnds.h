// Tangent and perpendicular line ends: while a rubber-band line is dragged from a curve (and onto one),
// its ends slide along those curves to where the line touches them or meets them at a right angle, and a
// marker shows which constraint holds.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class CurveEntity;
class DrawingEntity;
class InputContext;

// Kinds of a line end.
constexpr int16_t kLineEndUnset = -1;
constexpr int16_t kLineEndOnCurve = 3; // the snap manager's nearest point on a curve
constexpr int16_t kLineEndFree = 20;
constexpr int16_t kLineEndTangent = 21;
constexpr int16_t kLineEndPerpendicular = 22;

// One end of the line being dragged.
struct LineEndRecord {
    Vec3 point{0, 0, 0};
    int32_t screenX = -1, screenY = -1;
    int16_t kind = kLineEndUnset;
    DrawingEntity* entity = nullptr;
};

// The two ends as their markers were last drawn, so that the markers can be taken away again.
extern LineEndRecord gLineEndA;
extern LineEndRecord gLineEndB;

void ResetLineEnd(LineEndRecord& end);

// For the drag phases (2 dragging, 3 released) of a line started on a curve: solves the constraints of
// both ends, redraws the markers and puts the two ends into `ends` (and into the context's first two
// points). 1 when it placed the ends, 0 when it did nothing.
int16_t ResolveLineEnds(InputContext* context, int16_t phase, const Vec3& cursor, Vec3 ends[2]);
// Switches the snap manager's tangent and alignment snaps off while a constraint is solved, so that the
// cursor itself does not snap to them; on gives the user's own setting back.
void EnableTangentSnaps(bool on);
// The constraint of a line from the point P on the curve to Q: 21 tangent when the line runs along the
// curve there (20, free, for a straight curve), else 22 perpendicular.
int16_t ClassifyCurveEnd(CurveEntity* curve, const Vec3& p, const Vec3& q);
// The candidate nearest to the reference; without candidates the curve end nearer to it by parameter.
Vec3 ChooseConstraintPoint(const Vec3& reference, int16_t count, const Vec3* candidates, CurveEntity* curve);
// Takes the markers of the old records away and draws those of the new ones; null new records draw none.
void DrawEndMarkers(const LineEndRecord& oldA, const LineEndRecord& oldB, const LineEndRecord* newA,
                    const LineEndRecord* newB);
// Takes the markers of gLineEndA and gLineEndB away and forgets them.
void EraseLineEndMarkers();
