// Sweeps of a profile body in place along a vector or along its own normal, with the sweep's settings.
#include "Kernel/SweepPrivate.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <cmath>

namespace {

std::vector<TopoDS_Face> FacesOf(const TopoDS_Shape& shape) {
    std::vector<TopoDS_Face> faces;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next())
        faces.push_back(TopoDS::Face(ex.Current()));
    return faces;
}

// The faces covering each closed planar wire of a wire profile, made of the wire's own edges; none when a
// wire is open or bent.
std::vector<TopoDS_Face> CoveredWires(const TopoDS_Shape& shape) {
    std::vector<TopoDS_Face> faces;
    for (TopExp_Explorer ex(shape, TopAbs_WIRE); ex.More(); ex.Next()) {
        const TopoDS_Wire& wire = TopoDS::Wire(ex.Current());
        if (!BRep_Tool::IsClosed(wire))
            return {};
        BRepBuilderAPI_MakeFace face(wire, Standard_True);
        if (!face.IsDone())
            return {};
        faces.push_back(face.Face());
    }
    return faces;
}

// The unit normal of a planar face as it is oriented.
bool PlanarNormal(const TopoDS_Face& face, gp_Dir& normal) {
    Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face));
    if (plane.IsNull())
        return false;
    const gp_Pln pln = plane->Pln();
    normal = pln.Axis().Direction();
    if (!pln.Direct())
        normal.Reverse();
    if (face.Orientation() == TopAbs_REVERSED)
        normal.Reverse();
    return true;
}

ENTITY* CheckProfile(ENTITY* profile, sweep_options* options) {
    CheckEntity(profile);
    if (!is_BODY(profile))
        Fail(KERN_WRONG_TYPE, "the profile to sweep must be a body", profile);
    if (options && std::fabs(options->get_twist_angle()) > 1e-12)
        Fail(KERN_NOT_AVAILABLE, "a straight sweep is not twisted", profile);
    if (options &&
        (!std::isfinite(options->get_draft_angle()) || std::fabs(options->get_draft_angle()) >= M_PI / 2))
        Fail(KERN_BAD_SIZE, "draft angle");
    return profile;
}

// Sweeps the profile body in place along `v` (in the body's own coordinates).
void SweepInPlace(ENTITY* profile, gp_Vec v, const sweep_options& options) {
    if (v.Magnitude() <= SPAresabs)
        Fail(KERN_ZERO_VECTOR, "the sweep vector is zero", profile);
    const TopoDS_Shape shape = Data(profile).shape;
    // A sweep that stops at a body or surface is swept past it and cut back.
    const bool stops = HasSweepStop(options);
    if (stops) {
        const gp_Vec unit = v.Normalized();
        v = unit * SweepStopReach(profile, shape, unit, options);
    }
    const double draft = options.get_draft_angle();
    const std::vector<TopoDS_Face> faces = SweepProfileFaces(shape, options);
    TopoDS_Shape swept;
    if (faces.size() == 1) {
        swept = FacePrism(faces[0], v, draft, profile);
    } else if (!faces.empty()) {
        BRep_Builder builder;
        TopoDS_Compound solids;
        builder.MakeCompound(solids);
        for (const TopoDS_Face& face : faces)
            builder.Add(solids, FacePrism(face, v, draft, profile));
        swept = solids;
    } else {
        // An open wire, or a sheet asked for: the profile's edges sweep into side faces only.
        if (std::fabs(draft) > 1e-12)
            Fail(KERN_NOT_AVAILABLE, "an open profile is not swept with a draft", profile);
        if (!TopExp_Explorer(shape, TopAbs_EDGE).More())
            Fail(KERN_WRONG_TYPE, "the profile has no edges", profile);
        BRepPrimAPI_MakePrism prism(shape, v, Standard_False);
        if (!prism.IsDone())
            Fail(KERN_SWEEP_FAILED, nullptr, profile);
        swept = prism.Shape();
    }
    if (stops)
        swept = CutSweepAtStop(profile, swept, shape, options);
    Commit(profile, swept, nullptr);
}

} // namespace

std::vector<TopoDS_Face> SweepProfileFaces(const TopoDS_Shape& shape, const sweep_options& options) {
    std::vector<TopoDS_Face> faces = FacesOf(shape);
    if (faces.empty() && options.get_solid())
        faces = CoveredWires(shape);
    return faces;
}

namespace {

// A model-space vector in the body's own coordinates.
gp_Vec IntoBody(const ENTITY* body, const gp_Vec& v) {
    if (!Data(body).transform)
        return v;
    return v.Transformed(ToTrsf(BodyTransf(body)).Inverted());
}

} // namespace

outcome api_sweep_with_options(ENTITY* profile, const SPAvector& path, sweep_options* options,
                               BODY*& new_body) {
    new_body = nullptr;
    return Guarded([&] {
        const sweep_options defaults;
        CheckProfile(profile, options);
        CheckFinite(path, "sweep vector");
        SweepInPlace(profile, IntoBody(profile, Vec(path)), options ? *options : defaults);
    });
}

outcome api_sweep_with_options(ENTITY* profile, double distance, sweep_options* options, BODY*& new_body) {
    new_body = nullptr;
    return Guarded([&] {
        const sweep_options defaults;
        const sweep_options& settings = options ? *options : defaults;
        CheckProfile(profile, options);
        if (!std::isfinite(distance))
            Fail(KERN_BAD_SIZE, "sweep distance");
        std::vector<TopoDS_Face> faces = FacesOf(Data(profile).shape);
        if (faces.empty())
            faces = CoveredWires(Data(profile).shape);
        gp_Dir normal;
        if (faces.empty() || !PlanarNormal(faces[0], normal))
            Fail(KERN_WRONG_TYPE, "the profile has no plane to sweep along", profile);
        SweepInPlace(profile, gp_Vec(normal) * distance, settings);
    });
}
