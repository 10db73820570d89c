// Warps of bodies: every surface and curve made a B-spline whose control points follow the map, refined
// until the warped shape keeps close to the exact map; vertices are mapped exactly and the tolerances
// fixed afterwards.
#include "Kernel/Warp.h"

#include "Kernel/WarpPrivate.h"

#include <BRepBuilderAPI_ModifyShape.hxx>
#include <BRepTools_Modification.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeFix_Shape.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopoDS.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>

namespace {

using WarpMap = std::function<gp_Pnt(const gp_Pnt&)>;

// Refinement stops after this many halvings of every span, or past this many control points.
constexpr int kMostRounds = 6;
constexpr int kMostPoles = 10000;

// KnotsOf halfway along each span.
void Midpoints(const TColStd_Array1OfReal& knots, TColStd_Array1OfReal& mids,
               TColStd_Array1OfInteger& mults) {
    // The arrays come in with one dummy entry and are resized without keeping old data, since the
    // loop writes each entry. Knots 0, 1, 3 give middles 0.5 and 2, each with multiplicity 1.
    mids.Resize(1, knots.Length() - 1, Standard_False);
    mults.Resize(1, knots.Length() - 1, Standard_False);
    for (int i = knots.Lower(); i < knots.Upper(); ++i) {
        mids(i - knots.Lower() + 1) = 0.5 * (knots(i) + knots(i + 1));
        mults(i - knots.Lower() + 1) = 1;
    }
}

// Sample parameters of each span: its knots or its middles.
std::vector<double> KnotsOf(const TColStd_Array1OfReal& knots) {
    return std::vector<double>(knots.begin(), knots.end());
}
std::vector<double> Middles(const TColStd_Array1OfReal& knots) {
    std::vector<double> at;
    for (int i = knots.Lower(); i < knots.Upper(); ++i)
        at.push_back(0.5 * (knots(i) + knots(i + 1)));
    return at;
}

// The control points mapped, the spans halved in each direction whose middles still stray from the exact
// map, until the surface keeps within half the tolerance (the rest is left for what lies between the
// samples).
Handle(Geom_BSplineSurface) MapSurface(Handle(Geom_BSplineSurface) b, const WarpMap& map, double tol) {
    // The spline passed in is itself changed, here and by the knot insertions below, so a caller
    // must hand over a copy it owns. At degree 2 or more a new knot of multiplicity 1 leaves the
    // surface smooth across it; at degree 1 each new knot could become a crease once the poles are
    // mapped.
    if (b->UDegree() < 2 || b->VDegree() < 2)
        b->IncreaseDegree(std::max(2, b->UDegree()), std::max(2, b->VDegree()));
    for (int round = 0;; ++round) {
        // Poles are mapped afresh from the unwarped b in each round, never from an earlier mapped
        // copy. Raising the degree or inserting knots leaves the shape and parameters of b as they
        // were and only brings its poles nearer to it, which is why mapping the poles comes closer
        // to the exact map each time.
        Handle(Geom_BSplineSurface) mapped = Handle(Geom_BSplineSurface)::DownCast(b->Copy());
        for (int i = 1; i <= b->NbUPoles(); ++i)
            for (int j = 1; j <= b->NbVPoles(); ++j)
                mapped->SetPole(i, j, map(b->Pole(i, j)));
        // The distance is taken between points at the same u and v, not to the nearest point of
        // the surface. It therefore also limits sliding along the surface, which the unchanged 2D
        // curves of the edges rely on.
        auto worst = [&](const std::vector<double>& us, const std::vector<double>& vs) {
            double w = 0;
            for (double u : us)
                for (double v : vs)
                    w = std::max(w, mapped->Value(u, v).Distance(map(b->Value(u, v))));
            return w;
        };
        const double centres = worst(Middles(b->UKnots()), Middles(b->VKnots()));
        // A stray at the span centres halves both directions, as it does not tell which one is too
        // coarse. A stray halfway along U on a V knot line halves U alone, and the next line does
        // the same for V.
        const bool refineU = std::max(centres, worst(Middles(b->UKnots()), KnotsOf(b->VKnots()))) > tol / 2;
        const bool refineV = std::max(centres, worst(KnotsOf(b->UKnots()), Middles(b->VKnots()))) > tol / 2;
        // Round 12 is the last, and the pole limit is tested on twice the present count before
        // halving. From 66 by 66 poles (8712 when doubled) another round may still run and return
        // 130 by 130. At either limit the present copy is handed back as it is.
        if ((!refineU && !refineV) || round == 2 * kMostRounds ||
            b->NbUPoles() * b->NbVPoles() * 2 > kMostPoles)
            return mapped;
        TColStd_Array1OfReal mids(1, 1);
        TColStd_Array1OfInteger mults(1, 1);
        if (refineU) {
            Midpoints(b->UKnots(), mids, mults);
            b->InsertUKnots(mids, mults);
        }
        // U knots inserted just above do not alter the V knots, so the V flag worked out before
        // them still holds.
        if (refineV) {
            Midpoints(b->VKnots(), mids, mults);
            b->InsertVKnots(mids, mults);
        }
    }
}

// The one-direction form of MapSurface, with the same rules: b is altered in place and must belong
// to the caller. A quadratic curve of one span reaches at most 4096 spans and 4098 poles after 12
// halvings, as twice 4098 is still below the pole limit.
Handle(Geom_BSplineCurve) MapCurve(Handle(Geom_BSplineCurve) b, const WarpMap& map, double tol) {
    if (b->Degree() < 2)
        b->IncreaseDegree(2);
    for (int round = 0;; ++round) {
        Handle(Geom_BSplineCurve) mapped = Handle(Geom_BSplineCurve)::DownCast(b->Copy());
        for (int i = 1; i <= b->NbPoles(); ++i)
            mapped->SetPole(i, map(b->Pole(i)));
        double worst = 0;
        for (double t : Middles(b->Knots()))
            worst = std::max(worst, mapped->Value(t).Distance(map(b->Value(t))));
        if (worst <= tol / 2 || round == 2 * kMostRounds || b->NbPoles() * 2 > kMostPoles)
            return mapped;
        TColStd_Array1OfReal mids(1, 1);
        TColStd_Array1OfInteger mults(1, 1);
        Midpoints(b->Knots(), mids, mults);
        b->InsertKnots(mids, mults);
    }
}

// The modification that carries each surface, curve and point through the map; parameters stay, so the
// curves on the faces' surfaces stay as they are.
class WarpModification : public BRepTools_Modification {
public:
    WarpModification(WarpMap map, double tol) : map_(std::move(map)), tol_(tol) {}

