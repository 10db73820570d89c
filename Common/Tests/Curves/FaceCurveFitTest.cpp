// Curves fitted across a face: flange edges standing on an edge of a sheet, and curves offset along a
// sheet by a distance measured on it.
#include "Curves/CurveFit.h"

#include "AcisGEI/AcisCrv.h"
#include "CurveFixture.h"
#include "Curves/LineEntity.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Solids/SurfaceEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using Owned = std::unique_ptr<CurveEntity, void (*)(CurveEntity*)>;

Owned Own(CurveEntity* curve) {
    return Owned(curve, [](CurveEntity* c) {
        if (c)
            c->DeleteThis(1);
    });
}

SurfaceEntity* Sheet(CurveFixture& fixture, const char16_t* law, double uEnd, double vEnd) {
    SurfaceEntity* sheet = nullptr;
    EXPECT_EQ(AcisLawSurfaceSheet(String(law), 0, uEnd, 0, vEnd, &sheet), 1);
    if (sheet)
        fixture.list.AddEntity(sheet);
    return sheet;
}

// Every point of the curve lies within the tolerance of the expected line through x = 0..4, and the
// curve reaches both of its ends.
void ExpectAlong(CurveEntity* curve, const std::function<Vec3(double)>& expected, double tolerance) {
    for (int i = 0; i <= 20; ++i) {
        Vec3 p;
        ASSERT_EQ(curve->Evaluate(1, i / 20.0, &p, nullptr), 1);
        EXPECT_NEAR((p - expected(p.x)).Length(), 0, tolerance) << i;
    }
    Vec3 a, b;
    curve->Evaluate(1, 0, &a, nullptr);
    curve->Evaluate(1, 1, &b, nullptr);
    EXPECT_NEAR(std::fabs(b.x - a.x), 4, tolerance);
}

} // namespace

TEST(FaceCurveFit, FlangeEdgesStandOnTheEdgeAcrossTheFace) {
    CurveFixture fixture;
    SurfaceEntity* plate = Sheet(fixture, u"vec(u,v,0)", 4, 2);
    ASSERT_NE(plate, nullptr);
    LineEntity edge(Vec3{0, 0, 0}, Vec3{4, 0, 0});
    ASSERT_EQ(edge.Regenerate(), 1);
    const struct {
        double angle;
        int16_t side;
        Vec3 offset;
    } cases[] = {
        {0, 0, {0, 1.5, 0}},    // across the edge in the face's plane
        {90, 0, {0, 0, 1.5}},   // turned up about the edge
        {-90, 0, {0, 0, -1.5}}, // and down
        {0, 1, {0, 1.5, 0}},    // along the face direction that lies across the edge
    };
    for (const auto& c : cases) {
        CurveEntity* flange = nullptr;
        ASSERT_EQ(FlangeCurveFromEdge(plate, &edge, 1.5, c.angle, c.side, &flange), 1) << c.angle;
        Owned owned = Own(flange);
        ExpectAlong(
            flange,
            [&](double x) {
                return Vec3{x, 0, 0} + c.offset;
            },
            0.005);
    }
}

TEST(FaceCurveFit, OffsetOnAFaceIsMeasuredAlongTheFace) {
    CurveFixture fixture;
    // Across the border y = 0 the face rises as a parabola: a distance of 1 along it reaches y = v where
    // the arc length (v sqrt(1 + v^2) + asinh v) / 2 is 1.
    SurfaceEntity* trough = Sheet(fixture, u"vec(u,v,v*v/2)", 4, 2);
    ASSERT_NE(trough, nullptr);
    double low = 0, high = 2;
    for (int i = 0; i < 60; ++i) {
        const double v = (low + high) / 2;
        ((v * std::sqrt(1 + v * v) + std::asinh(v)) / 2 < 1 ? low : high) = v;
    }
    const double v = low;
    LineEntity border(Vec3{0, 0, 0}, Vec3{4, 0, 0});
    ASSERT_EQ(border.Regenerate(), 1);
    CurveEntity* offset = nullptr;
    ASSERT_EQ(OffsetCurveOnFace(trough, &border, 1, &offset), 1);
    Owned owned = Own(offset);
    ExpectAlong(
        offset,
        [&](double x) {
            return Vec3{x, v, v * v / 2};
        },
        0.002);

    // The far border measures from its own end.
    LineEntity far(Vec3{0, 2, 2}, Vec3{4, 2, 2});
    ASSERT_EQ(far.Regenerate(), 1);
    ASSERT_EQ(OffsetCurveOnFace(trough, &far, 0.5, &offset), 1);
    Owned farOwned = Own(offset);
    double farLow = 0, farHigh = 2;
    auto length = [](double s) { return (s * std::sqrt(1 + s * s) + std::asinh(s)) / 2; };
    for (int i = 0; i < 60; ++i) {
        const double s = (farLow + farHigh) / 2;
        (length(2) - length(s) > 0.5 ? farLow : farHigh) = s;
    }
    ExpectAlong(
        offset,
        [&](double x) {
            return Vec3{x, farLow, farLow * farLow / 2};
        },
        0.002);
}
