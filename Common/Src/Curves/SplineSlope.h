// The spline palette's slope command: end slopes of through-point B-splines, handles of anchor-and-handle
// B-splines and end legs of control-point and NURB curves, changed in one of five modes.
#pragma once

#include <cstdint>
#include <vector>

class BSplineEntity;
class DrawingEntity;
struct Vec3;

// The modes of the command's option menu, counted from 1; 0 none chosen.
enum SlopeMode : int16_t {
    kSlopeNone = 0,
    kSlopeReset = 1,
    kSlopeFromEntity = 2,
    kSlopeReverse = 3,
    kSlopeAngle = 4,
    kSlopeHandleLengths = 5,
};

// The ends (0 start, 1 end) a pick selects on a through-point B-spline: by the vertices hit, or without
// one by the parameter of the point nearest the pick.
std::vector<int> PickedThroughEnds(BSplineEntity* spline, const std::vector<int32_t>& vertices,
                                   const Vec3& pick);
// The anchors a pick selects on an anchor-and-handle B-spline: a handle stands for its anchor; without a
// vertex the anchor nearest the pick (none when the curve has none).
std::vector<int32_t> PickedAnchors(BSplineEntity* spline, const std::vector<int32_t>& vertices,
                                   const Vec3& pick);

// Each selected end's slope point reflected through its end point, made explicit; true when one changed.
bool ReverseEndSlopes(BSplineEntity* spline, const std::vector<int>& ends);
// Each selected anchor's handle reflected through the anchor; true when one changed.
bool ReverseHandles(BSplineEntity* spline, const std::vector<int32_t>& anchors);
// The end's slope point (or the anchor's handle) at the angle in degrees from the work plane's X axis
// about its Z axis, keeping its length.
void SetEndSlopeAngle(BSplineEntity* spline, int end, double angle);
void SetHandleAngle(BSplineEntity* spline, int32_t anchor, double angle);
// The vector a mode-2 edit starts from at the end or anchor: slope, end leg or handle.
Vec3 CurrentSlopeVector(DrawingEntity* curve, int endOrAnchor);
// Sets that vector: a through-point slope made explicit, an end leg's inner control point (also in a NURB
// curve's data), or a handle.
void SetSlopeVector(DrawingEntity* curve, int endOrAnchor, const Vec3& vector);
// The handles of the hit vertices (index above 0, a handle standing for its anchor) at half their
// anchor's neighbour distance, keeping their directions.
void DefaultHandleLengths(BSplineEntity* spline, const std::vector<int32_t>& vertices);
// Every handle recomputed from a through-point spline through the anchors.
void ResetAllHandles(BSplineEntity* spline);
// The picked curve changed by the mode in one undo group (text 370); `vertices` are the vertex indices
// the pick hit. Modes that need the user (from entity, angle) ask here.
void ApplySlopeMode(DrawingEntity* curve, int16_t mode, const std::vector<int32_t>& vertices,
                    const Vec3& pick);
