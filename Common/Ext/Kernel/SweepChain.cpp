// Sweeps about an axis, sweeps of faces and chains along wires, the straight sweep of a wire into a sheet
// and the thickening of sheets.
#include "Kernel/SweepOps.h"
#include "Kernel/SweepPrivate.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Circle.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Lin.hxx>

#include <cmath>

namespace {

// Radians in one full revolution. Revolve treats an angle within 1e-9 of it as whole, and
// ArcAboutAxis never lays out a longer arc.
constexpr double kWholeTurn = 6.283185307179586;

// The axis in the body's own coordinates.
gp_Ax1 AxisInBody(const ENTITY* body, const SPAposition& root, const SPAvector& axis) {
    CheckFinite(root, "axis point");
    CheckFinite(axis, "axis direction");
    if (axis.len() <= 1e-12)
        Fail(KERN_ZERO_VECTOR, "the axis has no direction");
    gp_Ax1 placed(Pnt(root), gp_Dir(Vec(axis)));
    // Without a transform the body's own coordinates are the model's, so the axis serves as it
    // stands.
    if (!Data(body).transform)
        return placed;
    // Shapes are held in body coordinates and the transform takes them to the model, so the axis
    // goes through its inverse. For a body moved by 10 along x, a model axis through x = 10 passes
    // through x = 0 here.
    return placed.Transformed(ToTrsf(BodyTransf(body)).Inverted());
}

// Needed before any range test: a NaN compares false with everything, so it would slip past a
// check such as "at most 1e-9".
void CheckAngle(double angle, const char* what) {
    if (!std::isfinite(angle))
        Fail(KERN_BAD_SIZE, what);
}

// A path about the axis through the shape's centre, turning by the angle: the twist of a revolve is laid
// along it.
TopoDS_Wire ArcAboutAxis(const TopoDS_Shape& shape, const gp_Ax1& axis, double angle, ENTITY* named) {
    GProp_GProps props;
    // The centre is that of the edges weighted by length, not of any area, so a bare wire and a
    // face are measured in the same way.
    BRepGProp::LinearProperties(shape, props);
    const gp_Pnt centre = props.CentreOfMass();
    const gp_Lin line(axis);
    const double radius = line.Distance(centre);
    // With no distance to the axis there is no direction from foot to centre, and the gp_Dir built
    // below would raise on a zero vector.
    if (radius <= SPAresabs)
        Fail(KERN_SWEEP_FAILED, "the profile is centred on its axis and cannot be twisted about it", named);
    // The centre is projected onto the axis. For the z axis through the origin and a centre at (3,
    // 4, 5), the dot product is 5, the foot is (0, 0, 5) and the radius is 5.
    const gp_Pnt foot = line.Location().Translated(
        gp_Vec(axis.Direction()) * gp_Vec(line.Location(), centre).Dot(gp_Vec(axis.Direction())));
    // The circle's x direction points from the foot to the centre, so parameter 0 falls on the
    // profile's centre.
    Handle(Geom_Circle) circle =
        new Geom_Circle(gp_Ax2(foot, axis.Direction(), gp_Dir(gp_Vec(foot, centre))), radius);
    // A circle's parameter is its angle in radians, so the size of the turn is the end parameter
    // directly. It is capped at one turn because the arc must not overlap itself: an angle of 10
    // gives 6.283.
    BRepBuilderAPI_MakeEdge edge(circle, 0.0, std::min(std::fabs(angle), kWholeTurn));
    if (!edge.IsDone())
        Fail(KERN_SWEEP_FAILED, "the turn cannot be laid out", named);
    TopoDS_Edge e = edge.Edge();
    if (angle < 0)
        e.Reverse();
    return BRepBuilderAPI_MakeWire(e).Wire();
}

// The shape revolved about the axis (body coordinates) by the angle and turned by the twist; with `solid`
// the closed planar wires of a wire shape are covered first.
TopoDS_Shape Revolve(const TopoDS_Shape& shape, const gp_Ax1& axis, double angle, double twist, bool solid,
                     ENTITY* named) {
    CheckAngle(angle, "sweep angle");
    CheckAngle(twist, "twist angle");
    // The angle must be nonzero for a twisted sweep too, since the arc laid out from it would have
    // no length.
    if (std::fabs(angle) <= 1e-9)
        Fail(KERN_BAD_SIZE, "the sweep angle is zero", named);
    sweep_options options;
    options.set_solid(solid);
    // A plain revolve cannot twist, so a twisted one becomes a sweep along an arc and returns
    // here; the code below handles untwisted turns only.
    if (std::fabs(twist) > 1e-12) {
        options.set_twist_angle(twist);
        return SweepShapeAlongPath(shape, ArcAboutAxis(shape, axis, angle, named), options, named);
    }
    // For a whole turn the angle itself is dropped, and its sign with it: 7 and -7 radians both
    // close the shape fully, without a seam gap from rounding.
    const bool whole = std::fabs(angle) >= kWholeTurn - 1e-9;
    // Holds the shape's own faces, or covers of its wires when it has none and `solid` is set. One
    // open or bent wire leaves the list empty, and the shape is then revolved as bare edges.
    std::vector<TopoDS_Face> faces = SweepProfileFaces(shape, options);
    auto revolve = [&](const TopoDS_Shape& s) {
        // The last argument turns copying off, so the result is built on the profile's own faces
        // and edges instead of duplicates.
        BRepPrimAPI_MakeRevol revol = whole ? BRepPrimAPI_MakeRevol(s, axis, Standard_False)
                                            : BRepPrimAPI_MakeRevol(s, axis, angle, Standard_False);
        if (!revol.IsDone())
            Fail(KERN_SWEEP_FAILED, "the profile cannot be revolved", named);
        return revol.Shape();
    };
    if (faces.empty()) {
        if (!TopExp_Explorer(shape, TopAbs_EDGE).More())
            Fail(KERN_WRONG_TYPE, "the profile has no edges", named);
        return revolve(shape);
    }
    // A single face gives its result directly, without a compound around it.
    if (faces.size() == 1)
        return revolve(faces[0]);
    BRep_Builder builder;
    TopoDS_Compound solids;
    builder.MakeCompound(solids);
    // Each face is revolved separately and the results are only gathered, not fused, so solids
    // that touch or overlap remain separate.
    for (const TopoDS_Face& face : faces)
        builder.Add(solids, revolve(face));
    return solids;
}

// Returns the body that the sweep will replace. The result takes the place of everything in that
// body, so a body holding more than this one face is refused.
ENTITY* RootOfFace(FACE* face) {
    CheckEntity(face);
    if (!is_FACE(face))
        Fail(KERN_WRONG_TYPE, "a face was expected", face);
    ENTITY* root = RootOf(face);
    if (root == face)
        Fail(KERN_WRONG_TYPE, "only a face of a body is swept", face);
    // The explorer starts on the first face, so after one step More() is true only if there is a
    // second.
    TopExp_Explorer faces(Data(root).shape, TopAbs_FACE);
    faces.Next();
    if (faces.More())
        Fail(KERN_NOT_AVAILABLE, "only the face of a one-face sheet is swept", face);
    // The face count does not rule out solids: a full sphere is a solid with a single face.
    if (TopExp_Explorer(Data(root).shape, TopAbs_SOLID).More())
        Fail(KERN_NOT_AVAILABLE, "only the face of a sheet is swept", face);
    return root;
}

// `what` is the message given when the entity is not a coedge or has no edge.
ENTITY* RootOfCoedge(COEDGE* coedge, const char* what) {
    CheckEntity(coedge);
    if (coedge->identity(1) != COEDGE_TYPE || !coedge->edge())
        Fail(KERN_WRONG_TYPE, what, coedge);
    return RootOf(coedge);
}

ENTITY* CheckPath(ENTITY* path) {
    CheckEntity(path);
    if (!is_BODY(path) && !is_EDGE(path))
        Fail(KERN_WRONG_TYPE, "the path must be a wire body or an edge", path);
    return path;
}

// The limit is exclusive on both sides, as the tangent of the draft has no bound at a right angle:
// 1.5 radians passes and 1.6 fails.
void CheckDraft(double draft_angle) {
    if (!std::isfinite(draft_angle) || std::fabs(draft_angle) >= M_PI / 2)
        Fail(KERN_BAD_SIZE, "draft angle");
}

// The root's shape swept along the path into what takes its place.
void SweepRootAlongPath(ENTITY* root, ENTITY* path, double draft_angle, bool solid) {
    CheckDraft(draft_angle);
    sweep_options options;
    options.set_draft_angle(draft_angle);
    options.set_solid(solid);
    const TopoDS_Shape shape = Data(root).shape;
    // The sweep is computed before Commit is entered, so a failure in the path or the sweep leaves
    // the root's shape as it was.
    Commit(root, SweepShapeAlongPath(shape, SweepPathWire(root, CheckPath(path)), options, root), nullptr);
}

} // namespace

