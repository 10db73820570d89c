// Local operations on faces that the engine has algorithms for: tapers, face removal, detaching a face,
// merging faces, the space warp and point containment.
#include "Kernel/LocalOps.h"

#include "Kernel/KernelPrivate.h"
#include "Kernel/Law.h"
#include "Kernel/LocalOpsPrivate.h"
#include "Kernel/WarpPrivate.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Defeaturing.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepLib_FindSurface.hxx>
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Plane.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Mat.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <sstream>

// Changes bodies by handing their shapes to Open CASCADE algorithms and committing the result with
// a history of what the old sub-shapes became. The operations on listed faces start from one
// shared check, which yields their common body and their shapes in list order. Callers give
// points, directions and warp laws in model space while a body's shape lies in its own space, so
// each operation carries its input or its shape across by the body's placement. Where an operation
// commits here, its failure checks come first, so a rejected call does not replace the body's
// shape. The containment query only reads.
BODY* LocalOpFaces(int count, FACE* faces[], std::vector<TopoDS_Face>& shapes) {
    if (count <= 0 || !faces)
        Fail(KERN_EMPTY_LIST, "no faces given");
    ENTITY* root = nullptr;
    for (int i = 0; i < count; ++i) {
        CheckEntity(faces[i]);
        if (faces[i]->identity() != FACE_TYPE)
            Fail(KERN_WRONG_TYPE, "not a face", faces[i]);
        ENTITY* r = RootOf(faces[i]);
        if (root && r != root)
            Fail(KERN_WRONG_TYPE, "the faces lie on different bodies", faces[i]);
        root = r;
        // shapes[i] belongs to faces[i], and a face listed twice appears twice; Taper relies on
        // the pairing to name the face that failed.
        shapes.push_back(TopoDS::Face(ShapeOf(faces[i])));
    }
    // A face need not belong to a body (api_face_law makes a bare one), so the root is checked
    // before the cast.
    CheckBody(root);
    return static_cast<BODY*>(root);
}

// The placement leads from body to model space, hence the inverse: with a body moved 10 along x,
// model x = 12 is body x = 2.
gp_Trsf ModelToBody(const ENTITY* root) {
    return ToTrsf(BodyTransf(root)).Inverted();
}

// `before` decides whether volume counts: a sheet encloses none, so the last test runs only where
// there was a solid to begin with.
void CheckLocalOpResult(const TopoDS_Shape& result, const TopoDS_Shape& before, ENTITY* named,
                        const char* what) {
    if (result.IsNull() || !TopExp_Explorer(result, TopAbs_FACE).More())
        Fail(KERN_FAILED, what, named);
    if (!BRepCheck_Analyzer(result).IsValid())
        Fail(KERN_FAILED, what, named);
    // A solid that comes out inside out or empty is no result, though each of its faces checks.
    if (TopExp_Explorer(before, TopAbs_SOLID).More()) {
        GProp_GProps props;
        BRepGProp::VolumeProperties(result, props);
        // The volume is signed: a unit cube turned inside out gives -1. The negated test also
        // refuses NaN.
        if (!(props.Mass() > 0))
            Fail(KERN_FAILED, what, named);
    }
}

