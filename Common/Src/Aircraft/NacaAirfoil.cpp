// The NACA airfoil generator.
#include "Aircraft/NacaAirfoil.h"

#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Room for the points 0..N of the largest point count the arrays were sized for.
constexpr int kWorkSize = 401;

// Refusal numbers of the string table.
constexpr uint32_t kErrFourDigit = StringNo(99);
constexpr uint32_t kErrFiveDigit = StringNo(101);
constexpr uint32_t kErrModifiedLength = StringNo(103);
constexpr uint32_t kErrModifiedPosition = StringNo(105);
constexpr uint32_t kErrSixteen = StringNo(106);
constexpr uint32_t kErrCircularArc = StringNo(108);
constexpr uint32_t kErrPointCount = StringNo(5390);
constexpr uint32_t kErrSpacing = StringNo(5391);

// The five-digit iteration converges in a handful of steps where a solution exists; a bound keeps a
// camber position without one from looping.
constexpr int kMaxMeanLineSteps = 500;

// Number of the last refusal. A successful run does not reset it, so it should be read only after
// a result of 0.
uint32_t gNacaError = 0;

// Scratch arrays shared by all steps of one generation, so two generations must not overlap.
// Points run from 1 to n, with index 0 kept for the leading edge at the origin, which limits n to
// 400. x holds the chord stations, t the requested spacing, yt the half thickness, yc the camber
// line and s its slope; the remaining four are the upper and lower sides.
struct Work {
    int n = 0;
    double x[kWorkSize], t[kWorkSize], yt[kWorkSize], yc[kWorkSize], s[kWorkSize];
    double xu[kWorkSize], yu[kWorkSize], xl[kWorkSize], yl[kWorkSize];
};
Work gWork;

// Meaningful only for characters that AllDigits has accepted.
int Digit(char16_t c) {
    return int(c) - int(u'0');
}

