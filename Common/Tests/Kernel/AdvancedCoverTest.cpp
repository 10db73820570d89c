// The advanced cover: circuits of edges covered by one smooth face through guides, and faces covered again
// in place.
#include "KernelTestSupport.h"

#include "Kernel/AdvancedCover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The saddle z = (x^2 - y^2) / 2 over the square from -1 to 1.
double Saddle(double x, double y) {
    return (x * x - y * y) / 2;
}

// A cubic edge along the saddle from (x0, y0) to (x1, y1).
EDGE* SaddleEdge(double x0, double y0, double x1, double y1) {
    std::vector<SPAposition> points;
    for (int i = 0; i <= 10; ++i) {
        const double x = x0 + (x1 - x0) * i / 10, y = y0 + (y1 - y0) * i / 10;
        points.emplace_back(x, y, Saddle(x, y));
    }
    EDGE* edge = nullptr;
    const SPAunit_vector free(0, 0, 0);
    EXPECT_TRUE(api_mk_ed_cubic(int(points.size()), points.data(), free, free, 0, edge).ok());
    return edge;
}

// The wire of the four saddle edges around the square.
BODY* SaddleWire() {
    EDGE* edges[4] = {SaddleEdge(-1, -1, 1, -1), SaddleEdge(1, -1, 1, 1), SaddleEdge(1, 1, -1, 1),
                      SaddleEdge(-1, 1, -1, -1)};
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_ewire(4, edges, wire).ok());
    for (EDGE* e : edges)
        api_del_entity(e);
    return wire;
}

// A wire body of one point: its vertex guides a cover through the point.
BODY* PointWire(const SPAposition& p) {
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_wire(nullptr, 1, &p, wire).ok());
    return wire;
}

// The largest distance from points along each edge of `edges` to `e`.
double LargestGap(ENTITY* e, ENTITY* edges) {
    double largest = 0;
    for (ENTITY* edge : Edges(edges)) {
        const curve& c = static_cast<EDGE*>(edge)->geometry()->equation();
        double start = 0, end = 0;
        c.param_range(start, end);
        for (int i = 0; i <= 20; ++i)
            largest = std::max(largest, Distance(e, c.eval_position(start + (end - start) * i / 20)));
    }
    return largest;
}

} // namespace

// A guide point lifts the middle of the saddle patch off the saddle; the boundary is met either way.
TEST(KernelAdvancedCover, SaddlePatchPassesItsGuidePointAndMeetsItsEdges) {
    const SPAposition lifted(0, 0, 0.3);
    for (bool guided : {false, true}) {
        SCOPED_TRACE(guided);
        BODY* wire = SaddleWire();
        BODY* point = PointWire(lifted);
        acovr_options options;
        options.set_max_spans(200);
        ENTITY_LIST guides;
        if (guided)
            guides.add(Vertices(point)[0]);
        options.set_guides(guides, 0.0075);
        FACE* face = nullptr;
        const outcome covered = api_advanced_cover(face, static_cast<EDGE*>(Edges(wire)[0]), &options);
        ASSERT_TRUE(covered.ok()) << Detail(covered);
        ASSERT_NE(face, nullptr);
        EXPECT_LE(LargestGap(face, wire), 0.001);
        if (guided)
            EXPECT_LE(Distance(face, lifted), 0.0075);
        else
            EXPECT_GT(Distance(face, lifted), 0.2);
        // The guide and the boundary are left as they were.
        EXPECT_EQ(Edges(wire).size(), 4u);
        api_del_entity(face);
        api_del_entity(point);
        api_del_entity(wire);
    }
}

// A guide curve bends the patch through it as a point does.
TEST(KernelAdvancedCover, GuideCurveShapesThePatch) {
    BODY* wire = SaddleWire();
    EDGE* arch = nullptr;
    ASSERT_TRUE(api_curve_arc_3pt(SPAposition(-0.5, 0, Saddle(-0.5, 0)), SPAposition(0, 0, 0.2),
                                  SPAposition(0.5, 0, Saddle(0.5, 0)), 0, arch)
                    .ok());
    ENTITY_LIST guides;
    guides.add(arch);
    acovr_options options;
    options.set_max_spans(200);
    options.set_guides(guides, 0.0075);
    FACE* face = nullptr;
    const outcome covered = api_advanced_cover(face, static_cast<EDGE*>(Edges(wire)[0]), &options);
    ASSERT_TRUE(covered.ok()) << Detail(covered);
    EXPECT_LE(Distance(face, SPAposition(0, 0, 0.2)), 0.0075);
    api_del_entity(face);
    api_del_entity(arch);
    api_del_entity(wire);
}

