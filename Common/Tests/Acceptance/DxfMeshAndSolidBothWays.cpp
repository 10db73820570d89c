// A drawing of a green grid of six quads and a red 2-inch cube written with File > Export as DXF 2000, which
// ezdxf reads as one polyface mesh of 12 vertices and one 3D solid; File > New, then File > Import of that
// file with "DWG/DXF" chosen and "Into the current drawing" as it stands checked: the grid and the cube
// show again; one Undo takes both away and Redo brings them back; saved, the drawing holds one solid of
// volume 8 (1e-9 relative) and one mesh of 6 facets over (4, 0) to (10, 4) (1e-6).
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

namespace {

// Pixels of a clear green and of a clear red (shaded, so judged by hue, not one colour).
void CountMeshAndCubeHues(const QImage& screen, const QRect& area, int* greens, int* reds) {
    *greens = *reds = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = screen.pixel(x, y);
            if (qGreen(p) > qRed(p) + 80 && qGreen(p) > qBlue(p) + 80)
                ++*greens;
            else if (qRed(p) > qGreen(p) + 80 && qRed(p) > qBlue(p) + 80)
                ++*reds;
        }
}

} // namespace

TEST_F(Scenario, DxfMeshAndSolidBothWays) {
    const std::string path = FilesFolder() + "/meshcube.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/MeshAndRedCube.mvu", QString::fromStdString(path)));
    ASSERT_TRUE(StartAndWait({path}));
    TopWindow frame;
    ASSERT_TRUE(WaitForWindow("[meshcube.mvu", &frame));
    int greens = 0, reds = 0;
    ASSERT_TRUE(WaitForScreen(
        "the grid and the cube",
        [&](const QImage& s) {
            CountMeshAndCubeHues(s, DrawingArea(frame), &greens, &reds);
            return greens > 2000 && reds > 500;
        },
        seconds(20)))
        << greens << " green and " << reds << " red pixels";

    const std::string dxf = FilesFolder() + "/meshcube.dxf";
    // File > Export with "DWG/DXF" chosen (five rows above CGM), DXF clicked and version 2000 chosen in
    // its panel (the dialog's 465 by 221 layout), the file's solids then holding their bodies.
    auto chooseDxf2000 = [&](const TopWindow& table, const std::vector<TextLine>&) {
        for (int step = 0; step < 5; ++step)
            desktop.Key("Up");
        std::vector<TextLine> text;
        if (!WaitUntil(
                [&] {
                    text = ReadWindowText(table);
                    return FindText(text, "Version") && FindText(text, "Units");
                },
                seconds(10)))
            return false;
        const QRect& f = table.frame;
        desktop.Click(f.left() + f.width() * 269 / 465, f.top() + f.height() * 54 / 221);
        desktop.Click(f.left() + f.width() * 260 / 465, f.top() + f.height() * 97 / 221);
        for (int step = 0; step < 3; ++step)
            desktop.Key("Down");
        desktop.Key("Return");
        return WaitUntil([&] { return FindText(ReadWindowText(table), "2000"); }, seconds(10));
    };
    ASSERT_TRUE(TransferThroughTable("Export", "CGM", dxf, nullptr, "", chooseDxf2000));
    int auditErrors = -1;
    std::vector<DxfEntity> entities;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return QFile::exists(QString::fromStdString(dxf)) &&
                   ReadDxfEntities(dxf, &auditErrors, &entities) && entities.size() >= 2;
        },
        seconds(30)))
        << "ezdxf reads no mesh and solid in the exported file";
    EXPECT_EQ(auditErrors, 0);
    int solids = 0, meshes = 0;
    for (const DxfEntity& e : entities) {
        solids += e.type == "3DSOLID";
        // A polyface mesh's vertices: its 12 points, then its 6 face records at the origin.
        if (e.type == "POLYLINE") {
            ++meshes;
            EXPECT_EQ(e.numbers.size(), 3u * (12 + 6));
        }
    }
    EXPECT_EQ(solids, 1);
    EXPECT_EQ(meshes, 1);

    ASSERT_TRUE(ChooseMenuItem("File", "New"));
    TopWindow current;
    ASSERT_TRUE(WaitForFrame(&current));
    int emptyGreens = 0, emptyReds = 0;
    ASSERT_TRUE(WaitForScreen(
        "a new empty drawing",
        [&](const QImage& s) {
            CountMeshAndCubeHues(s, DrawingArea(current), &emptyGreens, &emptyReds);
            return emptyGreens < 1000 && emptyReds < 300;
        },
        seconds(20)))
        << "File > New still shows " << emptyGreens << " green and " << emptyReds << " red pixels";
    ASSERT_TRUE(WaitForFrame(&current));
    const QRect area = DrawingArea(current);
    CountMeshAndCubeHues(Look("the new drawing"), area, &emptyGreens, &emptyReds);
    auto bothShown = [&](const QImage& s) {
        CountMeshAndCubeHues(s, area, &greens, &reds);
        return greens > emptyGreens + 1000 && reds > emptyReds + 300;
    };
    auto bothGone = [&](const QImage& s) {
        CountMeshAndCubeHues(s, area, &greens, &reds);
        return greens <= emptyGreens + 50 && reds <= emptyReds + 50;
    };

    // DWG/DXF stands two rows above IGES in the list of formats; its import panel alone offers layouts.
    auto chooseDwgDxf = [&](const TopWindow& table, const std::vector<TextLine>&) {
        desktop.Key("Up");
        desktop.Key("Up");
        return WaitUntil([&] { return FindText(ReadWindowText(table), "Include layouts"); }, seconds(10));
    };
    ASSERT_TRUE(TransferThroughTable("Import", "IGES", dxf, nullptr, "", chooseDwgDxf));
    EXPECT_TRUE(WaitForScreen("the imported grid and cube", bothShown, seconds(20)))
        << "after the import " << greens << " green and " << reds << " red pixels (" << emptyGreens << " and "
        << emptyReds << " before)";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen("the import undone", bothGone, seconds(20)))
        << "after one Undo " << greens << " green and " << reds << " red pixels (" << emptyGreens << " and "
        << emptyReds << " before the import)";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen("the import redone", bothShown, seconds(20)))
        << "after Redo " << greens << " green and " << reds << " red pixels";

    const std::string back = FilesFolder() + "/back.mvu";
    ASSERT_TRUE(SaveAs(back));
    std::vector<SolidVolume> volumes;
    ASSERT_TRUE(WaitUntil([&] { return ReadSolidVolumes(back, &volumes) && !volumes.empty(); }, seconds(20)))
        << "the saved drawing holds no solid";
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_NEAR(volumes[0].volume, 8.0, 8.0 * 1e-9);
    std::vector<EntityContents> contents;
    ASSERT_TRUE(ReadDrawingContents(back, &contents));
    std::vector<EntityContents> saved;
    for (const EntityContents& e : contents)
        if (e.kind == 3)
            saved.push_back(e);
    ASSERT_EQ(saved.size(), 1u) << "the saved drawing holds no one mesh";
    EXPECT_EQ(saved[0].facets, 6);
    const double low[3] = {4, 0, 0}, high[3] = {10, 4, 0};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(saved[0].low[k], low[k], 1e-6) << k;
        EXPECT_NEAR(saved[0].high[k], high[k], 1e-6) << k;
    }
}
