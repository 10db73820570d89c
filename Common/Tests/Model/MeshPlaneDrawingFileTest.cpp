// The drawings of the mesh-and-plane scenario of the acceptance suite: a mesh with two reference planes,
// and the same drawing with a facet that names a point the mesh does not have. Both are written as
// native drawing files and read back; MORVELTA_UPDATE_FIXTURES=1 writes the shipped copies in
// Common/Tests/Data/Solids anew.
#include "FixtureDrawing.h"

#include "Model/EntityKinds.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/FaceList.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/MeshEntity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A green 3 x 2 grid of quads over (0, 0) to (6, 4); an orange plane facing the viewer of a top view left
// of it and a magenta one facing along x right of it.
void Populate(FixtureDrawing& source, bool badFacet) {
    String layerName(u"Reference");
    const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
    source.layers.SetWorkLayer(layer);
    double grid[3 * 12];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            double* p = grid + 3 * (r * 4 + c);
            p[0] = 2.0 * c, p[1] = 2.0 * r, p[2] = 0;
        }
    auto* mesh = new MeshEntity;
    ASSERT_EQ(MeshFromGrid(mesh, 2, 3, grid, nullptr, 2, 1), 1);
    const double up[3] = {0, 0, 1};
    mesh->SetNormals(up, 1);
    for (int32_t f = 0; f < mesh->facetCount; ++f)
        for (int k = 4; k < 8; ++k)
            mesh->facets[kFacetWords * f + k] = 0;
    if (badFacet)
        mesh->facets[kFacetWords * 3 + 2] = mesh->meshPointCount + 4;
    mesh->attributes.lineAttributes.SetColor(RgbColor{0, 160, 0});
    mesh->attributes.lineAttributes.lineWidth = 3;
    mesh->SetLayer(layer);
    source.drawing.list.AddEntity(mesh);

    const struct {
        Vec3 origin, normal;
        RgbColor colour;
    } planes[] = {{{-2, 2, 0}, {0, 0, 1}, {255, 128, 0}}, {{8, 2, 0}, {1, 0, 0}, {255, 0, 255}}};
    for (const auto& p : planes) {
        auto* plane = new InfinitePlaneEntity;
        plane->attributes.subtype = kInfinitePlaneSymbol;
        plane->SetPoints(&p.origin, 1);
        plane->normal = p.normal;
        plane->attributes.lineAttributes.SetColor(p.colour);
        plane->SetLayer(layer);
        source.drawing.list.AddEntity(plane);
    }
}

TEST(MeshPlaneDrawingFile, WritesAndReadsBack) {
    const fs::path folder = fs::temp_directory_path() / ("meshplane-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (bool bad : {false, true}) {
        const std::string name = bad ? "MeshBadFacet.mvu" : "MeshPlane.mvu";
        SCOPED_TRACE(name);
        const fs::path path = folder / name;
        {
            FixtureDrawing source;
            Populate(source, bad);
            ASSERT_TRUE(source.Write(path));
        }
        FixtureDrawing copy;
        if (bad) {
            // The damaged record is refused with one box, and nothing of the file stays.
            SYS_ScriptBoxAnswer(SysButtonOk);
            EXPECT_FALSE(copy.Read(path));
            SYS_EndScriptedAnswers();
            EXPECT_EQ(copy.At(0), nullptr);
        } else {
            ASSERT_TRUE(copy.Read(path));
            ASSERT_NE(copy.At(2), nullptr);
            EXPECT_EQ(copy.At(0)->Kind(), kMeshKind);
            EXPECT_EQ(static_cast<MeshEntity*>(copy.At(0))->facetCount, 6);
            EXPECT_EQ(copy.At(1)->Kind(), kInfinitePlaneKind);
            EXPECT_EQ(static_cast<InfinitePlaneEntity*>(copy.At(2))->normal.x, 1.0);
        }
        UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / name);
    }
    fs::remove_all(folder);
}

} // namespace
