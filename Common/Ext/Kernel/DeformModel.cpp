// Deformable models: making them on faces and edges, their patches' refinement, constraints and loads,
// and the api_dm_ calls that attach, commit and remove them.
#include "Kernel/DeformPrivate.h"

#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <BSplCLib.hxx>
#include <Geom2dAPI_Interpolate.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_ApproxSurface.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColgp_HArray1OfPnt2d.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>

#include <algorithm>
#include <cmath>

namespace {

// Read only while a patch is being made, so switching it leaves the degrees of models that already
// exist as they are.
bool gAutoElevate = false;

// Used as it stands for parameter bounds, and multiplied by the parameter range where knots are
// compared, so that a patch over a long range gets a proportionally wider match.
const double kKnotTol = 1e-9;

// The pcurve of the edge (as oriented) on the face; fails naming the entity when there is none.
PcurveGeom EdgePcurve(const TopoDS_Edge& edge, const TopoDS_Face& face, ENTITY* named) {
    // The edge's orientation matters: a seam has two curves on its face, and the orientation picks
    // which one is returned. The call also fills the range in `first` and `last`.
    PcurveGeom g;
    g.curve = BRep_Tool::CurveOnSurface(edge, face, g.first, g.last);
    if (g.curve.IsNull())
        Fail(KERN_NO_GEOMETRY, "an edge of the face has no curve on it", named);
    g.face = face;
    g.edge = edge;
    return g;
}

// The patch of a face: its spline over its parameter box, held along every edge not yet linked.
DmPatch FacePatch(FACE* handle, int tag, std::vector<DmConstraint>& constraints, int patchIndex) {
    // `patchIndex` must be the place the caller will give the patch in `patches`, because the
    // holds made here refer to it before the patch is stored. The holds keep tag 0, so
    // Set_cstrn_behavior, which wants a positive tag, cannot reach them.
    DmPatch p;
    p.tag = tag;
    p.owner = handle;
    p.face = TopoDS::Face(Data(handle).shape);
    // The solve turns its normal by this flag, so a positive pressure pushes along the face's
    // outward normal and not just the surface's.
    p.reversed = p.face.Orientation() == TopAbs_REVERSED;
    p.surface = FaceSplinePatch(p.face, handle);
    // This box is what the unit domain maps onto: (0, 0) is (u0, v0) and (1, 1) is (u1, v1). It is
    // read from the cut surface, so the borders of the two agree exactly.
    p.surface->Bounds(p.u0, p.u1, p.v0, p.v1);
    // Raising the degree keeps the shape but adds poles that can move. A rectangular plane of
    // degree 1 x 1 has 4 poles, all on held borders, so a solve has nothing to move; at 3 x 3 it
    // has 16, of which the 4 inner ones are free. A 2 x 5 patch becomes 3 x 5.
    if (gAutoElevate && (p.surface->UDegree() < 3 || p.surface->VDegree() < 3))
        p.surface->IncreaseDegree(std::max(3, p.surface->UDegree()), std::max(3, p.surface->VDegree()));
    for (TopExp_Explorer e(p.face, TopAbs_EDGE); e.More(); e.Next()) {
        DmConstraint c;
        c.kind = kDmCurve;
        c.behaviour = DM_POSITION_HELD;
        c.patch = patchIndex;
        c.boundary = true;
        // The edge is taken with the orientation the explorer gives it, so a seam, visited once in
        // each direction, gets a hold on both of its sides.
        c.curve = EdgePcurve(TopoDS::Edge(e.Current()), p.face, handle);
        constraints.push_back(c);
    }
    return p;
}

// The edge's curve as a B-spline over the edge's range.
Handle(Geom_BSplineCurve) EdgeSpline(const TopoDS_Edge& edge, ENTITY* named) {
    // The result shares nothing with a spline the edge already has, so the model may insert knots
    // and raise degrees without changing the body.
    double first = 0, last = 0;
    Handle(Geom_Curve) c = EdgeCurve(edge, first, last);
    if (c.IsNull())
        Fail(KERN_NO_GEOMETRY, "the edge has no curve", named);
    Handle(Geom_BSplineCurve) b = Handle(Geom_BSplineCurve)::DownCast(c);
    if (!b.IsNull()) {
        b = Handle(Geom_BSplineCurve)::DownCast(b->Copy());
        // Done before the ends are compared and the curve is cut, so that both work on an ordinary
        // curve with a fixed start and end.
        if (b->IsPeriodic())
            b->SetNotPeriodic();
        // A spline that already ends where the edge ends is left uncut. One over [0, 10] on an
        // edge over [2, 5] is cut to [2, 5].
        if (first > b->FirstParameter() + kKnotTol || last < b->LastParameter() - kKnotTol)
            b->Segment(first, last);
        return b;
    }
    // Trimmed first because a curve such as a line has no ends of its own, and only a bounded
    // piece can be turned into a spline.
    return GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(c, first, last));
}

