// Curve equations, curve edges of every construction, and the spline library, over the engine's
// B-spline curves and their converters.
#include "Kernel/KernelPrivate.h"

#include <Approx_CurvilinearParameter.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BSplCLib.hxx>
#include <Extrema_ExtPC.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeCircle.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>
#include <gp_Lin.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <vector>

namespace {

// A new bare edge on the curve between the parameters.
EDGE* NewCurveEdge(const Handle(Geom_Curve) & c, double first, double last) {
    // The maker refuses, for one, a range that leaves the bounds of a non-periodic curve. Fail
    // does not return, so Edge is asked only of a finished maker.
    BRepBuilderAPI_MakeEdge make(c, first, last);
    if (!make.IsDone())
        Fail(KERN_FAILED, "the engine made no edge of the curve");
    return NewBareEdge(make.Edge());
}

// Takes the curve's natural range, so it suits splines and full circles (0 to a whole turn). A
// line has no finite range of its own and must go through the form with explicit parameters.
EDGE* NewCurveEdge(const Handle(Geom_Curve) & c) {
    return NewCurveEdge(c, c->FirstParameter(), c->LastParameter());
}

// Trims only when it has to: a spline over 0 to 1 asked for 0 to 1 goes to the converter as it is,
// asked for 0 to 0.5 it is cut first. Lines and conics are trimmed whatever the range, since the
// converter needs a bounded curve.
Handle(Geom_BSplineCurve) SplineOf(const Handle(Geom_Curve) & c, double first, double last) {
    Handle(Geom_Curve) bounded = c;
    if (!c->IsKind(STANDARD_TYPE(Geom_BSplineCurve)) || first > c->FirstParameter() ||
        last < c->LastParameter())
        bounded = new Geom_TrimmedCurve(c, first, last);
    return GeomConvert::CurveToBSplineCurve(bounded);
}

// Joins `next` onto `joined` when they meet end to end within the tolerance; false when they do not.
bool Append(GeomConvert_CompCurveToBSplineCurve& joined, const Handle(Geom_BSplineCurve) & next, double tol) {
    // The last argument decides the case where `next` touches both ends of the chain, as the piece
    // that closes a loop does: it then goes after the end and not before the start.
    return joined.Add(next, tol, Standard_True);
}

void CheckFiniteAll(const SPAposition* points, int count, const char* what) {
    for (int i = 0; i < count; ++i)
        CheckFinite(points[i], what);
}

// Points the curve of an edge at the edge's current shape; an edge without a curve of its own leaves
// nothing to evaluate.
void Follow(CurveGeom& g, const TopoDS_Shape& edge) {
    // Anything that is not an edge leaves `g` exactly as it was, including what an earlier call
    // loaded.
    if (edge.IsNull() || edge.ShapeType() != TopAbs_EDGE)
        return;
    double first = 0, last = 0;
    Handle(Geom_Curve) c = EdgeCurve(edge, first, last);
    // Clearing `source` is what marks the geometry as empty: the evaluators test it and answer
    // with default values, and curve::geom tries again at its next call.
    if (c.IsNull()) {
        g.edgeAdaptor = GeomAdaptor_Curve();
        g.source.Nullify();
        g.first = g.last = 0;
        return;
    }
    g.edgeAdaptor.Load(c, first, last);
    g.first = g.edgeAdaptor.FirstParameter();
    g.last = g.edgeAdaptor.LastParameter();
    // Set last, once the adaptor is loaded, because a non-null source tells every evaluator that
    // the adaptor can be used.
    g.source = edge;
}

} // namespace

// The checks run from the general to the particular: a live entity, then an edge, then an edge
// with a curve, each with its own error code. The result is a reference to the shape the edge
// holds, not a copy.
const TopoDS_Edge& CurveEdgeOf(const EDGE* edge) {
    CheckEntity(edge);
    if (!is_EDGE(edge))
        Fail(KERN_WRONG_TYPE, "an edge was expected", const_cast<EDGE*>(edge));
    if (!edge->geometry())
        Fail(KERN_NO_GEOMETRY, nullptr, const_cast<EDGE*>(edge));
    return TopoDS::Edge(Data(edge).shape);
}

// Gives the curve where the edge really lies. The engine keeps curve and location apart, so a
// location other than identity is applied here, which makes a new curve. Without one the handle is
// the edge's own curve, and a caller must copy it before changing it, as trans_curve does. A null
// result means the edge has no curve in space.
Handle(Geom_Curve) EdgeCurve(const TopoDS_Shape& edge, double& first, double& last) {
    TopLoc_Location location;
    Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(edge), location, first, last);
    if (c.IsNull())
        return c;
    if (!location.IsIdentity())
        c = Handle(Geom_Curve)::DownCast(c->Transformed(location.Transformation()));
    return c;
}

// Holds the handle it is given without copying the spline, so callers that need an independent
// curve copy it first. The new holder is released with bs3_curve_delete.
bs3_curve NewBs3(const Handle(Geom_BSplineCurve) & curve) {
    auto* c = new bs3_curve_def;
    c->curve = curve;
    return c;
}

// A null pointer and a holder without a spline fail alike. The reference returned lives no longer
// than `c`.
const Handle(Geom_BSplineCurve) & Bs3Of(bs3_curve c) {
    if (!c || c->curve.IsNull())
        Fail(KERN_NULL_ENTITY, "no spline curve was given");
    return c->curve;
}

// ---- Curve equations ----

curve::curve(const ENTITY* edge, int type) : edge_(edge), type_(type), geom_(std::make_shared<CurveGeom>()) {}

// A curve made this way has no edge to follow: it evaluates the geometry passed in, as the results
// of trans_curve do.
curve::curve(std::shared_ptr<CurveGeom> geom, int type) : type_(type), geom_(std::move(geom)) {}

curve::~curve() = default;

