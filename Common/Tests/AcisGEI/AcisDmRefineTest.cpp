// Subdivision, splits and degree elevation of surfaces and curves.
#include "AcisGEI/AcisDmRefine.h"

#include "AcisDmTestSupport.h"
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisDm.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisTestSupport.h"
#include "Curves/ACurveEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Deform.h"
#include "Kernel/FaceOps.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using AcisDmRefineTest = AcisTest;

// Makes a single-span patch of the given degree in both directions, covering 10 x 10 from x0.
// Inner poles stand at the full lift and border poles at 0.1 * lift * i * j, so degree 3 with lift
// 2.5 puts the far corner at 0.1 * 2.5 * 9 = 2.25. A lift of 0 gives a flat patch.
FACE* SplineFace(int degree, double x0, double lift) {
    std::vector<SPAposition> poles;
    const int n = degree + 1;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            poles.emplace_back(x0 + 10.0 * i / degree, 10.0 * j / degree,
                               (i > 0 && i < degree && j > 0 && j < degree) ? lift : 0.1 * lift * i * j);
    // Knots are n zeros followed by n ones, for example {0, 0, 1, 1} for degree 1. Both parameters
    // therefore run from 0 to 1 with no inner knot, so each inner knot found later was put there
    // by the code under test.
    std::vector<double> knots(n, 0.0);
    knots.insert(knots.end(), n, 1.0);
    FACE* face = nullptr;
    EXPECT_TRUE(api_mk_fa_spl_ctrlpts(degree, 0, 0, 0, n, degree, 0, 0, 0, n, poles.data(), nullptr, 1e-6,
                                      2 * n, knots.data(), 2 * n, knots.data(), 1e-9, face)
                    .ok());
    return face;
}

// A surface entity of one or more spline faces side by side along x, sewn into one sheet, numbered.
std::unique_ptr<SurfaceEntity> Surface(int faces, int degree = 1, double lift = 0) {
    BODY* body = nullptr;
    for (int k = 0; k < faces; ++k) {
        // Face k starts at x = 10k, where the previous one ends. The edges coincide for stitching
        // when the lift is 0. With a lift, the far edge of one patch rises while the near edge of
        // the next stays at height 0.
        FACE* face[1] = {SplineFace(degree, 10.0 * k, lift)};
        BODY* sheet = nullptr;
        EXPECT_TRUE(api_mk_by_faces(nullptr, 1, face, sheet).ok());
        // The first sheet becomes the body and each later one is stitched into it.
        if (body)
            EXPECT_TRUE(api_stitch(body, sheet).ok());
        else
            body = sheet;
    }
    auto surface = std::make_unique<SurfaceEntity>();
    AcisAttachBody(surface.get(), body, 1);
    return surface;
}

// The entity must hold a body with at least one face, since the first element is taken unchecked.
ENTITY* FirstFace(DrawingEntity* entity) {
    return Faces(AcisGetEntity(entity))[0];
}

} // namespace

TEST_F(AcisDmRefineTest, SubdivisionSplitsEveryFaceUniformlyOrOnceAtThePoint) {
    struct Case {
        int16_t count;
        double u, v;
        std::vector<double> knotsU, knotsV;
    };
    AcisDmInit();
    // A count of 4 cuts each direction into four equal parts, giving knots at 0.25, 0.5 and 0.75
    // and ignoring the point. A count of 0 or below inserts one knot per direction, at the given u
    // and v.
    for (const Case& c : {Case{4, 0.5, 0.5, {0.25, 0.5, 0.75}, {0.25, 0.5, 0.75}},
                          Case{0, 0.3, 0.7, {0.3}, {0.7}}, Case{-2, 0.6, 0.2, {0.6}, {0.2}}}) {
        auto surface = Surface(3);
        const std::vector<int32_t> ids = FaceIds(AcisGetEntity(surface.get()));
        ASSERT_EQ(AcisDmDeformFaces(surface.get(), c.count, c.u, c.v), 1);
        // Every face of the several-face sheet is refined and kept.
        const std::vector<ENTITY*> faces = Faces(AcisGetEntity(surface.get()));
        ASSERT_EQ(faces.size(), 3u);
        // The ids are compared in order, so refinement has to keep both the faces and their
        // sequence.
        EXPECT_EQ(FaceIds(AcisGetEntity(surface.get())), ids);
        for (ENTITY* f : faces) {
            const Knots k = KnotsOf(f);
            EXPECT_EQ(k.u, c.knotsU) << c.count;
            EXPECT_EQ(k.v, c.knotsV) << c.count;
            // Automatic elevation was off meanwhile: the bilinear faces stay bilinear.
            EXPECT_EQ(k.degreeU, 1);
        }
        // The switch is global to the kernel, so it must be on again when the call returns.
        EXPECT_EQ(dm_auto_elevate(), 1);
    }
}

