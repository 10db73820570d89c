// Blends: marks on edges and vertices, the graph of marked edges and fixing it, the direct rounds and
// chamfers, and what happens to the handles of the faces and edges around them.
#include "KernelTestSupport.h"

#include "Kernel/Blends.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The round of radius r along a straight edge of length l between faces at a right angle takes away
// (1 - pi/4) r^2 l.
double RoundLoss(double r, double l) {
    return (1 - kPi / 4) * r * r * l;
}

TEST(KernelBlend, ARoundKeepsTheFacesBesideItAndMakesANewFace) {
    BODY* cube = NumberedCube();
    EDGE* edge = EdgeWithMiddleAt(cube, 0, -5, 5);
    ASSERT_NE(edge, nullptr);
    std::vector<ENTITY*> faces = Faces(cube);
    ASSERT_TRUE(api_blend_edges(EntityListOf({edge}), 1.0).ok());
    EXPECT_NEAR(Volume(cube), 1000 - RoundLoss(1, 10), 1e-6);
    EXPECT_TRUE(edge->is_dead());
    std::vector<ENTITY*> after = Faces(cube);
    ASSERT_EQ(after.size(), 7u);
    // The six faces keep their handles and ids (the two trimmed ones too); the round is a new handle.
    int kept = 0, fresh = 0;
    for (ENTITY* f : after) {
        if (std::find(faces.begin(), faces.end(), f) != faces.end() && IdOf(f) > 0)
            ++kept;
        else if (IdOf(f) < 0)
            ++fresh;
    }
    EXPECT_EQ(kept, 6);
    EXPECT_EQ(fresh, 1);
    // Edges away from the round keep their handles and ids, though the engine copies them.
    EDGE* far = EdgeWithMiddleAt(cube, 0, 5, -5);
    ASSERT_NE(far, nullptr);
    EXPECT_GT(IdOf(far), 100);
    api_del_entity(cube);
}

TEST(KernelBlend, TheGraphGathersMarkedEdgesThatMeetAndTheFixMakesThemAll) {
    BODY* cube = NumberedCube();
    EDGE* x = EdgeWithMiddleAt(cube, 0, -5, 5);
    EDGE* y = EdgeWithMiddleAt(cube, 5, 0, 5);
    EDGE* z = EdgeWithMiddleAt(cube, 5, -5, 0);
    EDGE* apart = EdgeWithMiddleAt(cube, -5, 5, 0); // meets none of them
    ASSERT_TRUE(x && y && z && apart);
    ASSERT_TRUE(
        api_set_const_rounds(EntityListOf({x, y, z, apart}), 0.0, 1.0, 1.0, 0.0, 0.0, 1, 1, 0.0, 0.0, 0)
            .ok());
    VERTEX* corner = x->end() == y->start() || x->end() == y->end() ? x->end() : x->start();
    ASSERT_TRUE(api_set_vblend(corner, 1.0, 0.0, 2, 0).ok());
    ENTITY_LIST graph;
    ASSERT_TRUE(api_blend_graph(x, graph).ok());
    EXPECT_EQ(graph[0], x);
    EXPECT_GE(graph.lookup(y), 0);
    EXPECT_GE(graph.lookup(z), 0);
    EXPECT_GE(graph.lookup(corner), 0);
    EXPECT_LT(graph.lookup(apart), 0);
    ASSERT_TRUE(api_fix_blends(graph).ok());
    EXPECT_TRUE(x->is_dead() && y->is_dead() && z->is_dead());
    EXPECT_FALSE(apart->is_dead());
    EXPECT_NE(find_blend_attrib(apart), nullptr);
    EXPECT_LT(Volume(cube), 1000 - 3 * RoundLoss(1, 8));
    // An edge without a mark has no graph.
    ENTITY_LIST none;
    EXPECT_FALSE(api_blend_graph(EdgeWithMiddleAt(cube, -5, 0, -5), none).ok());
    api_del_entity(cube);
}

TEST(KernelBlend, AFailedFixLeavesTheBodyAndTheMarks) {
    BODY* cube = NumberedCube();
    EDGE* edge = EdgeWithMiddleAt(cube, 0, -5, 5);
    ASSERT_TRUE(
        api_set_const_rounds(EntityListOf({edge}), 0.0, 20.0, 20.0, 0.0, 0.0, 1, 1, 0.0, 0.0, 0).ok());
    ENTITY_LIST graph;
    ASSERT_TRUE(api_blend_graph(edge, graph).ok());
    std::vector<int> ids;
    for (ENTITY* f : Faces(cube))
        ids.push_back(IdOf(f));
    EXPECT_FALSE(api_fix_blends(graph).ok());
    EXPECT_NEAR(Volume(cube), 1000, 1e-9);
    EXPECT_FALSE(edge->is_dead());
    EXPECT_NE(find_blend_attrib(edge), nullptr);
    std::vector<int> after;
    for (ENTITY* f : Faces(cube))
        after.push_back(IdOf(f));
    EXPECT_EQ(after, ids);
    api_del_entity(cube);
}