// Loads from the edge only while nothing has been loaded. After that the same geometry is returned
// however the edge's shape changes, until Follow is run again, as CURVE::set_type does.
CurveGeom& curve::geom() const {
    // An edge's curve is brought up to date by EDGE::geometry whenever the edge's shape changed, so
    // evaluation loops pay for no check here.
    if (edge_ && geom_->source.IsNull())
        Follow(*geom_, Data(edge_).shape);
    return *geom_;
}

// A curve with neither geometry of its own nor a loaded edge gives the default point instead of an
// error. The other evaluators make the same test before they touch the adaptor, which would have
// nothing to evaluate.
SPAposition curve::eval_position(double t) const {
    const CurveGeom& g = geom();
    if (!g.own && g.source.IsNull())
        return SPAposition();
    return Pos(g.Adaptor().Value(t));
}

// Derivatives are by the curve's parameter and so not of unit length. `second` may be null, and
// the engine is then asked for the first derivative only.
void curve::eval(double t, SPAposition& position, SPAvector& first, SPAvector* second) const {
    const CurveGeom& g = geom();
    if (!g.own && g.source.IsNull()) {
        position = SPAposition();
        first = SPAvector();
        if (second)
            *second = SPAvector();
        return;
    }
    gp_Pnt p;
    gp_Vec d1, d2;
    if (second) {
        g.Adaptor().D2(t, p, d1, d2);
        *second = SVec(d2);
    } else {
        g.Adaptor().D1(t, p, d1);
    }
    position = Pos(p);
    first = SVec(d1);
}

// The result points towards the centre of curvature and its length is one over the radius. On a
// circle of radius 2 at angle 0 the derivatives are (0, 2) and (-2, 0), the squared speed is 4,
// nothing is taken off the second derivative, and the result is (-0.5, 0).
SPAvector curve::eval_curvature(double t) const {
    SPAposition p;
    SPAvector d1, d2;
    eval(t, p, d1, &d2);
    // Where the curve all but stops (speed under 1e-12) the division below would blow up, so the
    // curvature is given as a zero vector, the same answer as for a straight stretch.
    double speed2 = d1 % d1;
    if (speed2 < 1e-24)
        return SPAvector();
    // The part of the second derivative across the curve, over the squared speed.
    SPAvector across = d2 - ((d2 % d1) / speed2) * d1;
    return (1.0 / speed2) * across;
}

// The length is signed: with `t1` before `t0` it is negative, so a half circle of radius 2
// measured from pi back to 0 gives -2 pi. An engine failure gives 0, which a caller cannot tell
// from an empty range.
double curve::length(double t0, double t1, logical) const {
    const CurveGeom& g = geom();
    if (!g.own && g.source.IsNull())
        return 0;
    if (t0 == t1)
        return 0;
    try {
        return GCPnts_AbscissaPoint::Length(g.Adaptor(), t0, t1, 1e-9) * (t1 < t0 ? -1 : 1);
    } catch (const Standard_Failure&) {
        return 0;
    }
}

bool curve::point_perp(const SPAposition& point, SPAposition& foot) const {
    SPAparameter unused;
    return point_perp(point, foot, unused);
}

// Finds the nearest point among the perpendicular feet and the two ends, so the foot need not be
// perpendicular. For a line from (0, 0) to (10, 0) and the point (12, 3) there is no foot within
// the range; the squared distances to the ends are 153 and 13, and the answer is (10, 0) at
// parameter 10. Of equal distances the first one met is kept. `foot` and `param` mean something
// only when the result is true.
bool curve::point_perp(const SPAposition& point, SPAposition& foot, SPAparameter& param) const {
    const CurveGeom& g = geom();
    if (!g.own && g.source.IsNull())
        return false;
    try {
        const Adaptor3d_Curve& a = g.Adaptor();
        Extrema_ExtPC extrema(Pnt(point), a, a.FirstParameter(), a.LastParameter());
        // Negative stands for "nothing found yet", which no squared distance can be.
        double best = -1;
        if (extrema.IsDone())
            for (int i = 1; i <= extrema.NbExt(); ++i)
                if (best < 0 || extrema.SquareDistance(i) < best) {
                    best = extrema.SquareDistance(i);
                    foot = Pos(extrema.Point(i).Value());
                    param = extrema.Point(i).Parameter();
                }
        // The ends count too: the nearest point of a bounded curve may be one of them.
        for (double t : {a.FirstParameter(), a.LastParameter()}) {
            gp_Pnt end = a.Value(t);
            double d = end.SquareDistance(Pnt(point));
            if (best < 0 || d < best) {
                best = d;
                foot = Pos(end);
                param = t;
            }
        }
        return best >= 0;
    } catch (const Standard_Failure&) {
        return false;
    }
}

// Walks `length` along the curve from `start`, backwards when it is negative, and stops at the
// curve's end. A line over 0 to 10 with start 4 and length 9 solves to 13, which is outside; only
// 6 is available, so the result is 10. With length -5 only 4 is available and the result is 0.
// Failure and a missing curve both return `start`.
double curve::length_param(double start, double length) const {
    const CurveGeom& g = geom();
    if (!g.own && g.source.IsNull())
        return start;
    const Adaptor3d_Curve& a = g.Adaptor();
    try {
        // The solve covers only the length asked for; the length to the curve's end, a whole
        // integration, is asked only when the solve found no parameter within the curve.
        GCPnts_AbscissaPoint along(1e-9, a, length, start);
        if (along.IsDone() && along.Parameter() >= a.FirstParameter() &&
            along.Parameter() <= a.LastParameter())
            return along.Parameter();
        const double available =
            length >= 0 ? this->length(start, a.LastParameter()) : this->length(a.FirstParameter(), start);
        if (std::fabs(length) >= std::fabs(available))
            return length >= 0 ? a.LastParameter() : a.FirstParameter();
        // Reached when the length fits on the curve but the solve gave no parameter within its
        // range; such a parameter is passed on unclamped.
        return along.IsDone() ? along.Parameter() : start;
    } catch (const Standard_Failure&) {
        return start;
    }
}