// The indices of the patches a tag names.
std::vector<size_t> PatchesOf(const DmModel& m, int tag) {
    // Tag -1 names every patch, 1 and 2 both name the first, and other tags must match exactly.
    // With patches tagged 1, 3 and 4, tag 2 gives index 0, tag 4 gives index 2 and -1 gives all
    // three. The result is never empty, so callers may take its front.
    std::vector<size_t> found;
    for (size_t i = 0; i < m.patches.size(); ++i)
        if (tag == -1 || m.patches[i].tag == tag || ((tag == 1 || tag == 2) && i == 0))
            found.push_back(i);
    if (found.empty())
        Fail(KERN_BAD_SIZE, "no patch of the deformable model has that tag", m.root);
    return found;
}

// For calls that work on a single patch: here -1 means the first patch, where in PatchesOf it
// means all of them.
size_t OnePatch(const DmModel& m, int tag) {
    if (tag == -1)
        return 0;
    return PatchesOf(m, tag).front();
}

// Callers use this to leave existing knots alone: inserting one again would raise its multiplicity
// and lower the smoothness there.
bool HasKnotNear(const TColStd_Array1OfReal& knots, double t, double tol) {
    for (int i = knots.Lower(); i <= knots.Upper(); ++i)
        if (std::fabs(knots(i) - t) <= tol)
            return true;
    return false;
}

// The parameters strictly inside (lo, hi) that are no knot yet, each once, in order.
std::vector<double> NewKnots(std::vector<double> at, const TColStd_Array1OfReal& knots, double lo,
                             double hi) {
    // Sorting puts equal parameters side by side, so comparing with the last one kept is enough to
    // drop repeats. Over [0, 1] with knots 0 and 1, the input 0.5, 0, 0.5, 1 gives just 0.5: the
    // ends fail the strict bounds and the second 0.5 is too close to the first.
    std::sort(at.begin(), at.end());
    std::vector<double> out;
    const double tol = kKnotTol * (hi - lo);
    for (double t : at)
        if (t > lo + tol && t < hi - tol && !HasKnotNear(knots, t, tol) &&
            (out.empty() || t - out.back() > tol))
            out.push_back(t);
    return out;
}

// Hands the knots, each once, to one direction's insertion.
template <class Insert>
void InsertKnots(const std::vector<double>& at, Insert&& insert) {
    // With nothing to add, the insertion is not called at all, so a split at existing knots leaves
    // the patch untouched.
    if (at.empty())
        return;
    const int n = static_cast<int>(at.size());
    TColStd_Array1OfReal knots(1, n);
    TColStd_Array1OfInteger mults(1, n);
    // The insertions add to the multiplicity a knot has. NewKnots has removed the existing ones,
    // so each knot ends up with multiplicity 1, which costs the least smoothness.
    mults.Init(1);
    for (int k = 0; k < n; ++k)
        knots(k + 1) = at[k];
    insert(knots, mults);
}

// Checks the two gains that Set_alpha and Set_beta copy, one per direction. NaN and infinity are
// refused along with negative values; zero passes, but a model whose stiffness is all zero fails
// at the solve once it carries a load.
void CheckGains(const double gains[3]) {
    if (!gains || !std::isfinite(gains[0]) || !std::isfinite(gains[1]) || gains[0] < 0 || gains[1] < 0)
        Fail(KERN_BAD_SIZE, "stiffness gains must be 0 or more");
}

// A positive tag from the caller is used as given; 0 or less draws the next number from the model.
// That count starts at 3, because 1 and 2 already name the first patch.
int NewTag(DmModel& m, int tag) {
    return tag > 0 ? tag : m.nextTag++;
}

} // namespace

pcurve::pcurve(std::shared_ptr<PcurveGeom> geom) : geom_(std::move(geom)) {}

// Takes the spline over: the curve is kept, the wrapper is deleted and the caller's pointer
// becomes null. When the spline is missing it fails before that, with nothing deleted. No face is
// set, so the curve counts as lying in the parameters of whichever patch it is later given to.
pcurve::pcurve(bs2_curve& spline, double, const void*, int, int, int, int, int, double)
    : geom_(std::make_shared<PcurveGeom>()) {
    if (!spline || spline->curve.IsNull())
        Fail(KERN_NULL_ENTITY, "a pcurve needs a spline");
    geom_->curve = spline->curve;
    geom_->first = spline->curve->FirstParameter();
    geom_->last = spline->curve->LastParameter();
    bs2_curve_delete(spline);
}

pcurve::~pcurve() = default;

