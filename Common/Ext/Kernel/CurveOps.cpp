// Helices and springs as lines on a cylinder or cone made 3D, spirals sampled and fitted, and the curve
// questions answered by the engine's deflection sampler and extrema.
#include "Kernel/CurveOps.h"

#include "Kernel/KernelPrivate.h"
#include "Kernel/WarpPrivate.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ChFi2d_FilletAPI.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <GCPnts_UniformAbscissa.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom2d_Line.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The frame of a helix or spring: Z along the axis, X towards the start; a left-handed one turns the
// other way round, so its Y is reversed.
gp_Ax3 HelixFrame(const SPAposition& origin, const SPAvector& axis, const SPAvector& start, logical right) {
    // The finite checks have to come first: a NaN length compares false with SPAresabs and would
    // slip past the two length tests below.
    CheckFinite(origin, "axis point");
    CheckFinite(axis, "axis");
    CheckFinite(start, "start direction");
    if (axis.len() <= SPAresabs)
        Fail(KERN_ZERO_VECTOR, "the axis has no length");
    const gp_Dir z(Vec(axis));
    // The part of the start direction along the axis is taken away, so the start need not be
    // square to the axis. With the axis along Z and a start of (3, 0, 4), the dot product is 4 and
    // (3, 0, 0) is left as the X direction.
    const gp_Vec across = Vec(start) - gp_Vec(z) * Vec(start).Dot(gp_Vec(z));
    if (across.Magnitude() <= SPAresabs)
        Fail(KERN_ZERO_VECTOR, "the start direction runs along the axis");
    gp_Ax3 frame(Pnt(origin), z, gp_Dir(across));
    // A gp_Ax3 may be left-handed, which a gp_Ax2 may not. With Y turned round, a growing angle on
    // a surface built on this frame runs the other way, so callers use the same positive angles
    // for both hands.
    if (!right)
        frame.YReverse();
    return frame;
}

// The 3D B-spline of the straight 2D line from (0, v0) along (du, dv) on the surface, to within 1e-7.
Handle(Geom_BSplineCurve)
    LineOnSurface(const Handle(Geom_Surface) & surface, double v0, double du, double dv) {
    // gp_Dir2d scales the direction to length 1, so the edge's parameter is the distance along the
    // 2D line. For (du, dv) = (3, 4) the length is 5 and the direction (0.6, 0.8), and parameter 5
    // lands on (3, v0 + 4).
    const double length = std::hypot(du, dv);
    Handle(Geom2d_Line) line = new Geom2d_Line(gp_Pnt2d(0, v0), gp_Dir2d(du, dv));
    BRepBuilderAPI_MakeEdge make(line, surface, 0, length);
    if (!make.IsDone())
        Fail(KERN_FAILED, "the engine made no edge on the surface");
    TopoDS_Edge edge = make.Edge();
    // An edge made from a 2D line on a surface has no space curve until one is built. The limits
    // are degree 14 and 10000 segments, which leaves room for helices of many turns.
    if (!BRepLib::BuildCurves3d(edge, 1e-7, GeomAbs_C2, 14, 10000))
        Fail(KERN_FAILED, "the engine made no space curve of the line");
    double first = 0, last = 0;
    Handle(Geom_Curve) c = BRep_Tool::Curve(edge, first, last);
    if (c.IsNull())
        Fail(KERN_FAILED, "the engine made no space curve of the line");
    // Trimming before the conversion makes the spline begin and end where the edge does, so its
    // own parameter range can be used later as the edge's range.
    return GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(c, first, last));
}

EDGE* NewEdgeOn(const Handle(Geom_Curve) & c, double first, double last) {
    BRepBuilderAPI_MakeEdge make(c, first, last);
    if (!make.IsDone())
        Fail(KERN_FAILED, "the engine made no edge of the curve");
    return NewBareEdge(make.Edge());
}

// Takes the whole range the curve itself reports, so it suits curves that are bounded or closed,
// such as a fitted spline or a full circle.
EDGE* NewEdgeOn(const Handle(Geom_Curve) & c) {
    return NewEdgeOn(c, c->FirstParameter(), c->LastParameter());
}

// The edge's engine curve over its range, placed by its body.
Handle(Geom_Curve) PlacedCurve(const EDGE* edge, double& first, double& last) {
    Handle(Geom_Curve) c = EdgeCurve(CurveEdgeOf(edge), first, last);
    if (c.IsNull())
        Fail(KERN_NO_GEOMETRY, nullptr, const_cast<EDGE*>(edge));
    const ENTITY* root = RootOf(edge);
    // Transformed gives a new curve and leaves the edge's own one as it was. Without a body
    // transform the edge's curve is handed back itself, so callers must not change the result.
    if (root && Data(root).transform)
        c = Handle(Geom_Curve)::DownCast(c->Transformed(ToTrsf(BodyTransf(root))));
    return c;
}

// The parameters of the first curve where the second one meets it, in order, each once.
std::vector<std::pair<double, double>> Crossings(const Handle(Geom_Curve) & a, double a0, double a1,
                                                 const Handle(Geom_Curve) & b, double b0, double b1) {
    std::vector<std::pair<double, double>> found;
    GeomAPI_ExtremaCurveCurve extrema(a, b, a0, a1, b0, b1);
    // Parallel curves have no single nearest pair, so they give an empty list, and the end tests
    // below are not run for them either.
    if (extrema.Extrema().IsParallel())
        return found;
    for (int i = 1; i <= extrema.NbExtrema(); ++i) {
        // An extremum is any place where the distance is stationary, not just a meeting. Two skew
        // lines passing 5 apart have one extremum at distance 5, and it is dropped here.
        if (extrema.Distance(i) > SPAresabs)
            continue;
        double u = 0, v = 0;
        extrema.Parameters(i, u, v);
        found.emplace_back(u, v);
    }
    // The ends of either curve lying on the other are crossings too; the extrema may miss them.
    auto addEnd = [&](const Handle(Geom_Curve) & on, double lo, double hi, const gp_Pnt& p, bool first,
                      double own) {
        // The pair is kept as (parameter on a, parameter on b). When first is true the point is an
        // end of a, so its own parameter leads and the foot on b follows; for an end of b it is
        // the other way round.
        GeomAPI_ProjectPointOnCurve project(p, on, lo, hi);
        if (project.NbPoints() > 0 && project.LowerDistance() <= SPAresabs)
            found.emplace_back(first ? own : project.LowerDistanceParameter(),
                               first ? project.LowerDistanceParameter() : own);
    };
    addEnd(b, b0, b1, a->Value(a0), true, a0);
    addEnd(b, b0, b1, a->Value(a1), true, a1);
    addEnd(a, a0, a1, b->Value(b0), false, b0);
    addEnd(a, a0, a1, b->Value(b1), false, b1);
    // Sorting by the parameter on a brings repeated finds of one crossing next to each other,
    // which is what lets the loop below compare each with the last kept one alone. The comparison
    // is between points in space, since a parameter step has no fixed length.
    std::sort(found.begin(), found.end());
    std::vector<std::pair<double, double>> kept;
    for (const auto& f : found)
        if (kept.empty() || a->Value(f.first).Distance(a->Value(kept.back().first)) > SPAresabs)
            kept.push_back(f);
    return kept;
}

} // namespace

// The helix is a straight line in the cylinder's unrolled (angle, height) plane, turned into a
// space curve by LineOnSurface. The axis runs from axis_start to axis_end and its length is the
// helix's height; start_dir gives a direction only, as the radius is passed separately.
outcome api_edge_helix(const SPAposition& axis_start, const SPAposition& axis_end, const SPAvector& start_dir,
                       double radius, double thread_distance, logical right_handed, EDGE*& helix) {
    return Guarded([&] {
        const SPAvector axis = axis_end - axis_start;
        const gp_Ax3 frame = HelixFrame(axis_start, axis, start_dir, right_handed);
        // Written as not-greater-than, the tests also refuse NaN; infinity needs the finite
        // checks.
        if (!(radius > SPAresabs) || !(thread_distance > SPAresabs) || !std::isfinite(radius) ||
            !std::isfinite(thread_distance))
            Fail(KERN_BAD_SIZE, "a helix needs a radius and a thread distance above 0");
        const double height = axis.len();
        Handle(Geom_CylindricalSurface) cylinder = new Geom_CylindricalSurface(frame, radius);
        // The total angle is one full turn for each thread distance in the height. A height of 10
        // with a thread distance of 2.5 gives 4 turns, so the line runs from (0, 0) to (8 pi, 10).
        helix = NewEdgeOn(LineOnSurface(cylinder, 0, kTwoPi * height / thread_distance, height));
    });
}