TEST(KernelBlend, ChamfersTakeAwayTheirTriangles) {
    struct Case {
        double left, right, loss;
    } cases[] = {{1, 1, 5}, {1, 2, 10}, {2, 3, 30}};
    for (const Case& c : cases) {
        BODY* direct = NumberedCube();
        ASSERT_TRUE(
            api_chamfer_edges(EntityListOf({EdgeWithMiddleAt(direct, 0, -5, 5)}), c.left, c.right).ok());
        EXPECT_NEAR(Volume(direct), 1000 - c.loss, 1e-6) << c.left << " " << c.right;
        api_del_entity(direct);

        BODY* marked = NumberedCube();
        EDGE* edge = EdgeWithMiddleAt(marked, 0, -5, 5);
        ASSERT_TRUE(
            api_set_const_chamfers(EntityListOf({edge}), c.left, c.right, 0.0, 0.0, 0.0, 0.0, 0, 0, 0.0, 0.0)
                .ok());
        ENTITY_LIST graph;
        ASSERT_TRUE(api_blend_graph(edge, graph).ok());
        ASSERT_TRUE(api_fix_blends(graph).ok());
        EXPECT_NEAR(Volume(marked), 1000 - c.loss, 1e-6) << c.left << " " << c.right;
        api_del_entity(marked);
    }
    BODY* cube = NumberedCube();
    EDGE* edge = EdgeWithMiddleAt(cube, 0, -5, 5);
    // A range of nothing is refused and leaves the body.
    EXPECT_EQ(api_abh_chamfer_edges(EntityListOf({edge}), 1, 0, 1, 0, 0, 0).error_number(), KERN_BAD_SIZE);
    EXPECT_NEAR(Volume(cube), 1000, 1e-9);
    ASSERT_TRUE(api_abh_chamfer_edges(EntityListOf({edge}), 1, 2, 1, 2, 0, 0).ok());
    EXPECT_NEAR(Volume(cube), 990, 1e-6);
    api_del_entity(cube);

    // Ranges that grow along the edge: the cut's section d1 d2 / 2 integrated from start to end.
    struct Taper {
        double left0, right0, left1, right1, loss, tolerance;
    } tapers[] = {{1, 1, 2, 2, 35.0 / 3, 1e-6}, {1, 2, 2, 1, 65.0 / 6, 0.05}};
    for (const Taper& t : tapers) {
        BODY* block = NumberedCube();
        EDGE* tapered = EdgeWithMiddleAt(block, 0, -5, 5);
        EDGE* far = EdgeWithMiddleAt(block, 0, 5, -5);
        outcome o =
            api_abh_chamfer_edges(EntityListOf({tapered}), t.left0, t.right0, t.left1, t.right1, 0, 0);
        ASSERT_TRUE(o.ok()) << find_err_mess(o.error_number());
        EXPECT_NEAR(Volume(block), 1000 - t.loss, t.tolerance);
        EXPECT_TRUE(tapered->is_dead());
        EXPECT_FALSE(far->is_dead());
        EXPECT_EQ(Faces(block).size(), 7u);
        api_del_entity(block);
    }
}

// The round made by fixing one edge marked with the radius.
double VolumeAfter(const var_radius& radius, const curve* calibration = nullptr) {
    BODY* cube = NumberedCube();
    EDGE* edge = EdgeWithMiddleAt(cube, 0, -5, 5);
    outcome o = api_set_abh_blends(EntityListOf({edge}), &radius, nullptr, nullptr, calibration, edge, edge,
                                   nullptr, nullptr, 0, 0, 0.0, 0.0, nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0);
    EXPECT_TRUE(o.ok());
    ENTITY_LIST graph;
    EXPECT_TRUE(api_blend_graph(edge, graph).ok());
    o = api_fix_blends(graph);
    EXPECT_TRUE(o.ok()) << find_err_mess(o.error_number());
    double volume = Volume(cube);
    api_del_entity(cube);
    return volume;
}