// The caller owns the result and ends it with bs2_curve_delete or by handing it to a pcurve. Every
// failure, from too few points to a coordinate that is not finite, is answered with null and not
// with an error.
bs2_curve bs2_curve_interp(int count, const SPApar_pos* points, const SPApar_vec& start_dir,
                           const SPApar_vec& end_dir, double, double*) {
    if (count < 2 || !points)
        return nullptr;
    Handle(TColgp_HArray1OfPnt2d) through = new TColgp_HArray1OfPnt2d(1, count);
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].u) || !std::isfinite(points[i].v))
            return nullptr;
        through->SetValue(i + 1, gp_Pnt2d(points[i].u, points[i].v));
    }
    try {
        // Neighbouring points closer than the tolerance make this constructor throw, which the
        // handler below turns into null.
        Geom2dAPI_Interpolate interpolate(through, Standard_False, 1e-12);
        const gp_Vec2d start(start_dir.du, start_dir.dv), end(end_dir.du, end_dir.dv);
        // The end directions count only as a pair: if either is zero, both are ignored and the
        // curve chooses its own. When loaded, they are scaled to suit the spacing of the points,
        // so their directions matter more than their lengths.
        if (start.Magnitude() > 1e-14 && end.Magnitude() > 1e-14)
            interpolate.Load(start, end, Standard_True);
        interpolate.Perform();
        if (!interpolate.IsDone())
            return nullptr;
        auto* c = new bs2_curve_def;
        c->curve = interpolate.Curve();
        return c;
    } catch (const Standard_Failure&) {
        return nullptr;
    }
}

void bs2_curve_reparam(double start, double end, bs2_curve curve) {
    // Written as a negation so that a NaN bound is refused too, as is an empty or backward range.
    if (!curve || curve->curve.IsNull() || !(end > start))
        return;
    TColStd_Array1OfReal knots(1, curve->curve->NbKnots());
    curve->curve->Knots(knots);
    // Knots are moved linearly and poles stay put, so the shape is unchanged. Knots 0, 0.25 and 1
    // sent to the range 2 to 6 become 2, 3 and 6.
    BSplCLib::Reparametrize(start, end, knots);
    curve->curve->SetKnots(knots);
}

// Takes the pointer by reference to null it, so a second call does nothing. The curve inside is
// reference counted and lives on in a pcurve that shares it.
void bs2_curve_delete(bs2_curve& curve) {
    delete curve;
    curve = nullptr;
}

// The result belongs to the coedge's data and must not be deleted by the caller. A dead or wrong
// entity, or a coedge without a curve on its face, gives null.
PCURVE* coedge_pcurve(COEDGE* coedge) {
    if (!coedge || coedge->is_dead() || coedge->identity(1) != COEDGE_TYPE)
        return nullptr;
    EntityData& d = Data(coedge);
    // The kept curve is good only while the coedge still has the shape it was made from; once that
    // shape is replaced, the search below runs again.
    if (d.geometry && d.geometry_of.IsEqual(d.shape))
        return static_cast<PCURVE*>(d.geometry.get());
    const ENTITY* root = RootOf(coedge);
    // The face whose loop holds this coedge as it runs there.
    for (TopExp_Explorer f(Data(root).shape, TopAbs_FACE); f.More(); f.Next())
        for (TopoDS_Iterator w(f.Current()); w.More(); w.Next())
            for (TopoDS_Iterator e(w.Value()); e.More(); e.Next()) {
                // IsEqual also compares orientation, which matters here: the neighbouring face
                // holds the same edge running the other way, and IsSame would stop at whichever
                // face came first.
                if (!e.Value().IsEqual(d.shape))
                    continue;
                auto g = std::make_shared<PcurveGeom>();
                const TopoDS_Face face = TopoDS::Face(f.Current());
                g->curve = BRep_Tool::CurveOnSurface(TopoDS::Edge(d.shape), face, g->first, g->last);
                if (g->curve.IsNull())
                    return nullptr;
                g->face = face;
                g->edge = TopoDS::Edge(d.shape);
                // Replaces what was kept for an earlier shape, so a pointer obtained before the
                // coedge's shape changed must not be used after this.
                d.geometry = std::make_unique<PCURVE>(g);
                d.geometry_of = d.shape;
                return static_cast<PCURVE*>(d.geometry.get());
            }
    return nullptr;
}

PCURVE::PCURVE(std::shared_ptr<PcurveGeom> geom) : eq_(std::move(geom)) {}

