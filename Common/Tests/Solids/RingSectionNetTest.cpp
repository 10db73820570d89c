// The ring-section net surface (sections across a closed ring of curves, refined until the net follows
// them) and the degree and knot wrappers of deformable modelling.
#include "Solids/RingSectionNet.h"

#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisSplineSurface.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/LineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Curves/PointEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Model/EntityLink.h"
#include "SolidFixture.h"
#include "Solids/DegreeWrappers.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePointGrid.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The ring holds pointers to curves that are also in the drawing, so the tests never delete them.
// Surfaces and sections that a test makes itself stay outside the drawing, on the stack or in a
// unique_ptr, which lets DrawingCount show whether the code under test left anything behind.
class RingSectionNetTest : public SolidTest {
protected:
    // Six curves round the z axis, each through the points that `at` (angle, fraction along) gives, added
    // to the drawing; `ring` holds them with the first again at the end.
    void MakeRing(const std::function<Vec3(double, double)>& at, int curves = 6) {
        for (int i = 0; i < curves; ++i) {
            std::vector<Vec3> points;
            // Thirteen points at steps of 1/12, so the fraction 0.5 (k = 6) is itself a point the
            // curve passes through. The bulge test relies on this for its top.
            for (int k = 0; k <= 12; ++k)
                points.push_back(at(2 * kPi * i / curves, k / 12.0));
            BSplineEntity* curve = nullptr;
            // An ASSERT inside a helper leaves only the helper. The test itself would go on with a
            // shorter ring that was never closed.
            ASSERT_EQ(MakeBSplineThroughPoints(points.data(), int32_t(points.size()), 1, &curve), 1);
            drawing.AddEntity(curve);
            ring.Append(curve);
        }
        // The ring is closed by repeating the first pointer, not by a copy of the curve: six
        // curves make seven entries.
        ring.Append(ring.At(0));
    }
    int DrawingCount() const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            ++n;
        return n;
    }
    double Area(DrawingEntity* entity) {
        double area = 0;
        EXPECT_EQ(AcisGetEntityArea(entity, &area), 1);
        return area;
    }
    // Measures from the point to the foot that the pick finds on the entity. If the pick fails the
    // foot stays at the origin, so the distance means nothing, but the EXPECT has already failed
    // the test.
    double DistanceTo(DrawingEntity* entity, const Vec3& point) {
        Vec3 foot{0, 0, 0};
        double u = 0, v = 0;
        int32_t face = -1;
        EXPECT_EQ(AcisPickEntity(entity, point, foot, &u, &v, &face), 1);
        return PointDistance(foot, point);
    }

    DynArray ring;
};

Vec3 OnCylinder(double angle, double s) {
    return Vec3{2 * std::cos(angle), 2 * std::sin(angle), 3 * s};
}

// Every curve starts at the origin for s = 0, whatever its angle, which makes the nose. At s = 1
// they end on a circle of radius 1 at height 1.
Vec3 OnParaboloid(double angle, double s) {
    return Vec3{s * std::cos(angle), s * std::sin(angle), s * s};
}

TEST_F(RingSectionNetTest, ARingTheFirstNetFollowsEndsWithItsFourSections) {
    MakeRing(OnCylinder);
    const int before = DrawingCount();
    SurfaceEntity surface;
    RingSectionState record{};
    ASSERT_EQ(MakeRingSectionSurface(&ring, &surface, &record), 1);
    ASSERT_EQ(record.count, 4);
    // Ends and thirds are the sections of the first net. A count still at four shows that no
    // refinement was needed.
    const double expected[4] = {0, 1.0 / 3, 2.0 / 3, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(record.parameters[i], expected[i]);
        EXPECT_EQ(record.sections[i], nullptr) << "the sections are deleted";
    }
    EXPECT_EQ(DrawingCount(), before) << "no section is left in the drawing";
    ASSERT_NE(surface.body, nullptr);
    // Round the ring the net is the cylinder the six lines stand on, within the sections' own sag.
    EXPECT_NEAR(Area(&surface), 2 * kPi * 2 * 3, 0.01 * 2 * kPi * 2 * 3);
    // The curves stand 60 degrees apart, so 30 degrees is midway between two of them, where no
    // input curve holds the net and the error should be largest.
    EXPECT_LT(DistanceTo(&surface, OnCylinder(kPi / 6, 0.5)), 0.02);
}

