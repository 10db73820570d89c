// The deformation features rebuild from the solid they deform: twist, stretch, bulge, bend.
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"

#include "AcisGEI/AcisBody.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

namespace {

using SolidDeformationTest = SolidTest;

// A feature solid of the subtype with two defining points and two values, fed by `input` with a link of
// the kind; added to the drawing.
SolidEntity* DeformFeature(EntityList& drawing, int subtype, SolidEntity* input, int kind,
                           const Vec3 (&points)[2], double first, double second) {
    auto* feature = new SolidEntity;
    feature->attributes.subtype = static_cast<int16_t>(subtype);
    feature->SetPoints(points, 2);
    feature->paramValues[0] = first;
    feature->paramValues[1] = second;
    drawing.AddEntity(feature);
    if (input)
        CreateLink(input, feature, kind, 0, 0);
    return feature;
}

TEST_F(SolidDeformationTest, DeformationFeaturesRebuildFromTheirInput) {
    SolidEntity* cone = MakeCone(drawing);
    const double volume = BodyVolume(cone);
    ASSERT_GT(volume, 0);
    const Vec3 axis[2] = {{0, 0, 0}, {0, 0, 3}};

    // Stretched by its whole height along its axis: twice the volume.
    SolidEntity* stretch = DeformFeature(drawing, 52, cone, 104, axis, 0, 3);
    ASSERT_EQ(RegenerateFeature(stretch), 1);
    ASSERT_NE(AcisGetEntity(stretch), nullptr);
    EXPECT_NEAR(BodyVolume(stretch), 2 * volume, 0.01 * volume);

    // Twisted about its own axis: the same volume, a body of its own.
    SolidEntity* twist = DeformFeature(drawing, 51, cone, 103, axis, 0, 45);
    ASSERT_EQ(RegenerateFeature(twist), 1);
    ASSERT_NE(AcisGetEntity(twist), nullptr);
    EXPECT_NE(AcisGetEntity(twist), AcisGetEntity(cone));
    EXPECT_NEAR(BodyVolume(twist), volume, 0.01 * volume);

    // Without the input it deforms, a feature fails.
    SolidEntity* orphan = DeformFeature(drawing, 56, nullptr, 128, axis, 0, 0);
    EXPECT_EQ(RegenerateFeature(orphan), 0);
    EXPECT_EQ(AcisGetEntity(orphan), nullptr);
}

} // namespace