// The result is always a separate, non-periodic surface cut to the face's parameter box, which the
// model may change freely until it is committed.
Handle(Geom_BSplineSurface) FaceSplinePatch(const TopoDS_Face& face, ENTITY* named) {
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    Handle(Geom_Surface) s = BRep_Tool::Surface(face);
    if (s.IsNull())
        Fail(KERN_NO_GEOMETRY, "the face has no surface", named);
    if (u1 - u0 <= kKnotTol || v1 - v0 <= kKnotTol)
        Fail(KERN_BAD_SIZE, "the face has no area in its surface's parameters", named);
    // Unwrapped so that the type tests below see the surface underneath; the cut to the face's box
    // is made again at the end.
    if (auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(s))
        s = trimmed->BasisSurface();
    Handle(Geom_BSplineSurface) b = Handle(Geom_BSplineSurface)::DownCast(s);
    // Copied because BRep_Tool may hand out the body's own surface, and the unwinding and cutting
    // below change the surface in place.
    if (!b.IsNull())
        b = Handle(Geom_BSplineSurface)::DownCast(b->Copy());
    else if (s->IsKind(STANDARD_TYPE(Geom_BezierSurface)))
        b = GeomConvert::SurfaceToBSplineSurface(s);
    else if (s->IsKind(STANDARD_TYPE(Geom_Plane)))
        b = GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(s, u0, u1, v0, v1));
    else {
        // Other surfaces are approximated in their own parameters, so that the face's pcurves still fit.
        GeomConvert_ApproxSurface approx(new Geom_RectangularTrimmedSurface(s, u0, u1, v0, v1), 1e-7,
                                         GeomAbs_C2, GeomAbs_C2, 9, 9, 100, 0);
        // An approximation is built over the face's box from the start, so it returns straight
        // away and skips the cutting below.
        if (!approx.HasResult())
            Fail(KERN_FAILED, "the face's surface has no spline form", named);
        return approx.Surface();
    }
    // Periodicity goes before the bounds are read, since the cut is worked out against those
    // bounds.
    if (b->IsUPeriodic())
        b->SetUNotPeriodic();
    if (b->IsVPeriodic())
        b->SetVNotPeriodic();
    double bu0 = 0, bu1 = 0, bv0 = 0, bv1 = 0;
    b->Bounds(bu0, bu1, bv0, bv1);
    // The face's box may reach slightly past the spline, and a spline cannot be cut outside its
    // own range. Over a surface range of 0 to 10, a face box of -0.1 to 10.1 is brought back to 0
    // to 10 and needs no cut, while 2 to 4.5 cuts the surface to that piece.
    u0 = std::max(u0, bu0), u1 = std::min(u1, bu1), v0 = std::max(v0, bv0), v1 = std::min(v1, bv1);
    if (u0 > bu0 + kKnotTol || u1 < bu1 - kKnotTol || v0 > bv0 + kKnotTol || v1 < bv1 - kKnotTol)
        b->Segment(u0, u1, v0, v1);
    return b;
}

ATTRIB_DM2ACIS::ATTRIB_DM2ACIS(ENTITY* owner, std::unique_ptr<DmModel> model)
    : ATTRIB(owner), model_(std::move(model)) {}
ATTRIB_DM2ACIS::~ATTRIB_DM2ACIS() = default;

// Returns the number of parameter directions: 2 for a face, 1 for an edge, 0 with `error` at -1
// for an unknown tag, which is reported here and not raised. Elements are the spans between
// distinct knots, so 3 knots along u and 2 along v give 2 x 1. Tag -1 means the first patch.
int ATTRIB_DM2ACIS::Get_elem_count(int& error, int counts[2], int tag) {
    error = 0;
    counts[0] = counts[1] = 0;
    const DmModel& m = *model_;
    size_t i = 0;
    for (; i < m.patches.size(); ++i)
        if (m.patches[i].tag == tag || ((tag == 1 || tag == 2 || tag == -1) && i == 0))
            break;
    if (i == m.patches.size()) {
        error = -1;
        return 0;
    }
    const DmPatch& p = m.patches[i];
    if (!p.surface.IsNull()) {
        counts[0] = p.surface->NbUKnots() - 1;
        counts[1] = p.surface->NbVKnots() - 1;
        return 2;
    }
    counts[0] = p.curve->NbKnots() - 1;
    counts[1] = 1;
    return 1;
}

// Points are in the unit domain, and each adds a knot line right across the patch in both
// directions. The shape stays the same; the patch gains poles and so can bend more locally. Points
// on a border or outside the patch add nothing.
void ATTRIB_DM2ACIS::Split_dmod(int, int count, const SPApar_pos points[], int tag) {
    if (count < 0 || (count > 0 && !points))
        Fail(KERN_BAD_SIZE, "split points are missing", entity());
    for (size_t i : PatchesOf(*model_, tag)) {
        DmPatch& p = model_->patches[i];
        if (p.surface.IsNull())
            Fail(KERN_WRONG_TYPE, "an edge's model splits at single parameters", entity());
        std::vector<double> us, vs;
        for (int k = 0; k < count; ++k) {
            // Unit values are stretched onto the patch's box: with u0 = 2 and u1 = 6, a value of
            // 0.25 becomes 3.
            us.push_back(p.u0 + points[k].u * (p.u1 - p.u0));
            vs.push_back(p.v0 + points[k].v * (p.v1 - p.v0));
        }
        TColStd_Array1OfReal ku(1, p.surface->NbUKnots()), kv(1, p.surface->NbVKnots());
        p.surface->UKnots(ku);
        p.surface->VKnots(kv);
        // All of a direction's knots go in at once.
        const std::vector<double> newU = NewKnots(us, ku, p.u0, p.u1), newV = NewKnots(vs, kv, p.v0, p.v1);
        InsertKnots(newU, [&](const TColStd_Array1OfReal& knots, const TColStd_Array1OfInteger& mults) {
            p.surface->InsertUKnots(knots, mults, 0.0, Standard_True);
        });
        InsertKnots(newV, [&](const TColStd_Array1OfReal& knots, const TColStd_Array1OfInteger& mults) {
            p.surface->InsertVKnots(knots, mults, 0.0, Standard_True);
        });
    }
}

