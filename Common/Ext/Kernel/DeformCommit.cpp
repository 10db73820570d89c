// Writing deformable models back: new surfaces into faces and new curves into edges, the faces and edges
// keeping their handles; and trim_face, which writes a face's own spline patch over its parameter box.
#include "Kernel/DeformPrivate.h"

#include <Adaptor3d_CurveOnSurface.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <GeomLib.hxx>
#include <ShapeFix_Edge.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>

namespace {

// An edge's curves on a face before the face's surface changes.
struct EdgeOnFace {
    // Kept FORWARD, because orientation decides which of a seam's two curves comes back and which
    // vertex counts as the start.
    TopoDS_Edge edge;
    Handle(Geom2d_Curve) forward, reversed; // reversed: the second curve of a seam
    // The range belongs to the pcurve, and the edge's 3D curve is evaluated over the same values.
    double first = 0, last = 0;
};

// The largest distance between the edge's curve and the new surface along the edge's pcurve.
double Drift(const EdgeOnFace& e, const Handle(Geom_BSplineSurface) & surface) {
    // A degenerated edge has no 3D curve to measure. Answering 0 also keeps it from being given
    // one.
    if (BRep_Tool::Degenerated(e.edge))
        return 0;
    BRepAdaptor_Curve curve(e.edge);
    double most = 0;
    const int samples = 17;
    for (int k = 0; k < samples; ++k) {
        // Both ends are sampled: over a range of 0 to 8 the steps are 0.5, from k = 0 at 0 to k =
        // 16 at 8.
        const double t = e.first + (e.last - e.first) * k / (samples - 1);
        const gp_Pnt2d uv = e.forward->Value(t);
        most = std::max(most, surface->Value(uv.X(), uv.Y()).Distance(curve.Value(t)));
    }
    return most;
}

} // namespace

// Works on a copy of the root's whole shape and hands it over in one Reshape at the end, so a
// failure on any face leaves the body as it was. Every handle must be a face below `root`, since
// its copy is looked up through the copier.
void CommitFaceSurfaces(ENTITY* root,
                        const std::vector<std::pair<ENTITY*, Handle(Geom_BSplineSurface)>>& faces) {
    const TopoDS_Shape before = Data(root).shape;
    BRepBuilderAPI_Copy copier(before, Standard_True, Standard_False);
    const TopoDS_Shape after = copier.Shape();
    auto copyOf = [&](const TopoDS_Shape& s) { return copier.Modified(s).First(); };
    BRep_Builder builder;
    // Keyed by the old edges, so an edge shared by two faces in the list gets its 3D curve from
    // the first face that moved it. The second face only adds its pcurve.
    TopTools_MapOfShape rebuilt;
    std::vector<TopoDS_Edge> touched;
    const double kDriftTol = 1e-7;
    for (const auto& [handle, surface] : faces) {
        const TopoDS_Face face = TopoDS::Face(Data(handle).shape);
        const double tolerance = BRep_Tool::Tolerance(face);
        std::vector<EdgeOnFace> edges;
        TopTools_IndexedMapOfShape map;
        // The map holds a seam edge once although the face's boundary runs along it twice; its
        // second curve is fetched separately below.
        TopExp::MapShapes(face, TopAbs_EDGE, map);
        for (int i = 1; i <= map.Extent(); ++i) {
            EdgeOnFace e;
            e.edge = TopoDS::Edge(map(i).Oriented(TopAbs_FORWARD));
            e.forward = BRep_Tool::CurveOnSurface(e.edge, face, e.first, e.last);
            if (e.forward.IsNull())
                Fail(KERN_NO_GEOMETRY, "an edge of the face has no curve on it", handle);
            if (BRep_Tool::IsClosed(e.edge, face))
                e.reversed =
                    BRep_Tool::CurveOnSurface(TopoDS::Edge(e.edge.Reversed()), face, e.first, e.last);
            edges.push_back(e);
        }
        // The face holds its own copy: the model may go on refining the surface it solved.
        Handle(Geom_BSplineSurface) own = Handle(Geom_BSplineSurface)::DownCast(surface->Copy());
        const TopoDS_Face newFace = TopoDS::Face(copyOf(face));
        // The parameter space is unchanged, so the old pcurves still fit. They are stored on an
        // edge per surface, though, and must be attached again for the new one.
        builder.UpdateFace(newFace, own, TopLoc_Location(), tolerance);
        for (const EdgeOnFace& e : edges) {
            const TopoDS_Edge newEdge = TopoDS::Edge(copyOf(e.edge).Oriented(TopAbs_FORWARD));
            const double edgeTol = BRep_Tool::Tolerance(e.edge);
            if (e.reversed.IsNull())
                builder.UpdateEdge(newEdge, e.forward, newFace, edgeTol);
            else
                builder.UpdateEdge(newEdge, e.forward, e.reversed, newFace, edgeTol);
            touched.push_back(newEdge);
            // An edge the surface moved (a link between faces of the model) runs along it now, once.
            if (rebuilt.Contains(e.edge) || Drift(e, own) <= kDriftTol)
                continue;
            rebuilt.Add(e.edge);
            // Lifts the pcurve onto the new surface; the 3D curve approximated from it keeps the
            // pcurve's parameter.
            Adaptor3d_CurveOnSurface onSurface(new Geom2dAdaptor_Curve(e.forward, e.first, e.last),
                                               new GeomAdaptor_Surface(own));
            Handle(Geom_Curve) curve;
            double maxDev = 0, avgDev = 0;
            GeomLib::BuildCurve3d(kDriftTol, onSurface, e.first, e.last, curve, maxDev, avgDev, GeomAbs_C1);
            if (curve.IsNull())
                Fail(KERN_FAILED, "a moved edge of the face cannot follow its new surface", handle);
            // The tolerance only grows: with an edge tolerance of 1e-7 and a deviation of 3e-6 the
            // edge gets 3e-6.
            builder.UpdateEdge(newEdge, curve, TopLoc_Location(), std::max(edgeTol, maxDev));
            builder.Range(newEdge, e.first, e.last);
            TopoDS_Vertex start, end;
            // As the edge is FORWARD, `start` lies at e.first and `end` at e.last. A closed edge
            // gives the same vertex twice.
            TopExp::Vertices(newEdge, start, end);
            if (!start.IsNull())
                builder.UpdateVertex(start, curve->Value(e.first), BRep_Tool::Tolerance(start));
            if (!end.IsNull())
                builder.UpdateVertex(end, curve->Value(e.last), BRep_Tool::Tolerance(end));
        }
    }
    // Waits until every face is done, because a shared edge has its pcurves on both new surfaces
    // only then.
    ShapeFix_Edge fix;
    for (const TopoDS_Edge& e : touched)
        fix.FixSameParameter(e);
    Reshape(root, after);
}

