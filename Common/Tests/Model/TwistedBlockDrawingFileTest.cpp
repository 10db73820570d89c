// The drawing of the twist scenario of the acceptance suite: a 1 by 4 by 1 block standing 1 inch off a 4 inch
// axis along -y, and a twist solid made from it with the end angle 30, saved as a native drawing file and
// read back. Each slice of the block turns about the axis by its own angle, so the body keeps its volume
// while its centroid swings round the axis. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in
// Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "FixtureDrawing.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kBlockSubtype = 120;
constexpr int kTwistSubtype = 51;
constexpr int kTwistLink = 103;

class TwistedBlockDrawingFile : public ConeDrawingFileTest {
protected:
    TwistedBlockDrawingFile() : ConeDrawingFileTest("twistedblockfile") {}
};

SPAposition Centroid(DrawingEntity* solid) {
    double volume = 0, accuracy = 0, moments[3];
    SPAposition centroid;
    tensor inertia;
    SPAunit_vector axes[3];
    auto* body = static_cast<BODY*>(AcisGetEntity(solid));
    EXPECT_TRUE(body && api_body_mass_pr(body, SPAposition(), SPAunit_vector(0, 0, 1), 1, 1e-6, volume,
                                         centroid, inertia, moments, axes, accuracy)
                            .ok());
    return centroid;
}

TEST_F(TwistedBlockDrawingFile, ATwistedBlockReadsBackAndTurnsFurtherWithItsEndAngle) {
    const fs::path path = folder / "TwistedBlock.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        auto* block = new SolidEntity;
        block->attributes.subtype = kBlockSubtype;
        // The centre of its base: x from 0.5 to 1.5, y from -4 to 0, z from -0.5 to 0.5.
        const Vec3 base{1, -2, -0.5};
        block->SetPoints(&base, 1);
        block->paramValues[0] = 1, block->paramValues[1] = 4, block->paramValues[2] = 1;
        block->xAxis = Vec3{1, 0, 0};
        block->yAxis = Vec3{0, 1, 0};
        block->SetLayer(layer);
        ASSERT_GT(block->Regenerate(), 0);
        ASSERT_NEAR(SolidBodyVolume(block), 4, 1e-9);
        const SPAposition middle = Centroid(block);
        ASSERT_NEAR(middle.x(), 1, 1e-6);
        ASSERT_NEAR(middle.y(), -2, 1e-6);
        ASSERT_NEAR(middle.z(), 0, 1e-6);
        source.drawing.list.AddEntity(block);

        auto* twist = new SolidEntity;
        twist->attributes.subtype = kTwistSubtype;
        twist->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        twist->SetLayer(layer);
        const Vec3 axis[2] = {{0, 0, 0}, {0, -4, 0}};
        twist->SetPoints(axis, 2);
        twist->paramValues[0] = 0, twist->paramValues[1] = 30;
        ASSERT_TRUE(CreateLink(block, twist, kTwistLink, 0, 4));
        block->attributes.ownerState = 1;
        source.drawing.list.AddEntity(twist);
        ASSERT_GT(twist->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(twist), 4, 1e-3);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    FixtureDrawing copy;
    ASSERT_EQ(AcisStartModeller(), 1);
    ASSERT_TRUE(copy.Read(path));
    auto* twist = dynamic_cast<SolidEntity*>(copy.At(1));
    ASSERT_NE(twist, nullptr);
    EXPECT_EQ(twist->attributes.subtype, kTwistSubtype);
    ASSERT_GT(twist->Regenerate(), 0);
    // The slices turn by 30 times the smoothstep of their place along the axis: the centroid is the mean
    // of their turned centres.
    SPAposition centroid = Centroid(twist);
    EXPECT_NEAR(centroid.x(), 0.94992, 2e-3);
    EXPECT_NEAR(centroid.y(), -2, 2e-3);
    EXPECT_NEAR(centroid.z(), 0.25453, 2e-3);
    twist->paramValues[1] = 90;
    ASSERT_GT(twist->Regenerate(), 0);
    EXPECT_NEAR(SolidBodyVolume(twist), 4, 1e-3);
    centroid = Centroid(twist);
    EXPECT_NEAR(centroid.x(), 0.60514, 2e-3);
    EXPECT_NEAR(centroid.z(), 0.60514, 2e-3);
    AcisStopModeller();
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "TwistedBlock.mvu");
}

} // namespace
