// Picking faces and edges of bodies, along rays and nearest to points, and evaluating faces, for bodies in
// place and placed by a transform.
#include "AcisGEI/AcisPick.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Solids/SolidEntity.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using AcisPickTest = AcisTest;

// A solid holding a box from (0, 0, 0) to (w, d, h), its faces and edges numbered.
void MakeBox(SolidEntity& solid, double w, double d, double h) {
    AcisAttachBody(&solid, BoxAt(0, 0, 0, w, d, h), 1);
}

TEST_F(AcisPickTest, NearestFaceByIdAndOnAFace) {
    SolidEntity solid;
    MakeBox(solid, 2, 2, 2);
    ENTITY* body = AcisGetEntity(&solid);
    ASSERT_NE(body, nullptr);
    Vec3 out{9, 9, 9};
    double u = 0, v = 0;
    int32_t id = 17;
    ASSERT_EQ(FaceIds(body).size(), 6u);
    for (int32_t faceId : FaceIds(body))
        ASSERT_NE(faceId, 17);
    EXPECT_EQ(AcisPickFace(body, Vec3{1, 1, 5}, out, &u, &v, &id), 0);
    EXPECT_EQ(id, 17);

    // A point on the top face: that face at once, at distance 0, with the (u, v) that evaluate back to it.
    const Vec3 onTop{0.5, 1.5, 2};
    id = -1;
    ASSERT_EQ(AcisPickFace(body, onTop, out, &u, &v, &id), 1);
    ExpectNear(out, onTop);
    Vec3 position, normal;
    ASSERT_EQ(AcisEvalFace(body, id, u, v, position, normal), 1);
    ExpectNear(position, onTop);
    ExpectNear(normal, Vec3{0, 0, 1});

    // With an id only that face is searched, however near another is.
    const int32_t topId = id;
    ASSERT_EQ(AcisPickEntity(&solid, Vec3{1, 1, -3}, out, &u, &v, &id), 1);
    EXPECT_EQ(id, topId);
    EXPECT_NEAR(out.z, 2, 1e-9);
}

TEST_F(AcisPickTest, FaceEvaluationByRelativeAndAbsoluteParameters) {
    SolidEntity solid;
    MakeBox(solid, 4, 2, 6);
    ENTITY* body = AcisGetEntity(&solid);
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    ASSERT_GT(faces.count(), 0);
    const SPAbox box = get_face_box(static_cast<FACE*>(faces[0]));
    const Vec3 middle{box.mid().x(), box.mid().y(), box.mid().z()};

    Vec3 position, normal;
    ASSERT_EQ(AcisEvalFace(body, -1, 1000.5, 1000.5, position, normal), 1);
    ExpectNear(position, middle);
    // One value below 1000 makes both absolute: the surface far outside the face, still in its plane.
    ASSERT_EQ(AcisEvalFace(body, -1, 1000, 999, position, normal), 1);
    EXPECT_GT((position - middle).Length(), 900);
    EXPECT_NEAR((position - middle).x * normal.x + (position - middle).y * normal.y +
                    (position - middle).z * normal.z,
                0, 1e-6);
    EXPECT_EQ(AcisEvalFace(body, 12345, 1000.5, 1000.5, position, normal), 0);
    EXPECT_EQ(AcisEvalEntityFace(nullptr, -1, 0, 0, position, normal), 0);
}

TEST_F(AcisPickTest, RayPicksOfStraightAndCircularEdges) {
    SolidEntity box;
    MakeBox(box, 2, 2, 2);
    Vec3 points[2] = {{9, 9, 9}, {9, 9, 9}};
    Vec3 normal;
    int32_t id = -1;
    // The ray passes just beside the bottom front edge (y = 0, z = 0), within the radius.
    ASSERT_EQ(AcisRayPickFace(&box, 2, Vec3{0, 0, 1}, Vec3{0.5, -0.0005, -10}, 0.001, points, normal, nullptr,
                              nullptr, &id),
              2);
    ExpectNear(points[0], Vec3{0.5, 0, 0});
    ExpectNear(points[1], Vec3{1, 0, 0});
    EXPECT_NE(AcisFindEdgeById(AcisGetEntity(&box), id, 0), nullptr);
    ExpectNear(normal, Vec3{0, 0, 1});

    SolidEntity cylinder;
    BODY* body = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 1, 1, 1, nullptr, body).ok());
    AcisAttachBody(&cylinder, body, 1);
    points[1] = Vec3{9, 9, 9};
    ASSERT_EQ(AcisRayPickFace(&cylinder, 2, Vec3{0, 1, 0}, Vec3{0, -10, 0}, 0.001, points, normal, nullptr,
                              nullptr, &id),
              1);
    ExpectNear(points[0], Vec3{0, -1, 0});
    ExpectNear(points[1], Vec3{9, 9, 9});
    // Far from every edge: nothing.
    EXPECT_EQ(AcisRayPickFace(&box, 2, Vec3{0, 0, 1}, Vec3{1, 1, -10}, 0.001, points, normal, nullptr,
                              nullptr, &id),
              0);
}

