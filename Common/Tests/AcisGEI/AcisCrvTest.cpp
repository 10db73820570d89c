// Kernel edges and wires of the curve kinds, edge queries and NURB data, and curve entities made back
// from kernel edges.
#include "AcisGEI/AcisCrv.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/ConicEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Drafting/PolygonEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

class AcisCrvTest : public AcisTest {
protected:
    // The base class must run first, since the next statement writes through state_, which this
    // class does not set up itself.
    void SetUp() override {
        AcisTest::SetUp();
        // A reported failure puts the tool's cursor back; a stock one needs no window system.
        state_->toolCursorId = 7;
    }
};

// Gives the point at a fraction of the edge, 0 to 1. A failed evaluation is recorded but does not
// stop the test, so the caller then goes on with whatever point was left, the origin to begin
// with.
Vec3 At(EDGE* edge, double fraction) {
    Vec3 p{0, 0, 0};
    EXPECT_EQ(AcisEvalEdgeAt(edge, fraction, &p, nullptr), 1);
    return p;
}

// Deletes a kernel entity at the end of a test.
struct Owned {
    // Ownership is for kernel entities that the test alone holds. A body handed to a drawing
    // entity with AcisAttachBody gets no Owned, and neither does an edge that is part of a wire.
    // Do not copy an Owned: both copies would delete the same entity. Null is allowed.
    ENTITY* entity = nullptr;
    explicit Owned(ENTITY* e) : entity(e) {}
    ~Owned() {
        if (entity)
            api_del_entity(entity);
    }
};

// Fills a circle of radius 2 about the origin in the xy plane. The sweep (angle) is set apart from
// the start and end angles, so a test can make them disagree and see which one the kernel edge
// follows. Angles are in degrees.
void SetCircle(CircleEntity& c, double angle, double start, double end) {
    c.data.center = Vec3{0, 0, 0};
    c.data.normal = Vec3{0, 0, 1};
    c.data.xAxis = Vec3{1, 0, 0};
    c.data.radius = 2;
    c.data.angle = angle;
    c.data.startAngle = start;
    c.data.endAngle = end;
}

// Makes a new kernel edge that the caller must delete. A failure is recorded without stopping, so
// callers check for null before they put the result into an Owned.
EDGE* EdgeOf(DrawingEntity& entity) {
    EDGE* edge = nullptr;
    EXPECT_EQ(AcisMakeEdge(&entity, &edge), 1);
    return edge;
}

// Start and end stay at 30 and 100 degrees while the sweep changes. A sweep of 360 ignores them
// and gives the whole circle, length 4 pi. At 359.999 the sweep no longer counts: the arc runs the
// 70 degrees between the two angles, length 2 * 70 * pi / 180, about 2.443.
TEST_F(AcisCrvTest, CircleIsClosedOnlyAtAFullSweepWhateverItsAngles) {
    struct Case {
        double angle;
        bool closed;
        double length;
    };
    const Case cases[] = {{360, true, 4 * M_PI}, {359.999, false, 2 * 70 * M_PI / 180}};
    for (const Case& c : cases) {
        CircleEntity circle;
        SetCircle(circle, c.angle, 30, 100);
        EDGE* edge = EdgeOf(circle);
        ASSERT_NE(edge, nullptr);
        Owned keep(edge);
        EXPECT_NEAR(AcisEdgeLength(edge), c.length, 1e-9) << c.angle;
        // Closed means that both ends of the edge fall on one point. The open arc must also start
        // at 30 degrees, which is (1.732, 1, 0), to show that its angles were used.
        const double gap = PointDistance(At(edge, 0), At(edge, 1));
        EXPECT_EQ(gap < 1e-9, c.closed) << c.angle;
        if (!c.closed)
            ExpectPoint(At(edge, 0), 2 * std::cos(M_PI / 6), 2 * std::sin(M_PI / 6), 0);
    }
}

// The x axis (1, 0, 1) loses its part along the normal and becomes (1, 0, 0). With centre (1, 2,
// 3) and radius 2, angle 0 is then (3, 2, 3) and angle 90 is (1, 4, 3). A point in between must
// keep z at 3, or the arc would be tilted.
TEST_F(AcisCrvTest, CircleLiesInTheNormalsPlaneWithAnglesFromTheProjectedAxis) {
    CircleEntity circle;
    SetCircle(circle, 90, 0, 90);
    circle.data.center = Vec3{1, 2, 3};
    circle.data.xAxis = Vec3{1, 0, 1}; // not perpendicular to the normal
    EDGE* edge = EdgeOf(circle);
    ASSERT_NE(edge, nullptr);
    Owned keep(edge);
    ExpectPoint(At(edge, 0), 3, 2, 3);
    ExpectPoint(At(edge, 1), 1, 4, 3);
    EXPECT_NEAR(At(edge, 0.37).z, 3, 1e-9);
}

