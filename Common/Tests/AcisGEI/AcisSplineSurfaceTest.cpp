// NURBS data of faces to and from the surface record, spline and fitted sheets, and sheets of faces.
#include "AcisGEI/AcisSplineSurface.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePointGrid.h"

#include "Kernel/FaceOps.h"

#include <cmath>
#include <vector>

namespace {

using AcisSplineSurfaceTest = AcisTest;

// A record the test frees whatever happens.
struct Grid : SurfacePointGrid {
    Grid() { Clear(); }
    ~Grid() { Free(); }
};

// A bicubic 5 x 4 patch with an inner u knot away from the middle, so that its knots tell.
void FillPatch(SurfacePointGrid& g) {
    g.Clear();
    g.dimension = 3;
    g.countU = 5;
    g.countV = 4;
    g.degreeU = 3;
    g.degreeV = 3;
    g.knotCountU = 9;
    g.knotCountV = 8;
    static double ku[] = {0, 0, 0, 0, 0.3, 1, 1, 1, 1};
    static double kv[] = {0, 0, 0, 0, 2, 2, 2, 2};
    static Vec3 points[20];
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            points[i * 4 + j] = Vec3{double(i), double(j), 0.1 * i * j - 0.2 * (i % 2)};
    g.knotsU = ku;
    g.knotsV = kv;
    g.controlPoints = points;
}

void ExpectSameData(const SurfacePointGrid& a, const SurfacePointGrid& b) {
    ASSERT_EQ(a.degreeU, b.degreeU);
    ASSERT_EQ(a.degreeV, b.degreeV);
    ASSERT_EQ(a.countU, b.countU);
    ASSERT_EQ(a.countV, b.countV);
    ASSERT_EQ(a.knotCountU, b.knotCountU);
    ASSERT_EQ(a.knotCountV, b.knotCountV);
    EXPECT_EQ(a.rationalU, b.rationalU);
    EXPECT_EQ(a.rationalV, b.rationalV);
    for (int i = 0; i < a.knotCountU; ++i)
        EXPECT_NEAR(a.knotsU[i], b.knotsU[i], 1e-12) << i;
    for (int i = 0; i < a.knotCountV; ++i)
        EXPECT_NEAR(a.knotsV[i], b.knotsV[i], 1e-12) << i;
    for (int i = 0; i < a.countU * a.countV; ++i) {
        EXPECT_NEAR(a.controlPoints[i].x, b.controlPoints[i].x, 1e-9) << i;
        EXPECT_NEAR(a.controlPoints[i].y, b.controlPoints[i].y, 1e-9) << i;
        EXPECT_NEAR(a.controlPoints[i].z, b.controlPoints[i].z, 1e-9) << i;
        if (a.weights && b.weights) {
            EXPECT_NEAR(a.weights[i], b.weights[i], 1e-12) << i;
        }
    }
}

TEST_F(AcisSplineSurfaceTest, ADumpedSurfaceRebuildsWithTheSameData) {
    SurfacePointGrid patch;
    FillPatch(patch);
    SurfaceEntity built;
    ASSERT_EQ(AcisSurfaceFromControlPoints(&patch, &built), 1);
    ASSERT_NE(AcisGetEntity(&built), nullptr);
    EXPECT_NE(AcisGetId(Faces(AcisGetEntity(&built))[0]), 0);

    Grid dumped;
    ASSERT_EQ(AcisDumpSplineSurface(&built, &dumped), 1);
    EXPECT_EQ(dumped.dimension, 3);
    ExpectSameData(patch, dumped);
    // Not rational: every weight 1.0.
    EXPECT_EQ(dumped.rationalU + dumped.rationalV, 0);
    for (int i = 0; i < dumped.countU * dumped.countV; ++i)
        EXPECT_EQ(dumped.weights[i], 1.0);

    // A rational surface: the side of a cylinder, converted, keeps its weights through a rebuild.
    SolidEntity drum;
    BODY* cylinder = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 1, 1, 1, nullptr, cylinder).ok());
    AcisAttachBody(&drum, cylinder, 0);
    Grid side;
    ASSERT_EQ(AcisDumpSplineSurface(&drum, &side), 1);
    // The solid's own body keeps its analytic faces.
    int kinds = 0;
    for (ENTITY* f : Faces(cylinder))
        kinds += static_cast<FACE*>(f)->geometry()->identity(2) == SPLINE_TYPE;
    EXPECT_EQ(kinds, 0);
    SurfaceEntity rebuilt;
    ASSERT_EQ(AcisSurfaceFromControlPoints(&side, &rebuilt), 1);
    Grid again;
    ASSERT_EQ(AcisDumpSplineSurface(&rebuilt, &again), 1);
    ExpectSameData(side, again);

    // Replacing needs a body to replace.
    SurfaceEntity empty;
    EXPECT_EQ(AcisReplaceSurfaceFromControlPoints(&empty, &patch), 0);
    EXPECT_EQ(AcisGetEntity(&empty), nullptr);
    EXPECT_EQ(AcisReplaceSurfaceFromControlPoints(&built, &patch), 1);
}

