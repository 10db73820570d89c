// Faces as surfaces: evaluation with derivatives and curvatures, analytic surface data, B-spline surface
// data in and out, spline conversion, iso-parameter curves of a face and smooth chains of edges.
#include "Kernel/FaceOps.h"

#include "Kernel/KernelPrivate.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomConvert.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_Surface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Precision.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeUpgrade_ShapeDivideClosed.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>

#include <cmath>
#include <vector>

// Bridges kernel-style calls and the engine's geometry in both directions. Queries fetch a face's
// engine surface through FaceSurface and read positions, curvatures, axes or spline arrays from
// it. The builders check their input, let the engine make a face, and only then create a FACE and
// pass the shape to Commit. A bs3_surface is a heap object holding a spline: spline_sur makes it,
// the degree and array calls read it, and bs3_surface_delete ends it. Conversion to splines and
// edge chaining work instead on the whole shape of the root entity.
struct bs3_surface_def {
    Handle(Geom_BSplineSurface) surface;
};

namespace {

// The surface without the trimming the engine may wrap round it.
Handle(Geom_Surface) UntrimmedBasis(Handle(Geom_Surface) g) {
    // A trimmed surface is a type of its own, so a DownCast to a cylinder or a B-spline gives null
    // while the wrapper is on. Callers that ask for the kind of surface must strip it first. A
    // null handle passes through as null.
    while (!g.IsNull() && g->IsKind(STANDARD_TYPE(Geom_RectangularTrimmedSurface)))
        g = Handle(Geom_RectangularTrimmedSurface)::DownCast(g)->BasisSurface();
    return g;
}

SPAunit_vector ToUnitVector(const gp_Dir& d) {
    return SPAunit_vector(d.X(), d.Y(), d.Z());
}

} // namespace

// ---- Evaluation ----

void surface::eval(const SPApar_pos& uv, SPAposition& position, SPAvector* derivatives) const {
    // Outputs are reset before anything can fail, so a missing surface or an engine failure leaves
    // default values and no error. When derivatives is given it must have room for two vectors:
    // [0] is along u, [1] along v.
    position = SPAposition();
    if (derivatives)
        derivatives[0] = derivatives[1] = SPAvector();
    try {
        Handle(Geom_Surface) g = FaceSurface(face_);
        if (g.IsNull())
            return;
        gp_Pnt p;
        gp_Vec du, dv;
        g->D1(uv.u, uv.v, p, du, dv);
        position = Pos(p);
        if (derivatives) {
            derivatives[0] = SVec(du);
            derivatives[1] = SVec(dv);
        }
    } catch (const Standard_Failure&) {
    }
}

