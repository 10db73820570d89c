// Tolerance predicates and guarded maths.
#include "Foundation/SafeMath.h"

#include <cmath>

// Compares numbers within a tolerance and keeps elementary functions inside their domains. The
// fixed-tolerance predicates all end in RealsDifferBy or FloatsDifferBy, where a difference equal
// to the tolerance already counts as different. The guarded functions replace a near-zero or
// slightly out-of-range argument before calling the standard one. Nothing here keeps state.
int RealsDifferBy(double a, double b, double tol) {
    return std::fabs(a - b) >= tol ? 1 : 0;
}

int FloatsDifferBy(float a, float b, float tol) {
    return std::fabs(a - b) >= tol ? 1 : 0;
}

int RealsDiffer(double a, double b) {
    return RealsDifferBy(a, b, kRealTolerance);
}

int RealsDifferCoarse(double a, double b) {
    return RealsDifferBy(a, b, kCoarseTolerance);
}

int FloatsDiffer(float a, float b) {
    return FloatsDifferBy(a, b, static_cast<float>(kFloatTolerance));
}

bool IsZeroReal(double x) {
    return !RealsDiffer(x, 0.0);
}

bool IsZeroFloat(float x) {
    return !FloatsDiffer(x, 0.0f);
}

bool IsPositiveReal(double x) {
    return x > 0.0 && !IsZeroReal(x);
}

bool IsPositiveFloat(float x) {
    return x > 0.0f && !IsZeroFloat(x);
}

bool IsNegativeReal(double x) {
    return x < 0.0 && !IsZeroReal(x);
}

double ClampToUnit(double& x) {
    if (x > 1.0)
        x = 1.0;
    else if (x < -1.0)
        x = -1.0;
    else if (std::fabs(x) < kGeomZero)
        x = 0.0;
    return x;
}

// A cosine computed as 1.0000000000000002 is pulled back to 1 and gives 0 instead of NaN. The
// clamp changes only this function's own copy of x.
double SafeAcos(double x) {
    return std::acos(ClampToUnit(x));
}

double SafeAsin(double x) {
    return std::asin(ClampToUnit(x));
}

double ArcTan(double y) {
    return std::atan2(y, 1.0);
}

double SafeAtan2(double y, double x) {
    // A zero of either sign takes the positive branch, because -0.0 >= 0.0 holds.
    if (std::fabs(y) < kGeomZero)
        y = y >= 0.0 ? kGeomZero : -kGeomZero;
    if (std::fabs(x) < kGeomZero)
        x = 0.0;
    return std::atan2(y, x);
}

double SafeSin(double a) {
    return std::fabs(a) >= kGeomZero ? std::sin(a) : 0.0;
}

double SafeCos(double a) {
    return std::fabs(a) >= kGeomZero ? std::cos(a) : 1.0;
}

double SafeTan(double a) {
    return std::fabs(a) >= kGeomZero ? std::tan(a) : 0.0;
}

double SafeSqrt(double x) {
    return x >= kGeomZero ? std::sqrt(x) : 0.0;
}

double SafeLog(double x) {
    return x >= kGeomZero ? std::log(x) : kGeomZero;
}

double SafePow(double b, double p) {
    if (std::fabs(b) < kGeomZero)
        b = 0.0;
    if (std::fabs(p) < kGeomZero)
        p = 0.0;
    if (b == 0.0 && p == 0.0)
        return 0.0;
    return std::pow(b, p);
}

double FloorReal(double x) {
    return std::floor(x);
}

double CeilReal(double x) {
    return std::ceil(x);
}

double SafeFmod(double x, double y) {
    return IsZeroReal(y) ? 0.0 : std::fmod(x, y);
}

double SplitReal(double x, double* frac) {
    double whole = 0.0;
    const double rest = std::modf(x, &whole);
    if (frac)
        *frac = rest;
    return whole;
}

double RoundReal(double x) {
    // The shift goes away from zero before the cut: -2.4 becomes -2.9 and gives -2, while adding
    // 0.5 would give -1.9 and so -1.
    return std::trunc(x >= 0.0 ? x + 0.5 : x - 0.5);
}
