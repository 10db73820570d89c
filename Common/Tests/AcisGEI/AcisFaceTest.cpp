// Face queries and face evaluation: kind codes and defining data, neighbours, trimming, positions,
// nearest points, curvatures and iso-curves.
#include "AcisGEI/AcisFace.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisSrf.h"
#include "AcisTestSupport.h"
#include "Curves/CurveEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Vec3.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/FaceOps.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using AcisFaceTest = AcisTest;

// The first face of the body whose surface is of the kind.
ENTITY* FaceOfKind(ENTITY* body, int kind) {
    for (ENTITY* f : Faces(body))
        if (static_cast<FACE*>(f)->geometry() && static_cast<FACE*>(f)->geometry()->identity(2) == kind)
            return f;
    return nullptr;
}

// A one-face B-spline sheet: count u x count v control points of the degrees on clamped uniform knots over
// 0 ... 1, z lifted by `lift` at the inner points.
BODY* SplineSheet(int degreeU, int degreeV, int countU, int countV, double lift = 0.5) {
    std::vector<SPAposition> points;
    for (int i = 0; i < countU; ++i)
        for (int j = 0; j < countV; ++j) {
            const bool inner = i > 0 && j > 0 && i < countU - 1 && j < countV - 1;
            points.emplace_back(3.0 * i / (countU - 1), 2.0 * j / (countV - 1), inner ? lift : 0.0);
        }
    auto knots = [](int count, int degree) {
        std::vector<double> k;
        const int spans = count - degree;
        for (int i = 0; i <= degree; ++i)
            k.push_back(0);
        for (int i = 1; i < spans; ++i)
            k.push_back(double(i) / spans);
        for (int i = 0; i <= degree; ++i)
            k.push_back(1);
        return k;
    };
    const std::vector<double> ku = knots(countU, degreeU), kv = knots(countV, degreeV);
    FACE* face = nullptr;
    EXPECT_TRUE(api_mk_fa_spl_ctrlpts(degreeU, 0, 0, 0, countU, degreeV, 0, 0, 0, countV, points.data(),
                                      nullptr, SPAresabs, int(ku.size()), ku.data(), int(kv.size()),
                                      kv.data(), SPAresabs, face)
                    .ok());
    BODY* sheet = nullptr;
    FACE* faces[1] = {face};
    EXPECT_TRUE(api_mk_by_faces(nullptr, 1, faces, sheet).ok());
    return sheet;
}

// A sheet of one copied face of the body.
BODY* SheetOf(ENTITY* face) {
    BODY* sheet = nullptr;
    FACE* faces[1] = {static_cast<FACE*>(face)};
    EXPECT_TRUE(api_sheet_from_ff(1, faces, sheet).ok());
    return sheet;
}

// ---- Face queries ----

