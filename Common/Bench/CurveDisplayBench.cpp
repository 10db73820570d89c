// Times regenerating the display polylines of 10,000 kernel-held B-spline curves through
// AcisRegenCurveDisplay, against the engine's GCPnts_TangentialDeflection run directly on the same curves
// with the same angle, and prints the ratio against its goal (within 1.5); the point counts must match.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "BenchSupport.h"
#include "Curves/ACurveEntity.h"
#include "Model/AppState.h"

#include "Kernel/Api.h"
#include "Kernel/KernelPrivate.h"

#include <BRepAdaptor_Curve.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kCurves = 10000;
constexpr double kGoal = 1.5;

EDGE* WaveEdge(int seed) {
    std::vector<SPAposition> control;
    for (int i = 0; i < 10; ++i)
        control.emplace_back(i, std::sin(i * 0.7 + seed * 0.001), 0.1 * i + seed * 0.01);
    std::vector<double> knots = {0, 0, 0, 0};
    for (int k = 1; k <= 6; ++k)
        knots.push_back(k / 7.0);
    knots.insert(knots.end(), 4, 1.0);
    EDGE* edge = nullptr;
    api_mk_ed_int_ctrlpts(3, 0, 0, 0, 10, control.data(), nullptr, SPAresabs, static_cast<int>(knots.size()),
                          knots.data(), SPAresabs, edge);
    return edge;
}

} // namespace

int main(int argc, char** argv) {
    api_start_modeller(0);
    gAppState = new AppState;
    std::vector<std::unique_ptr<ACurveEntity>> curves;
    std::vector<BRepAdaptor_Curve> adaptors;
    for (int i = 0; i < kCurves; ++i) {
        EDGE* edge = WaveEdge(i);
        if (!edge) {
            std::fprintf(stderr, "the edge could not be made\n");
            return 1;
        }
        adaptors.emplace_back(TopoDS::Edge(ShapeOf(edge)));
        auto curve = std::make_unique<ACurveEntity>();
        curve->attributes.subtype = 20;
        AcisSetEntity(curve.get(), edge);
        curves.push_back(std::move(curve));
    }
    const int level = curves.front()->attributes.resolutionLevel;
    const double angle = gAppState->curveResolutions[level - 1] * M_PI / 180;
    // The points of the last run on each side: the same curves at the same angle give the same counts.
    long ourPoints = 0, barePoints = 0;
    const int runs = bench::Runs(argc, argv, 5);
    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            ourPoints = 0;
            for (auto& curve : curves) {
                AcisRegenCurveDisplay(curve.get());
                ourPoints += curve->floatPointCount;
            }
        },
        [&] {
            barePoints = 0;
            for (auto& adaptor : adaptors) {
                GCPnts_TangentialDeflection sampler(adaptor, adaptor.FirstParameter(),
                                                    adaptor.LastParameter(), angle, 1e6);
                barePoints += sampler.NbPoints();
            }
        });
    std::printf("display points: ours %ld, bare %ld\n", ourPoints, barePoints);
    const bool met =
        bench::ReportGoal("CurveDisplayBench (AcisRegenCurveDisplay vs GCPnts_TangentialDeflection)", timings,
                          kGoal) &&
        ourPoints == barePoints;
    // The curves free their kernel edges while the kernel still runs.
    curves.clear();
    AcisFreeCurveCaches();
    api_stop_modeller();
    return met ? 0 : 1;
}
