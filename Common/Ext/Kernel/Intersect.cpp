// Where a curve meets a face, and cleaning the wire bodies that sections give.
#include "Kernel/Intersect.h"

#include "Kernel/Api.h"
#include "Kernel/KernelPrivate.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <IntCurvesFace_Intersector.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A handle's shape as its top-level entity's placement puts it.
TopoDS_Shape PlacedPart(const ENTITY* e) {
    const SPAtransf t = BodyTransf(RootOf(e));
    if (t.identity())
        return ShapeOf(e);
    return ShapeOf(e).Moved(TopLoc_Location(ToTrsf(t)));
}

VERTEX* NewBareVertex(const gp_Pnt& point) {
    auto* v = new VERTEX;
    Data(v).topology = NewTopology();
    NoteCreated(v);
    Commit(v, BRepBuilderAPI_MakeVertex(point).Vertex(), nullptr);
    return v;
}

} // namespace

outcome api_edfa_int(EDGE* edge, FACE* face, ENTITY_LIST& inters) {
    return Guarded([&] {
        CheckEntity(edge);
        CheckEntity(face);
        if (!is_EDGE(edge))
            Fail(KERN_WRONG_TYPE, "an edge was expected", edge);
        if (!is_FACE(face))
            Fail(KERN_WRONG_TYPE, "a face was expected", face);
        CurveEdgeOf(edge);
        const TopoDS_Edge placedEdge = TopoDS::Edge(PlacedPart(edge));
        const TopoDS_Face placedFace = TopoDS::Face(PlacedPart(face));
        Handle(BRepAdaptor_Curve) curve = new BRepAdaptor_Curve(placedEdge);
        // The tolerance of the face's own edges decides what counts as on its boundary.
        IntCurvesFace_Intersector engine(placedFace, SPAresabs);
        engine.Perform(curve, curve->FirstParameter(), curve->LastParameter());
        if (!engine.IsDone())
            Fail(KERN_BOOLEAN_FAILED, "the curve and the face could not be intersected", face);
        std::vector<std::pair<double, gp_Pnt>> hits;
        for (int i = 1; i <= engine.NbPnt(); ++i)
            hits.emplace_back(engine.WParameter(i), engine.Pnt(i));
        std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (placedEdge.Orientation() == TopAbs_REVERSED)
            std::reverse(hits.begin(), hits.end());
        for (const auto& hit : hits)
            inters.add(NewBareVertex(hit.second));
    });
}

outcome api_clean_wire(BODY* wire) {
    // A wire is cleaned as a body is: the same merge of edges on one curve.
    return api_clean_body(wire);
}
