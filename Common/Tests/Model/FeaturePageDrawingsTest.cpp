// The drawings of the acceptance suite's Object Info scenarios for feature values: an ellipsoid of
// semi-axes 1, 2 and 3 inches about the origin, a pipe of outer diameter 10 and inner diameter 8 along a
// 10-inch line, a 10-inch block with a circle of radius 2 cut 4 deep into the middle of its top, a 2-inch
// cube mated half an inch off a block's side, a 10-inch block stretched 2 upward, a 4-inch plate bent 90
// about its middle, a unit cube stitched from its six sheets and a wall swept down onto a block, each
// saved as a native drawing file and read back rebuilt to the volume it was made with.
// MORVELTA_UPDATE_FIXTURES=1 writes the shipped copies in Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/AssemblyConstraint.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfaceSkinSections.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

const RgbColor kPageSolidRed{200, 60, 40};
const RgbColor kPartGrey{110, 110, 130};
constexpr double kBentVolumeTolerance = 1e-3;

// The id of the block's face whose outward normal at its middle is the direction; -1 when none is.
int32_t BlockFaceFacing(SolidEntity* block, const Vec3& direction) {
    DynArray ids(sizeof(int32_t), 10);
    AcisCollectIds(block, kIdFaces, &ids);
    for (int i = 0; i < ids.GetCount(); ++i) {
        const int32_t id = *static_cast<const int32_t*>(ids.At(i));
        Vec3 point, normal;
        if (AcisEvalEntityFace(block, id, 1000.5, 1000.5, point, normal) && Dot(normal, direction) > 0.9999)
            return id;
    }
    return -1;
}

// A block of the sizes on the base centre, added used up by the feature made from it.
BlockSolid* AddUsedBlock(FixtureDrawing& source, uint16_t layer, const Vec3& baseCentre, double length,
                         double width, double height) {
    auto* block = new BlockSolid(baseCentre, length, width, height);
    EXPECT_GT(block->Regenerate(), 0);
    block->SetLayer(layer);
    block->attributes.ownerState = kOwnerConsumed;
    source.drawing.list.AddEntity(block);
    return block;
}

class FeaturePageDrawings : public ConeDrawingFileTest {
protected:
    FeaturePageDrawings() : ConeDrawingFileTest("featurepagefiles") {}

    // Writes the drawing `make` fills (on a layer of solids) as the file, reads it back and expects the
    // solid of the subtype with the volume, before and after a rebuild (within 1e-5 unless told: the kernel
    // measures a curved body's volume to about a millionth of its size).
    void WriteAndReadBack(const std::string& name, int subtype, double volume,
                          const std::function<SolidEntity*(FixtureDrawing&, uint16_t layer)>& make,
                          double tolerance = 1e-5) {
        const fs::path path = folder / name;
        {
            FixtureDrawing source;
            String layerName(u"Solids");
            const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
            source.layers.SetWorkLayer(layer);
            ASSERT_EQ(AcisStartModeller(), 1);
            SolidEntity* solid = make(source, layer);
            ASSERT_NE(solid, nullptr);
            ASSERT_NEAR(SolidBodyVolume(solid), volume, tolerance);
            ASSERT_TRUE(source.Write(path));
            AcisStopModeller();
        }
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        SolidEntity* solid = nullptr;
        for (int i = 0; copy.At(i) && !solid; ++i)
            if (auto* s = dynamic_cast<SolidEntity*>(copy.At(i)); s && s->attributes.subtype == subtype)
                solid = s;
        ASSERT_NE(solid, nullptr);
        EXPECT_NEAR(SolidBodyVolume(solid), volume, tolerance);
        ASSERT_GT(solid->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(solid), volume, tolerance);
        AcisStopModeller();
        UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / name);
    }
};