outcome api_edge_spring_taper(const SPAposition& axis_point, const SPAvector& axis_vector,
                              const SPAposition& start_position, double taper_angle, logical right_handed,
                              int helix_count, const double thread_distances[],
                              const double rotation_angles[], const double[], const double[], EDGE*& spring) {
    return Guarded([&] {
        if (helix_count < 1 || !thread_distances || !rotation_angles)
            Fail(KERN_BAD_SIZE, "a spring needs one section or more");
        // Stopping at 1.5 radians keeps the angle short of a right angle, where the cosine used
        // for the slant goes to 0 and the cone flattens into a plane.
        if (!std::isfinite(taper_angle) || std::fabs(taper_angle) >= 1.5)
            Fail(KERN_BAD_SIZE, "the taper angle is out of range");
        const gp_Ax3 frame = HelixFrame(axis_point, axis_vector, start_position - axis_point, right_handed);
        const gp_Vec toStart = Vec(start_position - axis_point);
        // The radius is the distance of the start position from the axis line. HelixFrame has
        // already refused a start on the axis, so it is above SPAresabs here.
        const double startRadius =
            (toStart - gp_Vec(frame.Direction()) * toStart.Dot(frame.Direction())).Magnitude();
        Handle(Geom_Surface) surface;
        // On the cone a rise of h along the axis is h / cos(taper) along its generator.
        double slant = 1;
        // A cone with no taper cannot be built, so a taper this close to 0 uses a cylinder, where
        // the slant stays 1.
        if (std::fabs(taper_angle) < 1e-12) {
            surface = new Geom_CylindricalSurface(frame, startRadius);
        } else {
            surface = new Geom_ConicalSurface(frame, taper_angle, startRadius);
            slant = 1 / std::cos(taper_angle);
        }
        GeomConvert_CompCurveToBSplineCurve joined;
        double v = 0;
        for (int i = 0; i < helix_count; ++i) {
            const double pitch = thread_distances[i], turn = rotation_angles[i];
            if (!(pitch > SPAresabs) || !(turn > 0) || !std::isfinite(pitch) || !std::isfinite(turn))
                Fail(KERN_BAD_SIZE, "a spring section needs a thread distance and an angle above 0");
            // The thread distance is measured along the axis, but v on a cone is measured along
            // its generator. A thread distance of 2 over an angle of 4 pi climbs 4 along the axis;
            // at a taper of 60 degrees the slant is 2 and the rise in v is 8.
            const double rise = pitch * turn / kTwoPi * slant;
            Handle(Geom_BSplineCurve) part = LineOnSurface(surface, v, turn, rise);
            if (!joined.Add(part, 1e-6))
                Fail(KERN_FAILED, "the spring's sections do not meet");
            v += rise;
        }
        spring = NewEdgeOn(joined.BSplineCurve());
    });
}

// Points of a spiral whose radius grows evenly with the angle are computed in the plane across the
// normal and a spline is fitted through them. The start direction sets where angle 0 lies.
outcome api_edge_spiral(const SPAposition& centre, const SPAunit_vector& normal, const SPAvector& start_dir,
                        double width, double angle, logical right_handed, double start_radius,
                        EDGE*& spiral) {
    return Guarded([&] {
        const gp_Ax3 frame = HelixFrame(centre, normal, start_dir, right_handed);
        // A negative start radius means that the length of start_dir is the radius. Zero is taken
        // as given and starts the spiral at the centre.
        const double r0 = start_radius < 0 ? start_dir.len() : start_radius;
        if (!std::isfinite(width) || !std::isfinite(angle) || !std::isfinite(r0) || !(angle > 0) ||
            !(width > SPAresabs))
            Fail(KERN_BAD_SIZE, "a spiral needs a width and an angle above 0");
        // Sampled densely enough that the fit stays within 1e-6 of the true spiral between samples.
        const int samples = std::max(16, static_cast<int>(std::ceil(angle / kTwoPi * 96)) + 1);
        // One full turn gives 97 points, which are 96 steps of 3.75 degrees; a half turn gives 49,
        // and very short spirals still get 16.
        TColgp_Array1OfPnt points(1, samples);
        TColStd_Array1OfReal params(1, samples);
        const gp_Vec x(frame.XDirection()), y(frame.YDirection());
        for (int i = 0; i < samples; ++i) {
            const double a = angle * i / (samples - 1);
            // The width is the growth in radius per turn: from a start radius of 5 with a width of
            // 2, the radius after one and a half turns is 8.
            const double r = r0 + width * a / kTwoPi;
            points(i + 1) = frame.Location().Translated(r * (std::cos(a) * x + std::sin(a) * y));
            params(i + 1) = a;
        }
        // The angles are passed as the points' parameters, so the fit follows the angle rather
        // than a parameter guessed from the spacing. Degrees 3 to 8 are allowed, with C2
        // continuity.
        GeomAPI_PointsToBSpline fit(points, params, 3, 8, GeomAbs_C2, 1e-6);
        if (!fit.IsDone())
            Fail(KERN_FAILED, "the engine could not fit the spiral");
        spiral = NewEdgeOn(fit.Curve());
    });
}

namespace {

// Whether a spline's poles lie within the engine's own bound of the finite. Past it the squares of
// distances overflow, and the engine's samplers split such a curve without end.
bool PolesInReach(const Adaptor3d_Curve& a) {
    const double reach = Precision::Infinite();
    const auto inReach = [reach](const gp_Pnt& p) {
        // A NaN coordinate fails these comparisons as well, so it counts as out of reach.
        return std::fabs(p.X()) <= reach && std::fabs(p.Y()) <= reach && std::fabs(p.Z()) <= reach;
    };
    if (a.GetType() == GeomAbs_BSplineCurve) {
        const Handle(Geom_BSplineCurve) spline = a.BSpline();
        for (int i = 1; i <= spline->NbPoles(); ++i)
            if (!inReach(spline->Pole(i)))
                return false;
    } else if (a.GetType() == GeomAbs_BezierCurve) {
        const Handle(Geom_BezierCurve) bezier = a.Bezier();
        for (int i = 1; i <= bezier->NbPoles(); ++i)
            if (!inReach(bezier->Pole(i)))
                return false;
    }
    // Curve types without poles, such as lines and circles, are let through untested. A false
    // result therefore means a B-spline or a Bezier curve, which FacetEvenly relies on when it
    // asks for the number of poles.
    return true;
}

// Points at even steps of the parameter over [start, end], for a spline the samplers cannot take: a few
// per pole, never more than fit, so that its display costs no more than the points it shows.
void FacetEvenly(const Adaptor3d_Curve& a, double start, double end, int max_points, int& count,
                 SPAposition points[], double params[]) {
    // One short of the room, so that the caller does not take it for a curve that needs more.
    count = std::max(2, std::min(max_points - 1, 16 * a.NbPoles()));
    // With 4 poles and room for 100 points the count is 64; with room for 50 it is 49. With room
    // for just 2 the lower limit wins and the count is 2, which still fits because callers refuse
    // less room than that.
    for (int i = 0; i < count; ++i) {
        // The last point takes the end itself, so rounding in the division cannot leave the
        // polyline short of it.
        const double t = i + 1 == count ? end : start + (end - start) * i / (count - 1);
        if (points)
            points[i] = Pos(a.Value(t));
        if (params)
            params[i] = t;
    }
}

} // namespace