TEST_F(AcisDmRefineTest, SubdividingWithoutABodyDoesNothing) {
    SurfaceEntity empty;
    // Without a body the call reports 0 and must not create one.
    EXPECT_EQ(AcisDmDeformFaces(&empty, 4, 0.5, 0.5), 0);
    EXPECT_EQ(AcisGetEntity(&empty), nullptr);
}

TEST_F(AcisDmRefineTest, ASplitAtAParameterMakesANewSurfaceWithinTheRangeOnly) {
    struct Case {
        int16_t direction;
        double parameter;
        int16_t made;
        std::vector<double> knotsU, knotsV;
    };
    AcisDmInit();
    // Direction 1 adds a knot in v and direction 0 in u. The range 0 to 1 includes its ends: a
    // parameter of 1.0 still makes a surface, though with no inner knot, while 1.5 and -0.1 are
    // refused.
    for (const Case& c : {Case{1, 0.4, 1, {}, {0.4}}, Case{0, 0.4, 1, {0.4}, {}}, Case{1, 1.0, 1, {}, {}},
                          Case{1, 1.5, 0, {}, {}}, Case{0, -0.1, 0, {}, {}}}) {
        auto surface = Surface(1);
        ENTITY* before = AcisGetEntity(surface.get());
        SurfaceEntity* made = nullptr;
        EXPECT_EQ(AcisDmSplitSurfaceAt(surface.get(), c.direction, c.parameter, &made), c.made)
            << c.parameter;
        EXPECT_EQ(dm_auto_elevate(), 1);
        // The entity keeps its body, unsplit.
        EXPECT_EQ(AcisGetEntity(surface.get()), before);
        EXPECT_TRUE(KnotsOf(FirstFace(surface.get())).u.empty());
        EXPECT_TRUE(KnotsOf(FirstFace(surface.get())).v.empty());
        // A refused split leaves the output pointer null, so there is nothing to own or inspect.
        if (!c.made) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr);
        // The new surface belongs to the caller, and this frees it at the end of each case.
        std::unique_ptr<SurfaceEntity> own(made);
        EXPECT_EQ(made->attributes.subtype, 225);
        const Knots k = KnotsOf(FirstFace(made));
        EXPECT_EQ(k.u, c.knotsU);
        EXPECT_EQ(k.v, c.knotsV);
    }
}

TEST_F(AcisDmRefineTest, ElevationRaisesBothDegreesWithoutMovingTheSurface) {
    AcisDmInit();
    // A curved cubic patch is used, because a flat one could hide a shape change that elevation
    // must not cause.
    auto surface = Surface(1, 3, 2.5);
    SurfaceEntity* made = nullptr;
    ASSERT_EQ(AcisDmElevateSurface(surface.get(), &made), 1);
    ASSERT_NE(made, nullptr);
    std::unique_ptr<SurfaceEntity> own(made);
    EXPECT_EQ(dm_auto_elevate(), 1);
    EXPECT_EQ(made->attributes.subtype, 225);
    const Knots before = KnotsOf(FirstFace(surface.get())), after = KnotsOf(FirstFace(made));
    EXPECT_EQ(before.degreeU, 3);
    EXPECT_EQ(after.degreeU, 4);
    EXPECT_EQ(after.degreeV, 4);
    const ::surface& a = static_cast<FACE*>(FirstFace(surface.get()))->geometry()->equation();
    const ::surface& b = static_cast<FACE*>(FirstFace(made))->geometry()->equation();
    // Raising the degree keeps the parameter range, so the two surfaces can be compared at equal
    // (u, v). The grid has 9 x 9 = 81 points and includes the borders.
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
            const SPApar_pos uv(i / 8.0, j / 8.0);
            EXPECT_LT((a.eval_position(uv) - b.eval_position(uv)).len(), 1e-9);
        }
}