bool AllDigits(const std::u16string& text, size_t from) {
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

bool ComputeSpacing(int16_t spacing, int n) {
    for (int i = 1; i <= n; ++i) {
        // Runs from 0 at i = 1 to 1 at i = n, so n must be at least 2. For n = 5 and i = 3, f is
        // 0.5, and the four spacings give 0.5, 0.293, 0.707 and 0.5.
        const double f = double(i - 1) / double(n - 1);
        switch (spacing) {
        case kNacaSpacingUniform:
            gWork.t[i] = f;
            break;
        case kNacaSpacingLeading:
            gWork.t[i] = 1.0 - std::cos(f * (kPi / 2));
            break;
        case kNacaSpacingTrailing:
            gWork.t[i] = std::cos(kPi / 2 - f * (kPi / 2));
            break;
        case kNacaSpacingBoth:
            gWork.t[i] = 0.5 - 0.5 * std::cos(f * kPi);
            break;
        default:
            return false;
        }
    }
    gWork.t[0] = 0;
    return true;
}

// For sections without camber, whose surface points lie straight above and below x. Taking the
// spacing as x puts them at the requested stations directly. It must run before the thickness is
// computed, which reads x.
void UseSpacingAsAbscissae() {
    for (int i = 1; i <= gWork.n; ++i)
        gWork.x[i] = gWork.t[i];
}

void FourDigitThickness(double thickness) {
    for (int i = 1; i <= gWork.n; ++i) {
        const double x = gWork.x[i];
        // Half thickness as a share of the chord. For thickness 0.12 it peaks near x = 0.3 at
        // about 0.06 and ends at 0.00126 at x = 1, so the trailing edge stays slightly open.
        gWork.yt[i] = thickness * (1.4845 * SafeSqrt(x) - 0.63 * x - 1.758 * x * x + 1.4215 * x * x * x -
                                   0.5075 * x * x * x * x);
    }
}

void FourDigitCamber(double m, double p) {
    for (int i = 1; i <= gWork.n; ++i) {
        const double x = gWork.x[i];
        // Tested first, because a section without camber may also have p = 0, which the forward
        // branch divides by. A cambered section with p = 0 takes the aft branch throughout, since
        // its stations are all above 0.
        if (m == 0) {
            gWork.yc[i] = gWork.s[i] = 0;
        } else if (x <= p) {
            // Both parabolas reach height m with slope 0 at x = p, so the camber line is smooth
            // there. For m = 0.02 and p = 0.4, the value at x = 0.4 is 0.02 / 0.16 * 0.16 = 0.02.
            gWork.yc[i] = m / (p * p) * (2 * p * x - x * x);
            gWork.s[i] = (2 * m / p) * (1 - x / p);
        } else {
            const double q = (1 - p) * (1 - p);
            gWork.yc[i] = m / q * ((1 - 2 * p) + 2 * p * x - x * x);
            gWork.s[i] = 2 * m / q * (p - x);
        }
    }
}

void ModifiedThickness(double thickness, double m, double a0) {
    // The d terms shape the part behind m, measured from the trailing edge, and the a terms the
    // part ahead of it. They are chosen so that both parts meet at x = m with half the thickness,
    // zero slope and equal curvature. m must lie strictly between 0 and 1, since m and 1 - m are
    // both divisors.
    const double d1 = (2.24 - 5.42 * m + 12.3 * m * m) * 0.1 / (1 - 0.878 * m);
    const double d2 = (0.294 - 2 * (1 - m) * d1) / ((1 - m) * (1 - m));
    const double d3 = (-0.196 + (1 - m) * d1) / ((1 - m) * (1 - m) * (1 - m));
    const double rho = 0.2 * (1 - m) * (1 - m) / (0.588 - 2 * (1 - m) * d1);
    const double a1 = 0.3 / m - 1.875 * a0 / SafeSqrt(m) - 0.1 * m / rho;
    const double a2 = -0.3 / (m * m) + 1.25 * a0 / SafePow(m, 1.5) + 0.2 / rho;
    const double a3 = 0.1 / (m * m * m) - 0.375 * a0 / SafePow(m, 2.5) - 0.1 / (rho * m);
    for (int i = 1; i <= gWork.n; ++i) {
        const double x = gWork.x[i];
        if (x <= m) {
            gWork.yt[i] = 5 * thickness * (a0 * SafeSqrt(x) + a1 * x + a2 * x * x + a3 * x * x * x);
        } else {
            const double u = 1 - x;
            gWork.yt[i] = 5 * thickness * (0.002 + d1 * u + d2 * u * u + d3 * u * u * u);
        }
    }
}

bool FourDigit(const std::u16string& d) {
    if (d.size() != 4 || !AllDigits(d, 0)) {
        gNacaError = kErrFourDigit;
        return false;
    }
    const int camber = Digit(d[0]);
    if (camber == 0)
        UseSpacingAsAbscissae();
    // For 2412 this gives thickness 0.12, and the call below gives camber 0.02 at position 0.4.
    FourDigitThickness((Digit(d[2]) * 10 + Digit(d[3])) * 0.01);
    FourDigitCamber(camber * 0.01, Digit(d[1]) * 0.1);
    return true;
}

bool FiveDigit(const std::u16string& d) {
    if (d.size() != 5 || !AllDigits(d, 0)) {
        gNacaError = kErrFiveDigit;
        return false;
    }
    const int lift = Digit(d[0]);
    const int position = Digit(d[1]);
    const int reflex = Digit(d[2]);
    double r = 0, k1 = 0;
    // A camber position digit of 0 has no mean line (k1 divides by zero) and 9 none that the equation
    // reaches; both are refused rather than left to loop or divide.
    if (position < 1 || position > 8 || !SolveFiveDigitMeanLine(0.05 * position, 0.15 * lift, &r, &k1)) {
        gNacaError = kErrFiveDigit;
        return false;
    }
    if (lift == 0)
        UseSpacingAsAbscissae();
    FourDigitThickness((Digit(d[3]) * 10 + Digit(d[4])) * 0.01);
    const double p = 0.05 * position;
    // Ratio between the cubic terms behind and ahead of r, used only by the reflexed lines. It
    // enters both branches through tail, which brings the line back to zero at x = 1.
    const double k = (3 * (r - p) * (r - p) - r * r * r) / ((1 - r) * (1 - r) * (1 - r));
    const double c = k1 / 6;
    const double r3 = r * r * r;
    const double tail = (1 - r) * (1 - r) * (1 - r);
    for (int i = 1; i <= gWork.n; ++i) {
        const double x = gWork.x[i];
        double& yc = gWork.yc[i];
        double& s = gWork.s[i];
        if (lift == 0) {
            // No camber at all, whatever the reflex digit says. Otherwise any reflex digit other
            // than 0 selects the reflexed line.
            yc = s = 0;
        } else if (reflex == 0) {
            if (x <= r) {
                yc = c * (x * x * x - 3 * r * x * x + r * r * (3 - r) * x);
                s = c * (3 * x * x - 6 * r * x + r * r * (3 - r));
            } else {
                // Behind r the plain line is straight. At x = r both forms give c * r^3 * (1 - r)
                // and the slope -c * r^3, so there is no kink.
                yc = c * r3 * (1 - x);
                s = -c * r3;
            }
        } else if (x <= r) {
            yc = c * ((x - r) * (x - r) * (x - r) - k * tail * x - r3 * x + r3);
            s = c * (3 * (x - r) * (x - r) - k * tail - r3);
        } else {
            yc = c * (k * (x - r) * (x - r) * (x - r) - k * tail * x - r3 * x + r3);
            s = c * (3 * k * (x - r) * (x - r) - k * tail - r3);
        }
    }
    return true;
}

bool ModifiedFourDigit(const std::u16string& d) {
    if (d.size() != 6 || !AllDigits(d, 0)) {
        gNacaError = kErrModifiedLength;
        return false;
    }
    const int position = Digit(d[5]);
    // Position 0 would put the greatest thickness at the leading edge, where ModifiedThickness
    // divides by zero.
    if (position == 0) {
        gNacaError = kErrModifiedPosition;
        return false;
    }
    const int camber = Digit(d[0]);
    if (camber == 0)
        UseSpacingAsAbscissae();
    // The digits are read without a separator: 001264 means thickness 0.12, nose digit 6, which
    // gives a0 = 0.2969, and greatest thickness at 0.4.
    ModifiedThickness((Digit(d[2]) * 10 + Digit(d[3])) * 0.01, position * 0.1, 0.049484 * Digit(d[4]));
    FourDigitCamber(camber * 0.01, Digit(d[1]) * 0.1);
    return true;
}

bool Sixteen(const std::u16string& d) {
    // The first two characters carry nothing the section uses.
    if (d.size() != 5 || !AllDigits(d, 2)) {
        gNacaError = kErrSixteen;
        return false;
    }
    const int lift = Digit(d[2]);
    if (lift == 0)
        UseSpacingAsAbscissae();
    // The modified thickness form with fixed values: nose digit 4 and greatest thickness at
    // mid-chord.
    ModifiedThickness((Digit(d[3]) * 10 + Digit(d[4])) * 0.01, 0.5, 0.049484 * 4);
    const double c = -(0.1 * lift) / (4 * kPi);
    for (int i = 1; i <= gWork.n; ++i) {
        const double x = gWork.x[i];
        // The logarithms have no finite value at x = 0 and x = 1, so the camber and slope are set
        // to zero there.
        if (lift == 0 || x <= 0 || x >= 1) {
            gWork.yc[i] = gWork.s[i] = 0;
        } else {
            // For lift digit 2, c is -0.0159, and at mid-chord the bracket is -0.693, which gives
            // a camber of 0.011.
            gWork.yc[i] = c * ((1 - x) * std::log(1 - x) + x * std::log(x));
            gWork.s[i] = c * (std::log(x) - std::log(1 - x));
        }
    }
    return true;
}

bool CircularArc(const std::u16string& d) {
    std::string narrow;
    for (char16_t c : d)
        narrow += c < 128 ? char(c) : '?';
    const char* begin = narrow.c_str();
    char* end = nullptr;
    const double a = narrow.empty() ? 0 : std::strtod(begin, &end);
    // Only the leading number counts, and text after it is ignored. The negated range test also
    // refuses NaN.
    if (narrow.empty() || end == begin || !(a > 0 && a < 1)) {
        gNacaError = kErrCircularArc;
        return false;
    }
    UseSpacingAsAbscissae();
    const double h = a / 2;
    // Radius of the circle through both chord ends that rises h at mid-chord. For a = 0.1, h is
    // 0.05 and the radius 2.525.
    const double radius = (8 * h * h + 2) * 0.0625 / h;
    // Height of the chord above the circle's centre, taken at the first station so that the
    // thickness there is exactly zero. The stations must therefore be set first.
    const double start = SafeSqrt(radius * radius - (gWork.x[1] - 0.5) * (gWork.x[1] - 0.5));
    for (int i = 1; i <= gWork.n; ++i) {
        const double x = gWork.x[i];
        gWork.yt[i] = SafeSqrt(radius * radius - (x - 0.5) * (x - 0.5)) - start;
        gWork.yc[i] = gWork.s[i] = 0;
    }
    return true;
}

// Re-spaces one side along a spline through its points 0..N at the spacing parameters; the side stays
// as computed when no spline can be made.
void Resample(double* xs, double* ys) {
    const int n = gWork.n;
    // Where the first point already is the leading edge (a section without camber at a spacing that
    // starts at 0) point 0 repeats it and no spline passes twice through one point: the side keeps
    // its computed points, which then already lie at the spacing parameters.
    if (xs[1] == 0 && ys[1] == 0)
        return;
    Vec3 points[kWorkSize];
    for (int i = 0; i <= n; ++i)
        points[i] = Vec3{xs[i], ys[i], 0};
    BSplineEntity* spline = nullptr;
    if (!MakeBSplineThroughPoints(points, n + 1, 1, &spline) || !spline)
        return;
    for (int i = 1; i <= n; ++i) {
        Vec3 p{xs[i], ys[i], 0};
        // Where the evaluation fails, the point keeps its computed position.
        if (spline->Evaluate(1, gWork.t[i], &p, nullptr)) {
            xs[i] = p.x;
            ys[i] = p.y;
        }
    }
    spline->DeleteThis(1);
}

} // namespace

