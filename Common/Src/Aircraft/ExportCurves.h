// The curve export: the picked curves written as point lists to a text file. Polylines keep their own
// vertices; every other curve is resampled with the distribution chosen on the prompt bar into the point
// count of the prompt bar's field.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class DrawingEntity;
class DynArray;
class String;

// The resampled points per curve, 2 to 4000; shared with the airfoil tool.
extern int16_t gExportPointCount;

constexpr int16_t kMinExportPoints = 2;
constexpr int16_t kMaxExportPoints = 4000;

// The points the distribution (1 even by length, 2 dense at the start, 3 dense at the end, 4 dense at
// both ends, 5 the curve's own defining points, 6 even in x; any other value as 1) gives of a curve
// that is no polyline, n below 2 taken as 2. Never more than kMaxExportPoints: `cut` says when the
// curve's own points were more.
void ExportedCurvePoints(DrawingEntity* curve, int32_t n, int16_t distribution, std::vector<Vec3>& points,
                         bool* cut);
// One block: the count line with the label, the colour line, the points. False when the curve gave no
// points; `cut` as above.
bool WriteExportedCurve(std::FILE* file, DrawingEntity* curve, int32_t count, int16_t distribution,
                        bool* cut);
// Stations that found no point (found false) take the straight blend of the nearest ones that did; the
// first and the last station must have found theirs.
void FillMissingStations(std::vector<Vec3>& points, const std::vector<bool>& found);
// The header line of an export file.
void WriteExportHeader(std::FILE* file);
// One turn's file: asks for its name and writes the curve-family entities of the list with the prompt
// bar's distribution; a file that cannot be opened writes nothing and says so in a box, and so does a
// curve cut at kMaxExportPoints (after the file is written).
void ExportPickedCurves(const DynArray& curves);
// The prompt bar's field: a count of 2 to 4000 is kept; any other value beeps and ends the tool.
void ExportPointCountChanged(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