TEST_F(FeaturePageDrawings, AnEllipsoidReadsBackWithItsSemiAxes) {
    WriteAndReadBack("EllipsoidAxes.mvu", 163, 4 * kPi * 1 * 2 * 3 / 3,
                     [](FixtureDrawing& source, uint16_t layer) {
                         auto* ellipsoid = new EllipsoidSolid(Vec3{0, 0, 0}, 1, 2, 3);
                         EXPECT_EQ(ellipsoid->attributes.subtype, 163);
                         ellipsoid->SetLayer(layer);
                         ellipsoid->attributes.lineAttributes.SetColor(kPageSolidRed);
                         source.drawing.list.AddEntity(ellipsoid);
                         EXPECT_GT(ellipsoid->Regenerate(), 0);
                         return ellipsoid;
                     });
}

TEST_F(FeaturePageDrawings, APipeAlongALineReadsBackWithItsWall) {
    WriteAndReadBack("PipeOnLine.mvu", 217, kPi * (25 - 16) * 10, [](FixtureDrawing& source, uint16_t layer) {
        // The path is used up by the pipe, as the pipe command leaves it.
        LineEntity* path = source.AddLine({Vec3{-5, 0, 0}, Vec3{5, 0, 0}}, RgbColor{0, 0, 0}, layer);
        path->attributes.ownerState = kOwnerConsumed;
        auto* pipe = new SolidEntity;
        pipe->attributes.subtype = 217;
        pipe->paramValues[0] = 5;
        pipe->paramValues[1] = 4;
        pipe->SetLayer(layer);
        pipe->attributes.lineAttributes.SetColor(kPageSolidRed);
        EXPECT_TRUE(CreateLink(path, pipe, 58, 0, 0));
        source.drawing.list.AddEntity(pipe);
        EXPECT_GT(pipe->Regenerate(), 0);
        return pipe;
    });
}

TEST_F(FeaturePageDrawings, ACircleCutIntoABlocksTopReadsBackWithItsHole) {
    WriteAndReadBack("CutInBlock.mvu", 218, 1000 - kPi * 4 * 4, [](FixtureDrawing& source, uint16_t layer) {
        // The block and the profile are used up by the cut, as the cut-out command leaves them.
        auto* block = new BlockSolid(Vec3{0, 0, 0}, Vec3{0, 0, 10}, 10, 10);
        EXPECT_GT(block->Regenerate(), 0);
        block->SetLayer(layer);
        auto* profile = new CircleEntity(Vec3{0, 0, 10}, 2, Vec3{0, 0, -1});
        profile->SetLayer(layer);
        auto* cut = new SolidEntity;
        cut->attributes.subtype = 218;
        // First use: along the profile's normal (down into the block), 4 deep, without a draft.
        cut->optionWords[0] = 1;
        cut->paramValues[0] = 4;
        cut->SetLayer(layer);
        cut->attributes.lineAttributes.SetColor(kPageSolidRed);
        source.drawing.list.AddEntity(block);
        source.drawing.list.AddEntity(profile);
        EXPECT_TRUE(CreateLink(block, cut, 59, 0, 0));
        EXPECT_TRUE(CreateLink(profile, cut, 59, 0, 0));
        block->attributes.ownerState = 1;
        profile->attributes.ownerState = 1;
        source.drawing.list.AddEntity(cut);
        EXPECT_GT(cut->Regenerate(), 0);
        return cut;
    });
}

