// The drawing of the refit scenario of the acceptance suite: a cone and a covered patch with guides made
// from it, its base face covered again through its own iso-curves (the cone its input, consumed), saved as
// a native drawing file and read back with the patch rebuilt; the patch follows the cone's height and
// comes back when the height does. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in
// Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kCoveredWithGuides = 248;
constexpr int kCoverSourceLink = 127;

class RefitConeDrawingFile : public ConeDrawingFileTest {
protected:
    RefitConeDrawingFile() : ConeDrawingFileTest("refitconefile") {}
};

// The kind of the surface of the face with the id in the solid's body.
int FaceKind(DrawingEntity* solid, int32_t id) {
    ENTITY* face = AcisFindFaceById(AcisGetEntity(solid), id, 0);
    return face ? static_cast<FACE*>(face)->geometry()->identity(2) : 0;
}

TEST_F(RefitConeDrawingFile, AConeWithItsBaseRefitReadsBackAndFollowsTheCone) {
    const fs::path path = folder / "RefitCone.mvu";
    const double cone = kPi * 3 * 4 / 3;
    double volume = 0;
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        SolidEntity* input = MakeFixtureCone();
        input->xAxis = Vec3{-1, 0, 0};
        input->yAxis = Vec3{0, 0, -1};
        ASSERT_GT(input->Regenerate(), 0);
        auto* patch = new SolidEntity;
        patch->attributes.subtype = kCoveredWithGuides;
        patch->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        patch->SetLayer(layer);
        patch->refId1 = ConeBaseFaceId(input);
        ASSERT_NE(patch->refId1, -1);
        input->SetLayer(layer);
        source.drawing.list.AddEntity(input);
        ASSERT_TRUE(CreateLink(input, patch, kCoverSourceLink, 0, 0));
        input->attributes.ownerState = 1;
        source.drawing.list.AddEntity(patch);
        ASSERT_GT(patch->Regenerate(), 0);
        volume = SolidBodyVolume(patch);
        // The base covered again lies where it was: the cone's volume.
        ASSERT_NEAR(volume, cone, cone * 0.01);
        ASSERT_EQ(FaceKind(patch, patch->refId1), SPLINE_TYPE);
        // The side is split in two as it becomes a spline; the half seen from above keeps the cone's id, so
        // that a click on it finds the cone.
        const std::vector<int32_t> coneIds = SolidFaceIds(input);
        ENTITY_LIST faces;
        api_get_faces(AcisGetEntity(patch), faces);
        for (int i = 0; i < faces.count(); ++i)
            if (get_face_box(static_cast<FACE*>(faces[i])).high().z() > 0.5) {
                EXPECT_NE(std::find(coneIds.begin(), coneIds.end(), AcisGetId(faces[i])), coneIds.end());
            }
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    // Taller and back: the patch follows the cone and comes back the same.
    double taller = 0;
    ExpectSolidFollowsConeHeight(path, kCoveredWithGuides, volume, &taller);
    EXPECT_NEAR(taller, kPi * 5 * 4 / 3, cone * 0.01);
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "RefitCone.mvu");
}

} // namespace
