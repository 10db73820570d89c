// Shells and offsets over the engine's offset algorithm: faces move along their normals by their own or
// a common distance and the edges between them are made again by intersecting the moved surfaces.
#include "Kernel/Shelling.h"

#include "Kernel/KernelPrivate.h"
#include "Kernel/LocalOpsPrivate.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeFix_Shape.hxx>
#include <ShapeFix_ShapeTolerance.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct FaceOffset {
    TopoDS_Face face;
    double offset;
};

// What one offset run is asked to do: distances in the body's own space.
struct OffsetJob {
    BODY* body = nullptr;
    double offset = 0;
    bool thick = false;
    std::vector<TopoDS_Face> open;
    std::vector<FaceOffset> own;
    // Set for a move of faces: the result is checked as other local operations check theirs.
    const char* check = nullptr;
};

void CheckDistance(double d, ENTITY* named) {
    if (!std::isfinite(d))
        Fail(KERN_BAD_SIZE, "the offset is not a number", named);
}

// A distance of the placed body in the body's own space: a scaled placement scales it back.
double OwnSpace(const BODY* body, double d) {
    const double s = BodyTransf(body).scaling();
    return s > 0 ? d / s : d;
}

// The engine face of a face handle of the body; fails naming the face when it is not one of the body's.
TopoDS_Face BodyFaceOf(FACE* face, const BODY* body) {
    CheckEntity(face);
    if (!is_FACE(face))
        Fail(KERN_WRONG_TYPE, "a face is needed", face);
    if (RootOf(face) != body)
        Fail(KERN_WRONG_TYPE, "the face is not on the body", face);
    return TopoDS::Face(ShapeOf(face));
}

bool IsSolid(const TopoDS_Shape& shape) {
    return TopExp_Explorer(shape, TopAbs_SOLID).More();
}

// The offset's history with each face, edge and vertex that the engine made anew from a source shape
// no longer in the result counted as that shape modified, so that its handle follows it.
Handle(BRepTools_History)
    OffsetHistory(const TopoDS_Shape& source, const TopoDS_Shape& result, BRepOffset_MakeOffset& algo) {
    Handle(BRepTools_History) history = new BRepTools_History;
    for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
        TopTools_IndexedMapOfShape before, after;
        TopExp::MapShapes(source, type, before);
        TopExp::MapShapes(result, type, after);
        for (int i = 1; i <= before.Extent(); ++i) {
            const TopoDS_Shape& s = before(i);
            if (after.Contains(s))
                continue;
            bool followed = false;
            for (const TopTools_ListOfShape* images : {&algo.Modified(s), &algo.Generated(s)}) {
                for (TopTools_ListIteratorOfListOfShape it(*images); it.More(); it.Next())
                    if (it.Value().ShapeType() == type && after.Contains(it.Value())) {
                        history->AddModified(s, it.Value());
                        followed = true;
                    }
                if (followed)
                    break;
            }
            if (!followed)
                history->Remove(s);
        }
    }
    return history;
}

// The shape a source face became in the result, when it became one face.
TopoDS_Shape ImageOf(const TopoDS_Shape& face, const TopTools_IndexedMapOfShape& faces,
                     const Handle(BRepTools_History) & history) {
    if (const int i = faces.FindIndex(face))
        return faces(i);
    const TopTools_ListOfShape& images = history->Modified(face);
    if (images.Extent() == 1)
        if (const int i = faces.FindIndex(images.First()))
            return faces(i);
    return TopoDS_Shape();
}

