// The drawing of the fillet scenario of the acceptance suite: a cone and a fillet of its base edge made
// from it as the fillet command makes one (the cone its base solid, consumed), saved as a native drawing
// file and read back with the fillet rebuilt from the cone. MORVELTA_UPDATE_FIXTURES=1 writes the shipped
// copy in Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Platform/SysFolders.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kFilletRadius = 0.3;

std::vector<int32_t> Ids(DrawingEntity* solid, bool faces) {
    std::vector<int32_t> ids;
    ENTITY_LIST list;
    if (faces)
        api_get_faces(AcisGetEntity(solid), list);
    else
        api_get_edges(AcisGetEntity(solid), list);
    for (int i = 0; i < list.count(); ++i)
        ids.push_back(AcisGetId(list[i]));
    return ids;
}

// The id of the cone's base edge: its longest.
int32_t BaseEdgeId(DrawingEntity* cone) {
    ENTITY_LIST edges;
    api_get_edges(AcisGetEntity(cone), edges);
    EDGE* longest = nullptr;
    for (int i = 0; i < edges.count(); ++i)
        if (!longest || AcisEdgeLength(static_cast<EDGE*>(edges[i])) > AcisEdgeLength(longest))
            longest = static_cast<EDGE*>(edges[i]);
    return longest ? AcisGetId(longest) : 0;
}

TEST(FilletDrawingFile, AFilletOfAConesBaseReadsBackWithItsVolumeAndIds) {
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    const fs::path folder = fs::temp_directory_path() / ("filletfile-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "ConeFillet.mvu";
    const double cone = kPi * 3 * (4 + 1 + 0.25) / 3;
    double volume = 0;
    std::vector<int32_t> faceIds, edgeIds;
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        SolidEntity* base = MakeFixtureCone(0.5);
        auto* fillet = new SolidEntity;
        fillet->attributes.subtype = 211;
        fillet->optionWords[1] = 20;
        fillet->paramValues[0] = kFilletRadius;
        fillet->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        fillet->SetLayer(layer);
        base->SetLayer(layer);
        source.drawing.list.AddEntity(base);
        ASSERT_TRUE(CreateLink(base, fillet, 53, 0, 0));
        base->attributes.ownerState = 1;
        // The one item: the base edge, with the faces that meet there, not chained.
        const int32_t edge = BaseEdgeId(base);
        int32_t f1 = 0, f2 = 0;
        ASSERT_EQ(AcisFaceIdsOfEdge(base, edge, &f1, &f2), 1);
        FeatureItem item{Vec3{0, 0, 0}, edge};
        fillet->itemList.Append(&item);
        SetBlendFeatureParams(fillet, edge, f1, f2, kFilletRadius, 0);
        source.drawing.list.AddEntity(fillet);
        ASSERT_GT(fillet->Regenerate(), 0);
        volume = SolidBodyVolume(fillet);
        // The round along the base circle takes away about (1 - pi/4) r^2 of section round it.
        const double loss = (1 - kPi / 4) * kFilletRadius * kFilletRadius * 2 * kPi * 2;
        ASSERT_LT(volume, cone - 0.3 * loss);
        ASSERT_GT(volume, cone - 3 * loss);
        faceIds = Ids(fillet, true);
        edgeIds = Ids(fillet, false);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* fillet = dynamic_cast<SolidEntity*>(copy.At(1));
        ASSERT_NE(fillet, nullptr);
        EXPECT_EQ(fillet->attributes.subtype, 211);
        EXPECT_NEAR(SolidBodyVolume(fillet), volume, 1e-6);
        EXPECT_EQ(Ids(fillet, true), faceIds);
        // Rebuilt from the cone read with it: the same fillet with the same ids.
        ASSERT_GT(fillet->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(fillet), volume, 1e-6);
        EXPECT_EQ(Ids(fillet, true), faceIds);
        EXPECT_EQ(Ids(fillet, false), edgeIds);
        DrawingEntity* first = nullptr;
        ASSERT_TRUE(FindLinkedFrom(fillet->links, 53, 1, &first));
        EXPECT_EQ(first, copy.At(0));
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "ConeFillet.mvu");
    fs::remove_all(folder);
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}

} // namespace

