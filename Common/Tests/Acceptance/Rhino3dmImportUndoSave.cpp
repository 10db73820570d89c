// File > Import of a 3DM file in millimetres that another program wrote (the fixture scenario.3dm, made by
// npm's rhino3dm; Common/Tests/Data/Files/Rhino3dm/make-fixtures.mjs): "Rhino 3DM" chosen, the file
// typed into the file dialog. Its red line, its circle on a blue layer and its green mesh show in their
// colours; one Undo takes all three away and Redo brings them back; the drawing saved then holds the line
// from (0, 0, 0) to (2, 1, 0) and the circle of radius 1 about (4, 0, 0), in inches; the dump log
// "3dmInputResults.log" is in the program's temporary folder.
#include "Acceptance/Driver/Scenario.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace Acceptance;

namespace {

int RhinoColourPixels(const QImage& screen, const QRect& area, int channel) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = screen.pixel(x, y);
            const int values[3] = {qRed(c), qGreen(c), qBlue(c)};
            const int main = values[channel];
            n += main > 90 && values[(channel + 1) % 3] < main / 3 && values[(channel + 2) % 3] < main / 3;
        }
    return n;
}

} // namespace

TEST_F(Scenario, Rhino3dmImportUndoSave) {
    const std::string path = FilesFolder() + "/parts.3dm";
    std::error_code copied;
    std::filesystem::copy_file(MORVELTA_TEST_DATA "/Files/Rhino3dm/scenario.3dm", path,
                               std::filesystem::copy_options::overwrite_existing, copied);
    ASSERT_FALSE(copied) << copied.message();
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    // A curve a pixel or two wide across a fifth of the window, once the view zooms to the parts.
    const int enough = area.width() / 20;

    ASSERT_TRUE(TransferThroughTable("Import", "Rhino 3DM", path));
    int counts[3] = {0, 0, 0};
    auto all = [&](const QImage& s) {
        for (int k = 0; k < 3; ++k)
            counts[k] = RhinoColourPixels(s, area, k);
        return counts[0] > enough && counts[1] > enough && counts[2] > enough;
    };
    auto none = [&](const QImage& s) {
        for (int k = 0; k < 3; ++k)
            counts[k] = RhinoColourPixels(s, area, k);
        return counts[0] < enough / 10 && counts[1] < enough / 10 && counts[2] < enough / 10;
    };
    EXPECT_TRUE(WaitForScreen("the imported parts", all, seconds(30)))
        << counts[0] << " red, " << counts[1] << " green and " << counts[2] << " blue pixels";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen("the import undone", none, seconds(20)))
        << counts[0] << " red, " << counts[1] << " green and " << counts[2] << " blue pixels left";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen("the import redone", all, seconds(20)))
        << counts[0] << " red, " << counts[1] << " green and " << counts[2] << " blue pixels";

    const std::string saved = FilesFolder() + "/parts.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(WaitUntil([&] { return ReadCurves(saved, &curves) && curves.size() >= 2; }, seconds(20)));
    const Curve* line = nullptr;
    const Curve* circle = nullptr;
    for (const Curve& c : curves) {
        if (c.kind == 9)
            line = &c;
        if (c.kind == 10)
            circle = &c;
    }
    ASSERT_NE(line, nullptr);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(line->colour[0], 255);
    EXPECT_EQ(circle->colour[2], 255);
    ASSERT_GE(line->points.size(), 2u);
    const double ends[2][3] = {{0, 0, 0}, {2, 1, 0}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(line->points.front()[size_t(k)], ends[0][k], 1e-6) << k;
        EXPECT_NEAR(line->points.back()[size_t(k)], ends[1][k], 1e-6) << k;
    }
    ASSERT_FALSE(circle->points.empty());
    for (const auto& p : circle->points) {
        EXPECT_NEAR(std::hypot(p[0] - 4, p[1]), 1, 1e-6);
        EXPECT_NEAR(p[2], 0, 1e-9);
    }

    const std::string log =
        Folder() + "/home/tmp/morvelta-" + std::to_string(::geteuid()) + "/3dmInputResults.log";
    std::ifstream in(log, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("FILE: " + path), std::string::npos) << log;
    EXPECT_NE(text.find("Object table:"), std::string::npos) << log;
}