// On failure the foot stays equal to the given point and the curvatures stay at their defaults;
// nothing is reported. Pass null for curvatures to get the foot alone and skip the curvature work.
void surface::point_perp(const SPAposition& point, SPAposition& foot, surf_princurv* curvatures) const {
    foot = point;
    if (curvatures)
        *curvatures = surf_princurv();
    try {
        Handle(Geom_Surface) g = FaceSurface(face_);
        if (g.IsNull())
            return;
        // The projection knows the surface but not the edges that bound the face, so the foot can
        // lie outside the face's own area.
        GeomAPI_ProjectPointOnSurf projection(Pnt(point), g);
        if (projection.NbPoints() == 0)
            return;
        foot = Pos(projection.NearestPoint());
        if (!curvatures)
            return;
        Standard_Real u = 0, v = 0;
        // These parameters belong to the same nearest solution as the foot above; the curvatures
        // would otherwise describe another point of the surface.
        projection.LowerDistanceParameters(u, v);
        // The 2 asks for second derivatives, without which no curvature can be computed. The last
        // argument is the length below which a derivative counts as zero.
        GeomLProp_SLProps properties(g, u, v, 2, Precision::Confusion());
        if (!properties.IsCurvatureDefined()) {
            // At a pole or apex the parameterisation degenerates; the curvature there is the limit from a
            // point just inside the parameter range.
            Standard_Real u0 = 0, u1 = 0, v0 = 0, v1 = 0;
            g->Bounds(u0, u1, v0, v1);
            const double inside = 1e-7;
            // Each parameter moves by a ten-millionth of its way to the middle of its range. At a
            // sphere's pole v is pi/2 in the range -pi/2 to pi/2, so v drops by about 1.57e-7. A
            // direction with an infinite bound has no middle and stays put.
            if (!Precision::IsInfinite(u0) && !Precision::IsInfinite(u1))
                u += ((u0 + u1) / 2 - u) * inside;
            if (!Precision::IsInfinite(v0) && !Precision::IsInfinite(v1))
                v += ((v0 + v1) / 2 - v) * inside;
            properties.SetParameters(u, v);
            if (!properties.IsCurvatureDefined())
                return;
        }
        // The engine counts a surface that bends towards its normal as positive; the kernel's callers count
        // the outside of a convex body (a sphere with outward normals) as positive, so the signs turn and
        // the greater curvature is the engine's smaller one.
        curvatures->cur1 = -properties.MinCurvature();
        curvatures->cur2 = -properties.MaxCurvature();
        if (properties.IsUmbilic()) {
            // Every direction is principal: the two parameter directions stand for them.
            curvatures->dir1 = ToUnitVector(gp_Dir(properties.D1U()));
            // Crossing the normal with the u direction gives a tangent at right angles to dir1,
            // even where the v parameter lines run askew to the u lines.
            curvatures->dir2 = ToUnitVector(properties.Normal().Crossed(gp_Dir(properties.D1U())));
            return;
        }
        gp_Dir maxDir, minDir;
        properties.CurvatureDirections(maxDir, minDir);
        // cur1 came from the engine's minimum, so dir1 takes the minimum's direction. On the
        // cylinder above that is the direction round the circle, and dir2 runs along the axis.
        curvatures->dir1 = ToUnitVector(minDir);
        curvatures->dir2 = ToUnitVector(maxDir);
    } catch (const Standard_Failure&) {
        // What was worked out before the engine gave up stands; the rest stays zero.
    }
}

// Returns true for cylinders, cones, spheres and tori. For other surfaces, planes included, it
// returns false and leaves root and axis as they were, so callers must test the result before
// reading them.
bool analytic_surface_frame(const surface& s, SPAposition& root, SPAunit_vector& axis) {
    try {
        Handle(Geom_Surface) g = UntrimmedBasis(FaceSurface(s.face()));
        if (g.IsNull())
            return false;
        if (auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(g)) {
            root = Pos(cylinder->Location());
            axis = ToUnitVector(cylinder->Axis().Direction());
            return true;
        }
        if (auto cone = Handle(Geom_ConicalSurface)::DownCast(g)) {
            // The cone's reference circle is its base; its parameter v runs from there along the slant.
            root = Pos(cone->Location());
            axis = ToUnitVector(cone->Axis().Direction());
            return true;
        }
        if (auto sphere = Handle(Geom_SphericalSurface)::DownCast(g)) {
            root = Pos(sphere->Location());
            // A sphere has no preferred axis, so a zero vector is given although the call
            // succeeds. Callers must not normalise it or use it as a direction.
            axis = SPAunit_vector(0, 0, 0);
            return true;
        }
        if (auto torus = Handle(Geom_ToroidalSurface)::DownCast(g)) {
            root = Pos(torus->Location());
            axis = ToUnitVector(torus->Axis().Direction());
            return true;
        }
    } catch (const Standard_Failure&) {
    }
    return false;
}

// ---- B-spline surface data ----

