// The drafted polygon prism (the slab) and what it is built from: wires through points, covered wires,
// the body check and the body volume.
#include "AcisGEI/AcisSol.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSrf.h"
#include "AcisTestSupport.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Degrees in one radian. The slab takes its draft in degrees while std::atan gives radians, so a
// computed draft is multiplied by this.
constexpr double kDegrees = 57.29577951308232;

using AcisSolExtrudeTest = AcisTest;

TEST_F(AcisSolExtrudeTest, WireThroughPointsSkipsRepeatsAndClosesOnTheFirstPoint) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        int16_t close;
        size_t edges;
    };
    // Distinct points decide the edge count. In the first case the third point is 1e-6 from the
    // second and is dropped, so four points give two edges. In the last case the end point is
    // 0.0005 from the first and counts as it, so the closed wire has three edges, not four.
    const Case cases[] = {
        {"open, a repeat skipped", {{0, 0, 0}, {1, 0, 0}, {1, 0.000001, 0}, {1, 1, 0}}, 0, 2},
        {"closed by a last edge back", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 1, 3},
        {"closed on a last point near the first", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.0005, 0, 0}}, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BODY* wire = nullptr;
        ASSERT_EQ(
            AcisMakeWireFromPoints(c.points.data(), static_cast<int32_t>(c.points.size()), c.close, &wire),
            1);
        EXPECT_EQ(Edges(wire).size(), c.edges);
        ENTITY_LIST vertices;
        api_get_vertices(wire, vertices);
        // Neighbouring edges share their end vertex, so a closed wire has as many vertices as
        // edges and an open one has one more. Separate vertices on the same spot would show up
        // here as a higher count.
        EXPECT_EQ(static_cast<size_t>(vertices.count()), c.close ? c.edges : c.edges + 1);
        api_del_entity(wire);
    }
    BODY* wire = nullptr;
    EXPECT_EQ(AcisMakeWireFromPoints(nullptr, 0, 1, &wire), 0);
    EXPECT_EQ(wire, nullptr);
}

TEST_F(AcisSolExtrudeTest, CoveredWireFacesTheGivenDirection) {
    const Vec3 square[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    // The square runs counter-clockwise seen from +z both times, so the face has to follow the
    // direction passed in, not the winding of the points.
    for (double z : {1.0, -1.0}) {
        SCOPED_TRACE(z);
        BODY* wire = nullptr;
        ASSERT_EQ(AcisMakeWireFromPoints(square, 4, 1, &wire), 1);
        FACE* face = nullptr;
        ASSERT_EQ(AcisCoverWires(wire, Vec3{0, 0, z}, &face), 1);
        ASSERT_NE(face, nullptr);
        EXPECT_NEAR(planar_face_normal(face).z(), z, 1e-12);
        EXPECT_EQ(face->sides(), DOUBLE_SIDED);
        api_del_entity(wire);
    }
    // A wire that does not lie in a plane: one report with no entity named.
    const Vec3 bent[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 1}, {0, 2, 0}};
    BODY* wire = nullptr;
    ASSERT_EQ(AcisMakeWireFromPoints(bent, 4, 1, &wire), 1);
    // The answer is queued before the call because the report box comes up inside it.
    SYS_ScriptBoxAnswer(SysButtonOk);
    FACE* face = nullptr;
    EXPECT_EQ(AcisCoverWires(wire, Vec3{0, 0, 1}, &face), 0);
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), std::u16string(u"the wire could not be covered with a face"));
    api_del_entity(wire);
}

TEST_F(AcisSolExtrudeTest, BodyVolumeAndCheck) {
    BODY* box = BoxAt(5, 0, 0, 1, 2, 3);
    double volume = 0;
    EXPECT_EQ(AcisGetBodyVolume(box, &volume), 1);
    EXPECT_NEAR(volume, 6, 1e-9);
    EXPECT_EQ(AcisCheckBody(box), 1);
    // A null body fails and also overwrites the 6 left by the call above with -1, so a stale
    // volume cannot pass for a result.
    EXPECT_EQ(AcisGetBodyVolume(nullptr, &volume), 0);
    EXPECT_EQ(volume, -1.0);
    api_del_entity(box);

    // A covered bow tie crosses itself: the check finds it, and the log it leaves says so.
    const Vec3 bow[] = {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}};
    BODY* sheet = nullptr;
    ASSERT_EQ(AcisMakeWireFromPoints(bow, 4, 1, &sheet), 1);
    FACE* face = nullptr;
    // The edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1), yet covering succeeds because the
    // points share a plane. A covered wire may therefore still fail the body check.
    ASSERT_EQ(AcisCoverWires(sheet, Vec3{0, 0, 1}, &face), 1);
    // Starts at 1 so that the 0 expected below can only have been written by the call.
    int16_t warning = 1;
    EXPECT_EQ(AcisCheckEntity(sheet, &warning, nullptr), 0);
    EXPECT_EQ(warning, 0);
    EXPECT_EQ(AcisScanCheckLog(&warning), 1);
    api_del_entity(sheet);
}

// Outline, normal, height and draft are the input; the volume and the z range are the expected
// result. The tests of refused builds leave the expected values at 0 and do not read them.
struct SlabCase {
    const char* name;
    std::vector<Vec3> outline;
    Vec3 normal;
    double height, draftDegrees;
    double volume;
    double lowZ, highZ;
};