namespace {

// The length is tested first because gp_Dir normalises its input and raises on a zero vector. Only
// the rotation of toBody acts on a direction, not its shift.
gp_Dir DirectionOf(const SPAvector& v, const gp_Trsf& toBody, const char* what) {
    CheckFinite(v, what);
    if (v.len() <= SPAresabs)
        Fail(KERN_ZERO_VECTOR, what);
    return gp_Dir(v.x(), v.y(), v.z()).Transformed(toBody);
}

void CheckTaperAngle(double angle) {
    // NaN compares false with everything and would pass the second test, hence isfinite. The
    // offset of a tapered face grows with the tangent of the angle, which has no bound at a
    // quarter turn.
    if (!std::isfinite(angle) || std::fabs(angle) >= M_PI / 2)
        Fail(KERN_BAD_SIZE, "a taper angle must lie within a quarter turn");
}

// Tilts the faces about the neutral plane (body space) and commits the result.
void Taper(BODY* body, const std::vector<TopoDS_Face>& shapes, FACE* faces[], const gp_Dir& direction,
           double angle, const gp_Pln& neutral) {
    // Keeps hold of the old shape: the result is checked against it and the history is keyed by
    // its sub-shapes.
    const TopoDS_Shape before = Data(body).shape;
    BRepOffsetAPI_DraftAngle draft(before);
    for (size_t i = 0; i < shapes.size(); ++i) {
        draft.Add(shapes[i], direction, angle, neutral);
        // Asked after each Add, while i still names the face that was refused.
        if (!draft.AddDone())
            Fail(KERN_FAILED, "the face cannot be tapered (planes, cylinders and cones only)", faces[i]);
    }
    draft.Build();
    if (!draft.IsDone())
        Fail(KERN_FAILED, "the engine could not taper the faces", body);
    CheckLocalOpResult(draft.Shape(), before, body, "the tapered body does not check");
    // The draft's own list of modified shapes leaves out edges and vertices that it rebuilt, whose handles
    // would then die: each sub-shape is asked for what it became instead.
    Handle(BRepTools_History) history = new BRepTools_History;
    for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
        TopTools_IndexedMapOfShape shapes;
        // The map lists an edge shared by two faces once, and counts from 1. It hides the
        // parameter of the same name.
        TopExp::MapShapes(before, type, shapes);
        for (int i = 1; i <= shapes.Extent(); ++i) {
            TopoDS_Shape now;
            try {
                now = draft.ModifiedShape(shapes(i));
            } catch (const Standard_Failure&) {
                // A sub-shape the draft cannot answer for gets no history entry; the others are
                // still recorded.
                continue;
            }
            // IsSame ignores orientation, so a sub-shape that was merely reversed does not count
            // as modified.
            if (!now.IsNull() && !now.IsSame(shapes(i)))
                history->AddModified(shapes(i), now);
        }
    }
    Commit(body, draft.Shape(), history);
}

// The kind code of a face's surface as SURFACE::identity gives it.
int SurfaceTypeOf(const TopoDS_Face& face) {
    // Standard_False skips working out the face's parameter bounds, as only the surface type is
    // wanted. Cylinders share the cone's code, and surfaces without a code of their own, such as
    // extrusions, count as splines.
    switch (BRepAdaptor_Surface(face, Standard_False).GetType()) {
    case GeomAbs_Plane:
        return PLANE_TYPE;
    case GeomAbs_Cylinder:
    case GeomAbs_Cone:
        return CONE_TYPE;
    case GeomAbs_Sphere:
        return SPHERE_TYPE;
    case GeomAbs_Torus:
        return TORUS_TYPE;
    default:
        return SPLINE_TYPE;
    }
}

} // namespace

outcome api_point_in_body(const SPAposition& point, BODY* body, point_containment& containment, logical,
                          void*) {
    // Set outside Guarded, so a call that fails leaves point_unknown rather than an old answer.
    containment = point_unknown;
    return Guarded([&] {
        CheckBody(body);
        CheckFinite(point, "point");
        // The body is taken in its placed form, so the model-space point needs no conversion. A
        // point within SPAresabs of the surface counts as on the boundary.
        BRepClass3d_SolidClassifier classify(PlacedShape(body), Pnt(point), SPAresabs);
        switch (classify.State()) {
        case TopAbs_IN:
            containment = point_inside;
            break;
        case TopAbs_ON:
            containment = point_boundary;
            break;
        case TopAbs_OUT:
            containment = point_outside;
            break;
        default:
            Fail(KERN_FAILED, "the point cannot be classified against the body", body);
        }
    });
}

outcome api_taper_faces(int count, FACE* faces[], const SPAposition& point, const SPAunit_vector& direction,
                        double angle, const SPAposition&, const SPAposition&, int, void*) {
    return Guarded([&] {
        std::vector<TopoDS_Face> shapes;
        BODY* body = LocalOpFaces(count, faces, shapes);
        CheckFinite(point, "taper point");
        CheckTaperAngle(angle);
        const gp_Trsf toBody = ModelToBody(body);
        const gp_Dir along = DirectionOf(direction, toBody, "the taper direction has no length");
        // The neutral plane passes through the point, square to the direction. Faces keep their
        // line in it and move more the further they are from it: at 0.1 radians, a wall point 10
        // above the plane shifts by 10 * tan(0.1), about 1.003.
        Taper(body, shapes, faces, along, angle, gp_Pln(Pnt(point).Transformed(toBody), along));
    });
}

