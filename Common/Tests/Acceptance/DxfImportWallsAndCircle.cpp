// A DXF drawing that Debian's ezdxf writes (two lines on the red layer Walls, a circle of radius 1.5 about
// (3, 2) on the blue layer Round, in inches) opened with File > Open: the drawing window shows the lines red
// and the circle blue, and the drawing saved then holds the two red lines from (0, 0) to (6, 0) and on to
// (6, 4) (1e-9) and the blue circle at the file's size (1e-6: its sampled points are single floats); the
// window is titled "walls.mv2", the drawing's name beside the file.
// File > Import of the same file, "DWG/DXF" chosen and "Into the current drawing" as it stands checked,
// adds the three again; one Undo takes them out. File > Export as DXF then writes the lines and the circle
// as ezdxf reads them (1e-9) on the layers DXF_walls_Model_Walls and DXF_walls_Model_Round, and that file
// opened gives the same curves back.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <fstream>

using namespace Acceptance;

namespace {

const char kWallsScript[] = R"PY(
import sys, ezdxf
doc = ezdxf.new('R2000')
doc.header['$INSUNITS'] = 1
doc.layers.add('Walls', color=1)
msp = doc.modelspace()
msp.add_line((0, 0), (6, 0), dxfattribs={'layer': 'Walls'})
msp.add_line((6, 0), (6, 4), dxfattribs={'layer': 'Walls'})
doc.layers.add('Round', color=5)
msp.add_circle((3, 2), 1.5, dxfattribs={'layer': 'Round'})
doc.saveas(sys.argv[1])
)PY";

// The curves of the saved drawing: lines red and the circle blue, each where the file put it.
template <typename Curves>
void ExpectWallsAndCircle(const Curves& curves, size_t copies) {
    ASSERT_EQ(curves.size(), 3 * copies);
    int lines = 0, circles = 0;
    for (const auto& curve : curves) {
        ASSERT_FALSE(curve.points.empty());
        if (curve.kind == 9) {
            ++lines;
            EXPECT_EQ(curve.colour[0], 255) << "a wall line is not red";
            EXPECT_EQ(curve.colour[1], 0);
            EXPECT_EQ(curve.colour[2], 0);
            const auto& a = curve.points.front();
            const auto& b = curve.points.back();
            const bool first = std::fabs(a[1]) < 1e-9 && std::fabs(b[1]) < 1e-9;
            const double expected[2][6] = {{0, 0, 0, 6, 0, 0}, {6, 0, 0, 6, 4, 0}};
            const double* e = expected[first ? 0 : 1];
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(a[size_t(k)], e[k], 1e-9) << "line start " << k;
                EXPECT_NEAR(b[size_t(k)], e[3 + k], 1e-9) << "line end " << k;
            }
        } else if (curve.kind == 10) {
            ++circles;
            EXPECT_EQ(curve.colour[2], 255) << "the circle is not blue";
            for (const auto& p : curve.points)
                EXPECT_NEAR(std::hypot(p[0] - 3, p[1] - 2), 1.5, 1e-6) << "a circle point off the radius";
        }
    }
    EXPECT_EQ(lines, int(2 * copies));
    EXPECT_EQ(circles, int(copies));
}

} // namespace

