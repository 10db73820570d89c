// The palettes of the curve creation and trim tools, flyouts of the tool bar.
#pragma once

// Each builds and registers its palette (ids 1, 14, 3, 2, 4, 21, 6 and 10; parent group 100) with its
// cells, texts and bitmaps.
void BuildLinePopup();
void BuildPointPopup();
void BuildCirclePopup();
void BuildArcPopup();
void BuildConicPopup();
void BuildEllipsePopup();
void BuildSplinePopup();
void BuildTrimPopup();
