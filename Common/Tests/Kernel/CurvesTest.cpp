// Curve edges and the spline library: senses of bare edges, splits and joins of B-splines, wires united
// whatever the order of their edges, a wire of a lone point, and cubics fitted ahead on other threads.
#include "KernelTestSupport.h"

#include "Kernel/CurveOps.h"
#include "Kernel/FitAhead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

void ExpectPointNear(const SPAposition& p, double x, double y, double z, double tolerance = 1e-9) {
    EXPECT_NEAR(p.x(), x, tolerance);
    EXPECT_NEAR(p.y(), y, tolerance);
    EXPECT_NEAR(p.z(), z, tolerance);
}

BODY* WireOf(EDGE* edge) {
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_ewire(1, &edge, wire).ok());
    api_del_entity(edge);
    return wire;
}

TEST(KernelCurves, AReversedBareEdgeRunsAgainstItsCurveAndKeepsThatThroughCopies) {
    EDGE* edge = Line(0, 0, 4, 0);
    edge->set_sense(REVERSED);
    EXPECT_EQ(edge->sense(), REVERSED);
    EXPECT_DOUBLE_EQ(edge->start_param(), -4);
    EXPECT_DOUBLE_EQ(edge->end_param(), 0);
    ExpectPointNear(edge->start()->geometry()->coords(), 4, 0, 0);
    ExpectPointNear(edge->end()->geometry()->coords(), 0, 0, 0);
    EDGE* copy = nullptr;
    ASSERT_TRUE(api_edge(edge, copy).ok());
    EXPECT_EQ(copy->sense(), REVERSED);
    ASSERT_TRUE(api_apply_transf(copy, translate_transf(SPAvector(0, 1, 0))).ok());
    EXPECT_EQ(copy->sense(), REVERSED);
    ExpectPointNear(copy->start()->geometry()->coords(), 4, 1, 0);
    api_del_entity(copy);
    api_del_entity(edge);
}

TEST(KernelCurves, ABareEdgeGoesIntoItsWireItselfAndOtherEdgesAreRefusedUntouched) {
    EDGE* reversed = Line(0, 0, 4, 0);
    reversed->set_sense(REVERSED);
    BODY* wire = nullptr;
    ASSERT_TRUE(api_make_ewire_of_bare_edges(1, &reversed, wire).ok());
    // As the copy would: the edge runs against its curve, from 4 to 0.
    ENTITY_LIST edges;
    ASSERT_TRUE(api_get_edges(wire, edges).ok());
    ASSERT_EQ(edges.count(), 1);
    EXPECT_EQ(static_cast<EDGE*>(edges[0])->sense(), REVERSED);
    ExpectPointNear(static_cast<EDGE*>(edges[0])->start()->geometry()->coords(), 4, 0, 0);

    // An edge of a body, and a bare edge listed twice, stay as they are.
    EDGE* ofBody = static_cast<EDGE*>(edges[0]);
    EDGE* twice = Line(0, 0, 1, 0);
    struct Case {
        const char* name;
        std::vector<EDGE*> edges;
    };
    const Case cases[] = {{"of a body", {ofBody}}, {"twice", {twice, twice}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BODY* none = nullptr;
        EXPECT_EQ(api_make_ewire_of_bare_edges(int(c.edges.size()), const_cast<EDGE**>(c.edges.data()), none)
                      .error_number(),
                  KERN_WRONG_TYPE);
        EXPECT_EQ(none, nullptr);
        for (EDGE* e : c.edges)
            EXPECT_FALSE(e->is_dead());
    }
    EXPECT_EQ(Edges(wire).size(), 1u);
    for (ENTITY* e : {static_cast<ENTITY*>(wire), static_cast<ENTITY*>(twice)})
        EXPECT_TRUE(api_del_entity(e).ok());
}

TEST(KernelCurves, AWireKeepsTheDirectionItRunsEachEdgeAndABoxItsCurves) {
    EDGE* reversed = Line(0, 0, 4, 0);
    reversed->set_sense(REVERSED);
    BODY* wire = WireOf(reversed);
    ENTITY_LIST edges;
    ASSERT_TRUE(api_get_edges(wire, edges).ok());
    auto* edge = static_cast<EDGE*>(edges[0]);
    EXPECT_EQ(edge->sense(), REVERSED);
    EXPECT_DOUBLE_EQ(edge->start_param(), -4);
    ExpectPointNear(edge->start()->geometry()->coords(), 4, 0, 0);
    ENTITY_LIST coedges;
    ASSERT_TRUE(api_get_coedges(wire, coedges).ok());
    EXPECT_EQ(static_cast<COEDGE*>(coedges[0])->sense(), FORWARD); // the wire runs its edge its own way
    // Moved, and united with a wire met at its end, it still runs 4 -> 0, and the next edge goes on from 0.
    ASSERT_TRUE(api_apply_transf(wire, translate_transf(SPAvector(0, 0, 1))).ok());
    EXPECT_EQ(edge->sense(), REVERSED);
    BODY* up = WireOf(Line(0, 0, 0, 3));
    ASSERT_TRUE(api_apply_transf(up, translate_transf(SPAvector(0, 0, 1))).ok());
    ASSERT_TRUE(api_unite_wires(up, wire).ok());
    edges.clear();
    ASSERT_TRUE(api_get_edges(wire, edges).ok());
    ASSERT_EQ(edges.count(), 2);
    auto* first = static_cast<EDGE*>(edges[0]);
    auto* second = static_cast<EDGE*>(edges[1]);
    // Whichever way the united wire runs, one edge ends where the other starts.
    const SPAposition joins[2][2] = {
        {first->end()->geometry()->coords(), second->start()->geometry()->coords()},
        {second->end()->geometry()->coords(), first->start()->geometry()->coords()}};
    EXPECT_TRUE((joins[0][0] - joins[0][1]).len() < 1e-9 || (joins[1][0] - joins[1][1]).len() < 1e-9);
    api_del_entity(wire);

    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 2, 3, box).ok());
    edges.clear();
    ASSERT_TRUE(api_get_edges(box, edges).ok());
    for (int i = 0; i < edges.count(); ++i)
        EXPECT_EQ(static_cast<EDGE*>(edges[i])->sense(), FORWARD) << i;
    api_del_entity(box);
}