void ATTRIB_DM2ACIS::Split_dmod(int, int count, const double params[], int tag) {
    if (count < 0 || (count > 0 && !params))
        Fail(KERN_BAD_SIZE, "split parameters are missing", entity());
    for (size_t i : PatchesOf(*model_, tag)) {
        DmPatch& p = model_->patches[i];
        if (p.curve.IsNull())
            Fail(KERN_WRONG_TYPE, "a face's model splits at parameter pairs", entity());
        for (int k = 0; k < count; ++k) {
            const double t = p.u0 + params[k] * (p.u1 - p.u0);
            // Knots are read again on each pass because the insertion below changes them; this is
            // also what makes a parameter given twice count once.
            TColStd_Array1OfReal knots(1, p.curve->NbKnots());
            p.curve->Knots(knots);
            if (t > p.u0 + kKnotTol && t < p.u1 - kKnotTol &&
                !HasKnotNear(knots, t, kKnotTol * (p.u1 - p.u0)))
                p.curve->InsertKnot(t, 1, 0.0);
        }
    }
}

// Adds one degree in every direction without changing the shape: a curve of degree 3 with one span
// goes from 4 poles to 5.
void ATTRIB_DM2ACIS::Elevate_dmod_degree(int tag, int) {
    for (size_t i : PatchesOf(*model_, tag)) {
        DmPatch& p = model_->patches[i];
        const int limit = Geom_BSplineSurface::MaxDegree();
        if (!p.surface.IsNull()) {
            if (p.surface->UDegree() >= limit || p.surface->VDegree() >= limit)
                Fail(KERN_BAD_SIZE, "the patch's degree is at its limit", entity());
            p.surface->IncreaseDegree(p.surface->UDegree() + 1, p.surface->VDegree() + 1);
        } else {
            if (p.curve->Degree() >= limit)
                Fail(KERN_BAD_SIZE, "the curve's degree is at its limit", entity());
            p.curve->IncreaseDegree(p.curve->Degree() + 1);
        }
    }
}

void ATTRIB_DM2ACIS::Get_degree(int degrees[2], int tag) {
    const DmPatch& p = model_->patches[OnePatch(*model_, tag)];
    if (!p.surface.IsNull()) {
        degrees[0] = p.surface->UDegree();
        degrees[1] = p.surface->VDegree();
    } else {
        degrees[0] = degrees[1] = p.curve->Degree();
    }
}

// Degrees only go up: asking for 4 x 4 on a 3 x 5 patch gives 4 x 5. The limit is checked before
// the first patch is touched. An edge's curve takes `degree_u`.
void ATTRIB_DM2ACIS::Set_dmod_degree(int tag, int degree_u, int degree_v) {
    const int limit = Geom_BSplineSurface::MaxDegree();
    if (degree_u > limit || degree_v > limit)
        Fail(KERN_BAD_SIZE, "a degree above the limit was asked for", entity());
    for (size_t i : PatchesOf(*model_, tag)) {
        DmPatch& p = model_->patches[i];
        if (!p.surface.IsNull())
            p.surface->IncreaseDegree(std::max(degree_u, p.surface->UDegree()),
                                      std::max(degree_v, p.surface->VDegree()));
        else
            p.curve->IncreaseDegree(std::max(degree_u, p.curve->Degree()));
    }
}

// The resistance to stretching along u and v. The gains are checked before any patch is written,
// so a refused call changes nothing.
void ATTRIB_DM2ACIS::Set_alpha(Domain_dim, const double alpha[3], int tag) {
    CheckGains(alpha);
    for (size_t i : PatchesOf(*model_, tag))
        std::copy(alpha, alpha + 2, model_->patches[i].alpha);
}

// The resistance to bending along u and v. The solve weights the mixed derivative with the mean of
// the two, so 100 and 300 give 200 there.
void ATTRIB_DM2ACIS::Set_beta(Domain_dim, const double beta[3], int tag) {
    CheckGains(beta);
    for (size_t i : PatchesOf(*model_, tag))
        std::copy(beta, beta + 2, model_->patches[i].beta);
}

// The constraint keeps `boundary` false, which separates it from the model's own edge holds:
// api_dm_add_multi_face leaves it in place when it turns a shared edge into a link.
int ATTRIB_DM2ACIS::Add_crv_cstrn(Domain_dim, const pcurve* curve, int behaviour, int patch_tag, int tag) {
    if (!curve)
        Fail(KERN_NULL_ENTITY, "a curve constraint needs a pcurve", entity());
    DmConstraint c;
    c.kind = kDmCurve;
    c.behaviour = behaviour;
    c.patch = static_cast<int>(OnePatch(*model_, patch_tag));
    if (model_->patches[c.patch].surface.IsNull())
        Fail(KERN_WRONG_TYPE, "curve constraints lie on faces", entity());
    c.curve = curve->geom();
    // A coedge of a neighbouring face names the edge: its curve on this face is the one that counts.
    const TopoDS_Face& face = model_->patches[c.patch].face;
    // A curve without a face is taken to be in this patch's parameters already. IsSame ignores
    // orientation, so a reversed use of the same face still matches.
    if (!c.curve.face.IsNull() && !c.curve.face.IsSame(face)) {
        bool bounds = false;
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More() && !bounds; e.Next())
            bounds = e.Current().IsSame(c.curve.edge);
        if (!bounds)
            Fail(KERN_WRONG_TYPE, "the curve does not lie on the model's face", entity());
        // The curve from the other face is in that face's parameters, which mean nothing on this
        // patch, so the edge's curve here replaces it.
        c.curve = EdgePcurve(c.curve.edge, face, entity());
    }
    c.tag = NewTag(*model_, tag);
    model_->constraints.push_back(c);
    return c.tag;
}

