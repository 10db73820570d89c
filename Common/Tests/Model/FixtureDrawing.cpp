// Drawings written by tests as native drawing files.
#include "FixtureDrawing.h"

#include "Curves/LineEntity.h"
#include "Drafting/LineStyleTable.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/StringTable.h"
#include "Platform/SysFolders.h"
#include "Solids/SolidEntity.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds drawings in memory for tests and carries them to and from native drawing files. While a
// FixtureDrawing lives, the global layer tree and window view point at its own, so the entity and
// file code called meanwhile works on them; fixtures that overlap must end in reverse order of
// creation. A test fills one through AddLine or PlaceCurve, saves it with Write and loads it with
// Read into a second, empty one. Paths are widened byte by byte, so they must be plain ASCII.
std::u16string Wide(const fs::path& path) {
    const std::string text = path.string();
    return std::u16string(text.begin(), text.end());
}

} // namespace

FixtureDrawing::FixtureDrawing()
    : savedLayers_(gLayers), savedView_(gWindowView), ownTable_(!gLineStyleTable) {
    gLayers = &layers;
    gWindowView = &view;
    // A table that already stands is used as it is, and then the destructor leaves it alone.
    if (ownTable_)
        CreateLineStyleTable();
}

FixtureDrawing::~FixtureDrawing() {
    if (ownTable_)
        DestroyLineStyleTable();
    gLayers = savedLayers_;
    gWindowView = savedView_;
}

// Counts index down along the list: 0 gives the head, 2 follows two links, and an index past the
// end gives null.
DrawingEntity* FixtureDrawing::At(int index) const {
    EntityListNode* node = drawing.list.head;
    while (node && index-- > 0)
        node = node->next;
    return node ? node->entity : nullptr;
}

LineEntity* FixtureDrawing::AddLine(const std::vector<Vec3>& points, const RgbColor& color, uint16_t layer) {
    LineEntity* line = MakeLineEntity(points.data(), static_cast<int32_t>(points.size()));
    line->attributes.lineAttributes.SetColor(color);
    line->attributes.lineAttributes.lineWidth = 5;
    line->SetLayer(layer);
    return line;
}

bool FixtureDrawing::Write(const fs::path& path, int16_t type) {
    const int16_t savedVersion = GetSaveFileVersion();
    SetSaveFileVersion(13);
    // The header version is derived from the same 13, so header and body agree.
    SetHeaderVersion(HeaderVersionOf(13));
    std::FILE* file = OpenDrawingFile(type, kFileModeWrite, Wide(path).c_str(), nullptr);
    bool written = file != nullptr;
    long header = 0;
    if (file) {
        // The body starts wherever opening left the stream; the zoom byte is later placed relative
        // to this position.
        header = std::ftell(file);
        DrawingFileName reference = DrawingFileName::FromPath(Wide(path).c_str());
        written = WriteDrawingFile(reference, false, file, type);
        // The stream is closed here after a failed write only; after a good one this function does
        // not touch it again.
        if (!written)
            CloseDrawingFile(file, type);
    }
    // Restored before any return, so a failed write does not change the version later saves use.
    SetSaveFileVersion(savedVersion);
    SetBinaryCharWidth(3);
    if (!written)
        return false;
    if (type != kFileBinaryDrawing)
        return true;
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

bool FixtureDrawing::Read(const fs::path& path, int16_t type) {
    double version = 0;
    std::FILE* file = OpenDrawingFile(type, kFileModeRead, Wide(path).c_str(), &version);
    if (!file)
        return false;
    DrawingFileName reference = DrawingFileName::FromPath(Wide(path).c_str());
    reference.stream = file;
    const bool read = ReadDrawingEntities(reference, type, nullptr, version, 101, 1, 1);
    CloseDrawingFile(file, type);
    return read;
}

void UpdateShippedFixture(const fs::path& written, const fs::path& fixture) {
    // The variable counts by being set at all, so even a value of 0 copies. Without
    // overwrite_existing the copy would fail on a fixture that is already there.
    if (std::getenv("MORVELTA_UPDATE_FIXTURES"))
        fs::copy_file(written, fixture, fs::copy_options::overwrite_existing);
}

DrawingEntity* PlaceCurve(FixtureDrawing& drawing, DrawingEntity* curve, const RgbColor& color) {
    curve->attributes.lineAttributes.SetColor(color);
    curve->SetLayer(drawing.layers.workLayer);
    curve->attributes.lineAttributes.lineWidth = 3;
    drawing.drawing.list.AddEntity(curve);
    return curve;
}

SolidEntity* FixtureCone(const Vec3& base) {
    auto* cone = new SolidEntity;
    cone->attributes.subtype = 160;
    cone->SetPoints(&base, 1);
    cone->paramValues[0] = 2;
    cone->paramValues[1] = 1;
    cone->paramValues[2] = 0.5;
    cone->paramValues[3] = 3;
    cone->xAxis = Vec3{1, 0, 0};
    cone->yAxis = Vec3{0, 0, 1};
    // Comes last because the shape is built from the values set above.
    cone->Regenerate();
    return cone;
}

void DrawingFileTest::SetUp() {
    // The base folder must be set before the string table is loaded from it.
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Test name and process id together keep tests that run at the same time out of each other's
    // folders.
    folder = fs::temp_directory_path() / ("drawingfile-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(folder);
}

void DrawingFileTest::TearDown() {
    fs::remove_all(folder);
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}
