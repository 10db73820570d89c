// The drawing of the union scenario of the acceptance suite: two overlapping cones and a union solid made
// from them as the unite command makes one (the cones its inputs, consumed), saved as a native drawing
// file and read back with the union rebuilt from the cones. MORVELTA_UPDATE_FIXTURES=1 writes the shipped
// copy in Common/Tests/Data/Solids anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "ConeDrawingFile.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Platform/SysFolders.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

SolidEntity* Cone(const Vec3& base) {
    SolidEntity* cone = FixtureCone(base);
    EXPECT_TRUE(AcisGetEntity(cone));
    return cone;
}

TEST(UnionDrawingFile, TwoConesAndTheirUnionReadBack) {
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    const fs::path folder = fs::temp_directory_path() / ("unionfile-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "TwoConesUnion.mvu";
    double volume = 0;
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        SolidEntity* left = Cone(Vec3{0, 0, 0});
        SolidEntity* right = Cone(Vec3{3, 0, 0});
        auto* both = new SolidEntity;
        both->attributes.subtype = 200;
        both->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        both->SetLayer(layer);
        for (SolidEntity* cone : {left, right}) {
            cone->SetLayer(layer);
            source.drawing.list.AddEntity(cone);
            ASSERT_TRUE(CreateLink(cone, both, 49, 0, 0));
            cone->attributes.ownerState = 1;
        }
        source.drawing.list.AddEntity(both);
        ASSERT_GT(both->Regenerate(), 0);
        volume = SolidBodyVolume(both);
        // Overlapping: less than the two cones, more than one.
        const double one = kPi * 3 * (4 + 1 + 0.25) / 3;
        ASSERT_LT(volume, 2 * one - 0.1);
        ASSERT_GT(volume, one + 0.1);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* both = dynamic_cast<SolidEntity*>(copy.At(2));
        ASSERT_NE(both, nullptr);
        EXPECT_EQ(both->attributes.subtype, 200);
        EXPECT_NEAR(SolidBodyVolume(both), volume, 1e-6);
        DrawingEntity* first = nullptr;
        ASSERT_TRUE(FindLinkedFrom(both->links, 49, 1, &first));
        EXPECT_EQ(first, copy.At(0));
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "TwoConesUnion.mvu");
    fs::remove_all(folder);
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}

} // namespace