// Places points by the turning angle, with the tolerance as a further bound when one is given.
// Points come out in rising parameter order even when start is greater than end. Either output
// array may be null, and count may exceed max_points when the room was too small.
outcome api_facet_curve(const curve& crv, double start, double end, double tolerance, double,
                        double max_angle, int max_points, int& count, SPAposition points[], double params[]) {
    count = 0;
    return Guarded([&] {
        if (max_points < 2)
            Fail(KERN_BAD_SIZE, "faceting a curve needs room for two points");
        const CurveGeom& g = crv.geom();
        // Points prepared ahead are asked for only when no tolerance is given and the geometry is
        // not marked own; the lookup is not passed a tolerance. On success the outputs are already
        // filled, so the sampler is not run.
        if (!(tolerance > 0) && !g.own &&
            TakeFacetsAhead(g.edgeAdaptor.Curve().get(), std::min(start, end), std::max(start, end),
                            max_angle, max_points, count, points, params))
            return;
        const Adaptor3d_Curve& a = g.Adaptor();
        if (!PolesInReach(a))
            return FacetEvenly(a, std::min(start, end), std::max(start, end), max_points, count, points,
                               params);
        const double angle = FacetChordAngle(max_angle);
        // Without a tolerance only the angle rule places the points.
        GCPnts_TangentialDeflection sampler(a, std::min(start, end), std::max(start, end), angle,
                                            tolerance > 0 ? tolerance : 1e6);
        // Writing stops at the room the caller has, while count below reports everything the
        // sampler found. With 120 points and room for 100, the first 100 are written and count is
        // 120, which tells the caller to come back with more room.
        const int n = std::min(sampler.NbPoints(), max_points);
        for (int i = 0; i < n; ++i) {
            if (points)
                points[i] = Pos(sampler.Value(i + 1));
            if (params)
                params[i] = sampler.Parameter(i + 1);
        }
        count = sampler.NbPoints();
        if (sampler.NbPoints() < 1)
            Fail(KERN_FACET_FAILED, "the curve gave no points");
    });
}

// This overload is driven by the deflection tolerance alone, so a tolerance above 0 is required
// instead of optional. It shares the other one's rules on null arrays, swapped ends and a count
// larger than the room.
outcome api_facet_curve(const curve& crv, double start, double end, double tolerance, int max_points,
                        int& count, SPAposition points[], double params[]) {
    count = 0;
    return Guarded([&] {
        if (max_points < 2 || !(tolerance > 0))
            Fail(KERN_BAD_SIZE, "faceting a curve needs room for two points and a tolerance");
        const Adaptor3d_Curve& a = crv.geom().Adaptor();
        if (!PolesInReach(a))
            return FacetEvenly(a, std::min(start, end), std::max(start, end), max_points, count, points,
                               params);
        GCPnts_QuasiUniformDeflection sampler(a, tolerance, std::min(start, end), std::max(start, end));
        if (!sampler.IsDone() || sampler.NbPoints() < 1)
            Fail(KERN_FACET_FAILED, "the curve gave no points");
        const int n = std::min(sampler.NbPoints(), max_points);
        for (int i = 0; i < n; ++i) {
            if (points)
                points[i] = Pos(sampler.Value(i + 1));
            if (params)
                params[i] = sampler.Parameter(i + 1);
        }
        count = sampler.NbPoints();
    });
}

// Both curves are placed in model space, so edges of differently placed bodies can be compared.
// The result is a linked list ordered by the parameter on the first edge, or null when nothing
// crosses. Its nodes are allocated here and pass to the caller.
outcome api_intersect_curves(EDGE* edge1, EDGE* edge2, logical bounded, curve_curve_int*& intersections) {
    intersections = nullptr;
    return Guarded([&] {
        double a0, a1, b0, b1;
        Handle(Geom_Curve) a = PlacedCurve(edge1, a0, a1);
        Handle(Geom_Curve) b = PlacedCurve(edge2, b0, b1);
        if (!bounded) {
            // Unbounded means the curves under the edges: crossings beyond an edge's ends are
            // reported too, up to the range the curve itself has.
            a0 = a->FirstParameter(), a1 = a->LastParameter();
            b0 = b->FirstParameter(), b1 = b->LastParameter();
        }
        curve_curve_int* head = nullptr;
        // tail points at the link to fill next, so nodes are appended in order with no special
        // case for the first. The caller's pointer is set only once the list is complete.
        curve_curve_int** tail = &head;
        for (const auto& crossing : Crossings(a, a0, a1, b, b0, b1)) {
            auto* node = new curve_curve_int;
            node->int_point = Pos(a->Value(crossing.first));
            node->param1 = crossing.first;
            node->param2 = crossing.second;
            *tail = node;
            tail = &node->next;
        }
        intersections = head;
    });
}

// Cuts at the foot of the given point or, without one, at the crossings with the splitting edge;
// when both are given the point wins. The pieces are new bare edges on the same curve, and the
// edge itself is not changed.
outcome api_split_curve(EDGE* edge, const SPAposition* split_point, EDGE* split_edge,
                        ENTITY_LIST& new_edges) {
    return Guarded([&] {
        double first = 0, last = 0;
        Handle(Geom_Curve) c = EdgeCurve(CurveEdgeOf(edge), first, last);
        if (c.IsNull())
            Fail(KERN_NO_GEOMETRY, nullptr, edge);
        std::vector<double> cuts;
        if (split_point) {
            CheckFinite(*split_point, "split point");
            SPAposition foot;
            SPAparameter at;
            // The point need not lie on the curve, since the cut is made at its perpendicular
            // foot.
            if (!edge->geometry()->equation().point_perp(*split_point, foot, at))
                Fail(KERN_FAILED, "the point has no foot on the curve");
            cuts.push_back(at);
        } else {
            if (!split_edge)
                Fail(KERN_NULL_ENTITY, "a split point or a splitting edge is needed");
            double b0, b1;
            Handle(Geom_Curve) b = EdgeCurve(CurveEdgeOf(split_edge), b0, b1);
            for (const auto& crossing : Crossings(c, first, last, b, b0, b1))
                cuts.push_back(crossing.first);
        }
        // A cut at an end of the edge makes no piece of no length.
        std::vector<double> bounds{first};
        for (double t : cuts)
            if (c->Value(t).Distance(c->Value(bounds.back())) > SPAresabs &&
                c->Value(t).Distance(c->Value(last)) > SPAresabs)
                bounds.push_back(t);
        // With no cut left after the end test the call succeeds and adds nothing, so an unchanged
        // new_edges means the edge was not split.
        if (bounds.size() < 2)
            return;
        bounds.push_back(last);
        std::vector<EDGE*> pieces;
        for (size_t i = 0; i + 1 < bounds.size(); ++i)
            pieces.push_back(NewEdgeOn(c, bounds[i], bounds[i + 1]));
        // The bounds rise along the curve, against the direction of a reversed edge. With bounds
        // 0, 4 and 10 the pieces 0 to 4 and 4 to 10 are listed as 4 to 10, then 0 to 4, each
        // marked reversed, so the list follows the edge from its start.
        if (edge->sense() == REVERSED) {
            std::reverse(pieces.begin(), pieces.end());
            for (EDGE* piece : pieces)
                piece->set_sense(REVERSED);
        }
        // Pieces are handed over in a separate pass, so a failure while making one leaves the
        // caller's list untouched.
        for (EDGE* piece : pieces)
            new_edges.add(piece);
    });
}

// Reads the defining values from a copy of the edge's curve, cast to an ellipse. Circles go the
// same way. The parameter range is asked of the edge's own equation, not of the copy.
outcome api_get_ellipse_parameters(EDGE* edge, SPAposition& centre, SPAunit_vector& normal,
                                   SPAvector& major_axis, double& radius_ratio, double& start_param,
                                   double& end_param) {
    return Guarded([&] {
        CurveEdgeOf(edge);
        const curve& c = edge->geometry()->equation();
        if (c.type() != ellipse_type)
            Fail(KERN_WRONG_TYPE, "the edge is not on a circle or an ellipse", edge);
        // The copy is owned here, so it is freed on the failing path as well; the values are
        // assigned out before it goes.
        std::unique_ptr<curve> copy(c.trans_curve());
        const auto* e = dynamic_cast<const ellipse*>(copy.get());
        if (!e)
            Fail(KERN_WRONG_TYPE, "the edge is not on a circle or an ellipse", edge);
        centre = e->centre;
        normal = e->normal;
        major_axis = e->major_axis;
        radius_ratio = e->radius_ratio;
        c.param_range(start_param, end_param);
    });
}