// This is the range of the underlying geometry. A range set with `limit` does not show here.
void curve::param_range(double& start, double& end) const {
    const CurveGeom& g = geom();
    start = g.first;
    end = g.last;
}

double curve::param_start() const {
    return geom().first;
}

double curve::param_end() const {
    return geom().last;
}

// Returns a new curve that the caller owns, or null when there is nothing to transform. All work
// is done on a copy, so neither this curve nor its edge moves. The order matters: transform,
// convert to a spline, negate, and only then read off the range and the ellipse data.
curve* curve::trans_curve(const SPAtransf& transf, logical negate) const {
    const CurveGeom& g = geom();
    Handle(Geom_Curve) c;
    double first = 0, last = 0;
    if (g.own) {
        c = Handle(Geom_Curve)::DownCast(g.curve->Copy());
        // The range comes from the adaptor and not from the curve, because a line or circle held
        // here may be used over only part of its natural range.
        first = g.ownAdaptor.FirstParameter();
        last = g.ownAdaptor.LastParameter();
    } else if (!g.source.IsNull()) {
        c = EdgeCurve(g.source, first, last);
        if (!c.IsNull())
            c = Handle(Geom_Curve)::DownCast(c->Copy());
    }
    if (c.IsNull())
        return nullptr;
    if (!transf.identity()) {
        gp_Trsf t = ToTrsf(transf);
        c->Transform(t);
        // A scaling changes what a line's parameter measures: scaled by 2, the range 0 to 10 has
        // to become 0 to 20 to cover the same stretch.
        first = c->TransformedParameter(first, t);
        last = c->TransformedParameter(last, t);
    }
    // Free-form curves are held as B-splines over the edge's own range, so that `cur` is the spline the
    // edge runs on.
    if (type_ == intcurve_type)
        c = SplineOf(c, first, last);
    if (negate) {
        if (auto spline = Handle(Geom_BSplineCurve)::DownCast(c)) {
            // Parameter t becomes -t: reversed, then the knots moved onto the negated range.
            double a = spline->FirstParameter(), b = spline->LastParameter();
            // Reversing keeps the range: over 2 to 5 the point at 3 moves to 2 + 5 - 3 = 4. Moving
            // the knots onto -5 to -2 then takes 4 to -3, the negated parameter that was wanted.
            spline->Reverse();
            TColStd_Array1OfReal knots(1, spline->NbKnots());
            spline->Knots(knots);
            BSplCLib::Reparametrize(-b, -a, knots);
            spline->SetKnots(knots);
        } else {
            c->Reverse(); // lines and conics: their reversed parameter is already -t (modulo a turn)
        }
        // The ends trade places as well as signs so that the range still rises: 2 to 5 becomes -5
        // to -2.
        std::swap(first, last);
        first = -first;
        last = -last;
    }
    auto geom = std::make_shared<CurveGeom>();
    geom->own = true;
    geom->curve = c;
    bool bounded = c->IsKind(STANDARD_TYPE(Geom_BSplineCurve));
    // A spline brings its own bounds, and using them avoids asking for a range that rounding has
    // pushed slightly past its knots. A line or conic has to be told which stretch is meant.
    geom->ownAdaptor.Load(c, bounded ? c->FirstParameter() : first, bounded ? c->LastParameter() : last);
    geom->first = geom->ownAdaptor.FirstParameter();
    geom->last = geom->ownAdaptor.LastParameter();
    // The ellipse fields are read from the finished curve, so they include the transform, and a
    // negated conic shows its flipped normal. A circle is given as an ellipse of ratio 1 whose
    // major axis has the radius as its length.
    if (type_ == ellipse_type) {
        auto* e = new ellipse(geom);
        gp_Ax2 axes;
        double major = 1, ratio = 1;
        if (auto circle = Handle(Geom_Circle)::DownCast(c)) {
            axes = circle->Position();
            major = circle->Radius();
        } else if (auto ell = Handle(Geom_Ellipse)::DownCast(c)) {
            axes = ell->Position();
            major = ell->MajorRadius();
            ratio = ell->MinorRadius() / major;
        }
        e->centre = Pos(axes.Location());
        e->normal = SPAunit_vector(axes.Direction().X(), axes.Direction().Y(), axes.Direction().Z());
        e->major_axis =
            major * SPAvector(axes.XDirection().X(), axes.XDirection().Y(), axes.XDirection().Z());
        e->radius_ratio = ratio;
        return e;
    }
    if (type_ == intcurve_type)
        return new intcurve(geom);
    return new curve(geom, type_);
}

// Only records the range. Evaluation, param_range and trans_curve take no notice of it;
// api_make_edge_from_curve is where it counts. `end` may lie before `start`, which there means a
// stretch running over the seam of a closed curve.
void curve::limit(double start, double end) {
    geom_->limited = true;
    geom_->lo = start;
    geom_->hi = end;
}

void curve::unlimit() {
    geom_->limited = false;
}

ellipse::ellipse(std::shared_ptr<CurveGeom> geom) : curve(std::move(geom), ellipse_type) {}

intcurve::intcurve(std::shared_ptr<CurveGeom> geom) : curve(std::move(geom), intcurve_type) {}

// The spline returned by `cur` belongs to this object and dies with it, so callers must not delete
// it.
intcurve::~intcurve() {
    bs3_curve_delete(cur_);
}

// Made at the first call and kept. When the geometry already is a spline, the holder shares it
// without a copy, so an in-place edit such as bs3_curve_reverse would change this curve too: copy
// it first. A curve that only follows an edge has no `curve` handle to work from, and the result
// may then be null.
bs3_curve intcurve::cur() const {
    if (!cur_) {
        const CurveGeom& g = geom();
        auto spline = Handle(Geom_BSplineCurve)::DownCast(g.curve);
        if (spline.IsNull() && !g.curve.IsNull())
            spline = SplineOf(g.curve, g.ownAdaptor.FirstParameter(), g.ownAdaptor.LastParameter());
        if (!spline.IsNull())
            cur_ = NewBs3(spline);
    }
    return cur_;
}

