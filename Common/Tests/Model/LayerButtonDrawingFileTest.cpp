// The drawing of the layer-button scenario of the acceptance suite, written as a native drawing file and
// read back: Front, the work layer, holds a red line and below it a next-layer button; Back, hidden, holds
// a blue line. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in Common/Tests/Data/Model anew.
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "FixtureDrawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(LayerButtonDrawingFile, WritesAndReadsBack) {
    const fs::path folder = fs::temp_directory_path() / ("layerbutton-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "LayerButton.mvu";
    {
        FixtureDrawing source;
        String front(u"Front"), back(u"Back");
        const uint16_t frontLayer = source.layers.CreateLayer(&front, kRootLayer, false);
        const uint16_t backLayer = source.layers.CreateLayer(&back, kRootLayer, false);
        source.layers.SetWorkLayer(frontLayer);
        source.AddLine({{-4, 1, 0}, {4, 1, 0}}, RgbColor{255, 0, 0}, frontLayer);
        source.AddLine({{-4, -2, 0}, {4, -2, 0}}, RgbColor{0, 0, 255}, backLayer);
        source.layers.SetLayerBit(backLayer, 0, kLayerVisible);
        auto* button = new PointEntity(0, -1, 0);
        button->attributes.subtype = kPointNextLayer;
        button->SetLayer(frontLayer);
        source.drawing.list.AddEntity(button);
        ASSERT_TRUE(source.Write(path));
    }
    FixtureDrawing copy;
    ASSERT_TRUE(copy.Read(path));
    DrawingEntity* button = copy.At(2);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Kind(), 8);
    EXPECT_EQ(button->attributes.subtype, kPointNextLayer);
    EXPECT_TRUE(copy.layers.IsLayerVisible(button->GetLayer()));
    EXPECT_FALSE(copy.layers.IsLayerVisible(copy.At(1)->GetLayer()));
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Model" / "LayerButton.mvu");
    fs::remove_all(folder);
}

} // namespace