// A grey 4 x 4 x 2 block about the origin and, mated to its side at x = 2 half an inch off, a red copy of a
// grey 2-inch cube that stood at x = 6 (used up by the constraint, as the assembly command leaves it): the
// placed cube spans x from 2.5 to 4.5.
TEST_F(FeaturePageDrawings, ACubeMatedOffABlocksSideReadsBackPlaced) {
    WriteAndReadBack(
        "MatedBlocks.mvu", kAssemblyConstraintSubtype, 8, [](FixtureDrawing& source, uint16_t layer) {
            auto* fixed = new BlockSolid(Vec3{0, 0, 0}, 4, 4, 2);
            auto* moving = new BlockSolid(Vec3{6, 0, 0}, 2, 2, 2);
            for (SolidEntity* part : {static_cast<SolidEntity*>(fixed), static_cast<SolidEntity*>(moving)}) {
                EXPECT_GT(part->Regenerate(), 0);
                part->SetLayer(layer);
                part->attributes.lineAttributes.SetColor(kPartGrey);
                source.drawing.list.AddEntity(part);
            }
            auto* constraint = new AssemblyConstraint;
            constraint->SetKind(kConstraintMate);
            constraint->SetFirstReference(BlockFaceFacing(moving, Vec3{-1, 0, 0}), 1000.5, 1000.5);
            constraint->SetSecondReference(BlockFaceFacing(fixed, Vec3{1, 0, 0}), 1000.5, 1000.5);
            constraint->SetOffset(0.5);
            constraint->SetLayer(layer);
            constraint->attributes.lineAttributes.SetColor(kPageSolidRed);
            EXPECT_TRUE(CreateLink(moving, constraint, kLinkConstraint, 0, kLinkOwned));
            EXPECT_TRUE(CreateLink(fixed, constraint, kLinkConstraint, 0, kLinkDependent));
            moving->attributes.ownerState = kOwnerConsumed;
            source.drawing.list.AddEntity(constraint);
            EXPECT_GT(constraint->Regenerate(), 0);
            Vec3 centre;
            constraint->GetCentroid(centre);
            EXPECT_NEAR(centre.x, 3.5, 1e-9);
            EXPECT_NEAR(centre.y, 0, 1e-9);
            return constraint;
        });
}

// A 10-inch block standing on the origin, stretched along its height: 0 below its bottom and 2 above its top,
// 10 x 10 x 12.
TEST_F(FeaturePageDrawings, AStretchedBlockReadsBackWithItsStretch) {
    WriteAndReadBack("StretchedBlock.mvu", 52, 1200, [](FixtureDrawing& source, uint16_t layer) {
        BlockSolid* block = AddUsedBlock(source, layer, Vec3{0, 0, 0}, 10, 10, 10);
        auto* stretch = new SolidEntity;
        stretch->attributes.subtype = 52;
        const Vec3 axis[2] = {{0, 0, 0}, {0, 0, 10}};
        stretch->SetPoints(axis, 2);
        stretch->paramValues[0] = 0;
        stretch->paramValues[1] = 2;
        stretch->SetLayer(layer);
        stretch->attributes.lineAttributes.SetColor(kPageSolidRed);
        EXPECT_TRUE(CreateLink(block, stretch, 104, 0, 0));
        source.drawing.list.AddEntity(stretch);
        EXPECT_GT(stretch->Regenerate(), 0);
        return stretch;
    });
}

// A 4 x 3 x 0.5 plate lying along x about the origin, its bottom on z = 0, bent about the middle of its
// bottom: radius 1 about the y axis, 90 degrees shared by both sides, the ends turned up. Each slice at
// height z wraps round the radius 1 - z, so the span bent (radius times angle) loses the angle (radians)
// times the width times the height squared over 2 of its volume: 6 - 3 pi / 16.
TEST_F(FeaturePageDrawings, ABentBlockReadsBackWithItsBend) {
    WriteAndReadBack(
        "BentBlock.mvu", 50, 6 - 3 * kPi / 16,
        [](FixtureDrawing& source, uint16_t layer) {
            BlockSolid* block = AddUsedBlock(source, layer, Vec3{0, 0, 0}, 4, 3, 0.5);
            auto* bend = new SolidEntity;
            bend->attributes.subtype = 50;
            const Vec3 root{0, 0, 0};
            bend->SetPoints(&root, 1);
            bend->xAxis = Vec3{0, 1, 0};
            bend->yAxis = Vec3{0, 0, 1};
            bend->paramValues[0] = 1;
            bend->paramValues[1] = 90;
            // The bend about its middle: both sides turn.
            bend->optionWords[0] = 1;
            bend->SetLayer(layer);
            bend->attributes.lineAttributes.SetColor(kPageSolidRed);
            EXPECT_TRUE(CreateLink(block, bend, 102, 0, kLinkOwned));
            source.drawing.list.AddEntity(bend);
            EXPECT_GT(bend->Regenerate(), 0);
            return bend;
        },
        // The bent faces are splines fitted to the bend, whose volume comes within about a ten-thousandth.
        kBentVolumeTolerance);
}