TEST_F(AcisPickTest, EveryFaceAlongARayKeepsItsOwnParameters) {
    SolidEntity solid;
    MakeBox(solid, 2, 2, 2);
    auto* body = static_cast<BODY*>(AcisGetEntity(&solid));
    Vec3 points[20];
    double uv[20][2] = {};
    int32_t ids[20];
    int32_t count = 0;
    Vec3 normal;
    ASSERT_EQ(AcisRayHitFaces(body, Vec3{0.5, 1.5, -10}, Vec3{0, 0, 1}, 0, points, uv, normal, ids, nullptr,
                              &count),
              1);
    ASSERT_EQ(count, 2);
    ExpectNear(normal, Vec3{0, 0, -1});
    for (int k = 0; k < count; ++k) {
        SCOPED_TRACE(k);
        Vec3 position, faceNormal;
        ASSERT_EQ(AcisEvalFace(body, ids[k], uv[k][0], uv[k][1], position, faceNormal), 1);
        ExpectNear(position, points[k]);
    }
}

TEST_F(AcisPickTest, ModeThreeOnlyAnswersForTheGivenFace) {
    SolidEntity solid;
    MakeBox(solid, 2, 2, 2);
    ENTITY* body = AcisGetEntity(&solid);
    Vec3 points[2], normal;
    double u = 0, v = 0;
    int32_t top = -1;
    Vec3 out;
    ASSERT_EQ(AcisPickFace(body, Vec3{1, 1, 2}, out, &u, &v, &top), 1);
    int32_t id = top;
    ASSERT_EQ(AcisRayPickFace(&solid, 3, Vec3{0, 0, -1}, Vec3{1, 1, 10}, 0, points, normal, &u, &v, &id), 1);
    ExpectNear(points[0], Vec3{1, 1, 2});
    ExpectNear(normal, Vec3{0, 0, 1});
    // A ray that meets the body through its sides only.
    EXPECT_EQ(AcisRayPickFace(&solid, 3, Vec3{1, 0, 0}, Vec3{-10, 1, 1}, 0, points, normal, &u, &v, &id), 0);
    EXPECT_EQ(AcisRayPickFace(&solid, 4, Vec3{0, 0, -1}, Vec3{1, 1, 10}, 0, points, normal, &u, &v, &id), 0);
}

TEST_F(AcisPickTest, PlacedBodyAnswersInModelSpaceWithParametersOfItsOwnSurface) {
    SolidEntity plain, placed;
    MakeBox(plain, 2, 2, 2);
    MakeBox(placed, 2, 2, 2);
    ENTITY* body = AcisGetEntity(&placed);
    // A quarter turn about x, then a move: the top face (z = 2) now faces -y, at y = -2 + 10.
    const SPAtransf turn =
        rotate_transf(M_PI / 2, SPAvector(1, 0, 0)) * translate_transf(SPAvector(0, 10, 0));
    ASSERT_TRUE(api_apply_transf(body, turn).ok());
    ASSERT_NE(static_cast<BODY*>(body)->transform(), nullptr);

    Vec3 points[2], normal;
    double u = 0, v = 0, plainU = 0, plainV = 0;
    int32_t id = -1, plainId = -1;
    ASSERT_EQ(AcisRayPickFace(&placed, 1, Vec3{0, 1, 0}, Vec3{0.5, -20, 1.5}, 0, points, normal, &u, &v, &id),
              1);
    ExpectNear(points[0], Vec3{0.5, 8, 1.5});
    ExpectNear(normal, Vec3{0, -1, 0});
    ASSERT_EQ(AcisRayPickFace(&plain, 1, Vec3{0, 0, -1}, Vec3{0.5, 1.5, 20}, 0, points, normal, &plainU,
                              &plainV, &plainId),
              1);
    // Both bodies have the same faces in the same order, under ids of their own.
    const std::vector<int32_t> placedIds = FaceIds(body), plainIds = FaceIds(AcisGetEntity(&plain));
    EXPECT_EQ(std::find(placedIds.begin(), placedIds.end(), id) - placedIds.begin(),
              std::find(plainIds.begin(), plainIds.end(), plainId) - plainIds.begin());
    EXPECT_NEAR(u, plainU, 1e-9);
    EXPECT_NEAR(v, plainV, 1e-9);

    Vec3 position;
    ASSERT_EQ(AcisEvalFace(body, id, u, v, position, normal), 1);
    ExpectNear(position, Vec3{0.5, 8, 1.5});
    ExpectNear(normal, Vec3{0, -1, 0});
    Vec3 out;
    int32_t any = -1;
    ASSERT_EQ(AcisPickFace(body, Vec3{0.5, 7, 1.5}, out, &u, &v, &any), 1);
    EXPECT_EQ(any, id);
    ExpectNear(out, Vec3{0.5, 8, 1.5});
    EXPECT_NEAR(u, plainU, 1e-9);
    EXPECT_NEAR(v, plainV, 1e-9);

    Vec3 vertices[8];
    int32_t count = 0;
    ASSERT_EQ(AcisCollectVertices(&placed, vertices, 8, &count), 1);
    ASSERT_EQ(count, 8);
    for (const Vec3& p : vertices)
        EXPECT_NEAR(p.y, p.y < 9 ? 8 : 10, 1e-9);
}

TEST_F(AcisPickTest, HighlightFindsFacesThenEdgesByExactId) {
    SolidEntity solid;
    MakeBox(solid, 1, 1, 1);
    ENTITY* body = AcisGetEntity(&solid);
    EXPECT_EQ(AcisHighlightSubEntity(FaceIds(body)[2], &solid, 1), 1);
    EXPECT_EQ(AcisHighlightSubEntity(EdgeIds(body)[5], &solid, 0), 1);
    EXPECT_EQ(AcisHighlightSubEntity(EdgeIds(body)[5] + 100000, &solid, 1), 0);
    EXPECT_EQ(AcisHighlightSubEntity(FaceIds(body)[0], nullptr, 1), 0);
}

} // namespace