TEST(KernelBlend, RadiiThatChangeAlongTheEdge) {
    var_radius* left = nullptr;
    var_radius* right = nullptr;
    // Equal sides: a round from 1 to 2; a right side of 0 is the left one; unequal sides their mean.
    ASSERT_TRUE(api_make_radius_rnd_chamfer(1, 2, 1, 2, left, right).ok());
    std::unique_ptr<var_radius> linear(left);
    EXPECT_EQ(right, nullptr);
    EXPECT_DOUBLE_EQ(linear->start, 1);
    EXPECT_DOUBLE_EQ(linear->end, 2);
    ASSERT_TRUE(api_make_radius_rnd_chamfer(1.5, 1.5, 0, 0, left, right).ok());
    std::unique_ptr<var_radius> same(left);
    EXPECT_DOUBLE_EQ(same->start, 1.5);
    ASSERT_TRUE(api_make_radius_rnd_chamfer(1, 1, 3, 3, left, right).ok());
    std::unique_ptr<var_radius> mean(left);
    EXPECT_DOUBLE_EQ(mean->start, 2);
    EXPECT_DOUBLE_EQ(mean->end, 2);
    EXPECT_FALSE(api_make_radius_rnd_chamfer(-1, 1, 1, 1, left, right).ok());

    const double one = 1000 - RoundLoss(1, 10), two = 1000 - RoundLoss(2, 10);
    const double growing = VolumeAfter(*linear);
    EXPECT_LT(growing, one - 0.1);
    EXPECT_GT(growing, two + 0.1);

    // Radii 1, 2 and 1 at the ends and the middle by positions; then by parameters of the edge's curve.
    BODY* cube = NumberedCube();
    EDGE* edge = EdgeWithMiddleAt(cube, 0, -5, 5);
    curve* made = nullptr;
    EDGE* first = nullptr;
    EDGE* last = nullptr;
    ASSERT_TRUE(api_smooth_edges_to_curve(EntityListOf({edge}), made, first, last).ok());
    std::unique_ptr<curve> calibration(made);
    double a = 0, b = 0;
    calibration->param_range(a, b);
    SPAposition positions[3] = {calibration->eval_position(a), calibration->eval_position((a + b) / 2),
                                calibration->eval_position(b)};
    double radii[3] = {1, 2, 1};
    var_radius* byPositions = nullptr;
    ASSERT_TRUE(api_make_radius_pos_rads(calibration.get(), 3, positions, radii, byPositions).ok());
    std::unique_ptr<var_radius> pos(byPositions);
    double params[3] = {a, (a + b) / 2, b};
    var_radius* byParams = nullptr;
    ASSERT_TRUE(api_make_radius_param_rads(3, params, radii, byParams).ok());
    std::unique_ptr<var_radius> par(byParams);
    const double bulging = VolumeAfter(*pos, calibration.get());
    EXPECT_LT(bulging, one - 0.1);
    EXPECT_GT(bulging, two + 0.1);
    EXPECT_NEAR(VolumeAfter(*par, calibration.get()), bulging, 1e-3);
    api_del_entity(cube);

    // A width of 2 between faces at a right angle is a round of radius sqrt 2.
    var_radius* width = nullptr;
    ASSERT_TRUE(api_make_radius_fixed_width(2, width).ok());
    std::unique_ptr<var_radius> fixed(width);
    EXPECT_NEAR(VolumeAfter(*fixed), 1000 - RoundLoss(std::sqrt(2.0), 10), 1e-3);
    EXPECT_FALSE(api_make_radius_fixed_width(0, width).ok());
}

TEST(KernelBlend, ConvexAndConcaveEdges) {
    BODY* l = NumberedCube();
    BODY* step = NumberedCube();
    ASSERT_TRUE(api_apply_transf(step, translate_transf(SPAvector(10, 0, -5))).ok());
    ASSERT_TRUE(api_unite(step, l).ok());
    // The outer edge of the cube is convex; where the step's top meets the cube's side it is concave.
    EXPECT_EQ(bl_edge_mid_convex(EdgeWithMiddleAt(l, -5, 0, 5)), 1);
    EXPECT_EQ(bl_edge_mid_convex(EdgeWithMiddleAt(l, 5, 0, 0)), 2);
    api_del_entity(l);
}

TEST(KernelBlend, TheEngineBlendsAWholeTangentChain) {
    // Once a vertical edge is rounded, the top face's edge along x, the round's arc and the edge along y
    // join without a kink: blending the first blends them all (the chain-off flag cannot stop it).
    BODY* cube = NumberedCube();
    ASSERT_TRUE(api_blend_edges(EntityListOf({EdgeWithMiddleAt(cube, 5, -5, 0)}), 2.0).ok());
    EDGE* along = EdgeWithMiddleAt(cube, -1, -5, 5);
    EDGE* across = EdgeWithMiddleAt(cube, 5, 1, 5);
    ASSERT_TRUE(along && across);
    ASSERT_TRUE(api_blend_edges(EntityListOf({along}), 1.0).ok());
    EXPECT_TRUE(along->is_dead());
    EXPECT_TRUE(across->is_dead());
    api_del_entity(cube);
}

TEST(KernelBlend, BadArgumentsAreRefused) {
    BODY* cube = NumberedCube();
    EDGE* edge = EdgeWithMiddleAt(cube, 0, -5, 5);
    ENTITY_LIST empty;
    EXPECT_EQ(api_blend_edges(empty, 1).error_number(), KERN_EMPTY_LIST);
    EXPECT_EQ(api_blend_edges(EntityListOf({edge}), -1).error_number(), KERN_BAD_SIZE);
    EXPECT_EQ(api_chamfer_edges(EntityListOf({cube}), 1).error_number(), KERN_WRONG_TYPE);
    EXPECT_FALSE(api_set_abh_blends(EntityListOf({edge}), nullptr, nullptr, nullptr, nullptr, edge, edge,
                                    nullptr, nullptr, 0, 0, 0, 0, nullptr, 0, 0, 1, 1, 0, 0)
                     .ok());
    EXPECT_EQ(api_fix_blends(empty).error_number(), KERN_EMPTY_LIST);
    EXPECT_NEAR(Volume(cube), 1000, 1e-9);
    api_del_entity(cube);
}

} // namespace
