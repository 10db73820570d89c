// Healing of bodies: the automatic steps over sewing, shape fixing and face merging, with the aggregate
// attributes that carry each step's settings and the callbacks that let the caller set them.
#include "Kernel/Healing.h"

#include "Kernel/KernelPrivate.h"
#include "Kernel/LocalOpsPrivate.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_ModifyShape.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepLib.hxx>
#include <BRepTools_Modification.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomProjLib.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Precision.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeCustom_Surface.hxx>
#include <ShapeExtend.hxx>
#include <ShapeFix_Shape.hxx>
#include <ShapeFix_ShapeTolerance.hxx>
#include <ShapeFix_Shell.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

Handle(BRepTools_History) SewingHistory(const BRepBuilderAPI_Sewing& sew, const Topology& sewn);

namespace {

hh_body_callback gStitchCallback = nullptr;
hh_body_callback gGeomBuildCallback = nullptr;
hh_body_callback gSimplifyCallback = nullptr;
FILE* gLog = nullptr;

void Log(const std::string& line) {
    if (!gLog)
        return;
    std::fputs(line.c_str(), gLog);
    std::fputs("\r\n", gLog);
}

template <class A>
A* Aggregate(BODY* body, int type, const char* step) {
    CheckBody(body);
    A* found = static_cast<A*>(find_leaf_attrib(body, type));
    if (!found)
        Fail(KERN_FAILED, (std::string("the body was not prepared for healing before ") + step).c_str(),
             body);
    return found;
}

// True when the closed shell is made of plane faces bounded by straight edges and clearly encloses a
// positive volume as its faces are turned: it already faces outward. Sewn shells mostly do, and the sum
// over their edges is far cheaper than classifying a point far away. Anything else is left to that
// classification.
bool FacesOutward(const TopoDS_Shell& shell) {
    double volume = 0, scale = 0;
    for (TopExp_Explorer faces(shell, TopAbs_FACE); faces.More(); faces.Next()) {
        const TopoDS_Face& face = TopoDS::Face(faces.Current());
        if (face.Orientation() != TopAbs_FORWARD && face.Orientation() != TopAbs_REVERSED)
            return false;
        TopLoc_Location place;
        const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, place);
        if (surface.IsNull() || surface->DynamicType() != STANDARD_TYPE(Geom_Plane))
            return false;
        // Twice the face's area along its normal, from its edges as they run round it.
        gp_XYZ area, onPlane;
        bool first = true;
        for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
            if (edge.Orientation() != TopAbs_FORWARD && edge.Orientation() != TopAbs_REVERSED)
                return false;
            TopLoc_Location at;
            double from = 0, to = 0;
            const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, at, from, to);
            if (curve.IsNull() || curve->DynamicType() != STANDARD_TYPE(Geom_Line))
                return false;
            TopoDS_Vertex start, end;
            TopExp::Vertices(edge, start, end, Standard_True);
            if (start.IsNull() || end.IsNull())
                return false;
            const gp_XYZ a = BRep_Tool::Pnt(start).XYZ(), b = BRep_Tool::Pnt(end).XYZ();
            area += a.Crossed(b);
            if (first)
                onPlane = a;
            first = false;
        }
        if (first)
            return false;
        const double part = onPlane.Dot(area);
        volume += part;
        scale += std::abs(part);
    }
    return scale > 0 && volume > 1e-6 * scale;
}

// The fixing's record of replacements, answering with the shape itself as long as it holds none: the
// engine's own answer makes an empty copy of every shell, face, wire and edge on the way to find that
// nothing below them was replaced, and fixing sewn shells whose faces are sound asks it several times over
// the whole body for nothing. Once anything is recorded it answers as the engine's.
class FixRecord : public ShapeBuild_ReShape {
public:
    void Clear() override {
        ShapeBuild_ReShape::Clear();
        recorded_ = false;
    }

    using ShapeBuild_ReShape::Apply;
    TopoDS_Shape Apply(const TopoDS_Shape& shape, const TopAbs_ShapeEnum until) override {
        if (recorded_)
            return ShapeBuild_ReShape::Apply(shape, until);
        myStatus = ShapeExtend::EncodeStatus(ShapeExtend_OK);
        return shape;
    }

protected:
    void replace(const TopoDS_Shape& shape, const TopoDS_Shape& newshape,
                 const TReplacementKind kind) override {
        recorded_ = true;
        ShapeBuild_ReShape::replace(shape, newshape, kind);
    }

private:
    bool recorded_ = false;
};

