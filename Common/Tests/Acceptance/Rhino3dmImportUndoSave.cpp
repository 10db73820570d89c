// File > Import of a 3DM file in millimetres made by the tests' 3DM writer: "Rhino 3DM" chosen, the file
// typed into the file dialog. Its red line, its circle on a blue layer and its green mesh show in their
// colours; one Undo takes all three away and Redo brings them back; the drawing saved then holds the line
// from (0, 0, 0) to (2, 1, 0) and the circle of radius 1 about (4, 0, 0), in inches; the dump log
// "3dmInputResults.log" is in the program's temporary folder.
#include "Acceptance/Driver/Scenario.h"

#include "Exchange/Rhino3dmWriter.h"

#include <cmath>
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
    using namespace rhino3dm_test;
    const std::string path = FilesFolder() + "/parts.3dm";
    {
        File file(5, ON::millimeters);
        file.Layer("Default", 0, 0, 0);
        file.Layer("Blue", 0, 0, 255);
        file.Object(ON_ClassCode::LineCurve, LineData(0, 0, 0, 50.8, 25.4, 0), {"line", 0, 255, 0, 0, 1});
        file.Object(ON_ClassCode::ArcCurve, ArcData(101.6, 0, 0, 25.4, 0, 2 * 3.14159265358979323846),
                    {"circle", 1});
        file.Object(ON_ClassCode::Mesh,
                    MeshData({0, -50.8f, 0, 50.8f, -50.8f, 0, 50.8f, -25.4f, 0, 0, -25.4f, 0}, {0, 1, 2, 3}),
                    {"mesh", 0, 0, 255, 0, 1});
        std::ofstream(path, std::ios::binary) << file.Bytes();
    }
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
