// Imprints of bodies on each other, wires projected onto bodies within a reach, curves projected onto
// surfaces and the self-crossing check of wires.
#include "KernelTestSupport.h"

#include "Kernel/CurveOps.h"
#include "Kernel/FaceOps.h"
#include "Kernel/Imprint.h"
#include "Kernel/LocalOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

BODY* Polyline(std::vector<SPAposition> points) {
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_wire(nullptr, int(points.size()), points.data(), wire).ok());
    return wire;
}

// The 10 x 10 square sheet about the origin in z = 0, numbered.
BODY* SquarePolylineSheet() {
    BODY* sheet = Polyline({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}, {-5, -5, 0}});
    ENTITY_LIST faces;
    EXPECT_TRUE(api_cover_wires(sheet, nullptr, faces).ok());
    NumberBody(sheet);
    return sheet;
}

int CountOf(const std::vector<int>& ids, int id) {
    return int(std::count(ids.begin(), ids.end(), id));
}

// The z (in thousandths, in the body's own space) of the ends of the edges that carry no id.
std::set<long> HeightsOfNewEdges(BODY* body) {
    std::set<long> heights;
    for (ENTITY* e : Edges(body)) {
        if (IdOf(e) != -1)
            continue;
        const SPAbox box = get_edge_box(static_cast<EDGE*>(e));
        heights.insert(std::lround(box.low().z() * 1000));
        heights.insert(std::lround(box.high().z() * 1000));
    }
    return heights;
}

} // namespace

TEST(KernelImprint, BothBodiesAreImprintedWhicheverComesFirst) {
    for (bool toolFirst : {false, true}) {
        SCOPED_TRACE(toolFirst ? "tool first" : "body first");
        BODY* block = Box(10, 10, 10, SPAvector(0, 0, 0));
        BODY* tool = Box(20, 20, 10, SPAvector(0, 0, 5));
        ASSERT_TRUE((toolFirst ? api_imprint(tool, block) : api_imprint(block, tool)).ok());
        // The block's sides are cut in two at z = 0; the tool's bottom takes the square of the block's sides.
        EXPECT_EQ(Faces(block).size(), 10u);
        EXPECT_EQ(Faces(tool).size(), 7u);
        EXPECT_NEAR(Volume(block), 1000, 1e-6);
        EXPECT_NEAR(Volume(tool), 4000, 1e-6);
        api_del_entity(block);
        api_del_entity(tool);
    }
}

TEST(KernelImprint, SplitFacesCopyTheirIdsAndNewEdgesHaveNone) {
    BODY* sheet = SquarePolylineSheet();
    BODY* line = Polyline({{0, -5, 0}, {0, 5, 0}});
    ASSERT_TRUE(api_imprint(line, sheet).ok());
    // The face is cut in two: one piece keeps the face, the other carries a copy of its id.
    EXPECT_EQ(Ids(Faces(sheet)), (std::vector<int>{1, 1}));
    // The two border edges the line ends on are split and their pieces carry their ids; the line is new.
    const std::vector<int> edges = Ids(Edges(sheet));
    EXPECT_EQ(edges.size(), 7u);
    EXPECT_EQ(CountOf(edges, -1), 1);
    EXPECT_EQ(CountOf(edges, 101) + CountOf(edges, 103), 4);
    // The wire receives nothing.
    EXPECT_EQ(Edges(line).size(), 1u);
    api_del_entity(line);
    api_del_entity(sheet);
}

TEST(KernelImprint, ProjectionLandsOnTheNearestFaceWithinTheReach) {
    struct Case {
        const char* name;
        double wireHeight; // of a line across the top of a block from z = 0 to 4
        SPAunit_vector direction;
        double reach;
        bool lands;
    } cases[] = {
        {"from above", 10, SPAunit_vector(0, 0, -1), 200, true},
        {"just within reach", 10, SPAunit_vector(0, 0, -1), 6.01, true},
        {"short of the body", 10, SPAunit_vector(0, 0, -1), 5, false},
        {"pointing away", 10, SPAunit_vector(0, 0, 1), 200, false},
        {"lying on the top", 4, SPAunit_vector(0, 0, -1), 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BODY* block = Box(10, 10, 4, SPAvector(0, 0, 2));
        NumberBody(block);
        BODY* line = Polyline({{-2, -8, c.wireHeight}, {-2, 8, c.wireHeight}});
        const outcome result = api_project_wire(line, block, c.direction, c.reach);
        EXPECT_EQ(result.ok(), c.lands);
        if (c.lands) {
            // Only the top face is split; the bottom, hidden behind it, is left whole.
            EXPECT_EQ(Faces(block).size(), 7u);
            // The top lies at z = 2 in the block's own space (it is placed 2 up).
            EXPECT_EQ(HeightsOfNewEdges(block), (std::set<long>{2000}));
        } else {
            EXPECT_EQ(Faces(block).size(), 6u);
        }
        EXPECT_NEAR(Volume(block), 400, 1e-6);
        api_del_entity(line);
        api_del_entity(block);
    }
}

TEST(KernelImprint, CurveProjectedOntoACylinder) {
    BODY* cylinder = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, -5), SPAposition(0, 0, 5), 2, 2, 2, nullptr, cylinder)
            .ok());
    FACE* side = nullptr;
    for (ENTITY* f : Faces(cylinder))
        if (static_cast<FACE*>(f)->geometry()->identity(2) == CONE_TYPE)
            side = static_cast<FACE*>(f);
    ASSERT_NE(side, nullptr);
    // A line along the axis 0.5 outside the wall.
    BODY* line = Polyline({{2.5, 0, -3}, {2.5, 0, 3}});
    EDGE* edge = static_cast<EDGE*>(Edges(line)[0]);
    curve* projected = nullptr;
    ASSERT_TRUE(api_project_curve_to_surface(edge->geometry()->equation(), SPAinterval(),
                                             side->geometry()->equation(), projected)
                    .ok());
    ASSERT_NE(projected, nullptr);
    for (double f : {0.0, 0.5, 1.0}) {
        const SPAposition p = projected->eval_position(
            projected->param_start() + f * (projected->param_end() - projected->param_start()));
        EXPECT_NEAR(std::hypot(p.x(), p.y()), 2, 1e-6);
        EXPECT_NEAR(p.z(), -3 + 6 * f, 1e-6);
    }
    delete projected;
    api_del_entity(line);
    api_del_entity(cylinder);
}

TEST(KernelImprint, WiresThatCrossThemselvesAreFound) {
    struct Case {
        const char* name;
        std::vector<SPAposition> points;
        bool crosses;
    } cases[] = {
        {"figure of eight", {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}, true},
        {"closed square", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}}, false},
        {"open corner", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, false},
        // Seen from above the first and last legs cross, but they pass one above the other.
        {"passing over", {{0, 0, 0}, {2, 2, 0}, {2, 0, 1}, {0, 2, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BODY* wire = Polyline(c.points);
        const outcome result = api_check_wire_self_inters(wire);
        EXPECT_EQ(result.ok(), !c.crosses);
        if (c.crosses) {
            EXPECT_EQ(result.error_number(), KERN_WIRE_SELF_INTERSECTS);
        }
        api_del_entity(wire);
    }
}