// True when every vertex, edge and face of the body has a tolerance from `least` to `most`.
bool TolerancesWithin(const Topology& parts, double least, double most) {
    for (HandleKind kind : {kVertex, kEdge, kFace}) {
        const ShapeIndex& list = parts.maps[kind];
        for (int i = 1; i <= list.Extent(); ++i) {
            const TopoDS_Shape& part = list(i);
            const double tolerance = kind == kVertex ? BRep_Tool::Tolerance(TopoDS::Vertex(part))
                                     : kind == kEdge ? BRep_Tool::Tolerance(TopoDS::Edge(part))
                                                     : BRep_Tool::Tolerance(TopoDS::Face(part));
            if (!(tolerance >= least && tolerance <= most))
                return false;
        }
    }
    return true;
}

// A point of the shape: its first vertex, or none.
bool FirstPointOf(const TopoDS_Shape& shape, gp_Pnt& point) {
    TopExp_Explorer vertices(shape, TopAbs_VERTEX);
    if (!vertices.More())
        return false;
    point = BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current()));
    return true;
}

// Whether the solid made of one closed shell is turned inside out: the point at infinity lies in it.
bool InsideOut(const TopoDS_Solid& solid) {
    BRepClass3d_SolidClassifier classifier(solid);
    classifier.PerformInfinitePoint(Precision::Confusion());
    return classifier.State() == TopAbs_IN;
}

// Closed shells that bound no solid become solids facing outward, and so does a face that is closed on its
// own (a sphere's, a torus's), which sewing leaves outside any shell. A closed shell turned inward that lies
// inside a solid is that solid's void: a body with a hollow, joined with others for healing, comes out of
// the sewing as its outer shell and the hollow's face apart. Any other face outside a shell becomes a sheet
// of one face. The rest stays as it is.
TopoDS_Shape Solidify(const TopoDS_Shape& shape) {
    TopTools_IndexedMapOfShape inSolids;
    for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More(); ex.Next())
        TopExp::MapShapes(ex.Current(), TopAbs_SHELL, inSolids);
    BRep_Builder builder;
    std::vector<TopoDS_Shape> solids, others;
    for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More(); ex.Next())
        solids.push_back(ex.Current());
    std::vector<TopoDS_Shell> closed;
    for (TopExp_Explorer ex(shape, TopAbs_SHELL); ex.More(); ex.Next()) {
        if (inSolids.Contains(ex.Current()))
            continue;
        if (BRep_Tool::IsClosed(ex.Current()))
            closed.push_back(TopoDS::Shell(ex.Current()));
        else
            others.push_back(ex.Current());
    }
    int sheets = 0;
    for (TopExp_Explorer ex(shape, TopAbs_FACE, TopAbs_SHELL); ex.More(); ex.Next()) {
        TopoDS_Shell own;
        builder.MakeShell(own);
        builder.Add(own, ex.Current());
        if (BRep_Tool::IsClosed(own)) {
            own.Closed(Standard_True);
            closed.push_back(own);
        } else {
            others.push_back(own);
            ++sheets;
        }
    }
    // A face alone stays as it is; beside other parts, each open one is a sheet of its own, a piece that
    // separating the body finds (a face outside any shell went with whatever piece came first).
    if (closed.empty() && (sheets == 0 || solids.size() + others.size() == 1))
        return shape;
    // Solids first, then the voids, so that every void finds the solid round it.
    std::vector<TopoDS_Shell> voids;
    for (const TopoDS_Shell& shell : closed) {
        BRepBuilderAPI_MakeSolid solid(shell);
        if (!solid.IsDone()) {
            others.push_back(shell);
            continue;
        }
        TopoDS_Solid s = solid.Solid();
        if (!FacesOutward(shell)) {
            if (InsideOut(s)) {
                voids.push_back(shell);
                continue;
            }
            BRepLib::OrientClosedSolid(s);
        }
        solids.push_back(s);
    }
    for (const TopoDS_Shell& shell : voids) {
        gp_Pnt point;
        TopoDS_Shape* around = nullptr;
        if (FirstPointOf(shell, point))
            for (TopoDS_Shape& solid : solids) {
                BRepClass3d_SolidClassifier classifier(solid, point, Precision::Confusion());
                if (classifier.State() == TopAbs_IN) {
                    around = &solid;
                    break;
                }
            }
        if (!around) {
            // Inside nothing: a solid of its own, facing outward.
            TopoDS_Solid s = BRepBuilderAPI_MakeSolid(shell).Solid();
            BRepLib::OrientClosedSolid(s);
            solids.push_back(s);
            continue;
        }
        TopoDS_Solid hollow;
        builder.MakeSolid(hollow);
        for (TopoDS_Iterator it(*around); it.More(); it.Next())
            builder.Add(hollow, it.Value());
        builder.Add(hollow, shell);
        *around = hollow;
    }
    if (solids.size() + others.size() == 1)
        return solids.empty() ? others.front() : solids.front();
    TopoDS_Compound out;
    builder.MakeCompound(out);
    for (const TopoDS_Shape& solid : solids)
        builder.Add(out, solid);
    for (const TopoDS_Shape& other : others)
        builder.Add(out, other);
    return out;
}

