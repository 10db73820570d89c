// The advanced cover of a six-sided boundary through the kernel layer (copies, checks, a new face with its
// handles) against the engine's own plate filling of the same edges with the same settings.
#include "BenchSupport.h"

#include "Kernel/AdvancedCover.h"
#include "Kernel/Api.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepFill_Filling.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Pnt.hxx>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSides = 6;
constexpr int kCovers = 20;
constexpr int kSpans = 10;
// No goal was set when the benchmark came: the 1.5 most of the others aim at.
constexpr double kGoal = 1.5;

// The corners of a hexagon rising and falling around its middle.
gp_Pnt Corner(int i) {
    const double a = 2 * M_PI * (i % kSides) / kSides;
    return gp_Pnt(std::cos(a), std::sin(a), 0.3 * (i % 2));
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    std::vector<EDGE*> edges;
    std::vector<TopoDS_Edge> bare;
    for (int i = 0; i < kSides; ++i) {
        const gp_Pnt a = Corner(i), b = Corner(i + 1);
        EDGE* edge = nullptr;
        if (!api_mk_ed_line(SPAposition(a.X(), a.Y(), a.Z()), SPAposition(b.X(), b.Y(), b.Z()), edge).ok())
            std::abort();
        edges.push_back(edge);
        bare.push_back(BRepBuilderAPI_MakeEdge(a, b).Edge());
    }
    BODY* wire = nullptr;
    if (!api_make_ewire(kSides, edges.data(), wire).ok())
        std::abort();
    ENTITY_LIST wireEdges;
    api_get_edges(wire, wireEdges);
    EDGE* first = static_cast<EDGE*>(wireEdges[0]);

    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            for (int n = 0; n < kCovers; ++n) {
                acovr_options options;
                options.set_max_spans(kSpans);
                FACE* face = nullptr;
                if (!api_advanced_cover(face, first, &options).ok())
                    std::abort();
                api_del_entity(face);
            }
        },
        [&] {
            for (int n = 0; n < kCovers; ++n) {
                BRepFill_Filling fill(3, 15, 2, Standard_False, 0.00001, 0.0001, 0.01, 0.1, 8, kSpans);
                for (const TopoDS_Edge& e : bare)
                    fill.Add(e, GeomAbs_C0, Standard_True);
                fill.Build();
                if (!fill.IsDone() || fill.Face().IsNull())
                    std::abort();
            }
        });
    // Every cover on both sides made its face, or the run stopped above.
    const bool met = bench::ReportGoal("20 covers of a six-sided boundary", timings, kGoal);
    api_del_entity(wire);
    for (EDGE* e : edges)
        api_del_entity(e);
    return met ? 0 : 1;
}
