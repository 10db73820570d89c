// The drawings of the select and tape-measure scenarios of the acceptance suite, written as native
// drawing files and read back; MORVELTA_UPDATE_FIXTURES=1 writes the shipped copies in
// Common/Tests/Data/Model anew.
#include "Curves/LineEntity.h"
#include "FixtureDrawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct FixtureLine {
    std::vector<Vec3> points;
    RgbColor color;
};

// Three lines clear of the work plane's axes: blue above, with a green one over its left half (drawn
// later, so on top), magenta in the middle and orange below; two short grey lines widen the drawing's
// box, so that a fence can be dragged round the others inside the window.
const std::vector<FixtureLine> kSelectLines = {
    {{{1, 3, 0}, {4, 3, 0}}, RgbColor{0, 0, 255}},
    {{{1, 3, 0}, {2.5, 3, 0}}, RgbColor{0, 160, 0}},
    {{{1, 2, 0}, {4, 2, 0}}, RgbColor{255, 0, 255}},
    {{{1, 1, 0}, {4, 1, 0}}, RgbColor{255, 128, 0}},
    {{{-2, 0, 0}, {-1.8, 0, 0}}, RgbColor{128, 128, 128}},
    {{{6.8, 4, 0}, {7, 4, 0}}, RgbColor{128, 128, 128}},
};
// Two lines from the origin: blue up to (0, 1, 0), magenta left to (-1, 0, 0).
const std::vector<FixtureLine> kTapeLines = {
    {{{0, 0, 0}, {0, 1, 0}}, RgbColor{0, 0, 255}},
    {{{0, 0, 0}, {-1, 0, 0}}, RgbColor{255, 0, 255}},
};

void WriteAndCheck(const std::vector<FixtureLine>& lines, const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("selectfile-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    {
        FixtureDrawing source;
        String layerName(u"Lines");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        for (const FixtureLine& line : lines)
            source.AddLine(line.points, line.color, layer);
        ASSERT_TRUE(source.Write(folder / name));
    }
    FixtureDrawing copy;
    ASSERT_TRUE(copy.Read(folder / name));
    for (size_t i = 0; i < lines.size(); ++i) {
        DrawingEntity* entity = copy.At(static_cast<int>(i));
        ASSERT_NE(entity, nullptr);
        ASSERT_EQ(entity->pointCount, 2);
        EXPECT_EQ(entity->points[1].x, lines[i].points[1].x);
        EXPECT_EQ(entity->points[1].y, lines[i].points[1].y);
    }
    EXPECT_EQ(copy.At(static_cast<int>(lines.size())), nullptr);
    UpdateShippedFixture(folder / name, fs::path(MORVELTA_TEST_DATA) / "Model" / name);
    fs::remove_all(folder);
}

TEST(SelectDrawingFile, SelectLinesReadBack) {
    WriteAndCheck(kSelectLines, "SelectLines.mvu");
}

// A closed blue polyline round the rectangle (1, 1) to (4, 3), for the hatching scenario; the grey lines
// widen the box as in the drawing above.
TEST(SelectDrawingFile, HatchSquareReadBack) {
    const fs::path folder = fs::temp_directory_path() / ("hatchfile-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::vector<Vec3> square = {{1, 1, 0}, {4, 1, 0}, {4, 3, 0}, {1, 3, 0}, {1, 1, 0}};
    {
        FixtureDrawing source;
        String layerName(u"Shapes");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        source.AddLine(square, RgbColor{0, 0, 255}, layer);
        source.AddLine({{-2, 0, 0}, {-1.8, 0, 0}}, RgbColor{128, 128, 128}, layer);
        source.AddLine({{6.8, 4, 0}, {7, 4, 0}}, RgbColor{128, 128, 128}, layer);
        ASSERT_TRUE(source.Write(folder / "HatchSquare.mvu"));
    }
    FixtureDrawing copy;
    ASSERT_TRUE(copy.Read(folder / "HatchSquare.mvu"));
    ASSERT_NE(copy.At(0), nullptr);
    ASSERT_EQ(copy.At(0)->pointCount, 5);
    EXPECT_EQ(copy.At(0)->points[2].x, 4);
    UpdateShippedFixture(folder / "HatchSquare.mvu",
                         fs::path(MORVELTA_TEST_DATA) / "Model" / "HatchSquare.mvu");
    fs::remove_all(folder);
}

TEST(SelectDrawingFile, TapeLinesReadBack) {
    WriteAndCheck(kTapeLines, "TapeLines.mvu");
}

} // namespace