// Spline faces that are really planes, cylinders, cones, spheres or tori take the analytic surface; their
// edges stay where they are and only their curves on the face are made again. A face with a seam keeps its
// spline: both sides of the seam would need curves a period apart.
class AnalyticSurfaces : public BRepTools_Modification {
public:
    AnalyticSurfaces(const TopoDS_Shape& shape, double tolerance) {
        for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) {
            const TopoDS_Face& face = TopoDS::Face(ex.Current());
            if (surfaces_.IsBound(face) || HasSeam(face))
                continue;
            const Handle(Geom_Surface) s = BRep_Tool::Surface(face);
            if (!s->IsKind(STANDARD_TYPE(Geom_BSplineSurface)) &&
                !s->IsKind(STANDARD_TYPE(Geom_BezierSurface)))
                continue;
            ShapeCustom_Surface convert(s);
            const Handle(Geom_Surface) analytic = convert.ConvertToAnalytical(tolerance, Standard_False);
            if (!analytic.IsNull())
                surfaces_.Bind(face, analytic);
        }
    }

    bool Any() const { return !surfaces_.IsEmpty(); }

    Standard_Boolean NewSurface(const TopoDS_Face& F, Handle(Geom_Surface) & S, TopLoc_Location& L,
                                Standard_Real& Tol, Standard_Boolean& RevWires,
                                Standard_Boolean& RevFace) override {
        return MappedSurface(surfaces_, F, S, L, Tol, RevWires, RevFace);
    }

    Standard_Boolean NewCurve(const TopoDS_Edge&, Handle(Geom_Curve) &, TopLoc_Location&,
                              Standard_Real&) override {
        return Standard_False;
    }

    Standard_Boolean NewPoint(const TopoDS_Vertex&, gp_Pnt&, Standard_Real&) override {
        return Standard_False;
    }

    Standard_Boolean NewCurve2d(const TopoDS_Edge& E, const TopoDS_Face& F, const TopoDS_Edge&,
                                const TopoDS_Face&, Handle(Geom2d_Curve) & C, Standard_Real& Tol) override {
        if (!surfaces_.IsBound(F) || BRep_Tool::Degenerated(E))
            return Standard_False;
        double first, last;
        const Handle(Geom_Curve) c = BRep_Tool::Curve(E, first, last);
        if (c.IsNull())
            Fail(KERN_NO_GEOMETRY, "an edge of a simplified face has no curve");
        C = GeomProjLib::Curve2d(c, first, last, surfaces_(F), Tol);
        if (C.IsNull())
            Fail(KERN_FAILED, "an edge does not lie on the simplified face");
        Tol = std::max(Tol, BRep_Tool::Tolerance(E));
        return Standard_True;
    }

    Standard_Boolean NewParameter(const TopoDS_Vertex&, const TopoDS_Edge&, Standard_Real&,
                                  Standard_Real&) override {
        return Standard_False;
    }

    GeomAbs_Shape Continuity(const TopoDS_Edge& E, const TopoDS_Face& F1, const TopoDS_Face& F2,
                             const TopoDS_Edge&, const TopoDS_Face&, const TopoDS_Face&) override {
        return BRep_Tool::Continuity(E, F1, F2);
    }

private:
    static bool HasSeam(const TopoDS_Face& face) {
        for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next())
            if (BRep_Tool::IsClosed(TopoDS::Edge(ex.Current()), face))
                return true;
        return false;
    }

    FaceSurfaceMap surfaces_;
};

} // namespace

