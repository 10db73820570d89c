// The tape measure: a thick rubber-band line from a pressed start point to the cursor, with the distance,
// its components and the angle on the prompt bar and the distance and angle in a tooltip. It adds
// nothing to the drawing.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class InputContext;

// The tape on screen runs from gTapeStart to gTapeEnd; gTapeEnd is kNoTape while none is drawn.
extern Vec3 gTapeStart;
extern Vec3 gTapeEnd;
constexpr Vec3 kNoTape{-1, -2, -3};

// Runs the tool until the command state is set; the last tape stays on screen until the window is redrawn.
void MeasureTapeTool();
// The preview callback of the tool's point request; answers 1.
int16_t MeasureReadoutCallback(InputContext* request, Vec3 point, int16_t event);
// Degrees (0 to 360) from the work plane's X axis to b - a about its normal; negated in the standard
// views 1 to 3 when b lies below a.
double MeasureTapeAngle(const Vec3& a, const Vec3& b);
// The five prompt-bar fields: dx, dy, dz, the distance and the angle.
void ShowTapeReadout(const Vec3& a, const Vec3& b);
