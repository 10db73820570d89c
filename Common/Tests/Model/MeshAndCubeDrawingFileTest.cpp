// The drawing of the DXF round trip of a mesh and a solid in the acceptance suite: a green 3 x 2 grid of
// quads over (4, 0) to (10, 4) and a red 2-inch cube from a corner at the origin, written as a native
// drawing file and read back; MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in
// Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"
#include "FixtureDrawing.h"

#include "AcisGEI/AcisGei.h"
#include "Model/EntityKinds.h"
#include "Solids/FaceList.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(MeshAndCubeDrawingFile, WritesAndReadsBack) {
    const fs::path folder = fs::temp_directory_path() / ("meshcube-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "MeshAndRedCube.mvu";
    ASSERT_EQ(AcisStartModeller(), 1);
    {
        FixtureDrawing source;
        String layerName(u"Parts");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        double grid[3 * 12];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) {
                double* p = grid + 3 * (r * 4 + c);
                p[0] = 4 + 2.0 * c, p[1] = 2.0 * r, p[2] = 0;
            }
        auto* mesh = new MeshEntity;
        ASSERT_EQ(MeshFromGrid(mesh, 2, 3, grid, nullptr, 2, 1), 1);
        const double up[3] = {0, 0, 1};
        mesh->SetNormals(up, 1);
        for (int32_t f = 0; f < mesh->facetCount; ++f)
            for (int k = 4; k < 8; ++k)
                mesh->facets[kFacetWords * f + k] = 0;
        mesh->attributes.lineAttributes.SetColor(RgbColor{0, 160, 0});
        mesh->attributes.lineAttributes.lineWidth = 3;
        mesh->SetLayer(layer);
        source.drawing.list.AddEntity(mesh);
        auto* cube = new SolidEntity;
        cube->attributes.subtype = 120;
        const Vec3 corner{0, 0, 0};
        cube->SetPoints(&corner, 1);
        cube->paramValues[0] = cube->paramValues[1] = cube->paramValues[2] = 2;
        cube->xAxis = Vec3{1, 0, 0};
        cube->yAxis = Vec3{0, 1, 0};
        cube->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        cube->SetLayer(layer);
        ASSERT_GT(cube->Regenerate(), 0);
        source.drawing.list.AddEntity(cube);
        ASSERT_TRUE(source.Write(path));
    }
    {
        FixtureDrawing copy;
        ASSERT_TRUE(copy.Read(path));
        ASSERT_NE(copy.At(1), nullptr);
        EXPECT_EQ(copy.At(0)->Kind(), kMeshKind);
        EXPECT_EQ(static_cast<MeshEntity*>(copy.At(0))->facetCount, 6);
        EXPECT_EQ(copy.At(1)->Kind(), kSolidKind);
        EXPECT_NEAR(SolidBodyVolume(copy.At(1)), 8, 1e-9);
    }
    AcisStopModeller();
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "MeshAndRedCube.mvu");
    fs::remove_all(folder);
}

} // namespace