outcome api_sw_face_axis(FACE* face, int, const SPAposition& root, const SPAunit_vector& axis, double angle,
                         int, double twist_angle, int) {
    return Guarded([&] {
        ENTITY* body = RootOfFace(face);
        const gp_Ax1 a = AxisInBody(body, root, axis);
        // The face itself is revolved, so that it stays the start cap of a part turn.
        const TopoDS_Shape swept = Revolve(Data(face).shape, a, angle, twist_angle, true, face);
        Commit(body, swept, nullptr);
    });
}

outcome api_sweep_with_options(ENTITY* profile, const SPAposition& root, const SPAvector& axis,
                               sweep_options* options, BODY*& new_body) {
    // Cleared outside the guarded block, so the caller finds null after a failure as well.
    new_body = nullptr;
    return Guarded([&] {
        const sweep_options defaults;
        const sweep_options& settings = options ? *options : defaults;
        CheckEntity(profile);
        if (!is_BODY(profile))
            Fail(KERN_WRONG_TYPE, "the profile to sweep must be a body", profile);
        const gp_Ax1 a = AxisInBody(profile, root, axis);
        const TopoDS_Shape shape = Data(profile).shape;
        Commit(profile,
               Revolve(shape, a, settings.get_sweep_angle(), settings.get_twist_angle(), settings.get_solid(),
                       profile),
               nullptr);
    });
}

