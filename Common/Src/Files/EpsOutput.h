// The EPS export and its drawing calls: while an export runs, the curve, polygon, text and shaded
// drawing hand their output to these primitives instead of the screen. Every primitive maps its points
// into the page space of the file's bounding box (view units times the view's scales, less the box's
// lower left corner) and does nothing while no export runs.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

class String;
struct RgbColor;
struct Vec3;

// The text of the EPS file being written while an export runs, null otherwise.
extern std::string* gEpsFile;
// The page origin subtracted from every scaled coordinate: the lower left corner of the bounding box.
struct EpsOrigin {
    float x0 = 0, y0 = 0;
};
extern EpsOrigin gEpsOrigin;
// The clock that dates the graphics exports (EPS, CGM, Illustrator); null takes the system's.
extern time_t (*gGraphicsExportClock)();
// The export clock's time as the C library's 24-character date with its line feed.
std::string GraphicsExportDate();

// Stroked polyline through view points (the x and y as they are).
void EpsWritePolyline(int count, const Vec3* viewPoints);
// Stroked arc about a world centre, radius in world units, angles in degrees as the circle keeps them.
void EpsWriteArc(const Vec3& center, double radius, double startAngle, double endAngle);
// The triangle of the three view-plane corners as a closed path filled in the colour.
void EpsFillTriangle(const RgbColor& colour, double x0, double y0, double x1, double y1, double x2,
                     double y2);
// The closed outline of n world points filled in the colour (fill kind 1) or with the pattern of the
// kind; nothing for fewer than 3 points.
void EpsFillPolygon(const RgbColor& colour, int fillKind, int n, const Vec3* points);
// Declares the font of the text that follows (face name, size in pixels, style bits 1 bold, 2 italic).
void EpsSetFont(const String& name, int pixelSize, int style);
// Writes one string at the window pixel in the colour with the declared font; nothing for an empty one.
void EpsShowText(const String& text, int x, int y, const RgbColor& colour);

// The PostScript base font of a face name and style bits.
const char* EpsFontName(const std::string& face, int style);
// The halftone pattern procedures and the 40 pattern definitions every EPS file carries.
void WriteEpsPrologue(std::string& out);