namespace {

// A kernel-held cubic curve of one span through four points.
std::unique_ptr<ACurveEntity> Cubic() {
    // As a Bezier curve it starts and ends at these two points. The two given between them in the
    // call only shape it.
    const SPAposition points[2] = {SPAposition(0, 0, 0), SPAposition(4, 1, 0)};
    EDGE* edge = nullptr;
    EXPECT_TRUE(
        api_curve_bezier(points[0], SPAposition(1, 2, 0), SPAposition(3, -1, 1), points[1], edge).ok());
    auto curve = std::make_unique<ACurveEntity>();
    AcisSetEntity(curve.get(), edge);
    curve->attributes.resolutionLevel = 2;
    return curve;
}

// Counts the knot intervals of nonzero length, or gives -1 when the entity has no edge or its
// curve is not a spline.
int SpansOf(DrawingEntity* entity) {
    EDGE* edge = AcisGetEntityEdge(entity);
    if (!edge || edge->geometry()->equation().type() != intcurve_type)
        return -1;
    // The spline is read from a copy, which has to be deleted along with the three arrays the
    // kernel allocates.
    intcurve* copy = static_cast<intcurve*>(edge->geometry()->equation().trans_curve());
    int dim, degree, count, knotCount;
    logical rational;
    SPAposition* points = nullptr;
    double *weights = nullptr, *knots = nullptr;
    bs3_curve_to_array(copy->cur(), dim, degree, rational, count, points, weights, knotCount, knots);
    int spans = 0;
    // The loop skips the repeated end knots. One cubic span has the 8 knots {0, 0, 0, 0, 1, 1, 1,
    // 1}, so only i = 3 is visited and the count is 1. Repeated inner knots have zero length and
    // add nothing.
    for (int i = degree; i < knotCount - degree - 1; ++i)
        spans += knots[i + 1] > knots[i] ? 1 : 0;
    delete[] points;
    delete[] weights;
    delete[] knots;
    delete copy;
    return spans;
}

} // namespace

TEST_F(AcisDmRefineTest, ACurveSplitUsesAtMostThirtyParametersAndTwentyNineOfALongerList) {
    struct Case {
        int16_t count;
        int spans;
    };
    AcisDmInit();
    std::vector<double> parameters;
    for (int k = 1; k <= 31; ++k)
        parameters.push_back(k / 32.0);
    // Each parameter used adds one span to the original one. Three give 4 and thirty give 31, but
    // a list of 31 is cut to 29 parameters and gives 30, one fewer than the shorter list.
    for (const Case& c : {Case{31, 30}, Case{30, 31}, Case{3, 4}}) {
        auto curve = Cubic();
        CurveEntity* made = nullptr;
        ASSERT_EQ(AcisDmSplitCurve(curve.get(), parameters.data(), c.count, &made), 1);
        ASSERT_NE(made, nullptr);
        std::unique_ptr<CurveEntity> own(made);
        EXPECT_EQ(SpansOf(made), c.spans) << c.count;
        EXPECT_EQ(SpansOf(curve.get()), 1);
    }
}

TEST_F(AcisDmRefineTest, ACurveSplitStartsDeformableModellingOnlyWhenNotStarted) {
    auto curve = Cubic();
    const double at[1] = {0.5};
    // Elevation is turned off by hand as a marker. A needless start would turn it on again, so
    // finding it still 0 after the split shows that the start was skipped.
    gAcisDmStarted = 1;
    api_dm_auto_elevate(0);
    CurveEntity* made = nullptr;
    ASSERT_EQ(AcisDmSplitCurve(curve.get(), at, 1, &made), 1);
    delete made;
    EXPECT_EQ(dm_auto_elevate(), 0);
    // Clearing the flag makes the next split start modelling itself, which shows in both the flag
    // and the elevation switch.
    gAcisDmStarted = 0;
    made = nullptr;
    ASSERT_EQ(AcisDmSplitCurve(curve.get(), at, 1, &made), 1);
    delete made;
    EXPECT_EQ(gAcisDmStarted, 1);
    EXPECT_EQ(dm_auto_elevate(), 1);
}