namespace {

// The reference points into the object behind s, so it holds only until that object is deleted.
// Null pointers and empty handles both end in KERN_NULL_ENTITY.
const Handle(Geom_BSplineSurface) & Bs3FaceSurface(bs3_surface s) {
    if (!s || s->surface.IsNull())
        Fail(KERN_NULL_ENTITY, "no spline surface");
    return s->surface;
}

// The knot vector with each knot written out as often as its multiplicity.
std::vector<double> Flat(const TColStd_Array1OfReal& knots, const TColStd_Array1OfInteger& mults) {
    // Knots 0 and 1 with multiplicities 4 and 4 become 0 0 0 0 1 1 1 1, the form Merge takes apart
    // again.
    std::vector<double> flat;
    for (int i = knots.Lower(); i <= knots.Upper(); ++i)
        for (int m = 0; m < mults(i); ++m)
            flat.push_back(knots(i));
    return flat;
}

// Which end rows of control points shrink to a point: along u (rows of fixed i) or along v.
int PoleCode(const TColgp_Array2OfPnt& poles, bool alongU) {
    // Holds one index and runs over the other, comparing each point with the first of the row
    // rather than with its neighbour, so small steps cannot add up to a wide row that still counts
    // as a point.
    auto collapsed = [&](int fixed) {
        const int n = alongU ? poles.RowLength() : poles.ColLength();
        const gp_Pnt first = alongU ? poles(fixed, poles.LowerCol()) : poles(poles.LowerRow(), fixed);
        for (int k = 1; k < n; ++k) {
            const gp_Pnt p = alongU ? poles(fixed, poles.LowerCol() + k) : poles(poles.LowerRow() + k, fixed);
            if (p.Distance(first) > SPAresabs)
                return false;
        }
        return true;
    };
    // The two ends are tested separately and their flags combined, so a surface that closes to a
    // point at both ends carries both.
    int code = bs3_surf_no_pole;
    if (collapsed(alongU ? poles.LowerRow() : poles.LowerCol()))
        code |= bs3_surf_pole_start;
    if (collapsed(alongU ? poles.UpperRow() : poles.UpperCol()))
        code |= bs3_surf_pole_end;
    return code;
}

double* KernelDoubles(const std::vector<double>& values) {
    // The array goes out to the caller, who owns it from then on; it comes from the kernel's
    // allocator and not from new[], and must be released to match.
    auto* out =
        static_cast<double*>(acis_allocate(values.size() * sizeof(double), 1, 12, nullptr, 0, nullptr));
    std::copy(values.begin(), values.end(), out);
    return out;
}

// Knots of a full (flattened) vector merged into distinct knots and multiplicities; knots within `tol`
// are one. Refuses a decreasing vector.
void Merge(int count, const double* flat, double tol, std::vector<double>& knots, std::vector<int>& mults) {
    // Appends to knots and mults, which must start empty; the multiplicities then add up to count.
    for (int i = 0; i < count; ++i) {
        // This test has to come first: both comparisons below are false for a NaN, which would
        // then be stored as a new knot.
        if (!std::isfinite(flat[i]))
            Fail(KERN_BAD_SIZE, "a knot is not a number");
        if (!knots.empty() && flat[i] < knots.back() - tol)
            Fail(KERN_BAD_SIZE, "the knots decrease");
        // The comparison is with the first knot of the group, so a group cannot creep along. With
        // tol 0.001 the values 0, 0.0006, 0.0012 give knot 0 twice and 0.0012 once. A drop no
        // larger than tol also counts as a repeat.
        if (!knots.empty() && flat[i] - knots.back() <= tol)
            ++mults.back();
        else {
            knots.push_back(flat[i]);
            mults.push_back(1);
        }
    }
}

} // namespace

