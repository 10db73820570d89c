// The drawings of the acceptance suite's round scenarios: a 10 x 6 x 4 block with a general round of
// radius 1 on one of its long edges (the block its base solid, consumed, as the round command leaves it),
// and two sheets crossing at a right angle with the blend sheet of radius 1 between them (the sheets
// consumed). Each is saved as a native drawing file, read back with its body, rebuilt, and follows a
// change of its inputs. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copies in Common/Tests/Data/Solids
// anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "ConeDrawingFile.h"
#include "Curves/LineEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/String.h"
#include "Model/EntityLink.h"
#include "Solids/FeatureSolids.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr double kBlendPi = 3.14159265358979323846;
constexpr double kRoundRadius = 1.0;

// The block less the round along one edge of the length: a quarter circle's complement of section.
double RoundedBlockVolume(double length) {
    return length * 6 * 4 - (1 - kBlendPi / 4) * kRoundRadius * kRoundRadius * length;
}

// Two sheets 10 long, 10 wide, crossing along their middles: the quarter of each on the help point's
// side, 4 wide beyond the round, and the quarter cylinder of the round.
double BlendSheetArea(double radius) {
    return 2 * (5 - radius) * 10 + kBlendPi / 2 * radius * 10;
}

double BodyAreaOf(DrawingEntity* entity) {
    double area = 0, accuracy = 0;
    ENTITY* body = AcisGetEntity(entity);
    if (!body || !api_ent_area(body, 1e-6, area, accuracy).ok())
        return -1;
    return area;
}

// The block's first edge as long as the block: one of its four long edges, all alike.
int32_t LongEdgeId(DrawingEntity* block) {
    ENTITY_LIST edges;
    api_get_edges(AcisGetEntity(block), edges);
    for (int i = 0; i < edges.count(); ++i)
        if (std::fabs(AcisEdgeLength(static_cast<EDGE*>(edges[i])) - 10) < 1e-9)
            return AcisGetId(edges[i]);
    return 0;
}

// A sheet made by extruding the line 10 along +y, as the extrude-curve command makes one.
SurfaceEntity* ExtrudedLine(FixtureDrawing& source, uint16_t layer, const Vec3& from, const Vec3& to) {
    auto* line = new LineEntity(from, to);
    line->SetLayer(layer);
    source.drawing.list.AddEntity(line);
    auto* sheet = new SurfaceEntity;
    sheet->attributes.subtype = 28;
    sheet->xAxis = Vec3{0, 1, 0};
    sheet->paramValues[0] = 10;
    sheet->SetLayer(layer);
    EXPECT_TRUE(CreateLink(line, sheet, 45, 0, 0));
    source.drawing.list.AddEntity(sheet);
    EXPECT_EQ(sheet->Regenerate(), 1);
    return sheet;
}

class BlendDrawingFiles : public ConeDrawingFileTest {
protected:
    BlendDrawingFiles() : ConeDrawingFileTest("blenddrawingfiles") {}
};

TEST_F(BlendDrawingFiles, ARoundedBlockReadsBackAndFollowsTheBlocksLength) {
    const fs::path path = folder / "BlockRound.mvu";
    double volume = 0;
    std::vector<int32_t> faceIds;
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        auto* block = new SolidEntity;
        block->attributes.subtype = 120;
        const Vec3 corner{0, 0, 0};
        block->SetPoints(&corner, 1);
        block->paramValues[0] = 10;
        block->paramValues[1] = 6;
        block->paramValues[2] = 4;
        block->xAxis = Vec3{1, 0, 0};
        block->yAxis = Vec3{0, 1, 0};
        block->SetLayer(layer);
        ASSERT_GT(block->Regenerate(), 0);
        ASSERT_NEAR(SolidBodyVolume(block), 240, 1e-9);
        source.drawing.list.AddEntity(block);
        auto* round = new SolidEntity;
        round->attributes.subtype = 235;
        round->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        round->SetLayer(layer);
        ASSERT_TRUE(CreateLink(block, round, 53, 0, 0));
        block->attributes.ownerState = 1;
        const int32_t edge = LongEdgeId(block);
        int32_t f1 = 0, f2 = 0;
        ASSERT_EQ(AcisFaceIdsOfEdge(block, edge, &f1, &f2), 1);
        FeatureItem item{Vec3{0, 0, 0}, edge};
        round->itemList.Append(&item);
        SetBlendFeatureParams(round, edge, f1, f2, kRoundRadius, 0);
        source.drawing.list.AddEntity(round);
        ASSERT_GT(round->Regenerate(), 0);
        volume = SolidBodyVolume(round);
        ASSERT_NEAR(volume, RoundedBlockVolume(10), 1e-6);
        faceIds = SolidFaceIds(round);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* round = dynamic_cast<SolidEntity*>(copy.At(1));
        ASSERT_NE(round, nullptr);
        EXPECT_EQ(round->attributes.subtype, 235);
        EXPECT_NEAR(SolidBodyVolume(round), volume, 1e-6);
        ASSERT_GT(round->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(round), volume, 1e-6);
        EXPECT_EQ(SolidFaceIds(round), faceIds);
        // The block made longer: the round runs the whole new length.
        auto* block = static_cast<SolidEntity*>(copy.At(0));
        block->paramValues[0] = 14;
        ASSERT_GT(block->Regenerate(), 0);
        ASSERT_GT(round->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(round), RoundedBlockVolume(14), 1e-6);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "BlockRound.mvu");
}

