// How an edge lies to a face or a body, from samples along it.
#include "Kernel/KernelPrivate.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <algorithm>

namespace {

// Samples along the edge, ends included: enough to tell an edge that dips into a body from one that
// only touches it, for the profile and cell edges that ask.
constexpr int kRelationSamples = 17;

TopoDS_Shape PlacedOf(const ENTITY* entity) {
    const ENTITY* root = RootOf(entity);
    if (!Data(root).transform)
        return Data(entity).shape;
    return BRepBuilderAPI_Transform(Data(entity).shape, ToTrsf(BodyTransf(root)), Standard_True).Shape();
}

double Distance(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    BRepExtrema_DistShapeShape search(a, b);
    if (!search.IsDone() || search.NbSolution() < 1)
        Fail(KERN_FAILED, "no nearest points found");
    return search.Value();
}

} // namespace

outcome api_edent_rel(EDGE* edge, ENTITY* entity, edge_entity_rel*& relation) {
    relation = nullptr;
    return Guarded([&] {
        CurveEdgeOf(edge);
        CheckEntity(entity);
        const TopoDS_Shape target = PlacedOf(entity);
        if (target.IsNull())
            Fail(KERN_NO_GEOMETRY, "entity", entity);
        const TopoDS_Edge placedEdge = TopoDS::Edge(PlacedOf(edge));
        const double tol = std::max(SPAresabs, BRep_Tool::Tolerance(placedEdge));
        const bool solid = TopExp_Explorer(target, TopAbs_SOLID).More();
        // Distances to a solid count its inside as near; lying on it means near its faces.
        BRep_Builder builder;
        TopoDS_Compound boundary;
        builder.MakeCompound(boundary);
        for (TopExp_Explorer f(target, TopAbs_FACE); f.More(); f.Next())
            builder.Add(boundary, f.Current());
        for (TopExp_Explorer e(target, TopAbs_EDGE, TopAbs_FACE); e.More(); e.Next())
            builder.Add(boundary, e.Current());
        int on = 0, in = 0, out = 0;
        BRepAdaptor_Curve curve(placedEdge);
        const double first = curve.FirstParameter(), last = curve.LastParameter();
        for (int i = 0; i < kRelationSamples; ++i) {
            const gp_Pnt p = curve.Value(first + (last - first) * i / (kRelationSamples - 1));
            if (Distance(BRepBuilderAPI_MakeVertex(p).Vertex(), boundary) <= tol) {
                ++on;
            } else if (solid && BRepClass3d_SolidClassifier(target, p, tol).State() == TopAbs_IN) {
                ++in;
            } else {
                ++out;
            }
        }
        // A touch between two samples still meets.
        const bool meets = on + in > 0 || Distance(placedEdge, boundary) <= tol;
        const int code = on == kRelationSamples ? 2 : (out == 0 ? 0 : 1);
        relation = new edge_entity_rel(meets ? 0 : 1, code);
    });
}
