// The import of airplane configuration files (".geo"): an ini file of configurations, each a layer
// holding one sub-layer per component, whose lifting surfaces are skinned through airfoil sections
// placed on their panels and whose bodies are skinned through cross-sections of lines, conics and
// points, mirrored where the file asks.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class DrawingEntity;
class DynArray;
class String;

// A mirror plane of the file: a point on it and its unit normal.
struct GeoPlane {
    Vec3 origin{0, 0, 0};
    Vec3 normal{0, -1, 0};
};

// Reads a plane value: "x, y, z" (the normal through the origin), an axis name ("X", "YZ" or "ZY";
// "Y", "ZX" or "XZ"; "Z", "XY" or "YX", any case), or an origin triple (scaled by inchesPerUnit) and a
// normal or axis name separated by ":", ";" or "|". A half that does not parse keeps its value; a
// normal of no length keeps the previous normal.
void ParseGeoPlane(const String& text, double inchesPerUnit, GeoPlane& plane);
// The file's FormatVersion as (integer part << 16) | first decimal digit; 0 and anything not above 0
// count as 1.0.
uint32_t GeoFormatVersion(double value);

// A skin surface (subtype 13) through the curves of the list in order, added to the drawing with an
// undo record; null (nothing added) for fewer than two curves or when the kernel cannot build it.
DrawingEntity* SkinThroughCurves(DynArray* curves);
// A cover surface (subtype 14) over the curves, which must form a closed loop; as SkinThroughCurves.
DrawingEntity* CoverClosedCurves(DynArray* curves);
// Every entity of the list duplicated, reflected through the plane, added to the drawing with an undo
// record and appended to the list.
void MirrorEntityList(DynArray* list, const GeoPlane& plane);

// The yes/no question of a damaged or incomplete file: the message and whether to go on; 1 for yes.
int16_t AskContinueImport(const String& message);
// Imports the file into the drawing (one layer a configuration); 1 when every configuration was
// imported, 0 when the file holds none or the user chose not to go on.
int16_t ImportAirplaneFile(const char16_t* path);
