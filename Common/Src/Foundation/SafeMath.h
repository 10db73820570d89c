// Tolerance predicates and guarded maths shared by all geometry code. The thresholds are part of the
// behaviour: a value below 1e-14 counts as zero wherever a square root, logarithm or angle is taken.
#pragma once

// Tolerances of the geometry code (fixed numbers, not settings).
constexpr double kGeomZero = 1e-14;         // guard of the guarded functions; squared-length threshold
constexpr double kRealTolerance = 1e-8;     // RealsDiffer, IsZeroReal
constexpr double kCoarseTolerance = 3.6e-5; // RealsDifferCoarse
constexpr double kFloatTolerance = 0.0001;  // FloatsDiffer, IsZeroFloat, PointMatchesFloatPoint
constexpr double kDuplicatePointTolerance = 1e-6;
constexpr double kFarDistance = 1e12;

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;

// 1 when |a - b| >= tol, else 0.
int RealsDifferBy(double a, double b, double tol);
int FloatsDifferBy(float a, float b, float tol);
int RealsDiffer(double a, double b);       // tolerance 1e-8
int RealsDifferCoarse(double a, double b); // tolerance 3.6e-5
int FloatsDiffer(float a, float b);        // tolerance 0.0001
bool IsZeroReal(double x);                 // |x| < 1e-8
bool IsZeroFloat(float x);                 // |x| < 0.0001
bool IsPositiveReal(double x);
bool IsPositiveFloat(float x);
bool IsNegativeReal(double x);

// Clamps x to [-1, 1] in place and flushes |x| < 1e-14 to 0; returns the new x.
double ClampToUnit(double& x);
double SafeAcos(double x);
double SafeAsin(double x);
// atan(y), evaluated as atan2(y, 1).
double ArcTan(double y);
// atan2 with y kept at least 1e-14 from zero (keeping its sign) and a tiny x flushed to 0,
// so SafeAtan2(0, 0) is pi/2 and SafeAtan2(0, -1) is just below pi.
double SafeAtan2(double y, double x);
double SafeSin(double a);  // 0 for |a| < 1e-14
double SafeCos(double a);  // 1 for |a| < 1e-14
double SafeTan(double a);  // 0 for |a| < 1e-14
double SafeSqrt(double x); // 0 below 1e-14, negative arguments included
double SafeLog(double x);  // 1e-14 itself (not its logarithm) below 1e-14
// Tiny base or power become 0; 0 to the power 0 is 0, not 1.
double SafePow(double b, double p);
double FloorReal(double x);
double CeilReal(double x);
double SafeFmod(double x, double y); // 0 when y is zero within 1e-8
// Integral part toward zero; the fractional part goes through frac when it is given.
double SplitReal(double x, double* frac);
// Halves round away from zero: 2.5 gives 3, -2.5 gives -3.
double RoundReal(double x);
