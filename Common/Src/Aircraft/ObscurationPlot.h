// The obscuration plot: the directions in which the selected solids, surfaces and meshes are seen from
// one viewpoint, as points on an azimuth-elevation chart in the drawing's XY plane, one unit a degree.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <vector>

class DrawingEntity;

// The direction of p from the viewpoint v in degrees: the azimuth -180 to 180 (0 along -x, positive
// toward +y), the elevation -90 to 90 against the horizontal distance (positive above v).
void ObscurationAngles(const Vec3& p, const Vec3& v, double* azimuth, double* elevation);

// The vertices of a mesh with the edge midpoints of its long thin triangles (a ratio of two edges above
// 4) appended, up to ten times the vertex count; facets are records of ten words, the first three the
// triangle's corners.
std::vector<Vec3> RefineMeshVertices(const Vec3f* points, int32_t pointCount, const int32_t* facets,
                                     int32_t facetCount);

// The chart's grid lines and labels, added to the drawing with undo records.
void DrawObscurationChart();
// One point entity for every facet vertex of the solid, surface or mesh as seen from the viewpoint; the
// number added.
int32_t PlotObscurationOf(DrawingEntity* entity, const Vec3& viewpoint);
// The whole plot of the selected objects in one undo group, on a layer of its own that is then
// isolated; the number of points plotted, -1 when the undo group could not be opened.
int32_t MakeObscurationPlot(const Vec3& viewpoint);
