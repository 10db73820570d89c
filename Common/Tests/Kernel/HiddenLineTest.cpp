// Interactive hidden lines: which edges of a cube are seen, what a cylinder's outline gives, and refusals.
#include "KernelTestSupport.h"

#include "Kernel/HiddenLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Views small bodies from a fixed eye towards a target through api_ihl_compute and judges the line
// pieces it returns. Segments turns the returned list into typed pieces and Length measures them,
// so the tests can add up lengths per model edge or over an outline. A piece counts as seen when
// either of the two lowest bits of its flags is set, and a piece without a model entity is treated
// as a silhouette. Each test builds its own bodies and deletes them at its end.
double Length(const ihl_segment* s) {
    return (s->end() - s->start()).len();
}

// The type is checked before the cast, but only with an EXPECT, so a wrong entity is reported and
// still cast. The vector borrows the pointers; the entities stay those of the list.
std::vector<const ihl_segment*> Segments(const ENTITY_LIST& list) {
    std::vector<const ihl_segment*> out;
    for (int i = 0; i < list.count(); ++i) {
        EXPECT_EQ(list[i]->identity(1), IHL_SEGMENT_TYPE);
        out.push_back(static_cast<const ihl_segment*>(list[i]));
    }
    return out;
}

TEST(KernelHiddenLine, CubeSeenObliquelyShowsNineEdgesAndHidesTheThreeAtItsFarCorner) {
    BODY* cube = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 2, 2, cube).ok()); // -1..1 on every axis
    ASSERT_TRUE(api_apply_transf(cube, translate_transf(SPAvector(5, 0, 0))).ok());
    ENTITY_LIST bodies, result;
    bodies.add(cube);
    // Seen from (+x, -y, +z): the corner (-1, 1, -1) of the cube is the one farthest from the eye.
    ASSERT_TRUE(api_initialize_interactive_hidden_line().ok());
    ASSERT_TRUE(
        api_ihl_compute(bodies, nullptr, SPAposition(25, -8, 6), SPAposition(5, 0, 0), 0, 0, 1, 1, 0, result)
            .ok());
    // One edge may come back as several pieces, so lengths are summed per model edge. A whole edge
    // of the cube must then total 2 however it was cut.
    std::map<const ENTITY*, double> seen, hidden;
    for (const ihl_segment* s : Segments(result)) {
        ASSERT_NE(s->model_entity(), nullptr) << "a cube has no silhouettes apart from its edges";
        EXPECT_EQ(s->body(), cube);
        ((s->flags() & 3) ? seen : hidden)[s->model_entity()] += Length(s);
        if ((s->flags() & 3) == 0) {
            // The middle of the piece, moved back by the cube's placement of 5 along x, so that it
            // can be compared with corners at -1 and 1.
            const SPAposition m((s->start().x() + s->end().x()) / 2 - 5, (s->start().y() + s->end().y()) / 2,
                                (s->start().z() + s->end().z()) / 2);
            // Counts the coordinates shared with the far corner (-1, 1, -1). The hidden edge along
            // x has its middle at (0, 1, -1) and scores 2, as does any shorter piece of it; an
            // edge that misses the corner scores at most 1.
            const int onFarCorner =
                (std::fabs(m.x() + 1) < 1e-6) + (std::fabs(m.y() - 1) < 1e-6) + (std::fabs(m.z() + 1) < 1e-6);
            EXPECT_GE(onFarCorner, 2) << "hidden piece at " << m.x() << ", " << m.y() << ", " << m.z();
        }
    }
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(hidden.size(), 3u);
    for (const auto& [edge, length] : seen) {
        EXPECT_NEAR(length, 2.0, 1e-6);
        // No edge may be partly seen and partly hidden: with 9 seen and 3 hidden this accounts for
        // the cube's 12 edges once each.
        EXPECT_EQ(hidden.count(edge), 0u);
    }
    for (const auto& [edge, length] : hidden)
        EXPECT_NEAR(length, 2.0, 1e-6);

    ENTITY_LIST visibleOnly;
    // The same view with the first two switches set to 1 instead of 0, which must leave out the
    // hidden pieces.
    ASSERT_TRUE(api_ihl_compute(bodies, nullptr, SPAposition(25, -8, 6), SPAposition(5, 0, 0), 1, 1, 1, 1, 0,
                                visibleOnly)
                    .ok());
    EXPECT_GT(visibleOnly.count(), 0);
    for (const ihl_segment* s : Segments(visibleOnly))
        EXPECT_NE(s->flags() & 3, 0) << "no hidden pieces were asked for";
    api_del_entity(cube);
}