    Standard_Boolean NewSurface(const TopoDS_Face& F, Handle(Geom_Surface) & S, TopLoc_Location& L,
                                Standard_Real& Tol, Standard_Boolean& RevWires,
                                Standard_Boolean& RevFace) override {
        TopLoc_Location location;
        Handle(Geom_Surface) g = BRep_Tool::Surface(F, location);
        // Trims may be nested, so they are peeled until the basis surface is reached. The whole
        // basis is mapped, and the wires of the face still bound the part in use.
        while (!g.IsNull() && g->IsKind(STANDARD_TYPE(Geom_RectangularTrimmedSurface)))
            g = Handle(Geom_RectangularTrimmedSurface)::DownCast(g)->BasisSurface();
        Handle(Geom_BSplineSurface) b = Handle(Geom_BSplineSurface)::DownCast(g);
        if (b.IsNull())
            Fail(KERN_FAILED, "a face was not converted to a spline surface");
        // MapSurface changes its argument, and the surface still belongs to the shape being read,
        // hence the copy. The location is then worked into the poles, because the map expects
        // points in the body's own space; this is why L is returned as identity.
        b = Handle(Geom_BSplineSurface)::DownCast(b->Copy());
        if (!location.IsIdentity())
            b->Transform(location.Transformation());
        S = MapSurface(b, map_, tol_);
        L = TopLoc_Location();
        // The new surface only approximates the exact map, so the tolerance may grow to tol_ but
        // never drops below what the face already had.
        Tol = std::max(BRep_Tool::Tolerance(F), tol_);
        RevWires = RevFace = Standard_False;
        return Standard_True;
    }

