// The surface rebuild: a new surface that re-fits an existing one, by the kernel's refit, or by nets of
// its boundary curves, plane sections and iso-curves.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class SurfaceEntity;

// Rebuild kinds: how a surface's boundary is rebuilt.
constexpr int16_t kRebuildNone = 0;
constexpr int16_t kRebuildFourSided = 1;
constexpr int16_t kRebuildThreeSided = 2;
constexpr int16_t kRebuildIsoNet = 3;
constexpr int16_t kRebuildThreeSidedStraight = 10;

// A new surface (not in the drawing, no subtype set) that re-fits the source into `result`, or null after
// the warning box 5028 (caption 3377); the source stays as it is.
void RebuildSurface(SurfaceEntity* source, SurfaceEntity** result);

// The source's usable edges (longer than 0.0001) sorted into families: three into A (kind 2, or 10 when
// the second is straight), four into A (the first and its opposite) and B (the other two) (kind 1). The
// curves appended are new copies the caller deletes. 1 when there were three or four; else 0, the kind
// unchanged.
int16_t SortBoundaryCurves(SurfaceEntity* source, DynArray* a, DynArray* b, int16_t* kind);
// The largest distance from points on three u iso-curves of the candidate to the source; 1 when measured,
// 0 when the candidate gives an empty iso-curve list. The deviation is left as it came when nothing could
// be sampled.
int16_t MeasureSurfaceDeviation(SurfaceEntity* source, SurfaceEntity* candidate, double* deviation);
// Whether the net `result` follows the source within 0.01, or was rebuilt with three plane sections each
// way (then `result` is the new surface and the old one is deleted); the deviation is shown either way.
int16_t RefineNetSurface(SurfaceEntity* source, DynArray* a, DynArray* b, SurfaceEntity** result);
// Nets of 2 x 2 up to 7 x 7 iso-curves into the target until one follows the source within 0.001; the best
// deviation is shown. The last net's result.
int16_t RebuildByIsoNet(SurfaceEntity* source, DynArray* a, DynArray* b, SurfaceEntity* target);
// The skin between the first and third of exactly three curves, by arc length, open; 1 when bound.
int16_t SkinOppositeCurves(DynArray* curves, SurfaceEntity* target);