TEST_F(AcisFaceTest, KindCodesGiveTheDefiningPointAndDirectionOfEachSurface) {
    // A cylinder along z from the origin, its body turned a quarter about x and moved: its axis then runs
    // along -y from (5, 0, 0).
    BODY* cylinder = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 3), 1, 1, 1, nullptr, cylinder).ok());
    ASSERT_TRUE(api_apply_transf(cylinder, rotate_transf(kPi / 2, SPAvector(1, 0, 0))).ok());
    ASSERT_TRUE(api_apply_transf(cylinder, translate_transf(SPAvector(5, 0, 0))).ok());
    SolidEntity drum;
    AcisAttachBody(&drum, cylinder, 0);
    Vec3 point, direction;
    double r1 = 9, r2 = 9;
    ASSERT_EQ(AcisGetFaceGeometry(&drum, AcisGetId(FaceOfKind(cylinder, CONE_TYPE)), &point, &direction, &r1,
                                  &r2, nullptr),
              kFaceCone);
    ExpectPoint(point, 5, 0, 0);
    EXPECT_NEAR(std::fabs(direction.y), 1.0, 1e-9);
    EXPECT_NEAR(direction.x, 0, 1e-9);
    EXPECT_NEAR(direction.z, 0, 1e-9);
    EXPECT_EQ(r1, 0);
    EXPECT_EQ(r2, 0);

    // A plane of a moved box: point and normal in the box's own coordinates.
    BODY* box = BoxAt(0, 0, 0, 1, 2, 3);
    ASSERT_TRUE(api_apply_transf(box, translate_transf(SPAvector(10, 0, 0))).ok());
    SolidEntity block;
    AcisAttachBody(&block, box, 0);
    ENTITY* top = nullptr;
    for (ENTITY* f : Faces(box))
        if (FaceAtHeight(f, 3))
            top = f;
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(AcisGetFaceGeometry(&block, AcisGetId(top), &point, &direction, &r1, &r2, nullptr), kFacePlane);
    EXPECT_NEAR(point.z, 3, 1e-9);
    EXPECT_TRUE(point.x > -1e-9 && point.x < 1 + 1e-9) << point.x;
    ExpectPoint(direction, 0, 0, 1);

    BODY* sphere = nullptr;
    ASSERT_TRUE(api_solid_sphere(SPAposition(1, 2, 3), 2, sphere).ok());
    ASSERT_TRUE(api_apply_transf(sphere, translate_transf(SPAvector(0, 0, 1))).ok());
    SolidEntity ball;
    AcisAttachBody(&ball, sphere, 0);
    ASSERT_EQ(AcisGetFaceGeometry(&ball, -1, &point, &direction, &r1, &r2, nullptr), kFaceSphere);
    ExpectPoint(point, 1, 2, 4);
    ExpectPoint(direction, 0, 0, 0);

    BODY* torus = nullptr;
    ASSERT_TRUE(api_solid_torus(SPAposition(0, 0, 1), 3, 1, torus).ok());
    SolidEntity ring;
    AcisAttachBody(&ring, torus, 0);
    int32_t count = 0;
    ASSERT_EQ(AcisGetFaceGeometry(&ring, -1, &point, &direction, &r1, &r2, &count), kFaceTorus);
    ExpectPoint(point, 0, 0, 1);
    EXPECT_EQ(count, 1);

    SurfaceEntity patch;
    AcisAttachBody(&patch, SplineSheet(3, 3, 4, 4), 0);
    point = Vec3{7, 7, 7};
    ASSERT_EQ(AcisGetFaceGeometry(&patch, -1, &point, &direction, &r1, &r2, nullptr), kFaceOther);
    ExpectPoint(point, 0, 0, 0);
    ExpectPoint(direction, 0, 0, 0);

    // No such face, a missing output, no body.
    EXPECT_EQ(AcisGetFaceGeometry(&block, 98765, &point, &direction, &r1, &r2, nullptr), kFaceNoAnswer);
    EXPECT_EQ(AcisGetFaceGeometry(&block, -1, &point, &direction, nullptr, &r2, nullptr), kFaceNoAnswer);
    SolidEntity empty;
    EXPECT_EQ(AcisGetFaceGeometry(&empty, -1, &point, &direction, &r1, &r2, nullptr), kFaceNoAnswer);

    // Id -1 with a count: the first face and the body's face count.
    count = 0;
    EXPECT_EQ(AcisGetFaceGeometry(&block, -1, &point, &direction, &r1, &r2, &count), kFacePlane);
    EXPECT_EQ(count, 6);
    int32_t faces = 0;
    EXPECT_EQ(AcisCountFaces(&block, &faces), 1);
    EXPECT_EQ(faces, 6);
    faces = 42;
    EXPECT_EQ(AcisCountFaces(&empty, &faces), 0);
    EXPECT_EQ(faces, 42);
}

