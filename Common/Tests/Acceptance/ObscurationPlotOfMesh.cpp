// The pack's obscuration plot (its cell on the palette of Window > View Palette) of a drawing's mesh, a
// 3 x 2 grid of quads over (0, 0) to (6, 4): the mesh clicked, then Escape at the viewpoint prompt takes
// the tool off the prompt bar (the Select tool's prompt reads again) and leaves the saved drawing as it
// was. Run again with the viewpoint (10, 2, 2) typed: the saved drawing gains the chart's 37 + 19 grid
// lines (from -180 to 180 and -90 to 90), its 9 labels and one point per mesh vertex at its azimuth
// (0 along -x, positive toward +y) and elevation (against the horizontal distance), each within 1e-6 of
// the degrees computed here.
#include "Acceptance/Driver/Processes.h"
#include "SailvaneScenario.h"

#include <QFile>

#include <cmath>
#include <sstream>

using namespace Acceptance;

namespace {

// The mesh's shaded green, whatever the lights make of it.
QRect ObscuredMeshBox(const QImage& screen, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2) {
            const QRgb p = screen.pixel(x, y);
            if (qGreen(p) > qRed(p) + 80 && qGreen(p) > qBlue(p) + 80)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The places of the point entities of a saved drawing, by the suite's layer reader (a point's box is
// its place).
std::vector<std::array<double, 3>> PlottedPoints(const std::string& path) {
    std::vector<std::array<double, 3>> points;
    std::string output;
    if (!RunReader({MORVELTA_DRAWING_LAYERS, path}, output))
        return points;
    std::istringstream lines(output);
    std::string line, what;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        int kind = 0, subtype = 0;
        std::array<double, 3> p{};
        if (fields >> what >> kind >> subtype >> p[0] >> p[1] >> p[2] && what == "entity" && kind == 8)
            points.push_back(p);
    }
    return points;
}

} // namespace

TEST_F(SailvaneScenario, ObscurationPlotOfMesh) {
    const std::string drawing = FilesFolder() + "/meshplane.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/MeshPlane.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));
    QRect mesh;
    ASSERT_TRUE(WaitForScreen(
        "the mesh shown",
        [&](const QImage& s) {
            mesh = ObscuredMeshBox(s, Area());
            return mesh.width() > 60 && mesh.height() > 40;
        },
        seconds(15)));
    const std::vector<TextLine> selecting = ReadPromptBar();

    // Picks the tool and the mesh, and waits for the viewpoint's X, Y and Z fields.
    const auto startPlot = [&](const std::string& when) {
        if (!ClickPackCell("SAIL_OBSCURATION"))
            return false;
        if (!WaitUntil([&] { return JoinText(ReadPromptBar()) != JoinText(selecting); }, seconds(10))) {
            Note(when + ": the tool did not take the prompt bar");
            return false;
        }
        desktop.Glide(mesh.center().x(), mesh.center().y());
        desktop.Click(mesh.center().x(), mesh.center().y());
        QRect box;
        if (!WaitUntil([&] { return FindText(ReadPromptBar(), "Z", &box); }, seconds(10))) {
            Note(when + ": no viewpoint fields: " + JoinText(ReadPromptBar()));
            return false;
        }
        Keep(when + ": the viewpoint prompt", desktop.Grab());
        return true;
    };

    ASSERT_TRUE(startPlot("first run"));
    const std::string asking = JoinText(ReadPromptBar());
    desktop.Key("Escape");
    EXPECT_TRUE(WaitUntil(
        [&] {
            QRect box;
            const std::vector<TextLine> bar = ReadPromptBar();
            return FindText(bar, "Select", &box) && JoinText(bar) != asking;
        },
        seconds(10)))
        << "Escape left the plot on the prompt bar: " << JoinText(ReadPromptBar());
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string escaped = FilesFolder() + "/escaped.mvu";
    ASSERT_TRUE(SaveAs(escaped));
    std::vector<EntityContents> kept;
    ASSERT_TRUE(WaitUntil([&] { return ReadDrawingContents(escaped, &kept) && !kept.empty(); }, seconds(20)));
    EXPECT_EQ(kept.size(), 3u) << "the mesh and the two planes only";

    ASSERT_TRUE(startPlot("second run"));
    ASSERT_TRUE(TypePoint("10", "2", "2"));
    EXPECT_TRUE(WaitForScreen(
        "the chart drawn",
        [&](const QImage& s) { return CountColour(s, Area(), qRgb(128, 128, 128), 8) > 2000; }, seconds(30)))
        << "no grey grid";
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string plotted = FilesFolder() + "/plotted.mvu";
    ASSERT_TRUE(SaveAs(plotted));
    std::vector<Curve> curves;
    const auto CountKind = [](const std::vector<Curve>& list, int kind) {
        int n = 0;
        for (const Curve& c : list)
            n += c.kind == kind;
        return n;
    };
    ASSERT_TRUE(
        WaitUntil([&] { return ReadCurves(plotted, &curves) && CountKind(curves, 9) > 0; }, seconds(20)));
    std::vector<EntityContents> all;
    ASSERT_TRUE(ReadDrawingContents(plotted, &all));
    int texts = 0;
    for (const EntityContents& e : all)
        texts += e.kind == 5;
    EXPECT_EQ(texts, 9) << "labels";

    int vertical = 0, horizontal = 0;
    const std::vector<std::array<double, 3>> points = PlottedPoints(plotted);
    for (const Curve& c : curves) {
        if (c.kind != 9 || c.vertices.size() != 2)
            continue;
        const auto &a = c.vertices[0], &b = c.vertices[1];
        if (a[0] == b[0] && std::fabs(a[1] - b[1]) == 180 && std::fabs(a[0]) <= 180)
            ++vertical;
        else if (a[1] == b[1] && std::fabs(a[0] - b[0]) == 360 && std::fabs(a[1]) <= 90)
            ++horizontal;
    }
    EXPECT_EQ(vertical, 37);
    EXPECT_EQ(horizontal, 19);
    ASSERT_EQ(points.size(), 12u);
    const double degrees = 180 / M_PI;
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 4; ++col) {
            const double dx = 2 * col - 10, dy = 2 * r - 2, dz = -2;
            const double azimuth = std::atan2(dy, -dx) * degrees;
            const double elevation = std::atan2(dz, std::hypot(dx, dy)) * degrees;
            bool found = false;
            for (const auto& p : points)
                found = found || (std::fabs(p[0] - azimuth) < 1e-6 && std::fabs(p[1] - elevation) < 1e-6 &&
                                  std::fabs(p[2]) < 1e-9);
            EXPECT_TRUE(found) << "no point at azimuth " << azimuth << ", elevation " << elevation
                               << " for the vertex (" << 2 * col << ", " << 2 * r << ", 0)";
        }
}
