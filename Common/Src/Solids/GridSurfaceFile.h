// Import of grid surface files: a text file whose first line gives the rows and columns of a grid of
// points ("%ld %ld"), followed by one "x y z" line per point, fitted by a surface.
#pragma once

#include <cstdint>
#include <cstdio>

class DrawingFileName;
struct Vec3;

// Why ReadSurfacePointGrid refused a file, as the text number that says so (0 when it did not).
constexpr int32_t kGridFirstLineUnreadable = 5927;
constexpr int32_t kGridCountsOutOfRange = 5928;
constexpr int32_t kGridPointCountWrong = 5929;
constexpr int32_t kGridNoMemory = 5931;
constexpr int32_t kGridPointOutOfRange = 5938;

// Reads the counts of the first line (at most 256 bytes) and then every line that starts with three
// numbers as one point, u-major (row by row); other lines are skipped. 1 when exactly rows x columns
// points were read: *points then holds them (AllocBlock, the caller frees it). 0 otherwise, with nothing
// allocated and the reason through `failure` when given: a first line without two counts, counts below
// 1, beyond 32 bits or more points than the rest of the file can hold, too little memory, another number
// of points, or a point outside the model's range (*pointsRead is then its number, counted from 1).
int16_t ReadSurfacePointGrid(std::FILE* file, int32_t* rows, int32_t* columns, Vec3** points,
                             int32_t* failure = nullptr, int32_t* pointsRead = nullptr);

// Imports a grid surface file into the current drawing as one fitted plain surface (subtype 225), in an
// undo group of its own; the prompt line shows its progress and a box says why a file gave nothing. 1 when
// a surface was added, 0 otherwise.
int16_t ImportGridSurfaceFile(const DrawingFileName& file);