// Three points on one line define no circle, so the arc is built from the centre, radius and
// angles 0 to 90 that SetCircle stored. Its ends are therefore (2, 0, 0) and (0, 2, 0), not points
// of the line.
TEST_F(AcisCrvTest, CollinearThreePointArcFallsBackToItsAnglesSilently) {
    CircleEntity circle;
    SetCircle(circle, 90, 0, 90);
    circle.attributes.subtype = kArcThreePointsAlt;
    const Vec3 line[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    circle.SetPoints(line, 3);
    // The mark has to come before the edge is made, as the later check covers just the message
    // boxes shown after it.
    MarkBoxes();
    EDGE* edge = EdgeOf(circle);
    EXPECT_TRUE(NoBoxSinceMark());
    ASSERT_NE(edge, nullptr);
    Owned keep(edge);
    ExpectPoint(At(edge, 0), 2, 0, 0);
    ExpectPoint(At(edge, 1), 0, 2, 0);
}

// The kernel's major axis has to be the longer one, so radii 2 and 3 become a major axis of length
// 3 along y and a ratio of 2/3. The angles must turn with the axis, or the arc would start at the
// top instead of on the x axis.
TEST_F(AcisCrvTest, EllipseWithTheLargerMinorRadiusTurnsOntoItsYAxis) {
    EllipseEntity entity;
    entity.majorRadius = 2;
    entity.minorRadius = 3;
    entity.startAngle = 0;
    entity.endAngle = 180;
    EDGE* edge = EdgeOf(entity);
    ASSERT_NE(edge, nullptr);
    Owned keep(edge);
    // trans_curve returns a new curve that the caller must delete. The ellipse pointer below
    // points into this copy, so it must not outlive it.
    std::unique_ptr<curve> copy(edge->geometry()->equation().trans_curve());
    auto* e = dynamic_cast<ellipse*>(copy.get());
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->major_axis.y(), 3, 1e-12);
    EXPECT_NEAR(e->major_axis.x(), 0, 1e-12);
    EXPECT_NEAR(e->radius_ratio, 2.0 / 3.0, 1e-12);
    // Both angles less 90: the arc still runs from the x axis over the y axis' top.
    ExpectPoint(At(edge, 0), 2, 0, 0);
    ExpectPoint(At(edge, 0.5), 0, 3, 0);
    ExpectPoint(At(edge, 1), -2, 0, 0);
}

// A handle spline of which no segment can be made (handles on their anchors, anchors on one point) has
// no edge: asking for it fails that entity, where it once asked itself again without end.
TEST_F(AcisCrvTest, HandleSplineWithoutSegmentsHasNoEdgeAndDoesNotAskItselfAgain) {
    // The third list shows that the points need not all be equal: two places alternate, and still
    // no segment comes out.
    const std::vector<std::vector<Vec3>> cases = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{3, 4, 0}, {3, 4, 0}, {3, 4, 0}, {3, 4, 0}, {3, 4, 0}, {3, 4, 0}},
        {{1, 0, 0}, {2, 0, 0}, {1, 0, 0}, {2, 0, 0}},
    };
    for (const std::vector<Vec3>& points : cases) {
        BSplineEntity spline;
        spline.attributes.subtype = 4;
        spline.SetPoints(points.data(), static_cast<int32_t>(points.size()));
        // The three ways to an edge are tried on the same entity: making one outright, asking for
        // its edge, and asking for an entity to be made when there is none. Each must end with
        // null.
        EDGE* edge = nullptr;
        EXPECT_EQ(AcisMakeEdge(&spline, &edge), 0) << points.size();
        EXPECT_EQ(edge, nullptr);
        EXPECT_EQ(AcisGetEntityEdge(&spline), nullptr);
        EXPECT_EQ(AcisGetOrMakeEntity(&spline), nullptr);
    }
}

// The corners (0, 0), (2, 0) and (2, 1) imply a fourth at (0, 1), so the centre is (1, 0.5) and
// the half axes are 1 and 0.5. The curve starts at (2, 0.5), the middle of the side from the
// second to the third corner, and goes on to (1, 1), (0, 0.5) and (1, 0).
TEST_F(AcisCrvTest, ThreeCornerEllipseRunsRoundItsParallelogramFromTheSecondSide) {
    EllipseEntity entity;
    entity.attributes.subtype = 4;
    const Vec3 corners[3] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}};
    entity.SetPoints(corners, 3);
    entity.startAngle = 0;
    entity.endAngle = 360;
    EDGE* edge = EdgeOf(entity);
    ASSERT_NE(edge, nullptr);
    Owned keep(edge);
    // The four quarters are equally long, so a parameter by length meets the side midpoints at quarters.
    ExpectPoint(At(edge, 0), 2, 0.5, 0, 1e-6);
    // The inner points get a wider tolerance than the ends: 0.002 against 0.000001.
    ExpectPoint(At(edge, 0.25), 1, 1, 0, 2e-3);
    ExpectPoint(At(edge, 0.5), 0, 0.5, 0, 2e-3);
    ExpectPoint(At(edge, 0.75), 1, 0, 0, 2e-3);
    ExpectPoint(At(edge, 1), 2, 0.5, 0, 1e-6);
}

// The three pairs fit 2 * rho - 1 held between 0.001 and 0.999: 0.75 gives 0.5, while 0.5 would
// give 0 and 1.0 would give 1, and both are moved just inside the range. As the slope point is one
// unit above the chord, the height of the curve's middle is the kernel's rho itself.
TEST_F(AcisCrvTest, ConicRhoReachesTheKernelAsTheShoulderFraction) {
    struct Case {
        double rho;
        double kernelRho;
    };
    for (const Case& c : {Case{0.5, 0.001}, Case{1.0, 0.999}, Case{0.75, 0.5}}) {
        ConicEntity conic;
        const Vec3 ends[2] = {{0, 0, 0}, {2, 0, 0}};
        conic.SetPoints(ends, 2);
        conic.slopeControl = Vec3{1, 1, 0};
        conic.rho = c.rho;
        EDGE* edge = EdgeOf(conic);
        ASSERT_NE(edge, nullptr);
        Owned keep(edge);
        // The chord's middle is (1, 0, 0) and the slope point (1, 1, 0).
        ExpectPoint(At(edge, 0.5), 1, c.kernelRho, 0, 1e-9);
    }
}