bool SolveFiveDigitMeanLine(double p, double designLift, double* r, double* k1) {
    if (!(p > 0))
        return false;
    double rr = p / 2;
    int steps = 0;
    for (;;) {
        const double w = std::fabs(rr * (1 - SafeSqrt(rr / 3)));
        if (std::fabs(p - w) <= 0.0001)
            break;
        if (++steps > kMaxMeanLineSteps || w == 0)
            return false;
        // Scales rr by how far w misses p. For p = 0.15 it goes from 0.075 to 0.178 to 0.198 and
        // settles near 0.203.
        rr = p * rr / w;
    }
    double arg = 1 - 2 * rr;
    const double denominator =
        (3 * rr - 7 * rr * rr + 8 * rr * rr * rr - 4 * rr * rr * rr * rr) / SafeSqrt(rr * (1 - rr)) -
        1.5 * (1 - 2 * rr) * (kPi / 2 - SafeAsin(ClampToUnit(arg)));
    // r and k1 are written only after this test, so a refusal leaves the caller's values alone.
    if (!std::isfinite(denominator) || denominator == 0)
        return false;
    *r = rr;
    *k1 = 6 * designLift / denominator;
    return true;
}

int16_t GenerateNacaAirfoil(int16_t series, int16_t spacing, int16_t pointCount, const char16_t* designation,
                            Vec3* upper, Vec3* lower) {
    if (pointCount < kNacaMinPoints || pointCount > kNacaMaxPoints) {
        gNacaError = kErrPointCount;
        return 0;
    }
    const int n = pointCount;
    gWork.n = n;
    if (!ComputeSpacing(spacing, n)) {
        gNacaError = kErrSpacing;
        return 0;
    }
    // Default stations for cambered sections, denser towards both ends. The first lies above 0, so
    // it stays apart from the leading edge at index 0, and the last is at 1.
    for (int i = 1; i <= n; ++i)
        gWork.x[i] = 0.5 - 0.5 * std::cos(i * kPi / n);
    const std::u16string d = designation ? designation : u"";
    bool made = false;
    switch (series) {
    case kNacaFourDigit:
        made = FourDigit(d);
        break;
    case kNacaFiveDigit:
        made = FiveDigit(d);
        break;
    case kNacaModifiedFourDigit:
        made = ModifiedFourDigit(d);
        break;
    case kNacaSixteen:
        made = Sixteen(d);
        break;
    case kNacaCircularArc:
        made = CircularArc(d);
        break;
    default:
        return 0;
    }
    // Every refusal returns before the output arrays are touched.
    if (!made || !upper || !lower)
        return 0;
    for (int i = 1; i <= n; ++i) {
        // Thickness is laid off at right angles to the camber line. With slope 0.1 and half
        // thickness 0.05, the upper point moves forward by 0.005 and up by 0.0498, and the lower
        // point the opposite way.
        const double theta = ArcTan(gWork.s[i]);
        const double sine = SafeSin(theta), cosine = SafeCos(theta);
        gWork.xu[i] = gWork.x[i] - gWork.yt[i] * sine;
        gWork.yu[i] = gWork.yc[i] + gWork.yt[i] * cosine;
        gWork.xl[i] = gWork.x[i] + gWork.yt[i] * sine;
        gWork.yl[i] = gWork.yc[i] - gWork.yt[i] * cosine;
    }
    // Both sides start at the origin, which gives the splines in Resample the leading edge as
    // their first point.
    gWork.xu[0] = gWork.yu[0] = gWork.xl[0] = gWork.yl[0] = 0;
    Resample(gWork.xu, gWork.yu);
    Resample(gWork.xl, gWork.yl);
    for (int i = 1; i <= n; ++i) {
        // Index 0 is dropped, so each output array needs room for pointCount points.
        upper[i - 1] = Vec3{gWork.xu[i], gWork.yu[i], 0};
        lower[i - 1] = Vec3{gWork.xl[i], gWork.yl[i], 0};
    }
    return 1;
}

uint32_t NacaLastError() {
    return gNacaError;
}

String NacaErrorText() {
    if (!gNacaError)
        return String();
    return StringRef(gNacaError).GetString();
}