void hh_geombuild_options::set() {
    if (tolerance > max_tolerance)
        tolerance = max_tolerance;
    ++set_count_;
}

ATTRIB* find_leaf_attrib(const ENTITY* owner, int type) {
    return find_attrib(owner, type);
}

void hh_set_stitch_opt_callback(hh_body_callback callback) {
    gStitchCallback = callback;
}
void hh_set_geombuild_opt_callback(hh_body_callback callback) {
    gGeomBuildCallback = callback;
}
void hh_set_simplify_opt_callback(hh_body_callback callback) {
    gSimplifyCallback = callback;
}
void hh_set_bhl_log_file(FILE* file) {
    gLog = file;
}
void hh_reset_bhl_log_file() {
    gLog = nullptr;
}

namespace {

// True when two of the bodies share a part: any part has a vertex, so a vertex found in two tells.
bool SharePart(ENTITY_LIST& bodies) {
    std::unordered_set<const TopoDS_TShape*> vertices;
    bodies.init();
    for (ENTITY* e = bodies.next(); e; e = bodies.next()) {
        if (!is_BODY(e) || !Data(e).topology)
            continue;
        const ShapeIndex& own = Data(e).topology->maps[kVertex];
        for (int i = 1; i <= own.Extent(); ++i)
            if (!vertices.insert(own(i).TShape().get()).second)
                return true;
    }
    return false;
}

void JoinBodies(ENTITY_LIST& bodies, BODY*& body, bool copied) {
    body = nullptr;
    // Bodies that share a part are copied all the same: the joined body must hold each of their parts
    // once for each of them.
    copied = copied || SharePart(bodies);
    // Each body's shape is copied with its placement folded in, and the copies become one new body in one
    // step: a body a copy, joined into the first, would make every handle twice and look each one up again.
    std::vector<const BODY*> sources;
    std::vector<TopoDS_Shape> copies;
    bodies.init();
    for (ENTITY* e = bodies.next(); e; e = bodies.next()) {
        if (!is_BODY(e))
            continue;
        auto* source = static_cast<const BODY*>(e);
        TopoDS_Shape copy;
        const outcome result = Guarded([&] {
            CheckBody(source);
            // Copied without its facets, then moved into place as a copy of its own, exactly as a copied
            // body whose placement is then applied.
            copy = copied ? BRepBuilderAPI_Copy(Data(source).shape, Standard_True, Standard_False).Shape()
                          : Data(source).shape;
            const TRANSFORM* placement = Data(source).transform.get();
            if (placement && !placement->transform().identity())
                copy = BRepBuilderAPI_Transform(copy, ToTrsf(placement->transform()), Standard_True).Shape();
        });
        if (!result.ok())
            Fail(result.error_number(), "the bodies could not be joined", e);
        sources.push_back(source);
        copies.push_back(copy);
    }
    if (copies.empty())
        return;
    BODY* joined = NewBody(SingleOrCompound(copies));
    // The copies share no part, so the joined body lists each kind of part of the first copy, then those
    // of the second, and so on, each copy's in its source's order: every handle takes its data from the
    // source's handle at the same place. Coedges are listed loops first across all copies, so a joined
    // body's coedges start bare, as they do after every join.
    size_t offsets[kKindCount] = {};
    const int kinds = copies.size() > 1 ? kCoedge : kKindCount;
    for (const BODY* source : sources) {
        CopyHandlesData(source, joined, offsets, kinds);
        for (int k = 0; k < kKindCount; ++k)
            offsets[k] += Data(source).topology->lists[k].size();
    }
    for (ATTRIB* at = sources.front()->attrib(); at; at = at->next())
        if (ATTRIB* copy = at->make_copy())
            copy->move(joined);
    body = joined;
}

} // namespace

void hh_make_single_body(ENTITY_LIST& bodies, BODY*& body) {
    JoinBodies(bodies, body, true);
}

void hh_make_single_body_of_spent(ENTITY_LIST& bodies, BODY*& body) {
    JoinBodies(bodies, body, false);
}

