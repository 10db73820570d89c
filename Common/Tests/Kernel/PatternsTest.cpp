// Patterns: the places each layout makes (checked by where they carry probe points), a body's copies
// united with it, a hole's or a boss's feature moved to every place, and the attributes the copies carry.
#include "KernelTestSupport.h"

#include "Kernel/Patterns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace {

BODY* BlockAt(double x, double y, double z, double dx, double dy, double dz) {
    BODY* body = nullptr;
    EXPECT_TRUE(api_make_cuboid(dx, dy, dz, body).ok());
    api_apply_transf(body, translate_transf(SPAvector(x + dx / 2, y + dy / 2, z + dz / 2)));
    api_change_body_trans(body, nullptr, 0);
    return body;
}

BODY* Cylinder(const SPAposition& base, const SPAposition& top, double radius) {
    BODY* body = nullptr;
    EXPECT_TRUE(api_solid_cylinder_cone(base, top, radius, radius, radius, nullptr, body).ok());
    return body;
}

// A 40 x 30 x 2 plate with a hole of radius 1 through it at (5, 5), numbered.
BODY* PlateWithHole() {
    BODY* plate = BlockAt(0, 0, 0, 40, 30, 2);
    EXPECT_TRUE(api_subtract(Cylinder(SPAposition(5, 5, -1), SPAposition(5, 5, 3), 1), plate).ok());
    NumberBody(plate);
    return plate;
}

std::vector<FACE*> CurvedFaces(BODY* body) {
    std::vector<FACE*> out;
    for (ENTITY* f : Faces(body))
        if (static_cast<FACE*>(f)->geometry()->identity(2) == CONE_TYPE)
            out.push_back(static_cast<FACE*>(f));
    return out;
}

int Lumps(BODY* body) {
    ENTITY_LIST lumps;
    api_get_lumps(body, lumps);
    return lumps.count();
}

std::map<int, int> FaceIdCounts(BODY* body) {
    std::map<int, int> counts;
    for (ENTITY* f : Faces(body))
        ++counts[IdOf(f)];
    return counts;
}

void ExpectNear(const SPAposition& a, const SPAposition& b, double tolerance = 1e-9) {
    EXPECT_NEAR((a - b).len(), 0, tolerance) << "(" << a.x() << ", " << a.y() << ", " << a.z() << ") vs ("
                                             << b.x() << ", " << b.y() << ", " << b.z() << ")";
}

// Where each place carries the probe point.
std::vector<SPAposition> Carried(const pattern* pat, const SPAposition& probe) {
    std::vector<SPAposition> out;
    for (int i = 0; i < pat->num_elements(); ++i)
        out.push_back(probe * pat->element_transf(i));
    return out;
}

class PatternsTest : public ::testing::Test {
protected:
    void SetUp() override { api_start_modeller(0); }
    void TearDown() override {
        api_pattern_destroy(pat_);
        for (BODY* b : bodies_)
            if (!b->is_dead())
                api_del_entity(b);
    }
    BODY* Keep(BODY* b) {
        bodies_.push_back(b);
        return b;
    }
    pattern* pat_ = nullptr;
    std::vector<BODY*> bodies_;
};

