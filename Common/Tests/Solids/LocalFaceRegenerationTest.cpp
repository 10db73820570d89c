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
SolidEntity* Feature(EntityList& drawing, int subtype, SolidEntity* input, int kind) {
    auto* feature = new SolidEntity;
    feature->attributes.subtype = static_cast<int16_t>(subtype);
    drawing.AddEntity(feature);
    if (input)
        CreateLink(input, feature, kind, 0, 0);
    return feature;
}

// The id of the solid's planar face at the height.
int32_t PlanarFaceAt(SolidEntity* solid, double z) {
    ENTITY_LIST faces;
    api_get_faces(AcisGetEntity(solid), faces);
    for (int i = 0; i < faces.count(); ++i) {
        FACE* face = static_cast<FACE*>(faces[i]);
        const SPAbox box = get_face_box(face);
        if (face->geometry()->identity(2) == PLANE_TYPE && std::fabs(box.mid().z() - z) < 1e-6)
            return AcisGetId(face);
    }
    return 0;
}

TEST_F(LocalFaceRegenerationTest, ScaleFeatureScalesItsInput) {
    SolidEntity* cone = MakeCone(drawing);
    SolidEntity* scale = Feature(drawing, 238, cone, 84);
    scale->paramValues[0] = 2;
    scale->paramValues[1] = 2;
    scale->paramValues[2] = 0.5;
    ASSERT_EQ(RegenerateFeature(scale), 1);
    EXPECT_NEAR(BodyVolume(scale), 2 * BodyVolume(cone), 0.01 * BodyVolume(cone));
    // Without its input the feature fails and keeps no body.
    SolidEntity* orphan = Feature(drawing, 238, nullptr, 84);
    EXPECT_EQ(RegenerateFeature(orphan), 0);
    EXPECT_EQ(AcisGetEntity(orphan), nullptr);
}

TEST_F(LocalFaceRegenerationTest, MovedTopFaceRaisesTheBlock) {
    // A 10 block about the origin: its top at z = 5 moved up 2.
    auto* block = new SolidEntity;
    block->attributes.subtype = 16;
    BODY* body = nullptr;
    ASSERT_TRUE(api_make_cuboid(10, 10, 10, body).ok());
    AcisAttachBody(block, body, 1);
    drawing.AddEntity(block);
    SolidEntity* move = Feature(drawing, 234, block, 83);
    const Vec3 points[2] = {{0, 0, 0}, {0, 0, 2}};
    move->SetPoints(points, 2);
    FeatureItem top{Vec3{0, 0, 5}, PlanarFaceAt(block, 5)};
    ASSERT_NE(top.id, 0);
    move->itemList.Append(&top);
    ASSERT_EQ(RegenerateFeature(move), 1);
    EXPECT_NEAR(BodyVolume(move), 1200, 1e-6);
    EXPECT_EQ(PlanarFaceAt(move, 7), top.id);
}

TEST_F(LocalFaceRegenerationTest, OtherSubtypesAreNotLocalFaceFeatures) {
    SolidEntity* cone = MakeCone(drawing);
    EXPECT_EQ(RegenerateLocalFaceFeature(cone), -1);
    EXPECT_EQ(RegenerateLocalFaceFeature(nullptr), -1);
}

} // namespace
