// A region click among 200 crossing lines (a grid of 100 by 100): the region trim's outline of the clicked
// cell through the kernel layer's planar region, against the same edges-to-faces and classification made
// directly with the engine (the lines and the disk's rim made into edges, split and closed into faces, the
// face under the click found), and prints the ratio; the aim is within 1.5, and the program exits with 1
// when the ratio misses it.
#include "BenchSupport.h"

#include "Curves/LineEntity.h"
#include "Curves/RegionTrim.h"
#include "Foundation/DynArray.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"

#include <BOPAlgo_Tools.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kLinesEachWay = 100;
constexpr double kGoal = 1.5;

// The grid's lines: horizontal at y = 0 ... 99, vertical at x = 0 ... 99, each reaching one unit past it.
void GridEnds(std::vector<gp_Pnt>* ends) {
    for (int i = 0; i < kLinesEachWay; ++i) {
        ends->emplace_back(-1, i, 0);
        ends->emplace_back(kLinesEachWay, i, 0);
        ends->emplace_back(i, -1, 0);
        ends->emplace_back(i, kLinesEachWay, 0);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    AppState state;
    EntityList drawing;
    gAppState = &state;
    gDrawing = &drawing;
    std::vector<gp_Pnt> ends;
    GridEnds(&ends);
    DynArray lines;
    for (size_t i = 0; i + 1 < ends.size(); i += 2) {
        auto* line =
            new LineEntity(Vec3{ends[i].X(), ends[i].Y(), 0}, Vec3{ends[i + 1].X(), ends[i + 1].Y(), 0});
        drawing.AddEntity(line);
        lines.Append(line);
    }
    const Vec3 click{kLinesEachWay / 2 - 0.5, kLinesEachWay / 2 - 0.5, 0};
    int ourSides = 0, bareSides = 0;

    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            DynArray outline;
            FindRegion(click, &lines, &outline);
            ourSides = outline.GetCount();
            for (int i = 0; i < outline.GetCount(); ++i)
                static_cast<DrawingEntity*>(outline.At(i))->DeleteThis(1);
        },
        [&] {
            // The same work as the planar region: the lines' edges and a disk's rim reaching past them,
            // split where they cross and closed into faces, and the face that holds the click.
            BRep_Builder builder;
            TopoDS_Compound edges;
            builder.MakeCompound(edges);
            for (size_t i = 0; i + 1 < ends.size(); i += 2)
                builder.Add(edges, BRepBuilderAPI_MakeEdge(ends[i], ends[i + 1]).Edge());
            const gp_Pnt centre(click.x, click.y, 0);
            builder.Add(
                edges,
                BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(centre, gp::DZ()), 2 * kLinesEachWay * 1.5)).Edge());
            TopoDS_Shape wires, faces;
            if (BOPAlgo_Tools::EdgesToWires(edges, wires, Standard_False) != 0 ||
                !BOPAlgo_Tools::WiresToFaces(wires, faces))
                std::abort();
            bareSides = 0;
            for (TopExp_Explorer f(faces, TopAbs_FACE); f.More(); f.Next()) {
                BRepClass_FaceClassifier classify(TopoDS::Face(f.Current()), centre, 1e-6);
                if (classify.State() != TopAbs_IN)
                    continue;
                for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next())
                    ++bareSides;
            }
        });
    std::printf("outline sides: ours %d, bare %d\n", ourSides, bareSides);
    const bool met = bench::ReportGoal("a region click among 200 crossing lines", timings, kGoal);
    drawing.Clear(true);
    gDrawing = nullptr;
    gAppState = nullptr;
    if (ourSides != 4 || bareSides != 4)
        return 2;
    return met ? 0 : 1;
}