TEST_F(PatternsTest, EachLayoutPutsItsPlacesByItsFormula) {
    const double h = std::sqrt(3.0) / 2;
    const SPAposition o(0, 0, 0);
    BODY* cylinder = Keep(Cylinder(SPAposition(0, 0, 0), SPAposition(0, 0, 10), 2));
    FACE* side = CurvedFaces(cylinder)[0];
    EDGE* line = nullptr;
    ASSERT_TRUE(api_mk_ed_line(SPAposition(0, 0, 0), SPAposition(0, 10, 0), line).ok());
    const SPAtransf turns[2] = {translate_transf(SPAvector(1, 0, 0)), rotate_transf(M_PI / 2, z_axis)};
    const SPAposition positions[3] = {SPAposition(1, 1, 0), SPAposition(4, 1, 0), SPAposition(1, 9, 2)};
    struct Case {
        const char* what;
        std::function<outcome(pattern*&)> make;
        SPAposition probe;
        std::vector<SPAposition> expected;
    };
    const std::vector<Case> cases = {
        {"rows: i fastest, a zero third vector",
         [](pattern*& p) {
             return api_pattern_create_linear(p, SPAvector(10, 0, 0), 3, SPAvector(0, 5, 0), 2, SPAvector(),
                                              1);
         },
         o,
         {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {0, 5, 0}, {10, 5, 0}, {20, 5, 0}}},
        {"hexagonal: odd rows and layers shifted",
         [](pattern*& p) {
             return api_pattern_create_hex(p, SPAvector(0, 0, 3), SPAvector(2, 0, 0), 2, 2, 2);
         },
         o,
         {{0, 0, 0},
          {2, 0, 0},
          {1, 2 * h, 0},
          {3, 2 * h, 0},
          {1, 2 * h / 3, 3},
          {3, 2 * h / 3, 3},
          {2, 2 * h + 2 * h / 3, 3},
          {4, 2 * h + 2 * h / 3, 3}}},
        {"rings along a first direction, a whole turn in quarters",
         [](pattern*& p) {
             const SPAvector first(1, 0, 0);
             return api_pattern_create_radial(p, SPAposition(0, 0, 0), z_axis, 2, 4, 3, &first);
         },
         SPAposition(1, 0, 0),
         {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {4, 0, 0}, {0, 4, 0}, {-4, 0, 0}, {0, -4, 0}}},
        {"a half turn in three places ends on its end angle",
         [](pattern*& p) {
             const SPAvector first(1, 0, 0);
             return api_pattern_create_radial(p, SPAposition(0, 0, 0), z_axis, 1, 3, 0, &first, 0, 0, M_PI);
         },
         SPAposition(1, 0, 0),
         {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}},
        {"a polar grid: the seed, then six round the first ring",
         [](pattern*& p) {
             const SPAvector first(1, 0, 0);
             return api_pattern_create_polar_grid(p, SPAposition(0, 0, 0), z_axis, 2, 2, &first, 0, 1);
         },
         o,
         {{0, 0, 0}, {2, 0, 0}, {1, 2 * h, 0}, {-1, 2 * h, 0}, {-2, 0, 0}, {-1, -2 * h, 0}, {1, -2 * h, 0}}},
        {"about and along a cylinder's axis, odd rows half a step on",
         [side](pattern*& p) { return api_pattern_create_cylindrical(p, side, 2, 2, 4, 1); },
         SPAposition(2, 0, 0),
         {{2, 0, 0}, {-2, 0, 0}, {0, 2, 4}, {0, -2, 4}}},
        {"latitudes of a sphere: the root, its equator, its opposite pole",
         [](pattern*& p) {
             return api_pattern_create_spherical(p, SPAposition(0, 0, 0), 3, SPAposition(0, 0, 1), M_PI / 2);
         },
         SPAposition(0, 0, 1),
         {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, -1}}},
        {"along an open edge, from its start to its end",
         [line](pattern*& p) { return api_pattern_create_on_edge(p, line, 3, SPAposition(1, 0, 0)); },
         SPAposition(1, 0, 0),
         {{0, 0, 0}, {0, 5, 0}, {0, 10, 0}}},
        {"a list of transforms",
         [&turns](pattern*& p) { return api_pattern_create_from_list(p, turns, 2); },
         SPAposition(1, 0, 0),
         {{2, 0, 0}, {0, 1, 0}}},
        {"a list of positions, moved from the first",
         [&positions](pattern*& p) { return api_pattern_create_from_list(p, positions, 3); },
         SPAposition(1, 1, 0),
         {{1, 1, 0}, {4, 1, 0}, {1, 9, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        api_pattern_destroy(pat_);
        pat_ = nullptr;
        const outcome made = c.make(pat_);
        ASSERT_TRUE(made.ok()) << Why(made);
        const std::vector<SPAposition> got = Carried(pat_, c.probe);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            ExpectNear(got[i], c.expected[i]);
    }
    api_del_entity(line);
}

TEST_F(PatternsTest, ARadialPatternWithoutFirstDirectionMovesAwayFromTheSeed) {
    BODY* seed = Keep(BlockAt(4, -0.5, 0, 1, 1, 1));
    ASSERT_TRUE(api_pattern_create_radial(pat_, SPAposition(0, 0, 0), z_axis, 2, 1, 10).ok());
    ENTITY_LIST out;
    const outcome applied = api_pattern_apply_to_entity(seed, pat_, 0, out);
    ASSERT_TRUE(applied.ok()) << Why(applied);
    EXPECT_NEAR(Volume(seed), 2, 1e-9);
    const SPAbox box = get_body_box(seed);
    EXPECT_NEAR(box.low().x(), 4, 1e-6);
    EXPECT_NEAR(box.high().x(), 15, 1e-6);
}

TEST_F(PatternsTest, ABodyPatternUnitesItsCopiesAndTheyCarryTheSeedsIds) {
    BODY* seed = Keep(BlockAt(0, 0, 0, 1, 1, 1));
    NumberBody(seed);
    ASSERT_TRUE(
        api_pattern_create_linear(pat_, SPAvector(10, 0, 0), 3, SPAvector(0, 5, 0), 2, SPAvector(0, 0, 0), 1)
            .ok());
    ENTITY_LIST out;
    const outcome applied = api_pattern_apply_to_entity(seed, pat_, 0, out);
    ASSERT_TRUE(applied.ok()) << Why(applied);
    EXPECT_EQ(out.count(), 1);
    EXPECT_EQ(out[0], seed);
    EXPECT_NEAR(Volume(seed), 6, 1e-9);
    EXPECT_EQ(Lumps(seed), 6);
    const std::map<int, int> counts = FaceIdCounts(seed);
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [id, count] : counts) {
        EXPECT_GE(id, 1);
        EXPECT_EQ(count, 6) << "face id " << id;
    }
    for (ENTITY* e : Edges(seed))
        EXPECT_GE(IdOf(e), 101);
}

TEST_F(PatternsTest, ACopyOverlappingTheSeedMergesWithIt) {
    BODY* seed = Keep(BlockAt(0, 0, 0, 2, 2, 2));
    ASSERT_TRUE(api_pattern_create_linear(pat_, SPAvector(1, 0, 0), 2, SPAvector(), 1, SPAvector(), 1).ok());
    ENTITY_LIST out;
    ASSERT_TRUE(api_pattern_apply_to_entity(seed, pat_, 0, out).ok());
    EXPECT_NEAR(Volume(seed), 12, 1e-9);
    EXPECT_EQ(Lumps(seed), 1);
}

TEST_F(PatternsTest, APlacedBodyGetsItsCopiesInModelSpace) {
    BODY* seed = Keep(BlockAt(0, 0, 0, 1, 1, 1));
    api_apply_transf(seed, rotate_transf(M_PI / 2, z_axis) * translate_transf(SPAvector(100, 0, 0)));
    ASSERT_TRUE(api_pattern_create_linear(pat_, SPAvector(0, 0, 5), 2, SPAvector(), 1, SPAvector(), 1).ok());
    ENTITY_LIST out;
    ASSERT_TRUE(api_pattern_apply_to_entity(seed, pat_, 0, out).ok());
    const SPAbox box = get_body_box(seed, seed->transform() ? &seed->transform()->transform() : nullptr);
    ExpectNear(box.low(), SPAposition(99, 0, 0), 1e-6);
    ExpectNear(box.high(), SPAposition(100, 1, 6), 1e-6);
}

TEST_F(PatternsTest, AHoleFacePatternCutsAHoleAtEveryPlace) {
    BODY* plate = Keep(PlateWithHole());
    const std::vector<FACE*> holes = CurvedFaces(plate);
    ASSERT_EQ(holes.size(), 1u);
    const int holeId = IdOf(holes[0]);
    ASSERT_TRUE(
        api_pattern_create_linear(pat_, SPAvector(10, 0, 0), 3, SPAvector(0, 10, 0), 2, SPAvector(), 1).ok());
    ENTITY_LIST out;
    const outcome applied = api_pattern_apply_to_entity(holes[0], pat_, 0, out);
    ASSERT_TRUE(applied.ok()) << Why(applied);
    EXPECT_NEAR(Volume(plate), 40 * 30 * 2 - 6 * M_PI * 2, 1e-6);
    const std::vector<FACE*> after = CurvedFaces(plate);
    ASSERT_EQ(after.size(), 6u);
    for (FACE* f : after)
        EXPECT_EQ(IdOf(f), holeId);
    EXPECT_EQ(Lumps(plate), 1);
}

TEST_F(PatternsTest, ABossFacePatternAddsTheBossAtEveryPlace) {
    BODY* block = Keep(BlockAt(0, 0, 0, 30, 10, 2));
    ASSERT_TRUE(api_unite(Cylinder(SPAposition(5, 5, 2), SPAposition(5, 5, 5), 1), block).ok());
    NumberBody(block);
    const std::vector<FACE*> boss = CurvedFaces(block);
    ASSERT_EQ(boss.size(), 1u);
    ASSERT_TRUE(api_pattern_create_linear(pat_, SPAvector(10, 0, 0), 3, SPAvector(), 1, SPAvector(), 1).ok());
    ENTITY_LIST out;
    const outcome applied = api_pattern_apply_to_entity(boss[0], pat_, 0, out);
    ASSERT_TRUE(applied.ok()) << Why(applied);
    EXPECT_NEAR(Volume(block), 30 * 10 * 2 + 3 * M_PI * 3, 1e-6);
    EXPECT_EQ(CurvedFaces(block).size(), 3u);
}

TEST_F(PatternsTest, RefusalsLeaveTheBodyAsItWas) {
    BODY* block = Keep(BlockAt(0, 0, 0, 2, 2, 2));
    NumberBody(block);
    FACE* top = nullptr;
    for (ENTITY* f : Faces(block))
        if (get_face_box(static_cast<FACE*>(f)).low().z() > 1.5)
            top = static_cast<FACE*>(f);
    ASSERT_TRUE(top);
    pattern* made = nullptr;
    EXPECT_EQ(
        api_pattern_create_linear(made, SPAvector(1, 0, 0), 0, SPAvector(), 1, SPAvector(), 1).error_number(),
        KERN_BAD_SIZE);
    EXPECT_EQ(api_pattern_create_linear(made, SPAvector(1, 0, 0), 100, SPAvector(0, 1, 0), 100,
                                        SPAvector(0, 0, 1), 2)
                  .error_number(),
              KERN_BAD_SIZE);
    EXPECT_EQ(api_pattern_create_hex(made, SPAvector(), SPAvector(1, 0, 0), 2, 2, 1).error_number(),
              KERN_ZERO_VECTOR);
    EXPECT_EQ(api_pattern_create_cylindrical(made, top, 2).error_number(), KERN_WRONG_TYPE);
    EXPECT_EQ(made, nullptr);
    ENTITY_LIST out;
    EXPECT_EQ(api_pattern_apply_to_entity(block, nullptr, 0, out).error_number(), KERN_NULL_ENTITY);
    ASSERT_TRUE(api_pattern_create_linear(pat_, SPAvector(5, 0, 0), 2, SPAvector(), 1, SPAvector(), 1).ok());
    // A block's own face bounds no feature: the whole block would have to go with it.
    EXPECT_FALSE(api_pattern_apply_to_entity(top, pat_, 0, out).ok());
    EXPECT_NEAR(Volume(block), 8, 1e-9);
    EXPECT_EQ(Faces(block).size(), 6u);
    EXPECT_FALSE(top->is_dead());
}

} // namespace
