// The pack palette's polyconic cell (Window > View Palette) on a drawing of three lines along x: the blue
// one 5 beside the x axis, the green one 5 above it and the magenta spine. Method 1 picks blue, green and
// the spine and builds a surface of subtype 26 whose sections are conics of rho 0.707 between the two lines,
// as good as a quarter circle of radius 5 over the length 10 (area 25 pi / 2 * 10 / 5 = 78.54), shown in
// the window, with its rho line at height 70.7 over the spine's x extent. Edit > Undo takes the surface and
// the rho line back together; the saved drawing, opened in a program started afresh, keeps both. Method 2
// (the drop-down's second entry, remembered in prompt.ini) builds nothing when its third pick holds no
// conic.
#include "Acceptance/Driver/TrimScenario.h"

#include <QFile>

#include <algorithm>
#include <cmath>

using namespace Acceptance;

namespace {

constexpr double kPolyconicArea = 10 * M_PI / 2 * 5;

} // namespace

TEST_F(TrimScenario, PolyconicSurfaceThreeCurves) {
    // The surfaces of subtype 26 of the contents; the curves whose every point lies at the height.
    const auto polyconicSurfaces = [](const std::vector<EntityContents>& all) {
        std::vector<EntityContents> out;
        for (const EntityContents& e : all)
            if (e.kind == 15 && e.subtype == 26)
                out.push_back(e);
        return out;
    };
    const auto curvesAtHeight = [](const std::vector<Curve>& all, double z) {
        std::vector<Curve> out;
        for (const Curve& c : all)
            if (!c.points.empty() &&
                std::all_of(c.points.begin(), c.points.end(),
                            [&](const std::array<double, 3>& p) { return std::fabs(p[2] - z) < 1e-6; }))
                out.push_back(c);
        return out;
    };
    QImage shown;
    ASSERT_TRUE(OpenTrimDrawing("PolyconicCurves.mvu", &shown));
    // The blue line from (0, 5) to (10, 5) as the top view shows it.
    TakeScale(shown, 10, 0, 5);

    ASSERT_TRUE(ChooseMenuItem("Window", "View Palette"));
    QPoint cell;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage now = desktop.Grab();
            return FindIcon(now, now.rect(), "SAIL_POLYCONICSURF", &cell, false);
        },
        seconds(10)))
        << "Window > View Palette showed no polyconic cell";
    desktop.Click(cell.x(), cell.y());
    ASSERT_TRUE(WaitForPrompt("first boundary curve")) << "the polyconic cell did not start method 1";

    ClickAt(5, 5);
    ASSERT_TRUE(WaitForPrompt("second boundary curve"));
    ClickAt(5, 0);
    ASSERT_TRUE(WaitForPrompt("spine curve"));
    ClickAt(5, -4);
    ASSERT_TRUE(WaitForPrompt("first boundary curve")) << "the tool did not come back for the next surface";

    // The surface shows between the blue and the green line, where the window's background was.
    const QRect between = Box(1, 1, 9, 4);
    const QRgb background = shown.pixel(At(5, 2.5));
    const int backgroundBefore = CountColour(shown, between, background, 8);
    int backgroundNow = backgroundBefore;
    EXPECT_TRUE(WaitForScreen(
        "the surface drawn",
        [&](const QImage& s) {
            backgroundNow = CountColour(s, between, background, 8);
            return backgroundNow < backgroundBefore / 2;
        },
        seconds(15)))
        << backgroundNow << " of " << backgroundBefore << " background pixels left between the lines";

    const std::string built = FilesFolder() + "/polyconic.mvu";
    ASSERT_TRUE(SaveAs(built));
    std::vector<EntityContents> contents;
    ASSERT_TRUE(ReadDrawingContents(built, &contents));
    std::vector<EntityContents> surfaces = polyconicSurfaces(contents);
    ASSERT_EQ(surfaces.size(), 1u) << "one surface of subtype 26";
    EXPECT_NEAR(surfaces[0].area, kPolyconicArea, 0.05);
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(built, &curves));
    std::vector<Curve> rho = curvesAtHeight(curves, 70.7);
    ASSERT_EQ(rho.size(), 1u) << "one rho line at 100 x 0.707";
    EXPECT_NEAR(std::min(rho[0].points.front()[0], rho[0].points.back()[0]), kShift, 1e-6);
    EXPECT_NEAR(std::max(rho[0].points.front()[0], rho[0].points.back()[0]), kShift + 10, 1e-6);

    // Method 2, the drop-down's second entry, keeps only conics of its third pick: with the spine there
    // it builds nothing, and the choice is remembered.
    const std::set<unsigned long> beforeList = WindowIds();
    {
        QRect current;
        const std::vector<TextLine> bar = ReadPromptBar();
        ASSERT_TRUE(FindText(bar, "Plane", &current)) << JoinText(bar);
        desktop.Glide(current.center().x(), current.center().y());
        desktop.Click(current.center().x(), current.center().y());
        TopWindow list;
        ASSERT_TRUE(WaitForNewWindow(beforeList, &list)) << "the drop-down did not open";
        const std::vector<TextLine> items = ReadWindowText(list);
        QRect item;
        ASSERT_TRUE(FindText(items, "Cylinder", &item)) << JoinText(items);
        desktop.Glide(item.center().x(), item.center().y());
        desktop.Click(item.center().x(), item.center().y());
    }
    ASSERT_TRUE(WaitForPrompt("first control curve")) << "the tool did not turn to method 2";
    ClickAt(5, 5);
    ASSERT_TRUE(WaitForPrompt("second control curve"));
    ClickAt(5, 0);
    ASSERT_TRUE(WaitForPrompt("conic sections"));
    ClickAt(5, -4);
    ASSERT_TRUE(WaitForPrompt("first control curve")) << "method 2 did not come back for its next picks";
    const std::string noConic = FilesFolder() + "/polyconic-no-conic.mvu";
    ASSERT_TRUE(SaveAs(noConic));
    ASSERT_TRUE(ReadDrawingContents(noConic, &contents));
    EXPECT_EQ(polyconicSurfaces(contents).size(), 1u);
    EXPECT_EQ(
        std::count_if(contents.begin(), contents.end(), [](const EntityContents& e) { return e.kind == 15; }),
        1)
        << "method 2 built a surface without a conic";
    QFile prompt(QString::fromStdString(UserSettingsFolder() + "/prompt.ini"));
    ASSERT_TRUE(prompt.open(QIODevice::ReadOnly));
    const QString remembered = QString::fromUtf8(prompt.readAll());
    EXPECT_TRUE(remembered.contains("[polysurf_polysurf]")) << remembered.toStdString();
    EXPECT_TRUE(remembered.contains("CurMenuItem13=2")) << remembered.toStdString();

    // One undo takes both back.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    const std::string undone = FilesFolder() + "/polyconic-undone.mvu";
    ASSERT_TRUE(WaitUntil(
        [&] {
            return SaveAs(undone) && ReadDrawingContents(undone, &contents) &&
                   polyconicSurfaces(contents).empty();
        },
        seconds(20)))
        << "Edit > Undo left the surface";
    ASSERT_TRUE(ReadCurves(undone, &curves));
    EXPECT_TRUE(curvesAtHeight(curves, 70.7).empty()) << "Edit > Undo left the rho line";
    EXPECT_EQ(curves.size(), 3u);

    // The drawing saved with the surface, opened afresh, keeps the surface and its rho line.
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr));
    ASSERT_TRUE(StartAndWait({built}));
    ASSERT_TRUE(FindDrawingArea());
    const std::string reopened = FilesFolder() + "/polyconic-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopened));
    ASSERT_TRUE(ReadDrawingContents(reopened, &contents));
    surfaces = polyconicSurfaces(contents);
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_NEAR(surfaces[0].area, kPolyconicArea, 0.05);
    ASSERT_TRUE(ReadCurves(reopened, &curves));
    EXPECT_EQ(curvesAtHeight(curves, 70.7).size(), 1u);
}
