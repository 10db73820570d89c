// The palettes of the curve creation and trim tools.
#include "Curves/CurvePalettes.h"

// Minimal until the curve tool palettes are built: each will build and register its flyout of the
// tool bar with its cells, texts and bitmaps.
void BuildLinePopup() {}
// Minimal until the curve tool palettes are built: the point palette (14).
void BuildPointPopup() {}
// Minimal until the curve tool palettes are built: the circle palette (3).
void BuildCirclePopup() {}
// Minimal until the curve tool palettes are built: the arc palette (2).
void BuildArcPopup() {}
// Minimal until the curve tool palettes are built: the conic palette (4).
void BuildConicPopup() {}
// Minimal until the curve tool palettes are built: the ellipse palette (21).
void BuildEllipsePopup() {}
// Minimal until the curve tool palettes are built: the spline palette (6).
void BuildSplinePopup() {}
// Minimal until the curve tool palettes are built: the trim palette (10).
void BuildTrimPopup() {}