TEST_F(BlendDrawingFiles, ABlendSheetBetweenTwoSheetsReadsBackAndFollowsItsRadius) {
    const fs::path path = folder / "SheetsBlendSheet.mvu";
    double area = 0;
    {
        FixtureDrawing source;
        String layerName(u"Surfaces");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        // One sheet in z = 0 and one in x = 0, crossing along the y axis from 0 to 10.
        SurfaceEntity* flat = ExtrudedLine(source, layer, Vec3{-5, 0, 0}, Vec3{5, 0, 0});
        SurfaceEntity* upright = ExtrudedLine(source, layer, Vec3{0, 0, -5}, Vec3{0, 0, 5});
        ASSERT_NEAR(BodyAreaOf(flat), 100, 1e-6);
        ASSERT_NEAR(BodyAreaOf(upright), 100, 1e-6);
        auto* blend = new SurfaceEntity;
        blend->attributes.subtype = 30;
        blend->optionA = 1;
        blend->paramValues[0] = kRoundRadius;
        blend->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        blend->SetLayer(layer);
        for (SurfaceEntity* input : {flat, upright}) {
            ASSERT_TRUE(CreateLink(input, blend, 69, 0, 0));
            input->attributes.ownerState = 1;
        }
        // The help point, the middle of the two stored points, in the quadrant of +x and +z.
        const Vec3 points[2] = {Vec3{2, 4, 2}, Vec3{2, 6, 2}};
        blend->SetPoints(points, 2);
        source.drawing.list.AddEntity(blend);
        ASSERT_EQ(blend->Regenerate(), 1);
        area = BodyAreaOf(blend);
        ASSERT_NEAR(area, BlendSheetArea(kRoundRadius), 1e-5);
        ASSERT_TRUE(blend->Facet());
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* blend = dynamic_cast<SurfaceEntity*>(copy.At(4));
        ASSERT_NE(blend, nullptr);
        EXPECT_EQ(blend->attributes.subtype, 30);
        EXPECT_EQ(blend->bodyState, kSurfaceBodyNormal);
        EXPECT_NEAR(BodyAreaOf(blend), area, 1e-6);
        ASSERT_EQ(blend->Regenerate(), 1);
        EXPECT_NEAR(BodyAreaOf(blend), area, 1e-6);
        blend->paramValues[0] = 2;
        ASSERT_EQ(blend->Regenerate(), 1);
        EXPECT_NEAR(BodyAreaOf(blend), BlendSheetArea(2), 1e-5);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "SheetsBlendSheet.mvu");
}

} // namespace

TEST_F(BlendDrawingFiles, RedCubesToRoundReadBack) {
    // The fillet and chamfer scenarios' cubes: 2 inches, red, from a corner at the origin, and for the
    // refusal of edges on two solids a second one from (6, 0, 0), well apart on the screen however turned.
    // The Boolean scenario's second cube from (1, 0, 0) overlaps the first by half. The split scenario's
    // planes, whose symbols lie beside the cube seen from the top: x = 0 through the cube's middle, with
    // its symbol at (0, -2, 1), and x = 3, which misses it, at (3, 0, 1).
    struct Fixture {
        const char* name;
        std::vector<Vec3> corners;
        std::vector<Vec3> planes;
    } fixtures[] = {{"RedCube.mvu", {Vec3{0, 0, 0}}, {}},
                    {"TwoRedCubes.mvu", {Vec3{0, 0, 0}, Vec3{6, 0, 0}}, {}},
                    {"OverlappingRedCubes.mvu", {Vec3{0, 0, 0}, Vec3{1, 0, 0}}, {}},
                    {"RedCubeAndPlanes.mvu", {Vec3{0, 0, 0}}, {Vec3{0, -2, 1}, Vec3{3, 0, 1}}}};
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        const fs::path path = folder / f.name;
        {
            FixtureDrawing source;
            String layerName(u"Solids");
            const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
            source.layers.SetWorkLayer(layer);
            ASSERT_EQ(AcisStartModeller(), 1);
            for (const Vec3& corner : f.corners) {
                auto* cube = new SolidEntity;
                cube->attributes.subtype = 120;
                cube->SetPoints(&corner, 1);
                cube->paramValues[0] = cube->paramValues[1] = cube->paramValues[2] = 2;
                cube->xAxis = Vec3{1, 0, 0};
                cube->yAxis = Vec3{0, 1, 0};
                cube->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
                cube->SetLayer(layer);
                ASSERT_GT(cube->Regenerate(), 0);
                source.drawing.list.AddEntity(cube);
            }
            for (const Vec3& origin : f.planes) {
                auto* plane = new InfinitePlaneEntity;
                plane->attributes.subtype = kInfinitePlaneSymbol;
                plane->SetPoints(&origin, 1);
                plane->normal = Vec3{1, 0, 0};
                plane->SetLayer(layer);
                source.drawing.list.AddEntity(plane);
            }
            ASSERT_TRUE(source.Write(path));
            AcisStopModeller();
        }
        {
            FixtureDrawing copy;
            ASSERT_EQ(AcisStartModeller(), 1);
            ASSERT_TRUE(copy.Read(path));
            for (size_t i = 0; i < f.corners.size(); ++i) {
                auto* cube = dynamic_cast<SolidEntity*>(copy.At(int(i)));
                ASSERT_NE(cube, nullptr);
                EXPECT_NEAR(SolidBodyVolume(cube), 8, 1e-9);
            }
            AcisStopModeller();
        }
        UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / f.name);
    }
}
