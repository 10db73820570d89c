// Twist, stretch, bulge and bend of bodies and curves, each checked against its formula of space.
#include "AcisGEI/AcisWarp.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/LineEntity.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Vec3.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace {

using AcisWarpTest = AcisTest;
using Map = std::function<SPAposition(const SPAposition&)>;

// Every face of the warped body, found by the id of the face it was made from, holds the mapped points
// of a 3 x 3 grid of that face's parameter box within 1e-4 of the body's size; each vertex is mapped alike.
void ExpectWarped(BODY* before, BODY* after, const Map& map) {
    const SPAbox box = get_body_box(before);
    const double size = (box.high() - box.low()).len();
    double worst = 0;
    for (ENTITY* f : Faces(before)) {
        ENTITY* image = AcisFindFaceById(after, AcisGetId(f), 0);
        ASSERT_NE(image, nullptr);
        const surface& s = static_cast<FACE*>(f)->geometry()->equation();
        const SPAinterval u = s.param_range_u(SPAbox()), v = s.param_range_v(SPAbox());
        for (int i = 0; i <= 2; ++i)
            for (int j = 0; j <= 2; ++j) {
                const SPAposition p =
                    s.eval_position(SPApar_pos(u.start_pt() + (u.end_pt() - u.start_pt()) * i / 2,
                                               v.start_pt() + (v.end_pt() - v.start_pt()) * j / 2));
                SPAposition on;
                double d = 1;
                if (!api_entity_point_distance(f, p, on, d).ok() || d > 1e-9)
                    continue; // outside the face's trimming
                ASSERT_TRUE(api_entity_point_distance(image, map(p), on, d).ok());
                worst = std::max(worst, d);
            }
    }
    EXPECT_LE(worst, 1e-4 * size);
    ENTITY_LIST vertices;
    api_get_vertices(before, vertices);
    for (int i = 0; i < vertices.count(); ++i) {
        SPAposition on;
        double d = 1e9;
        const SPAposition p = static_cast<VERTEX*>(vertices[i])->geometry()->coords();
        ASSERT_TRUE(api_entity_point_distance(after, map(p), on, d).ok());
        EXPECT_LE(d, 1e-4 * size);
    }
}

std::set<int32_t> FaceIdSet(ENTITY* body) {
    const std::vector<int32_t> ids = FaceIds(body);
    return std::set<int32_t>(ids.begin(), ids.end());
}

SPAposition Turned(const SPAposition& p, const SPAposition& on, const SPAvector& axis, double angle) {
    return on + (p - on) * rotate_transf(angle, axis);
}