outcome api_edge_taper_faces(int count, FACE* faces[], EDGE* edges[], const SPAunit_vector& direction,
                             double angle, const SPAposition&, const SPAposition&, int, void*) {
    return Guarded([&] {
        std::vector<TopoDS_Face> shapes;
        BODY* body = LocalOpFaces(count, faces, shapes);
        CheckTaperAngle(angle);
        if (!edges)
            Fail(KERN_EMPTY_LIST, "no parting edges given");
        TopoDS_Compound parting;
        BRep_Builder builder;
        builder.MakeCompound(parting);
        // edges must hold count entries like faces, but the two are not paired: all the edges
        // together define one plane for all the faces.
        for (int i = 0; i < count; ++i) {
            CheckEntity(edges[i]);
            if (edges[i]->identity() != EDGE_TYPE || RootOf(edges[i]) != body)
                Fail(KERN_WRONG_TYPE, "a parting edge must be an edge of the body", edges[i]);
            builder.Add(parting, ShapeOf(edges[i]));
        }
        // The parting line's plane is the neutral plane; a parting line that is not planar (or a straight
        // line, which lies in many planes) has none.
        BRepLib_FindSurface find(parting, SPAresabs, Standard_True);
        Handle(Geom_Plane) plane = find.Found() ? Handle(Geom_Plane)::DownCast(find.Surface()) : nullptr;
        if (!plane)
            Fail(KERN_NOT_AVAILABLE, "an edge taper needs parting edges that span one plane", edges[0]);
        // The plane is found relative to a location, which has to be applied. The edges come from
        // the body's own shape, so the result is in body space already and only the direction
        // needs ModelToBody.
        gp_Pln neutral = plane->Pln().Transformed(find.Location().Transformation());
        const gp_Dir along = DirectionOf(direction, ModelToBody(body), "the taper direction has no length");
        // Both are unit vectors, so the product is the cosine between them. The absolute value is
        // taken because the plane's normal may point either way.
        if (std::fabs(neutral.Axis().Direction().Dot(along)) < 1e-6)
            Fail(KERN_NOT_AVAILABLE, "the taper direction lies in the parting plane", edges[0]);
        Taper(body, shapes, faces, along, angle, neutral);
    });
}

outcome api_remove_faces(int count, FACE* faces[], const SPAposition&, const SPAposition&, void*) {
    return Guarded([&] {
        std::vector<TopoDS_Face> shapes;
        BODY* body = LocalOpFaces(count, faces, shapes);
        const TopoDS_Shape before = Data(body).shape;
        // Maps count distinct faces: six entries with one repeated give 5 against a cube's 6, so
        // the call goes on.
        TopTools_IndexedMapOfShape all, gone;
        TopExp::MapShapes(before, TopAbs_FACE, all);
        for (const TopoDS_Face& f : shapes)
            gone.Add(f);
        if (gone.Extent() >= all.Extent())
            Fail(KERN_FAILED, "removing every face of a body leaves nothing", body);
        // A sheet has nothing to grow over the gap: its faces are just taken out.
        if (!TopExp_Explorer(before, TopAbs_SOLID).More()) {
            Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
            for (const TopoDS_Face& f : shapes)
                reshape->Remove(f);
            const TopoDS_Shape rest = reshape->Apply(before);
            TopoDS_Compound sheets;
            BRep_Builder builder;
            builder.MakeCompound(sheets);
            for (TopExp_Explorer e(rest, TopAbs_SHELL); e.More(); e.Next())
                builder.Add(sheets, e.Current());
            Commit(body, sheets, reshape->History());
            return;
        }
        // On a solid, the neighbours of the removed faces are extended until they close the gap,
        // which fails where they do not meet.
        BRepAlgoAPI_Defeaturing remove;
        remove.SetShape(before);
        for (const TopoDS_Face& f : shapes)
            remove.AddFaceToRemove(f);
        remove.SetRunParallel(Standard_False);
        // Commit below takes its history from this algorithm, so it has to be recorded during the
        // build.
        remove.SetToFillHistory(Standard_True);
        Handle(InterruptProgress) progress = new InterruptProgress;
        remove.Build(progress->Start());
        // Comes before the error test, so that an interrupted run is reported as such and not as a
        // failed removal.
        progress->RaiseIfInterrupted();
        if (remove.HasErrors() || !remove.IsDone()) {
            std::ostringstream why;
            remove.DumpErrors(why);
            Fail(KERN_FAILED, why.str().c_str(), faces[0]);
        }
        CheckLocalOpResult(remove.Shape(), before, body, "the body without the faces does not check");
        Commit(body, remove.Shape(), remove.History());
    });
}