TEST_F(RingSectionNetTest, ANoseGetsAPointSectionAndTheNetComesToIt) {
    MakeRing(OnParaboloid);
    RingContext context{&ring, 0.001};
    // A section asked for directly belongs to the caller, hence the unique_ptr. It is not counted
    // in the drawing below.
    std::unique_ptr<DrawingEntity> nose(RingSectionAt(0, &context));
    ASSERT_NE(nose, nullptr);
    EXPECT_EQ(nose->Kind(), 8) << "curves that meet at t = 0 give a point";
    std::unique_ptr<DrawingEntity> across(RingSectionAt(0.5, &context));
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(across->Kind(), 17);
    // The section passes its seam in one direction.
    Vec3 s{0, 0, 0}, e{0, 0, 0}, ts{0, 0, 0}, te{0, 0, 0};
    // With 2 as the first argument Evaluate gives the point and the tangent; elsewhere 1 is passed
    // and the tangent pointer is null.
    static_cast<CurveEntity*>(across.get())->Evaluate(2, 0, &s, &ts);
    static_cast<CurveEntity*>(across.get())->Evaluate(2, 1, &e, &te);
    EXPECT_LT(PointDistance(s, e), 1e-9);
    // The cosine of the angle between the tangents at start and end: above 0.9999 they differ by
    // less than about 0.8 degrees. Equal end points alone would still allow a corner at the seam.
    EXPECT_GT(Dot(ts, te) / (ts.Length() * te.Length()), 0.9999);

    const int before = DrawingCount();
    SurfaceEntity surface;
    RingSectionState record{};
    ASSERT_EQ(MakeRingSectionSurface(&ring, &surface, &record), 1);
    EXPECT_EQ(DrawingCount(), before);
    // The apex is the hard spot, since a whole side of the net shrinks to this one point there.
    EXPECT_LT(DistanceTo(&surface, Vec3{0, 0, 0}), 1e-3);
    for (int i = 0; i < 6; ++i)
        EXPECT_LT(DistanceTo(&surface, OnParaboloid(2 * kPi * (i + 0.5) / 6, 0.6)), 0.01) << i;
}

// The first ring curve bulges out by 1 halfway along: the first net, through sections at 1/3 and 2/3 on
// either side of the bulge, does not follow the section across it, which joins the net.
TEST_F(RingSectionNetTest, ABulgeBetweenTheFirstSectionsGetsASectionOfItsOwn) {
    MakeRing([](double a, double s) {
        // Comparing with 0 exactly is fine, because curve 0 gets the angle 2 * kPi * 0 / 6, which
        // is exactly 0. At s = 1/3 the bulge is exp(-(0.1667 / 0.12)^2), about 0.15, against 1 at
        // the middle, so the first sections hardly see it.
        const double r = 2 + (a == 0 ? std::exp(-std::pow((s - 0.5) / 0.12, 2)) : 0);
        return Vec3{r * std::cos(a), r * std::sin(a), 3 * s};
    });
    const int before = DrawingCount();
    SurfaceEntity surface;
    RingSectionState record{};
    ASSERT_EQ(MakeRingSectionSurface(&ring, &surface, &record), 1);
    ASSERT_GT(record.count, 4);
    EXPECT_LE(record.count, 199);
    bool half = false;
    for (int i = 0; i < record.count; ++i) {
        // The comparison is exact, so the added section must sit at 0.5 itself and not merely near
        // it.
        half = half || record.parameters[i] == 0.5;
        if (i > 0) {
            // Strictly rising parameters mean that a new section is put in its place between its
            // neighbours and that none is held twice.
            EXPECT_LT(record.parameters[i - 1], record.parameters[i]);
        }
    }
    EXPECT_TRUE(half);
    EXPECT_EQ(DrawingCount(), before);
    // At s = 0.5 the radius is 2 + 1 = 3 and the height 3 * 0.5 = 1.5. The curve passes through
    // this point, so the tolerance can be tight.
    EXPECT_LT(DistanceTo(&surface, Vec3{3, 0, 1.5}), 1e-3) << "the net runs over the bulge's top";
}

TEST_F(RingSectionNetTest, AClosedSkinWithoutGuidesIsTheRingSectionNetOfItsCurves) {
    MakeRing(OnCylinder);
    auto* skin = new SurfaceEntity;
    skin->attributes.subtype = 13;
    skin->optionB = 1;
    // Only the six different curves are linked, without the repeated first one that ends the ring.
    // That the skin closes has to come from its options.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(CreateLink(static_cast<DrawingEntity*>(ring.At(i)), skin, 61, 0, 0));
    drawing.AddEntity(skin);
    ASSERT_EQ(skin->Regenerate(), 1);
    EXPECT_NEAR(Area(skin), 2 * kPi * 2 * 3, 0.01 * 2 * kPi * 2 * 3);
}

