// The EPS export's drawing calls.
#include "Files/EpsOutput.h"

// Minimal until the EPS export is built: no EPS output is ever open, so there is nothing to write to.
void EpsFillTriangle(const RgbColor&, double, double, double, double, double, double) {}
void EpsFillPolygon(const RgbColor&, int, int, const Vec3*) {}
void EpsSetFont(const String&, int, int) {}
void EpsShowText(const String&, int, int, const RgbColor&) {}