outcome api_wire_to_chain(BODY* wire, COEDGE*& chain) {
    chain = nullptr;
    return Guarded([&] {
        CheckBody(wire);
        if (TopExp_Explorer(Data(wire).shape, TopAbs_FACE).More())
            Fail(KERN_WRONG_TYPE, "only a wire body makes a chain", wire);
        ENTITY_LIST coedges;
        // The inner call reports failure through its outcome, so it must be tested here; a failed
        // query and an empty wire give the same error.
        if (!api_get_coedges(wire, coedges).ok() || coedges.count() == 0)
            Fail(KERN_EMPTY_LIST, "the wire has no edges", wire);
        // Any coedge would do for the chain sweeps, which go from it to its root and sweep that
        // whole body.
        chain = static_cast<COEDGE*>(coedges[0]);
    });
}

outcome api_sw_chain_path(COEDGE* profile, int, COEDGE* path, double draft_angle) {
    return Guarded([&] {
        ENTITY* root = RootOfCoedge(profile, "the profile must be a coedge");
        ENTITY* pathRoot = RootOfCoedge(path, "the path must be a coedge");
        if (root == pathRoot)
            Fail(KERN_WRONG_TYPE, "a profile is not swept along itself", path);
        // The profile decides the result: with a face it is swept as a solid, without one as a
        // sheet.
        const bool hasFaces = TopExp_Explorer(Data(root).shape, TopAbs_FACE).More();
        // Called only for its checks, so that a sheet of several faces or a solid is refused; the
        // root it returns is already known.
        if (hasFaces)
            RootOfFace(static_cast<FACE*>(Data(root).topology->lists[kFace][0]));
        // The path's root is passed, not its coedge, so the whole body is the path, and CheckPath
        // still refuses anything but a body or an edge.
        SweepRootAlongPath(root, pathRoot, draft_angle, hasFaces);
    });
}

outcome api_sw_face_wire(FACE* face, int, BODY* path, double draft_angle, int) {
    return Guarded([&] {
        ENTITY* root = RootOfFace(face);
        // Only pointers are compared here; the path itself is checked later, in
        // SweepRootAlongPath.
        if (root == path)
            Fail(KERN_WRONG_TYPE, "a profile is not swept along itself", path);
        SweepRootAlongPath(root, path, draft_angle, true);
    });
}

outcome api_sw_chain_wire(COEDGE* chain, BODY* path, double draft_angle, int) {
    return Guarded([&] {
        ENTITY* root = RootOfCoedge(chain, "the chain must be a coedge");
        if (root == path)
            Fail(KERN_WRONG_TYPE, "a profile is not swept along itself", path);
        SweepRootAlongPath(root, path, draft_angle, false);
    });
}

outcome api_sw_chain_axis(COEDGE* chain, const SPAposition& root, const SPAunit_vector& axis, double angle,
                          int, double, int) {
    return Guarded([&] {
        ENTITY* body = RootOfCoedge(chain, "the chain must be a coedge");
        const gp_Ax1 a = AxisInBody(body, root, axis);
        const TopoDS_Shape shape = Data(body).shape;
        // A zero twist keeps Revolve off the arc path, so a wire centred on the axis is not
        // refused for that.
        Commit(body, Revolve(shape, a, angle, 0.0, false, body), nullptr);
    });
}