// Turns a surface parameter pair into the unit domain, in place, the reverse of the mapping in
// Split_dmod: with u0 = 2 and u1 = 6, u = 3 becomes 0.25. Nothing is clamped, so a pair outside
// the patch comes out below 0 or above 1.
void ATTRIB_DM2ACIS::Scale_par_pos_from_dmod(Domain_dim, SPApar_pos& position, int patch_tag) {
    const DmPatch& p = model_->patches[OnePatch(*model_, patch_tag)];
    if (p.surface.IsNull())
        Fail(KERN_WRONG_TYPE, "parameter pairs lie on faces", entity());
    position = SPApar_pos((position.u - p.u0) / (p.u1 - p.u0), (position.v - p.v0) / (p.v1 - p.v0));
}

// Without a position the point is held where the patch lies when it is solved; with one, the solve
// pulls the patch there.
int ATTRIB_DM2ACIS::Add_pt_cstrn(Domain_dim, const SPApar_pos& point, const SPAposition* position,
                                 int behaviour, int patch_tag, int tag) {
    DmConstraint c;
    c.kind = kDmPoint;
    c.behaviour = behaviour;
    c.patch = static_cast<int>(OnePatch(*model_, patch_tag));
    if (model_->patches[c.patch].surface.IsNull())
        Fail(KERN_WRONG_TYPE, "point constraints lie on faces", entity());
    const double tol = 1e-9;
    // The negated test refuses NaN as well. The small margin admits rounding from a conversion to
    // the unit domain, and the clamp then removes it: 1 + 5e-10 is stored as 1, while 1.01 is
    // refused.
    if (!(point.u >= -tol && point.u <= 1 + tol && point.v >= -tol && point.v <= 1 + tol))
        Fail(KERN_BAD_SIZE, "a point constraint lies outside the patch", entity());
    c.low = SPApar_pos(std::clamp(point.u, 0.0, 1.0), std::clamp(point.v, 0.0, 1.0));
    if (position) {
        c.placed = true;
        c.target = gp_XYZ(position->x(), position->y(), position->z());
    }
    c.tag = NewTag(*model_, tag);
    model_->constraints.push_back(c);
    return c.tag;
}

void ATTRIB_DM2ACIS::Set_pt_xyz(int tag, int which, const SPAposition& position, const SPAtransf* transf, int,
                                int) {
    if (which != 0)
        Fail(KERN_BAD_SIZE, "only a point constraint's position can be set", entity());
    // The transform is applied before the check, so what is tested is the point that will be
    // stored and compared with the patch.
    const SPAposition placed = transf ? position * *transf : position;
    if (!std::isfinite(placed.x()) || !std::isfinite(placed.y()) || !std::isfinite(placed.z()))
        Fail(KERN_BAD_SIZE, "a point constraint's position must be a number", entity());
    for (DmConstraint& c : model_->constraints)
        if (c.tag == tag && c.kind == kDmPoint) {
            // This also turns a point that was held where it lay into one with a target. The patch
            // moves only at the next solve.
            c.placed = true;
            c.target = gp_XYZ(placed.x(), placed.y(), placed.z());
            return;
        }
    Fail(KERN_BAD_SIZE, "no point constraint of the deformable model has that tag", entity());
}

// Unlike Add_crv_cstrn, a curve that belongs to another face is refused and not exchanged for the
// edge's curve here. The solve pairs the two curves by fraction of their ranges, so their
// directions must agree.
int ATTRIB_DM2ACIS::Add_crv_load(const pcurve* curve, bs3_curve target, const void*, const void*, const void*,
                                 int patch_tag, double gain, int, int tag) {
    if (!curve || !target || target->curve.IsNull())
        Fail(KERN_NULL_ENTITY, "a curve load needs a pcurve and a curve", entity());
    if (!std::isfinite(gain))
        Fail(KERN_BAD_SIZE, "a curve load's gain must be a number", entity());
    DmCurveLoad l;
    l.patch = static_cast<int>(OnePatch(*model_, patch_tag));
    if (model_->patches[l.patch].surface.IsNull())
        Fail(KERN_WRONG_TYPE, "curve loads lie on faces", entity());
    l.curve = curve->geom();
    if (!l.curve.face.IsNull() && !l.curve.face.IsSame(model_->patches[l.patch].face))
        Fail(KERN_WRONG_TYPE, "the curve does not lie on the model's face", entity());
    // The load keeps its own copy, so later changes to the caller's curve do not reach the model.
    l.target = Handle(Geom_BSplineCurve)::DownCast(target->curve->Copy());
    l.gain = gain;
    l.tag = NewTag(*model_, tag);
    model_->curveLoads.push_back(l);
    return l.tag;
}

