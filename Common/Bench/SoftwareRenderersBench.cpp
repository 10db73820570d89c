// The software renderers against QPainter: a shaded sphere of 20,000 triangles drawn into a 1024 x 768
// canvas by the sorted-triangle renderer and by the scan-line renderer in its lit mode, and the same
// projected triangles filled by QPainter directly. Prints each time and its ratio to QPainter's.
#include "BenchSupport.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Platform/SysDraw.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "Views/RenderOptions.h"
#include "Views/ScanlineRenderer.h"
#include "Views/SortedTriangles.h"
#include "Views/ViewRecord.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// A sphere of 100 bands by 100 sectors: 20,000 triangles (quads split in two), smooth normals.
SolidEntity* MakeSphere(std::vector<Vec3>& triangleCorners) {
    auto* sphere = new SolidEntity;
    sphere->attributes.lineAttributes.color = RgbColor{60, 110, 200};
    sphere->attributes.resolutionLevel = 3;
    FaceListClass* faces = FaceListOf(sphere);
    const int bands = 100, sectors = 100;
    // The counts announced here match what the loops add: 101 x 101 = 10,201 points, as many
    // normals, and 20,000 facets.
    faces->BeginFace(1, (bands + 1) * (sectors + 1), (bands + 1) * (sectors + 1), bands * sectors * 2);
    std::vector<Vec3> points;
    const double pi = std::acos(-1.0);
    // Both loops include their end value, so the last sector repeats the positions of the first
    // and each pole is stored 101 times. That keeps the grid regular, and no index has to wrap
    // round.
    for (int i = 0; i <= bands; ++i)
        for (int j = 0; j <= sectors; ++j) {
            const double theta = pi * i / bands, phi = 2 * pi * j / sectors;
            const Vec3 n{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
            const Vec3 p = 5.0 * n;
            points.push_back(p);
            faces->AddPoint(1, Vec3f{float(p.x), float(p.y), float(p.z)});
            faces->AddNormal(1, Vec3f{float(n.x), float(n.y), float(n.z)});
        }
    // Index of a grid point in the order it was added, 101 to a band: at(1, 0) is 101.
    auto at = [](int i, int j) { return i * (sectors + 1) + j; };
    for (int i = 0; i < bands; ++i)
        for (int j = 0; j < sectors; ++j) {
            // The two halves of a quad share a diagonal and run the same way round: the first quad
            // gives 0, 101, 102 and 102, 1, 0, each list ended by -1. At the poles one half of
            // each quad has no area, 200 triangles in all, and these are still counted.
            const int32_t a[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), -1};
            const int32_t b[4] = {at(i + 1, j + 1), at(i, j + 1), at(i, j), -1};
            // One index list serves both points and normals, which holds because they were added
            // in pairs.
            faces->AddFacet(1, a, a);
            faces->AddFacet(1, b, b);
            // Three corners in a row make one triangle; main relies on that when it steps through
            // them by three.
            for (const int32_t* t : {a, b})
                for (int c = 0; c < 3; ++c)
                    triangleCorners.push_back(points[size_t(t[c])]);
        }
    return sphere;
}

constexpr int kRuns = 5;
constexpr double kSortedGoal = 3.0;
constexpr double kScanlineGoal = 10.0;

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    AppState state;
    gAppState = &state;
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    gRenderOptions = &options;
    PreferencesManager prefs;
    gPrefsManager = &prefs;
    EntityList drawing;
    gDrawing = &drawing;
    std::vector<Vec3> corners;
    drawing.AddEntity(MakeSphere(corners));

    ViewRecord view;
    view.SetScreenRect(0, 0, kWidth - 1, kHeight - 1);
    view.SetCamera(Vec3{30, -40, 50}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    // The window of 12 x 9 has the 4:3 shape of the canvas, so the sphere is not stretched. Its
    // half height of 4.5 is less than the sphere's radius of 5.
    view.SetViewWindow(Vec3{-6, -4.5, -1000}, Vec3{6, 4.5, 1000});
    // The render calls below take only a mode, so the view and the drawing have to be in place in
    // the globals before them.
    gCurrentView = &view;
    SysDC* dc = SYS_CreateMemoryContext(kWidth, kHeight);
    DrawingContextScope scope(dc);

    // QPainter fills the same projected triangles (back faces included), in one flat colour each.
    std::vector<QPolygonF> projected;
    // Projected once, ahead of the timing, so QPainter's time holds only the clearing and filling.
    // Writing the test as i + 2 < size also keeps it right for an empty list, where size - 2 would
    // wrap round.
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        QPolygonF triangle;
        for (size_t c = 0; c < 3; ++c) {
            double x = 0, y = 0;
            view.WorldToScreenF(corners[i + c].x, corners[i + c].y, corners[i + c].z, &x, &y);
            triangle << QPointF(x, y);
        }
        projected.push_back(triangle);
    }
    QImage canvas(kWidth, kHeight, QImage::Format_RGB32);
    auto painter = [&] {
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        p.setPen(Qt::NoPen);
        // Starts at 0 in each call, so every run paints the same picture. The mask keeps blue
        // between 100 and 227: triangle 127 gets 227 and triangle 128 is back at 100.
        int shade = 0;
        for (const QPolygonF& triangle : projected) {
            p.setBrush(QColor(60, 110, 100 + (shade++ & 127)));
            p.drawPolygon(triangle);
        }
    };
    std::printf("%zu triangles into %d x %d, against a QPainter fill of them\n", projected.size(), kWidth,
                kHeight);
    bool met = bench::ReportGoal("sorted-triangle render",
                                 bench::Interleaved(
                                     kRuns, [] { RenderSortedTriangles(5); }, painter),
                                 kSortedGoal);
    // Reported before `met` is tested, so a miss by the first renderer does not hide the second.
    met = bench::ReportGoal("scan-line render mode 5",
                            bench::Interleaved(
                                kRuns, [] { RenderScanlines(5); }, painter),
                            kScanlineGoal) &&
          met;
    SYS_DeleteMemoryContext(dc);
    drawing.Clear(true);
    return met ? 0 : 1;
}