namespace {

// The ids of the block's edges along y.
std::vector<int32_t> EdgesAlongY(DrawingEntity* block) {
    std::vector<int32_t> ids;
    ENTITY_LIST edges;
    api_get_edges(AcisGetEntity(block), edges);
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        const SPAposition a = edge->start()->geometry()->coords(), b = edge->end()->geometry()->coords();
        if (std::fabs(a.x() - b.x()) < 1e-9 && std::fabs(a.z() - b.z()) < 1e-9)
            ids.push_back(AcisGetId(edge));
    }
    return ids;
}

// The round of an edge between square faces takes (1 - pi/4) r1 r2 of section along its length.
double RoundLoss(double r1, double r2, double length) {
    return (1 - kPi / 4) * r1 * r2 * length;
}

} // namespace

// The drawing of the Object Info fillet scenario: a 2 x 2 x 2 block and a fillet of three of its edges
// along y, radius 0.25 (both radii, as the two-radius form keeps them), which no two of them meet.
TEST(FilletDrawingFile, AThreeEdgeFilletOfABlockReadsBackWithItsItems) {
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    const fs::path folder = fs::temp_directory_path() / ("blockfillet-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "BlockFillet.mvu";
    std::vector<int32_t> edges;
    double volume = 0;
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        auto* block = new BlockSolid(Vec3{0, 0, 0}, 2, 2, 2);
        ASSERT_GT(block->Regenerate(), 0);
        auto* fillet = new SolidEntity;
        fillet->attributes.subtype = 211;
        fillet->optionWords[1] = 20;
        fillet->paramValues[5] = 0.25;
        fillet->attributes.lineAttributes.SetColor(RgbColor{60, 110, 200});
        fillet->SetLayer(layer);
        block->SetLayer(layer);
        source.drawing.list.AddEntity(block);
        ASSERT_TRUE(CreateLink(block, fillet, 53, 0, 0));
        block->attributes.ownerState = 1;
        edges = EdgesAlongY(block);
        ASSERT_EQ(edges.size(), 4u);
        edges.resize(3);
        for (int32_t edge : edges) {
            int32_t f1 = 0, f2 = 0;
            ASSERT_EQ(AcisFaceIdsOfEdge(block, edge, &f1, &f2), 1);
            FeatureItem item{Vec3{0, 0, 0}, edge};
            fillet->itemList.Append(&item);
            SetVarBlendFeatureParams(fillet, edge, f1, f2, 0.25, 0.25, 0);
        }
        source.drawing.list.AddEntity(fillet);
        ASSERT_GT(fillet->Regenerate(), 0);
        volume = SolidBodyVolume(fillet);
        EXPECT_NEAR(volume, 8 - 3 * RoundLoss(0.25, 0.25, 2), 1e-4);
        // The radii the scenario types: one edge rounded 0.5 by 0.25 takes more than a round of 0.25 and
        // less than one of 0.5.
        int32_t f1 = 0, f2 = 0;
        AcisFaceIdsOfEdge(block, edges[1], &f1, &f2);
        SetVarBlendFeatureParams(fillet, edges[1], f1, f2, 0.5, 0.25, 0);
        ASSERT_GT(fillet->Regenerate(), 0);
        const double wider = 8 - 2 * RoundLoss(0.25, 0.25, 2) - SolidBodyVolume(fillet);
        EXPECT_GT(wider, RoundLoss(0.25, 0.25, 2) + 1e-3);
        EXPECT_LT(wider, RoundLoss(0.5, 0.5, 2) - 1e-3);
        SetVarBlendFeatureParams(fillet, edges[1], f1, f2, 0.25, 0.25, 0);
        ASSERT_GT(fillet->Regenerate(), 0);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* fillet = dynamic_cast<SolidEntity*>(copy.At(1));
        ASSERT_NE(fillet, nullptr);
        EXPECT_EQ(GetBlendKindCode(fillet, nullptr, nullptr), 0xf00002);
        ASSERT_GT(fillet->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(fillet), volume, 1e-6);
        for (int32_t edge : edges) {
            double r1 = 0, r2 = 0;
            ASSERT_EQ(GetVarBlendFeatureParams(fillet, edge, nullptr, nullptr, &r1, &r2, nullptr), 1);
            EXPECT_EQ(r1, 0.25);
            EXPECT_EQ(r2, 0.25);
        }
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "BlockFillet.mvu");
    fs::remove_all(folder);
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}
