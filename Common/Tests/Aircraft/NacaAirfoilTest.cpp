// The NACA generator against xfoil's sections, its mean-line numbers and its refusals.
#include "Aircraft/NacaAirfoil.h"

#include "AircraftFixture.h"
#include "Foundation/Vec3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>
#include <vector>

namespace {

using Side = std::vector<std::pair<double, double>>; // (x, y) by rising x

// xfoil's contour (trailing edge, upper side, leading edge, lower side) as two sides by rising x.
void ReadXfoilSides(const std::string& path, Side* upper, Side* lower) {
    // A file that does not open gives no pairs, so the size check below reports its path.
    std::ifstream in(path);
    Side all;
    double x = 0, y = 0;
    while (in >> x >> y)
        all.emplace_back(x, y);
    ASSERT_GT(all.size(), 100u) << path;
    // Pairs compare by x first and then by y, so this is the point of smallest x and, among
    // equals, the one of smallest y.
    const size_t nose = size_t(std::min_element(all.begin(), all.end()) - all.begin());
    // Reading backwards turns the upper side to rising x. With the nose at index 3 the upper side
    // gets points 3, 2, 1, 0 and the lower side starts at point 4, so the nose belongs to the
    // upper side alone.
    upper->assign(all.rend() - long(nose) - 1, all.rend());
    lower->assign(all.begin() + long(nose) + 1, all.end());
}

// A side's y at x, interpolated in sqrt(x), in which the rounded nose is nearly straight.
double SideAt(const Side& side, double x) {
    // The last segment also takes any x past the end, and the first any x before the start, so
    // both ends are extrapolated and not cut off.
    for (size_t i = 1; i < side.size(); ++i)
        if (x <= side[i].first || i + 1 == side.size()) {
            const double s0 = std::sqrt(side[i - 1].first), s1 = std::sqrt(side[i].first);
            // Two points at one x would divide by zero, so the second is taken. Between x = 0 and
            // x = 0.04, an x of 0.01 gives f = 0.1 / 0.2 = 0.5, where interpolation in x itself
            // would give 0.25.
            const double f = s1 == s0 ? 1 : (std::sqrt(x) - s0) / (s1 - s0);
            return side[i - 1].second + f * (side[i].second - side[i - 1].second);
        }
    // Reached only by a side of one point; an empty side must not be passed in.
    return side.back().second;
}

// xfoil lays the thickness straight up and down from the mean line; our sections lay it square to the
// mean line. So the reference takes xfoil's mean line and thickness and lays the thickness square to
// that mean line: a polyline of the whole contour, leading edge at the origin.
Side PerpendicularReference(const Side& upper, const Side& lower) {
    // The nose is in the upper side only, so the lower side starts further back; from the larger
    // of the two starts both sides have data.
    const double start = std::max(upper.front().first, lower.front().first);
    Side top, bottom;
    for (int i = 0; i <= 4000; ++i) {
        // Cosine spacing from start (i = 0) to 1 (i = 4000) crowds the samples at both ends, where
        // the nose needs them.
        const double x = start + (1 - start) * (0.5 - 0.5 * std::cos(i * M_PI / 4000));
        const double h = 1e-6;
        auto camber = [&](double at) { return 0.5 * (SideAt(upper, at) + SideAt(lower, at)); };
        const double yc = camber(x);
        const double yt = 0.5 * (SideAt(upper, x) - SideAt(lower, x));
        // A central difference whose ends are held within the sampled range. It divides by the
        // width left after that, so at either end it becomes a one-sided difference over 1e-6 and
        // not 2e-6.
        const double slope = (camber(std::min(1.0, x + h)) - camber(std::max(start, x - h))) /
                             (std::min(1.0, x + h) - std::max(start, x - h));
        const double theta = std::atan(slope);
        // The normal to the mean line is (-sin, cos) of its angle: the upper point goes yt along
        // it and the lower point yt against it. Where the slope is 0, x does not move.
        top.emplace_back(x - yt * std::sin(theta), yc + yt * std::cos(theta));
        bottom.emplace_back(x + yt * std::sin(theta), yc - yt * std::cos(theta));
    }
    // The upper side is reversed so that the contour runs from the trailing edge over the nose and
    // back. DistanceToContour joins neighbours in this order, and the origin bridges the gap that
    // sampling from start leaves at the nose.
    Side contour(top.rbegin(), top.rend());
    contour.emplace_back(0, 0);
    contour.insert(contour.end(), bottom.begin(), bottom.end());
    return contour;
}

// The distance from a point to a polyline.
double DistanceToContour(const Side& contour, double px, double py) {
    double best = 1e9;
    for (size_t i = 1; i < contour.size(); ++i) {
        const auto [x0, y0] = contour[i - 1];
        const auto [x1, y1] = contour[i];
        const double dx = x1 - x0, dy = y1 - y0;
        const double length2 = dx * dx + dy * dy;
        // The foot of the perpendicular as a fraction of the segment. A segment of no length gives
        // 0 and so counts as its first point.
        double t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0;
        // Without the clamp, the distance would be to the endless line through the segment and
        // could come out too small.
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)));
    }
    return best;
}