// Gives a new object that the caller must release with bs3_surface_delete, or null when the
// surface is missing, is not of spline type or cannot be converted.
bs3_surface spline_sur(const surface& s) {
    try {
        Handle(Geom_Surface) g = UntrimmedBasis(FaceSurface(s.face()));
        if (g.IsNull() || s.type() != spline_type)
            return nullptr;
        Handle(Geom_BSplineSurface) b = Handle(Geom_BSplineSurface)::DownCast(g);
        // The copy cuts the link to the face's own geometry, so a later change to either does not
        // show in the other.
        if (!b.IsNull())
            b = Handle(Geom_BSplineSurface)::DownCast(b->Copy());
        else {
            // Other free-form surfaces (Bezier patches, swept and offset surfaces) are given over the
            // face's parameter box as the B-spline that traces them.
            double u0, u1, v0, v1;
            // The parameter box supplies finite limits, which the conversion needs because a
            // surface such as a linear extrusion runs on without end.
            BRepTools::UVBounds(TopoDS::Face(Data(s.face()).shape), u0, u1, v0, v1);
            b = GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(g, u0, u1, v0, v1));
        }
        return b.IsNull() ? nullptr : new bs3_surface_def{b};
    } catch (const Standard_Failure&) {
        return nullptr;
    }
}

void bs3_surface_delete(bs3_surface& s) {
    // Takes the pointer by reference and clears it, so a second call with the same variable does
    // nothing, as does a call with null.
    delete s;
    s = nullptr;
}

// Null or empty input gives 0, which no real spline has as its degree, where bs3_surface_to_array
// fails instead.
int bs3_surface_degree_u(bs3_surface s) {
    return s && !s->surface.IsNull() ? s->surface->UDegree() : 0;
}

int bs3_surface_degree_v(bs3_surface s) {
    return s && !s->surface.IsNull() ? s->surface->VDegree() : 0;
}

void bs3_surface_to_array(bs3_surface s, int& dim, logical& rational_u, logical& rational_v, int& form_u,
                          int& form_v, int& pole_u, int& pole_v, int& count_u, int& count_v,
                          SPAposition*& ctrlpts, double*& weights, int& degree_u, int& knot_count_u,
                          double*& knots_u, int& degree_v, int& knot_count_v, double*& knots_v,
                          const SPAtransf*) {
    // Works on a copy because unwinding a periodic direction below rewrites the surface in place
    // and would alter the one held by s.
    Handle(Geom_BSplineSurface) b = Handle(Geom_BSplineSurface)::DownCast(Bs3FaceSurface(s)->Copy());
    // The form is read before the unwinding, after which the surface no longer says it is
    // periodic. Periodic is tested ahead of closed because a periodic surface is closed as well.
    form_u = b->IsUPeriodic() ? bs3_surf_periodic : b->IsUClosed() ? bs3_surf_closed : bs3_surf_open;
    form_v = b->IsVPeriodic() ? bs3_surf_periodic : b->IsVClosed() ? bs3_surf_closed : bs3_surf_open;
    // The clamped form of a periodic surface traces it over one period with written-out end knots.
    if (b->IsUPeriodic())
        b->SetUNotPeriodic();
    if (b->IsVPeriodic())
        b->SetVNotPeriodic();
    dim = 3;
    rational_u = b->IsURational() ? 1 : 0;
    rational_v = b->IsVRational() ? 1 : 0;
    // Counts, poles and knots are all read after the unwinding, which adds poles and changes the
    // knots; values taken earlier would not fit together.
    count_u = b->NbUPoles();
    count_v = b->NbVPoles();
    degree_u = b->UDegree();
    degree_v = b->VDegree();
    const TColgp_Array2OfPnt& poles = b->Poles();
    // The u code tells whether the first or last row at fixed u shrinks to a point, the v code the
    // same at fixed v.
    pole_u = PoleCode(poles, true);
    pole_v = PoleCode(poles, false);
    ctrlpts = static_cast<SPAposition*>(
        acis_allocate(sizeof(SPAposition) * count_u * count_v, 1, 21, nullptr, 0, nullptr));
    // The memory is raw, so each position is constructed in place. The v index runs fastest: with
    // count_v = 4 the engine's pole (2, 3), counted from 1, lands at 1 * 4 + 2 = 6.
    for (int i = 0; i < count_u; ++i)
        for (int j = 0; j < count_v; ++j)
            new (&ctrlpts[i * count_v + j]) SPAposition(Pos(poles(i + 1, j + 1)));
    weights = nullptr;
    // Weights are written if either direction is rational, in the same order as the points.
    // Otherwise the pointer stays null, and callers must allow for that.
    if (rational_u || rational_v) {
        std::vector<double> w(static_cast<size_t>(count_u) * count_v);
        for (int i = 0; i < count_u; ++i)
            for (int j = 0; j < count_v; ++j)
                w[i * count_v + j] = b->Weight(i + 1, j + 1);
        weights = KernelDoubles(w);
    }
    // In the clamped form each flat vector holds count + degree + 1 knots, so 6 poles of degree 3
    // come with 10. This is the length api_mk_fa_spl_ctrlpts insists on.
    const std::vector<double> ku = Flat(b->UKnots(), b->UMultiplicities());
    const std::vector<double> kv = Flat(b->VKnots(), b->VMultiplicities());
    knot_count_u = static_cast<int>(ku.size());
    knot_count_v = static_cast<int>(kv.size());
    knots_u = KernelDoubles(ku);
    knots_v = KernelDoubles(kv);
}