// The face with the edges of each wire listed in the order of the source face's edges.
TopoDS_Shape EdgesInSourceOrder(const TopoDS_Shape& image, const TopoDS_Shape& face,
                                const Handle(BRepTools_History) & history) {
    TopTools_DataMapOfShapeInteger rank;
    int n = 0;
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        ++n;
        if (!rank.IsBound(e.Current()))
            rank.Bind(e.Current(), n);
        for (TopTools_ListIteratorOfListOfShape it(history->Modified(e.Current())); it.More(); it.Next())
            if (!rank.IsBound(it.Value()))
                rank.Bind(it.Value(), n);
    }
    BRep_Builder builder;
    // Built facing forward and unplaced, so that the builder adds the wires and edges as they are stored.
    TopoDS_Shape fresh = image.Located(TopLoc_Location()).Oriented(TopAbs_FORWARD).EmptyCopied();
    for (TopoDS_Iterator w(image, Standard_False, Standard_False); w.More(); w.Next()) {
        std::vector<TopoDS_Shape> edges;
        for (TopoDS_Iterator e(w.Value(), Standard_False, Standard_False); e.More(); e.Next())
            edges.push_back(e.Value());
        std::stable_sort(edges.begin(), edges.end(), [&](const TopoDS_Shape& a, const TopoDS_Shape& b) {
            const int ra = rank.IsBound(a) ? rank(a) : n + 1;
            const int rb = rank.IsBound(b) ? rank(b) : n + 1;
            return ra < rb;
        });
        TopoDS_Shape wire = w.Value().Located(TopLoc_Location()).Oriented(TopAbs_FORWARD).EmptyCopied();
        for (const TopoDS_Shape& e : edges)
            builder.Add(wire, e);
        wire.Closed(w.Value().Closed());
        wire.Location(w.Value().Location());
        wire.Orientation(w.Value().Orientation());
        builder.Add(fresh, wire);
    }
    fresh.Location(image.Location());
    fresh.Orientation(image.Orientation());
    return fresh;
}

// The result with its faces, and the edges of each face, in the order of the shapes they come from, so
// that a body whose faces moved lists them as before; a result of other than one solid of one shell is
// left as it is.
TopoDS_Shape InSourceOrder(const TopoDS_Shape& source, const TopoDS_Shape& result,
                           const Handle(BRepTools_History) & history) {
    TopTools_IndexedMapOfShape shells, solids;
    TopExp::MapShapes(result, TopAbs_SHELL, shells);
    TopExp::MapShapes(result, TopAbs_SOLID, solids);
    if (shells.Extent() != 1 || solids.Extent() != 1)
        return result;
    const TopoDS_Shape& shell = shells(1);
    TopTools_IndexedMapOfShape faces, order;
    for (TopoDS_Iterator it(shell); it.More(); it.Next())
        faces.Add(it.Value());
    Handle(ShapeBuild_ReShape) reshape = new ShapeBuild_ReShape;
    for (TopExp_Explorer ex(source, TopAbs_FACE); ex.More(); ex.Next()) {
        const TopoDS_Shape image = ImageOf(ex.Current(), faces, history);
        if (image.IsNull() || order.Contains(image))
            continue;
        order.Add(image);
        reshape->Replace(image.Oriented(TopAbs_FORWARD),
                         EdgesInSourceOrder(image, ex.Current(), history).Oriented(TopAbs_FORWARD));
    }
    for (int i = 1; i <= faces.Extent(); ++i)
        order.Add(faces(i));
    BRep_Builder builder;
    TopoDS_Shell ordered;
    builder.MakeShell(ordered);
    for (int i = 1; i <= order.Extent(); ++i)
        builder.Add(ordered, order(i));
    ordered.Closed(shell.Closed());
    ordered.Orientation(shell.Orientation());
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    builder.Add(solid, ordered);
    solid.Orientation(solids(1).Orientation());
    const TopoDS_Shape rebuilt = reshape->Apply(solid);
    history->Merge(reshape->History());
    return rebuilt;
}

// The wall between the body's skin and its offset: the inner of the two shells reversed, both in one solid.
TopoDS_Shape ClosedShell(const TopoDS_Shape& source, const TopoDS_Shape& offset, const OffsetJob& job) {
    double sign = job.offset;
    for (const FaceOffset& f : job.own)
        if (sign == 0)
            sign = f.offset;
    // An offset that crossed itself comes back empty or inside out: no room for a cavity.
    if (VolumeOf(offset) <= 0)
        Fail(KERN_FAILED, "the walls are thicker than the body", job.body);
    const TopoDS_Shape& outer = sign < 0 ? source : offset;
    const TopoDS_Shape& inner = sign < 0 ? offset : source;
    BRep_Builder builder;
    TopoDS_Solid wall;
    builder.MakeSolid(wall);
    for (TopExp_Explorer e(outer, TopAbs_SHELL); e.More(); e.Next())
        builder.Add(wall, e.Current());
    for (TopExp_Explorer e(inner, TopAbs_SHELL); e.More(); e.Next())
        builder.Add(wall, e.Current().Reversed());
    return wall;
}