TEST(KernelHiddenLine, CylinderSeenFromTheSideHasOutlinesButNoSeam) {
    BODY* cylinder = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, -2), SPAposition(0, 0, 2), 1, 1, 1, nullptr, cylinder)
            .ok());
    ENTITY_LIST bodies, result, withoutOutlines;
    bodies.add(cylinder);
    ASSERT_TRUE(
        api_ihl_compute(bodies, nullptr, SPAposition(20, 6, 3), SPAposition(0, 0, 0), 0, 1, 1, 1, 0, result)
            .ok());
    double outline = 0;
    for (const ihl_segment* s : Segments(result)) {
        // Pieces of real edges are checked for height and then skipped, so that only silhouettes
        // enter the outline's length.
        if (s->model_entity()) {
            EXPECT_NEAR(std::fabs(s->start().z()), 2.0, 1e-6) << "only the end circles; no seam";
            EXPECT_NEAR(std::fabs(s->end().z()), 2.0, 1e-6);
            continue;
        }
        outline += Length(s);
        // Where the side's normal is square to the line of sight.
        EXPECT_NEAR(20 * s->start().x() + 6 * s->start().y(), 0.0, 0.5) << "the outline runs along the side";
    }
    // Seen and hidden pieces are both added, so the sum does not depend on how the outline is
    // split: 2 lines from z = -2 to 2 make 8.
    EXPECT_NEAR(outline, 8.0, 0.1) << "two side lines of height 4";
    // Only the fourth switch differs from the call above; with it at 0 no piece without a model
    // entity may come back.
    ASSERT_TRUE(api_ihl_compute(bodies, nullptr, SPAposition(20, 6, 3), SPAposition(0, 0, 0), 0, 1, 1, 0, 0,
                                withoutOutlines)
                    .ok());
    for (const ihl_segment* s : Segments(withoutOutlines))
        EXPECT_NE(s->model_entity(), nullptr);
    api_del_entity(cylinder);
}

TEST(KernelHiddenLine, WireBodiesGiveNothingAndLeaveTheOthersAlone) {
    BODY* cube = nullptr;
    BODY* wire = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 2, 2, cube).ok());
    const SPAposition corners[3] = {SPAposition(5, 5, 5), SPAposition(6, 5, 5), SPAposition(6, 6, 5)};
    ASSERT_TRUE(api_make_wire(nullptr, 3, corners, wire).ok());
    ENTITY_LIST onlyWire, both, result;
    onlyWire.add(wire);
    ASSERT_TRUE(api_ihl_compute(onlyWire, nullptr, SPAposition(20, -8, 6), SPAposition(0, 0, 0), 0, 0, 1, 1,
                                0, result)
                    .ok());
    // A list holding only a wire succeeds with no pieces, whereas the last test expects a list
    // with no bodies to be refused.
    EXPECT_EQ(result.count(), 0);
    both.add(wire);
    both.add(cube);
    ASSERT_TRUE(
        api_ihl_compute(both, nullptr, SPAposition(20, -8, 6), SPAposition(0, 0, 0), 0, 0, 1, 1, 0, result)
            .ok());
    // Hidden pieces are included here, so each of the cube's 12 edges gives at least one piece; an
    // edge cut into several gives more.
    EXPECT_GE(result.count(), 12);
    for (const ihl_segment* s : Segments(result))
        EXPECT_EQ(s->body(), cube);
    api_del_entity(cube);
    api_del_entity(wire);
}

TEST(KernelHiddenLine, RefusesCoincidentEyeAndTargetAndAnEmptyList) {
    BODY* cube = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, cube).ok());
    ENTITY_LIST bodies, empty, result;
    bodies.add(cube);
    // The list holds a good cube, so the eye equal to the target is the only reason to refuse:
    // their difference has no direction to look along.
    EXPECT_EQ(
        api_ihl_compute(bodies, nullptr, SPAposition(1, 1, 1), SPAposition(1, 1, 1), 0, 0, 1, 1, 0, result)
            .error_number(),
        KERN_ZERO_VECTOR);
    EXPECT_EQ(
        api_ihl_compute(empty, nullptr, SPAposition(9, 1, 1), SPAposition(0, 0, 0), 0, 0, 1, 1, 0, result)
            .error_number(),
        KERN_EMPTY_LIST);
    EXPECT_EQ(result.count(), 0);
    api_del_entity(cube);
}

} // namespace