CURVE::CURVE(const ENTITY* edge, int type) : eq_(std::make_unique<curve>(edge, type)) {}

// The equation object is replaced only when the type changes, so pointers to it outlive a
// reshaping of the edge but not a change of kind. Follow runs in both cases, since the shape may
// have changed while the type stayed.
void CURVE::set_type(const ENTITY* edge, int type) {
    if (eq_->type() != type)
        eq_ = std::make_unique<curve>(edge, type);
    Follow(*eq_->geom_, Data(edge).shape);
}

// Levels 0 and 2 give the specific kind, level 1 the common curve kind, and any other level -1.
// Whatever is neither straight nor an ellipse counts as an intcurve.
int CURVE::identity(int level) const {
    int code = eq_->type() == straight_type  ? STRAIGHT_TYPE
               : eq_->type() == ellipse_type ? ELLIPSE_TYPE
                                             : INTCURVE_TYPE;
    if (level == 0 || level == 2)
        return code;
    return level == 1 ? CURVE_TYPE : -1;
}

// An entity with no root recorded is its own owner, and null gives null.
ENTITY* get_owner(ENTITY* entity) {
    // Asked at every evaluation of an edge: read here rather than through RootOf.
    ENTITY* root = entity ? Data(entity).root : nullptr;
    return root ? root : entity;
}

// ---- Curve edges ----

outcome api_mk_ed_line(const SPAposition& start, const SPAposition& end, EDGE*& edge) {
    // As in the other makers below, the output edge is assigned by the last step, so a failed
    // check leaves the caller's pointer as it was.
    return Guarded([&] {
        CheckFinite(start, "line start");
        CheckFinite(end, "line end");
        if ((end - start).len() <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "the line's ends coincide");
        gp_Pnt a = Pnt(start), b = Pnt(end);
        // The direction is of unit length, so the line's parameter is the distance from the start.
        // From (0, 0, 0) to (3, 4, 0) the direction is (0.6, 0.8, 0) and the edge runs from 0 to
        // 5. Coinciding ends had to be refused above because they give no direction.
        Handle(Geom_Curve) line = new Geom_Line(gp_Lin(a, gp_Dir(gp_Vec(a, b))));
        edge = NewCurveEdge(line, 0, a.Distance(b));
    });
}

outcome api_mk_ed_ellipse(const SPAposition& centre, const SPAunit_vector& normal,
                          const SPAvector& major_axis, double radius_ratio, double start_angle,
                          double end_angle, EDGE*& edge) {
    return Guarded([&] {
        CheckFinite(centre, "centre");
        CheckFinite(normal, "normal");
        CheckFinite(major_axis, "major axis");
        // A unit vector has length 1 or, when it was made from nothing, 0; one half tells the two
        // apart without regard to rounding.
        if (normal.len() < 0.5)
            Fail(KERN_ZERO_VECTOR, "the normal is a zero vector");
        // Only the part of the major axis across the normal counts.
        SPAvector across = major_axis - (major_axis % normal) * normal;
        double major = across.len();
        // With the normal along Z, a major axis of (3, 0, 4) counts as (3, 0, 0), a radius of 3.
        // An axis parallel to the normal leaves nothing and ends here.
        if (major <= SPAresabs)
            Fail(KERN_BAD_SIZE, "the radius is too small");
        // Written as a negation so that a NaN ratio is refused too. The small slack admits a ratio
        // of 1 that rounding has pushed up, which is then made as a circle.
        if (!(radius_ratio > 0) || radius_ratio > 1 + 1e-12)
            Fail(KERN_BAD_SIZE, "the radius ratio is out of range");
        if (!std::isfinite(start_angle) || !std::isfinite(end_angle) || end_angle <= start_angle)
            Fail(KERN_BAD_SIZE, "the angle range is empty");
        gp_Ax2 axes(Pnt(centre), gp_Dir(Vec(normal)), gp_Dir(Vec(across)));
        Handle(Geom_Curve) c;
        if (radius_ratio >= 1)
            c = new Geom_Circle(gp_Circ(axes, major));
        else
            c = new Geom_Ellipse(gp_Elips(axes, major, major * radius_ratio));
        // A range of a full turn or more is cut to exactly one turn, so 0 to 7 becomes 0 to 2 pi.
        // One short of a turn by mere rounding is widened to it, so that the edge closes.
        double last = end_angle - start_angle >= kTwoPi - 1e-12 ? start_angle + kTwoPi : end_angle;
        edge = NewCurveEdge(c, start_angle, last);
    });
}

outcome api_mk_ed_conic(const SPAposition& start, const SPAunit_vector& start_tan, const SPAposition& end,
                        const SPAunit_vector& end_tan, double rho, EDGE*& edge) {
    return Guarded([&] {
        CheckFinite(start, "conic start");
        CheckFinite(end, "conic end");
        CheckFinite(start_tan, "start tangent");
        CheckFinite(end_tan, "end tangent");
        if (!(rho > 0 && rho < 1))
            Fail(KERN_BAD_SIZE, "rho must lie between 0 and 1");
        if (start_tan.len() < 0.5 || end_tan.len() < 0.5 || (end - start).len() <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "the conic's ends or tangents are degenerate");
        // The crossing of the two tangent lines: the nearest points of the lines must meet ahead of both
        // ends.
        SPAvector w = start - end;
        // The lines are start + s * start_tan and end + u * end_tan. From (0, 0) along (1, 0) and
        // from (2, 2) along (0, -1): b = 0, d = -2, e = 2, so s = 2, u = 2 and both reach (2, 0).
        // Note that `end_tan` points from the end back towards the crossing, against the run of
        // the curve.
        double b = start_tan % end_tan;
        double d = start_tan % w, e = end_tan % w;
        double denom = 1 - b * b;
        // This is the squared sine of the angle between the tangents. Near zero they are parallel,
        // and the divisions below would have no meaning.
        if (denom < 1e-12)
            Fail(KERN_FAILED, "the conic's tangent lines do not cross");
        double s = (b * e - d) / denom;
        double u = (e - b * d) / denom;
        SPAposition apex = start + s * start_tan;
        // Lines in space can pass without meeting, so the two nearest points are compared. The gap
        // allowed grows with the distances travelled, as the rounding does.
        if (s <= SPAresabs || u <= SPAresabs || (apex - (end + u * end_tan)).len() > 1e-6 * (1 + s + u))
            Fail(KERN_FAILED, "the conic's tangent lines do not cross ahead of its ends");
        // `rho` is how far the curve's middle rises from the middle of the chord towards the apex,
        // as a fraction. The weight w puts it at w / (1 + w), hence this formula: 0.5 gives weight
        // 1, a parabola; 0.75 gives 3, a hyperbola; smaller values give ellipses.
        edge = NewCurveEdge(RationalQuadratic(Pnt(start), Pnt(apex), Pnt(end), rho / (1 - rho)));
    });
}