void Run(OffsetJob& job) {
    const TopoDS_Shape source = Data(job.body).shape;
    BRepOffset_MakeOffset algo;
    const double tolerance = std::max(SPAresabs, 1e-7);
    // Sharp joins: the neighbours of a moved face are extended to meet it, so that a block stays a block.
    algo.Initialize(source, job.offset, tolerance, BRepOffset_Skin, Standard_False, Standard_False,
                    GeomAbs_Intersection);
    for (const TopoDS_Face& face : job.open)
        algo.AddFace(face);
    for (const FaceOffset& f : job.own)
        algo.SetOffsetOnFace(f.face, f.offset);
    // The engine's thick solid without an open face is only the offset: a closed shell is the body's own
    // skin round the offset one turned inside out.
    const bool closed = job.thick && job.open.empty();
    Handle(InterruptProgress) progress = new InterruptProgress;
    if (job.thick && !closed)
        algo.MakeThickSolid(progress->Start());
    else
        algo.MakeOffsetShape(progress->Start());
    progress->RaiseIfInterrupted();
    if (!algo.IsDone() || algo.Shape().IsNull() || !TopExp_Explorer(algo.Shape(), TopAbs_FACE).More())
        Fail(KERN_FAILED, job.thick ? "the body cannot be shelled" : "the faces cannot be offset", job.body);
    TopoDS_Shape result = closed ? ClosedShell(source, algo.Shape(), job) : algo.Shape();
    Handle(BRepTools_History) history = OffsetHistory(source, result, algo);
    if (get_int_option("lop_repair_self_int") && !BRepCheck_Analyzer(result).IsValid()) {
        ShapeFix_Shape fix(result);
        fix.Perform();
        history->Merge(fix.Context()->History());
        result = fix.Shape();
    }
    // A solid whose walls crossed comes back inside out; a shell that holds nothing is no shell, whatever
    // the options say.
    const bool solid = IsSolid(source);
    const double volume = solid && (job.thick || get_int_option("lop_check_invert")) ? VolumeOf(result) : 1;
    if (get_int_option("lop_check_invert") && volume <= 0)
        Fail(KERN_FAILED, "the offset turns the body inside out", job.body);
    if (job.thick && volume <= 0)
        Fail(KERN_FAILED, "the walls are thicker than the body", job.body);
    if (job.check) {
        // The engine leaves wide tolerances where its intersections were loose; the geometry of moved
        // planes needs no more than it needs.
        ShapeFix_ShapeTolerance().LimitTolerance(result, Precision::Confusion(), Precision::Confusion());
        BRepLib::UpdateTolerances(result, Standard_False);
        result = InSourceOrder(source, result, history);
        CheckLocalOpResult(result, source, job.body, job.check);
    }
    Commit(job.body, result, history);
}

} // namespace

void OffsetFacesOfBody(BODY* body, const std::vector<TopoDS_Face>& faces,
                       const std::vector<double>& distances, const char* what) {
    OffsetJob job;
    job.body = body;
    job.check = what;
    for (size_t i = 0; i < faces.size() && i < distances.size(); ++i)
        job.own.push_back({faces[i], distances[i]});
    Run(job);
}

