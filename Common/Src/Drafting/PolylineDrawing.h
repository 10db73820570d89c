// The line drawing of the whole program: polylines with their line type, width and terminators drawn
// into the current view, through the window's canvas, OpenGL, or the EPS and pen-stream writers while
// those capture; clipping to the view, dashes, wide lines, point markers, boxes and display lists.
#pragma once

#include <cstdint>

struct LineAttributes;
struct Vec3;

// The writers that take over the polyline drawing while an EPS export or a pen-stream capture runs
// (AppState's epsOutput and penStreamCapture flags). The points are in view coordinates.
using PolylineWriter = void (*)(int count, const Vec3* viewPoints);
// Installs a writer and answers the one it replaces; null removes it.
PolylineWriter SetEpsPolylineWriter(PolylineWriter writer);
PolylineWriter SetPenStreamWriter(PolylineWriter writer);

// True while the drawing goes to a printer.
bool Printing();
// Notes that something was drawn in the current pass.
void SetDrawn();
// True for a pixel strictly inside the current view's window.
bool InsideWindow(int32_t x, int32_t y);
// Draws the segment from a to b as a plain polyline.
void Segment(const Vec3& a, const Vec3& b);

// Draws a polyline in the current view, with its line type, width and terminators when attributes are
// given (`form` is always 2). Outside OpenGL drawing the points are overwritten with view coordinates:
// pass a copy. Nothing without a current view or for a count of 0 or less.
void DrawPolyline(int count, Vec3* points, const LineAttributes* attributes, int form);
// A thin polyline of view points, clipped to the view (or handed to the pen-stream writer).
void DrawPolylinePlain(int count, const Vec3* viewPoints);
// A polyline of view points with the attributes' line type and width.
void DrawPatternedPolyline(const LineAttributes& attributes, const Vec3* viewPoints, int count);
// The dash walk of the window path: pattern[0] values follow (dash > 0, gap < 0, dot 0), repeated along
// the polyline of view points; dashes are thin for a width of 0 or more, else filled of width -width.
// Nothing for a pattern whose first dash and gap are both about 0 or 100,000 times shorter than the line.
void DrawDashPattern(const double* pattern, const Vec3* viewPoints, int count, double width);
// A polyline of view points as filled quadrilaterals of the width in view units.
void DrawWideLine(int count, const Vec3* viewPoints, double width);
// Clips a segment of view points to the view box (in depth only while depth clipping is on); false when
// nothing of it is visible.
bool ClipSegmentToView(Vec3& a, Vec3& b);

// The start and end terminators of a polyline: `ends` holds its first, second, second-to-last and last
// points in world coordinates.
void DrawLineEnds(const LineAttributes& attributes, const Vec3* ends, int count, int form);

// Point markers at a world point: an inverted cross, a square (0 background, 1 filled, 2 inverted), a
// diamond filled with the fill kind, and the symbol-instance marker (0, -2, -10 erase; 1, 2, 10 draw).
void DrawPointCross(const Vec3& point);
void DrawPointSquare(const Vec3& point, int mode);
void DrawPointDiamond(const Vec3& point, int fillKind);
void DrawSymbolMarker(int mode, const Vec3& point);

// The 12 edges of an axis-parallel box, and of a hexahedron given by its eight corners (edges that land
// on the same window pixels as an earlier edge are drawn once).
void DrawBox(const Vec3& corner, const Vec3& opposite);
void DrawHexahedron(const Vec3* corners);
// The bounding box, in view coordinates, of the axis-parallel box's eight corners.
void ViewBoxExtents(const Vec3& corner, const Vec3& opposite, Vec3& min, Vec3& max);
// An arrow from the point along the direction, with a head a fifth of its length.
void DrawDirectionArrow(Vec3 point, const Vec3& direction, double length);
// A segment drawn with dashes of 3 pixels.
void DrawDashedSegment(Vec3 a, Vec3 b);

// A display list: cells of three floats; cell 0 holds the number of polylines, then each polyline is a
// cell with its point count followed by one cell a point. The owner keeps the pointer and the capacity
// in cells.
struct DisplayList {
    float* cells = nullptr; // MemAlloc'd
    int32_t capacity = 0;
};
// Appends a polyline, growing the cells when needed; null without a list or when memory cannot be had
// (the list is then unchanged).
DisplayList* AppendDisplayPolyline(DisplayList* list, const Vec3* points, int count);
// Draws every polyline of the list (mode 5 only).
void DrawDisplayList(int mode, const DisplayList* list);

// The pixel count of a paper width in inches, 1 to 400 (0 without a current view).
int WidthToPixels(double width);
// The attributes' width for wide drawing: a pen width above 0 as it is, a paper width as the negated
// view length of its pixels.
double LineWidthInView(const LineAttributes& attributes);
