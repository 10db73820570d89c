// The trim-curve IGES file: a B-spline surface and its trim loops written as a trimmed surface into
// "trim.log" in the private temporary folder, and read back through the IGES import into one surface
// entity. The importers that convert trimmed surfaces call it; the file stays behind as a log of the last
// conversion.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class DrawingFileName;
class DynArray;
class SurfaceEntity;
struct SurfacePointGrid;

// Writes the grid with its trim curves (entity lists, either may be null: the curves in the surface's
// parameter space and in model space, each split into closed loops, the first loop the outer boundary)
// and reads the file back. `preference` non-zero makes the parameter-space curves the preferred
// representation of each boundary, zero the model-space ones. With `out` the surface read back is handed
// over (not in the drawing; the caller owns it) and 1 means there is one; without `out` 1 means the file
// was written. 0 when the file cannot be created, when a curve or the grid gives no B-spline data (the
// file would hold placeholders, so it is not read), or when nothing comes back.
int16_t WriteTrimCurvesLog(const SurfacePointGrid* grid, const DynArray* parameterCurves,
                           const DynArray* modelCurves, SurfaceEntity** out, int16_t preference);

// The first surface entity the IGES import makes from the file, with `failed` 0; null with `failed` 1 when
// the import fails or gives no surface. The other entities it makes are deleted.
SurfaceEntity* ReadTrimLogBack(const DrawingFileName& file, int16_t* failed);

// A real parameter: exactly 1 is "1.0,", exactly 0 "0.0,", any other value "%15.8f,".
std::string FormatIgesReal(double value);

// The tokens as 80-column P lines of the directory entry: a token that would take a line past 62
// characters starts the next line; each line is padded to 64 columns, then the entry number ("%8dP") and
// the P sequence ("%7d"), which advances. The number of lines written.
int32_t WriteIgesParameterLines(std::FILE* file, const std::vector<std::string>& tokens, int32_t entry,
                                int32_t* pSequence);

// Writes the first P line ("%8ld", columns 9-16 of the first line) and the P line count (columns 25-32
// of the second line) into the n-th directory entry (from 1) whose lines hold the pattern (the entity
// type right-aligned with its leading blanks, "   128") at an offset of 1 to 7; the stream's position is
// kept. False when there is no such entry.
bool PatchIgesDirectoryEntry(std::FILE* file, const char* pattern, int32_t n, long firstLine, long lineCount);