outcome api_rsw_wire_vec(BODY* wire, const SPAvector& path, sweep_options*) {
    return Guarded([&] {
        CheckBody(wire);
        CheckFinite(path, "sweep vector");
        if (path.len() <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "the sweep vector is zero", wire);
        const TopoDS_Shape shape = Data(wire).shape;
        if (TopExp_Explorer(shape, TopAbs_FACE).More())
            Fail(KERN_WRONG_TYPE, "only a wire body is swept into a sheet", wire);
        if (!TopExp_Explorer(shape, TopAbs_EDGE).More())
            Fail(KERN_WRONG_TYPE, "the wire has no edges", wire);
        gp_Vec v = Vec(path);
        // Transforming a vector applies rotation and scale but no translation. In a body turned 90
        // degrees about z, the model path (0, 5, 0) becomes (5, 0, 0).
        if (Data(wire).transform)
            v.Transform(ToTrsf(BodyTransf(wire)).Inverted());
        BRepPrimAPI_MakePrism prism(shape, v, Standard_False);
        if (!prism.IsDone())
            Fail(KERN_SWEEP_FAILED, nullptr, wire);
        Commit(wire, prism.Shape(), nullptr);
    });
}

namespace {

// The sheet thickened by the engine's offset with its faces joined by intersection: the solid, else a null
// shape when the offset fails or makes no solid.
TopoDS_Shape ThickenedByJoin(const TopoDS_Shape& sheet, double thickness) {
    try {
        BRepOffset_MakeOffset join;
        // The final argument asks for thickening, which closes the sheet and its offset into a
        // solid instead of returning the offset alone.
        join.Initialize(sheet, thickness, Precision::Confusion(), BRepOffset_Skin, Standard_False,
                        Standard_False, GeomAbs_Intersection, Standard_True);
        join.MakeOffsetShape();
        if (!join.IsDone())
            return TopoDS_Shape();
        // A finished offset may still hold no solid, so one is looked for; if there are several,
        // the first is taken.
        TopExp_Explorer solids(join.Shape(), TopAbs_SOLID);
        return solids.More() ? solids.Current() : TopoDS_Shape();
    } catch (const Standard_Failure&) {
        // An engine exception counts as a refusal, which lets the caller go on to the simple
        // offset instead of failing the whole operation.
        return TopoDS_Shape();
    }
}

} // namespace

outcome api_sheet_thicken(BODY* sheet, double thickness, logical both_sides, const SPAposition&,
                          const SPAposition&, logical, void*) {
    return Guarded([&] {
        CheckBody(sheet);
        // Only the size is tested, as a negative thickness is valid and picks the other side.
        if (!std::isfinite(thickness) || std::fabs(thickness) <= SPAresabs)
            Fail(KERN_BAD_SIZE, "the thickness is zero", sheet);
        TopoDS_Shape shape = Data(sheet).shape;
        if (!TopExp_Explorer(shape, TopAbs_FACE).More())
            Fail(KERN_EMPTY_BODY, "only a sheet is thickened", sheet);
        if (TopExp_Explorer(shape, TopAbs_SOLID).More())
            Fail(KERN_WRONG_TYPE, "a solid is not thickened", sheet);
        if (both_sides) {
            // The sheet is moved back by half the thickness and thickened forward by all of it.
            BRepOffsetAPI_MakeOffsetShape back;
            // For a thickness of 4 the sheet moves to -2 and is then thickened by 4, filling -2 to
            // 2. A thickness of -4 moves it to 2 and fills the same span.
            back.PerformByJoin(shape, -thickness / 2, Precision::Confusion(), BRepOffset_Skin, Standard_False,
                               Standard_False, GeomAbs_Intersection);
            if (!back.IsDone() || back.Shape().IsNull())
                back.PerformBySimple(shape, -thickness / 2);
            if (!back.IsDone())
                Fail(KERN_SWEEP_FAILED, "the sheet cannot be offset", sheet);
            shape = back.Shape();
        }
        // Faces meeting at an angle (a wall round a rectangle) are offset and joined where their offsets
        // meet; the simple offset, which takes each face alone, stays for the sheets the join refuses.
        TopoDS_Shape solid = ThickenedByJoin(shape, thickness);
        if (solid.IsNull()) {
            BRepOffsetAPI_MakeThickSolid thick;
            thick.MakeThickSolidBySimple(shape, thickness);
            if (!thick.IsDone())
                Fail(KERN_SWEEP_FAILED, "the sheet cannot be thickened", sheet);
            solid = thick.Shape();
        }
        // The engine may hand the solid back inside out; a solid that is used in booleans must face out.
        GProp_GProps props;
        // The computed volume is signed by the way the faces look: a 2 by 3 by 1 block turned
        // inside out measures -6. Reversing flips only the orientation and moves no geometry.
        BRepGProp::VolumeProperties(solid, props);
        if (props.Mass() < 0)
            solid.Reverse();
        Commit(sheet, solid, nullptr);
    });
}