// One rational piece over 0 to 1. The end knots are repeated three times, degree plus one, which
// makes the curve start and finish on the outer poles and leave them along the lines to the apex.
// `apexWeight` must be positive.
Handle(Geom_BSplineCurve)
    RationalQuadratic(const gp_Pnt& start, const gp_Pnt& apex, const gp_Pnt& end, double apexWeight) {
    TColgp_Array1OfPnt poles(1, 3);
    poles(1) = start;
    poles(2) = apex;
    poles(3) = end;
    TColStd_Array1OfReal weights(1, 3);
    weights(1) = weights(3) = 1;
    weights(2) = apexWeight;
    TColStd_Array1OfReal knots(1, 2);
    knots(1) = 0;
    knots(2) = 1;
    TColStd_Array1OfInteger mults(1, 2);
    mults(1) = mults(2) = 3;
    return new Geom_BSplineCurve(poles, weights, knots, mults, 2);
}

outcome api_curve_arc_3pt(const SPAposition& p1, const SPAposition& p2, const SPAposition& p3, logical full,
                          EDGE*& edge) {
    return Guarded([&] {
        CheckFinite(p1, "arc point");
        CheckFinite(p2, "arc point");
        CheckFinite(p3, "arc point");
        // The whole circle needs no particular start or direction. The arc below depends on the
        // order of the points: it runs from the first through the second to the third. Points on
        // one line fail in both forms.
        if (full) {
            GC_MakeCircle make(Pnt(p1), Pnt(p2), Pnt(p3));
            if (!make.IsDone())
                Fail(KERN_FAILED, "the three points make no circle");
            edge = NewCurveEdge(make.Value());
            return;
        }
        GC_MakeArcOfCircle make(Pnt(p1), Pnt(p2), Pnt(p3));
        if (!make.IsDone())
            Fail(KERN_FAILED, "the three points make no arc");
        // The edge is put on the circle beneath the trimmed curve, with the trim's parameters as
        // its range.
        Handle(Geom_TrimmedCurve) arc = make.Value();
        edge = NewCurveEdge(arc->BasisCurve(), arc->FirstParameter(), arc->LastParameter());
    });
}

outcome api_curve_bezier(const SPAposition& p1, const SPAposition& p2, const SPAposition& p3,
                         const SPAposition& p4, EDGE*& edge) {
    return Guarded([&] {
        const SPAposition points[4] = {p1, p2, p3, p4};
        CheckFiniteAll(points, 4, "control point");
        // Refused only when all four points fall together. A loop whose first and last points meet
        // is allowed while an inner point lies apart.
        if ((p4 - p1).len() <= SPAresabs && (p2 - p1).len() <= SPAresabs && (p3 - p1).len() <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "the control points coincide");
        TColgp_Array1OfPnt poles(1, 4);
        for (int i = 0; i < 4; ++i)
            poles(i + 1) = Pnt(points[i]);
        Handle(Geom_BezierCurve) bezier = new Geom_BezierCurve(poles);
        edge = NewCurveEdge(GeomConvert::CurveToBSplineCurve(bezier));
    });
}

outcome api_mk_ed_cubic(int count, const SPAposition points[], const SPAunit_vector& start_dir,
                        const SPAunit_vector& end_dir, double, EDGE*& edge) {
    return Guarded([&] {
        if (!points || count < 2)
            Fail(KERN_BAD_SIZE, "an interpolating curve needs two points or more");
        CheckFiniteAll(points, count, "curve point");
        CheckFinite(start_dir, "start direction");
        CheckFinite(end_dir, "end direction");
        // A zero direction means that this end is free.
        const bool atStart = start_dir.len() > 0.5, atEnd = end_dir.len() > 0.5;
        Handle(Geom_BSplineCurve) made;
        // A fit without end directions may already be at hand. Null is no failure here: the fit is
        // then made below.
        if (!atStart && !atEnd)
            made = TakeCubicFitAhead(count, points);
        if (made.IsNull()) {
            Handle(TColgp_HArray1OfPnt) through = new TColgp_HArray1OfPnt(1, count);
            for (int i = 0; i < count; ++i)
                through->SetValue(i + 1, Pnt(points[i]));
            if (atStart || atEnd) {
                // A zero direction leaves its end free: the engine takes only both ends' tangents at once,
                // so a free end gets the direction the curve would take without one.
                const gp_Vec s = atStart ? Vec(start_dir) : gp_Vec(through->Value(1), through->Value(2));
                const gp_Vec e =
                    atEnd ? Vec(end_dir) : gp_Vec(through->Value(count - 1), through->Value(count));
                // The chord standing in for a missing direction is zero when the two points at
                // that end coincide, and a zero vector could not be normalised in FitCubicThrough.
                if (s.Magnitude() <= SPAresabs || e.Magnitude() <= SPAresabs)
                    Fail(KERN_ZERO_VECTOR, "repeated points at an end");
                made = FitCubicThrough(through, &s, &e);
            } else {
                made = FitCubicThrough(through, nullptr, nullptr);
            }
        }
        if (made.IsNull())
            Fail(KERN_FAILED, "no curve passes through the points");
        edge = NewCurveEdge(made);
    });
}

