// The glyph slots of texts: stroke glyphs copied into slots, hole contours of outline glyphs, and the
// walk of a glyph's contours into segments.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <vector>

struct GlyphContour;
struct GlyphRecord;
class TextEntity;

// The link kind from a text to the curve it follows.
constexpr int kPathLinkKind = 9;

// v scaled to length 1; a vector of length 0 comes back unchanged.
Vec3 TextUnit(const Vec3& v);

// Copies the stroke glyph of each character into slots (slot mode -2: start + i, -1: i, else that
// fixed slot), each moved along x by the pen, which advances by the glyph's advance; answers the pen's
// end in glyph units (120 a text height).
double BuildStrokeGlyphs(const char16_t* text, GlyphRecord* slots, int slotMode, int start);
// Marks the contours of outline glyphs that lie inside another contour of their slot as holes and puts
// an outer contour first; `slot` -1 does all `count` slots.
void ClassifyGlyphContours(GlyphRecord* slots, int count, int slot);

// One piece of a contour walk: a straight segment (a to b) or a quadratic one (a, control c, b).
struct OutlineSegment {
    Vec3 a, c, b;
    bool quadratic = false;
};
// Walks a contour as an outline: consecutive on-curve points give lines, on-control-on gives a
// quadratic piece, two control points imply an on-curve point at their middle, and the last point
// closes back to the first. The walk ends with the segment that ends on the first point. False (and
// no segments) for a contour of fewer than 2 points.
bool WalkOutline(const GlyphContour& contour, std::vector<OutlineSegment>& out);

// The contours of character `index` sampled as when drawn into the application state's scratch point
// buffer, contour after contour: its contour count, and the point count of its first 12 contours.
void GetGlyphContourCounts(TextEntity* text, int index, int* count, int counts[12]);
