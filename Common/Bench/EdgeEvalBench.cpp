// Times 1,000,000 evaluations at fractions of a B-spline edge through AcisEvalEdgeAt, against the
// engine's BRepAdaptor_Curve::D1 on the same edge, and prints the ratio (the aim: within 1.5).
#include "AcisGEI/AcisEdgeQueries.h"
#include "Foundation/Vec3.h"

#include "Kernel/Api.h"
#include "Kernel/KernelPrivate.h"

#include <BRepAdaptor_Curve.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kEvaluations = 1000000;

// Processor time, not the wall clock: on a machine shared with other builds, the time the program waits
// for a processor would otherwise count against whichever loop happened to be running.
template <typename F>
double Seconds(F&& work) {
    const std::clock_t start = std::clock();
    work();
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

} // namespace

int main() {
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
    double sum = 0;
    auto runOurs = [&] {
        Vec3 p, d;
        for (int i = 0; i < kEvaluations; ++i) {
            AcisEvalEdgeAt(edge, (i % 1000) / 999.0, &p, &d);
            sum += p.x + d.y;
        }
    };
    auto runEngine = [&] {
        gp_Pnt p;
        gp_Vec d;
        for (int i = 0; i < kEvaluations; ++i) {
            adaptor.D1(t0 + (t1 - t0) * ((i % 1000) / 999.0), p, d);
            sum -= p.X() + d.Y();
        }
    };
    // Alternating rounds, the best of each: a busy machine slows one round, not the comparison.
    double ours = 1e9, engine = 1e9;
    for (int round = 0; round < 9; ++round) {
        ours = std::min(ours, Seconds(runOurs));
        engine = std::min(engine, Seconds(runEngine));
    }
    std::printf("EdgeEvalBench: AcisEvalEdgeAt %.3f s, BRepAdaptor_Curve::D1 %.3f s, ratio %.2f (aim 1.5 or "
                "less; checksum %.3g)\n",
                ours, engine, ours / engine, sum);
    api_del_entity(edge);
    api_stop_modeller();
    return 0;
}
