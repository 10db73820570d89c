// Line terminators: the thirteen line-end styles that polylines and dimensions carry, their names, their
// outlines and their drawing into the current view.
#pragma once

#include <cstdint>

struct LineAttributes;
struct Vec3;

// Terminator style codes.
enum TerminatorStyle : int {
    kTerminatorFilledChevron = 1,
    kTerminatorFilledTriangle = 2,
    kTerminatorFrameChevron = 3,
    kTerminatorNone = 4,
    kTerminatorSlashRight = 5,
    kTerminatorSlashLeft = 6,
    kTerminatorFilledCircle = 7,
    kTerminatorFrameCircle = 8,
    kTerminatorFilledDatum = 9,
    kTerminatorFrameDatum = 10,
    kTerminatorCross = 11,
    kTerminatorPlain = 12,
    kTerminatorIso = 13,
};
constexpr int kTerminatorStyleCount = 13;
// Room for the outline of any style but the circle, whose point count the caller chooses.
constexpr int kTerminatorOutlineMax = 5;

// The style's name copied into the buffer (or the name itself without a buffer); null for an unknown
// code.
const char16_t* TerminatorName(int code, char16_t* buffer, int capacity);
// The style whose name equals the text ignoring case; "{none}" (4) for a text that is no name.
int TerminatorFromName(const char16_t* text);

// The outline points of a style for a head at tip t on a line arriving from f, in the plane of normal
// n, of length l and height h. On entry *count is the room in `points` (for a circle also the number
// of points wanted); on return it is the number of points, 0 for a style without an outline.
void TerminatorOutline(const Vec3& t, const Vec3& f, const Vec3& n, double l, double h, int style, int* count,
                       Vec3* points);
// n points of a circle about `centre` in the current view's plane, starting towards the view's up
// point; the last repeats the first.
void CircleOutline(const Vec3& centre, double radius, int n, Vec3* points);

// Draws one terminator in the current view with the pen mode (2 inverting).
void DrawTerminator(const Vec3& t, const Vec3& f, const Vec3& n, double l, double h, int style, int mode);

// The outline of a polyline's start or end terminator for export: points[0] is the tip and points[1]
// the point before it; both are replaced by the outline, so `points` must hold kTerminatorOutlineMax
// points (for a circle, *count points: as many as wanted). *closed is 0 for the open styles.
void LineEndOutline(int* count, Vec3* points, const LineAttributes& attributes, int* closed, bool atStart);