outcome api_hh_init_body_for_healing(BODY* body, void*) {
    return Guarded([&] {
        CheckBody(body);
        if (!find_leaf_attrib(body, ATTRIB_HH_AGGR_STITCH_TYPE))
            new ATTRIB_HH_AGGR_STITCH(body);
        if (!find_leaf_attrib(body, ATTRIB_HH_AGGR_GEOMBUILD_TYPE))
            new ATTRIB_HH_AGGR_GEOMBUILD(body);
        if (!find_leaf_attrib(body, ATTRIB_HH_AGGR_SIMPLIFY_TYPE))
            new ATTRIB_HH_AGGR_SIMPLIFY(body);
        Log("Healing: " + std::to_string(Data(body).topology->lists[kFace].size()) + " faces, " +
            std::to_string(Data(body).topology->lists[kEdge].size()) + " edges");
    });
}

outcome api_hh_preprocess(BODY* body, void*) {
    return Guarded([&] {
        Aggregate<ATTRIB_HH_AGGR_STITCH>(body, ATTRIB_HH_AGGR_STITCH_TYPE, "preprocessing");
        Log("Preprocess: done");
    });
}

outcome api_hh_simplify_auto(BODY* body, void*) {
    return Guarded([&] {
        auto* at = Aggregate<ATTRIB_HH_AGGR_SIMPLIFY>(body, ATTRIB_HH_AGGR_SIMPLIFY_TYPE, "simplifying");
        if (gSimplifyCallback)
            gSimplifyCallback(body);
        if (!at->do_simplify()) {
            Log("Simplify: off");
            return;
        }
        const size_t before = Data(body).topology->lists[kFace].size();
        ShapeUpgrade_UnifySameDomain unify(Data(body).shape, Standard_True, Standard_True, Standard_False);
        unify.SetLinearTolerance(std::max(at->tol(), Precision::Confusion()));
        unify.Build();
        Commit(body, unify.Shape(), unify.History());
        if (at->do_simplify_log())
            Log("Simplify: " + std::to_string(before) + " faces became " +
                std::to_string(Data(body).topology->lists[kFace].size()));
    });
}

outcome api_hh_stitch_auto(BODY* body, void*) {
    return Guarded([&] {
        auto* at = Aggregate<ATTRIB_HH_AGGR_STITCH>(body, ATTRIB_HH_AGGR_STITCH_TYPE, "stitching");
        if (gStitchCallback)
            gStitchCallback(body);
        if (!at->do_stitch() || at->max_tol() <= 0) {
            Log("Stitch: off");
            return;
        }
        const TopoDS_Shape before = Data(body).shape;
        BRepBuilderAPI_Sewing sew(std::min(at->max_tol(), std::max(1e-6, at->max_tol() / 10)));
        sew.SetMaxTolerance(at->max_tol());
        sew.Add(before);
        Handle(InterruptProgress) progress = new InterruptProgress;
        sew.Perform(progress->Start());
        progress->RaiseIfInterrupted();
        const TopoDS_Shape sewn = sew.SewedShape();
        if (sewn.IsNull())
            Fail(KERN_STITCH_FAILED, nullptr, body);
        // The sewn shells stay shells here: the geometry is fixed on shells, far cheaper than on solids,
        // and closed shells become solids after it (or in postprocessing when it is off).
        Commit(body, sewn, SewingHistory(sew, *Data(body).topology));
        Log("Stitch: tolerance " + std::to_string(at->max_tol()) + ", " + std::to_string(sew.NbFreeEdges()) +
            " free edges, " + std::to_string(sew.NbMultipleEdges()) + " multiple edges");
    });
}