TEST_F(AcisWarpTest, EachWarpFollowsItsFormulaAndKeepsFaceIds) {
    struct Case {
        const char* name;
        std::function<int16_t(SolidEntity*, DrawingEntity**)> warp;
        Map map;
    };
    const Vec3 zAxis[2] = {{1, 1, 0}, {1, 1, 4}};
    const double angles[2] = {0, 90};
    const double distances[2] = {1, 2};
    const Vec3 pull[2] = {{1, 1, 4}, {1, 1, 5}};
    const double reach = std::sqrt(2.0 * 2 + 2 * 2 + 4 * 4) / 2;
    const Case cases[] = {
        // Twist with the smooth step: the angle eases from 0 at z = 0 to 90 degrees at z = 4.
        {"twist", [&](SolidEntity* s, DrawingEntity** r) { return AcisTwistEntity(s, zAxis, angles, r); },
         [](const SPAposition& p) {
             const double t = std::min(std::max(p.z() / 4, 0.0), 1.0);
             return Turned(p, SPAposition(1, 1, 0), SPAvector(0, 0, 1), kPi / 2 * t * t * (3 - 2 * t));
         }},
        // Stretch: the plane z = 0 moves back 1, the plane z = 4 on 2, the slab between evenly.
        {"stretch",
         [&](SolidEntity* s, DrawingEntity** r) { return AcisStretchEntity(s, zAxis, distances, r); },
         [](const SPAposition& p) { return SPAposition(p.x(), p.y(), p.z() * 7 / 4 - 1); }},
        // Bulge: (1, 1, 4) pulled up by 1, the pull fading as (1 - (r / R)^2)^2 to nothing at R.
        {"bulge", [&](SolidEntity* s, DrawingEntity** r) { return AcisBulgeEntity(s, pull, r); },
         [&](const SPAposition& p) {
             const double r = (p - SPAposition(1, 1, 4)).len() / reach;
             const double w = r < 1 ? (1 - r * r) * (1 - r * r) : 0;
             return SPAposition(p.x(), p.y(), p.z() + w);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolidEntity source, target;
        BODY* box = BoxAt(0, 0, 0, 2, 2, 4);
        AcisAttachBody(&source, box, 0);
        DrawingEntity* result = &target;
        ASSERT_EQ(c.warp(&source, &result), 1);
        ASSERT_EQ(result, &target);
        ENTITY* warped = AcisGetEntity(&target);
        ASSERT_NE(warped, nullptr);
        ExpectWarped(box, static_cast<BODY*>(warped), c.map);
        EXPECT_EQ(FaceIdSet(warped), FaceIdSet(box));
        // The source keeps its body untouched.
        EXPECT_EQ(AcisGetEntity(&source), box);
        EXPECT_NEAR(Volume(box), 16, 1e-9);
    }
}

TEST_F(AcisWarpTest, AStretchedSolidIsASplineBody) {
    SolidEntity source, target;
    BODY* cylinder = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 1, 1, 1, nullptr, cylinder).ok());
    AcisAttachBody(&source, cylinder, 0);
    const Vec3 axis[2] = {{0, 0, 0}, {0, 0, 2}};
    const double distances[2] = {0, 2};
    DrawingEntity* result = &target;
    ASSERT_EQ(AcisStretchEntity(&source, axis, distances, &result), 1);
    ENTITY* stretched = AcisGetEntity(&target);
    ASSERT_NE(stretched, nullptr);
    for (ENTITY* f : Faces(stretched))
        EXPECT_EQ(static_cast<FACE*>(f)->geometry()->identity(2), SPLINE_TYPE);
    // The side, split in two halves for the conversion, still answers to its id.
    for (int32_t id : FaceIdSet(cylinder))
        EXPECT_NE(AcisFindFaceById(stretched, id, 0), nullptr) << id;
    // Twice as tall, the same section: twice the volume (as near as the engine measures spline bodies).
    EXPECT_NEAR(Volume(static_cast<BODY*>(stretched)), 2 * Volume(cylinder), 1e-2 * Volume(cylinder));
    ExpectWarped(cylinder, static_cast<BODY*>(stretched),
                 [](const SPAposition& p) { return SPAposition(p.x(), p.y(), 2 * p.z()); });
}

TEST_F(AcisWarpTest, TwistingALineGivesANewCurveAndLeavesTheSource) {
    LineEntity line(Vec3{0, 0, 0}, Vec3{4, 0, 0});
    // The axis crosses the line at its middle, along y: every point of the line lies halfway along the
    // axis and turns by 45 degrees about it.
    const Vec3 axis[2] = {{2, -1, 0}, {2, 1, 0}};
    const double angles[2] = {0, 90};
    DrawingEntity* result = nullptr;
    ASSERT_EQ(AcisTwistEntity(&line, axis, angles, &result), 1);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result, &line);
    EDGE* edge = static_cast<EDGE*>(AcisGetEntity(result));
    ASSERT_NE(edge, nullptr);
    Vec3 a{0, 0, 0}, b{0, 0, 0};
    ASSERT_EQ(AcisEvalEdgeAt(edge, 0, &a, nullptr), 1);
    ASSERT_EQ(AcisEvalEdgeAt(edge, 1, &b, nullptr), 1);
    const SPAposition ea = Turned(SPAposition(0, 0, 0), SPAposition(2, 0, 0), SPAvector(0, 1, 0), kPi / 4);
    const SPAposition eb = Turned(SPAposition(4, 0, 0), SPAposition(2, 0, 0), SPAvector(0, 1, 0), kPi / 4);
    EXPECT_NEAR(a.x, ea.x(), 1e-4);
    EXPECT_NEAR(a.z, ea.z(), 1e-4);
    EXPECT_NEAR(b.x, eb.x(), 1e-4);
    EXPECT_NEAR(b.z, eb.z(), 1e-4);
    EXPECT_EQ(line.points[0].x, 0);
    EXPECT_EQ(line.points[1].x, 4);
    delete result;
}