// A frustum of square ends with sides a and b, h apart.
double Frustum(double a, double b, double h) {
    // Side 2 growing to 3 over a height of 3 gives 3 / 3 * (4 + 9 + 6) = 19; shrinking to 1 gives
    // 4 + 1 + 2 = 7. With equal sides it reduces to the prism a * a * h.
    return h / 3 * (a * a + b * b + a * b);
}

// Only fills in the solid; the body comes from AcisExtrudePolygonSolid. For a slab yAxis holds the
// direction of extrusion, not an axis within the outline's plane.
std::unique_ptr<SolidEntity> MakeSlab(const SlabCase& c) {
    auto slab = std::make_unique<SolidEntity>();
    slab->attributes.subtype = 110;
    slab->SetPoints(c.outline.data(), static_cast<int32_t>(c.outline.size()));
    slab->yAxis = c.normal;
    slab->paramValues[0] = c.height;
    slab->paramValues[1] = c.draftDegrees;
    return slab;
}

// The last point repeats the first, while the clockwise outline below leaves it out; both must
// give the same slab. The area is 4, hence the volume 12 at height 3.
const std::vector<Vec3> kSquare = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}};
const std::vector<Vec3> kClockwiseSquare = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};

TEST_F(AcisSolExtrudeTest, SlabVolumesAndPlacement) {
    const double draft = std::atan(1.0 / 6) * kDegrees; // half a unit in per side over a height of 3
    const SlabCase cases[] = {
        {"square slab", kSquare, {0, 0, 1}, 3, 0, 12, 0, 3},
        {"outline turned the other way", kClockwiseSquare, {0, 0, 1}, 3, 0, 12, 0, 3},
        {"normal downwards", kSquare, {0, 0, -1}, 3, 0, 12, -3, 0},
        {"negative thickness", kSquare, {0, 0, 1}, -3, 0, 12, -3, 0},
        {"unscaled normal", kSquare, {0, 0, 5}, 3, 0, 12, 0, 3},
        {"drafted outward", kSquare, {0, 0, 1}, 3, draft, Frustum(2, 3, 3), 0, 3},
        {"drafted outward, outline turned", kClockwiseSquare, {0, 0, 1}, 3, draft, Frustum(2, 3, 3), 0, 3},
        {"drafted inward", kSquare, {0, 0, 1}, 3, -draft, Frustum(2, 1, 3), 0, 3},
    };
    for (const SlabCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto slab = MakeSlab(c);
        ASSERT_EQ(AcisExtrudePolygonSolid(slab.get()), 1);
        ASSERT_NE(slab->body, nullptr);
        EXPECT_NEAR(Volume(slab->body), c.volume, 1e-6);
        const SPAbox box = get_body_box(slab->body, nullptr, 1);
        EXPECT_NEAR(box.low().z(), c.lowZ, 1e-6);
        EXPECT_NEAR(box.high().z(), c.highZ, 1e-6);
        // Four sides and two ends. The repeated closing point of kSquare must not add a sliver of
        // a seventh face.
        EXPECT_EQ(Faces(slab->body).size(), 6u);
        for (int32_t id : FaceIds(slab->body))
            EXPECT_GT(id, 0);
    }
}

TEST_F(AcisSolExtrudeTest, RefusedSweepWarnsOnceNamingTheSlabAndKeepsItsBody) {
    auto slab = MakeSlab({"", kSquare, {0, 0, 1}, 3, 0, 0, 0, 0});
    ASSERT_EQ(AcisExtrudePolygonSolid(slab.get()), 1);
    BODY* before = slab->body;
    const std::vector<int32_t> faces = FaceIds(before);
    const std::vector<int32_t> edges = EdgeIds(before);

    NoBoxesFromHereOn();
    // Narrowing by 3 units per side over the height leaves no outline to sweep to.
    slab->paramValues[1] = -45;
    // At 45 degrees each side moves in by the full height of 3, and the square is only 2 wide.
    // Exactly one box is expected, so one answer is queued.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisExtrudePolygonSolid(slab.get()), 0);
    String expected;
    expected.AssignNarrow(find_err_mess(KERN_SWEEP_FAILED));
    expected.AppendFormat(u":%s", slab->GetNameText());
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), Text(expected));
    // The same pointer shows that the old body is still attached; the ids and the volume below
    // show that it was not altered in place either.
    EXPECT_EQ(slab->body, before);
    EXPECT_EQ(FaceIds(slab->body), faces);
    EXPECT_EQ(EdgeIds(slab->body), edges);
    EXPECT_NEAR(Volume(slab->body), 12, 1e-6);
}

TEST_F(AcisSolExtrudeTest, OutlineWithoutAFaceBuildsNothingAndSaysNothing) {
    // No answer is scripted in this test: an outline that gives no face is a quiet failure, unlike
    // the refused sweep above.
    NoBoxesFromHereOn();
    const SlabCase cases[] = {
        {"points on a line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 0, 1}, 1, 0, 0, 0, 0},
        {"outline out of its plane", {{0, 0, 0}, {2, 0, 0}, {2, 2, 1}, {0, 2, 0}}, {0, 0, 1}, 1, 0, 0, 0, 0},
        {"no points", {}, {0, 0, 1}, 1, 0, 0, 0, 0},
    };
    for (const SlabCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto slab = MakeSlab(c);
        EXPECT_EQ(AcisExtrudePolygonSolid(slab.get()), 0);
        EXPECT_EQ(slab->body, nullptr);
    }
    // The failures above must leave error reporting switched on, or later calls would fail
    // silently too.
    EXPECT_EQ(gAcisReportErrors, 1);
    EXPECT_EQ(AcisExtrudePolygonSolid(nullptr), 0);
}

} // namespace