    Standard_Boolean NewCurve(const TopoDS_Edge& E, Handle(Geom_Curve) & C, TopLoc_Location& L,
                              Standard_Real& Tol) override {
        TopLoc_Location location;
        double first = 0, last = 0;
        Handle(Geom_Curve) c = BRep_Tool::Curve(E, location, first, last);
        // An edge may have no 3D curve, as at the pole of a sphere. Returning false tells the
        // modifier that there is no new curve for it.
        if (c.IsNull())
            return Standard_False;
        while (c->IsKind(STANDARD_TYPE(Geom_TrimmedCurve)))
            c = Handle(Geom_TrimmedCurve)::DownCast(c)->BasisCurve();
        Handle(Geom_BSplineCurve) b = Handle(Geom_BSplineCurve)::DownCast(c);
        // Unlike surfaces, curves that are not splines are converted here, over the edge's own
        // range so that an endless line becomes finite. The conversion builds a new curve; an
        // existing spline has to be copied before MapCurve may change it.
        if (b.IsNull())
            b = GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(c, first, last));
        else
            b = Handle(Geom_BSplineCurve)::DownCast(b->Copy());
        if (!location.IsIdentity())
            b->Transform(location.Transformation());
        C = MapCurve(b, map_, tol_);
        L = TopLoc_Location();
        Tol = std::max(BRep_Tool::Tolerance(E), tol_);
        return Standard_True;
    }

    Standard_Boolean NewPoint(const TopoDS_Vertex& V, gp_Pnt& P, Standard_Real& Tol) override {
        // Pnt already includes the vertex's location, so the map gets the point in the same space
        // as the transformed curves and surfaces.
        P = map_(BRep_Tool::Pnt(V));
        Tol = std::max(BRep_Tool::Tolerance(V), tol_);
        return Standard_True;
    }

    Standard_Boolean NewCurve2d(const TopoDS_Edge& E, const TopoDS_Face& F, const TopoDS_Edge&,
                                const TopoDS_Face&, Handle(Geom2d_Curve) & C, Standard_Real& Tol) override {
        double first = 0, last = 0;
        Handle(Geom2d_Curve) c = BRep_Tool::CurveOnSurface(E, F, first, last);
        if (c.IsNull())
            return Standard_False;
        // Neither pole mapping nor knot insertion changes the surface's parameters, so the old 2D
        // curve still traces the edge. It is copied so that the warped shape does not share it
        // with the source.
        C = Handle(Geom2d_Curve)::DownCast(c->Copy());
        Tol = std::max(BRep_Tool::Tolerance(E), tol_);
        return Standard_True;
    }

    Standard_Boolean NewParameter(const TopoDS_Vertex& V, const TopoDS_Edge& E, Standard_Real& P,
                                  Standard_Real& Tol) override {
        // The vertex keeps its place along the edge because MapCurve keeps the curve's parameters.
        // Any small gap between the exactly mapped vertex and the approximated curve is meant to
        // be covered by the tolerance below.
        P = BRep_Tool::Parameter(V, E);
        Tol = std::max(BRep_Tool::Tolerance(V), tol_);
        return Standard_True;
    }

    GeomAbs_Shape Continuity(const TopoDS_Edge& E, const TopoDS_Face& F1, const TopoDS_Face& F2,
                             const TopoDS_Edge&, const TopoDS_Face&, const TopoDS_Face&) override {
        // The smoothness recorded on the source edge is carried over, not measured again on the
        // warped faces.
        return BRep_Tool::Continuity(E, F1, F2);
    }

private:
    WarpMap map_;
    double tol_;
};

// The engine's shape modifier run with our modification, so that its history can be read.
class WarpShape : public BRepBuilderAPI_ModifyShape {
public:
    WarpShape(const TopoDS_Shape& shape, const Handle(BRepTools_Modification) & modification)
        : BRepBuilderAPI_ModifyShape(modification) {
        // DoModif is protected in the base class, which is why a derived class is needed to run
        // it. The work is finished when the constructor returns, and the caller must then ask
        // IsDone.
        DoModif(shape);
    }
};

gp_Pnt Rotated(const gp_Pnt& p, const gp_Ax1& axis, double angle) {
    gp_Trsf turn;
    turn.SetRotation(axis, angle);
    return p.Transformed(turn);
}

// The finite check comes first because a NaN length would pass the comparison below, and the
// length check comes before gp_Dir, whose constructor raises an exception on a null vector. The
// same text serves for both failures.
gp_Dir DirectionOf(const SPAvector& v, const char* what) {
    CheckFinite(v, what);
    if (v.len() <= SPAresabs)
        Fail(KERN_ZERO_VECTOR, what);
    return gp_Dir(v.x(), v.y(), v.z());
}

} // namespace