outcome api_dm_commit_attrib_dm2acis(ATTRIB_DM2ACIS* attrib) {
    return Guarded([&] {
        if (!attrib)
            Fail(KERN_NULL_ENTITY, "no deformable model was given");
        DmModel& m = attrib->model();
        CheckEntity(m.root);
        // Every patch is checked before anything is written. IsSame ignores orientation but fails
        // once an entity's shape has been replaced, which would leave the model's stored shape out
        // of date.
        for (DmPatch& p : m.patches) {
            const TopoDS_Shape& now = Data(p.owner).shape;
            if (p.owner->is_dead() || !(p.face.IsNull() ? now.IsSame(p.edge) : now.IsSame(p.face)))
                Fail(KERN_FAILED, "the entity changed since its deformable model was made", p.owner);
        }
        // Only an edge's model has a curve in its first patch; for faces it is null.
        const DmPatch& first = m.patches.front();
        if (!first.curve.IsNull()) {
            // A bare edge: its copy runs along the refined curve.
            BRepBuilderAPI_Copy copier(Data(m.root).shape, Standard_True, Standard_False);
            const TopoDS_Edge edge = TopoDS::Edge(copier.Shape());
            BRep_Builder builder;
            builder.UpdateEdge(edge, Handle(Geom_Curve)::DownCast(first.curve->Copy()), TopLoc_Location(),
                               BRep_Tool::Tolerance(edge));
            builder.Range(edge, first.curve->FirstParameter(), first.curve->LastParameter());
            Reshape(m.root, edge);
            // The model must remember the new edge, or the check above would refuse its next
            // commit.
            m.patches.front().edge = TopoDS::Edge(Data(m.root).shape);
            return;
        }
        // All patches go in one call, so that linked faces are written into the same copy and
        // their shared edge is rebuilt once.
        std::vector<std::pair<ENTITY*, Handle(Geom_BSplineSurface)>> faces;
        for (const DmPatch& p : m.patches)
            faces.emplace_back(p.owner, p.surface);
        CommitFaceSurfaces(m.root, faces);
        // Reshape gave the owners new shapes; taking them over lets the model be solved and
        // committed again.
        for (DmPatch& p : m.patches)
            p.face = TopoDS::Face(Data(p.owner).shape);
    });
}

// A face that is its own root is refused, as there is no body around it to rewrite.
void trim_face(FACE* face, const char*) {
    CheckEntity(face);
    if (!is_FACE(face) || RootOf(face) == face)
        Fail(KERN_WRONG_TYPE, "a face of a body was expected", face);
    Raising([&] {
        const TopoDS_Face shape = TopoDS::Face(Data(face).shape);
        // The patch has the face's present shape, so edges normally stay within the drift limit
        // and keep their 3D curves.
        CommitFaceSurfaces(RootOf(face), {{face, FaceSplinePatch(shape, face)}});
    });
}

void trim_body_faces(BODY* body, const char* reserved) {
    CheckBody(body);
    // The list is gathered once and stays usable, since faces keep their handles while each trim
    // replaces the body's shape. Each face is written back before the next one starts.
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    for (int i = 0; i < faces.count(); ++i)
        trim_face(static_cast<FACE*>(faces[i]), reserved);
}
