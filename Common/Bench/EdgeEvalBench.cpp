// Times 1,000,000 evaluations at fractions of a B-spline edge through AcisEvalEdgeAt, against the
// engine's BRepAdaptor_Curve::D1 on the same edge, and prints the ratio against its goal (within 1.5).
#include "AcisGEI/AcisEdgeQueries.h"
#include "BenchSupport.h"
#include "Foundation/Vec3.h"

#include "Kernel/Api.h"
#include "Kernel/KernelPrivate.h"

#include <BRepAdaptor_Curve.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kEvaluations = 1000000;

constexpr double kGoal = 1.5;

} // namespace

int main(int argc, char** argv) {
    api_start_modeller(0);
    // A clamped cubic through ten control points on a wave.
    std::vector<SPAposition> control;
    for (int i = 0; i < 10; ++i)
        control.emplace_back(i, std::sin(i * 0.7), 0.1 * i);
    std::vector<double> knots = {0, 0, 0, 0};
    for (int k = 1; k <= 6; ++k)
        knots.push_back(k / 7.0);
    knots.insert(knots.end(), 4, 1.0);
    EDGE* edge = nullptr;
    if (!api_mk_ed_int_ctrlpts(3, 0, 0, 0, 10, control.data(), nullptr, SPAresabs,
                               static_cast<int>(knots.size()), knots.data(), SPAresabs, edge)
             .ok()) {
        std::fprintf(stderr, "the edge could not be made\n");
        return 1;
    }

    BRepAdaptor_Curve adaptor(TopoDS::Edge(ShapeOf(edge)));
    const double t0 = adaptor.FirstParameter(), t1 = adaptor.LastParameter();
    // The sums of the points' x and the tangents' y: the same edge at the same fractions gives the same.
    double ourSum = 0, bareSum = 0;
    auto runOurs = [&] {
        ourSum = 0;
        Vec3 p, d;
        for (int i = 0; i < kEvaluations; ++i) {
            AcisEvalEdgeAt(edge, (i % 1000) / 999.0, &p, &d);
            ourSum += p.x + d.y;
        }
    };
    auto runEngine = [&] {
        bareSum = 0;
        gp_Pnt p;
        gp_Vec d;
        for (int i = 0; i < kEvaluations; ++i) {
            adaptor.D1(t0 + (t1 - t0) * ((i % 1000) / 999.0), p, d);
            bareSum += p.X() + d.Y();
        }
    };
    const bench::Timings timings = bench::Interleaved(bench::Runs(argc, argv, 9), runOurs, runEngine);
    std::printf("sums: ours %.9g, bare %.9g\n", ourSum, bareSum);
    const bool same = std::abs(ourSum - bareSum) <= 1e-9 * std::max(1.0, std::abs(bareSum));
    const bool met =
        bench::ReportGoal("EdgeEvalBench (AcisEvalEdgeAt vs BRepAdaptor_Curve::D1)", timings, kGoal);
    api_del_entity(edge);
    api_stop_modeller();
    return met && same ? 0 : 1;
}