// A bend feature solid over a bar from (0, 0, 0) to (10, 1, 1): bend axis y, bend direction z, radius 3,
// a quarter turn.
struct BendFixture {
    SolidEntity bar, feature;
    BODY* body = nullptr;
    Vec3 root[1];
    explicit BendFixture(const Vec3& at, int16_t mode, double radius = 3) {
        body = BoxAt(0, 0, 0, 10, 1, 1);
        AcisAttachBody(&bar, body, 0);
        root[0] = at;
        feature.SetPoints(root, 1);
        feature.xAxis = Vec3{0, 1, 0};
        feature.yAxis = Vec3{0, 0, 1};
        feature.paramValues[0] = radius;
        feature.paramValues[1] = 90;
        feature.optionWords[0] = mode;
    }
};

// The bend's formula: x past `from` (towards +x, or -x when `towards` is -1) goes round the circle of
// radius 3 about the line at height 3 above `from`.
SPAposition Bent(const SPAposition& p, double from, double towards) {
    const double x = (p.x() - from) * towards, y = p.z();
    const double span = 3 * kPi / 2;
    const double inside = std::min(std::max(x, 0.0), span);
    const double phi = inside / 3;
    const double along = (3 - y) * std::sin(phi) + std::cos(phi) * (x - inside);
    const double up = 3 - (3 - y) * std::cos(phi) + std::sin(phi) * (x - inside);
    return SPAposition(from + towards * along, p.y(), up);
}

TEST_F(AcisWarpTest, BendsFollowTheirFormulaAndChooseTheirSide) {
    // Mode 2: no region point, the side past the root bends.
    BendFixture plain(Vec3{2, 0.5, 0}, 2);
    ASSERT_EQ(AcisBendEntity(&plain.bar, &plain.feature), 1);
    ExpectWarped(plain.body, static_cast<BODY*>(AcisGetEntity(&plain.feature)),
                 [](const SPAposition& p) { return Bent(p, 2, 1); });
    EXPECT_EQ(FaceIdSet(AcisGetEntity(&plain.feature)), FaceIdSet(plain.body));

    // Mode 0 with the root beyond the bar's end: the bar's nearest point lies before the root, so the side
    // before it bends; the root itself, on the bend plane, could not have told.
    BendFixture off(Vec3{12, 0.5, 0}, 0);
    MarkBoxes();
    ASSERT_EQ(AcisBendEntity(&off.bar, &off.feature), 1);
    EXPECT_TRUE(NoBoxSinceMark());
    ExpectWarped(off.body, static_cast<BODY*>(AcisGetEntity(&off.feature)),
                 [](const SPAposition& p) { return Bent(p, 12, -1); });

    // Mode 0 with the root on the bar: the region point lies on the bend plane and is refused; the bend
    // without it binds, and no box is shown.
    BendFixture on(Vec3{2, 0.5, 0}, 0);
    MarkBoxes();
    ASSERT_EQ(AcisBendEntity(&on.bar, &on.feature), 1);
    EXPECT_TRUE(NoBoxSinceMark());
    ExpectWarped(on.body, static_cast<BODY*>(AcisGetEntity(&on.feature)),
                 [](const SPAposition& p) { return Bent(p, 2, 1); });
}

TEST_F(AcisWarpTest, ABendRefusedTwiceWarnsOnceAndKeepsTheBody) {
    BendFixture bad(Vec3{2, 0.5, 0}, 0, 0.0);
    BODY* kept = BoxAt(0, 0, 0, 1, 1, 1);
    AcisAttachBody(&bad.feature, kept, 0);
    // One answer for the mark and one for the warning: a second warning would find none left.
    MarkBoxes();
    EXPECT_EQ(AcisBendEntity(&bad.bar, &bad.feature), 0);
    EXPECT_FALSE(NoBoxSinceMark());
    EXPECT_EQ(AcisGetEntity(&bad.feature), kept);
    SYS_EndScriptedAnswers();
}

} // namespace