// Walks the inner knots of a spline edge and lists those where the direction or the curvature
// jumps. Type 0 is a kink in the direction and type 1 a jump in curvature; a knot with both is
// listed once, as type 0. The list is in rising parameter order.
outcome api_check_cur_smoothness(EDGE* edge, curve_irregularities*& list) {
    list = nullptr;
    return Guarded([&] {
        double first = 0, last = 0;
        Handle(Geom_Curve) c = EdgeCurve(CurveEdgeOf(edge), first, last);
        Handle(Geom_BSplineCurve) spline = Handle(Geom_BSplineCurve)::DownCast(c);
        // Curves that are not B-splines have no knots to test and succeed with an empty list.
        if (spline.IsNull())
            return;
        curve_irregularities** tail = &list;
        for (int k = spline->FirstUKnotIndex() + 1; k < spline->LastUKnotIndex(); ++k) {
            const double u = spline->Knot(k);
            // At a knot of multiplicity m a spline of degree p is still continuous to order p - m,
            // so below p - 1 the second derivative cannot jump. In a cubic a single knot is
            // skipped, while double and triple ones are tested. Knots at or beyond the edge's ends
            // are not joins within it.
            if (u <= first || u >= last || spline->Multiplicity(k) < spline->Degree() - 1)
                continue;
            gp_Pnt p;
            gp_Vec d1Left, d2Left, d1Right, d2Right;
            // The first call evaluates the span before the knot and the second the span after it.
            // An ordinary evaluation at u would use one span for both and show no jump.
            spline->LocalD2(u, k - 1, k, p, d1Left, d2Left);
            spline->LocalD2(u, k, k + 1, p, d1Right, d2Right);
            if (d1Left.Magnitude() <= gp::Resolution() || d1Right.Magnitude() <= gp::Resolution())
                continue;
            int kind = -1;
            // Only directions are compared, so a change of speed along the same tangent is not a
            // kink.
            if (d1Left.Angle(d1Right) > 1e-6) {
                kind = 0;
            } else {
                // Curvature vectors on either side.
                const gp_Vec kLeft = d1Left.Crossed(d2Left).Crossed(d1Left) / std::pow(d1Left.Magnitude(), 4);
                // Dividing by the fourth power of the speed makes this the curvature vector,
                // whatever the parametrization. On a circle of radius 2 run at speed 2, the second
                // derivative has length 2, the products give 8, and 8 / 16 is the curvature 0.5.
                const gp_Vec kRight =
                    d1Right.Crossed(d2Right).Crossed(d1Right) / std::pow(d1Right.Magnitude(), 4);
                // The limit is 1e-6 for curvatures up to 1 and grows in proportion above that: at
                // a curvature of 500 a jump must exceed 0.0005.
                if ((kLeft - kRight).Magnitude() > 1e-6 * std::max(1.0, kLeft.Magnitude()))
                    kind = 1;
            }
            if (kind < 0)
                continue;
            auto* node = new curve_irregularities;
            node->type = kind;
            node->param = u;
            *tail = node;
            tail = &node->next;
        }
    });
}

// Samples the law evenly over its range and fits a spline through the values. The edge is null
// after a failure, as it is assigned last.
outcome api_edge_law(law* curve_law, double start, double end, EDGE*& edge, int, law**) {
    edge = nullptr;
    return Guarded([&] {
        if (!curve_law)
            Fail(KERN_NULL_ENTITY, "no law was given");
        // The sample buffer below holds three values, so a law returning more would write past its
        // end.
        if (curve_law->return_size() != 3)
            Fail(KERN_BAD_SIZE, "a curve law gives three values");
        // The law is evaluated at its one parameter: a law that reads z has no value to read.
        if (curve_law->takes_size() > 2)
            Fail(KERN_WRONG_TYPE, "a curve law is of its one parameter only");
        if (!std::isfinite(start) || !std::isfinite(end) || !(end > start))
            Fail(KERN_BAD_SIZE, "the law's range is empty");
        const int samples = 201;
        TColgp_Array1OfPnt points(1, samples);
        TColStd_Array1OfReal params(1, samples);
        for (int i = 0; i < samples; ++i) {
            // The range is walked in 200 equal steps with both ends included. The second entry
            // gives a law of two variables a defined value, 0, to read; two entries are also why a
            // law taking more is refused above.
            const double x[2] = {start + (end - start) * i / (samples - 1), 0};
            double value[3] = {0, 0, 0};
            curve_law->evaluate(x, value);
            // One NaN or infinite sample would spoil the whole fit, so it is refused before the
            // engine sees it.
            if (!std::isfinite(value[0]) || !std::isfinite(value[1]) || !std::isfinite(value[2]))
                Fail(KERN_BAD_SIZE, "the law has no value somewhere in its range");
            points(i + 1) = gp_Pnt(value[0], value[1], value[2]);
            // Passing the law's own parameter to the fit makes positions on the edge correspond to
            // it: over the range 2 to 6, the middle sample is fitted at 4.
            params(i + 1) = x[0];
        }
        GeomAPI_PointsToBSpline fit(points, params, 3, 8, GeomAbs_C2, 1e-6);
        if (!fit.IsDone())
            Fail(KERN_FAILED, "the engine could not fit the law's curve");
        edge = NewEdgeOn(fit.Curve());
    });
}

// Finds points of the curve whose tangent line passes through the given point, seen along the
// normal. Returns 0 for unusable input and 1 otherwise, so a curve without such a point gives 1
// and a count of 0.
int bs3_curve_line_tan_pt_crv(const SPAposition& point, bs3_curve curve, const SPAunit_vector& normal,
                              int max_points, int& count, SPAposition points[]) {
    count = 0;
    if (!curve || curve->curve.IsNull() || !points || max_points <= 0 || normal.len() < 0.5)
        return 0;
    const Handle(Geom_BSplineCurve)& c = curve->curve;
    const gp_Pnt p = Pnt(point);
    const gp_Vec n = Vec(normal);
    // f(t) = ((C(t) - P) x C'(t)) . n, zero where the line from P touches the curve.
    auto f = [&](double t, double* slope) {
        gp_Pnt at;
        gp_Vec d1, d2;
        c->D2(t, at, d1, d2);
        const gp_Vec r(p, at);
        // By the product rule the derivative also has the term C' x C', which is zero, so the
        // second derivative alone gives the slope.
        if (slope)
            *slope = r.Crossed(d2).Dot(n);
        return r.Crossed(d1).Dot(n);
    };
    const double lo = c->FirstParameter(), hi = c->LastParameter();
    const int steps = 400;
    std::vector<double> roots;
    double prevT = lo, prevF = f(lo, nullptr);
    for (int i = 1; i <= steps && static_cast<int>(roots.size()) < max_points; ++i) {
        // The curve's range is scanned in 400 equal steps, and a sign change across a step marks a
        // root to refine. Over a range of 0 to 1 each step is 0.0025 wide.
        const double t = lo + (hi - lo) * i / steps;
        const double value = f(t, nullptr);
        if (prevF == 0 || (prevF < 0) != (value < 0)) {
            // Newton steps from the middle, kept inside the bracket by bisection.
            double a = prevT, b = t, x = 0.5 * (a + b);
            const double fa = prevF;
            for (int k = 0; k < 60; ++k) {
                double slope = 0;
                const double fx = f(x, &slope);
                if (std::fabs(fx) < 1e-14)
                    break;
                // The bracket end whose value has the same sign as the middle is moved up to it,
                // so the sign change stays between a and b.
                if ((fx < 0) == (fa < 0))
                    a = x;
                else
                    b = x;
                double next = slope != 0 ? x - fx / slope : 0.5 * (a + b);
                // A Newton step that leaves the bracket, as one from a nearly flat slope does, is
                // replaced by the bracket's middle.
                if (!(next > a && next < b))
                    next = 0.5 * (a + b);
                if (std::fabs(next - x) < 1e-15 * std::max(1.0, std::fabs(x)))
                    break;
                x = next;
            }
            // Neighbouring steps can settle on one place, so a root is kept only if its point lies
            // apart from the last one found.
            if (roots.empty() || c->Value(x).Distance(c->Value(roots.back())) > SPAresabs)
                roots.push_back(x);
        }
        prevT = t;
        prevF = value;
    }
    // The scan stops at max_points roots, so this cannot run past the caller's array.
    for (double t : roots)
        points[count++] = Pos(c->Value(t));
    return 1;
}