// Any two opposite corners will do: (0.8, 0.2) and (0.3, 0.6) are stored as (0.3, 0.2) and (0.8,
// 0.6). The solve fixes every pole whose influence reaches into the rectangle, so the surface
// inside stays put and some of its surroundings stiffen with it.
int ATTRIB_DM2ACIS::Add_area_cstrn(const SPApar_pos& low, const SPApar_pos& high, int, int patch_tag,
                                   int tag) {
    DmConstraint c;
    c.kind = kDmArea;
    c.patch = static_cast<int>(OnePatch(*model_, patch_tag));
    c.low = SPApar_pos(std::min(low.u, high.u), std::min(low.v, high.v));
    c.high = SPApar_pos(std::max(low.u, high.u), std::max(low.v, high.v));
    c.tag = NewTag(*model_, tag);
    model_->constraints.push_back(c);
    return c.tag;
}

int ATTRIB_DM2ACIS::Add_dist_press(double value, const SPApar_pos* low, const SPApar_pos* high, int patch_tag,
                                   int tag) {
    if (!std::isfinite(value))
        Fail(KERN_BAD_SIZE, "a pressure must be a number", entity());
    DmLoad l;
    l.pressure = value;
    // Here -1 is stored as it is and means all patches, including faces that join the model after
    // the load was added.
    l.patch = patch_tag == -1 ? -1 : static_cast<int>(OnePatch(*model_, patch_tag));
    // The rectangle needs both corners; with one or none the pressure covers the whole patch.
    if (low && high) {
        l.bounded = true;
        l.low = SPApar_pos(std::min(low->u, high->u), std::min(low->v, high->v));
        l.high = SPApar_pos(std::max(low->u, high->u), std::max(low->v, high->v));
    }
    l.tag = NewTag(*model_, tag);
    model_->loads.push_back(l);
    return l.tag;
}

void ATTRIB_DM2ACIS::Set_cstrn_behavior(int tag, int behaviour) {
    // The tag must be positive because the model's own edge holds all carry 0. Links have tags
    // too, so this is how one is given the tangent bit; the change takes effect at the next solve.
    for (DmConstraint& c : model_->constraints)
        if (c.tag == tag && tag > 0) {
            c.behaviour = behaviour;
            return;
        }
    Fail(KERN_BAD_SIZE, "no constraint of the deformable model has that tag", entity());
}

// Works from the poles as they are now and adds the displacement to them, so solving again with a
// pressure in place pushes the patch further. A model of a bare edge has nothing to solve.
void ATTRIB_DM2ACIS::Solve_dmod(int, int) {
    SolveDmModel(*model_);
}

outcome api_dm_auto_elevate(logical on) {
    gAutoElevate = on != 0;
    return outcome();
}

logical dm_auto_elevate() {
    return gAutoElevate ? 1 : 0;
}

// Each call builds a new model from the entity's present shape. The attribute is made last, so a
// failure on the way leaves `attrib` null and nothing attached.
outcome api_dm_get_attrib_dm2acis(ENTITY* entity, ATTRIB_DM2ACIS*& attrib) {
    attrib = nullptr;
    return Guarded([&] {
        CheckEntity(entity);
        auto model = std::make_unique<DmModel>();
        model->root = RootOf(entity);
        if (is_FACE(entity)) {
            if (model->root == entity)
                Fail(KERN_WRONG_TYPE, "only a face of a body has a deformable model", entity);
            model->patches.push_back(FacePatch(static_cast<FACE*>(entity), 1, model->constraints, 0));
        } else if (is_EDGE(entity)) {
            if (model->root != entity)
                Fail(KERN_NOT_AVAILABLE, "only a bare edge has a deformable model", entity);
            DmPatch p;
            p.tag = 1;
            p.owner = entity;
            p.edge = TopoDS::Edge(Data(entity).shape);
            p.curve = EdgeSpline(p.edge, entity);
            // Taken from the finished spline, so that split parameters from 0 to 1 run over
            // exactly the curve that is changed.
            p.u0 = p.curve->FirstParameter();
            p.u1 = p.curve->LastParameter();
            if (gAutoElevate && p.curve->Degree() < 3)
                p.curve->IncreaseDegree(3);
            model->patches.push_back(p);
        } else {
            Fail(KERN_WRONG_TYPE, "a face or an edge was expected", entity);
        }
        attrib = new ATTRIB_DM2ACIS(entity, std::move(model));
    });
}

