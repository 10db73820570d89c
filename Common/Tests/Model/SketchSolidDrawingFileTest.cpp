// The drawing of the acceptance suite's Object Info scenario for a sketch: a container solid holding the
// distance 1.5 that draws a red 3-inch square linked to it, the square a free curve of its own, saved
// as a native drawing file and read back with the link and the distance.
// MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisGei.h"
#include "Curves/LineEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kSketchSubtype = 237;
constexpr int kSketchMemberLink = 115;
constexpr double kSketchDistance = 1.5;

class SketchSolidDrawing : public ConeDrawingFileTest {
protected:
    SketchSolidDrawing() : ConeDrawingFileTest("sketchsolidfile") {}
};

TEST_F(SketchSolidDrawing, AContainerReadsBackWithItsDistanceAndItsLinkedSquare) {
    const fs::path path = folder / "SketchSolid.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Sketch");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        LineEntity* square =
            source.AddLine({{-1.5, -1.5, 0}, {1.5, -1.5, 0}, {1.5, 1.5, 0}, {-1.5, 1.5, 0}, {-1.5, -1.5, 0}},
                           RgbColor{200, 60, 40}, layer);
        auto* sketch = new SolidEntity;
        sketch->attributes.subtype = kSketchSubtype;
        sketch->paramValues[2] = kSketchDistance;
        // The layers it keeps for its members: none of its own.
        for (int i = 1; i < 4; ++i)
            sketch->optionWords[i] = -1;
        sketch->SetLayer(layer);
        source.drawing.list.AddEntity(sketch);
        ASSERT_TRUE(CreateLink(sketch, square, kSketchMemberLink, 0, 0));
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    FixtureDrawing copy;
    ASSERT_EQ(AcisStartModeller(), 1);
    ASSERT_TRUE(copy.Read(path));
    SolidEntity* sketch = nullptr;
    DrawingEntity* square = nullptr;
    for (int i = 0; copy.At(i); ++i) {
        if (auto* s = dynamic_cast<SolidEntity*>(copy.At(i)); s && s->attributes.subtype == kSketchSubtype)
            sketch = s;
        else if (copy.At(i)->GetFamily() == 1)
            square = copy.At(i);
    }
    ASSERT_NE(sketch, nullptr);
    ASSERT_NE(square, nullptr);
    EXPECT_DOUBLE_EQ(sketch->paramValues[2], kSketchDistance);
    EXPECT_EQ(sketch->attributes.ownerState, kOwnerFree) << "a sketch that draws is a free entity";
    EXPECT_EQ(square->attributes.ownerState, kOwnerFree);
    DrawingEntity* member = nullptr;
    EXPECT_TRUE(FindLinkedTo(sketch->links, kSketchMemberLink, 1, &member));
    EXPECT_EQ(member, square) << "the sketch draws the square linked to it";
    AcisStopModeller();
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "SketchSolid.mvu");
}

} // namespace