// Offsets each wire of the body by itself and gathers the results in one new body, in model space.
// A positive offset goes outwards as judged from the caller's normal, and a negative one goes the
// other way.
outcome api_offset_planar_wire(BODY* wire, double offset, const SPAunit_vector& normal, BODY*& offset_wire) {
    offset_wire = nullptr;
    return Guarded([&] {
        CheckBody(wire);
        CheckFinite(normal, "normal");
        if (!std::isfinite(offset) || std::fabs(offset) <= SPAresabs)
            Fail(KERN_BAD_SIZE, "the offset distance is too small");
        const TopoDS_Shape shape = PlacedShape(wire);
        BRep_Builder builder;
        TopoDS_Compound result;
        builder.MakeCompound(result);
        bool any = false;
        for (TopExp_Explorer w(shape, TopAbs_WIRE); w.More(); w.Next()) {
            const TopoDS_Wire& each = TopoDS::Wire(w.Current());
            // The engine offsets in the plane it finds for the wire, to the outside of the face the wire
            // bounds; that side is turned to the caller's by the plane's normal and the wire's direction.
            BRepBuilderAPI_MakeFace plane(each, Standard_True);
            if (!plane.IsDone()) {
                // A straight wire spans no plane of its own: it moves across itself in the caller's plane,
                // to the right of its direction seen from the normal's tip, as closed wires go outwards.
                TopExp_Explorer first(each, TopAbs_EDGE);
                double a = 0, b = 0;
                Handle(Geom_Curve) line =
                    first.More() ? BRep_Tool::Curve(TopoDS::Edge(first.Current()), a, b) : nullptr;
                if (line.IsNull() || line->DynamicType() != STANDARD_TYPE(Geom_Line))
                    Fail(KERN_FAILED, "the wire does not lie in a plane");
                gp_Vec along(line->Value(a), line->Value(b));
                // The curve's own direction ignores the orientation flag, so a reversed edge has
                // to turn it round or the line would move to the wrong side.
                if (first.Current().Orientation() == TopAbs_REVERSED)
                    along.Reverse();
                // For a line along +X and a normal along +Z the product points along -Y, so an
                // offset of 2 moves the line to y = -2. A line running along the normal gives a
                // zero product and has no side to move to.
                const gp_Vec across = along.Crossed(Vec(normal));
                if (across.Magnitude() <= gp::Resolution())
                    Fail(KERN_ZERO_VECTOR, "the wire runs along the normal");
                gp_Trsf move;
                move.SetTranslation(across.Normalized() * offset);
                builder.Add(result, BRepBuilderAPI_Transform(each, move, Standard_True).Shape());
                any = true;
                continue;
            }
            BRepAdaptor_Surface surface(plane.Face());
            gp_Dir planeNormal = surface.Plane().Axis().Direction();
            // The plane's axis belongs to the surface; a reversed face looks the other way, so the
            // axis is turned to match it.
            if (plane.Face().Orientation() == TopAbs_REVERSED)
                planeNormal.Reverse();
            // The engine may find the plane with its normal opposite to the caller's, which would
            // swap the two sides. In that case an offset of 3 is passed on as -3.
            const double side = planeNormal.Dot(gp_Dir(Vec(normal))) >= 0 ? 1 : -1;
            // The intersection join extends neighbouring sides until they meet, so corners stay
            // sharp instead of being rounded. The last argument tells the engine that the wire is
            // open.
            BRepOffsetAPI_MakeOffset make(each, GeomAbs_Intersection, !BRep_Tool::IsClosed(each));
            make.Perform(side * offset);
            if (!make.IsDone() || make.Shape().IsNull())
                Fail(KERN_FAILED, "the engine could not offset the wire");
            builder.Add(result, make.Shape());
            any = true;
        }
        if (!any)
            Fail(KERN_EMPTY_LIST, "the body has no wire");
        offset_wire = NewBody(result);
    });
}

// The picks decide the plane and which of the possible fillets is returned. Only the arc comes
// back, as a new edge; the engine's trimmed versions of the two edges are dropped and the edges
// stay as they were.
outcome api_curve_fillet(const entity_with_ray& curve1, const entity_with_ray& curve2, double radius, logical,
                         logical, EDGE*& fillet) {
    fillet = nullptr;
    return Guarded([&] {
        if (!is_EDGE(curve1.entity()) || !is_EDGE(curve2.entity()))
            Fail(KERN_WRONG_TYPE, "a fillet needs two edges");
        if (!std::isfinite(radius) || !(radius > SPAresabs))
            Fail(KERN_BAD_SIZE, "the fillet radius must be above 0");
        auto* e1 = static_cast<EDGE*>(curve1.entity());
        auto* e2 = static_cast<EDGE*>(curve2.entity());
        const TopoDS_Edge& a = CurveEdgeOf(e1);
        const TopoDS_Edge& b = CurveEdgeOf(e2);
        // The plane of the two curves from their tangents at the feet of the picks.
        SPAposition footA, footB;
        SPAparameter at, bt;
        if (!e1->geometry()->equation().point_perp(curve1.ray().root_point(), footA, at) ||
            !e2->geometry()->equation().point_perp(curve2.ray().root_point(), footB, bt))
            Fail(KERN_FAILED, "a pick has no foot on its curve");
        SPAposition p;
        SPAvector ta, tb;
        e1->geometry()->equation().eval(at, p, ta);
        e2->geometry()->equation().eval(bt, p, tb);
        // The tangents at the picks span the fillet's plane. Parallel tangents have a zero product
        // and give no plane.
        const gp_Vec normal = Vec(ta).Crossed(Vec(tb));
        if (normal.Magnitude() <= gp::Resolution())
            Fail(KERN_FAILED, "the curves are parallel at the picks");
        ChFi2d_FilletAPI make(a, b, gp_Pln(Pnt(footA), gp_Dir(normal)));
        if (!make.Perform(radius))
            Fail(KERN_FAILED, "the engine found no fillet of that radius");
        // The point halfway between the two pick roots selects the solution: picks at (0, 0, 0)
        // and (4, 2, 0) ask for the fillet nearest (2, 1, 0).
        const gp_Pnt near =
            Pnt(curve1.ray().root_point())
                .Translated(0.5 * gp_Vec(Pnt(curve1.ray().root_point()), Pnt(curve2.ray().root_point())));
        TopoDS_Edge trimmedA, trimmedB;
        const TopoDS_Edge arc = make.Result(near, trimmedA, trimmedB);
        if (arc.IsNull())
            Fail(KERN_FAILED, "the engine found no fillet of that radius");
        // A fresh edge along the arc's own curve: the engine may hand the arc back turned round.
        double first = 0, last = 0;
        Handle(Geom_Curve) c = EdgeCurve(arc, first, last);
        if (c.IsNull())
            Fail(KERN_FAILED, "the engine found no fillet of that radius");
        // Of edges that cross, the engine may give the circle's long way round between the two tangent
        // points; the fillet is the short way, which rounds the corner.
        if (c->IsPeriodic() && last - first > M_PI + 1e-9) {
            // The complement runs from the old end round to the old start one period later. A
            // range of 0 to 3 pi / 2 on a circle becomes 3 pi / 2 to 2 pi, a quarter turn. The
            // small margin in the test leaves an exact half circle alone.
            const double period = c->Period();
            const double from = last, to = first + period;
            first = from;
            last = to;
        }
        fillet = NewEdgeOn(c, first, last);
    });
}

