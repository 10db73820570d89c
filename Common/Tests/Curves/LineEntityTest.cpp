// The line entity's exact curve operations: evaluation, lengths, nearest points, offsets, trimming,
// breaking, splitting and projection.
#include "Curves/LineEntity.h"

#include "CurveFixture.h"
#include "Curves/PointEntity.h"
#include "Foundation/DynArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr double kLineTol = 1e-9;

std::unique_ptr<LineEntity> Line(std::vector<Vec3> vertices, uint8_t subtype = kLinePolyline) {
    auto line = std::make_unique<LineEntity>(vertices.data(), static_cast<int32_t>(vertices.size()));
    line->attributes.subtype = subtype;
    return line;
}

std::vector<Vec3> Vertices(const DrawingEntity* e) {
    return std::vector<Vec3>(e->points, e->points + e->pointCount);
}

} // namespace

TEST(LineEntity, EvaluateByArcLength) {
    CurveFixture fixture;
    auto line = Line({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}});
    Vec3 p, d{9, 9, 9};
    line->Evaluate(1, 0.00005, &p, &d);
    ExpectPoint(p, 0, 0);
    line->Evaluate(1, 0.9995, &p, &d);
    ExpectPoint(p, 1, 3);
    d = Vec3{9, 9, 9};
    line->Evaluate(1, 0.5, &p, &d);
    ExpectPoint(p, 1, 1);
    ExpectPoint(d, 9, 9, 9); // mode 1 leaves the tangent alone
    line->Evaluate(2, 0.5, &p, &d);
    ExpectPoint(d, 0, 1);
}

TEST(LineEntity, LengthsBySubtype) {
    CurveFixture fixture;
    auto pairs = Line({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {5, 2, 0}}, kLineSegmentPairs);
    EXPECT_NEAR(pairs->GetTotalLength(), 3, kLineTol);
    auto polyline = Line({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {5, 2, 0}});
    EXPECT_NEAR(polyline->GetTotalLength(), 7, kLineTol);
    // The stretch between two parameters of a polyline, which run along its length.
    EXPECT_NEAR(polyline->GetLength(0, 1), 7, kLineTol);
    EXPECT_NEAR(polyline->GetLength(0.5, 1.0 / 7), 2.5, kLineTol);
    EXPECT_NEAR(polyline->GetLength(-1, 2), 7, kLineTol);
    EXPECT_NEAR(pairs->GetLength(0.2, 0.4), 3, kLineTol);
    auto two = Line({{0, 0, 0}, {4, 0, 0}});
    EXPECT_NEAR(two->GetLength(0.25, 1.5), 5, kLineTol); // not clamped
}