// The six sheets of a unit cube on the origin, each the ruled sheet between two opposite edges, stitched
// into a solid of volume 1 with the tolerances 0.01 and 0.02 (the second one used); the sheets are used up.
TEST_F(FeaturePageDrawings, AStitchedCubeReadsBackWithItsTolerances) {
    WriteAndReadBack("StitchedCube.mvu", 223, 1, [](FixtureDrawing& source, uint16_t layer) {
        const Vec3 edges[6][4] = {
            {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}},
            {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {{0, 1, 0}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1}},
            {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}}, {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}},
        };
        auto* stitched = new SolidEntity;
        stitched->attributes.subtype = 223;
        // Rebuilt closed or not at all, with the second tolerance for the geometry.
        stitched->optionWords[1] = 1;
        stitched->paramValues[0] = 0.01;
        stitched->paramValues[1] = 1;
        stitched->paramValues[2] = 0.02;
        stitched->SetLayer(layer);
        stitched->attributes.lineAttributes.SetColor(kPageSolidRed);
        for (const auto& e : edges) {
            LineEntity first(e[0], e[1]);
            LineEntity second(e[2], e[3]);
            DynArray sections;
            sections.Append(&first);
            sections.Append(&second);
            SurfaceEntity* sheet = BuildSectionSkin(&sections, nullptr, nullptr, 0);
            EXPECT_NE(sheet, nullptr);
            if (!sheet)
                return static_cast<SolidEntity*>(nullptr);
            // A plain sheet that keeps its body without the lines.
            sheet->DetachLinks(false, false);
            sheet->SetLayer(layer);
            sheet->attributes.ownerState = kOwnerConsumed;
            // The skin joined the fixture's drawing, the current one, as it was made.
            if (!source.drawing.list.FindNode(sheet))
                source.drawing.list.AddEntity(sheet);
            EXPECT_TRUE(CreateLink(sheet, stitched, 63, 0, 1));
        }
        source.drawing.list.AddEntity(stitched);
        EXPECT_GT(stitched->Regenerate(), 0);
        return stitched;
    });
}

// A 10 x 10 x 2 block from the origin and, along a 6-inch line 3 above its top, a wall 1 thick swept down
// to it: 200 + 6 x 1 x 3. The block and the line are used up by the wall.
TEST_F(FeaturePageDrawings, AWallSweptOntoABlockReadsBackWithItsThickness) {
    WriteAndReadBack("SweptWall.mvu", 227, 218, [](FixtureDrawing& source, uint16_t layer) {
        BlockSolid* block = AddUsedBlock(source, layer, Vec3{5, 5, 0}, 10, 10, 2);
        LineEntity* profile = source.AddLine({Vec3{2, 5, 5}, Vec3{8, 5, 5}}, RgbColor{0, 0, 0}, layer);
        profile->attributes.ownerState = kOwnerConsumed;
        auto* wall = new SolidEntity;
        wall->attributes.subtype = 227;
        wall->paramValues[0] = 1;
        wall->xAxis = Vec3{0, 0, -1};
        wall->SetLayer(layer);
        wall->attributes.lineAttributes.SetColor(kPageSolidRed);
        EXPECT_TRUE(CreateLink(block, wall, 110, 0, 0));
        EXPECT_TRUE(CreateLink(profile, wall, 110, 0, 0));
        source.drawing.list.AddEntity(wall);
        EXPECT_GT(wall->Regenerate(), 0);
        return wall;
    });
}

} // namespace
