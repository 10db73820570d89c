// The curvature legend over a body of about 500,000 vertices: one refresh tick whose range has not
// changed, against a bare min/max loop over the same curvature values, and one recolour, against a bare
// loop writing one colour a vertex. Prints the medians and their ratios, and how many helper threads the
// recolour had.
#include "BenchSupport.h"

#include "Dialogs/AnalysisPlotDialogs.h"
#include "Foundation/ChunkHelpers.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/RgbColor.h"
#include "Solids/DisplayCaches.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kSide = 708; // 708 x 708 = 501,264 vertices
constexpr double kTickGoal = 1.5;
constexpr double kRecolourGoal = 2.0;

// A wavy sheet of kSide x kSide vertices as one face of triangles.
SolidEntity* MakeSheet() {
    auto* solid = new SolidEntity;
    FaceListClass* faces = FaceListOf(solid);
    const int32_t points = kSide * kSide, facets = (kSide - 1) * (kSide - 1) * 2;
    faces->BeginFace(1, points, points, facets);
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            faces->AddPoint(1, Vec3f{float(i), float(j), float(std::sin(i * 0.05) * std::cos(j * 0.05))});
            faces->AddNormal(1, Vec3f{0, 0, 1});
        }
    for (int i = 0; i + 1 < kSide; ++i)
        for (int j = 0; j + 1 < kSide; ++j) {
            const int32_t a[4] = {i * kSide + j, (i + 1) * kSide + j, (i + 1) * kSide + j + 1, -1};
            const int32_t b[4] = {(i + 1) * kSide + j + 1, i * kSide + j + 1, i * kSide + j, -1};
            faces->AddFacet(1, a, a);
            faces->AddFacet(1, b, b);
        }
    return solid;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int runs = bench::Runs(argc, argv, 15);
    AppState state;
    gAppState = &state;
    SolidEntity* sheet = MakeSheet();
    DynArray entities(int(sizeof(DrawingEntity*)), 0);
    DrawingEntity* entity = sheet;
    entities.Append(&entity);

    CurvaturePlotSettingsDialog legend(&entities, 0, 0);
    legend.Refresh(); // makes the per-vertex data
    AnalysisArrays* arrays = AnalysisArraysOf(sheet);
    if (!arrays || !arrays->curvatures || !arrays->colours) {
        std::printf("no per-vertex data\n");
        return 1;
    }
    const int32_t count = kSide * kSide;
    for (int32_t i = 0; i < count; ++i)
        arrays->curvatures[i] = CurvatureRecord{std::sin(i * 1e-3), std::cos(i * 7e-4)};
    legend.Refresh(); // takes the range once; later ticks find it unchanged

    volatile double sink = 0;
    const bench::Timings tick = bench::Interleaved(
        runs, [&] { legend.Refresh(); },
        [&] {
            double min = 1e12, max = -1e12;
            for (int32_t i = 0; i < count; ++i) {
                const double value = arrays->curvatures[i].first * arrays->curvatures[i].second;
                min = std::min(min, value);
                max = std::max(max, value);
            }
            sink = min + max;
        });
    bool met = bench::ReportGoal("refresh tick, range unchanged", tick, kTickGoal);

    const double low = legend.DataMin(), high = legend.DataMax();
    const bench::Timings recolour = bench::Interleaved(
        runs, [&] { legend.Recolour(low, high); },
        [&] {
            for (int32_t i = 0; i < count; ++i)
                arrays->colours[i] = RgbColor{uint8_t(i), 0, 0};
        });
    met = bench::ReportGoal("recolour", recolour, kRecolourGoal) && met;
    // The recolour shares its vertices with helper threads, the bare loop runs on one: the count says what
    // the ratio stood on.
    std::printf("recolour shared with %d helper threads\n", int(ChunkHelpers::Shared().Helpers()));
    (void)sink;
    delete sheet;
    return met ? 0 : 1;
}