outcome api_mk_fa_spl_ctrlpts(int degree_u, logical rational_u, int, int, int count_u, int degree_v,
                              logical rational_v, int, int, int count_v, const SPAposition ctrlpts[],
                              const double weights[], double, int knot_count_u, const double knots_u[],
                              int knot_count_v, const double knots_v[], double knot_tol, FACE*& face) {
    // Reads points, weights and knots in the layout bs3_surface_to_array writes. The input is
    // checked before the engine sees it, and face is assigned last, so a failed call leaves the
    // caller's pointer alone.
    return Guarded([&] {
        const int maxDegree = Geom_BSplineSurface::MaxDegree();
        if (degree_u < 1 || degree_v < 1 || degree_u > maxDegree || degree_v > maxDegree)
            Fail(KERN_BAD_SIZE, "the degrees must lie between 1 and 25");
        // Order matters here: once count_v is known to exceed a degree of at least 1, the division
        // cannot be by zero. Dividing also avoids the overflow that count_u * count_v could cause.
        // With count_v = 300 the limit for count_u is 333.
        if (count_u <= degree_u || count_v <= degree_v || count_u > 100000 / count_v)
            Fail(KERN_BAD_SIZE, "too few or too many control points for the degrees");
        if (!ctrlpts || !knots_u || !knots_v)
            Fail(KERN_NULL_ENTITY, "control points and knots are needed");
        if (knot_count_u != count_u + degree_u + 1 || knot_count_v != count_v + degree_v + 1)
            Fail(KERN_BAD_SIZE, "each knot vector needs count + degree + 1 knots");
        const bool rational = rational_u || rational_v;
        if (rational && !weights)
            Fail(KERN_NULL_ENTITY, "a rational surface needs its weights");
        TColgp_Array2OfPnt poles(1, count_u, 1, count_v);
        TColStd_Array2OfReal w(1, count_u, 1, count_v);
        for (int i = 0; i < count_u; ++i)
            for (int j = 0; j < count_v; ++j) {
                const int k = i * count_v + j;
                CheckFinite(ctrlpts[k], "control point");
                poles(i + 1, j + 1) = Pnt(ctrlpts[k]);
                const double weight = rational ? weights[k] : 1.0;
                // Written as a negated comparison so that a NaN, which is not greater than zero,
                // is refused too; the second test catches infinity.
                if (!(weight > 0) || !std::isfinite(weight))
                    Fail(KERN_BAD_SIZE, "a weight is not a positive number");
                w(i + 1, j + 1) = weight;
            }
        // A tolerance of zero, below zero or NaN falls back to the engine's parametric precision.
        const double tol = knot_tol > 0 ? knot_tol : Precision::PConfusion();
        std::vector<double> ku, kv;
        std::vector<int> mu, mv;
        // The engine takes strictly increasing knots with separate multiplicities, so near-equal
        // knots have to be joined before the repeat counts can be judged.
        Merge(knot_count_u, knots_u, tol, ku, mu);
        Merge(knot_count_v, knots_v, tol, kv, mv);
        // A knot may occur at most degree + 1 times, the count at a clamped end: four times for a
        // cubic.
        for (int m : mu)
            if (m > degree_u + 1)
                Fail(KERN_BAD_SIZE, "a u knot repeats more often than the degree allows");
        for (int m : mv)
            if (m > degree_v + 1)
                Fail(KERN_BAD_SIZE, "a v knot repeats more often than the degree allows");
        // Needed after merging, since a wide tolerance can fold the whole vector into a single
        // knot.
        if (ku.size() < 2 || kv.size() < 2)
            Fail(KERN_BAD_SIZE, "the knots span no range");
        TColStd_Array1OfReal uk(1, static_cast<int>(ku.size())), vk(1, static_cast<int>(kv.size()));
        TColStd_Array1OfInteger um(1, static_cast<int>(mu.size())), vm(1, static_cast<int>(mv.size()));
        for (size_t i = 0; i < ku.size(); ++i) {
            uk(static_cast<int>(i) + 1) = ku[i];
            um(static_cast<int>(i) + 1) = mu[i];
        }
        for (size_t i = 0; i < kv.size(); ++i) {
            vk(static_cast<int>(i) + 1) = kv[i];
            vm(static_cast<int>(i) + 1) = mv[i];
        }
        // Plain surfaces use the constructor without weights; the array w, filled with ones in
        // that case, is not passed on.
        Handle(Geom_BSplineSurface) b =
            rational ? new Geom_BSplineSurface(poles, w, uk, vk, um, vm, degree_u, degree_v)
                     : new Geom_BSplineSurface(poles, uk, vk, um, vm, degree_u, degree_v);
        // With no wire given, the face covers the surface's full parameter range. The second
        // argument is the tolerance for recognising edges that shrink to a point.
        BRepBuilderAPI_MakeFace make(b, Precision::Confusion());
        if (!make.IsDone())
            Fail(KERN_FAILED, "no face on the spline surface");
        // The entity is created only once the engine's face exists, so the failures above leave no
        // half-made FACE behind. The null history says that the shape has no predecessor.
        FACE* made = new FACE;
        Data(made).topology = NewTopology();
        NoteCreated(made);
        Commit(made, make.Face(), nullptr);
        face = made;
    });
}