TEST(LineEntity, ClosestPointClampsUnlessExtended) {
    CurveFixture fixture;
    auto two = Line({{0, 0, 0}, {2, 0, 0}});
    Vec3 nearest, tangent;
    double t = 0;
    EXPECT_EQ(two->ClosestPoint(0, Vec3{3, 1, 0}, &nearest, &tangent, &t), 0);
    ExpectPoint(nearest, 2, 0);
    EXPECT_EQ(t, 1);
    two->ClosestPoint(1, Vec3{3, 1, 0}, &nearest, &tangent, &t);
    ExpectPoint(nearest, 3, 0);
    EXPECT_NEAR(t, 1.5, kLineTol);

    auto bent = Line({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(bent->ClosestPoint(0, Vec3{-1, -1, 0}, &nearest, &tangent, &t), 1);
    ExpectPoint(nearest, 0, 0);
    EXPECT_EQ(t, 0);
    ExpectPoint(tangent, 1, 0);
    bent->ClosestPoint(0, Vec3{2, 0.5, 0}, &nearest, &tangent, &t);
    ExpectPoint(nearest, 1, 0.5);
    EXPECT_NEAR(t, 0.75, kLineTol);
}

TEST(LineEntity, PointAtLengthPastTheEndGivesTheEnd) {
    CurveFixture fixture;
    auto line = Line({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    Vec3 p, d;
    double t = 0;
    line->PointAtLength(5, &p, &d, &t);
    ExpectPoint(p, 1, 1);
    EXPECT_EQ(t, 1);
    line->PointAtLength(1.5, &p, &d, &t);
    ExpectPoint(p, 1, 0.5);
    EXPECT_NEAR(t, 0.75, kLineTol);
}

TEST(LineEntity, OffsetMitresCornersAndTakesTheSideOfThePick) {
    CurveFixture fixture;
    const Vec3 up{0, 0, 1};
    auto ell = Line({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    std::unique_ptr<CurveEntity> offset(ell->Offset(0, 0.01, 1, &up, nullptr));
    ASSERT_TRUE(offset);
    ASSERT_EQ(offset->pointCount, 3);
    ExpectPoint(offset->points[0], 0, 1);
    ExpectPoint(offset->points[1], 1, 1);
    ExpectPoint(offset->points[2], 1, 2);

    auto straight = Line({{0, 0, 0}, {4, 0, 0}});
    const Vec3 below{2, -3, 0};
    struct Case {
        int16_t mode;
        double distance;
        double y;
    } cases[] = {{1, 0, -3}, {3, 0.5, -0.5}, {3, -0.5, -0.5}};
    for (const Case& c : cases) {
        std::unique_ptr<CurveEntity> moved(straight->Offset(c.mode, 0.01, c.distance, &up, &below));
        ASSERT_TRUE(moved);
        EXPECT_NEAR(moved->points[0].y, c.y, kLineTol) << c.mode;
        EXPECT_NEAR(moved->points[1].y, c.y, kLineTol) << c.mode;
    }

    // Collinear neighbours share their offset vertex.
    auto collinear = Line({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    std::unique_ptr<CurveEntity> flat(collinear->Offset(0, 0.01, 1, &up, nullptr));
    ExpectPoint(flat->points[1], 1, 1);
}

TEST(LineEntity, TrimToPointMovesOrCutsAnEnd) {
    CurveFixture fixture;
    const std::vector<Vec3> four{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}};
    const Vec3 x{1, 0.5, 0};
    auto atEnd = Line(four);
    EXPECT_EQ(atEnd->TrimToPoint(&x, 2), 1);
    ASSERT_EQ(atEnd->pointCount, 3);
    ExpectPoint(atEnd->points[2], 1, 0.5);
    auto atStart = Line(four);
    atStart->TrimToPoint(&x, 1);
    ASSERT_EQ(atStart->pointCount, 3);
    ExpectPoint(atStart->points[0], 1, 0.5);
    ExpectPoint(atStart->points[2], 2, 1);

    auto two = Line({{0, 0, 0}, {2, 0, 0}});
    const Vec3 beyond{3, 1, 0};
    two->TrimToPoint(&beyond, 2);
    ExpectPoint(two->points[1], 3, 0);
}

TEST(LineEntity, BreakAtPointLeavesTwoPiecesInTheDrawing) {
    CurveFixture fixture;
    auto line = Line({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    const Vec3 corner{1, 0, 0};
    line->BreakAtPoint(0, 0.99995, &corner);
    EXPECT_EQ(gBreakFirstCurve, nullptr);
    EXPECT_EQ(gBreakSecondCurve, nullptr);

    line->attributes.lineAttributes.SetWidth(3);
    line->BreakAtPoint(0, 0.5, &corner);
    ASSERT_TRUE(gBreakFirstCurve && gBreakSecondCurve);
    EXPECT_EQ(gBreakFirstCurve->pointCount, 2);
    EXPECT_EQ(gBreakSecondCurve->pointCount, 2);
    ExpectPoint(gBreakFirstCurve->points[1], 1, 0);
    ExpectPoint(gBreakSecondCurve->points[0], 1, 0);
    EXPECT_EQ(gBreakSecondCurve->attributes.lineAttributes.lineWidth, 3);
    EXPECT_TRUE(fixture.list.FindNode(gBreakFirstCurve));
    EXPECT_EQ(line->pointCount, 3);
}

TEST(LineEntity, SplitAtPointsGivesPiecesInCurveOrder) {
    CurveFixture fixture;
    const Vec3 at[2] = {{1, 0, 0}, {3, 0, 0}};
    auto two = Line({{0, 0, 0}, {4, 0, 0}});
    DynArray pieces;
    two->SplitAtPoints(at, 2, &pieces);
    ASSERT_EQ(pieces.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<DrawingEntity> piece(static_cast<DrawingEntity*>(pieces.At(i)));
        EXPECT_NEAR(piece->points[0].x, i == 0 ? 0 : at[i - 1].x, kLineTol);
    }

    auto bent = Line({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    const Vec3 two_points[2] = {{1, 0, 0}, {2, 1, 0}};
    DynArray three;
    bent->SplitAtPoints(two_points, 2, &three);
    ASSERT_EQ(three.GetCount(), 3);
    std::vector<std::vector<Vec3>> got;
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<DrawingEntity> piece(static_cast<DrawingEntity*>(three.At(i)));
        got.push_back(Vertices(piece.get()));
    }
    ExpectPoint(got[0].back(), 1, 0);
    ExpectPoint(got[1].front(), 1, 0);
    ExpectPoint(got[1].back(), 2, 1);
    ExpectPoint(got[2].front(), 2, 1);
}

TEST(LineEntity, ProjectionCollapsesToAPoint) {
    CurveFixture fixture;
    const Vec3 origin{0, 0, 0}, up{0, 0, 1};
    auto vertical = Line({{1, 2, 3}, {1, 2, 7}});
    std::unique_ptr<CurveEntity> point(vertical->ProjectOntoPlane(&origin, &up, 0));
    ASSERT_TRUE(point);
    EXPECT_EQ(point->attributes.kind, 8);
    ExpectPoint(point->points[0], 1, 2, 0);
    auto slanted = Line({{0, 0, 1}, {1, 0, 5}});
    std::unique_ptr<CurveEntity> line(slanted->ProjectOntoPlane(&origin, &up, 0));
    ASSERT_EQ(line->attributes.kind, 9);
    ExpectPoint(line->points[1], 1, 0, 0);
}

TEST(LineEntity, LengthAndAngleEditsKeepTheirAnchor) {
    CurveFixture fixture;
    auto line = Line({{0, 0, 0}, {2, 0, 0}});
    line->SetLength(4);
    ExpectPoint(line->points[1], 4, 0);
    line->attributes.SetStateBits(kStateCentreAnchored);
    line->SetLength(2);
    ExpectPoint(line->points[0], 1, 0);
    ExpectPoint(line->points[1], 3, 0);
    line->SetAngle(90);
    ExpectPoint(line->points[0], 2, -1);
    ExpectPoint(line->points[1], 2, 1);
    EXPECT_NEAR(line->GetAngle(), 90, 1e-9);
}

TEST(LineEntity, ConstructionLineExtentsUseTheFirstTwoVertices) {
    CurveFixture fixture;
    auto line = Line({{0, 0, 0}, {1, 1, 0}, {50, 50, 0}, {60, -10, 0}});
    line->MakeConstructionLine();
    EXPECT_EQ(line->attributes.subtype, kLineConstruction);
    EXPECT_EQ(line->attributes.lineAttributes.color.red, 255);
    EXPECT_EQ(line->attributes.lineAttributes.color.green, 0);
    Vec3 minimum{1e12, 1e12, 1e12}, maximum{-1e12, -1e12, -1e12};
    line->AccumulateExtents(2, minimum, maximum);
    ExpectPoint(maximum, 1, 1);
    ExpectPoint(minimum, 0, 0);
}