// Linear in x, unlike SideAt, and an x past the end gets the last y without extrapolation. The
// side must not be empty.
double Interpolate(const Side& side, double x) {
    for (size_t i = 1; i < side.size(); ++i)
        if (x <= side[i].first) {
            const auto& [x0, y0] = side[i - 1];
            const auto& [x1, y1] = side[i];
            return x1 == x0 ? y1 : y0 + (y1 - y0) * (x - x0) / (x1 - x0);
        }
    return side.back().second;
}

class NacaAirfoilTest : public AircraftFixture {};

// One xfoil file and the designation that must reproduce it; the tolerance is a distance with the
// chord as 1.
struct Reference {
    int16_t series;
    const char16_t* designation;
    const char* file;
    double tolerance;
};

// At the spacings dense at the leading edge, where the nose is sampled finely enough to follow it.
TEST_F(NacaAirfoilTest, SectionsMatchXfoil) {
    const Reference references[] = {
        {kNacaFourDigit, u"0012", "xfoil-naca0012.dat", 2e-4},
        {kNacaFourDigit, u"2412", "xfoil-naca2412.dat", 2e-4},
        {kNacaFiveDigit, u"23012", "xfoil-naca23012.dat", 5e-4},
    };
    for (const Reference& ref : references) {
        Side xfoilUpper, xfoilLower;
        ReadXfoilSides(std::string(MORVELTA_TEST_DATA "/Aircraft/") + ref.file, &xfoilUpper, &xfoilLower);
        const Side contour = PerpendicularReference(xfoilUpper, xfoilLower);
        for (int16_t spacing : {kNacaSpacingLeading, kNacaSpacingBoth}) {
            Vec3 upper[kNacaMaxPoints], lower[kNacaMaxPoints];
            ASSERT_EQ(GenerateNacaAirfoil(ref.series, spacing, 60, ref.designation, upper, lower), 1);
            for (int i = 0; i < 60; ++i) {
                // The distance is to the nearest place on the contour, so the generated points
                // need not share any x with xfoil's.
                EXPECT_LE(DistanceToContour(contour, upper[i].x, upper[i].y), ref.tolerance)
                    << ref.file << " spacing " << spacing << " upper " << i << " x " << upper[i].x;
                EXPECT_LE(DistanceToContour(contour, lower[i].x, lower[i].y), ref.tolerance)
                    << ref.file << " spacing " << spacing << " lower " << i << " x " << lower[i].x;
                EXPECT_GE(upper[i].y, lower[i].y - 1e-12);
            }
            EXPECT_NEAR(upper[0].x, 0, 1e-9);
            // The open trailing edge is laid square to the mean line, which moves its ends
            // slightly off x = 1. For 2412 the slope there is about -0.067 and the half thickness
            // 0.00126, a shift of about 0.00008.
            EXPECT_NEAR(upper[59].x, 1, 1e-3);
        }
    }
}