// The directions count only when both are given; one alone is ignored, so a caller with one must
// supply the other. Their lengths are dropped. A null handle reports that the interpolation did
// not finish, and the caller has to test for it.
Handle(Geom_BSplineCurve)
    FitCubicThrough(const Handle(TColgp_HArray1OfPnt) & through, const gp_Vec* start, const gp_Vec* end) {
    GeomAPI_Interpolate fit(through, Standard_False, SPAresabs);
    if (start && end)
        fit.Load(start->Normalized(), end->Normalized(), Standard_False);
    fit.Perform();
    return fit.IsDone() ? fit.Curve() : Handle(Geom_BSplineCurve)();
}

outcome api_mk_ed_int_ctrlpts(int degree, logical rational, logical closed, logical periodic, int count,
                              const SPAposition ctrlpts[], const double weights[], double, int knot_count,
                              const double knots[], double knot_tol, EDGE*& edge) {
    return Guarded([&] {
        if (closed || periodic)
            Fail(KERN_NOT_AVAILABLE, "closed and periodic control-point curves are not made");
        if (!ctrlpts || !knots || degree < 1 || degree > Geom_BSplineCurve::MaxDegree() || count < degree + 1)
            Fail(KERN_BAD_SIZE, "degree or control-point count out of range");
        // The knots come written out with their repeats, whereas the engine wants distinct values
        // with multiplicities. A cubic on 4 points needs 4 + 3 + 1 = 8 knots: 0,0,0,0,1,1,1,1
        // becomes the values 0 and 1, each with multiplicity 4.
        if (knot_count != count + degree + 1)
            Fail(KERN_BAD_SIZE, "the knot count does not fit the control points and degree");
        if (rational && !weights)
            Fail(KERN_NULL_ENTITY, "a rational curve needs weights");
        CheckFiniteAll(ctrlpts, count, "control point");
        std::vector<double> distinct;
        std::vector<int> mults;
        for (int i = 0; i < knot_count; ++i) {
            if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1]))
                Fail(KERN_BAD_SIZE, "the knots must be finite and never decrease");
            // Compared with the first knot of the run and not with the one before, so a chain of
            // tiny steps cannot merge into one knot. With steps of 0.8 tolerances, the second knot
            // joins the first and the third, 1.6 away, starts a new one. `knot_tol` must not be
            // negative, or equal knots would be entered twice.
            if (!distinct.empty() && knots[i] - distinct.back() <= knot_tol)
                ++mults.back();
            else {
                distinct.push_back(knots[i]);
                mults.push_back(1);
            }
        }
        if (distinct.size() < 2)
            Fail(KERN_BAD_SIZE, "the knots span no range");
        // An end knot may be repeated degree + 1 times, an inner one only degree times: one more
        // would let the curve break apart there.
        for (size_t i = 0; i < mults.size(); ++i)
            if (mults[i] > degree + 1 || (i > 0 && i + 1 < mults.size() && mults[i] > degree))
                Fail(KERN_BAD_SIZE, "a knot is repeated too often");
        TColgp_Array1OfPnt poles(1, count);
        TColStd_Array1OfReal w(1, count);
        for (int i = 0; i < count; ++i) {
            poles(i + 1) = Pnt(ctrlpts[i]);
            double wi = rational ? weights[i] : 1.0;
            // The negated test refuses NaN as well as zero and negative weights. Without
            // `rational` the weights array is not read at all and may be null.
            if (!(wi > 0) || !std::isfinite(wi))
                Fail(KERN_BAD_SIZE, "weights must be positive");
            w(i + 1) = wi;
        }
        TColStd_Array1OfReal k(1, static_cast<int>(distinct.size()));
        TColStd_Array1OfInteger m(1, static_cast<int>(distinct.size()));
        for (size_t i = 0; i < distinct.size(); ++i) {
            k(static_cast<int>(i) + 1) = distinct[i];
            m(static_cast<int>(i) + 1) = mults[i];
        }
        Handle(Geom_BSplineCurve) spline = rational ? new Geom_BSplineCurve(poles, w, k, m, degree)
                                                    : new Geom_BSplineCurve(poles, k, m, degree);
        edge = NewCurveEdge(spline);
    });
}

outcome api_mk_ed_bs3_curve(bs3_curve c, EDGE*& edge) {
    return Guarded([&] {
        const Handle(Geom_BSplineCurve)& spline = Bs3Of(c);
        // The copy keeps the edge independent: the bs3 functions edit their spline in place, and a
        // shared one would change under the edge.
        edge = NewCurveEdge(Handle(Geom_Curve)::DownCast(spline->Copy()));
    });
}

outcome api_make_edge_from_curve(const curve* c, EDGE*& edge) {
    return Guarded([&] {
        if (!c)
            Fail(KERN_NULL_ENTITY, "no curve was given");
        const CurveGeom& g = c->geom();
        double first = c->param_start(), last = c->param_end();
        // For a curve that follows an edge, EdgeCurve overwrites `first` and `last` with the
        // edge's present range; a curve with its own geometry keeps the values just read.
        Handle(Geom_Curve) base = g.own ? g.curve : EdgeCurve(g.source, first, last);
        if (base.IsNull())
            Fail(KERN_NO_GEOMETRY);
        base = Handle(Geom_Curve)::DownCast(base->Copy());
        if (!g.limited) {
            edge = NewCurveEdge(base, first, last);
            return;
        }
        double lo = g.lo, hi = g.hi;
        if (hi > lo) {
            edge = NewCurveEdge(base, lo, hi);
            return;
        }
        // A limit that runs over the seam of a closed curve: its end piece and its start piece joined.
        gp_Pnt a = base->Value(first), b = base->Value(last);
        // Running over the seam makes sense only when the ends meet and each side of the limit
        // reaches into the range.
        if (a.Distance(b) > SPAresabs || hi < first || lo > last)
            Fail(KERN_BAD_SIZE, "the limit of an open curve must not be reversed");
        // A periodic curve simply runs on past its seam: on a circle, a limit from 5 to 1 becomes
        // 5 to 1 + 2 pi, about 7.28.
        if (base->IsPeriodic()) {
            edge = NewCurveEdge(base, lo, hi + base->Period());
            return;
        }
        // A closed curve without a period is put together instead: over 0 to 1, a limit from 0.8
        // to 0.3 joins the piece 0.8 to 1 with the piece 0 to 0.3. When the limit ends right at
        // the seam, there is no second piece to add.
        GeomConvert_CompCurveToBSplineCurve joined(SplineOf(base, lo, last));
        if (hi > first && !Append(joined, SplineOf(base, first, hi), SPAresabs * 10))
            Fail(KERN_FAILED, "the curve's pieces do not meet");
        edge = NewCurveEdge(joined.BSplineCurve());
    });
}