TEST_F(AcisSplineSurfaceTest, ADumpOfAMovedBodyIsInModelCoordinates) {
    SurfacePointGrid patch;
    FillPatch(patch);
    SurfaceEntity built;
    ASSERT_EQ(AcisSurfaceFromControlPoints(&patch, &built), 1);
    ASSERT_TRUE(api_apply_transf(AcisGetEntity(&built), translate_transf(SPAvector(0, 0, 10))).ok());
    Grid dumped;
    ASSERT_EQ(AcisDumpSplineSurface(&built, &dumped), 1);
    EXPECT_NEAR(dumped.controlPoints[7].z, patch.controlPoints[7].z + 10, 1e-9);
    EXPECT_EQ(static_cast<BODY*>(AcisGetEntity(&built))->transform(), nullptr);
}

TEST_F(AcisSplineSurfaceTest, AFittedSheetPassesNearItsPoints) {
    std::vector<double> points;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            points.push_back(i);
            points.push_back(j);
            points.push_back(std::sin(i * 0.9) * std::cos(j * 0.7));
        }
    SurfaceEntity fitted;
    ASSERT_EQ(AcisFitSurface(4, 4, 0.1, points.data(), &fitted), 1);
    for (int k = 0; k < 16; ++k) {
        Vec3 closest, du, dv;
        AcisClosestPointOnFace(&fitted, &points[3 * k], 0, &closest, &du, &dv);
        const double dx = closest.x - points[3 * k], dy = closest.y - points[3 * k + 1],
                     dz = closest.z - points[3 * k + 2];
        EXPECT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), 0.1) << k;
    }
    EXPECT_EQ(AcisFitSurface(1, 4, 0.1, points.data(), &fitted), 0);
}

TEST_F(AcisSplineSurfaceTest, FacesBecomeNumberedSheets) {
    SolidEntity block;
    AcisAttachBody(&block, BoxAt(0, 0, 0, 1, 2, 3), 0);
    DynArray sheets;
    ASSERT_EQ(AcisFacesToSheet(&block, &sheets), 1);
    ASSERT_EQ(sheets.GetCount(), 6);
    for (int i = 0; i < sheets.GetCount(); ++i) {
        auto* sheet = static_cast<BODY*>(sheets.At(i));
        ASSERT_EQ(Faces(sheet).size(), 1u);
        EXPECT_NE(AcisGetId(Faces(sheet)[0]), 0);
        for (ENTITY* e : Edges(sheet))
            EXPECT_NE(AcisGetId(e), 0);
        api_del_entity(sheet);
    }

    SolidEntity ring;
    ring.attributes.subtype = 150;
    BODY* torus = nullptr;
    ASSERT_TRUE(api_solid_torus(SPAposition(0, 0, 0), 3, 1, torus).ok());
    AcisAttachBody(&ring, torus, 0);
    DynArray halves;
    ASSERT_EQ(AcisFacesToSheet(&ring, &halves), 1);
    ASSERT_EQ(halves.GetCount(), 2);
    for (int i = 0; i < halves.GetCount(); ++i) {
        auto* sheet = static_cast<BODY*>(halves.At(i));
        ASSERT_EQ(Faces(sheet).size(), 1u);
        EXPECT_EQ(static_cast<FACE*>(Faces(sheet)[0])->geometry()->identity(2), SPLINE_TYPE);
        api_del_entity(sheet);
    }
    // The torus solid itself is untouched.
    EXPECT_EQ(Faces(torus).size(), 1u);

    SolidEntity empty;
    EXPECT_EQ(AcisFacesToSheet(&empty, &sheets), 0);
}

} // namespace