TEST_F(AcisFaceTest, ANeighbourIsTheOtherFaceAtTheFirstEdge) {
    SolidEntity block;
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    AcisAttachBody(&block, box, 0);
    ENTITY* face = Faces(box)[0];
    int32_t edgeId = 0, neighbour = 0;
    ASSERT_EQ(AcisGetFaceNeighbour(&block, AcisGetId(face), &edgeId, &neighbour), 1);
    ENTITY_LIST edges;
    api_get_edges(face, edges);
    EXPECT_EQ(edgeId, AcisGetId(edges[0]));
    int32_t first = 0, second = 0;
    ASSERT_EQ(AcisEdgeFaceIds(static_cast<EDGE*>(edges[0]), &first, &second), 1);
    EXPECT_EQ(neighbour, first == AcisGetId(face) ? second : first);

    // A sheet's border edge has one face: the edge id is set, no neighbour.
    SurfaceEntity patch;
    AcisAttachBody(&patch, SplineSheet(3, 3, 4, 4), 0);
    const int32_t patchFace = AcisGetId(Faces(AcisGetEntity(&patch))[0]);
    EXPECT_EQ(AcisGetFaceNeighbour(&patch, patchFace, &edgeId, &neighbour), 0);
    EXPECT_NE(edgeId, 0);
    EXPECT_EQ(neighbour, 0);
}

TEST_F(AcisFaceTest, TrimmedFacesAreToldFromPlainPatches) {
    // The top of a block with a hole through it: one face, two loops.
    BODY* box = BoxAt(0, 0, 0, 4, 4, 1);
    BODY* drill = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(2, 2, -1), SPAposition(2, 2, 2), 1, 1, 1, nullptr, drill).ok());
    ASSERT_TRUE(api_subtract(drill, box).ok());
    ENTITY* top = nullptr;
    for (ENTITY* f : Faces(box))
        if (FaceAtHeight(f, 1))
            top = f;
    ASSERT_NE(top, nullptr);
    // Half a cylinder: its curved face is bounded by half circles.
    BODY* half = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 1, 1, 1, nullptr, half).ok());
    ASSERT_TRUE(api_subtract(BoxAt(-2, -2, -1, 4, 2, 4), half).ok());
    // A whole cylinder's side: full circles, decided by its corners.
    BODY* whole = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 1, 1, 1, nullptr, whole).ok());
    BODY* plain = BoxAt(0, 0, 0, 1, 1, 1);

    struct Case {
        const char* name;
        BODY* sheet;
        int16_t trimmed;
        int32_t loops;
    } cases[] = {
        {"face with a hole", SheetOf(top), 1, 2},
        {"bicubic patch", SplineSheet(3, 3, 4, 4), 0, 1},
        {"bilinear patch", SplineSheet(1, 3, 2, 4), 1, 1},
        {"half cylinder", SheetOf(FaceOfKind(half, CONE_TYPE)), 1, 1},
        {"plane", SheetOf(Faces(plain)[0]), 1, 1},
    };
    for (const Case& c : cases) {
        SurfaceEntity surface;
        AcisAttachBody(&surface, c.sheet, 0);
        int32_t loops = -1;
        EXPECT_EQ(AcisIsFaceTrimmed(&surface, &loops), c.trimmed) << c.name;
        EXPECT_EQ(loops, c.loops) << c.name;
    }
    EXPECT_EQ(AcisConeHasOpenArc(static_cast<FACE*>(FaceOfKind(whole, CONE_TYPE))), 0);
    EXPECT_EQ(AcisConeHasOpenArc(static_cast<FACE*>(FaceOfKind(half, CONE_TYPE))), 1);
    for (BODY* b : {box, half, whole, plain})
        api_del_entity(b);
    SurfaceEntity nothing;
    EXPECT_EQ(AcisIsFaceTrimmed(&nothing, nullptr), 0);
    EXPECT_EQ(AcisIsFaceTrimmed(nullptr, nullptr), 0);
}

// ---- Face evaluation ----