outcome api_mk_fa_spl_fit(double tol, int count_u, int count_v, const SPAposition points[], const SPAvector*,
                          const SPAvector*, FACE*& face) {
    return Guarded([&] {
        if (!points)
            Fail(KERN_NULL_ENTITY, "no points to fit");
        // Testing count_v first keeps the division from meeting zero, and the last test caps the
        // grid at 100000 points without an overflowing product.
        if (count_u < 2 || count_v < 2 || count_u > 100000 / count_v)
            Fail(KERN_BAD_SIZE, "the grid needs at least 2 x 2 points");
        if (!(tol > 0) || !std::isfinite(tol))
            Fail(KERN_BAD_SIZE, "the fit tolerance must be a positive number");
        TColgp_Array2OfPnt grid(1, count_u, 1, count_v);
        for (int i = 0; i < count_u; ++i)
            for (int j = 0; j < count_v; ++j) {
                CheckFinite(points[i * count_v + j], "grid point");
                grid(i + 1, j + 1) = Pnt(points[i * count_v + j]);
            }
        // The fit uses degrees 3 to 8 with continuous second derivatives and approximates the grid
        // within tol, so the surface need not pass exactly through the points.
        GeomAPI_PointsToBSplineSurface fit(grid, 3, 8, GeomAbs_C2, tol);
        if (!fit.IsDone())
            Fail(KERN_FAILED, "no surface fits the points");
        BRepBuilderAPI_MakeFace make(fit.Surface(), Precision::Confusion());
        if (!make.IsDone())
            Fail(KERN_FAILED, "no face on the fitted surface");
        FACE* made = new FACE;
        Data(made).topology = NewTopology();
        NoteCreated(made);
        Commit(made, make.Face(), nullptr);
        face = made;
    });
}