outcome api_edge_to_spline(EDGE* edge, EDGE*& spline) {
    return Guarded([&] {
        const TopoDS_Edge& e = CurveEdgeOf(edge);
        double first, last;
        Handle(Geom_Curve) c = EdgeCurve(e, first, last);
        spline = NewCurveEdge(SplineOf(c, first, last));
    });
}

outcome api_edge_arclength_param(EDGE* edge, logical, double tol, EDGE*& result) {
    return Guarded([&] {
        const TopoDS_Edge& e = CurveEdgeOf(edge);
        if (!(tol > 0))
            Fail(KERN_BAD_SIZE, "the tolerance must be positive");
        double first, last;
        Handle(Geom_Curve) c = EdgeCurve(e, first, last);
        Handle(GeomAdaptor_Curve) adaptor = new GeomAdaptor_Curve(c, first, last);
        // The new curve is an approximation with continuous second derivatives, of degree 14 at
        // most and in no more than 64 pieces.
        Approx_CurvilinearParameter approx(adaptor, tol, GeomAbs_C2, 14, 64);
        // The engine can hold a result that misses the tolerance, so having one is not enough: it
        // must also report success.
        if (!approx.IsDone() || !approx.HasResult())
            Fail(KERN_FAILED, "the curve could not be parameterised by its length");
        result = NewCurveEdge(approx.Curve3d());
    });
}

outcome api_join_edges(const ENTITY_LIST& edges, EDGE*& joined, logical) {
    return Guarded([&] {
        if (edges.count() == 0)
            Fail(KERN_EMPTY_LIST);
        // Empty until the first edge seeds it. Each later edge must touch the chain built so far,
        // so the order of the list matters, and the edge that does not fit is handed to Fail.
        std::unique_ptr<GeomConvert_CompCurveToBSplineCurve> join;
        for (int i = 0; i < edges.count(); ++i) {
            const TopoDS_Edge& e = CurveEdgeOf(static_cast<EDGE*>(edges[i]));
            double first, last;
            Handle(Geom_BSplineCurve) spline = SplineOf(EdgeCurve(e, first, last), first, last);
            if (!join)
                join = std::make_unique<GeomConvert_CompCurveToBSplineCurve>(spline);
            else if (!Append(*join, spline, SPAresabs * 10))
                Fail(KERN_FAILED, "the edges do not meet end to end", edges[i]);
        }
        joined = NewCurveEdge(join->BSplineCurve());
    });
}

// ---- Bodies of wires ----

outcome api_combine_body(BODY* from, BODY* to) {
    return Guarded([&] {
        CheckBody(from);
        CheckBody(to);
        if (from == to)
            Fail(KERN_WRONG_TYPE, "a body cannot be combined with itself", to);
        PlacementAlign align(from, to);
        BRep_Builder builder;
        TopoDS_Compound both;
        builder.MakeCompound(both);
        // The two shapes are only placed side by side: ends that touch stay separate. Joining them
        // is what api_unite_wires does.
        builder.Add(both, Data(to).shape);
        builder.Add(both, align.Shape());
        align.Keep();
        Commit(to, both, nullptr, {from});
    });
}

outcome api_unite_wires(BODY* tool, BODY* blank) {
    return Guarded([&] {
        CheckBody(tool);
        CheckBody(blank);
        if (tool == blank)
            Fail(KERN_WRONG_TYPE, "a wire cannot be united with itself", blank);
        PlacementAlign align(tool, blank);
        // The edges of both, in whatever order and direction they come, joined where their ends meet.
        Handle(TopTools_HSequenceOfShape) edges = new TopTools_HSequenceOfShape;
        for (const TopoDS_Shape& s : {Data(blank).shape, align.Shape()})
            for (TopExp_Explorer ex(s, TopAbs_EDGE); ex.More(); ex.Next())
                edges->Append(ex.Current());
        if (edges->IsEmpty())
            Fail(KERN_EMPTY_LIST, "the wires have no edges");
        Handle(TopTools_HSequenceOfShape) wires;
        // The False lets ends count as joined when they lie within the tolerance, without having
        // to share a vertex.
        ShapeAnalysis_FreeBounds::ConnectEdgesToWires(edges, SPAresabs * 10, Standard_False, wires);
        if (wires.IsNull() || wires->IsEmpty())
            Fail(KERN_FAILED, "the wires could not be united");
        // A single wire becomes the body's shape directly; a compound is built only when several
        // are left.
        TopoDS_Shape result = wires->Value(1);
        if (wires->Length() > 1) {
            // Wires that do not meet stay apart in one body.
            BRep_Builder builder;
            TopoDS_Compound apart;
            builder.MakeCompound(apart);
            for (int i = 1; i <= wires->Length(); ++i)
                builder.Add(apart, wires->Value(i));
            result = apart;
        }
        align.Keep();
        Commit(blank, result, nullptr, {tool});
    });
}

// ---- The spline library ----

