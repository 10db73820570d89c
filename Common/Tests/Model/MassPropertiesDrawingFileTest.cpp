// The drawing of the mass properties scenario of the acceptance suite: three 1-inch cubes in a row, 3
// inches apart, without density or material. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in
// Common/Tests/Data/Solids anew.
#include "AcisGEI/AcisGei.h"
#include "FixtureDrawing.h"
#include "Foundation/StringTable.h"
#include "Platform/SysFolders.h"
#include "Solids/SolidEntity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds the cubes through Cube, writes them to a file in a temporary folder and reads that file
// into a second drawing, where every solid must report a density of 0. Writing and reading each
// have their own block with its own start and stop of the modeller, and the two drawings share
// only the file. Cube regenerates each solid as it makes it, so it is called after the modeller
// has started.
SolidEntity* Cube(double x, uint16_t layer) {
    auto* cube = new SolidEntity;
    cube->attributes.subtype = 120;
    const Vec3 base{x, 0, 0};
    cube->SetPoints(&base, 1);
    cube->paramValues[0] = cube->paramValues[1] = cube->paramValues[2] = 1;
    cube->xAxis = Vec3{1, 0, 0};
    cube->yAxis = Vec3{0, 1, 0};
    cube->attributes.lineAttributes.SetColor(RgbColor{40, 90, 200});
    cube->SetLayer(layer);
    EXPECT_GT(cube->Regenerate(), 0);
    return cube;
}

TEST(MassPropertiesDrawingFile, ThreeCubesReadBackWithoutDensity) {
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    const fs::path folder = fs::temp_directory_path() / ("mass-properties-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "ThreeCubes.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        for (double x : {0.0, 3.0, 6.0})
            source.drawing.list.AddEntity(Cube(x, layer));
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "ThreeCubes.mvu");
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        int cubes = 0;
        // The walk ends at the first index that gives a null entity. Entities of other kinds are
        // passed over uncounted, so the total of 3 speaks for solids alone and also catches a file
        // that reads back empty.
        for (int i = 0; DrawingEntity* entity = copy.At(i); ++i) {
            if (entity->Kind() != 4)
                continue;
            ++cubes;
            EXPECT_EQ(static_cast<SolidEntity*>(entity)->GetDensity(), 0);
        }
        EXPECT_EQ(cubes, 3);
        AcisStopModeller();
    }
    fs::remove_all(folder);
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}

} // namespace
