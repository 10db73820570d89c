// A drawing with two layers, a line on each and a next-layer hotspot saved as a native drawing file and
// opened again: the hotspot comes back as a hotspot, with its fields and layer. The acceptance suite opens
// the same drawing from Common/Tests/Data/Model; MORVELTA_UPDATE_FIXTURES=1 writes it anew.
#include "Model/HotspotEntity.h"

#include "FixtureDrawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kHotspotFixture = fs::path(MORVELTA_TEST_DATA) / "Model" / "HotspotLayers.mvu";

// Front (the work layer) holds a red line and, at its middle, a hotspot that steps to the next layer;
// Back holds a blue rectangle (a box with area, which a zoom to the layer's extents keeps in view).
bool WriteHotspotDrawing(const fs::path& path) {
    FixtureDrawing source;
    String front(u"Front"), back(u"Back");
    const uint16_t frontLayer = source.layers.CreateLayer(&front, kRootLayer, false);
    const uint16_t backLayer = source.layers.CreateLayer(&back, kRootLayer, false);
    source.layers.SetWorkLayer(frontLayer);
    source.AddLine({{-4, 1, 0}, {4, 1, 0}}, RgbColor{255, 0, 0}, frontLayer);
    source.AddLine({{-4, -1, 0}, {4, -1, 0}, {4, -3, 0}, {-4, -3, 0}, {-4, -1, 0}}, RgbColor{0, 0, 255},
                   backLayer);
    auto* hotspot = new HotspotEntity;
    const Vec3 anchor{0, 1, 0};
    hotspot->SetPoints(&anchor, 1);
    hotspot->label = u"Next";
    hotspot->actions = kHotspotNextLayer;
    hotspot->SetLayer(frontLayer);
    source.drawing.list.AddEntity(hotspot);
    return source.Write(path);
}

void ExpectHotspotDrawing(const fs::path& path) {
    FixtureDrawing copy;
    ASSERT_TRUE(copy.Read(path));
    DrawingEntity* entity = copy.At(2);
    ASSERT_NE(entity, nullptr);
    ASSERT_EQ(entity->Kind(), kHotspotKind);
    auto* hotspot = static_cast<HotspotEntity*>(entity);
    EXPECT_TRUE(hotspot->label.EqualsWide(u"Next"));
    EXPECT_EQ(hotspot->actions, kHotspotNextLayer);
    String name;
    EXPECT_TRUE(copy.layers.GetLayerName(hotspot->GetLayer(), name).EqualsWide(u"Front"));
    ASSERT_EQ(hotspot->pointCount, 1);
    EXPECT_EQ(hotspot->points[0].y, 1);
}

} // namespace

TEST(HotspotDrawingFile, HotspotReopensAsAHotspot) {
    const fs::path folder = fs::temp_directory_path() / ("hotspotfile-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ASSERT_TRUE(WriteHotspotDrawing(folder / "hotspot.mvu"));
    ExpectHotspotDrawing(folder / "hotspot.mvu");
    UpdateShippedFixture(folder / "hotspot.mvu", kHotspotFixture);
    fs::remove_all(folder);
}

TEST(HotspotDrawingFile, ShippedFixtureStillOpens) {
    ExpectHotspotDrawing(kHotspotFixture);
}
