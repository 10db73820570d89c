// The fairness plot of curves: each picked curve laid flat into the x-y plane, its slope and signed
// curvature plotted against x over it, its inflection points marked, a grid and a legend, on a layer of
// its own. The plot scale on the prompt bar replots the last plot at once.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <vector>

class DrawingEntity;
class DynArray;
class String;

// The plot heights per unit of slope and curvature; kept between runs.
extern double gPlotScale;
// Set once a plot has been made in this run of the tool.
extern bool gPlotShown;

// The slope and curvature plot points of a curve at 100 parameters, scaled and clamped; false when the
// kernel cannot evaluate the curve.
bool CurvePlotPoints(DrawingEntity* curve, double scale, std::vector<Vec3>& slope,
                     std::vector<Vec3>& curvature);
// One undo group: the curves laid flat on a new layer, their plots, the markers, the grid and the legend.
// False for an empty list.
bool PlotCurves(const DynArray& curves);
// The slope and curvature plot lines of one flat curve (appended to plots) and its inflection markers.
void PlotOneCurve(DrawingEntity* curve, double scale, DynArray& plots);
// The grid over the flat curves and plots with `divisions` columns, and the legend, in one group.
void DrawPlotGrid(const DynArray& curves, const DynArray& plots, int divisions);
// A typed scale above 0 is kept; unless this is the first offer, the last plot is undone and drawn again
// at the new scale, provided that it is still the newest undo group.
void PlotScaleChanged(const String& text, bool initial);