TEST_F(NacaAirfoilTest, SymmetricSectionMirrorsAndLiesAtTheSpacing) {
    Vec3 upper[20], lower[20];
    ASSERT_EQ(GenerateNacaAirfoil(kNacaFourDigit, kNacaSpacingBoth, 20, u"0012", upper, lower), 1);
    double thickest = 0, where = 0;
    for (int i = 0; i < 20; ++i) {
        EXPECT_NEAR(lower[i].x, upper[i].x, 1e-12);
        EXPECT_NEAR(lower[i].y, -upper[i].y, 1e-12);
        // Without camber the thickness moves no point along x, so the stations themselves show: 0
        // for i = 0, about 0.299 for i = 7 and 1 for i = 19.
        EXPECT_NEAR(upper[i].x, 0.5 - 0.5 * std::cos(i * M_PI / 19), 1e-6) << i;
        if (upper[i].y > thickest)
            thickest = upper[i].y, where = upper[i].x;
    }
    // Half of the 12 percent thickness. The stations next to 0.299 are about 0.08 away, so the
    // tolerance on the position admits that station alone.
    EXPECT_NEAR(thickest, 0.06, 0.001);
    EXPECT_NEAR(where, 0.3, 0.05);
    EXPECT_NEAR(upper[19].y, 0.00126, 1e-4) << "the open trailing edge";
}

TEST_F(NacaAirfoilTest, FiveDigitMeanLineNumbers) {
    double r = 0, k1 = 0;
    // This mean line is highest at r(1 - sqrt(r/3)): r = 0.2025 gives 0.1499. The largest value it
    // can take is 4/9, at r = 4/3, which is why 0.45 and 0.5 below have no solution.
    ASSERT_TRUE(SolveFiveDigitMeanLine(0.15, 0.3, &r, &k1));
    EXPECT_NEAR(r, 0.2025, 5e-4);
    EXPECT_NEAR(k1, 15.946, 0.02);
    // Positions past the reachable maximum have no mean line; the solver stops instead of looping.
    EXPECT_FALSE(SolveFiveDigitMeanLine(0.45, 0.3, &r, &k1));
    EXPECT_FALSE(SolveFiveDigitMeanLine(0.5, 0.3, &r, &k1));
    EXPECT_FALSE(SolveFiveDigitMeanLine(0, 0.3, &r, &k1));
}

// Thickness across the chord from both sides, interpolated on a fine grid.
double ThickestAt(const Vec3* upper, const Vec3* lower, int n) {
    // On a cambered section the upper and lower points of one index differ in x, so both sides are
    // interpolated at a common x before they are subtracted.
    Side up, down;
    for (int i = 0; i < n; ++i) {
        up.emplace_back(upper[i].x, upper[i].y);
        down.emplace_back(lower[i].x, lower[i].y);
    }
    double best = 0, where = 0;
    for (double x = 0.01; x < 0.99; x += 0.005) {
        const double t = Interpolate(up, x) - Interpolate(down, x);
        if (t > best)
            best = t, where = x;
    }
    return where;
}

TEST_F(NacaAirfoilTest, OtherSeriesHaveTheirShapes) {
    Vec3 upper[99], lower[99];
    // The last digit of the designation is the position of the greatest thickness in tenths of the
    // chord, here 0.2.
    ASSERT_EQ(GenerateNacaAirfoil(kNacaModifiedFourDigit, kNacaSpacingBoth, 99, u"241012", upper, lower), 1);
    EXPECT_NEAR(ThickestAt(upper, lower, 99), 0.2, 0.02);

    ASSERT_EQ(GenerateNacaAirfoil(kNacaSixteen, kNacaSpacingBoth, 99, u"22110", upper, lower), 1);
    double thickest = 0;
    // Points are paired by index here, which ignores their small difference in x; the tolerance of
    // 0.005 leaves room for it.
    for (int i = 0; i < 99; ++i)
        thickest = std::max(thickest, upper[i].y - lower[i].y);
    EXPECT_NEAR(thickest, 0.10, 0.005);
    EXPECT_NEAR(upper[0].y + lower[0].y, 0, 1e-9) << "the mean line starts at 0";
    EXPECT_NEAR(upper[98].x, 1, 1e-3);

    ASSERT_EQ(GenerateNacaAirfoil(kNacaCircularArc, kNacaSpacingUniform, 21, u"0.10", upper, lower), 1);
    // With 21 uniform points the step is 0.05, so index 10 is the middle of the chord, where the
    // arc is thickest.
    EXPECT_NEAR(upper[10].x, 0.5, 1e-6);
    EXPECT_NEAR(upper[10].y - lower[10].y, 0.10, 1e-6);
    EXPECT_NEAR(upper[0].y, 0, 1e-9);
    EXPECT_NEAR(upper[20].y, 0, 1e-9);

    // A symmetric section after a cambered one carries no camber over.
    ASSERT_EQ(GenerateNacaAirfoil(kNacaFourDigit, kNacaSpacingBoth, 30, u"4412", upper, lower), 1);
    // These run straight after 4412 and into the same arrays. Equal and opposite y at each index
    // puts the mean line at 0.
    for (auto [series, designation] :
         {std::pair{kNacaFiveDigit, u"03012"}, std::pair{kNacaModifiedFourDigit, u"001234"},
          std::pair{kNacaSixteen, u"00012"}}) {
        ASSERT_EQ(GenerateNacaAirfoil(series, kNacaSpacingBoth, 30, designation, upper, lower), 1);
        for (int i = 0; i < 30; ++i)
            EXPECT_NEAR(upper[i].y, -lower[i].y, 1e-9) << series;
    }
}

