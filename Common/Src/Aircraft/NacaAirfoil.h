// The NACA airfoil generator: four-digit, five-digit, modified four-digit, 16-series and circular-arc
// sections of unit chord, each side as N points from the leading edge to the trailing edge.
#pragma once

#include <cstdint>

class String;
struct Vec3;

// Series codes.
constexpr int16_t kNacaFourDigit = 1;
constexpr int16_t kNacaFiveDigit = 2;
constexpr int16_t kNacaModifiedFourDigit = 3;
constexpr int16_t kNacaSixteen = 4;
constexpr int16_t kNacaNone = 5;
constexpr int16_t kNacaCircularArc = 6;

// Spacing codes: uniform, dense at the leading edge, dense at the trailing edge, dense at both ends.
constexpr int16_t kNacaSpacingUniform = 1;
constexpr int16_t kNacaSpacingLeading = 2;
constexpr int16_t kNacaSpacingTrailing = 3;
constexpr int16_t kNacaSpacingBoth = 4;

// Point counts the generator accepts.
constexpr int16_t kNacaMinPoints = 3;
constexpr int16_t kNacaMaxPoints = 99;

// Fills upper[0..N-1] and lower[0..N-1] (z = 0) and returns 1; 0 without touching them when the point
// count, spacing or designation is refused (the error number is then NacaLastError), or for series 5
// and unknown series (no number set). A success keeps the previous error number.
int16_t GenerateNacaAirfoil(int16_t series, int16_t spacing, int16_t pointCount, const char16_t* designation,
                            Vec3* upper, Vec3* lower);
// The string number of the last refusal (0 before any).
uint32_t NacaLastError();
// The text of the last refusal.
String NacaErrorText();
// The five-digit mean line: r solving r(1 - sqrt(r/3)) = p, and k1 for the design lift coefficient.
// False when p has no solution (p outside (0, 0.444]) or the iteration does not settle.
bool SolveFiveDigitMeanLine(double p, double designLift, double* r, double* k1);
