// The local face features rebuild from the solid they change: scale, moved faces, tapered faces.
#include "Solids/LocalFaceRegeneration.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"

#include "Kernel/Api.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using LocalFaceRegenerationTest = SolidTest;

// A feature solid of the subtype fed by `input` with a link of the kind; added to the drawing.
SolidEntity* LocalFaceFeature(EntityList& drawing, int subtype, SolidEntity* input, int kind) {
    auto* feature = new SolidEntity;
    feature->attributes.subtype = static_cast<int16_t>(subtype);
    drawing.AddEntity(feature);
    if (input)
        CreateLink(input, feature, kind, 0, 0);
    return feature;
}

// The id of the solid's planar face whose middle lies at `at` along the axis (0 x, 1 y, 2 z).
int32_t PlanarFaceAt(SolidEntity* solid, double at, int axis = 2) {
    ENTITY_LIST faces;
    api_get_faces(AcisGetEntity(solid), faces);
    for (int i = 0; i < faces.count(); ++i) {
        FACE* face = static_cast<FACE*>(faces[i]);
        const SPAposition middle = get_face_box(face).mid();
        const double along[3] = {middle.x(), middle.y(), middle.z()};
        if (face->geometry()->identity(2) == PLANE_TYPE && std::fabs(along[axis] - at) < 1e-6)
            return AcisGetId(face);
    }
    return 0;
}

TEST_F(LocalFaceRegenerationTest, ScaleFeatureScalesItsInput) {
    SolidEntity* cone = MakeCone(drawing);
    SolidEntity* scale = LocalFaceFeature(drawing, 238, cone, 84);
    scale->paramValues[0] = 2;
    scale->paramValues[1] = 2;
    scale->paramValues[2] = 0.5;
    ASSERT_EQ(RegenerateFeature(scale), 1);
    EXPECT_NEAR(BodyVolume(scale), 2 * BodyVolume(cone), 0.01 * BodyVolume(cone));
    // Without its input the feature fails and keeps no body.
    SolidEntity* orphan = LocalFaceFeature(drawing, 238, nullptr, 84);
    EXPECT_EQ(RegenerateFeature(orphan), 0);
    EXPECT_EQ(AcisGetEntity(orphan), nullptr);
}

TEST_F(LocalFaceRegenerationTest, MovedTopFaceRaisesTheBlock) {
    // A 10 block about the origin: its top at z = 5 moved up 2.
    SolidEntity* block = MakeTenBlock(drawing);
    ASSERT_NE(block->body, nullptr);
    SolidEntity* move = LocalFaceFeature(drawing, 234, block, 83);
    const Vec3 points[2] = {{0, 0, 0}, {0, 0, 2}};
    move->SetPoints(points, 2);
    FeatureItem top{Vec3{0, 0, 5}, PlanarFaceAt(block, 5)};
    ASSERT_NE(top.id, 0);
    move->itemList.Append(&top);
    ASSERT_EQ(RegenerateFeature(move), 1);
    EXPECT_NEAR(BodyVolume(move), 1200, 1e-6);
    EXPECT_EQ(PlanarFaceAt(move, 7), top.id);
}

TEST_F(LocalFaceRegenerationTest, TaperedSideFaceFollowsItsInput) {
    // The side at x = 5 tilted 5 degrees inward about the base plane z = -5.
    SolidEntity* block = MakeTenBlock(drawing);
    SolidEntity* taper = LocalFaceFeature(drawing, 231, block, 80);
    const Vec3 base[1] = {{0, 0, -5}};
    taper->SetPoints(base, 1);
    taper->xAxis = Vec3{0, 0, 1};
    FeatureItem side{Vec3{5, 0, 0}, PlanarFaceAt(block, 5, 0)};
    ASSERT_NE(side.id, 0);
    taper->itemList.Append(&side);
    SetSolidParam(taper, 3, side.id, 5);
    ASSERT_EQ(RegenerateFeature(taper), 1);
    EXPECT_NEAR(BodyVolume(taper), 1000 - 500 * std::tan(5 * 0.017453292519943295), 1e-6);
    EXPECT_NEAR(BodyVolume(block), 1000, 1e-9);
    // Without its input the feature fails quietly and keeps no body.
    SolidEntity* orphan = LocalFaceFeature(drawing, 231, nullptr, 80);
    orphan->SetPoints(base, 1);
    EXPECT_EQ(RegenerateFeature(orphan), 0);
    EXPECT_EQ(AcisGetEntity(orphan), nullptr);
}

TEST_F(LocalFaceRegenerationTest, OtherSubtypesAreNotLocalFaceFeatures) {
    SolidEntity* cone = MakeCone(drawing);
    EXPECT_EQ(RegenerateLocalFaceFeature(cone), -1);
    EXPECT_EQ(RegenerateLocalFaceFeature(nullptr), -1);
}

} // namespace