TEST_F(AcisDmRefineTest, CurveElevationRefinesACopyAndLeavesTheCurveAsItWas) {
    AcisDmInit();
    auto curve = Cubic();
    // Remembers the edge itself, so the later check can tell that the source curve still holds it
    // and not a replacement.
    EDGE* own = AcisGetEntityEdge(curve.get());
    CurveEntity* made = nullptr;
    ASSERT_EQ(AcisDmElevateCurve(curve.get(), &made), 1);
    ASSERT_NE(made, nullptr);
    std::unique_ptr<CurveEntity> keep(made);
    EXPECT_EQ(dm_auto_elevate(), 1);
    int16_t degree = 0;
    ASSERT_EQ(AcisGetSplineDegree(made, &degree), 1);
    EXPECT_EQ(degree, 4);
    ASSERT_EQ(AcisGetSplineDegree(curve.get(), &degree), 1);
    EXPECT_EQ(degree, 3);
    EXPECT_EQ(AcisGetEntityEdge(curve.get()), own);
    const ::curve& a = own->geometry()->equation();
    const ::curve& b = AcisGetEntityEdge(made)->geometry()->equation();
    // The two curves are compared at equal fractions of their own ranges, so the check does not
    // depend on elevation keeping the parameter range.
    for (int k = 0; k <= 10; ++k) {
        const double ta = a.param_start() + (a.param_end() - a.param_start()) * k / 10;
        const double tb = b.param_start() + (b.param_end() - b.param_start()) * k / 10;
        EXPECT_LT((a.eval_position(ta) - b.eval_position(tb)).len(), 1e-9);
    }
}

TEST_F(AcisDmRefineTest, TrimmingABodysFacesKeepsItsShapeAndIds) {
    SolidEntity solid;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 10, 20, 30), 1);
    const std::vector<int32_t> ids = FaceIds(AcisGetEntity(&solid));
    EXPECT_EQ(AcisTrimBodyFaces(&solid), 1);
    EXPECT_EQ(FaceIds(AcisGetEntity(&solid)), ids);
    // The box starts with planar faces, so a spline type on each one shows that its surface was
    // converted. The volume of 10 x 20 x 30 = 6000 and the unchanged ids show that nothing else
    // moved.
    for (ENTITY* f : Faces(AcisGetEntity(&solid)))
        EXPECT_EQ(static_cast<FACE*>(f)->geometry()->identity(2), SPLINE_TYPE);
    EXPECT_NEAR(Volume(static_cast<BODY*>(AcisGetEntity(&solid))), 6000, 1e-6);
    SurfaceEntity empty;
    EXPECT_EQ(AcisTrimBodyFaces(&empty), 0);
}

TEST_F(AcisDmRefineTest, ASurfaceWithoutSplineDataIsCopiedUnelevated) {
    AcisDmInit();
    // Three points make a wire of two edges and no face, so there is no surface whose degree could
    // be raised. The call still succeeds and returns a separate body with the same two edges.
    const SPAposition points[3] = {SPAposition(0, 0, 0), SPAposition(1, 0, 0), SPAposition(1, 1, 0)};
    BODY* wire = nullptr;
    ASSERT_TRUE(api_make_wire(nullptr, 3, points, wire).ok());
    SurfaceEntity surface;
    AcisAttachBody(&surface, wire, 1);
    SurfaceEntity* made = nullptr;
    ASSERT_EQ(AcisDmElevateSurface(&surface, &made), 1);
    ASSERT_NE(made, nullptr);
    std::unique_ptr<SurfaceEntity> own(made);
    EXPECT_NE(AcisGetEntity(made), AcisGetEntity(&surface));
    EXPECT_EQ(Edges(AcisGetEntity(made)).size(), 2u);
    EXPECT_EQ(dm_auto_elevate(), 1);
}
