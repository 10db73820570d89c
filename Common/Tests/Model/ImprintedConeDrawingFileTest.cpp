// The drawing of the imprinted-cone scenario of the acceptance suite: a cone and a solid of a circle
// imprinted on it (the cone and the circle its inputs, the circle projected onto the cone's base from in
// front of it), saved as a native drawing file and read back with the imprint rebuilt; the imprint follows
// the cone made taller. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisGei.h"
#include "Curves/CircleEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kImprintLink = 106;

class ImprintedConeDrawingFile : public ConeDrawingFileTest {
protected:
    ImprintedConeDrawingFile() : ConeDrawingFileTest("imprintedconefile") {}
};

// A whole circle of radius 1, one unit in front of the cone's base and parallel to it.
CircleEntity* FrontCircle() {
    auto* circle = new CircleEntity;
    circle->data.center = Vec3{0, 1, 0};
    circle->data.normal = Vec3{0, 1, 0};
    circle->data.xAxis = Vec3{1, 0, 0};
    circle->data.radius = 1;
    circle->data.angle = 360;
    circle->data.startAngle = 0;
    circle->data.endAngle = 360;
    circle->Regenerate();
    return circle;
}

} // namespace

TEST_F(ImprintedConeDrawingFile, ACircleImprintedOnTheConesBaseReadsBackAndFollowsTheCone) {
    const fs::path path = folder / "ImprintedCone.mvu";
    const double whole = kPi * 3 * 4 / 3;
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        SolidEntity* cone = MakeFixtureCone();
        CircleEntity* circle = FrontCircle();
        auto* imprint = new SolidEntity;
        imprint->attributes.subtype = 46;
        imprint->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        imprint->SetLayer(layer);
        // Projected along -y, from the circle onto the base.
        const Vec3 way[2] = {{0, 0, 0}, {0, -1, 0}};
        imprint->SetPoints(way, 2);
        cone->SetLayer(layer);
        circle->SetLayer(layer);
        source.drawing.list.AddEntity(cone);
        source.drawing.list.AddEntity(circle);
        ASSERT_TRUE(CreateLink(cone, imprint, kImprintLink, 0, 0));
        ASSERT_TRUE(CreateLink(circle, imprint, kImprintLink, 0, 0));
        cone->attributes.ownerState = 1;
        source.drawing.list.AddEntity(imprint);
        ASSERT_GT(imprint->Regenerate(), 0);
        // The base is cut into the circle's disk and the ring round it; the cone's volume is all there.
        EXPECT_EQ(SolidFaceIds(imprint).size(), 3u);
        EXPECT_NEAR(SolidBodyVolume(imprint), whole, 1e-3);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* imprint = dynamic_cast<SolidEntity*>(copy.At(2));
        ASSERT_NE(imprint, nullptr);
        EXPECT_EQ(imprint->attributes.subtype, 46);
        const std::vector<int32_t> ids = SolidFaceIds(imprint);
        EXPECT_EQ(ids.size(), 3u);
        ASSERT_GT(imprint->Regenerate(), 0);
        EXPECT_EQ(SolidFaceIds(imprint), ids);

        // Taller: the imprint follows the cone, its base still cut by the circle.
        auto* cone = dynamic_cast<SolidEntity*>(copy.At(0));
        ASSERT_NE(cone, nullptr);
        cone->paramValues[3] = 5;
        ASSERT_GT(cone->Regenerate(), 0);
        ASSERT_GT(imprint->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(imprint), kPi * 5 * 4 / 3, 1e-3);
        EXPECT_EQ(SolidFaceIds(imprint).size(), 3u);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "ImprintedCone.mvu");
}