bs3_curve bs3_curve_copy(bs3_curve c) {
    // The copy shares nothing with `c`, so either can be edited or deleted alone. Null gives null.
    if (!c || c->curve.IsNull())
        return nullptr;
    return NewBs3(Handle(Geom_BSplineCurve)::DownCast(c->curve->Copy()));
}

// Sets the caller's pointer to null, which makes a second call harmless; other copies of the
// pointer are left dangling. The spline itself lives on while another handle holds it.
void bs3_curve_delete(bs3_curve& c) {
    delete c;
    c = nullptr;
}

// A real spline has degree 1 at least, so 0 can only mean that there is none.
int bs3_curve_degree(bs3_curve c) {
    return c && !c->curve.IsNull() ? c->curve->Degree() : 0;
}

void bs3_curve_range(bs3_curve c, double& start, double& end) {
    start = end = 0;
    if (c && !c->curve.IsNull()) {
        start = c->curve->FirstParameter();
        end = c->curve->LastParameter();
    }
}

// Both inputs stay as they were and remain the caller's. The result is a new curve to be released,
// or null when the ends do not meet or the engine fails. The two integers are unused.
bs3_curve bs3_curve_connect(bs3_curve first, bs3_curve second, int, int) {
    if (!first || !second || first->curve.IsNull() || second->curve.IsNull())
        return nullptr;
    try {
        GeomConvert_CompCurveToBSplineCurve joined(Handle(Geom_BSplineCurve)::DownCast(first->curve->Copy()));
        if (!Append(joined, Handle(Geom_BSplineCurve)::DownCast(second->curve->Copy()), SPAresabs * 10))
            return nullptr;
        return NewBs3(joined.BSplineCurve());
    } catch (const Standard_Failure&) {
        return nullptr;
    }
}

// Works in place, from the last inner knot down to the second knot, so that a removal renumbers
// only knots already dealt with. A knot of multiplicity 3 is tried at 2, 1 and 0 until the engine
// refuses because the shape would move by more than `tol`. The tolerance holds for each removal by
// itself. After an engine failure the removals already made stay.
void bs3_curve_rem_extra_knots(bs3_curve c, double tol) {
    if (!c || c->curve.IsNull())
        return;
    Handle(Geom_BSplineCurve)& s = c->curve;
    try {
        // Each interior knot is lowered as far as the shape allows; removing one renumbers the rest.
        for (int i = s->NbKnots() - 1; i >= 2; --i)
            for (int m = s->Multiplicity(i) - 1; m >= 0; --m)
                if (!s->RemoveKnot(i, m, tol) || i > s->NbKnots() - 1)
                    break;
    } catch (const Standard_Failure&) {
    }
}

// The range stays as it is: over 0 to 1, the point at 0.3 is afterwards found at 0.7. Negating in
// trans_curve goes further and negates the range too.
void bs3_curve_reverse(bs3_curve c) {
    if (c && !c->curve.IsNull())
        c->curve->Reverse();
}

// Returns the part before `param` and leaves the part after it in `c`: a curve over 0 to 1 split
// at 0.3 gives back 0 to 0.3 and keeps 0.3 to 1, the parameters unchanged. At or before the start
// nothing lies ahead of the cut, so the result is null and `c` stays whole.
bs3_curve bs3_curve_split(bs3_curve& c, double param) {
    if (!c || c->curve.IsNull())
        return nullptr;
    const Handle(Geom_BSplineCurve)& s = c->curve;
    double a = s->FirstParameter(), b = s->LastParameter();
    // Scaled to the size of the parameters, so that a cut within rounding of an end does not leave
    // a sliver.
    double tol = 1e-12 * (1 + std::fabs(a) + std::fabs(b));
    if (param <= a + tol)
        return nullptr;
    // Everything lies before the cut, so the holder itself passes to the caller and `c` becomes
    // null; only one of them may delete it.
    if (param >= b - tol) {
        bs3_curve whole = c;
        c = nullptr;
        return whole;
    }
    auto before = Handle(Geom_BSplineCurve)::DownCast(s->Copy());
    before->Segment(a, param);
    auto after = Handle(Geom_BSplineCurve)::DownCast(s->Copy());
    after->Segment(param, b);
    // `s` refers to this very handle, so both pieces must have been cut from it before it is
    // replaced.
    c->curve = after;
    return NewBs3(before);
}

// The arrays are made with new[] and the caller frees them with delete[]. `weights` stays null for
// a curve that is not rational. The engine counts poles and knots from 1, the arrays from 0.
void bs3_curve_to_array(bs3_curve c, int& dim, int& degree, logical& rational, int& count,
                        SPAposition*& ctrlpts, double*& weights, int& knot_count, double*& knots) {
    // The outputs are cleared first, so an empty curve returns zero counts and null pointers that
    // can be deleted without a test.
    dim = 3;
    degree = 0;
    rational = 0;
    count = 0;
    knot_count = 0;
    ctrlpts = nullptr;
    weights = nullptr;
    knots = nullptr;
    if (!c || c->curve.IsNull())
        return;
    const Handle(Geom_BSplineCurve)& s = c->curve;
    degree = s->Degree();
    rational = s->IsRational() ? 1 : 0;
    count = s->NbPoles();
    ctrlpts = new SPAposition[count];
    for (int i = 1; i <= count; ++i)
        ctrlpts[i - 1] = Pos(s->Pole(i));
    if (rational) {
        weights = new double[count];
        for (int i = 1; i <= count; ++i)
            weights[i - 1] = s->Weight(i);
    }
    // The knots are written out with their repeats, the form api_mk_ed_int_ctrlpts takes. For a
    // non-periodic curve there are count + degree + 1 of them, so 8 for a cubic with 4 poles.
    TColStd_Array1OfReal flat(1, s->KnotSequence().Length());
    s->KnotSequence(flat);
    knot_count = flat.Length();
    knots = new double[knot_count];
    for (int i = 1; i <= knot_count; ++i)
        knots[i - 1] = flat(i);
}
