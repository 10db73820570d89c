// The drawing of the many-cones scenario of the acceptance suite: twelve cones in rows of four, apart, each a
// solid of its body alone, saved as a native drawing file and read back with every body in its own solid.
// MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in Common/Tests/Data/Solids anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Platform/SysFolders.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kCones = 12;

TEST(ManyConesDrawingFile, TwelveConesReadBackEachWithItsBody) {
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    const fs::path folder = fs::temp_directory_path() / ("manycones-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "TwelveCones.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        for (int i = 0; i < kCones; ++i) {
            // A solid of its body alone, as an import makes one: nothing but its kernel data gives its shape.
            BODY* body = nullptr;
            const SPAposition base(6.0 * (i % 4), 6.0 * (i / 4), 0);
            ASSERT_TRUE(
                api_solid_cylinder_cone(base, base + SPAvector(0, 0, 3), 2, 2, 0.5, nullptr, body).ok());
            auto* cone = new SolidEntity;
            AcisAttachBody(cone, body, 1);
            cone->attributes.subtype = 16;
            cone->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
            cone->SetLayer(layer);
            cone->RegenGeometry(1, 0, 0);
            cone->UpdateExtents(17);
            source.drawing.list.AddEntity(cone);
        }
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        int cones = 0;
        for (int i = 0; DrawingEntity* entity = copy.At(i); ++i) {
            ASSERT_EQ(entity->Kind(), 4);
            auto* body = static_cast<BODY*>(AcisGetEntity(entity));
            ASSERT_NE(body, nullptr) << i;
            double volume = 0;
            AcisGetBodyVolume(body, &volume);
            // A frustum of radii 2 and 0.5, 3 high.
            EXPECT_NEAR(volume, kPi * 3 * (4 + 1 + 0.25) / 3, 1e-6) << i;
            const SPAbox box = get_body_box(body);
            EXPECT_NEAR(box.low().x() + 2, 6.0 * (i % 4), 1e-6) << i;
            ++cones;
        }
        EXPECT_EQ(cones, kCones);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "TwelveCones.mvu");
    fs::remove_all(folder);
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}

} // namespace