TEST(KernelCurves, SplinesSplitAndJoinBackIntoTheSameCurve) {
    EDGE* bezier = nullptr;
    ASSERT_TRUE(api_curve_bezier(SPAposition(0, 0, 0), SPAposition(1, 2, 0), SPAposition(3, 2, 0),
                                 SPAposition(4, 0, 0), bezier)
                    .ok());
    std::unique_ptr<curve> copy(bezier->geometry()->equation().trans_curve());
    ASSERT_EQ(copy->type(), intcurve_type);
    bs3_curve whole = bs3_curve_copy(static_cast<intcurve*>(copy.get())->cur());
    bs3_curve rest = bs3_curve_copy(whole);
    bs3_curve before = bs3_curve_split(rest, 0.25);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(rest, nullptr);
    double a, b;
    bs3_curve_range(before, a, b);
    EXPECT_DOUBLE_EQ(b, 0.25);
    EXPECT_EQ(bs3_curve_split(rest, 0.0), nullptr); // at or before the start: nothing before it
    bs3_curve joined = bs3_curve_connect(before, rest);
    ASSERT_NE(joined, nullptr);
    EDGE* edge = nullptr;
    ASSERT_TRUE(api_mk_ed_bs3_curve(joined, edge).ok());
    const curve& c = edge->geometry()->equation();
    for (double x : {0.0, 0.5, 1.0})
        ExpectPointNear(c.eval_position(c.param_start() + x * (c.param_end() - c.param_start())),
                        copy->eval_position(x).x(), copy->eval_position(x).y(), 0, 1e-6);
    int dim, degree, count, knotCount;
    logical rational;
    SPAposition* points = nullptr;
    double *weights = nullptr, *knots = nullptr;
    bs3_curve_to_array(whole, dim, degree, rational, count, points, weights, knotCount, knots);
    EXPECT_EQ(degree, 3);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(knotCount, count + degree + 1);
    EXPECT_EQ(weights, nullptr);
    delete[] points;
    delete[] knots;
    for (bs3_curve* c : {&whole, &rest, &before, &joined})
        bs3_curve_delete(*c);
    api_del_entity(edge);
    api_del_entity(bezier);
}

