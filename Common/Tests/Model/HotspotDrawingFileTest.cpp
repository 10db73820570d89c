// A drawing with two layers, a line on each and a next-layer hotspot saved as a native drawing file and
// opened again: the hotspot comes back as a hotspot, with its fields and layer. The acceptance suite opens
// the same drawing from Common/Tests/Data/Model; MORVELTA_UPDATE_FIXTURES=1 writes it anew.
#include "Model/HotspotEntity.h"

#include "Curves/LineEntity.h"
#include "Drafting/LineStyleTable.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Model/LayerTree.h"
#include "TestEntity.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(MORVELTA_TEST_DATA) / "Model" / "HotspotLayers.mvu";

std::u16string Wide(const fs::path& path) {
    const std::string text = path.string();
    return std::u16string(text.begin(), text.end());
}

// A drawing of its own with its layer tree, window view and line-style table, as the program has them
// (the file holds the table only when the program has one).
class Drawing {
public:
    Drawing() : savedLayers_(gLayers), savedView_(gWindowView), ownTable_(!gLineStyleTable) {
        gLayers = &layers;
        gWindowView = &view;
        if (ownTable_)
            CreateLineStyleTable();
    }
    ~Drawing() {
        if (ownTable_)
            DestroyLineStyleTable();
        gLayers = savedLayers_;
        gWindowView = savedView_;
    }
    DrawingEntity* At(int index) const {
        EntityListNode* node = drawing.list.head;
        while (node && index-- > 0)
            node = node->next;
        return node ? node->entity : nullptr;
    }

    DrawingFixture drawing;
    LayerTree layers;
    ViewRecord view;

private:
    LayerTree* savedLayers_;
    ViewRecord* savedView_;
    bool ownTable_;
};

LineEntity* AddLine(const std::vector<Vec3>& points, const RgbColor& color, uint16_t layer) {
    LineEntity* line = MakeLineEntity(points.data(), static_cast<int32_t>(points.size()));
    line->attributes.lineAttributes.SetColor(color);
    line->attributes.lineAttributes.lineWidth = 5;
    line->SetLayer(layer);
    return line;
}

// Front (the work layer) holds a red line and, at its middle, a hotspot that steps to the next layer;
// Back holds a blue rectangle (a box with area, which a zoom to the layer's extents keeps in view).
bool WriteHotspotDrawing(const fs::path& path) {
    Drawing source;
    String front(u"Front"), back(u"Back");
    const uint16_t frontLayer = source.layers.CreateLayer(&front, kRootLayer, false);
    const uint16_t backLayer = source.layers.CreateLayer(&back, kRootLayer, false);
    source.layers.SetWorkLayer(frontLayer);
    AddLine({{-4, 1, 0}, {4, 1, 0}}, RgbColor{255, 0, 0}, frontLayer);
    AddLine({{-4, -1, 0}, {4, -1, 0}, {4, -3, 0}, {-4, -3, 0}, {-4, -1, 0}}, RgbColor{0, 0, 255}, backLayer);
    auto* hotspot = new HotspotEntity;
    const Vec3 anchor{0, 1, 0};
    hotspot->SetPoints(&anchor, 1);
    hotspot->label = u"Next";
    hotspot->actions = kHotspotNextLayer;
    hotspot->SetLayer(frontLayer);
    source.drawing.list.AddEntity(hotspot);

    SetSaveFileVersion(13);
    SetHeaderVersion(HeaderVersionOf(13));
    std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeWrite, Wide(path).c_str(), nullptr);
    if (!file)
        return false;
    const long header = std::ftell(file);
    DrawingFileName reference = DrawingFileName::FromPath(Wide(path).c_str());
    if (!WriteDrawingFile(reference, false, file, kFileBinaryDrawing)) {
        CloseDrawingFile(file, kFileBinaryDrawing);
        return false;
    }
    // The drawing asks to be shown zoomed to its extents (the byte after the four of the background
    // colour), so that whoever opens it sees all of it whatever view it was saved with.
    std::FILE* patch = std::fopen(path.string().c_str(), "r+b");
    if (!patch)
        return false;
    const unsigned char zoom = 1;
    const bool patched = std::fseek(patch, header + 4, SEEK_SET) == 0 && std::fwrite(&zoom, 1, 1, patch) == 1;
    std::fclose(patch);
    return patched;
}

void ExpectHotspotDrawing(const fs::path& path) {
    Drawing copy;
    double version = 0;
    std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeRead, Wide(path).c_str(), &version);
    ASSERT_NE(file, nullptr);
    DrawingFileName reference = DrawingFileName::FromPath(Wide(path).c_str());
    reference.stream = file;
    const bool read = ReadDrawingEntities(reference, kFileBinaryDrawing, nullptr, version, 101, 1, 1);
    CloseDrawingFile(file, kFileBinaryDrawing);
    ASSERT_TRUE(read);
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
    const int16_t savedVersion = GetSaveFileVersion();
    const fs::path folder = fs::temp_directory_path() / ("hotspotfile-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ASSERT_TRUE(WriteHotspotDrawing(folder / "hotspot.mvu"));
    ExpectHotspotDrawing(folder / "hotspot.mvu");
    if (std::getenv("MORVELTA_UPDATE_FIXTURES"))
        fs::copy_file(folder / "hotspot.mvu", kFixture, fs::copy_options::overwrite_existing);
    fs::remove_all(folder);
    SetSaveFileVersion(savedVersion);
    SetBinaryCharWidth(3);
}

TEST(HotspotDrawingFile, ShippedFixtureStillOpens) {
    ExpectHotspotDrawing(kFixture);
}
