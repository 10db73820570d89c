// Profile chaining of circles into one sheet: an outer circle with 49 holes, and 50 separate circles, as
// the area measurement and the sections chain them (covers, edge classifications and booleans), against
// the engine doing the same covers, the same sampled edge classifications and the same booleans itself.
// Goal: ours within 1.5 times the engine's time.
#include "BenchSupport.h"

#include "Curves/CircleEntity.h"
#include "Foundation/DynArray.h"
#include "Solids/ProfileChain.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Circ.hxx>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kGoal = 1.5;
constexpr int kSamples = 17; // the kernel layer's samples along an edge it relates to a face
constexpr double kOn = 1e-6;

struct CircleSpec {
    double x, y, r;
};

// An outer circle of radius 10 and a 7 x 7 grid of holes of radius 0.3 inside it.
std::vector<CircleSpec> OuterWithHoles() {
    std::vector<CircleSpec> circles = {{0, 0, 10}};
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            circles.push_back({(i - 3) * 2.0, (j - 3) * 2.0, 0.3});
    return circles;
}

// 50 circles of radius 0.4 in a row, 1 apart.
std::vector<CircleSpec> SeparateCircles() {
    std::vector<CircleSpec> circles;
    for (int i = 0; i < 50; ++i)
        circles.push_back({i * 1.0, 0, 0.4});
    return circles;
}

// ---- the engine on its own, step by step as the chaining goes ----

TopoDS_Shape BareCover(const CircleSpec& c) {
    const gp_Circ circle(gp_Ax2(gp_Pnt(c.x, c.y, 0), gp::DZ()), c.r);
    return BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire())
        .Face();
}

double BareDistance(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    BRepExtrema_DistShapeShape search(a, b);
    return search.IsDone() && search.NbSolution() > 0 ? search.Value() : 1e100;
}

// The edge's relation to the shape from samples along it: whether it meets it, and 2 when every sample
// lies on it, 1 when some sample lies off it.
void BareRelation(const TopoDS_Edge& edge, const TopoDS_Shape& to, bool* meets, int* code) {
    BRepAdaptor_Curve curve(edge);
    int on = 0;
    for (int i = 0; i < kSamples; ++i) {
        const double t =
            curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * i / (kSamples - 1);
        if (BareDistance(BRepBuilderAPI_MakeVertex(curve.Value(t)).Vertex(), to) <= kOn)
            ++on;
    }
    *meets = on > 0 || BareDistance(edge, to) <= kOn;
    *code = on == kSamples ? 2 : 1;
}

// The classification of A's edges against B's face, as the chaining classifies its sheets.
int BareClassify(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    const TopoDS_Shape copy = BRepBuilderAPI_Copy(b).Shape();
    TopExp_Explorer faces(copy, TopAbs_FACE);
    if (!faces.More())
        return 0;
    const TopoDS_Shape face = faces.Current();
    bool touching = false, noneOutside = true, noneInside = true;
    for (TopExp_Explorer e(a, TopAbs_EDGE); e.More(); e.Next()) {
        bool meets = false;
        int code = 0;
        BareRelation(TopoDS::Edge(e.Current()), face, &meets, &code);
        if (!meets) {
            noneOutside = false;
        } else if (code == 2) {
            bool along = false;
            for (TopExp_Explorer f(face, TopAbs_EDGE); f.More() && !along; f.Next()) {
                bool m = false;
                int c = 0;
                BareRelation(TopoDS::Edge(e.Current()), f.Current(), &m, &c);
                along = m && c == 2;
            }
            if (along)
                touching = true;
            else
                noneInside = false;
        } else {
            touching = true;
            noneOutside = false;
        }
    }
    return noneInside ? 2 : noneOutside ? 3 : touching ? 1 : 0;
}

TopoDS_Shape BareChain(const std::vector<CircleSpec>& circles) {
    std::vector<TopoDS_Shape> w;
    for (const CircleSpec& c : circles)
        w.push_back(BareCover(c));
    const size_t n = w.size();
    for (int wanted : {3, 1})
        for (size_t a = 0; a < n; ++a)
            for (size_t i = 0; i < n && !w[a].IsNull(); ++i) {
                if (i == a || w[i].IsNull() || BareClassify(w[i], w[a]) != wanted)
                    continue;
                w[a] =
                    wanted == 3 ? BRepAlgoAPI_Cut(w[a], w[i]).Shape() : BRepAlgoAPI_Fuse(w[a], w[i]).Shape();
                w[i].Nullify();
            }
    for (size_t a = 0; a < n; ++a)
        for (size_t i = 0; i < n && !w[a].IsNull(); ++i)
            if (i != a && !w[i].IsNull()) {
                w[a] = BRepAlgoAPI_Fuse(w[a], w[i]).Shape();
                w[i].Nullify();
            }
    for (size_t a = n; a-- > 0;)
        if (!w[a].IsNull())
            return w[a];
    return TopoDS_Shape();
}

int BareFaces(const TopoDS_Shape& shape) {
    int n = 0;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next())
        ++n;
    return n;
}

// ---- ours ----

int OurChain(const std::vector<CircleSpec>& circles) {
    std::vector<CircleEntity*> curves;
    DynArray list;
    for (const CircleSpec& c : circles) {
        curves.push_back(new CircleEntity(Vec3{c.x, c.y, 0}, c.r, Vec3{0, 0, 1}));
        list.Append(curves.back());
    }
    SurfaceEntity target;
    if (!ChainProfileCurves(&list, &target, nullptr, 0) || !target.body)
        std::abort();
    ENTITY_LIST faces;
    api_get_faces(target.body, faces);
    for (CircleEntity* c : curves)
        delete c;
    return faces.count();
}

bool Compare(const char* name, const std::vector<CircleSpec>& circles, int faces, int runs) {
    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            if (OurChain(circles) != faces)
                std::abort();
        },
        [&] {
            if (BareFaces(BareChain(circles)) != faces)
                std::abort();
        });
    // Both sides made the same faces, or the run stopped above.
    return bench::ReportGoal(name, timings, kGoal);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 3);
    if (!api_start_modeller(0).ok())
        return 1;
    // A warm-up of each, so that neither side pays for first use.
    OurChain(SeparateCircles());
    BareChain(SeparateCircles());
    bool met = Compare("chain an outer circle with 49 holes", OuterWithHoles(), 1, runs);
    met = Compare("chain 50 separate circles", SeparateCircles(), 50, runs) && met;
    api_stop_modeller();
    return met ? 0 : 1;
}