outcome api_unhook_face(FACE* face, BODY*& sheet, void*) {
    sheet = nullptr;
    return Guarded([&] {
        std::vector<TopoDS_Face> shapes;
        // A list of one, so that the face goes through the same checks as in the other operations.
        FACE* faces[1] = {face};
        BODY* body = LocalOpFaces(1, faces, shapes);
        const TopoDS_Shape before = Data(body).shape;
        TopTools_IndexedMapOfShape all;
        TopExp::MapShapes(before, TopAbs_FACE, all);
        if (all.Extent() < 2)
            Fail(KERN_FAILED, "the body's only face cannot be taken out of it", face);
        // The new sheet holds a copy of the face in model space.
        TopoDS_Shell shell;
        BRep_Builder builder;
        builder.MakeShell(shell);
        // The placement is applied before copying, so the sheet lies where the face was seen. The
        // copy has its own geometry and shares none with the body.
        builder.Add(shell,
                    BRepBuilderAPI_Copy(shapes[0].Moved(TopLoc_Location(ToTrsf(BodyTransf(body))))).Shape());
        Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
        // Must be the face as it sits in `before`, not the moved copy: the reshaper finds what to
        // remove by identity. A cube is left with one open shell of five faces.
        reshape->Remove(shapes[0]);
        const TopoDS_Shape rest = reshape->Apply(before);
        // What is left is open: its shells, no longer solids.
        TopoDS_Compound open;
        builder.MakeCompound(open);
        for (TopExp_Explorer e(rest, TopAbs_SHELL); e.More(); e.Next())
            builder.Add(open, e.Current());
        Commit(body, open, reshape->History());
        // Made only after the body is committed, so sheet stays null if that fails.
        sheet = NewBody(shell);
    });
}

outcome api_merge_faces(BODY* body, int surface_type, void*) {
    return Guarded([&] {
        CheckBody(body);
        if (surface_type != PLANE_TYPE && surface_type != CONE_TYPE && surface_type != SPHERE_TYPE &&
            surface_type != TORUS_TYPE && surface_type != SPLINE_TYPE)
            Fail(KERN_WRONG_TYPE, "not a surface kind");
        // The flags join edges as well as faces, but do not fuse B-spline pieces into one.
        ShapeUpgrade_UnifySameDomain unify(Data(body).shape, Standard_True, Standard_True, Standard_False);
        // The engine keeps faces apart by the edges between them: every edge of a face of another kind.
        for (TopExp_Explorer f(Data(body).shape, TopAbs_FACE); f.More(); f.Next())
            if (SurfaceTypeOf(TopoDS::Face(f.Current())) != surface_type)
                for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next())
                    unify.KeepShape(e.Current());
        unify.Build();
        Commit(body, unify.Shape(), unify.History());
    });
}