outcome api_hh_geombuild_auto(BODY* body, void*) {
    return Guarded([&] {
        auto* at =
            Aggregate<ATTRIB_HH_AGGR_GEOMBUILD>(body, ATTRIB_HH_AGGR_GEOMBUILD_TYPE, "geometry building");
        if (gGeomBuildCallback)
            gGeomBuildCallback(body);
        const hh_geombuild_options& options = *at->get_geombuild_options();
        if (!options.enable) {
            Log("Geometry: off");
            return;
        }
        Handle(ShapeFix_Shape) fix = new ShapeFix_Shape;
        fix->SetContext(new FixRecord);
        fix->Context()->ModeConsiderLocation() = Standard_True;
        fix->Init(Data(body).shape);
        // Faces that the engine's checker already finds sound (as sewing mostly leaves them) have no
        // geometry to build: their curves lie on them within their tolerances. Only how the faces are put
        // together (the shells' orientation, the solids) is fixed then, not face by face, which costs far
        // more than the check.
        if (ShapeIsSound(Data(body).shape)) {
            fix->FixShellTool()->FixFaceMode() = 0;
            fix->FixFreeFaceMode() = 0;
            fix->FixFreeWireMode() = 0;
            fix->FixSameParameterMode() = 0;
            // Shells whose faces are already turned alike need no turning either; the fixing would only
            // have cleared a closed mark on a shell with free edges.
            const TopoDS_Shape& shape = Data(body).shape;
            std::vector<TopoDS_Shape> opened;
            bool alike =
                TopExp_Explorer(shape, TopAbs_SHELL).More() && !TopExp_Explorer(shape, TopAbs_SOLID).More();
            for (TopExp_Explorer ex(shape, TopAbs_SHELL); ex.More() && alike; ex.Next()) {
                bool free = false;
                alike = ShellConsistentlyTurned(TopoDS::Shell(ex.Current()), free);
                if (free && ex.Current().Closed())
                    opened.push_back(ex.Current());
            }
            if (alike) {
                fix->FixFreeShellMode() = 0;
                for (TopoDS_Shape& shell : opened)
                    shell.Closed(Standard_False);
            }
        }
        fix->SetPrecision(std::max(options.tolerance, Precision::Confusion()));
        fix->SetMaxTolerance(std::max(options.max_tolerance, Precision::Confusion()));
        Handle(InterruptProgress) progress = new InterruptProgress;
        fix->Perform(progress->Start());
        progress->RaiseIfInterrupted();
        Commit(body, Solidify(fix->Shape()), fix->Context()->History());
        Log("Geometry: tolerance " + std::to_string(options.tolerance) + " up to " +
            std::to_string(options.max_tolerance));
    });
}

outcome api_hh_postprocess(BODY* body, void*) {
    return Guarded([&] {
        Aggregate<ATTRIB_HH_AGGR_STITCH>(body, ATTRIB_HH_AGGR_STITCH_TYPE, "postprocessing");
        const TopoDS_Shape solid = Solidify(Data(body).shape);
        if (!solid.IsSame(Data(body).shape))
            Commit(body, solid, nullptr);
        Log("Postprocess: done");
    });
}

outcome api_hh_end_body_for_healing(BODY* body, void*) {
    return Guarded([&] {
        CheckBody(body);
        for (int type :
             {ATTRIB_HH_AGGR_STITCH_TYPE, ATTRIB_HH_AGGR_GEOMBUILD_TYPE, ATTRIB_HH_AGGR_SIMPLIFY_TYPE})
            while (ATTRIB* at = find_leaf_attrib(body, type))
                at->lose();
        Log("Healing: ended");
    });
}

outcome api_hh_make_tolerant(BODY* body, void*) {
    return Guarded([&] {
        CheckBody(body);
        NoteChange(body);
        const TopoDS_Shape& shape = Data(body).shape;
        BRepLib::UpdateTolerances(shape, Standard_False);
        // The limiting walks each vertex once for every edge that ends at it: a body whose tolerances all lie
        // within the limits already, as nearly every one does, is only looked over.
        if (!TolerancesWithin(*Data(body).topology, Precision::Confusion(), 1.0))
            ShapeFix_ShapeTolerance().LimitTolerance(shape, Precision::Confusion(), 1.0);
        Log("Tolerant: done");
    });
}

outcome api_simplify_body(BODY* body, void*) {
    return Guarded([&] {
        CheckBody(body);
        TopoDS_Shape shape = Data(body).shape;
        Handle(BRepTools_History) history;
        // Analytic surfaces first, so that faces which only now lie on one plane merge below.
        Handle(AnalyticSurfaces) analytic =
            new AnalyticSurfaces(shape, std::max(SPAresabs, Precision::Confusion()));
        if (analytic->Any()) {
            ModifiedShape modified(shape, analytic);
            if (!modified.IsDone())
                Fail(KERN_FAILED, "the analytic surfaces do not fit the body", body);
            TopTools_ListOfShape args;
            args.Append(shape);
            history = new BRepTools_History(args, modified);
            shape = modified.Shape();
            BRepLib::SameParameter(shape, Precision::Confusion(), Standard_False);
        }
        ShapeUpgrade_UnifySameDomain unify(shape, Standard_True, Standard_True, Standard_False);
        unify.Build();
        if (history.IsNull())
            history = unify.History();
        else
            history->Merge(unify.History());
        Commit(body, unify.Shape(), history);
    });
}