TEST_F(Scenario, DxfImportWallsAndCircle) {
    const std::string dxf = FilesFolder() + "/walls.dxf";
    const std::string script = FilesFolder() + "/write-walls.py";
    std::ofstream(script) << kWallsScript;
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + dxf).c_str()), 0);
    ASSERT_TRUE(StartAndWait());

    ASSERT_TRUE(OpenFile(dxf));
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    // The window is titled by the file, under the drawing's name that Save would offer beside it.
    EXPECT_TRUE(WaitUntil([&] { return desktop.FindWindow("walls.mv2"); }, seconds(10))) << [&] {
        std::string titles;
        for (const TopWindow& w : desktop.Windows())
            titles += "\n" + w.title;
        return titles;
    }();
    const QRect area = DrawingArea(frame);
    int red = 0, blue = 0;
    EXPECT_TRUE(WaitForScreen(
        "the red walls and the blue circle",
        [&](const QImage& s) {
            red = CountColour(s, area, kRed);
            blue = CountColour(s, area, kBlue);
            return red > 50 && blue > 50;
        },
        seconds(20)))
        << red << " red and " << blue << " blue pixels";

    const std::string opened = FilesFolder() + "/opened.mvu";
    ASSERT_TRUE(SaveAs(opened));
    std::vector<Curve> curves;
    ASSERT_TRUE(WaitUntil([&] { return ReadCurves(opened, &curves) && curves.size() >= 3; }, seconds(20)));
    ExpectWallsAndCircle(curves, 1);

    // DWG/DXF stands two rows above IGES in the list of formats (the text reader does not read the slashed
    // name alone); its import panel alone offers layouts.
    auto chooseDwgDxf = [&](const TopWindow& table, const std::vector<TextLine>&) {
        desktop.Key("Up");
        desktop.Key("Up");
        return WaitUntil([&] { return FindText(ReadWindowText(table), "Include layouts"); }, seconds(10));
    };
    ASSERT_TRUE(TransferThroughTable("Import", "IGES", dxf, nullptr, "", chooseDwgDxf));
    const std::string twice = FilesFolder() + "/twice.mvu";
    ASSERT_TRUE(SaveAs(twice));
    ASSERT_TRUE(WaitUntil([&] { return ReadCurves(twice, &curves) && curves.size() >= 6; }, seconds(20)))
        << "the saved drawing holds " << curves.size() << " curves after the import";
    ExpectWallsAndCircle(curves, 2);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    const std::string undone = FilesFolder() + "/undone.mvu";
    ASSERT_TRUE(SaveAs(undone));
    ASSERT_TRUE(WaitUntil([&] { return ReadCurves(undone, &curves) && curves.size() == 3; }, seconds(20)))
        << "the saved drawing holds " << curves.size() << " curves after Undo";
    ExpectWallsAndCircle(curves, 1);

    // Out again through the DXF export: ezdxf finds the lines on Walls and the circle on Round where the
    // file had them (1e-9); and that file, opened, gives the same drawing back.
    const std::string back = FilesFolder() + "/back.dxf";
    ASSERT_TRUE(ExportAsDxf(back));
    int auditErrors = -1;
    std::vector<DxfEntity> entities;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return QFile::exists(QString::fromStdString(back)) &&
                   ReadDxfEntities(back, &auditErrors, &entities) && entities.size() >= 3;
        },
        seconds(30)))
        << "ezdxf reads " << entities.size() << " entities in the exported file";
    EXPECT_EQ(auditErrors, 0);
    ASSERT_EQ(entities.size(), 3u);
    int walls = 0;
    for (const DxfEntity& e : entities) {
        if (e.type == "LINE") {
            ++walls;
            EXPECT_EQ(e.layer, "DXF_walls_Model_Walls");
            ASSERT_EQ(e.numbers.size(), 6u);
            EXPECT_NEAR(e.numbers[0], 6 * (1 - walls % 2), 1e-9) << "line start x";
            EXPECT_NEAR(e.numbers[3], 6, 1e-9) << "line end x";
            EXPECT_NEAR(e.numbers[4], 4 * (walls == 2), 1e-9) << "line end y";
        } else {
            EXPECT_EQ(e.type, "CIRCLE");
            EXPECT_EQ(e.layer, "DXF_walls_Model_Round");
            const double circle[4] = {3, 2, 0, 1.5};
            ASSERT_EQ(e.numbers.size(), 4u);
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(e.numbers[size_t(k)], circle[k], 1e-9) << "circle number " << k;
        }
    }
    EXPECT_EQ(walls, 2);
    ASSERT_TRUE(OpenFile(back));
    const std::string reread = FilesFolder() + "/reread.mvu";
    ASSERT_TRUE(SaveAs(reread));
    ASSERT_TRUE(WaitUntil([&] { return ReadCurves(reread, &curves) && curves.size() >= 3; }, seconds(20)));
    ExpectWallsAndCircle(curves, 1);
}