TEST(KernelCurves, UnitedWiresConnectWhateverTheOrderAndDirection) {
    // The square's sides in the order 0, 2, 1, 3, two of them backwards.
    BODY* blank = WireOf(Line(0, 0, 1, 0));
    for (EDGE* side : {Line(0, 1, 1, 1), Line(1, 0, 1, 1), Line(0, 0, 0, 1)})
        ASSERT_TRUE(api_unite_wires(WireOf(side), blank).ok());
    EXPECT_EQ(Edges(blank).size(), 4u);
    EXPECT_EQ(Vertices(blank).size(), 4u);
    api_del_entity(blank);
}

TEST(KernelCurves, AWireOfOnePointHasOnlyADegenerateEdge) {
    const SPAposition at(1, 2, 3);
    BODY* wire = nullptr;
    ASSERT_TRUE(api_make_wire(nullptr, 1, &at, wire).ok());
    ASSERT_EQ(Edges(wire).size(), 1u);
    auto* point = static_cast<EDGE*>(Edges(wire)[0]);
    EXPECT_EQ(point->geometry(), nullptr);
    EXPECT_EQ(point->start(), point->end());
    ENTITY_LIST coedges;
    ASSERT_TRUE(api_get_coedges(wire, coedges).ok());
    EXPECT_EQ(coedges.count(), 1);
    ASSERT_EQ(Vertices(wire).size(), 1u);
    ExpectPointNear(static_cast<VERTEX*>(Vertices(wire)[0])->geometry()->coords(), 1, 2, 3);
    api_del_entity(wire);
}

} // namespace

TEST(KernelCurves, ACubicFittedAheadIsTheOneFittedInPlace) {
    std::vector<SPAposition> points;
    for (int i = 0; i < 300; ++i)
        points.emplace_back(0.1 * i, std::sin(0.05 * i), 0.01 * i * i);
    std::vector<SPAposition> moved = points;
    moved[150].set_z(moved[150].z() + 1e-9);
    const SPAunit_vector free(0, 0, 0);
    EDGE* inPlace = nullptr;
    ASSERT_TRUE(api_mk_ed_cubic(int(points.size()), points.data(), free, free, 0, inPlace).ok());

    EDGE* ahead = nullptr;
    EDGE* notOffered = nullptr;
    const double angle = 5;
    std::vector<SPAposition> facetsAhead(2000), facetsInPlace(2000);
    std::vector<double> paramsAhead(2000), paramsInPlace(2000);
    int countAhead = 0, countInPlace = 0;
    {
        cubic_fits_ahead fits(2);
        fits.offer(points, angle);
        fits.offer(points);
        // Time for a worker to take the first offer (taken earlier, it is fitted here: the same curve).
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(api_mk_ed_cubic(int(points.size()), points.data(), free, free, 0, ahead).ok());
        ASSERT_TRUE(api_facet_curve(ahead->geometry()->equation(), ahead->start_param(), ahead->end_param(),
                                    0, 0, angle, 2000, countAhead, facetsAhead.data(), paramsAhead.data())
                        .ok());
        EXPECT_EQ(fits.taken(), 1);
        // Points that differ anywhere, or given end directions, fit in place.
        ASSERT_TRUE(api_mk_ed_cubic(int(moved.size()), moved.data(), free, free, 0, notOffered).ok());
        EDGE* tangents = nullptr;
        ASSERT_TRUE(api_mk_ed_cubic(int(points.size()), points.data(), SPAunit_vector(1, 0, 0),
                                    SPAunit_vector(1, 0, 0), 0, tangents)
                        .ok());
        api_del_entity(tangents);
        EXPECT_EQ(fits.taken(), 1);
        // The second offer of the same points is left untaken and dropped with the batch.
    }
    const curve& a = inPlace->geometry()->equation();
    const curve& b = ahead->geometry()->equation();
    const curve& c = notOffered->geometry()->equation();
    for (int i = 0; i <= 10; ++i) {
        const double t = inPlace->start_param() + (inPlace->end_param() - inPlace->start_param()) * i / 10;
        const SPAposition pa = a.eval_position(t), pb = b.eval_position(t), pc = c.eval_position(t);
        EXPECT_EQ(pa.x(), pb.x());
        EXPECT_EQ(pa.y(), pb.y());
        EXPECT_EQ(pa.z(), pb.z());
        EXPECT_NEAR(pa.z(), pc.z(), 1e-6);
    }
    EXPECT_EQ(inPlace->end_param(), ahead->end_param());
    // The facets made ahead are those made in place.
    ASSERT_TRUE(api_facet_curve(a, inPlace->start_param(), inPlace->end_param(), 0, 0, angle, 2000,
                                countInPlace, facetsInPlace.data(), paramsInPlace.data())
                    .ok());
    ASSERT_EQ(countAhead, countInPlace);
    EXPECT_GT(countAhead, 20);
    for (int i = 0; i < countAhead; ++i) {
        EXPECT_EQ(paramsAhead[size_t(i)], paramsInPlace[size_t(i)]);
        EXPECT_EQ(facetsAhead[size_t(i)].y(), facetsInPlace[size_t(i)].y());
    }
    // Without a batch nothing is looked up.
    EDGE* after = nullptr;
    ASSERT_TRUE(api_mk_ed_cubic(int(points.size()), points.data(), free, free, 0, after).ok());
    for (EDGE* e : {inPlace, ahead, notOffered, after})
        api_del_entity(e);
}