TEST_F(AcisFaceTest, NormalisedParametersRunAcrossTheParameterBox) {
    SurfaceEntity patch;
    BODY* sheet = SplineSheet(3, 3, 4, 4);
    AcisAttachBody(&patch, sheet, 0);
    auto* face = static_cast<FACE*>(Faces(sheet)[0]);
    const surface& s = face->geometry()->equation();
    const SPAposition middle = s.eval_position(SPApar_pos(0.5, 0.5));
    const SPAunit_vector up = s.eval_normal(SPApar_pos(0.5, 0.5));
    Vec3 point, normal;
    ASSERT_EQ(AcisEvalFaceAtParam(&patch, 0.5, 0.5, &point, &normal, 1), 1);
    ExpectPoint(point, middle.x(), middle.y(), middle.z());
    ExpectPoint(normal, up.x(), up.y(), up.z());
    // Unnormalised, the face's own parameters: the corner (1, 1).
    ASSERT_EQ(AcisEvalFaceAtParam(&patch, 1, 1, &point, &normal, 0), 1);
    ExpectPoint(point, 3, 2, 0);

    // Reversed, the normal turns; moved, the position follows the body's transform.
    ASSERT_TRUE(api_reverse_face(face).ok());
    ASSERT_TRUE(api_apply_transf(sheet, translate_transf(SPAvector(0, 0, 5))).ok());
    ASSERT_EQ(AcisEvalFaceAtParam(&patch, 0.5, 0.5, &point, &normal, 1), 1);
    ExpectPoint(point, middle.x(), middle.y(), middle.z() + 5);
    ExpectPoint(normal, -up.x(), -up.y(), -up.z());

    SurfaceEntity nothing;
    EXPECT_EQ(AcisEvalFaceAtParam(&nothing, 0.5, 0.5, &point, &normal, 1), 0);
}

TEST_F(AcisFaceTest, TheNearestFaceGivesItsPointAndDerivatives) {
    SolidEntity block;
    BODY* box = BoxAt(0, 0, 0, 2, 2, 2);
    ASSERT_TRUE(api_apply_transf(box, translate_transf(SPAvector(10, 0, 0))).ok());
    AcisAttachBody(&block, box, 0);
    const double above[3] = {11, 1, 5};
    Vec3 closest, du, dv;
    AcisClosestPointOnFace(&block, above, 0, &closest, &du, &dv);
    ExpectPoint(closest, 11, 1, 2);
    // The derivatives span the top face's plane, in the body's own coordinates.
    EXPECT_NEAR(du.z, 0, 1e-9);
    EXPECT_NEAR(dv.z, 0, 1e-9);
    EXPECT_GT(std::fabs(du.x * dv.y - du.y * dv.x), 1e-6);

    // One face alone: the bottom, however near the top is.
    ENTITY* bottom = nullptr;
    for (ENTITY* f : Faces(box))
        if (FaceAtHeight(f, 0))
            bottom = f;
    AcisClosestPointOnFace(&block, above, AcisGetId(bottom), &closest, &du, &dv);
    ExpectPoint(closest, 11, 1, 0);

    SolidEntity empty;
    AcisClosestPointOnFace(&empty, above, 0, &closest, &du, &dv);
    ExpectPoint(closest, 0, 0, 0);
    ExpectPoint(du, 0, 0, 0);
}

