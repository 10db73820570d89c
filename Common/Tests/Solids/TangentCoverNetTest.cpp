// The tangent-cover net: the span count, the boundary curves read from curves and from neighbours' edges,
// cross curves that leave the neighbours across their edges, and the pulled-back direction points.
#include "Solids/TangentCoverNet.h"

#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisNet.h"
#include "AcisGEI/AcisSrf.h"
#include "Curves/BSplineEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Model/EntityLink.h"
#include "SolidFixture.h"
#include "Solids/SurfaceEntity.h"

#include <cmath>
#include <initializer_list>

namespace {

class TangentCoverNetTest : public SolidTest {
protected:
    void TearDown() override {
        DeleteCurveLists(&u, &v);
        SolidTest::TearDown();
    }
    template <class T>
    T* Add(T* entity) {
        drawing.AddEntity(entity);
        return entity;
    }
    LineEntity* Line(const Vec3& a, const Vec3& b) { return Add(new LineEntity(a, b)); }
    // A flat quad through the four corners, as a surface of the drawing with its edge curves.
    SurfaceEntity* Quad(const Vec3 (&c)[4]) {
        DynArray sides;
        for (int i = 0; i < 4; ++i)
            sides.Append(Line(c[i], c[(i + 1) % 4]));
        auto* quad = Add(new SurfaceEntity);
        EXPECT_EQ(AcisCoverOrPatch(&sides, nullptr, quad), 1);
        quad->RegenGeometry(1, 0, 0);
        return quad;
    }
    // The id of the surface's edge from a to b.
    static int32_t EdgeBetween(SurfaceEntity* surface, const Vec3& a, const Vec3& b) {
        for (int i = 0; i < surface->edgeCurves.GetCount(); ++i) {
            auto* curve = *static_cast<CurveEntity**>(surface->edgeCurves.At(i));
            Vec3 s{0, 0, 0}, e{0, 0, 0};
            curve->Evaluate(1, 0, &s, nullptr);
            curve->Evaluate(1, 1, &e, nullptr);
            if ((PointDistance(s, a) < 1e-6 && PointDistance(e, b) < 1e-6) ||
                (PointDistance(s, b) < 1e-6 && PointDistance(e, a) < 1e-6))
                return curve->edgeId;
        }
        return 0;
    }
    // The cover of the square gap [0, 2] x [0, 2]: plain lines on every side, or the strips that slope down
    // from its y = 0 and y = 2 sides as neighbours there.
    SurfaceEntity* Cover(bool neighbours, double spans) {
        auto* cover = Add(new SurfaceEntity);
        cover->attributes.subtype = 63;
        cover->paramValues[5] = spans;
        const Vec3 p00{0, 0, 0}, p20{2, 0, 0}, p22{2, 2, 0}, p02{0, 2, 0};
        DrawingEntity* sides[4] = {Line(p00, p20), Line(p20, p22), Line(p22, p02), Line(p02, p00)};
        if (neighbours) {
            SurfaceEntity* low = Quad({p00, p20, {2, -1, -0.5}, {0, -1, -0.5}});
            SurfaceEntity* high = Quad({p22, p02, {0, 3, -0.5}, {2, 3, -0.5}});
            sides[0] = low;
            sides[2] = high;
            // The command keeps each neighbour's edge in the cover's parameter list, not in its values.
            cover->SetParameter(5, 0, EdgeBetween(low, p00, p20), nullptr, nullptr);
            cover->SetParameter(5, 2, EdgeBetween(high, p22, p02), nullptr, nullptr);
        }
        for (DrawingEntity* side : sides)
            boundaries.Append(side);
        return cover;
    }