void WarpBody(ENTITY* body, const WarpMap& map) {
    CheckBody(body);
    // The map works in model space; the body's geometry lies in its own space under its placement.
    const gp_Trsf place = ToTrsf(BodyTransf(body));
    const gp_Trsf back = place.Inverted();
    // With a placement that shifts by 10 along x, a stored point at x = 1 is given to the map as x
    // = 11, and the result is shifted back by 10. The lambda holds references to locals of this
    // function, so it must not outlive the call.
    const WarpMap local = [&](const gp_Pnt& p) { return map(p.Transformed(place)).Transformed(back); };
    // The tolerance scales with the body: a size of 100 gives 0.01, of which the sampled error may
    // use 0.005.
    const double tol = 1e-4 * BoxSize(PlacedShape(body));
    NoteChange(body);

    Handle(BRepTools_History) history;
    // This has to run before the warp, since NewSurface refuses a face whose surface is not a
    // B-spline.
    const TopoDS_Shape splines = SplitToSplines(body, body, history);
    WarpShape warp(splines, new WarpModification(local, tol));
    if (!warp.IsDone())
        Fail(KERN_FAILED, "the engine could not warp the body", body);
    TopTools_ListOfShape args;
    args.Append(splines);
    // The histories are merged in the order the steps ran: split, warp, then repair. Each merge
    // continues from the results of the step before, so Commit can follow a face of the old body
    // through to the final shape; args must therefore hold the very shape given to the warp.
    history->Merge(BRepTools_History(args, warp));

    ShapeFix_Shape fix(warp.Shape());
    fix.SetPrecision(tol);
    fix.Perform();
    history->Merge(fix.Context()->History());
    Commit(body, fix.Shape(), history);
}

outcome api_twist_entity(ENTITY* entity, const SPAposition& axis_start, const SPAposition& axis_end,
                         double start_angle, double end_angle, int continuity, void*) {
    return Guarded([&] {
        CheckBody(entity);
        CheckFinite(axis_start, "twist axis start");
        // A zero length is refused here, before the map divides by it. A non-finite axis_end is
        // caught too, through the difference.
        const gp_Dir along = DirectionOf(axis_end - axis_start, "the twist axis has no length");
        if (!std::isfinite(start_angle) || !std::isfinite(end_angle))
            Fail(KERN_BAD_SIZE, "a twist angle is not a number");
        const double length = (axis_end - axis_start).len();
        const gp_Ax1 axis(Pnt(axis_start), along);
        WarpBody(entity, [&](const gp_Pnt& p) {
            double s = gp_Vec(axis.Location(), p).Dot(gp_Vec(along)) / length;
            // Clamping makes the parts beyond the two end planes turn rigidly by the start and end
            // angles.
            s = std::min(std::max(s, 0.0), 1.0);
            // At s = 0.25 the smooth step gives 0.0625 * 2.5 = 0.15625, so a twist from 0 to 2
            // radians turns that point by 0.3125 instead of 0.5.
            const double f = continuity == 1 ? s * s * (3 - 2 * s) : s;
            return Rotated(p, axis, start_angle + (end_angle - start_angle) * f);
        });
    });
}

outcome api_stretch_entity(ENTITY* entity, const SPAposition& axis_start, const SPAposition& axis_end,
                           double start_distance, double end_distance, int, void*) {
    return Guarded([&] {
        CheckBody(entity);
        CheckFinite(axis_start, "stretch axis start");
        const gp_Dir along = DirectionOf(axis_end - axis_start, "the stretch axis has no length");
        const double length = (axis_end - axis_start).len();
        if (!std::isfinite(start_distance) || !std::isfinite(end_distance))
            Fail(KERN_BAD_SIZE, "a stretch distance is not a number");
        // Negative distances squeeze the slab and are allowed while some thickness remains: length
        // 10 with -3 and -7 leaves 0 and is refused.
        if (length + start_distance + end_distance <= SPAresabs)
            Fail(KERN_BAD_SIZE, "the stretch would fold the body onto itself");
        const gp_Pnt origin = Pnt(axis_start);
        WarpBody(entity, [&](const gp_Pnt& p) {
            const double s = gp_Vec(origin, p).Dot(gp_Vec(along));
            // With length 10, start 1 and end 4, a point at s = 5 goes to 5 * 15 / 10 - 1 = 6.5.
            // At s = 0 and s = 10 the formula gives -1 and 14, the same as the two branches below,
            // so the body does not tear at the end planes.
            double moved = s * (length + start_distance + end_distance) / length - start_distance;
            if (s <= 0)
                moved = s - start_distance;
            else if (s >= length)
                moved = s + end_distance;
            return p.Translated(gp_Vec(along) * (moved - s));
        });
    });
}