// A call that must return 0; the error is both the number kept by NacaLastError and the number of
// its text.
struct Refusal {
    int16_t series;
    int16_t spacing;
    int16_t points;
    const char16_t* designation;
    uint32_t error;
};

TEST_F(NacaAirfoilTest, RefusalsLeaveTheOutputAndNameTheFault) {
    // The position digit counts in twentieths: 9 gives 0.45, and ':', the character after '9',
    // would count as 10. The last row's 108 is what the checks after the loop expect to find still
    // kept, so the order of the rows matters at the end.
    const Refusal refusals[] = {
        {kNacaFourDigit, 1, 2, u"0012", 5390},
        {kNacaFourDigit, 1, 100, u"0012", 5390},
        {kNacaFourDigit, 5, 20, u"0012", 5391},
        {kNacaFourDigit, 1, 20, u"241", 99},
        {kNacaFiveDigit, 1, 20, u"2301", 101},
        {kNacaFiveDigit, 1, 20, u"29012", 101}, // no mean line reaches p = 0.45
        {kNacaFiveDigit, 1, 20, u"2:012", 101}, // a character above 9 in the position
        {kNacaFiveDigit, 1, 20, u"20012", 101}, // r = 0 has no k1
        {kNacaModifiedFourDigit, 1, 20, u"24101", 103},
        {kNacaModifiedFourDigit, 1, 20, u"241010", 105},
        {kNacaSixteen, 1, 20, u"0012", 106},
        {kNacaCircularArc, 1, 20, u"1.5", 108},
        {kNacaCircularArc, 1, 20, u"0", 108},
        {kNacaCircularArc, 1, 20, u"", 108},
    };
    for (const Refusal& r : refusals) {
        Vec3 upper[kNacaMaxPoints], lower[kNacaMaxPoints];
        // No section on a chord of 1 reaches 7, so a refused call that wrote to the first points
        // would show.
        upper[0] = lower[0] = Vec3{7, 7, 7};
        EXPECT_EQ(GenerateNacaAirfoil(r.series, r.spacing, r.points, r.designation, upper, lower), 0)
            << Utf8(String(r.designation));
        EXPECT_EQ(NacaLastError(), r.error) << Utf8(String(r.designation));
        EXPECT_EQ(Utf8(NacaErrorText()), TextOf(r.error));
        EXPECT_FALSE(NacaErrorText().IsEmpty());
        EXPECT_EQ(upper[0].x, 7);
        EXPECT_EQ(lower[0].y, 7);
    }
    Vec3 upper[kNacaMaxPoints], lower[kNacaMaxPoints];
    // 3 and 99 are the ends of the accepted range, next to the refused 2 and 100.
    EXPECT_EQ(GenerateNacaAirfoil(kNacaFourDigit, 1, 3, u"2412", upper, lower), 1);
    EXPECT_EQ(GenerateNacaAirfoil(kNacaFourDigit, 1, 99, u"2412", upper, lower), 1);
    EXPECT_EQ(NacaLastError(), 108u) << "a success keeps the last refusal";
    EXPECT_EQ(GenerateNacaAirfoil(kNacaNone, 1, 20, u"241211", upper, lower), 0);
    EXPECT_EQ(NacaLastError(), 108u) << "series 5 fails without a number of its own";
}

} // namespace