outcome api_hollow_body(BODY* body, int nopenface, FACE* openface[], double offset, const SPAposition&,
                        const SPAposition&, void*) {
    return Guarded([&] {
        CheckBody(body);
        CheckDistance(offset, body);
        if (std::fabs(offset) <= SPAresabs)
            Fail(KERN_BAD_SIZE, "the wall thickness is zero", body);
        if (!IsSolid(Data(body).shape))
            Fail(KERN_WRONG_TYPE, "only a solid is hollowed", body);
        if (nopenface < 0 || (nopenface > 0 && !openface))
            Fail(KERN_NULL_ENTITY, "no open faces given", body);
        OffsetJob job;
        job.body = body;
        job.thick = true;
        job.offset = OwnSpace(body, offset);
        for (int i = 0; i < nopenface; ++i)
            job.open.push_back(BodyFaceOf(openface[i], body));
        Run(job);
    });
}

outcome api_hollow_body_specific(BODY* body, int nopenface, FACE* openface[], double inner_offset,
                                 double outer_offset, int ninner, FACE* inner_faces[], double inner_offsets[],
                                 int nouter, FACE* outer_faces[], double outer_offsets[], const SPAposition&,
                                 const SPAposition&, void*) {
    return Guarded([&] {
        CheckBody(body);
        CheckDistance(inner_offset, body);
        CheckDistance(outer_offset, body);
        if (!IsSolid(Data(body).shape))
            Fail(KERN_WRONG_TYPE, "only a solid is hollowed", body);
        if (nopenface < 0 || ninner < 0 || nouter < 0 || (nopenface > 0 && !openface) ||
            (ninner > 0 && (!inner_faces || !inner_offsets)) ||
            (nouter > 0 && (!outer_faces || !outer_offsets)))
            Fail(KERN_NULL_ENTITY, "a face list is missing", body);
        bool outer = std::fabs(outer_offset) > SPAresabs;
        for (int i = 0; i < nouter; ++i)
            outer = outer || std::fabs(outer_offsets[i]) > SPAresabs;
        if (outer)
            Fail(KERN_NOT_AVAILABLE, "walls outside the body are not available", body);
        OffsetJob job;
        job.body = body;
        job.thick = true;
        job.offset = OwnSpace(body, inner_offset);
        for (int i = 0; i < nopenface; ++i)
            job.open.push_back(BodyFaceOf(openface[i], body));
        bool wall = std::fabs(inner_offset) > SPAresabs;
        for (int i = 0; i < ninner; ++i) {
            CheckDistance(inner_offsets[i], body);
            job.own.push_back({BodyFaceOf(inner_faces[i], body), OwnSpace(body, inner_offsets[i])});
            wall = wall || std::fabs(inner_offsets[i]) > SPAresabs;
        }
        if (!wall)
            Fail(KERN_BAD_SIZE, "every wall thickness is zero", body);
        Run(job);
    });
}

outcome api_offset_body(BODY* body, double offset, const SPAposition&, const SPAposition&, void*) {
    return Guarded([&] {
        CheckBody(body);
        CheckDistance(offset, body);
        if (!TopExp_Explorer(Data(body).shape, TopAbs_FACE).More())
            Fail(KERN_EMPTY_BODY, "the body has no faces", body);
        // Offsetting by nothing is the body as it is.
        if (std::fabs(offset) <= SPAresabs)
            return;
        OffsetJob job;
        job.body = body;
        job.offset = OwnSpace(body, offset);
        Run(job);
    });
}

outcome api_offset_faces(int nface, FACE* face[], double offset, const SPAposition&, const SPAposition&,
                         void*) {
    return Guarded([&] {
        if (nface <= 0 || !face)
            Fail(KERN_EMPTY_LIST, "no faces to offset");
        CheckEntity(face[0]);
        auto* body = static_cast<BODY*>(RootOf(face[0]));
        if (!body || !is_BODY(body))
            Fail(KERN_WRONG_TYPE, "the face is not on a body", face[0]);
        CheckDistance(offset, body);
        if (std::fabs(offset) <= SPAresabs)
            Fail(KERN_BAD_SIZE, "the offset distance is zero", body);
        OffsetJob job;
        job.body = body;
        const double d = OwnSpace(body, offset);
        for (int i = 0; i < nface; ++i)
            job.own.push_back({BodyFaceOf(face[i], body), d});
        Run(job);
    });
}
