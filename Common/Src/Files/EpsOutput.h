// The EPS export's drawing calls: what the shaded renderers hand to an open EPS output.
#pragma once

struct RgbColor;

// While EPS output is open, writes the triangle of the three view-plane corners as a closed path filled
// in the colour; nothing when no EPS output is open.
void EpsFillTriangle(const RgbColor& colour, double x0, double y0, double x1, double y1, double x2,
                     double y2);