TEST_F(AcisFaceTest, CurvaturesOfSpheresAndPlanes) {
    BODY* sphere = nullptr;
    ASSERT_TRUE(api_solid_sphere(SPAposition(0, 0, 0), 2, sphere).ok());
    ASSERT_TRUE(api_apply_transf(sphere, translate_transf(SPAvector(5, 0, 0))).ok());
    SolidEntity ball;
    AcisAttachBody(&ball, sphere, 0);
    const Vec3 points[2] = {{7, 0, 0}, {5, 0, 2.5}};
    double pairs[4] = {};
    Vec3 directions[2];
    AcisFaceCurvatures(&ball, 2, pairs, points, nullptr, directions);
    for (double k : pairs)
        EXPECT_NEAR(k, 0.5, 1e-9);
    EXPECT_NEAR(directions[0].Length(), 1.0, 1e-9);

    SolidEntity block;
    AcisAttachBody(&block, BoxAt(0, 0, 0, 1, 1, 1), 0);
    const Vec3f floats[1] = {{0.5f, 0.5f, 1.0f}};
    AcisFaceCurvatures(&block, 1, pairs, nullptr, floats, nullptr);
    EXPECT_EQ(pairs[0], 0.0);
    EXPECT_EQ(pairs[1], 0.0);

    // Without points nothing is touched.
    pairs[0] = 7;
    AcisFaceCurvatures(&block, 1, pairs, nullptr, nullptr, nullptr);
    EXPECT_EQ(pairs[0], 7);
}

// The two ends of each curve of the list, the list then emptied.
std::vector<std::pair<Vec3, Vec3>> TakeEnds(DynArray& curves) {
    std::vector<std::pair<Vec3, Vec3>> ends;
    for (int i = 0; i < curves.GetCount(); ++i) {
        auto* curve = static_cast<CurveEntity*>(curves.At(i));
        auto* edge = static_cast<EDGE*>(AcisGetEntity(curve));
        Vec3 a{0, 0, 0}, b{0, 0, 0};
        EXPECT_EQ(AcisEvalEdgeAt(edge, 0, &a, nullptr), 1);
        EXPECT_EQ(AcisEvalEdgeAt(edge, 1, &b, nullptr), 1);
        ends.push_back({a, b});
        delete curve;
    }
    while (curves.GetCount())
        curves.RemoveAt(0);
    return ends;
}

TEST_F(AcisFaceTest, IsoCurvesAtTheBoxBordersFollowTheFaceEdges) {
    SurfaceEntity patch;
    BODY* sheet = SplineSheet(3, 3, 4, 4);
    ASSERT_TRUE(api_apply_transf(sheet, translate_transf(SPAvector(0, 0, 1))).ok());
    AcisAttachBody(&patch, sheet, 0);
    DynArray curves;
    // Code 1 at t = 0: along u at v low, from (0, 0) to (3, 0), moved with the body.
    ASSERT_EQ(AcisFaceIsoCurves(&patch, -1, 1, 0.0, &curves), 1);
    auto ends = TakeEnds(curves);
    ASSERT_EQ(ends.size(), 1u);
    ExpectPoint(ends[0].first, 0, 0, 1);
    ExpectPoint(ends[0].second, 3, 0, 1);
    // Code 2 at t = 1: along v at u high.
    ASSERT_EQ(AcisFaceIsoCurves(&patch, -1, 2, 1.0, &curves), 1);
    ends = TakeEnds(curves);
    ASSERT_EQ(ends.size(), 1u);
    ExpectPoint(ends[0].first, 3, 0, 1);
    ExpectPoint(ends[0].second, 3, 2, 1);
    // The sign of the code does not matter.
    ASSERT_EQ(AcisFaceIsoCurves(&patch, -1, -2, 1.0, &curves), 1);
    const auto negative = TakeEnds(curves);
    ASSERT_EQ(negative.size(), 1u);
    ExpectPoint(negative[0].first, 3, 0, 1);
    ExpectPoint(negative[0].second, 3, 2, 1);
    // A middle curve lies inside, lifted by the patch.
    ASSERT_EQ(AcisFaceIsoCurves(&patch, AcisGetId(Faces(sheet)[0]), 1, 0.5, &curves), 1);
    ends = TakeEnds(curves);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0].first.y, 1, 1e-6);

    EXPECT_EQ(AcisFaceIsoCurves(&patch, -1, 3, 0.5, &curves), 0);
    EXPECT_EQ(AcisFaceIsoCurves(&patch, 98765, 1, 0.5, &curves), 0);
    EXPECT_EQ(curves.GetCount(), 0);
}

} // namespace
