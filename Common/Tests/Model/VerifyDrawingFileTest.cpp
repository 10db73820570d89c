// The drawing of the part verification scenario of the acceptance suite: a sound cone and a plain solid
// whose body is a covered bow tie, a face that crosses itself, saved as a native drawing file and read
// back with the damage kept. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in
// Common/Tests/Data/Solids anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyReport.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSrf.h"
#include "FixtureDrawing.h"
#include "Foundation/StringTable.h"
#include "Platform/SysFolders.h"
#include "Solids/SolidEntity.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The number of faults the kernel's check finds in the solid's body; -1 when it cannot check.
int32_t Faults(DrawingEntity* solid) {
    std::FILE* scratch = std::tmpfile();
    int32_t errors = 0;
    const int16_t ran = AcisCheckBodyReport(solid, &errors, scratch);
    std::fclose(scratch);
    return ran ? errors : -1;
}

TEST(VerifyDrawingFile, ASoundConeAndADamagedSolidReadBack) {
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    const fs::path folder = fs::temp_directory_path() / ("verifyfile-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "VerifyDamagedSolid.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        SolidEntity* cone = FixtureCone(Vec3{0, 0, 0});
        cone->SetLayer(layer);
        source.drawing.list.AddEntity(cone);

        const Vec3 bow[] = {{3, 0, 0}, {6, 3, 0}, {6, 0, 0}, {3, 3, 0}};
        BODY* sheet = nullptr;
        ASSERT_EQ(AcisMakeWireFromPoints(bow, 4, 1, &sheet), 1);
        FACE* face = nullptr;
        ASSERT_EQ(AcisCoverWires(sheet, Vec3{0, 0, 1}, &face), 1);
        auto* damaged = new SolidEntity;
        damaged->attributes.subtype = 16;
        damaged->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        damaged->SetLayer(layer);
        AcisAttachBody(damaged, reinterpret_cast<ENTITY*>(sheet), 1);
        source.drawing.list.AddEntity(damaged);
        EXPECT_EQ(Faults(cone), 0);
        EXPECT_GT(Faults(damaged), 0);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        EXPECT_EQ(Faults(copy.At(0)), 0);
        EXPECT_GT(Faults(copy.At(1)), 0);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "VerifyDamagedSolid.mvu");
    fs::remove_all(folder);
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}

} // namespace