// The curve gives its edge away when it has one, is not dirty and is not a line. Otherwise the
// wire is made without touching what the curve holds. In both cases the wire must have the right
// shape, which its middle point checks.
TEST_F(AcisCrvTest, AWorkingCurvesOwnEdgeGoesIntoItsWireAndOtherCurvesKeepTheirs) {
    // Each case needs a fresh conic, because taking the edge changes the entity. A rho of 0.75
    // puts the middle of the curve at (1, 0.5, 0).
    auto conic = [] {
        auto c = std::make_unique<ConicEntity>();
        const Vec3 ends[2] = {{0, 0, 0}, {2, 0, 0}};
        c->SetPoints(ends, 2);
        c->slopeControl = Vec3{1, 1, 0};
        c->rho = 0.75;
        return c;
    };
    struct Case {
        const char* name;
        std::unique_ptr<CurveEntity> curve;
        bool ownEdge;
        bool dirty;
        bool taken;
        Vec3 middle;
    };
    Case cases[] = {
        {"conic", conic(), true, false, true, {1, 0.5, 0}},
        {"circle", Circle(Vec3{0, 0, 0}, 2), true, false, true, {-2, 0, 0}},
        // Its data may have changed since its edge was built.
        {"dirty conic", conic(), true, true, false, {1, 0.5, 0}},
        {"conic without an edge", conic(), false, false, false, {1, 0.5, 0}},
        {"line", std::make_unique<LineEntity>(Vec3{0, 0, 0}, Vec3{4, 0, 0}), true, false, false, {2, 0, 0}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A curve that already comes with an edge is left as it is; the others that need one get
        // it built here.
        if (c.ownEdge && !AcisGetEntity(c.curve.get()))
            ASSERT_EQ(AcisRebuildCurveEdge(c.curve.get()), 1);
        // The flag is set after the edge is built, so that the dirty case really has an edge that
        // is marked as out of date.
        c.curve->attributes.dirty = c.dirty ? 1 : 0;
        ENTITY* own = AcisGetEntity(c.curve.get());
        EXPECT_EQ(own != nullptr, c.ownEdge);
        BODY* wire = nullptr;
        ASSERT_EQ(AcisTakeCurveWire(c.curve.get(), &wire), 1);
        ASSERT_NE(wire, nullptr);
        Owned keep(wire);
        ExpectPoint(At(AcisFirstEdge(wire), 0.5), c.middle.x, c.middle.y, c.middle.z, 1e-9);
        // A taken edge leaves the curve with null; otherwise the very same pointer must still be
        // there. For the conic without an edge, own is null, so this also checks that making the
        // wire left no edge behind on it.
        EXPECT_EQ(AcisGetEntity(c.curve.get()), c.taken ? nullptr : own);
    }
}

// Degree 3 needs four more knots than control points: 4 points give 8 knots and 6 points give 10.
// Four equal knots at each end make the curve start and stop on its first and last control points.
// The inner knots divide 0 to 1 evenly, so two of them fall at 1/3 and 2/3.
TEST_F(AcisCrvTest, ControlPointBSplinesGetClampedUniformKnots) {
    struct Case {
        int points;
        std::vector<double> knots;
    };
    const Case cases[] = {{4, {0, 0, 0, 0, 1, 1, 1, 1}}, {6, {0, 0, 0, 0, 1.0 / 3, 2.0 / 3, 1, 1, 1, 1}}};
    for (const Case& c : cases) {
        BSplineEntity spline;
        spline.attributes.subtype = 3;
        std::vector<Vec3> control;
        for (int i = 0; i < c.points; ++i)
            control.push_back(Vec3{double(i), double(i % 2), 0});
        spline.SetPoints(control.data(), c.points);
        NurbDataClass record;
        ASSERT_EQ(AcisEdgeToNurbData(&spline, &record, 0), 1);
        EXPECT_EQ(record.degree, 3);
        // The count is asserted before the loop, since the loop reads as many knots as are
        // expected here.
        ASSERT_EQ(record.knotCount, static_cast<int16_t>(c.knots.size()));
        for (size_t i = 0; i < c.knots.size(); ++i)
            EXPECT_NEAR(record.knots[i], c.knots[i], 1e-12) << c.points << " knot " << i;
    }
}

TEST_F(AcisCrvTest, StoredWeightsOtherThanOneMakeARationalCurve) {
    BSplineEntity spline;
    spline.attributes.subtype = 3;
    // Both tests that store knots of their own set s4 to 10. The test of uniform knots leaves it
    // alone and gets knots computed from the number of points.
    spline.s4 = 10;
    spline.degree = 2;
    const Vec3 control[3] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    spline.SetPoints(control, 3);
    // Three control points at degree 2 take 3 + 2 + 1 = 6 knots.
    spline.knots = {0, 0, 0, 1, 1, 1};
    spline.weights = {1, 0.5, 1};
    int16_t degree = 0, rational = 0;
    DynArray *points = nullptr, *weights = nullptr, *knots = nullptr;
    ASSERT_EQ(AcisEdgeNurbArrays(&spline, &degree, &rational, &points, &weights, &knots), 1);
    // The arrays belong to the caller after a successful call. Their owners are set up before the
    // checks that follow, so a failed assertion does not leak them.
    std::unique_ptr<DynArray> a(points), b(weights), k(knots);
    EXPECT_EQ(rational, 1);
    ASSERT_NE(weights, nullptr);
    EXPECT_NEAR(*static_cast<double*>(weights->At(1)), 0.5, 1e-12);
}

// Cubic spans share their end points, so n spans take 3n + 1 points: 7 points are exactly two
// spans, and a third would need 10. With 8 or 9 points the one or two left over are dropped, and
// the curve still ends at point 6, which is (6, 0, 0).
TEST_F(AcisCrvTest, BezierChainsUseOnlyWholeSpans) {
    for (int n : {7, 8, 9}) {
        BSplineEntity spline;
        spline.attributes.subtype = 2;
        std::vector<Vec3> p;
        for (int i = 0; i < n; ++i)
            p.push_back(Vec3{double(i), i % 3 == 0 ? 0.0 : 1.0, 0});
        spline.SetPoints(p.data(), n);
        EDGE* edge = EdgeOf(spline);
        ASSERT_NE(edge, nullptr);
        Owned keep(edge);
        ExpectPoint(At(edge, 0), 0, 0, 0);
        ExpectPoint(At(edge, 1), 6, 0, 0); // the end of the second span; later points are left out
    }
}

// The two expectations belong together. The first ties fraction 0 to the end vertex, and the
// second shows that this vertex lies where the line's curve starts, not at (3, 0, 0).
TEST_F(AcisCrvTest, FractionZeroOfAReversedEdgeIsItsEndVertex) {
    EDGE* edge = nullptr;
    ASSERT_TRUE(api_mk_ed_line(SPAposition(0, 0, 0), SPAposition(3, 0, 0), edge).ok());
    Owned keep(edge);
    edge->set_sense(REVERSED);
    const SPAposition end = edge->end()->geometry()->coords();
    ExpectPoint(At(edge, 0), end.x(), end.y(), end.z());
    ExpectPoint(At(edge, 0), 0, 0, 0);
}

TEST_F(AcisCrvTest, EvaluationFailsWithoutAnEdgeAndFollowsAMovedBody) {
    // The point starts at (1, 1, 1) so that the check for zeros proves that a failed call clears
    // its output.
    Vec3 p{1, 1, 1};
    EXPECT_EQ(AcisEvalEdgeAt(nullptr, 0.5, &p, nullptr), 0);
    ExpectPoint(p, 0, 0, 0);

    const Vec3 points[2] = {{0, 0, 0}, {1, 0, 0}};
    BODY* wire = nullptr;
    ASSERT_EQ(AcisMakeWireFromPoints(points, 2, 0, &wire), 1);
    Owned keep(wire);
    // This edge is part of the wire and is deleted with it, so it must not get an Owned of its
    // own.
    EDGE* edge = static_cast<EDGE*>(Edges(wire)[0]);
    ExpectPoint(At(edge, 1), 1, 0, 0);
    // Moving the body must show in points evaluated from an edge fetched before the move: (1, 0,
    // 0) becomes (1, 5, 0).
    ASSERT_TRUE(api_apply_transf(wire, translate_transf(SPAvector(0, 5, 0))).ok());
    ExpectPoint(At(edge, 1), 1, 5, 0);
}

// Four points make an open wire of three edges. With -1 as the edge, the answer describes the
// first one, from (0, 0, 0) to (1, 0, 0), while the count covers the whole wire. These values are
// then what the second half looks for in other bodies.
TEST_F(AcisCrvTest, EdgeInfoAndMatchingEdges) {
    const Vec3 polyline[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    ACurveEntity holder;
    BODY* wire = nullptr;
    ASSERT_EQ(AcisMakeWireFromPoints(polyline, 4, 0, &wire), 1);
    AcisAttachBody(&holder, wire, 1);
    int32_t type = 0, count = 0;
    Vec3 start, end, startD, endD;
    double length = 0;
    ASSERT_TRUE(AcisGetEdgeInfo(&holder, -1, &type, &start, &end, &startD, &endD, &length, &count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(type, straight_type);
    ExpectPoint(start, 0, 0, 0);
    ExpectPoint(end, 1, 0, 0);
    EXPECT_NEAR(length, 1, 1e-9);

    struct Case {
        Vec3 from, to;
        bool found;
    };
    // An end that is 0.004 off still matches, but a start that is 0.006 off does not. The length
    // changes by the same amount in each case.
    const Case cases[] = {{{0, 0, 0}, {1.004, 0, 0}, true}, {{0.006, 0, 0}, {1, 0, 0}, false}};
    for (const Case& c : cases) {
        ACurveEntity body;
        const Vec3 ends[2] = {c.from, c.to};
        BODY* other = nullptr;
        ASSERT_EQ(AcisMakeWireFromPoints(ends, 2, 0, &other), 1);
        AcisAttachBody(&body, other, 1);
        // The id returned is that of the edge in the body searched, not of the edge the values
        // came from. Zero means that none matched.
        int32_t id = AcisFindMatchingEdge(&body, straight_type, start, end, startD, endD, length);
        EXPECT_EQ(id != 0, c.found);
        if (c.found) {
            EXPECT_EQ(id, EdgeIds(other)[0]);
        }
    }
}

// A box has 12 edges and 6 faces. Two different faces meet at each edge, so the 24 answers must
// spread evenly as 4 for each face, which the map counts.
TEST_F(AcisCrvTest, EachBoxEdgeTellsTheTwoFacesThatMeetThere) {
    SolidEntity solid;
    BODY* box = BoxAt(0, 0, 0, 1, 2, 3);
    AcisAttachBody(&solid, box, 1);
    std::map<int32_t, int> edgesOfFace;
    for (ENTITY* edge : Edges(box)) {
        int32_t first = 0, second = 0;
        ASSERT_TRUE(AcisFaceIdsOfEdge(&solid, AcisGetId(edge), &first, &second));
        EXPECT_NE(first, second);
        // Each id names a face that really has the edge.
        for (int32_t id : {first, second}) {
            ENTITY* face = AcisFindFaceById(box, id, 0);
            ASSERT_NE(face, nullptr) << id;
            const std::vector<ENTITY*> around = Edges(face);
            EXPECT_NE(std::find(around.begin(), around.end(), edge), around.end());
            ++edgesOfFace[id];
        }
    }
    // Every face of a box is named by its four edges.
    EXPECT_EQ(edgesOfFace.size(), 6u);
    for (const auto& face : edgesOfFace)
        EXPECT_EQ(face.second, 4) << face.first;

    // An id that only a split edge carries in derived form still finds it.
    ENTITY* split = Edges(box)[5];
    int32_t expectFirst = 0, expectSecond = 0;
    // The expected faces are read through the edge pointer before the id changes. The edge then
    // carries 104321, and a search for 4321 must still reach it and give the same two faces in the
    // same order.
    ASSERT_EQ(AcisEdgeFaceIds(static_cast<EDGE*>(split), &expectFirst, &expectSecond), 1);
    AcisSetId(split, 100000 + 4321);
    int32_t first = 0, second = 0;
    EXPECT_TRUE(AcisFaceIdsOfEdge(&solid, 4321, &first, &second));
    EXPECT_EQ(first, expectFirst);
    EXPECT_EQ(second, expectSecond);

    // The value -7 shows whether an output was written. For an unknown id or a null entity, the
    // query returns false and must leave the first output alone.
    first = second = -7;
    EXPECT_FALSE(AcisFaceIdsOfEdge(&solid, 999, &first, &second));
    EXPECT_FALSE(AcisFaceIdsOfEdge(nullptr, AcisGetId(Edges(box)[0]), &first, &second));
    EXPECT_EQ(first, -7);
    EXPECT_EQ(AcisEdgeFaceIds(nullptr, &first, &second), 0);
}

TEST_F(AcisCrvTest, ABoundaryEdgeOfASheetTellsItsOneFace) {
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    Owned keep(box);
    FACE* face[1] = {static_cast<FACE*>(Faces(box)[0])};
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(1, face, sheet).ok());
    SurfaceEntity surface;
    AcisAttachBody(&surface, sheet, 1);
    const int32_t faceId = AcisGetId(Faces(sheet)[0]);
    for (ENTITY* edge : Edges(sheet)) {
        int32_t first = 0, second = -7;
        // False here does not mean that nothing was found. The one face is still reported in the
        // first output, and the second is left untouched, so a caller who stops at the result
        // loses a valid face.
        EXPECT_FALSE(AcisFaceIdsOfEdge(&surface, AcisGetId(edge), &first, &second));
        EXPECT_EQ(first, faceId);
        EXPECT_EQ(second, -7);
    }
}

TEST_F(AcisCrvTest, EdgeNearAPointIsTheFirstWithinTheTolerance) {
    const Vec3 polyline[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    ACurveEntity holder;
    BODY* wire = nullptr;
    ASSERT_EQ(AcisMakeWireFromPoints(polyline, 3, 0, &wire), 1);
    AcisAttachBody(&holder, wire, 1);
    // Placed away from its geometry: the point is taken into the body's own space first.
    ASSERT_TRUE(api_apply_transf(wire, translate_transf(SPAvector(0, 0, 7))).ok());
    const std::vector<int32_t> ids = EdgeIds(wire);
    struct Case {
        Vec3 point;
        int32_t type;
        int32_t id;
    };
    // The first point is 0.005 from the first edge and passes; the second is 0.02 away and gives
    // 0. The third is about 0.0051 from the first edge and 0.005 from the second, yet the first is
    // returned: the search does not look for the nearest. A type of -1 accepts edges of different
    // kinds, while a given type can rule out an edge that is close enough.
    const Case cases[] = {
        {{0.5, 0.005, 7}, -1, ids[0]},
        {{0.5, 0.02, 7}, -1, 0},
        {{1.005, 0.001, 7}, -1, ids[0]}, // near both: the first in the kernel's order
        {{1.005, 0.5, 7}, straight_type, ids[1]},
        {{1.005, 0.5, 7}, ellipse_type, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcisFindEdgeNearPoint(&holder, c.type, c.point, 0.01), c.id)
            << c.point.x << " " << c.point.y;
}

TEST_F(AcisCrvTest, SplineDegreeOnlyOfFreeFormEdges) {
    BSplineEntity spline;
    spline.attributes.subtype = 3;
    const Vec3 control[5] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}};
    spline.SetPoints(control, 5);
    int16_t degree = -1;
    EXPECT_EQ(AcisGetSplineDegree(&spline, &degree), 1);
    EXPECT_EQ(degree, 3);
    LineEntity line(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    // The variable still holds 3 from the spline, so the 0 below shows that a refusal also resets
    // the output.
    EXPECT_EQ(AcisGetSplineDegree(&line, &degree), 0);
    EXPECT_EQ(degree, 0);
}

TEST_F(AcisCrvTest, NurbDataOfALineRebuildsTheSameEdge) {
    LineEntity line(Vec3{0, 0, 0}, Vec3{3, 4, 0});
    auto* nurb = new ACurveEntity;
    std::unique_ptr<ACurveEntity> keep(nurb);
    // The record is placed in the entity because AcisMakeEdgeFromNurbData reads it from there.
    nurb->nurbData = new NurbDataClass;
    ASSERT_EQ(AcisEdgeToNurbData(&line, nurb->nurbData, 1), 1);
    EXPECT_GE(nurb->nurbData->degree, 1);
    // The weights must be filled in with 1 even though a line has no use for them.
    for (int i = 0; i < nurb->nurbData->controlPointCount; ++i)
        EXPECT_EQ(nurb->nurbData->weights[i], 1.0);
    EDGE* rebuilt = nullptr;
    BODY* none = nullptr;
    ASSERT_EQ(AcisMakeEdgeFromNurbData(nurb, 0, &rebuilt, &none), 1);
    Owned own(rebuilt);
    // This edge stays with the line and gets no Owned, unlike the rebuilt one, which the test must
    // delete.
    EDGE* original = AcisGetEntityEdge(&line);
    ASSERT_NE(original, nullptr);
    // Comparing 51 points at equal fractions checks more than the shape: the rebuilt edge must
    // also run in the same direction and at the same pace.
    for (int i = 0; i <= 50; ++i) {
        const Vec3 a = At(original, i / 50.0), b = At(rebuilt, i / 50.0);
        EXPECT_LT(PointDistance(a, b), 1e-9) << i;
    }
}

// A range far from 0 to 1 shows that the start and end parameters are taken from the first and
// last knots and not shifted or scaled. Whole numbers of this size are exact in a double, so they
// can be compared for equality.
TEST_F(AcisCrvTest, TrimmedNurbDataTakesItsRangeFromTheKnots) {
    BSplineEntity spline;
    spline.attributes.subtype = 3;
    spline.s4 = 10;
    const Vec3 control[4] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
    spline.SetPoints(control, 4);
    spline.knots = {20000, 20000, 20000, 20000, 20001, 20001, 20001, 20001};
    NurbDataClass record;
    ASSERT_EQ(AcisEdgeToNurbData(&spline, &record, 1), 1);
    EXPECT_EQ(record.startParameter, 20000);
    EXPECT_EQ(record.endParameter, 20001);
}

// ---- Curve entities from edges ----

struct Made {
    // Holds a curve entity made from an edge and releases it through DeleteThis instead of a plain
    // delete. It is declared inside the loops, so each entity goes before the next is made.
    CurveEntity* entity = nullptr;
    ~Made() {
        if (entity)
            entity->DeleteThis(1);
    }
};

TEST_F(AcisCrvTest, CircularEdgesComeBackAsCirclesWithTheirSweep) {
    struct Case {
        double end;
        bool reversed;
        double sweep;
    };
    // The third case turns the edge round but expects the same sweep of 90, not -90 or 270. All
    // three start at the centre (1, 1, 0) plus the axis (2, 0, 0), which is (3, 1, 0).
    const Case cases[] = {{2 * M_PI, false, 360}, {M_PI / 2, false, 90}, {M_PI / 2, true, 90}};
    for (const Case& c : cases) {
        EDGE* edge = nullptr;
        ASSERT_TRUE(api_mk_ed_ellipse(SPAposition(1, 1, 0), SPAunit_vector(0, 0, 1), SPAvector(2, 0, 0), 1.0,
                                      0, c.end, edge)
                        .ok());
        Owned keep(edge);
        if (c.reversed)
            edge->set_sense(REVERSED);
        Made made;
        ASSERT_EQ(AcisEdgeToCurveEntity(edge, SPAtransf(), 6, 3, &made.entity), 1);
        auto* circle = dynamic_cast<CircleEntity*>(made.entity);
        ASSERT_NE(circle, nullptr);
        EXPECT_NEAR(circle->GetSweepAngle(), c.sweep, 1e-9);
        EXPECT_NEAR(circle->GetRadius(), 2, 1e-9);
        EXPECT_EQ(circle->attributes.resolutionLevel, 3);
        // Reversed or not, the arc covers the curve's own range from its start.
        Vec3 start;
        ASSERT_EQ(circle->Evaluate(0, 0, &start, nullptr), 1);
        ExpectPoint(start, 3, 1, 0);
    }
}

TEST_F(AcisCrvTest, AReversedEdgeInsideAWireIsAnsweredAlongItsCurve) {
    struct Case {
        bool arc;
        double length;
    };
    const Case cases[] = {{false, 3}, {true, M_PI}};
    for (const Case& c : cases) {
        EDGE* bare = nullptr;
        if (c.arc)
            ASSERT_TRUE(api_mk_ed_ellipse(SPAposition(0, 0, 0), SPAunit_vector(0, 0, 1), SPAvector(2, 0, 0),
                                          1.0, 0, M_PI / 2, bare)
                            .ok());
        else
            ASSERT_TRUE(api_mk_ed_line(SPAposition(0, 0, 0), SPAposition(3, 0, 0), bare).ok());
        bare->set_sense(REVERSED);
        BODY* wire = nullptr;
        ASSERT_TRUE(api_make_ewire(1, &bare, wire).ok());
        // The wire is used on after this edge is deleted, so it must hold an edge of its own.
        api_del_entity(bare);
        ACurveEntity holder;
        AcisAttachBody(&holder, wire, 1);
        EDGE* edge = AcisGetEntityEdge(&holder);
        ASSERT_NE(edge, nullptr);
        // If building the wire had straightened the edge out, the checks below would pass without
        // testing a reversed edge.
        ASSERT_EQ(edge->sense(), REVERSED) << c.arc;

        // Fractions run along the curve: 0 is where the wire leaves the edge, its end vertex.
        const SPAposition end = edge->end()->geometry()->coords();
        const SPAposition start = edge->start()->geometry()->coords();
        const Vec3 curveStart = c.arc ? Vec3{2, 0, 0} : Vec3{0, 0, 0};
        ExpectPoint(At(edge, 0), end.x(), end.y(), end.z());
        ExpectPoint(At(edge, 1), start.x(), start.y(), start.z());
        ExpectPoint(At(edge, 0), curveStart.x, curveStart.y, curveStart.z);
        EXPECT_NEAR(AcisEdgeLength(edge), c.length, 1e-6);
        Vec3 first{0, 0, 0};
        // For the line, the start given here is (0, 0, 0), although the reversed edge's start
        // vertex is at (3, 0, 0). The start in the edge info below follows the same rule.
        ASSERT_EQ(AcisFirstEdgeStart(wire, nullptr, &first, nullptr), 1);
        ExpectPoint(first, curveStart.x, curveStart.y, curveStart.z);
        int32_t type = 0, count = 0;
        Vec3 infoStart, infoEnd;
        double length = 0;
        ASSERT_TRUE(
            AcisGetEdgeInfo(&holder, -1, &type, &infoStart, &infoEnd, nullptr, nullptr, &length, &count));
        ExpectPoint(infoStart, curveStart.x, curveStart.y, curveStart.z);
        EXPECT_NEAR(length, c.length, 1e-6);

        // Back to a drawing curve, it covers the same stretch the same way.
        Made made;
        ASSERT_EQ(AcisEdgeToCurveEntity(edge, SPAtransf(), 6, 3, &made.entity), 1);
        Vec3 madeStart, madeEnd;
        ASSERT_EQ(made.entity->Evaluate(0, 0, &madeStart, nullptr), 1);
        ASSERT_EQ(made.entity->Evaluate(0, 1, &madeEnd, nullptr), 1);
        ExpectPoint(madeStart, curveStart.x, curveStart.y, curveStart.z);
        ExpectPoint(madeEnd, start.x(), start.y(), start.z());
    }
}

TEST_F(AcisCrvTest, NearlyRoundEllipsesBecomeCirclesOnlyVeryNearOne) {
    struct Case {
        double ratio;
        int kind;
    };
    // With a major radius of 2, the minor one is shorter by 2e-9 in the first case and 2e-7 in the
    // second. The first still counts as round and comes back as kind 10, the second stays an
    // ellipse, kind 13.
    for (const Case& c : {Case{0.999999999, 10}, Case{0.9999999, 13}}) {
        EDGE* edge = nullptr;
        ASSERT_TRUE(api_mk_ed_ellipse(SPAposition(0, 0, 0), SPAunit_vector(0, 0, 1), SPAvector(2, 0, 0),
                                      c.ratio, 0, 2 * M_PI, edge)
                        .ok());
        Owned keep(edge);
        Made made;
        ASSERT_EQ(AcisEdgeToCurveEntity(edge, SPAtransf(), 6, 2, &made.entity), 1);
        EXPECT_EQ(made.entity->Kind(), c.kind) << c.ratio;
    }
}

TEST_F(AcisCrvTest, EllipticalArcsWhoseLengthDisagreesComeBackFitted) {
    struct Case {
        double end; // the ellipse's own parameter
        int kind;
    };
    // Up to the minor axis the angle about the centre is the parameter; half way it is not.
    for (const Case& c : {Case{M_PI / 2, 13}, Case{M_PI / 4, 17}}) {
        EDGE* edge = nullptr;
        ASSERT_TRUE(api_mk_ed_ellipse(SPAposition(0, 0, 0), SPAunit_vector(0, 0, 1), SPAvector(2, 0, 0), 0.5,
                                      0, c.end, edge)
                        .ok());
        Owned keep(edge);
        Made made;
        ASSERT_EQ(AcisEdgeToCurveEntity(edge, SPAtransf(), 6, 2, &made.entity), 1);
        EXPECT_EQ(made.entity->Kind(), c.kind) << c.end;
        EXPECT_NEAR(made.entity->GetLength(0, 1), AcisEdgeLength(edge), 0.001) << c.end;
    }
}

// ---- Wires ----

TEST_F(AcisCrvTest, PolygonOfShuffledPartlyReversedCurvesGivesOneConnectedWire) {
    const Vec3 c[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Sides in the order 0, 2, 1, 3, the second and the fourth running backwards.
    std::vector<std::unique_ptr<LineEntity>> sides;
    // The second line runs from corner 3 to corner 2 and the fourth from corner 0 to corner 3.
    // Joined just as they are linked, end to start, these lines would not connect, so the wire
    // maker has to sort and turn them.
    sides.emplace_back(new LineEntity(c[0], c[1]));
    sides.emplace_back(new LineEntity(c[3], c[2]));
    sides.emplace_back(new LineEntity(c[1], c[2]));
    sides.emplace_back(new LineEntity(c[0], c[3]));
    PolygonEntity polygon;
    polygon.attributes.subtype = 6;
    for (auto& side : sides)
        ASSERT_TRUE(CreateLink(side.get(), &polygon, 27, 0, kLinkPlain));
    BODY* wire = nullptr;
    ASSERT_EQ(AcisMakeWire(&polygon, &wire), 1);
    ASSERT_NE(wire, nullptr);
    Owned keep(wire);
    EXPECT_EQ(Edges(wire).size(), 4u);
    ENTITY_LIST vertices;
    ASSERT_TRUE(api_get_vertices(wire, vertices).ok());
    // Four separate lines would have eight vertices; four means that neighbours share theirs.
    EXPECT_EQ(vertices.count(), 4); // shared corners: one closed chain
    // The links are taken off while the lines and the polygon still exist.
    for (auto& side : sides)
        DetachAllLinks(side.get(), false, false);
}

// The lines lie end to end on the x axis, so they could be merged into one straight edge or cut
// off at some limit. Neither may happen: 250 lines give 250 edges. The list holds plain pointers,
// so the lines must outlive it.
TEST_F(AcisCrvTest, LongProfilesKeepEveryEdge) {
    std::vector<std::unique_ptr<LineEntity>> lines;
    DynArray list;
    for (int i = 0; i < 250; ++i) {
        lines.emplace_back(new LineEntity(Vec3{double(i), 0, 0}, Vec3{double(i + 1), 0, 0}));
        list.Append(lines.back().get());
    }
    EDGE* first = nullptr;
    BODY* wire = nullptr;
    ASSERT_EQ(AcisMakeEdgesOfList(&list, 1, &first, &wire), 1);
    Owned keep(wire);
    EXPECT_EQ(Edges(wire).size(), 250u);
}

TEST_F(AcisCrvTest, SolidOf237SucceedsWithoutAWire) {
    std::unique_ptr<DrawingEntity> solid(new DrawingEntity);
    solid->attributes.kind = 4;
    solid->attributes.subtype = 237;
    // The pointer starts as a dummy that is not null, to prove that the call clears it. Success
    // with a null wire is a valid answer here, so callers must check the wire as well as the
    // result.
    BODY* wire = reinterpret_cast<BODY*>(1);
    EXPECT_EQ(AcisMakeWire(solid.get(), &wire), 1);
    EXPECT_EQ(wire, nullptr);
}

// ---- Bad input ----

TEST_F(AcisCrvTest, DegenerateCurvesGiveNoEdgeAndNoMessage) {
    LineEntity line(Vec3{1, 1, 1}, Vec3{1, 1, 1 + 5e-7});
    CircleEntity circle;
    SetCircle(circle, 360, 0, 360);
    circle.data.radius = 5e-7;
    ConicEntity conic;
    const Vec3 ends[2] = {{0, 0, 0}, {2, 0, 0}};
    conic.SetPoints(ends, 2);
    conic.slopeControl = Vec3{2, 0, 0};
    EllipseEntity flat;
    flat.attributes.subtype = 4;
    const Vec3 corners[3] = {{0, 0, 0}, {0.0005, 0, 0}, {0.0005, 1, 0}};
    flat.SetPoints(corners, 3);
    MarkBoxes();
    for (DrawingEntity* entity : std::vector<DrawingEntity*>{&line, &circle, &conic}) {
        EDGE* edge = reinterpret_cast<EDGE*>(1);
        EXPECT_EQ(AcisMakeEdge(entity, &edge), 0) << entity->Kind();
        EXPECT_EQ(edge, nullptr);
    }
    // The parallelogram is passed straight to its own maker, with 1 to ask for a body, so here it
    // is the body that must stay null.
    EDGE* edge = nullptr;
    BODY* body = nullptr;
    EXPECT_EQ(AcisMakeEllipseFromParallelogram(&flat, 1, &edge, &body), 0);
    EXPECT_EQ(body, nullptr);
    EXPECT_TRUE(NoBoxSinceMark());
}

TEST_F(AcisCrvTest, KernelRefusalIsReportedOnceWithTheKernelsText) {
    ConicEntity conic;
    const Vec3 ends[2] = {{0, 0, 0}, {2, 0, 0}};
    conic.SetPoints(ends, 2);
    conic.slopeControl = Vec3{1, 0, 0}; // on the chord: the end tangents never cross
    // The answer must be queued before the call, because the message box comes up while the conic
    // is being made.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EDGE* edge = nullptr;
    BODY* wire = nullptr;
    EXPECT_EQ(AcisMakeEdgeConic(&conic, 1, &edge, &wire), 0);
    EXPECT_EQ(edge, nullptr);
    EXPECT_EQ(wire, nullptr);
    String expected;
    // The kernel's message is narrow text, so it is converted before it is compared with the text
    // of the box.
    expected.AssignNarrow(find_err_mess(KERN_FAILED));
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), Text(expected));
}

TEST_F(AcisCrvTest, JoiningEdgesThatDoNotMeetFails) {
    EDGE *a = nullptr, *b = nullptr;
    ASSERT_TRUE(api_mk_ed_line(SPAposition(0, 0, 0), SPAposition(1, 0, 0), a).ok());
    ASSERT_TRUE(api_mk_ed_line(SPAposition(5, 5, 0), SPAposition(6, 5, 0), b).ok());
    // The two edges stay with the test, since the join fails. The entity list below just refers to
    // them.
    Owned ka(a), kb(b);
    ENTITY_LIST list;
    list.add(a);
    list.add(b);
    SYS_ScriptBoxAnswer(SysButtonOk);
    // The dummy value shows that a failed join sets its output to null and does not leave it as it
    // was.
    EDGE* joined = reinterpret_cast<EDGE*>(1);
    EXPECT_EQ(AcisJoinEdgeList(list, &joined), 0);
    EXPECT_EQ(joined, nullptr);
}

} // namespace