// Only the making of a new body is supported; passing an existing one is refused before anything
// is touched.
outcome api_mk_by_faces(BODY* body, int count, FACE* faces[], BODY*& made) {
    if (body)
        return outcome(KERN_WRONG_TYPE);
    outcome result = api_sheet_from_ff(count, faces, made);
    // Bare faces are used up; a face of a body is copied and stays where it is.
    if (result.ok())
        for (int i = 0; i < count; ++i)
            if (!Data(faces[i]).root)
                api_del_entity(faces[i]);
    return result;
}

outcome api_checking(logical) {
    return outcome();
}

TopoDS_Shape SplitToSplines(const ENTITY* root, ENTITY* named, Handle(BRepTools_History) & history) {
    // Closed faces (a cylinder's side, a sphere, a torus) are split in two across each closed direction
    // first, so that every converted face is an open patch without a seam.
    ShapeUpgrade_ShapeDivideClosed divide(Data(root).shape);
    // One split point per closed direction gives two pieces: a cylinder's side becomes two halves,
    // while a torus, closed both ways, becomes four patches.
    divide.SetNbSplitPoints(1);
    divide.Perform();
    const TopoDS_Shape split = divide.Result();
    history = divide.GetContext()->History();
    // Standard_True asks for copied geometry, so shapes that share geometry with the split one
    // keep theirs.
    BRepBuilderAPI_NurbsConvert convert(split, Standard_True);
    if (!convert.IsDone())
        Fail(KERN_FAILED, "the engine could not convert the surfaces to splines", named);
    TopTools_ListOfShape args;
    args.Append(split);
    // The conversion knows only the pieces of the split shape, hence args holds split and not the
    // root's shape. Merging joins the two steps, so that an original face can be followed through
    // its halves to the spline faces.
    history->Merge(BRepTools_History(args, convert));
    return convert.Shape();
}

// A body is converted in place and comes back as the same entity, whereas a face yields a new
// sheet body. Callers must therefore look at converted and not assume it equals the input.
outcome api_convert_to_spline(ENTITY* entity, ENTITY*& converted) {
    return Guarded([&] {
        CheckEntity(entity);
        ENTITY* root = entity;
        if (is_FACE(entity)) {
            // The face's own body stays as it is: the converted face goes into a new sheet body.
            BODY* sheet = nullptr;
            FACE* faces[1] = {static_cast<FACE*>(entity)};
            const outcome made = api_sheet_from_ff(1, faces, sheet);
            // Passes on the error number of the inner call, so the caller sees why the sheet could
            // not be made.
            if (!made.ok())
                Fail(made.error_number());
            root = sheet;
        } else if (!is_BODY(entity)) {
            Fail(KERN_WRONG_TYPE, "a body or a face was expected", entity);
        }
        // Comes before Commit replaces the root's shape, while the old state is still there.
        NoteChange(root);
        Handle(BRepTools_History) history;
        // Errors name the entity the caller passed in, not the sheet made here, which the caller
        // has never seen.
        const TopoDS_Shape splines = SplitToSplines(root, entity, history);
        Commit(root, splines, history);
        converted = root;
    });
}

// ---- Smooth chains of edges ----

