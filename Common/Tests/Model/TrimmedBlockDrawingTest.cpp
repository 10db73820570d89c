// The drawing of the acceptance suite's scenario for the trimmed solid's side: a 4 x 2 x 2 block about the
// origin (x from -2 to 2, its bottom on z = 0) trimmed by the infinite plane x = 1, keeping the 3-inch
// side (volume 12). The plane's symbol stands at (1, -3, 1), beside the block seen from the top, so that a
// fence round the trimmed block leaves it out. Saved as a native drawing file and read back: the trim
// keeps 12, and the other side (1 x 2 x 2, beyond the plane) once its side is reversed.
// MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisGei.h"
#include "FixtureDrawing.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kTrimmedSubtype = 228;
// The link kind of a trim's inputs: the body first, the cutters after it.
constexpr int kTrimInputLink = 113;

// The middle of the body's box along x.
double TrimmedMiddleX(DrawingEntity* solid) {
    Vec3 low, high;
    EXPECT_EQ(AcisGetEntityBox(solid, 0, low, high), 1);
    return 0.5 * (low.x + high.x);
}

class TrimmedBlockDrawing : public ConeDrawingFileTest {
protected:
    TrimmedBlockDrawing() : ConeDrawingFileTest("trimmedblockfile") {}
};

TEST_F(TrimmedBlockDrawing, ATrimmedBlockReadsBackWithEitherSide) {
    const fs::path path = folder / "TrimmedBlock.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        // The block is used up by the trim, as the trim command leaves it; the plane stays in sight.
        auto* block = new BlockSolid(Vec3{0, 0, 0}, 4, 2, 2);
        ASSERT_GT(block->Regenerate(), 0);
        block->SetLayer(layer);
        block->attributes.ownerState = kOwnerConsumed;
        source.drawing.list.AddEntity(block);
        auto* plane = new InfinitePlaneEntity;
        plane->attributes.subtype = kInfinitePlaneSymbol;
        const Vec3 origin{1, -3, 1};
        plane->SetPoints(&origin, 1);
        plane->normal = Vec3{-1, 0, 0};
        plane->SetLayer(layer);
        source.drawing.list.AddEntity(plane);
        auto* trim = new SolidEntity;
        trim->attributes.subtype = kTrimmedSubtype;
        trim->xAxis = Vec3{0, 0, 1};
        trim->optionWords[1] = 2;
        // Where the side to keep was picked, on the larger part.
        trim->paramValues[2] = -1, trim->paramValues[3] = 0, trim->paramValues[4] = 2;
        trim->SetLayer(layer);
        trim->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        ASSERT_TRUE(CreateLink(block, trim, kTrimInputLink, 0, kLinkOwned));
        ASSERT_TRUE(CreateLink(plane, trim, kTrimInputLink, 0, kLinkDependent));
        source.drawing.list.AddEntity(trim);
        ASSERT_EQ(trim->Regenerate(), 1);
        ASSERT_NEAR(SolidBodyVolume(trim), 12, 1e-6);
        EXPECT_NEAR(TrimmedMiddleX(trim), -0.5, 1e-6);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    FixtureDrawing copy;
    ASSERT_EQ(AcisStartModeller(), 1);
    ASSERT_TRUE(copy.Read(path));
    SolidEntity* trim = nullptr;
    for (int i = 0; copy.At(i) && !trim; ++i)
        if (auto* s = dynamic_cast<SolidEntity*>(copy.At(i)); s && s->attributes.subtype == kTrimmedSubtype)
            trim = s;
    ASSERT_NE(trim, nullptr);
    EXPECT_NEAR(SolidBodyVolume(trim), 12, 1e-6);
    ASSERT_EQ(trim->Regenerate(), 1);
    EXPECT_NEAR(SolidBodyVolume(trim), 12, 1e-6) << "rebuilt from the block and the plane read back";
    trim->optionWords[0] = 1;
    ASSERT_EQ(trim->Regenerate(), 1);
    EXPECT_NEAR(SolidBodyVolume(trim), 4, 1e-6) << "the other side of the plane";
    EXPECT_NEAR(TrimmedMiddleX(trim), 1.5, 1e-6);
    AcisStopModeller();
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "TrimmedBlock.mvu");
}

} // namespace
