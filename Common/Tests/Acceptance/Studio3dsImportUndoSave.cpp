// File > Import of a 3D Studio file that lib3ds writes: "3D Studio" chosen, "Into the current drawing" as
// it stands checked, the file typed into the file dialog. Its red and blue blocks show in their colours;
// one Undo takes both away and Redo brings them back; the drawing saved then holds two meshes (kind 3) of
// eleven facets each (the six sides joined from their triangles: the first side starts the mesh as one
// quad, each later side joins it as two triangles), whose points span each block turned as the import
// turns the file's axes.
#include "Acceptance/Driver/Scenario.h"

#include <array>
#include <cstdio>
#include <string>

using namespace Acceptance;

namespace {

// A block's eight corners and twelve triangles (outward, seen from outside counter-clockwise) in the
// writer's lines, from (x0, 0, 0) to (x0 + 2, 3, 1).
std::string StudioBlockLines(const std::string& name, const std::string& material, double x0) {
    std::string out = "mesh " + name + "\n";
    for (int k = 0; k < 8; ++k)
        out += "point " + std::to_string(x0 + (k & 1 ? 2 : 0)) + " " + std::to_string(k & 2 ? 3 : 0) + " " +
               std::to_string(k & 4 ? 1 : 0) + "\n";
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads)
        for (const auto& t : {std::array<int, 3>{q[0], q[1], q[2]}, std::array<int, 3>{q[0], q[2], q[3]}})
            out += "face " + std::to_string(t[0]) + " " + std::to_string(t[1]) + " " + std::to_string(t[2]) +
                   " " + material + "\n";
    return out;
}

int StudioColourPixels(const QImage& screen, const QRect& area, bool blue) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = screen.pixel(x, y);
            const int main = blue ? qBlue(c) : qRed(c), other = blue ? qRed(c) : qBlue(c);
            n += main > 90 && other < main / 3 && qGreen(c) < main / 3;
        }
    return n;
}

} // namespace

TEST_F(Scenario, Studio3dsImportUndoSave) {
    const std::string file = FilesFolder() + "/blocks.3ds";
    const std::string lines = "material red 1 0 0\nmaterial blue 0 0 1\n" +
                              StudioBlockLines("left", "red", 0) + StudioBlockLines("right", "blue", 5);
    {
        std::FILE* writer = ::popen((std::string(MORVELTA_3DS_WRITER) + " '" + file + "'").c_str(), "w");
        ASSERT_NE(writer, nullptr);
        std::fputs(lines.c_str(), writer);
        ASSERT_EQ(::pclose(writer), 0) << "lib3ds-dev is part of the set-up";
    }
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    const std::string title = frame.title;
    const int enough = area.width() * area.height() / 2000;

    ASSERT_TRUE(TransferThroughTable("Import", "3D Studio", file));
    int red = 0, blue = 0;
    auto both = [&](const QImage& s) {
        red = StudioColourPixels(s, area, false);
        blue = StudioColourPixels(s, area, true);
        return red > enough && blue > enough;
    };
    auto neither = [&](const QImage& s) {
        red = StudioColourPixels(s, area, false);
        blue = StudioColourPixels(s, area, true);
        return red < enough / 20 && blue < enough / 20;
    };
    EXPECT_TRUE(WaitForScreen("the imported blocks", both, seconds(30)))
        << red << " red and " << blue << " blue pixels in the drawing window";
    // Into the current drawing: the frame still shows the same drawing.
    ASSERT_TRUE(WaitForFrame(&frame));
    EXPECT_EQ(QString::fromStdString(frame.title).remove('*').toStdString(), title);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen("the import undone", neither, seconds(20)))
        << red << " red and " << blue << " blue pixels left after one Undo";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen("the import redone", both, seconds(20)))
        << red << " red and " << blue << " blue pixels after Redo";

    const std::string saved = FilesFolder() + "/blocks.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(WaitUntil([&] { return ReadDrawingContents(saved, &entities) && entities.size() >= 2; },
                          seconds(20)));
    ASSERT_EQ(entities.size(), 2u);
    // The file's (x, y, z) comes in as (x, -z, -y).
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entities[size_t(i)].kind, 3);
        EXPECT_EQ(entities[size_t(i)].facets, 11);
        const double low[3] = {5.0 * i, -1, -3}, high[3] = {5.0 * i + 2, 0, 0};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(entities[size_t(i)].low[k], low[k], 1e-5) << k;
            EXPECT_NEAR(entities[size_t(i)].high[k], high[k], 1e-5) << k;
        }
    }
}