outcome api_bulge_entity(ENTITY* entity, const SPAposition& from, const SPAposition& to, void*) {
    return Guarded([&] {
        CheckBody(entity);
        CheckFinite(from, "bulge point");
        CheckFinite(to, "bulge target");
        const double reach = BoxSize(PlacedShape(entity)) / 2;
        const gp_Pnt centre = Pnt(from);
        const gp_Vec pull = Vec(to - from);
        WarpBody(entity, [&](const gp_Pnt& p) {
            const double r = p.Distance(centre) / reach;
            // The weight below would grow again past r = 1 (at r = 2 it is 9), so farther points
            // must leave here.
            if (r >= 1)
                return p;
            // The weight is 1 at the centre, 0.5625 at r = 0.5 and 0 at r = 1, where its slope is
            // 0 too, so the bulge runs smoothly into the part that stays.
            const double w = (1 - r * r) * (1 - r * r);
            return p.Translated(pull * w);
        });
    });
}

outcome api_bend_entity(ENTITY* entity, const SPAposition& root, const SPAunit_vector& bend_axis,
                        const SPAunit_vector& bend_direction, double radius, double angle, double,
                        logical centre_bend, int region_count, const SPAposition* region_points, void*) {
    return Guarded([&] {
        CheckBody(entity);
        CheckFinite(root, "bend root");
        const gp_Vec a(DirectionOf(bend_axis, "the bend axis has no length"));
        gp_Vec d(DirectionOf(bend_direction, "the bend direction has no length"));
        // Taking away the share along the axis makes d perpendicular to it; if almost nothing is
        // left, no bend plane is defined.
        d -= a * d.Dot(a);
        if (d.Magnitude() <= 1e-9)
            Fail(KERN_ZERO_VECTOR, "the bend direction runs along the bend axis");
        d.Normalize();
        // Written as a negated comparison so that a NaN radius fails as well.
        if (!(radius > SPAresabs) || !std::isfinite(radius) || !std::isfinite(angle))
            Fail(KERN_BAD_SIZE, "the bend radius must be a positive number");
        // The angle is made non-negative so that lo never exceeds hi, which the clamp in the map
        // needs.
        if (angle < 0) {
            d.Reverse();
            angle = -angle;
        }
        gp_Vec t = a.Crossed(d);
        const gp_Pnt origin = Pnt(root);
        // Only the first region point is read, and only the sign of its distance along t matters.
        if (region_count > 0 && region_points) {
            CheckFinite(region_points[0], "bend region point");
            const double x = gp_Vec(origin, Pnt(region_points[0])).Dot(t);
            if (std::fabs(x) <= SPAresabs)
                Fail(KERN_BAD_SIZE, "the region point lies on the bend plane and tells no side");
            if (x < 0)
                t.Reverse();
        }
        // The arc length at y = 0 equals the flat length: radius 10 and a quarter turn use up
        // 15.708, or -7.854 to 7.854 for a centred bend. An angle of 0 gives an empty span, and
        // the map then returns each point unchanged.
        const double span = radius * angle;
        const double lo = centre_bend ? -span / 2 : 0.0, hi = lo + span;
        // Inside the bend each point at height y goes round the circle at radius - y; beyond either end of
        // the bend it goes on straight along the circle's tangent there, so the sides move rigidly (the side
        // before a one-sided bend stays where it is).
        WarpBody(entity, [&](const gp_Pnt& p) {
            const gp_Vec v(origin, p);
            const double x = v.Dot(t), y = v.Dot(d), z = v.Dot(a);
            const double inside = std::min(std::max(x, lo), hi);
            const double phi = inside / radius;
            // For radius 10 and a quarter turn, the point x = 15.708, y = 2 lands at 10 along d
            // and 10 - 2 = 8 along t.
            const gp_Pnt on = origin.Translated(d * (radius - (radius - y) * std::cos(phi)) +
                                                t * ((radius - y) * std::sin(phi)) + a * z);
            const gp_Vec tangent = t * std::cos(phi) + d * std::sin(phi);
            // The factor is 0 inside the bend. Past its end, x = 20.708 in the same example goes 5
            // further along the tangent, which there is d.
            return on.Translated(tangent * (x - inside));
        });
    });
}