    DynArray boundaries, u, v;
};

Vec3 Unit(const Vec3& d) {
    return (1.0 / d.Length()) * d;
}

TEST_F(TangentCoverNetTest, DirectionPointsFartherThanTheChordArePulledBackToHalfOfIt) {
    struct Case {
        Vec3 startDirection, endDirection;
        Vec3 start, end; // expected
    };
    // The chord from (0, 0, 0) to (4, 0, 0) is 4 long.
    const Case cases[] = {
        {{0, 6, 0}, {4, 0, 3}, {0, 2, 0}, {4, 0, 3}},
        {{1, 1, 0}, {4, 0, -4.5}, {1, 1, 0}, {4, 0, -2}},
        {{0, 0, 4}, {9, 0, 0}, {0, 0, 4}, {6, 0, 0}},
    };
    for (const Case& c : cases) {
        Vec3 points[4] = {{0, 0, 0}, {4, 0, 0}, c.startDirection, c.endDirection};
        ClampDirectionPoints(points);
        EXPECT_LT(PointDistance(points[2], c.start), 1e-12);
        EXPECT_LT(PointDistance(points[3], c.end), 1e-12);
    }
}

TEST_F(TangentCoverNetTest, ASpanCountBelowTwoBecomesTwoAndGivesNoCrossCurves) {
    for (double spans : {0.0, 1.0}) {
        SurfaceEntity* cover = Cover(false, spans);
        ASSERT_TRUE(MakeCoverNetFamilies(cover, &boundaries, &u, &v));
        EXPECT_EQ(cover->paramValues[5], 2.0) << "stored back";
        EXPECT_EQ(u.GetCount(), 2);
        EXPECT_EQ(v.GetCount(), 2);
        ASSERT_EQ(AcisNetSurface(&u, &v, cover, 1), 1);
        EXPECT_NEAR(KernelArea(cover), 4, 1e-3);
        DeleteCurveLists(&u, &v);
        boundaries.RemoveAll();
    }
}

TEST_F(TangentCoverNetTest, CrossCurvesAreMadeOnlyWhereANeighbourGivesThemADirection) {
    // Curves all round: nothing to leave tangentially, whatever the span count.
    ASSERT_TRUE(MakeCoverNetFamilies(Cover(false, 10), &boundaries, &u, &v));
    EXPECT_EQ(u.GetCount(), 2);
    EXPECT_EQ(v.GetCount(), 2);
    DeleteCurveLists(&u, &v);
    boundaries.RemoveAll();

    // Neighbours across y = 0 and y = 2: the curves from one to the other leave the lower strip rising
    // along its slope and come down onto the upper one along its; a span count of 4 gives cross curves at
    // 1/3 and 2/3.
    SurfaceEntity* cover = Cover(true, 4);
    ASSERT_TRUE(MakeCoverNetFamilies(cover, &boundaries, &u, &v));
    ASSERT_EQ(v.GetCount(), 4);
    EXPECT_EQ(u.GetCount(), 2) << "the plain sides x = 0 and x = 2 lie on no neighbour";
    // The first family's ends are the neighbours' edges, read through the parameter list.
    for (int i : {0, 1}) {
        Vec3 s{0, 0, 0}, e{0, 0, 0};
        static_cast<CurveEntity*>(u.At(i))->Evaluate(1, 0, &s, nullptr);
        static_cast<CurveEntity*>(u.At(i))->Evaluate(1, 1, &e, nullptr);
        EXPECT_NEAR(s.y, 2.0 * i, 1e-6);
        EXPECT_NEAR(e.y, 2.0 * i, 1e-6);
    }
    for (int i = 1; i <= 2; ++i) {
        auto* across = static_cast<CurveEntity*>(v.At(i));
        Vec3 s{0, 0, 0}, ts{0, 0, 0}, e{0, 0, 0}, te{0, 0, 0};
        across->Evaluate(2, 0, &s, &ts);
        across->Evaluate(2, 1, &e, &te);
        EXPECT_NEAR(s.y, 0, 1e-6);
        EXPECT_NEAR(e.y, 2, 1e-6);
        EXPECT_NEAR(s.x, e.x, 1e-6);
        EXPECT_GT(Dot(Unit(ts), Unit(Vec3{0, 1, 0.5})), 0.999) << i;
        EXPECT_GT(Dot(Unit(te), Unit(Vec3{0, 1, -0.5})), 0.999) << i;
        Vec3 middle{0, 0, 0};
        across->Evaluate(1, 0.5, &middle, nullptr);
        EXPECT_GT(middle.z, 0.1) << "the cross curve rises between the strips";
    }
    ASSERT_EQ(AcisNetSurface(&u, &v, cover, 1), 1);
    EXPECT_GT(KernelArea(cover), 4.05);
}

TEST_F(TangentCoverNetTest, ATangentCoverRebuildsFromItsNeighboursAndCurves) {
    SurfaceEntity* cover = Cover(true, 10);
    for (int i = 0; i < boundaries.GetCount(); ++i)
        ASSERT_TRUE(CreateLink(static_cast<DrawingEntity*>(boundaries.At(i)), cover, 43, 0, 0));
    boundaries.RemoveAll();
    ASSERT_EQ(cover->Regenerate(), 1);
    EXPECT_GT(KernelArea(cover), 4.0);
}

TEST_F(TangentCoverNetTest, BoundariesThatDoNotChainIntoFourCurvesGiveNoFamilies) {
    Cover(false, 4);
    boundaries.RemoveAll();
    SurfaceEntity* cover = Cover(false, 4);
    DrawingEntity* last = static_cast<DrawingEntity*>(boundaries.At(3));
    boundaries.RemoveAll();
    boundaries.Append(last);
    EXPECT_FALSE(MakeCoverNetFamilies(cover, &boundaries, &u, &v));
    EXPECT_EQ(u.GetCount() + v.GetCount(), 0);
}

} // namespace