// Adding a four-edged face that shares one edge with a four-edged face already there leaves 3
// holds from each and 1 link. In a new model the patch gets tag 3, the link tag 4, and `links` is
// 1.
outcome api_dm_add_multi_face(ATTRIB_DM2ACIS* attrib, FACE* face, int& tag, int& links) {
    tag = 0;
    links = 0;
    return Guarded([&] {
        if (!attrib)
            Fail(KERN_NULL_ENTITY, "no deformable model was given");
        CheckEntity(face);
        if (!is_FACE(face))
            Fail(KERN_WRONG_TYPE, "a face was expected", face);
        DmModel& m = attrib->model();
        if (RootOf(face) != m.root || m.patches.front().surface.IsNull())
            Fail(KERN_WRONG_TYPE, "the face is not of the model's body", face);
        // A face already in the model is answered with its own patch's tag.
        for (const DmPatch& p : m.patches)
            if (p.owner == face) {
                tag = p.tag;
                return;
            }
        // The place the patch will have once it is stored at the end; its holds and links use this
        // number before then, so nothing else may be added to `patches` in between.
        const int index = static_cast<int>(m.patches.size());
        std::vector<DmConstraint> own;
        DmPatch patch = FacePatch(face, m.nextTag++, own, index);
        // Each edge this face shares with a face of the model becomes a link in place of both faces'
        // holds on it.
        for (DmConstraint& c : own) {
            int shared = -1;
            for (size_t k = 0; k < m.constraints.size(); ++k) {
                const DmConstraint& held = m.constraints[k];
                // Only the model's own edge holds qualify. A curve constraint the caller put on
                // the same edge stays, and an edge that is already a link is not matched again.
                if (held.kind == kDmCurve && held.boundary && held.curve.edge.IsSame(c.curve.edge)) {
                    shared = static_cast<int>(k);
                    break;
                }
            }
            if (shared < 0) {
                m.constraints.push_back(c);
                continue;
            }
            // Copied before the erase, which would leave a reference dangling. The copy keeps the
            // first face's patch index and curve, to which the second face's are added.
            DmConstraint link = m.constraints[shared];
            m.constraints.erase(m.constraints.begin() + shared);
            link.kind = kDmLink;
            link.boundary = false;
            // In a link this asks that both faces move equally along the edge. Neither side's
            // poles are fixed any more, so the edge itself can move with them.
            link.behaviour = DM_POSITION_BIT;
            link.other = index;
            link.otherCurve = c.curve;
            link.tag = m.nextTag++;
            m.constraints.push_back(link);
            // The attribute marks the edge with the link's tag, and removing the model looks for
            // it there.
            if (ENTITY* edge = HandleOf(m.root, c.curve.edge, kEdge))
                new ATTRIB_LINK_CSTRN(edge, attrib, link.tag);
            ++links;
        }
        m.patches.push_back(patch);
        tag = patch.tag;
    });
}

outcome api_dm_remove_attrib_dm2acis(ATTRIB_DM2ACIS* attrib) {
    return Guarded([&] {
        if (!attrib)
            Fail(KERN_NULL_ENTITY, "no deformable model was given");
        const ENTITY* root = attrib->model().root;
        // The links go before the model because they are recognised by pointing at it. Links of
        // other models on the same edges are left alone. No patch is written into the body here,
        // so changes that were not committed are dropped.
        if (root && Data(root).topology)
            for (ENTITY* edge : Data(root).topology->lists[kEdge])
                for (ATTRIB* a = edge->attrib(); a;) {
                    // Read before the attribute is lost, since afterwards its place in the chain
                    // cannot be relied on.
                    ATTRIB* next = a->next();
                    if (a->identity(2) == ATTRIB_LINK_CSTRN_TYPE &&
                        static_cast<ATTRIB_LINK_CSTRN*>(a)->model() == attrib)
                        a->lose();
                    a = next;
                }
        attrib->lose();
    });
}

outcome api_dm_remove_dm_attributes(ENTITY* entity) {
    return Guarded([&] {
        CheckEntity(entity);
        // An owner that ends up in the list twice does no harm: the second walk finds its
        // attributes already gone.
        std::vector<ENTITY*> owners = {entity};
        if (Data(entity).topology || is_FACE(entity)) {
            ENTITY_LIST faces, edges;
            api_get_faces(entity, faces);
            api_get_edges(entity, edges);
            for (int i = 0; i < faces.count(); ++i)
                owners.push_back(faces[i]);
            for (int i = 0; i < edges.count(); ++i)
                owners.push_back(edges[i]);
        }
        // Models first, each taking its links along; then any link left behind.
        for (ENTITY* owner : owners)
            for (ATTRIB* a = owner->attrib(); a;) {
                ATTRIB* next = a->next();
                if (a->identity(2) == ATTRIB_DM2ACIS_TYPE) {
                    api_dm_remove_attrib_dm2acis(static_cast<ATTRIB_DM2ACIS*>(a));
                    // Removing a model can also take links from this same owner, perhaps the very
                    // one saved in `next`, so the walk starts again from the head. It ends because
                    // each restart has one model fewer.
                    next = owner->attrib();
                }
                a = next;
            }
        // What remains are links whose model sits on an owner outside the list, such as those on
        // the edges of the given face made by a model on its neighbour.
        for (ENTITY* owner : owners)
            for (ATTRIB* a = owner->attrib(); a;) {
                ATTRIB* next = a->next();
                if (a->identity(2) == ATTRIB_LINK_CSTRN_TYPE)
                    a->lose();
                a = next;
            }
    });
}
