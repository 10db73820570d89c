// The EPS export's drawing calls: what the shaded renderers hand to an open EPS output.
#pragma once

class String;
struct RgbColor;
struct Vec3;

// While EPS output is open, writes the triangle of the three view-plane corners as a closed path filled
// in the colour; nothing when no EPS output is open.
void EpsFillTriangle(const RgbColor& colour, double x0, double y0, double x1, double y1, double x2,
                     double y2);
// While EPS output is open, writes the closed outline of n drawing points filled in the colour (fill
// kind 1) or with the fill pattern of the kind; nothing when no EPS output is open.
void EpsFillPolygon(const RgbColor& colour, int fillKind, int n, const Vec3* points);
// While EPS output is open, declares the font of the text that follows (family name, size in pixels,
// style bits) to it.
void EpsSetFont(const String& name, int pixelSize, int style);
// While EPS output is open, writes the string at the screen point in the colour with the declared font.
void EpsShowText(const String& text, int x, int y, const RgbColor& colour);