// A cubic through points of a circle leaving and arriving along the circle's own directions stays on the
// circle, closer the more points it is given: the directions set the ends' slopes, not their speed.
TEST(KernelCurves, ACubicWithEndDirectionsFollowsTheCurveItsPointsCameFrom) {
    for (int n : {5, 9}) {
        std::vector<SPAposition> points;
        for (int i = 0; i < n; ++i) {
            const double a = 1.5707963267948966 * i / (n - 1);
            points.emplace_back(5 * std::cos(a), 5 * std::sin(a), 0);
        }
        EDGE* edge = nullptr;
        ASSERT_TRUE(
            api_mk_ed_cubic(n, points.data(), SPAunit_vector(0, 1, 0), SPAunit_vector(-1, 0, 0), 0, edge)
                .ok());
        const curve& c = edge->geometry()->equation();
        double worst = 0;
        for (int k = 0; k <= 100; ++k) {
            const SPAposition p =
                c.eval_position(edge->start_param() + (edge->end_param() - edge->start_param()) * k / 100);
            worst = std::fmax(worst, std::fabs(std::hypot(p.x(), p.y()) - 5));
        }
        EXPECT_LT(worst, n == 5 ? 0.001 : 0.0001) << n;
        api_del_entity(edge);
    }
}

// A spline whose poles lie past the engine's bound of the finite is faceted at even steps of its range,
// in fewer points than fit, with or without a tolerance; the samplers would split it without end.
TEST(KernelCurves, ASplineWithPolesBeyondReachFacetsInBoundedPoints) {
    EDGE* edge = nullptr;
    ASSERT_TRUE(api_curve_bezier(SPAposition(0, 0, 0), SPAposition(1e250, 0.5, 0), SPAposition(1.5, 1e214, 0),
                                 SPAposition(2, 1, 0), edge)
                    .ok());
    const curve& c = edge->geometry()->equation();
    const double t0 = edge->start_param(), t1 = edge->end_param();
    const int room = 500;
    std::vector<SPAposition> points(room);
    std::vector<double> params(room);
    for (double tolerance : {0.0, 0.01}) {
        int count = 0;
        const outcome r =
            tolerance > 0 ? api_facet_curve(c, t0, t1, tolerance, room, count, points.data(), params.data())
                          : api_facet_curve(c, t0, t1, 0, 0, 15, room, count, points.data(), params.data());
        ASSERT_TRUE(r.ok());
        ASSERT_GE(count, 2);
        EXPECT_LT(count, room);
        EXPECT_EQ(params[0], t0);
        EXPECT_EQ(params[size_t(count - 1)], t1);
        ExpectPointNear(points[size_t(count - 1)], 2, 1, 0);
    }
    api_del_entity(edge);
}