outcome api_space_warp(ENTITY* entity, law* warp, void*) {
    return Guarded([&] {
        CheckBody(entity);
        if (!warp)
            Fail(KERN_NULL_ENTITY, "no law");
        if (warp->return_size() != 3)
            Fail(KERN_WRONG_TYPE, "a space warp needs a vector law");
        // Evaluates the law at a model-space point. It passes three values, so a law that reads z
        // works too, and stops the operation at the first result that is not finite.
        const auto map = [&](const gp_Pnt& p) {
            const double x[3] = {p.X(), p.Y(), p.Z()};
            double a[3] = {0, 0, 0};
            warp->evaluate(x, a);
            if (!std::isfinite(a[0]) || !std::isfinite(a[1]) || !std::isfinite(a[2]))
                Fail(KERN_BAD_SIZE, "the warp law is not a number at a point of the body", entity);
            return gp_Pnt(a[0], a[1], a[2]);
        };
        // An affine law (a scale, say) is the matrix it gives about the body's centre; it is checked at the
        // corners of the body's box.
        const TopoDS_Shape placed = PlacedShape(entity);
        Bnd_Box box;
        BRepBndLib::Add(placed, box);
        if (box.IsVoid())
            Fail(KERN_EMPTY_BODY, nullptr, entity);
        const double size = BoxSize(placed);
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        const gp_XYZ centre = 0.5 * gp_XYZ(x0 + x1, y0 + y1, z0 + z1);
        const gp_XYZ origin = map(gp_Pnt(centre)).XYZ();
        gp_Mat m;
        // Column i is the change over one step along axis i, divided by the step. For an affine
        // law this is exact at any step length: x' = 2x + 3 gives (2(c + s) - 2c) / s = 2.
        for (int i = 1; i <= 3; ++i) {
            gp_XYZ step(0, 0, 0);
            step.SetCoord(i, size);
            m.SetCol(i, (map(gp_Pnt(centre + step)).XYZ() - origin) / size);
        }
        bool affine = true;
        for (int corner = 0; corner < 8 && affine; ++corner) {
            // The bits of corner choose the high or low end per axis: corner 5 is binary 101, so
            // x1, y0, z1.
            const gp_XYZ p(corner & 1 ? x1 : x0, corner & 2 ? y1 : y0, corner & 4 ? z1 : z0);
            const gp_XYZ expected = origin + m * (p - centre);
            // The tolerance grows with the body, as rounding does: a size of 999 allows 1e-6.
            affine = (map(gp_Pnt(p)).XYZ() - expected).Modulus() <= 1e-9 * (1 + size);
        }
        if (!affine) {
            // No matrix can hold a law that bends space, so the point map itself is handed on.
            WarpBody(entity, map);
            return;
        }
        // The determinant is the factor by which volume changes: 8 for a scale of 2, 0 for a
        // flattening, -1 for a mirror.
        if (!(m.Determinant() > 1e-12))
            Fail(KERN_BAD_SIZE, "the warp flattens the body or turns it inside out", entity);
        gp_GTrsf affineMap;
        affineMap.SetVectorialPart(m);
        // origin + m * (p - centre) rearranged as m * p plus a shift. For x' = 2x + 3 about centre
        // 5, origin is 13 and the shift 13 - 2 * 5 = 3.
        affineMap.SetTranslationPart(origin - m * centre);
        // The map works in model space; the body's geometry lies in its own space under its placement.
        const gp_Trsf place = ToTrsf(BodyTransf(entity));
        // Read from the right: out to model space, through the warp, and back into body space. The
        // placement itself therefore stays unchanged.
        const gp_GTrsf local = gp_GTrsf(place.Inverted()).Multiplied(affineMap).Multiplied(gp_GTrsf(place));
        const TopoDS_Shape before = Data(entity).shape;
        BRepBuilderAPI_GTransform moved(before, local, Standard_True);
        if (!moved.IsDone())
            Fail(KERN_FAILED, "the engine could not warp the body", entity);
        TopTools_ListOfShape args;
        args.Append(before);
        // This constructor asks the algorithm what became of each sub-shape of the arguments, so
        // args must hold the very shape that was transformed.
        Commit(entity, moved.Shape(), new BRepTools_History(args, moved));
    });
}

// On false the outputs are untouched. On true the face gets its mapped surface with an identity
// location, so the surface must already be in its final position; the tolerance is the face's own
// and no orientation is reversed.
bool MappedSurface(const FaceSurfaceMap& surfaces, const TopoDS_Face& face, Handle(Geom_Surface) & s,
                   TopLoc_Location& location, double& tolerance, Standard_Boolean& reverseWires,
                   Standard_Boolean& reverseFace) {
    // Tested first because looking up a face that is not bound raises.
    if (!surfaces.IsBound(face))
        return false;
    s = surfaces(face);
    location = TopLoc_Location();
    tolerance = BRep_Tool::Tolerance(face);
    reverseWires = reverseFace = Standard_False;
    return true;
}