BODY* PlanarSectionOfFaces(BODY* body, const SPAposition& root, const SPAunit_vector& normal);

// For a body without faces, the result holds one vertex for each place where an edge crosses the
// plane, in the order the edges are visited. Bodies with faces take a separate route and give
// curves instead.
outcome api_planar_slice(BODY* wire, const SPAposition& root, const SPAunit_vector& normal, BODY*& slice) {
    slice = nullptr;
    return Guarded([&] {
        CheckBody(wire);
        CheckFinite(root, "plane point");
        CheckFinite(normal, "plane normal");
        if (normal.len() < 0.5)
            Fail(KERN_ZERO_VECTOR, "the plane has no normal");
        // A body with faces is cut into the curves where the plane crosses them.
        if (TopExp_Explorer(Data(wire).shape, TopAbs_FACE).More()) {
            slice = PlanarSectionOfFaces(wire, root, normal);
            return;
        }
        Handle(Geom_Plane) plane = new Geom_Plane(Pnt(root), gp_Dir(Vec(normal)));
        BRep_Builder builder;
        TopoDS_Compound points;
        builder.MakeCompound(points);
        std::vector<gp_Pnt> kept;
        for (TopExp_Explorer e(PlacedShape(wire), TopAbs_EDGE); e.More(); e.Next()) {
            double first = 0, last = 0;
            Handle(Geom_Curve) c = EdgeCurve(e.Current(), first, last);
            if (c.IsNull())
                continue;
            // Trimming the curve first keeps out crossings that lie on the curve but beyond the
            // edge's ends.
            GeomAPI_IntCS crossing(new Geom_TrimmedCurve(c, first, last), plane);
            if (!crossing.IsDone())
                continue;
            std::vector<std::pair<double, gp_Pnt>> found;
            for (int i = 1; i <= crossing.NbPoints(); ++i) {
                double u = 0, v = 0, w = 0;
                // The first two values are the position on the plane; the third is the parameter
                // on the curve, which the sort needs.
                crossing.Parameters(i, u, v, w);
                found.emplace_back(w, crossing.Point(i));
            }
            std::sort(found.begin(), found.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            // The sort follows the curve, so a reversed edge has its crossings turned round to
            // follow the edge instead.
            if (e.Current().Orientation() == TopAbs_REVERSED)
                std::reverse(found.begin(), found.end());
            for (const auto& f : found) {
                // A crossing at a vertex shared by two edges counts once.
                bool seen = false;
                for (const gp_Pnt& k : kept)
                    seen = seen || k.Distance(f.second) <= SPAresabs;
                if (seen)
                    continue;
                kept.push_back(f.second);
                builder.Add(points, BRepBuilderAPI_MakeVertex(f.second).Vertex());
            }
        }
        slice = NewBody(points);
    });
}

// Removes the part of the edge that was picked and returns what is left as new edges; the edge
// itself is not changed. The two points and the pick are taken to their feet on the curve, so none
// of them has to lie on it exactly.
outcome api_trim_middle(EDGE* edge, const pick_ray& pick, const SPAposition& first, const SPAposition& second,
                        ENTITY_LIST& pieces) {
    return Guarded([&] {
        double lo = 0, hi = 0;
        Handle(Geom_Curve) c = EdgeCurve(CurveEdgeOf(edge), lo, hi);
        if (c.IsNull())
            Fail(KERN_NO_GEOMETRY, nullptr, edge);
        const curve& eq = edge->geometry()->equation();
        SPAposition foot;
        SPAparameter t1, t2, tp;
        if (!eq.point_perp(first, foot, t1) || !eq.point_perp(second, foot, t2) ||
            !eq.point_perp(pick.root_point(), foot, tp))
            Fail(KERN_FAILED, "a point has no foot on the curve");
        // The two points may be given in either order.
        double a = std::min<double>(t1, t2), b = std::max<double>(t1, t2);
        if (c->Value(a).Distance(c->Value(b)) <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "the two points coincide");
        const bool pickedInside = tp > a && tp < b;
        std::vector<std::pair<double, double>> kept;
        const bool closed = c->Value(lo).Distance(c->Value(hi)) <= SPAresabs;
        if (closed && c->IsPeriodic()) {
            // On a closed periodic curve, taking out the middle leaves one piece that runs through
            // the seam. For a circle cut at 1 and 2 and picked at 1.5, the range 2 to 1 + 2 pi is
            // kept; picked elsewhere, 1 to 2 is kept.
            if (pickedInside)
                kept.emplace_back(b, a + c->Period());
            else
                kept.emplace_back(a, b);
        } else if (pickedInside) {
            // A cut at an end of the edge would leave a piece of no length on that side, so it is
            // left out. An open edge picked in the middle gives two pieces at most.
            if (c->Value(lo).Distance(c->Value(a)) > SPAresabs)
                kept.emplace_back(lo, a);
            if (c->Value(b).Distance(c->Value(hi)) > SPAresabs)
                kept.emplace_back(b, hi);
        } else {
            kept.emplace_back(a, b);
        }
        for (const auto& range : kept)
            pieces.add(NewEdgeOn(c, range.first, range.second));
    });
}

// The root is a corner of the rectangle, not its middle, as both ranges start at 0. The normal
// fixes the plane but not how the sides turn within it; that follows from the axes the engine
// picks. A null normal means +Z.
outcome api_face_plane(const SPAposition& root, double width, double height, const SPAvector* normal,
                       FACE*& face) {
    face = nullptr;
    return Guarded([&] {
        CheckFinite(root, "corner");
        if (!std::isfinite(width) || !std::isfinite(height) || !(width > SPAresabs) || !(height > SPAresabs))
            Fail(KERN_BAD_SIZE, "the face has no size");
        SPAvector n(0, 0, 1);
        if (normal) {
            CheckFinite(*normal, "normal");
            n = *normal;
        }
        if (n.len() <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "the face has no normal");
        BRepBuilderAPI_MakeFace make(gp_Pln(Pnt(root), gp_Dir(Vec(n))), 0, width, 0, height);
        if (!make.IsDone())
            Fail(KERN_FAILED, "the engine made no planar face");
        // The handle is made once the engine has its face, so a refused size or a failed build
        // leaves no empty FACE behind.
        FACE* made = new FACE;
        Data(made).topology = NewTopology();
        NoteCreated(made);
        Commit(made, make.Face(), nullptr);
        face = made;
    });
}

// Solves for the circle touching three curves by Newton steps on its centre and radius, starting
// from the picks. The curves are used beyond the ends of their edges. The result is the full
// circle, or the arc from the first touching point through the second to the third.
outcome api_curve_arc_3curve(const entity_with_ray& curve1, const entity_with_ray& curve2,
                             const entity_with_ray& curve3, logical full, EDGE*& arc) {
    arc = nullptr;
    return Guarded([&] {
        const entity_with_ray* picks[3] = {&curve1, &curve2, &curve3};
        Handle(Geom_Curve) curves[3];
        gp_Pnt feet[3];
        for (int i = 0; i < 3; ++i) {
            if (!is_EDGE(picks[i]->entity()))
                Fail(KERN_WRONG_TYPE, "a tangent circle needs three edges");
            double first = 0, last = 0;
            curves[i] = PlacedCurve(static_cast<EDGE*>(picks[i]->entity()), first, last);
            GeomAPI_ProjectPointOnCurve foot(Pnt(picks[i]->ray().root_point()), curves[i]);
            if (foot.NbPoints() == 0)
                Fail(KERN_FAILED, "a pick has no foot on its curve");
            feet[i] = foot.NearestPoint();
        }
        // The plane of the feet; the circle's centre moves in it.
        const gp_Vec side1(feet[0], feet[1]), side2(feet[0], feet[2]);
        const gp_Vec normal = side1.Crossed(side2);
        // The product's length is twice the area of the triangle of the feet. Scaling the limit by
        // two of its sides makes the test one of shape, so small triangles are not refused merely
        // for being small.
        if (normal.Magnitude() <= SPAresabs * (side1.Magnitude() + side2.Magnitude()))
            Fail(KERN_FAILED, "the picks lie on one line");
        const gp_Dir n(normal);
        const gp_Dir u(side1);
        const gp_Dir v = n.Crossed(u);
        // Start from the circle inscribed in the triangle of the feet.
        const double a = feet[1].Distance(feet[2]), b = feet[0].Distance(feet[2]),
                     c = feet[0].Distance(feet[1]);
        // Each corner is weighted by the length of the opposite side, which gives the centre of
        // the inscribed circle. Its radius is twice the area over the perimeter: a triangle with
        // sides 3, 4 and 5 has 12 / 12 = 1.
        gp_XYZ centre = (a * feet[0].XYZ() + b * feet[1].XYZ() + c * feet[2].XYZ()) / (a + b + c);
        double radius = normal.Magnitude() / (a + b + c);
        gp_Pnt touch[3] = {feet[0], feet[1], feet[2]};
        bool settled = false;
        for (int step = 0; step < 100 && !settled; ++step) {
            double rows[3][4];
            for (int i = 0; i < 3; ++i) {
                // The foot nearest the last touching point keeps the circle on the picked branch.
                GeomAPI_ProjectPointOnCurve foot(gp_Pnt(centre), curves[i]);
                if (foot.NbPoints() == 0)
                    Fail(KERN_FAILED, "the engine found no circle tangent to the curves");
                int best = 1;
                for (int k = 2; k <= foot.NbPoints(); ++k)
                    if (foot.Point(k).Distance(touch[i]) < foot.Point(best).Distance(touch[i]))
                        best = k;
                touch[i] = foot.Point(best);
                gp_Vec out(touch[i], gp_Pnt(centre));
                const double d = out.Magnitude();
                // With the centre on a curve there is no direction from the touching point to it,
                // and the division below would fail.
                if (d <= gp::Resolution())
                    Fail(KERN_FAILED, "the engine found no circle tangent to the curves");
                out /= d;
                // Each row says how the gap between distance and radius changes as the centre
                // moves by dx and dy and the radius by dr, set to cancel the present gap. At a
                // distance of 5 and a radius of 4, the right side is -1.
                rows[i][0] = out.Dot(gp_Vec(u));
                rows[i][1] = out.Dot(gp_Vec(v));
                rows[i][2] = -1;
                rows[i][3] = -(d - radius);
            }
            auto det = [](double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                          double m21, double m22) {
                return m00 * (m11 * m22 - m12 * m21) - m01 * (m10 * m22 - m12 * m20) +
                       m02 * (m10 * m21 - m11 * m20);
            };
            const double(&r)[3][4] = rows;
            const double d =
                det(r[0][0], r[0][1], r[0][2], r[1][0], r[1][1], r[1][2], r[2][0], r[2][1], r[2][2]);
            // The three unknowns are found by Cramer's rule, which divides by this determinant.
            // Near 0 the three conditions do not fix one circle.
            if (std::fabs(d) <= 1e-14)
                Fail(KERN_FAILED, "the engine found no circle tangent to the curves");
            const double dx =
                det(r[0][3], r[0][1], r[0][2], r[1][3], r[1][1], r[1][2], r[2][3], r[2][1], r[2][2]) / d;
            const double dy =
                det(r[0][0], r[0][3], r[0][2], r[1][0], r[1][3], r[1][2], r[2][0], r[2][3], r[2][2]) / d;
            const double dr =
                det(r[0][0], r[0][1], r[0][3], r[1][0], r[1][1], r[1][3], r[2][0], r[2][1], r[2][3]) / d;
            centre += dx * u.XYZ() + dy * v.XYZ();
            radius += dr;
            // The limit is on the step just made and grows with a radius above 1. If 100 steps do
            // not reach it the call fails, so a half-settled circle is not returned.
            settled = std::sqrt(dx * dx + dy * dy + dr * dr) <= 1e-11 * std::max(1.0, radius);
        }
        if (!settled || !(radius > SPAresabs))
            Fail(KERN_FAILED, "the engine found no circle tangent to the curves");
        Handle(Geom_Circle) circle = new Geom_Circle(gp_Ax2(gp_Pnt(centre), n, u), radius);
        if (full) {
            arc = NewEdgeOn(circle);
            return;
        }
        GC_MakeArcOfCircle make(touch[0], touch[1], touch[2]);
        if (!make.IsDone())
            Fail(KERN_FAILED, "the touching points make no arc");
        arc = NewEdgeOn(make.Value());
    });
}

namespace {

// A unit vector across `dir`: `v` without its part along `dir`, or any crossing direction when `v` runs
// along it.
gp_Vec Across(const gp_Vec& v, const gp_Dir& dir) {
    gp_Vec across = v - gp_Vec(dir) * v.Dot(gp_Vec(dir));
    if (across.Magnitude() <= 1e-9) {
        // The substitute axis must not run along dir itself, or the product would vanish again.
        // For dir = X the Y axis is taken and the result is Z.
        const gp_Vec other = std::fabs(dir.X()) < 0.9 ? gp_Vec(1, 0, 0) : gp_Vec(0, 1, 0);
        across = gp_Vec(dir).Crossed(other);
    }
    return across.Normalized();
}

// The path of a bend: stations evenly spaced by arc length, each with the direction across the path
// carried from the start without twisting (double reflection), so that the frame at any length is found
// from its nearest station.
class BendPath {
public:
    // Builds the stations at once and fails on a path without length or direction, so Frame has at
    // least two stations to work with. The across vector need not be square to the path; its part
    // along the first tangent is removed.
    BendPath(const Adaptor3d_Curve& curve, double first, double last, const gp_Vec& across)
        : curve_(curve), first_(first), last_(last) {
        length_ = GCPnts_AbscissaPoint::Length(curve, first, last);
        if (!(length_ > SPAresabs))
            Fail(KERN_ZERO_VECTOR, "the path has no length");
        int count = 64;
        // The huge deflection leaves the 0.02 radian turning limit in charge, so curvier paths get
        // more stations. Four are taken for each sampled point, with 64 as the least and 20000 as
        // the most.
        GCPnts_TangentialDeflection turns(curve, first, last, 0.02, 1e6);
        count = std::max(count, std::min(20000, 4 * turns.NbPoints()));
        GCPnts_UniformAbscissa even(curve, count, first, last);
        if (!even.IsDone() || even.NbPoints() < 2)
            Fail(KERN_FAILED, "the path could not be divided by length");
        for (int i = 1; i <= even.NbPoints(); ++i) {
            Station s;
            s.param = even.Parameter(i);
            s.length = length_ * (i - 1) / (even.NbPoints() - 1);
            Tangent(s.param, s.point, s.tangent);
            if (stations_.empty()) {
                s.across = Across(across, s.tangent);
            } else {
                const Station& b = stations_.back();
                const gp_Vec v1(b.point, s.point);
                const double c1 = v1.SquareMagnitude();
                gp_Vec r = b.across, t = gp_Vec(b.tangent);
                if (c1 > 1e-24) {
                    // The first reflection, in the plane halfway between the two points, carries
                    // both the direction and the old tangent to the new station. The second turns
                    // the reflected tangent onto the true one. Two reflections make a rotation, so
                    // the direction moves on without an added twist. Points or tangents that
                    // coincide need no reflection, and dividing by their zero distance is avoided.
                    r -= (2 / c1) * v1.Dot(r) * v1;
                    t -= (2 / c1) * v1.Dot(t) * v1;
                }
                const gp_Vec v2 = gp_Vec(s.tangent) - t;
                const double c2 = v2.SquareMagnitude();
                if (c2 > 1e-24)
                    r -= (2 / c2) * v2.Dot(r) * v2;
                // Rounding would slowly tilt the direction and change its length from station to
                // station, so it is squared to the tangent and scaled to 1 each time.
                s.across = Across(r, s.tangent);
            }
            stations_.push_back(s);
        }
    }

    double Length() const { return length_; }

    // The point at the arc length along the path, with its tangent and the direction across it.
    void Frame(double length, gp_Pnt& point, gp_Dir& tangent, gp_Vec& across) const {
        const double clamped = std::min(std::max(length, 0.0), length_);
        const double step = length_ / (stations_.size() - 1);
        // With a length of 10 and five stations the step is 2.5; a request for 6 rounds 2.4 to
        // station 2, at length 5, and the last 1 is measured from there. The remainder may be
        // negative when the nearest station lies ahead.
        const size_t i = std::min(stations_.size() - 1, static_cast<size_t>(std::lround(clamped / step)));
        const Station& s = stations_[i];
        double param = s.param;
        if (std::fabs(clamped - s.length) > 1e-12) {
            GCPnts_AbscissaPoint at(curve_, clamped - s.length, s.param);
            if (at.IsDone())
                param = std::min(std::max(at.Parameter(), first_), last_);
        }
        Tangent(param, point, tangent);
        // The station's direction is square to the station's tangent, not to this one, so it is
        // squared again here.
        across = Across(s.across, tangent);
        // Beyond an end the path goes on straight along its tangent.
        if (length != clamped)
            point.Translate(gp_Vec(tangent) * (length - clamped));
    }

private:
    struct Station {
        double param = 0, length = 0;
        gp_Pnt point;
        gp_Dir tangent;
        gp_Vec across;
    };

    // Shared by the constructor and Frame, so a place where the curve's derivative vanishes is
    // refused in both.
    void Tangent(double param, gp_Pnt& point, gp_Dir& tangent) const {
        gp_Vec d1;
        curve_.D1(param, point, d1);
        if (d1.Magnitude() <= gp::Resolution())
            Fail(KERN_ZERO_VECTOR, "the path has no direction somewhere");
        tangent = gp_Dir(d1);
    }

    // Held by reference, so the curve must outlive the path object.
    const Adaptor3d_Curve& curve_;
    double first_, last_, length_ = 0;
    std::vector<Station> stations_;
};

// The edge laid along the path: sampled evenly in its parameter, densely enough for its own turning and
// for the path's, each sample carried into the path's frame, and the samples fitted.
TopoDS_Edge BendEdge(const TopoDS_Edge& edge, const BendPath& path, const gp_Pnt& start, const gp_Dir& axis,
                     const gp_Vec& across, double stretch) {
    BRepAdaptor_Curve source(edge);
    const double first = source.FirstParameter(), last = source.LastParameter();
    GCPnts_TangentialDeflection turns(source, first, last, 0.02, 1e6);
    const double span = GCPnts_AbscissaPoint::Length(source, first, last) * stretch;
    const int pathSteps = static_cast<int>(std::ceil(span / path.Length() * 400));
    // The path's share is 400 samples for its whole length: an edge of length 50 stretched by 2 on
    // a path of length 200 gets 200. Two for each of its own turning points are added, and the sum
    // is kept between 32 and 6000.
    const int samples = std::max(32, std::min(6000, 2 * turns.NbPoints() + pathSteps));
    const gp_Vec side = gp_Vec(axis).Crossed(across);
    TColgp_Array1OfPnt points(1, samples);
    TColStd_Array1OfReal params(1, samples);
    for (int i = 0; i < samples; ++i) {
        const double t = first + (last - first) * i / (samples - 1);
        const gp_Vec from(start, source.Value(t));
        gp_Pnt on;
        gp_Dir tangent;
        gp_Vec pathAcross;
        // The part of the offset along the neutral line becomes a length along the path. The other
        // two parts are laid off unscaled in the path's frame, so only the lengthwise direction is
        // stretched.
        path.Frame(from.Dot(gp_Vec(axis)) * stretch, on, tangent, pathAcross);
        const gp_Vec pathSide = gp_Vec(tangent).Crossed(pathAcross);
        points(i + 1) = on.Translated(from.Dot(across) * pathAcross + from.Dot(side) * pathSide);
        params(i + 1) = t;
    }
    GeomAPI_PointsToBSpline fit(points, params, 3, 8, GeomAbs_C2, 1e-6);
    if (!fit.IsDone())
        Fail(KERN_FAILED, "the engine could not fit the bent curve");
    BRepBuilderAPI_MakeEdge make(fit.Curve());
    if (!make.IsDone())
        Fail(KERN_FAILED, "the engine made no edge of the bent curve");
    TopoDS_Edge bent = make.Edge();
    // The fitted edge runs forward along the source curve, so the old orientation is put back to
    // keep the wire's direction.
    bent.Orientation(edge.Orientation());
    return bent;
}

} // namespace

// Lays the neutral line from start to end onto the path and carries the body along. Each point
// keeps its offset across the line, measured in the path's frame at the matching length. Faces go
// through WarpBody, and wire bodies are rebuilt edge by edge with BendEdge.
outcome api_bend_to_curve_entity(ENTITY* entity, const SPAposition& start, const SPAposition& end,
                                 const SPAvector& bend_direction, law* path, law*) {
    return Guarded([&] {
        CheckBody(entity);
        CheckFinite(start, "neutral line start");
        CheckFinite(end, "neutral line end");
        CheckFinite(bend_direction, "bend direction");
        // A null law fails this cast just as a law of another kind does.
        const auto* along = dynamic_cast<const curve_law*>(path);
        if (!along || !along->data().crv())
            Fail(KERN_NULL_ENTITY, "the bend needs the law of a path curve");
        const gp_Vec neutral(Pnt(start), Pnt(end));
        if (neutral.Magnitude() <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "the neutral line has no length");
        const gp_Dir axis(neutral);
        const gp_Vec across = Across(Vec(bend_direction), axis);
        const curve_law_data& data = along->data();
        const BendPath bendPath(data.crv()->geom().Adaptor(), std::min(data.start(), data.end()),
                                std::max(data.start(), data.end()), Vec(bend_direction));
        // Scales the neutral line to the whole path: a line of 10 on a path of 25 gives 2.5, so
        // the point at 4 lands at length 10 and the end lands on the path's end.
        const double stretch = bendPath.Length() / neutral.Magnitude();

        const TopoDS_Shape shape = PlacedShape(entity);
        if (TopExp_Explorer(shape, TopAbs_FACE).More()) {
            // A body with faces is warped as a whole by the same carrying of points into the path's frame.
            const gp_Vec side = gp_Vec(axis).Crossed(across);
            WarpBody(entity, [&](const gp_Pnt& p) {
                const gp_Vec from(Pnt(start), p);
                gp_Pnt on;
                gp_Dir tangent;
                gp_Vec pathAcross;
                bendPath.Frame(from.Dot(gp_Vec(axis)) * stretch, on, tangent, pathAcross);
                const gp_Vec pathSide = gp_Vec(tangent).Crossed(pathAcross);
                return on.Translated(from.Dot(across) * pathAcross + from.Dot(side) * pathSide);
            });
            return;
        }
        std::vector<TopoDS_Wire> wires;
        for (TopExp_Explorer w(shape, TopAbs_WIRE); w.More(); w.Next()) {
            BRepBuilderAPI_MakeWire made;
            // This explorer follows the edges in the order they connect, which MakeWire needs,
            // since each added edge must meet the wire built so far.
            for (BRepTools_WireExplorer e(TopoDS::Wire(w.Current())); e.More(); e.Next()) {
                made.Add(BendEdge(e.Current(), bendPath, Pnt(start), axis, across, stretch));
                if (!made.IsDone())
                    Fail(KERN_FAILED, "the bent edges do not join");
            }
            if (made.IsDone())
                wires.push_back(made.Wire());
        }
        if (wires.empty())
            Fail(KERN_WRONG_TYPE, "the body has no wire to bend", entity);
        const TopoDS_Shape result = SingleOrCompound(wires);
        // The change is noted before the placement and the shape are touched.
        NoteChange(entity);
        // The bent wire is in model space, where its placement has been applied.
        SetPlacement(entity, nullptr);
        Commit(entity, result, Handle(BRepTools_History)());
    });
}