namespace {

// The edge's unit tangent at the vertex, pointing away from the vertex along the edge.
bool TangentAway(const TopoDS_Edge& edge, const TopoDS_Vertex& vertex, gp_Vec& tangent) {
    // The adaptor follows the curve's own direction and ignores the edge's orientation, which is
    // why the end is told by parameter further down.
    BRepAdaptor_Curve c(edge);
    const double t = BRep_Tool::Parameter(vertex, edge);
    gp_Pnt p;
    c.D1(t, p, tangent);
    // A vanishing first derivative gives no direction, and normalising it would make the engine
    // throw; the caller treats such an edge as not continuing.
    if (tangent.Magnitude() <= gp::Resolution())
        return false;
    tangent.Normalize();
    // The edge leaves the vertex forwards from its start and backwards from its end.
    if (std::fabs(t - c.LastParameter()) < std::fabs(t - c.FirstParameter()))
        tangent.Reverse();
    return true;
}

} // namespace

outcome api_smooth_edge_seq(EDGE* edge, ENTITY_LIST& sequence) {
    ENTITY_LIST found;
    const outcome result = Guarded([&] {
        const TopoDS_Edge& start = CurveEdgeOf(edge);
        ENTITY* root = RootOf(edge);
        TopTools_IndexedDataMapOfShapeListOfShape edgesAt;
        TopExp::MapShapesAndAncestors(Data(root).shape, TopAbs_VERTEX, TopAbs_EDGE, edgesAt);
        const double kink = 1e-3; // radians between the two tangents
        // From the edge across its vertex `from`, the one edge that goes on in the same direction.
        auto next = [&](const TopoDS_Edge& e, const TopoDS_Vertex& at, TopoDS_Edge& out) {
            gp_Vec arriving;
            if (!edgesAt.Contains(at) || !TangentAway(e, at, arriving))
                return false;
            int count = 0;
            for (const TopoDS_Shape& s : edgesAt.FindFromKey(at)) {
                const TopoDS_Edge& other = TopoDS::Edge(s);
                gp_Vec leaving;
                // Skips the edge being left, whichever way round it is stored, and degenerated
                // edges, which have no curve in space to take a tangent from.
                if (other.IsSame(e) || BRep_Tool::Degenerated(other) || !TangentAway(other, at, leaving))
                    continue;
                // Both tangents point away from the vertex, so on a straight run they are
                // opposite. Travelling along +x, arriving is -x; negated it is +x, and an edge
                // going on along +x makes an angle of 0.
                if (leaving.Angle(-arriving) < kink) {
                    out = other;
                    ++count;
                }
            }
            return count == 1;
        };
        auto vertexAway = [](const TopoDS_Edge& e, const TopoDS_Vertex& at) {
            TopoDS_Vertex a, b;
            TopExp::Vertices(e, a, b);
            // For an edge closed on itself both ends are the same vertex, and that vertex comes
            // back.
            return a.IsSame(at) ? b : a;
        };
        std::vector<ENTITY*> forward, backward;
        // Shared by both walks. If the first goes from A through B and C and meets A again, it
        // stops there, and the second stops at once because C is already known.
        TopTools_IndexedMapOfShape seen;
        seen.Add(start);
        for (int side = 0; side < 2; ++side) {
            TopoDS_Vertex first, last;
            TopExp::Vertices(start, first, last);
            TopoDS_Vertex at = side == 0 ? last : first;
            TopoDS_Edge e = start, following;
            // An edge without an end vertex, as on an unbounded curve, stops the walk before next
            // is called. Each pass adds an edge not seen before, so the loop must end.
            while (!at.IsNull() && next(e, at, following) && !seen.Contains(following)) {
                seen.Add(following);
                (side == 0 ? forward : backward).push_back(HandleOf(root, following, kEdge));
                at = vertexAway(following, at);
                e = following;
            }
        }
        // The second walk collects edges outwards from the start, so they are added in reverse.
        // With backward P, Q, start S and forward B the result is Q, P, S, B, in order from end to
        // end.
        for (auto it = backward.rbegin(); it != backward.rend(); ++it)
            found.add(*it);
        found.add(edge);
        for (ENTITY* e : forward)
            found.add(e);
    });
    // The chain is gathered in a list of its own and added only on success, so a failure part-way
    // leaves the caller's sequence as it was.
    if (result.ok())
        sequence.add(found);
    return result;
}