// Edges that do not close, bad settings and wrong guides fail and make nothing.
TEST(KernelAdvancedCover, RefusesWhatCannotBeCovered) {
    BODY* wire = SaddleWire();
    EDGE* first = static_cast<EDGE*>(Edges(wire)[0]);
    EDGE* open = SaddleEdge(-1, -1, 1, -1);
    BODY* box = Box(1, 1, 1, SPAvector(0, 0, 0));
    struct Case {
        const char* what;
        EDGE* edge;
        std::function<void(acovr_options&)> set;
        err_mess_type error;
    } cases[] = {
        {"open circuit", open, [](acovr_options&) {}, KERN_COVER_FAILED},
        {"no spans", first, [](acovr_options& o) { o.set_max_spans(0); }, KERN_BAD_SIZE},
        {"zero guide tolerance", first,
         [&](acovr_options& o) {
             ENTITY_LIST guides;
             guides.add(open);
             o.set_guides(guides, 0);
         },
         KERN_BAD_SIZE},
        {"a face as guide", first,
         [&](acovr_options& o) {
             ENTITY_LIST guides;
             guides.add(Faces(box)[0]);
             o.set_guides(guides, 0.01);
         },
         KERN_WRONG_TYPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        acovr_options options;
        c.set(options);
        FACE* face = nullptr;
        const outcome result = api_advanced_cover(face, c.edge, &options);
        EXPECT_EQ(result.error_number(), c.error);
        EXPECT_EQ(face, nullptr);
    }
    FACE* face = nullptr;
    EXPECT_EQ(api_advanced_cover(face, nullptr, nullptr).error_number(), KERN_NULL_ENTITY);
    api_del_entity(box);
    api_del_entity(open);
    api_del_entity(wire);
}

// Covered again in place, the top of a block rises through a guide point: the face keeps its handle and
// id, the edges theirs, and the block stays closed with more volume.
TEST(KernelAdvancedCover, FaceCoveredInPlaceKeepsItsHandleAndItsBody) {
    BODY* box = Box(2, 2, 1, SPAvector(0, 0, 0.5));
    NumberBody(box);
    const std::vector<ENTITY*> facesBefore = Faces(box);
    const std::vector<ENTITY*> edgesBefore = Edges(box);
    FACE* top = nullptr;
    for (ENTITY* f : facesBefore) {
        SPAposition foot;
        double d = 0;
        api_entity_point_distance(f, SPAposition(0, 0, 1), foot, d);
        if (d < 1e-9)
            top = static_cast<FACE*>(f);
    }
    ASSERT_NE(top, nullptr);
    const int topId = IdOf(top);
    const double volumeBefore = Volume(box);
    BODY* point = PointWire(SPAposition(0, 0, 1.4));
    ENTITY_LIST guides;
    guides.add(Vertices(point)[0]);
    acovr_options options;
    options.set_max_spans(60);
    options.set_guides(guides, 0.01);
    const outcome covered = api_advanced_cover(top, &options);
    ASSERT_TRUE(covered.ok()) << Detail(covered);
    EXPECT_EQ(Faces(box), facesBefore);
    EXPECT_EQ(Edges(box), edgesBefore);
    EXPECT_EQ(IdOf(top), topId);
    EXPECT_EQ(top->geometry()->identity(2), SPLINE_TYPE);
    EXPECT_LE(Distance(top, SPAposition(0, 0, 1.4)), 0.01);
    EXPECT_GT(Volume(box), volumeBefore + 0.5);
    ENTITY_LIST problems;
    EXPECT_TRUE(api_check_entity(box, &problems, nullptr).ok());
    EXPECT_EQ(problems.count(), 0);
    api_del_entity(point);
    api_del_entity(box);
}

// A placed body is covered in its own space: a guide given in model space still lifts the face there.
TEST(KernelAdvancedCover, PlacedFaceIsGuidedInModelSpace) {
    BODY* box = Box(2, 2, 1, SPAvector(5, 0, 0.5));
    FACE* top = nullptr;
    for (ENTITY* f : Faces(box))
        if (Distance(f, SPAposition(5, 0, 1)) < 1e-9)
            top = static_cast<FACE*>(f);
    ASSERT_NE(top, nullptr);
    BODY* point = PointWire(SPAposition(5, 0, 1.3));
    ENTITY_LIST guides;
    guides.add(Vertices(point)[0]);
    acovr_options options;
    options.set_guides(guides, 0.01);
    const outcome covered = api_advanced_cover(top, &options);
    ASSERT_TRUE(covered.ok()) << Detail(covered);
    EXPECT_LE(Distance(top, SPAposition(5, 0, 1.3)), 0.01);
    api_del_entity(point);
    api_del_entity(box);
}

// A many-sided circuit is covered from all its edges.
TEST(KernelAdvancedCover, ManySidedCircuit) {
    const int sides = 400;
    std::vector<EDGE*> edges;
    for (int i = 0; i < sides; ++i) {
        const double a0 = 2 * M_PI * i / sides, a1 = 2 * M_PI * (i + 1) / sides;
        EDGE* e = nullptr;
        ASSERT_TRUE(api_mk_ed_line(SPAposition(std::cos(a0), std::sin(a0), 0.1 * std::sin(2 * a0)),
                                   SPAposition(std::cos(a1), std::sin(a1), 0.1 * std::sin(2 * a1)), e)
                        .ok());
        edges.push_back(e);
    }
    BODY* wire = nullptr;
    ASSERT_TRUE(api_make_ewire(sides, edges.data(), wire).ok());
    FACE* face = nullptr;
    acovr_options options;
    options.set_max_spans(200);
    const outcome covered = api_advanced_cover(face, static_cast<EDGE*>(Edges(wire)[0]), &options);
    ASSERT_TRUE(covered.ok()) << Detail(covered);
    EXPECT_EQ(Edges(face).size(), size_t(sides));
    api_del_entity(face);
    api_del_entity(wire);
    for (EDGE* e : edges)
        api_del_entity(e);
}

// The top of a pyramid's frustum covered again in place meets its slanted neighbours at their angle when
// held through its edges only, and runs on tangent to them when held by tangency.
TEST(KernelAdvancedCover, TangentEdgeConstraintFollowsTheNeighbours) {
    struct Case {
        acovr_continuity_level continuity;
        double leastAngle, mostAngle; // degrees between the top and a side at an edge's middle
    } cases[] = {{acovr_G0, 30, 60}, {acovr_G1, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.continuity);
        BODY* frustum = nullptr;
        ASSERT_TRUE(api_make_pyramid(1, 2, 2, 1, 4, frustum).ok());
        FACE* top = nullptr;
        for (ENTITY* f : Faces(frustum))
            if (Distance(f, SPAposition(0, 0, 0.5)) < 1e-9)
                top = static_cast<FACE*>(f);
        ASSERT_NE(top, nullptr);
        ENTITY_LIST edges;
        api_get_edges(top, edges);
        acovr_edge_constraint constraint;
        constraint.set_continuity(c.continuity);
        constraint.set_position_tolerance(2 * SPAresabs);
        constraint.set_tangent_tolerance(0.013089969389957472);
        acovr_options options;
        options.set_boundary_constraints(edges, constraint);
        options.set_max_spans(50);
        const outcome covered = api_advanced_cover(top, &options);
        ASSERT_TRUE(covered.ok()) << Detail(covered);

        EDGE* edge = static_cast<EDGE*>(edges[0]);
        const curve& line = edge->geometry()->equation();
        const SPAposition middle = line.eval_position((line.param_start() + line.param_end()) / 2);
        ENTITY_LIST sides;
        api_get_faces(edge, sides);
        ASSERT_EQ(sides.count(), 2);
        ENTITY* side = sides[0] == top ? sides[1] : sides[0];
        auto normal = [&](ENTITY* face) {
            const surface& s = static_cast<FACE*>(face)->geometry()->equation();
            return s.eval_normal(s.param(middle));
        };
        const SPAunit_vector a = normal(top), b = normal(side);
        const double cosine = std::fabs(a.x() * b.x() + a.y() * b.y() + a.z() * b.z());
        const double angle = std::acos(std::min(1.0, cosine)) * 180 / M_PI;
        EXPECT_GE(angle, c.leastAngle);
        EXPECT_LE(angle, c.mostAngle);
        api_del_entity(frustum);
    }
}