TEST_F(RingSectionNetTest, TooShortARingOrNoEndSectionMakesNothing) {
    DynArray one;
    LineEntity line(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    one.Append(&line);
    SurfaceEntity surface;
    EXPECT_EQ(MakeRingSectionSurface(&one, &surface), 0);
    EXPECT_EQ(surface.body, nullptr);
}

// --- Degree and knot wrappers ---

TEST_F(RingSectionNetTest, ACurveRaisedOneDegreeKeepsItsShape) {
    std::vector<Vec3> points{{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 0}};
    BSplineEntity* curve = nullptr;
    ASSERT_EQ(MakeBSplineThroughPoints(points.data(), 4, 1, &curve), 1);
    std::unique_ptr<DrawingEntity> owned(curve);
    NurbDataClass before;
    ASSERT_TRUE(AcisEdgeToNurbData(curve, &before, 1));
    // An address that is neither null nor real, never dereferenced. It shows that the function
    // writes the result itself, on success and, further down, on failure.
    CurveEntity* raised = reinterpret_cast<CurveEntity*>(1);
    ASSERT_EQ(ElevateCurveDegree(curve, &raised), 1);
    ASSERT_NE(raised, nullptr);
    std::unique_ptr<DrawingEntity> result(raised);
    EXPECT_EQ(raised->Kind(), 16);
    NurbDataClass after;
    ASSERT_TRUE(AcisEdgeToNurbData(raised, &after, 1));
    EXPECT_EQ(after.degree, before.degree + 1);
    // Both curves are evaluated at the same t, so raising the degree must keep the parametrisation
    // as well as the shape.
    for (double t : {0.0, 0.3, 0.7, 1.0}) {
        Vec3 p{0, 0, 0}, q{0, 0, 0};
        curve->Evaluate(1, t, &p, nullptr);
        raised->Evaluate(1, t, &q, nullptr);
        EXPECT_LT(PointDistance(p, q), 1e-6) << t;
    }
    raised = reinterpret_cast<CurveEntity*>(1);
    EXPECT_EQ(ElevateCurveDegree(nullptr, &raised), 0);
    EXPECT_EQ(raised, nullptr) << "the result is cleared first";
}

TEST_F(RingSectionNetTest, SurfacesRaisedOneDegreeOrGivenAKnotLineAreNewPlainSurfaces) {
    MakeRing(OnCylinder);
    SurfaceEntity surface;
    ASSERT_EQ(MakeRingSectionSurface(&ring, &surface), 1);
    SurfacePointGrid grid;
    // The grid is cleared before its first use, and freed after each dump before it is filled
    // again.
    grid.Clear();
    ASSERT_EQ(AcisDumpSplineSurface(&surface, &grid), 1);
    // Degrees and knot counts are copied out because the grid is freed and used again for the
    // raised and the knotted surfaces.
    const int16_t degreeU = grid.degreeU, degreeV = grid.degreeV;
    const int32_t knotsU = grid.knotCountU, knotsV = grid.knotCountV;
    grid.Free();

    SurfaceEntity* raised = nullptr;
    ASSERT_EQ(ElevateSurfaceDegree(&surface, &raised), 1);
    ASSERT_NE(raised, nullptr);
    std::unique_ptr<SurfaceEntity> ownedRaised(raised);
    EXPECT_EQ(raised->attributes.subtype, 225);
    ASSERT_EQ(AcisDumpSplineSurface(raised, &grid), 1);
    EXPECT_EQ(grid.degreeU, degreeU + 1);
    EXPECT_EQ(grid.degreeV, degreeV + 1);
    grid.Free();

    struct Case {
        int16_t direction;
        double fraction; // of the face's range in that direction
        bool made;
    };
    SurfacePointGrid faceGrid;
    faceGrid.Clear();
    ASSERT_EQ(AcisDumpSplineSurface(&surface, &faceGrid), 1);
    // The first and last knots bound the face's range. The cases are given as fractions of it, so
    // they hold whatever range the net happens to have: 1.5 lies half a range past the end, -0.2 a
    // fifth before the start.
    const double u0 = faceGrid.knotsU[0], u1 = faceGrid.knotsU[faceGrid.knotCountU - 1];
    const double v0 = faceGrid.knotsV[0], v1 = faceGrid.knotsV[faceGrid.knotCountV - 1];
    faceGrid.Free();
    for (const Case& c :
         {Case{0, 0.37, true}, Case{1, 0.61, true}, Case{0, 1.5, false}, Case{1, -0.2, false}}) {
        SCOPED_TRACE(c.direction);
        SurfaceEntity* knotted = reinterpret_cast<SurfaceEntity*>(1);
        const double parameter = c.direction == 0 ? u0 + c.fraction * (u1 - u0) : v0 + c.fraction * (v1 - v0);
        EXPECT_EQ(InsertSurfaceKnotLine(&surface, c.direction, parameter, &knotted), c.made ? 1 : 0);
        if (!c.made) {
            EXPECT_EQ(knotted, nullptr) << "a parameter outside the face's range makes nothing";
            continue;
        }
        ASSERT_NE(knotted, nullptr);
        std::unique_ptr<SurfaceEntity> owned(knotted);
        EXPECT_EQ(knotted->attributes.subtype, 225);
        ASSERT_EQ(AcisDumpSplineSurface(knotted, &grid), 1);
        // One knot line more, in the direction asked for only.
        EXPECT_EQ(grid.knotCountU, knotsU + (c.direction == 0 ? 1 : 0));
        EXPECT_EQ(grid.knotCountV, knotsV + (c.direction == 0 ? 0 : 1));
        grid.Free();
    }
}

} // namespace
