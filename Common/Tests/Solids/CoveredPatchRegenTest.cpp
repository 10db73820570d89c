// A covered patch with guides rebuilds from its source: the named face covered again in place.
#include "Solids/SolidRegeneration.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include "SolidFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CoveredPatchRegenTest = SolidTest;

constexpr int kCoveredWithGuides = 248;
constexpr int kCoverSourceLink = 127;

// Finds the face whose bounding box starts at height z. Comparing the low corner rejects side
// faces, which reach z but begin below it. Returns 0 when no face fits.
int32_t TopFaceId(SolidEntity* solid, double z) {
    ENTITY_LIST faces;
    api_get_faces(AcisGetEntity(solid), faces);
    for (int i = 0; i < faces.count(); ++i)
        if (std::fabs(get_face_box(static_cast<FACE*>(faces[i])).low().z() - z) < 1e-6)
            return AcisGetId(faces[i]);
    return 0;
}

} // namespace

TEST_F(CoveredPatchRegenTest, RefitsTheNamedFaceOfItsSource) {
    SolidEntity* block = MakeTenBlock(drawing);
    auto* patch = new SolidEntity;
    patch->attributes.subtype = kCoveredWithGuides;
    drawing.AddEntity(patch);
    patch->refId1 = TopFaceId(block, 5);
    ASSERT_GT(patch->refId1, 0);
    // Without its source there is nothing to cover.
    EXPECT_EQ(RegenerateFeature(patch), 0);
    EXPECT_EQ(AcisGetEntity(patch), nullptr);

    CreateLink(block, patch, kCoverSourceLink, 0, 0);
    ASSERT_EQ(RegenerateFeature(patch), 1);
    // The block is 10 x 10 x 10. The tolerance is wide because the new face is a fitted surface,
    // not an exact plane.
    EXPECT_NEAR(BodyVolume(patch), 1000, 0.5);
    ENTITY* top = AcisFindFaceById(AcisGetEntity(patch), patch->refId1, 0);
    ASSERT_NE(top, nullptr);
    // Volume alone would also pass for an untouched block; the spline type shows that the flat top
    // was really replaced.
    EXPECT_EQ(static_cast<FACE*>(top)->geometry()->identity(2), SPLINE_TYPE);
}
