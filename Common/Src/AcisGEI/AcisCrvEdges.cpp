// Kernel edges of every curve kind: one builder a kind, each with a wire mode that wraps its edge into a
// one-edge wire body, the edges of lists and groups, and the joining of spline edges.
#include "AcisGEI/AcisCrv.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSrf.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/ConicEntity.h"
#include "Curves/CurveServices.h"
#include "Curves/EllipseEntity.h"
#include "Curves/SplineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Vec3.h"
#include "Model/GroupEntity.h"

#include "Kernel/Api.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double Length(const Vec3& v) {
    return std::sqrt(Dot(v, v));
}
// v at the length; a vector shorter than 1e-14 stays as it is.
Vec3 AtLength(const Vec3& v, double length) {
    double l = Length(v);
    return l < 1e-14 ? v : (length / l) * v;
}
// The threshold is on the squared length, so a vector shorter than 1e-7 gives the zero vector
// instead of a noisy direction. Callers rely on that: the conic builder treats a zero result as a
// missing tangent.
Vec3 UnitOf(const Vec3& v) {
    double l = Length(v);
    return l * l < 1e-14 ? Vec3{0, 0, 0} : (1.0 / l) * v;
}

// Takes the pointer by reference and nulls it, so a second call on the same variable does nothing.
// A null edge is accepted, which lets cleanup code run without checking what was made.
void DeleteEdge(EDGE*& edge) {
    if (edge)
        api_del_entity(edge);
    edge = nullptr;
}

// The end of every builder: in wire mode the bare edge becomes a one-edge wire body, and the wire's own
// edge takes its place in the edge output (the wire owns it). A wire the kernel refuses leaves both
// outputs null; it is reported when `report` is set.
int16_t Finish(EDGE* edge, int16_t wire, EDGE** edgeOut, BODY** bodyOut, bool report) {
    // Builders pass the result of Made or JoinSpans straight in, so a null edge here means the
    // curve already failed and there is nothing left to free.
    if (!edge)
        return 0;
    // In edge mode the caller becomes the owner of the bare edge, and the body output keeps the
    // null that Clear gave it.
    if (!wire) {
        *edgeOut = edge;
        return 1;
    }
    BODY* made = nullptr;
    // The edge was made only for the wire: it goes in itself, not as a copy.
    outcome result = api_make_ewire_of_bare_edges(1, &edge, made);
    // On success the wire has taken the edge, so the pointer must be dropped or the cleanup below
    // would delete an edge still in use. The fallback call works from a copy, so there the edge
    // remains ours and is deleted whether or not the wire was made.
    if (result.ok())
        edge = nullptr;
    else
        result = api_make_ewire(1, &edge, made);
    DeleteEdge(edge);
    if (!result.ok() || !made) {
        if (report && !result.ok())
            AcisReportError(result, nullptr);
        return 0;
    }
    *edgeOut = AcisFirstEdge(made);
    *bodyOut = made;
    return 1;
}

// The edge of a kernel call, or null after reporting its failure when `report` is set.
EDGE* Made(const outcome& result, EDGE* edge, bool report) {
    if (result.ok())
        return edge;
    if (report)
        AcisReportError(result, nullptr);
    return nullptr;
}

// Either pointer may be null. Builders run this before they test the entity, so each early return
// leaves the caller with null outputs rather than stale pointers.
void Clear(EDGE** edge, BODY** body) {
    if (edge)
        *edge = nullptr;
    if (body)
        *body = nullptr;
}

// The B-spline copies of the edges' curves joined in order, as one new edge; null when nothing joins.
// The edges are deleted.
EDGE* JoinSpans(std::vector<EDGE*>& spans) {
    bs3_curve joined = nullptr;
    for (EDGE* span : spans) {
        // The copied curve has to outlive the use of its B-spline below, because the pointer from
        // cur() is not a copy of its own. An edge without geometry, or one whose curve is not an
        // intcurve, adds nothing to the join but is still deleted.
        std::unique_ptr<curve> copy(span->geometry() ? span->geometry()->equation().trans_curve() : nullptr);
        bs3_curve next =
            copy && copy->type() == intcurve_type ? static_cast<intcurve*>(copy.get())->cur() : nullptr;
        if (next) {
            // The first usable span is copied because its source curve goes away at the end of
            // this pass. Later spans are appended in list order, and each success replaces the
            // shorter curve, which is deleted at once. If connecting returns null, the curve
            // joined so far is kept.
            if (!joined) {
                joined = bs3_curve_copy(next);
            } else if (bs3_curve longer = bs3_curve_connect(joined, next, 1, 0)) {
                bs3_curve_delete(joined);
                joined = longer;
            }
        }
        api_del_entity(span);
    }
    spans.clear();
    EDGE* edge = nullptr;
    if (joined && !api_mk_ed_bs3_curve(joined, edge).ok())
        edge = nullptr;
    bs3_curve_delete(joined);
    return edge;
}

} // namespace

// Success here means a body and no edge, so a caller must not take the return value as proof that
// the edge output is set.
int16_t AcisMakeEdgePoint(const Vec3& point, EDGE** edgeOut, BODY** bodyOut) {
    Clear(edgeOut, bodyOut);
    BODY* wire = nullptr;
    const SPAposition at = AcisPosition(point);
    outcome result = api_make_wire(nullptr, 1, &at, wire);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    // A point's wire has only a degenerate edge, which is no curve: the edge output stays null.
    *bodyOut = wire;
    return 1;
}

// Two points make one straight edge. More points cannot be held by a single edge, so they succeed
// in wire mode alone, and then just the body output is filled while the edge output stays null.
int16_t AcisMakeEdgeLine(DrawingEntity* entity, int16_t wire, EDGE** edgeOut, BODY** bodyOut) {
    Clear(edgeOut, bodyOut);
    if (!entity || !entity->points || entity->pointCount < 2)
        return 0;
    const Vec3* p = entity->points;
    const int32_t n = entity->pointCount;
    if (n < 3) {
        const Vec3 d = p[1] - p[0];
        // The test is per component: two points closer than 1e-6 in x, y and z alike count as the
        // same point and give no edge.
        if (std::fabs(d.x) < 1e-6 && std::fabs(d.y) < 1e-6 && std::fabs(d.z) < 1e-6)
            return 0;
        EDGE* edge = nullptr;
        outcome result = api_mk_ed_line(AcisPosition(p[0]), AcisPosition(p[1]), edge);
        return Finish(Made(result, edge, true), wire, edgeOut, bodyOut, true);
    }
    if (!wire)
        return 0;
    if (entity->attributes.subtype != 2)
        return AcisMakeWireFromPoints(p, n, 0, bodyOut);
    // Separate segments: one two-point wire a pair, combined into the first; an odd last point is left.
    BODY* combined = nullptr;
    // With 7 points, k runs over 0, 1 and 2 and takes the pairs (0,1), (2,3) and (4,5); k = 3
    // would need point 7, so point 6 is unused. A pair that makes no wire is skipped and the
    // others still count.
    for (int32_t k = 0; 2 * k + 1 < n; ++k) {
        BODY* pair = nullptr;
        if (!AcisMakeWireFromPoints(p + 2 * k, 2, 0, &pair))
            continue;
        if (!combined) {
            combined = pair;
        } else {
            // On success the pair's contents now belong to the combined body, so the pair is
            // deleted on failure alone. A failed combination loses that pair but keeps the
            // segments gathered before it.
            outcome result = api_combine_body(pair, combined);
            if (!result.ok()) {
                AcisReportError(result, nullptr);
                api_del_entity(pair);
            }
        }
    }
    *bodyOut = combined;
    return combined ? 1 : 0;
}

int16_t AcisMakeEdgeArc(DrawingEntity* entity, int16_t wire, EDGE** edgeOut, BODY** bodyOut) {
    Clear(edgeOut, bodyOut);
    auto* circle = dynamic_cast<CircleEntity*>(entity);
    if (!circle)
        return 0;
    const CircleData& c = circle->data;
    if (c.radius < 1e-6)
        return 0;
    // Angles count from the part of XAxis that lies in the circle's plane.
    Vec3 major = AtLength(c.xAxis, c.radius);
    // The double cross product removes the component along the normal. With normal (0,0,1), radius
    // 5 and xAxis (3,0,4), major is (3,0,4), the inner product is (0,-3,0) and q is (3,0,0), which
    // is then scaled to (5,0,0). The result carries the radius in its length, which is why the
    // ellipse calls below take no separate radius.
    Vec3 q = Cross(c.normal, Cross(major, c.normal));
    Vec3 axis = Length(q) < 1e-14 ? Vec3{0, 0, 1} : AtLength(q, c.radius);
    const SPAunit_vector normal(c.normal.x, c.normal.y, c.normal.z);
    EDGE* edge = nullptr;
    outcome result;
    if (c.angle == 360) {
        result = api_mk_ed_ellipse(AcisPosition(c.center), normal, AcisVector(axis), 1.0, 0, 2 * M_PI, edge);
    } else {
        const double start = c.startAngle * kDegToRad, end = c.endAngle * kDegToRad;
        if (circle->attributes.subtype == kArcThreePointsAlt && circle->points && circle->pointCount >= 3) {
            // Three points the kernel cannot put an arc through fall back to the angles, unannounced.
            result = api_curve_arc_3pt(AcisPosition(circle->points[0]), AcisPosition(circle->points[1]),
                                       AcisPosition(circle->points[2]), 0, edge);
            if (!result.ok())
                edge = nullptr;
        }
        // Reached with a null edge both when the arc is defined by angles and when the three-point
        // attempt failed. The kernel needs an increasing range, so an arc from 350 to 10 degrees
        // is passed as 350 to 370 and sweeps 20 degrees. Equal angles become a full turn.
        if (!edge)
            result = api_mk_ed_ellipse(AcisPosition(c.center), normal, AcisVector(axis), 1.0, start,
                                       end > start ? end : end + 2 * M_PI, edge);
    }
    return Finish(Made(result, edge, true), wire, edgeOut, bodyOut, true);
}

int16_t AcisMakeEdgeConic(DrawingEntity* entity, int16_t wire, EDGE** edgeOut, BODY** bodyOut) {
    Clear(edgeOut, bodyOut);
    auto* conic = dynamic_cast<ConicEntity*>(entity);
    if (!conic || !conic->points || conic->pointCount < 2)
        return 0;
    const Vec3& p0 = conic->points[0];
    const Vec3& p1 = conic->points[1];
    // Both tangents point from an end of the conic towards the shared control point. After UnitOf
    // their length is either 1 or 0, so the check that follows rejects a control point that
    // practically coincides with an end.
    const Vec3 t0 = UnitOf(conic->slopeControl - p0), t1 = UnitOf(conic->slopeControl - p1);
    if (Length(t0) < 0.0001 || Length(t1) < 0.0001)
        return 0;
    // The stored value is remapped so that its upper half covers the range 0 to 1: 0.75 becomes
    // 0.5. A stored 0.5 or less is raised to 0.001 and a stored 1.0 is lowered to 0.999, which
    // keeps the kernel's rho strictly between 0 and 1.
    double rho = 2 * (conic->rho - 0.5);
    if (rho <= 0)
        rho = 0.001;
    else if (rho >= 0.99999999)
        rho = 0.999;
    EDGE* edge = nullptr;
    outcome result = api_mk_ed_conic(AcisPosition(p0), SPAunit_vector(t0.x, t0.y, t0.z), AcisPosition(p1),
                                     SPAunit_vector(t1.x, t1.y, t1.z), rho, edge);
    return Finish(Made(result, edge, true), wire, edgeOut, bodyOut, true);
}

int16_t AcisMakeEdgeSpline(DrawingEntity* entity, int16_t wire, EDGE** edgeOut, BODY** bodyOut) {
    Clear(edgeOut, bodyOut);
    auto* spline = dynamic_cast<SplineEntity*>(entity);
    if (!spline || !spline->points)
        return 0;
    // The point array holds two equal halves: first the points the curve passes through, then one
    // handle for each of them. Eight points mean through points 0 to 3, handles 4 to 7 and three
    // cubic spans.
    const int32_t m = spline->pointCount / 2;
    if (m < 2)
        return 0;
    const Vec3* through = spline->points;
    const Vec3* handle = spline->points + m;
    std::vector<EDGE*> spans;
    for (int32_t i = 0; i + 1 < m; ++i) {
        // The next point's handle mirrored through that point, at the length of its incoming slope.
        double incoming =
            i + 1 < static_cast<int32_t>(spline->slopes.size()) ? spline->slopes[i + 1].length : 0;
        // Mirroring makes the span arrive in the same direction in which the next one leaves, so
        // the joint has no corner. For a through point (10,0,0) with its handle at (12,0,0) and an
        // incoming length of 3, the control point is (7,0,0). Without a stored slope the length is
        // 0 and the control point falls on the through point itself.
        Vec3 back = through[i + 1] - AtLength(UnitOf(handle[i + 1] - through[i + 1]), incoming);
        EDGE* span = nullptr;
        if (api_curve_bezier(AcisPosition(through[i]), AcisPosition(handle[i]), AcisPosition(back),
                             AcisPosition(through[i + 1]), span)
                .ok())
            spans.push_back(span);
    }
    if (spans.empty())
        return 0;
    return Finish(JoinSpans(spans), wire, edgeOut, bodyOut, false);
}

// Builds the ellipse that touches the four sides of a parallelogram at their midpoints, as four
// conic quarters joined into one spline edge and then trimmed to the entity's angles. Other
// subtypes and degenerate shapes return 0, which AcisMakeEdgeEllipse takes as the cue to build
// from the axes.
int16_t AcisMakeEllipseFromParallelogram(DrawingEntity* entity, int16_t wire, EDGE** edgeOut,
                                         BODY** bodyOut) {
    Clear(edgeOut, bodyOut);
    auto* ellipse = dynamic_cast<EllipseEntity*>(entity);
    const int subtype = entity ? entity->attributes.subtype : 0;
    if (!ellipse || (subtype != 2 && subtype != 4) || !ellipse->points || ellipse->pointCount < 3)
        return 0;
    const Vec3* v = ellipse->points;
    Vec3 c[4];
    // Subtype 4 stores three successive corners, and the fourth follows from them.
    if (subtype == 4) {
        c[0] = v[0];
        c[1] = v[1];
        c[2] = v[2];
        c[3] = v[0] + v[2] - v[1];
    } else {
        // Here the first point is the centre, and u and w are half sides. Points (0,0), (4,0) and
        // (4,2) give u = (4,0) and w = (0,2), hence the corners (-4,-2), (4,-2), (4,2) and (-4,2).
        const Vec3 u = v[1] - v[0], w = v[2] - v[1];
        c[0] = v[0] - u - w;
        c[1] = v[0] + u - w;
        c[2] = v[0] + u + w;
        c[3] = v[0] - u + w;
    }
    if (Length(c[1] - c[0]) < 0.001 || Length(c[2] - c[1]) < 0.001)
        return 0;
    auto mid = [&](int i, int j) { return 0.5 * (c[i] + c[j]); };
    const Vec3 m12 = mid(1, 2), m23 = mid(2, 3), m30 = mid(3, 0), m01 = mid(0, 1);
    // The quarters must follow one another end to start, since they are connected in array order.
    // The first starts at the midpoint of side 1-2, so that is where angle zero lies when the
    // closed edge is trimmed; in the centre form this midpoint is the second stored point.
    EDGE* quarters[4] = {AcisMakeConicQuarter(m12, m23, c[2]), AcisMakeConicQuarter(m23, m30, c[3]),
                         AcisMakeConicQuarter(m30, m01, c[0]), AcisMakeConicQuarter(m01, m12, c[1])};
    EDGE* joined = nullptr;
    bool ok = quarters[0] && quarters[1] && quarters[2] && quarters[3];
    std::vector<EDGE*> joins;
    if (ok) {
        joined = quarters[0];
        for (int i = 1; i < 4 && ok; ++i) {
            EDGE* next = nullptr;
            // AcisConnectSplineEdges can return 1 and still leave its output null, so both are
            // tested.
            ok = AcisConnectSplineEdges(joined, quarters[i], &next) && next;
            if (ok) {
                joins.push_back(next);
                joined = next;
            }
        }
    }
    EDGE* final = ok ? AcisTrimEllipseEdge(ellipse, joined) : nullptr;
    // Each join creates a new edge, so the quarters are only raw material and go in every case,
    // including when some of them are null.
    for (EDGE*& q : quarters)
        DeleteEdge(q);
    // The intermediate joins go as well. The comparison protects the edge being handed out should
    // it be one of them.
    for (EDGE* j : joins)
        if (j != final)
            api_del_entity(j);
    return Finish(final, wire, edgeOut, bodyOut, false);
}

EDGE* AcisMakeConicQuarter(const Vec3& start, const Vec3& end, const Vec3& corner) {
    const Vec3 ts = UnitOf(corner - start), te = UnitOf(corner - end);
    EDGE* edge = nullptr;
    outcome result = api_mk_ed_conic(AcisPosition(start), SPAunit_vector(ts.x, ts.y, ts.z), AcisPosition(end),
                                     SPAunit_vector(te.x, te.y, te.z), 0.4139999999999999, edge);
    return Made(result, edge, true);
}

// Makes a new edge whose parameter grows in proportion to arc length; the edge passed in stays
// with the caller. Null covers both a missing input and a kernel failure.
EDGE* AcisArcLengthEdge(EDGE* edge, double tolerance) {
    EDGE* result = nullptr;
    if (!edge || !api_edge_arclength_param(edge, 1, tolerance, result).ok())
        return nullptr;
    return result;
}

// Cuts the closed edge down to the entity's angle range and returns a new edge owned by the
// caller. The closed edge is not deleted here. An almost full turn comes back whole, and null
// means that reparametrising or trimming failed.
EDGE* AcisTrimEllipseEdge(DrawingEntity* entity, EDGE* closed) {
    auto* ellipse = dynamic_cast<EllipseEntity*>(entity);
    EDGE* arc = ellipse ? AcisArcLengthEdge(closed, 0.001) : nullptr;
    if (!arc || std::fabs(ellipse->endAngle - ellipse->startAngle) > 359.99)
        return arc;
    const curve& on = arc->geometry()->equation();
    const double t0 = arc->start_param(), t1 = arc->end_param();
    // Angles are read as fractions of the perimeter, which works because the parameter follows arc
    // length. On a range from 0 to 40, 90 degrees maps to 10 and 270 degrees to 30.
    auto at = [&](double degrees) { return t0 + (t1 - t0) * (degrees / 360.0); };
    double from = at(ellipse->startAngle), to = at(ellipse->endAngle);
    // Ends that meet share the start vertex: the limit then runs once round.
    if ((on.eval_position(from) - on.eval_position(to)).len() < SPAresabs)
        to = from;
    std::unique_ptr<curve> copy(on.trans_curve());
    EDGE* trimmed = nullptr;
    if (copy) {
        copy->limit(from, to);
        if (!api_make_edge_from_curve(copy.get(), trimmed).ok())
            trimmed = nullptr;
    }
    // The arc goes last, because the curve reference used above points into its geometry. The
    // trimmed edge was built from a separate copy of that curve.
    api_del_entity(arc);
    return trimmed;
}

int16_t AcisMakeEdgeEllipse(DrawingEntity* entity, int16_t wire, EDGE** edgeOut, BODY** bodyOut) {
    // The parallelogram form is tried first, and its result counts only with the outputs that this
    // mode promises. Otherwise the outputs are cleared again and the ellipse is built from its
    // centre, axes and radii.
    if (AcisMakeEllipseFromParallelogram(entity, wire, edgeOut, bodyOut) && *edgeOut && (!wire || *bodyOut))
        return 1;
    Clear(edgeOut, bodyOut);
    auto* ellipse = dynamic_cast<EllipseEntity*>(entity);
    if (!ellipse)
        return 0;
    Vec3 n = UnitOf(Cross(ellipse->xAxis, ellipse->yAxis));
    double a = ellipse->majorRadius, b = ellipse->minorRadius;
    double start = ellipse->startAngle, end = ellipse->endAngle;
    if (std::fabs(b) < 1e-6 || std::fabs(a) < 1e-6)
        return 0;
    Vec3 major = AtLength(ellipse->xAxis, a);
    // The kernel wants the longer axis as the major one, with a ratio of at most 1. With radii 2
    // along x and 5 along y, the y axis becomes major and the ratio 0.4. Angles now count from y,
    // so a start of 90 degrees becomes 0 and marks the same point as before.
    if (b / a > 1) {
        major = AtLength(ellipse->yAxis, b);
        std::swap(a, b);
        start -= 90;
        end -= 90;
    }
    // A full turn is reset to start at 0, whatever its stored start angle. For a partial arc the
    // end must not lie before the start: 270 to 45 degrees becomes 270 to 405.
    if (std::fabs(end - start) > 359.9999) {
        start = 0;
        end = 2 * M_PI;
    } else {
        start *= kDegToRad;
        end *= kDegToRad;
        if (end < start)
            end += 2 * M_PI;
    }
    EDGE* edge = nullptr;
    outcome result = api_mk_ed_ellipse(AcisPosition(ellipse->center), SPAunit_vector(n.x, n.y, n.z),
                                       AcisVector(major), b / a, start, end, edge);
    return Finish(Made(result, edge, true), wire, edgeOut, bodyOut, true);
}

int16_t AcisMakeEdgeInterpolated(DrawingEntity* entity, int16_t wire, EDGE** edgeOut, BODY** bodyOut) {
    Clear(edgeOut, bodyOut);
    auto* spline = dynamic_cast<BSplineEntity*>(entity);
    if (!spline || !spline->points || spline->pointCount < 3)
        return 0;
    const Vec3* p = spline->points;
    const int32_t n = spline->pointCount;
    // The last two points are not on the curve: they are handles for the start and end directions.
    // Of six points, 0 to 3 are interpolated, 4 gives the start direction from point 0, and 5
    // gives the end direction from point 3. A slope that is switched off is passed as the zero
    // vector.
    const Vec3 s = spline->slopeStatus[0] ? UnitOf(p[n - 2] - p[0]) : Vec3{0, 0, 0};
    const Vec3 e = spline->slopeStatus[1] ? UnitOf(p[n - 1] - p[n - 3]) : Vec3{0, 0, 0};
    std::vector<SPAposition> through;
    for (int32_t i = 0; i < n - 2; ++i)
        through.push_back(AcisPosition(p[i]));
    EDGE* edge = nullptr;
    outcome result = api_mk_ed_cubic(n - 2, through.data(), SPAunit_vector(s.x, s.y, s.z),
                                     SPAunit_vector(e.x, e.y, e.z), spline->r7, edge);
    return Finish(Made(result, edge, true), wire, edgeOut, bodyOut, true);
}

int16_t AcisMakeEdgeBezier(DrawingEntity* entity, int16_t wire, EDGE** edgeOut, BODY** bodyOut) {
    if (!edgeOut || !bodyOut)
        return 0;
    Clear(edgeOut, bodyOut);
    if (!entity || entity->attributes.subtype != 2 || !entity->points || entity->pointCount <= 3)
        return 0;
    const Vec3* p = entity->points;
    std::vector<EDGE*> spans;
    // Neighbouring spans share an end point, hence the step of 3: seven points give the spans 0-3
    // and 3-6. Trailing points that do not complete a span are ignored.
    for (int32_t i = 0; i + 3 < entity->pointCount; i += 3) {
        EDGE* span = nullptr;
        if (api_curve_bezier(AcisPosition(p[i]), AcisPosition(p[i + 1]), AcisPosition(p[i + 2]),
                             AcisPosition(p[i + 3]), span)
                .ok())
            spans.push_back(span);
    }
    if (spans.empty())
        return 0;
    return Finish(JoinSpans(spans), wire, edgeOut, bodyOut, false);
}

int16_t AcisMakeEdgeControlPoints(DrawingEntity* entity, int16_t wire, EDGE** edgeOut, BODY** bodyOut) {
    Clear(edgeOut, bodyOut);
    auto* spline = dynamic_cast<BSplineEntity*>(entity);
    if (!spline || !spline->points || spline->pointCount < 2)
        return 0;
    const int32_t n = spline->pointCount;
    int degree = 3;
    std::vector<double> knots, weights(n, 1.0);
    bool rational = false;
    if (spline->s4 == 10) {
        degree = spline->degree;
        knots = spline->knots;
        // Stored weights are used when there is exactly one for each control point; otherwise all
        // weights stay 1 and the curve is non-rational.
        if (static_cast<int32_t>(spline->weights.size()) == n) {
            weights = spline->weights;
            // Stored weights are kept: a curve with a weight other than 1 is rational.
            for (double w : weights)
                rational = rational || w != 1.0;
        }
    } else {
        // Without stored data the curve is a cubic with evenly spaced inner knots and four equal
        // knots at each end, so it starts and ends on its outer control points. Six points give
        // four zeros, 1/3, 2/3 and four ones: ten knots, which is the point count plus degree plus
        // one.
        knots.assign(4, 0.0);
        for (int32_t k = 1; k <= n - 4; ++k)
            knots.push_back(static_cast<double>(k) / (n - 3));
        knots.insert(knots.end(), 4, 1.0);
    }
    std::vector<SPAposition> control;
    for (int32_t i = 0; i < n; ++i)
        control.push_back(AcisPosition(spline->points[i]));
    EDGE* edge = nullptr;
    outcome result =
        api_mk_ed_int_ctrlpts(degree, rational ? 1 : 0, 0, 0, n, control.data(), weights.data(), SPAresabs,
                              static_cast<int>(knots.size()), knots.data(), SPAresabs * 0.1, edge);
    // A curve the kernel refuses fails silently here, while a failure to wrap the finished edge
    // into a wire is reported.
    return Finish(Made(result, edge, false), wire, edgeOut, bodyOut, true);
}

int16_t AcisMakeEdgeNurb(DrawingEntity* entity, int16_t wire, EDGE** edgeOut, BODY** bodyOut) {
    Clear(edgeOut, bodyOut);
    auto* nurb = dynamic_cast<ACurveEntity*>(entity);
    if (!nurb)
        return 0;
    switch (nurb->attributes.subtype) {
    case 1: {
        EDGE* copy = nullptr;
        if (!AcisCopyCurveEdge(nurb, &copy))
            return 0;
        return Finish(copy, wire, edgeOut, bodyOut, false);
    }
    case 2: {
        const Vec3* p = nurb->points;
        const int32_t n = p ? nurb->pointCount : 0;
        if (n < 3)
            return 0;
        // The point layout is that of AcisMakeEdgeInterpolated: the last two points give the end
        // directions and the rest are interpolated.
        const Vec3 s = nurb->s1 ? UnitOf(p[n - 2] - p[0]) : Vec3{0, 0, 0};
        const Vec3 e = nurb->s2 ? UnitOf(p[n - 1] - p[n - 3]) : Vec3{0, 0, 0};
        std::vector<SPAposition> through;
        for (int32_t i = 0; i < n - 2; ++i)
            through.push_back(AcisPosition(p[i]));
        EDGE* edge = nullptr;
        outcome result = api_mk_ed_cubic(n - 2, through.data(), SPAunit_vector(s.x, s.y, s.z),
                                         SPAunit_vector(e.x, e.y, e.z), 0.001, edge);
        // This subtype hands out a wire in both modes; its edge belongs to the wire.
        EDGE* own = nullptr;
        BODY* body = nullptr;
        if (!Finish(Made(result, edge, true), 1, &own, &body, true))
            return 0;
        *edgeOut = own;
        *bodyOut = body;
        return 1;
    }
    case 10:
        if (!AcisMakeHelix(nurb, wire, edgeOut, bodyOut))
            return 0;
        // A path helix not bent stays the straight helix along z.
        if (nurb->s2 == 2)
            AcisBendWireAlongCurve(nurb, wire, edgeOut, bodyOut);
        return 1;
    case 20:
        return AcisMakeEdgeFromNurbData(nurb, wire, edgeOut, bodyOut);
    default: {
        ENTITY* own = AcisGetEntity(nurb);
        // Uses whatever the entity already holds, either its edge or the first edge of its body.
        // The edge is copied before it goes to Finish, since Finish may put it into a wire or
        // delete it, and the entity must keep its own.
        EDGE* source = is_BODY(own) ? AcisFirstEdge(own) : is_EDGE(own) ? static_cast<EDGE*>(own) : nullptr;
        EDGE* copy = nullptr;
        if (!source || !api_edge(source, copy).ok())
            return 0;
        return Finish(copy, wire, edgeOut, bodyOut, false);
    }
    }
}

// Picks the builder by entity kind and, for kind 17, by subtype, and asks each for edge mode. On
// success the caller owns a bare edge that belongs to no wire; on failure the output is null and
// nothing is left over.
int16_t AcisMakeEdge(DrawingEntity* entity, EDGE** out) {
    if (!out)
        return 0;
    *out = nullptr;
    if (!entity)
        return 0;
    BODY* body = nullptr;
    EDGE* edge = nullptr;
    int16_t made = 0;
    switch (entity->Kind()) {
    case 8:
        // A point yields a body but no edge, so the cleanup below deletes that body and the call
        // returns 0.
        if (entity->points && entity->pointCount > 0)
            made = AcisMakeEdgePoint(entity->points[0], &edge, &body);
        break;
    case 9:
        made = AcisMakeEdgeLine(entity, 0, &edge, &body);
        break;
    case 10:
        made = AcisMakeEdgeArc(entity, 0, &edge, &body);
        break;
    case 11:
        made = AcisMakeEdgeConic(entity, 0, &edge, &body);
        break;
    case 12:
        made = AcisMakeEdgeSpline(entity, 0, &edge, &body);
        break;
    case 13:
        made = AcisMakeEdgeEllipse(entity, 0, &edge, &body);
        break;
    case 16:
        made = AcisMakeEdgeNurb(entity, 0, &edge, &body);
        break;
    case 17:
        switch (entity->attributes.subtype) {
        case 1:
            made = AcisMakeEdgeInterpolated(entity, 0, &edge, &body);
            break;
        case 2:
            made = AcisMakeEdgeBezier(entity, 0, &edge, &body);
            break;
        case 3:
            made = AcisMakeEdgeControlPoints(entity, 0, &edge, &body);
            break;
        case 4: {
            // The joined handle segments or nothing: asking for the entity's edge here would come back to
            // this builder when no segment could be made (handles on their anchors).
            if (!AcisGetEntity(entity))
                AcisJoinEdges(entity);
            ENTITY* own = AcisGetEntity(entity);
            EDGE* joined = is_EDGE(own)   ? static_cast<EDGE*>(own)
                           : is_BODY(own) ? AcisFirstEdge(own)
                                          : nullptr;
            // The entity keeps its own edge, and the caller gets a copy that it may delete.
            made = joined && api_edge(joined, edge).ok();
            break;
        }
        // This subtype is never built here: it succeeds only if an edge is already attached to the
        // entity.
        case 6: {
            ENTITY* own = AcisGetEntity(entity);
            made = is_EDGE(own) && api_edge(static_cast<EDGE*>(own), edge).ok();
            break;
        }
        default:
            break;
        }
        break;
    case 22:
        made = AcisMakeEdgeGroup(entity, 0, &edge, &body);
        break;
    default:
        break;
    }
    if (body) {
        // Builders that make a wire also in edge mode: the caller gets a bare copy of its edge, and the
        // wire goes.
        EDGE* copy = nullptr;
        // The copy has to come before the body is deleted, because the edge belongs to that body
        // and goes with it.
        if (!edge || !api_edge(edge, copy).ok())
            copy = nullptr;
        api_del_entity(body);
        edge = copy;
    }
    if (!made || !edge) {
        if (edge)
            api_del_entity(edge);
        return 0;
    }
    *out = edge;
    return 1;
}

// Returns the kernel entity attached to the drawing entity, making and attaching an edge the first
// time. The result stays owned by the drawing entity, so unlike the edge from AcisMakeEdge it is
// not the caller's to delete.
ENTITY* AcisGetOrMakeEntity(DrawingEntity* entity) {
    if (ENTITY* own = AcisGetEntity(entity))
        return own;
    // An entity whose edge is asked for again while it is being made (its builder reached its own edge
    // through another entity or a regeneration) has none: it fails, and the program goes on.
    static std::vector<const DrawingEntity*> making;
    // The list is static so that nested calls see the entities still being made further up the
    // call chain. Without this check, an entity whose builder asks for its own edge would recurse
    // without end.
    if (std::find(making.begin(), making.end(), entity) != making.end())
        return nullptr;
    making.push_back(entity);
    EDGE* edge = nullptr;
    const int16_t madeEdge = AcisMakeEdge(entity, &edge);
    // The entry is looked up again instead of being remembered by iterator, since nested calls may
    // have grown the list and moved its storage. It is removed on failure too, so a later request
    // can try again.
    making.erase(std::find(making.begin(), making.end(), entity));
    if (!madeEdge)
        return nullptr;
    AcisSetEntity(entity, edge);
    // Reading the edge back shows whether the entity kept it. If not, nobody else owns the edge,
    // so it is deleted here.
    if (AcisGetEntity(entity) != edge) {
        // A kind without a place for the edge cannot keep it.
        api_del_entity(edge);
        return nullptr;
    }
    return edge;
}

// Makes an edge for each entity and skips those that have none. Edge mode hands out the first edge
// alone. Wire mode tries one wire through all edges and, if the kernel refuses, a second route
// before giving up.
int16_t AcisMakeEdgesOfList(const DynArray* entities, int16_t wire, EDGE** edgeOut, BODY** bodyOut) {
    Clear(edgeOut, bodyOut);
    if (!entities || !edgeOut)
        return 0;
    std::vector<EDGE*> edges;
    // Every curve of the list takes part: a long profile is never cut short.
    for (int i = 0; i < entities->GetCount(); ++i) {
        EDGE* edge = nullptr;
        if (AcisMakeEdge(static_cast<DrawingEntity*>(entities->At(i)), &edge))
            edges.push_back(edge);
    }
    if (edges.empty())
        return 0;
    auto freeEdges = [&](size_t from) {
        for (size_t i = from; i < edges.size(); ++i)
            api_del_entity(edges[i]);
    };
    if (!wire) {
        *edgeOut = edges[0];
        freeEdges(1);
        return 1;
    }
    BODY* made = nullptr;
    outcome result = api_make_ewire(static_cast<int>(edges.size()), edges.data(), made);
    if (result.ok()) {
        // The wire was built from copies, so all of the separate edges are freed.
        freeEdges(0);
        *bodyOut = made;
        *edgeOut = AcisFirstEdge(made);
        return 1;
    }
    BODY* other = nullptr;
    // The choice depends on the number of entities in the list, not on how many of them gave an
    // edge. A lone entity is handed to AcisMakeWire, while several have their edges passed on
    // together for covering.
    if (entities->GetCount() == 1)
        AcisMakeWire(static_cast<DrawingEntity*>(entities->At(0)), &other);
    else {
        ENTITY_LIST list;
        for (EDGE* e : edges)
            list.add(e);
        if (!AcisCoverPlanarEdges(list, &other))
            other = nullptr;
    }
    freeEdges(0);
    if (!other) {
        // The error shown is the one from the first wire attempt, held back until the second route
        // has failed too, so a successful fallback stays quiet.
        AcisReportError(result, nullptr);
        return 0;
    }
    *bodyOut = other;
    *edgeOut = AcisFirstEdge(other);
    return 1;
}

int16_t AcisMakeEdgeGroup(DrawingEntity* entity, int16_t wire, EDGE** edgeOut, BODY** bodyOut) {
    Clear(edgeOut, bodyOut);
    DynArray chain;
    ChainGroupCurves(entity, &chain);
    return AcisMakeEdgesOfList(&chain, wire, edgeOut, bodyOut);
}

int16_t AcisMakeWireFromCurves(const DynArray* curves, int16_t makeWire, EDGE** firstEdge, BODY** wire) {
    return AcisMakeEdgesOfList(curves, makeWire, firstEdge, wire);
}

// Connects the end of the first spline edge to the start of the second in a new edge, leaving both
// inputs alone. A return of 1 says that the curves were connected; the edge itself may still be
// null, so callers test the output as well.
int16_t AcisConnectSplineEdges(EDGE* a, EDGE* b, EDGE** out) {
    if (out)
        *out = nullptr;
    if (!a || !b || !a->geometry() || !b->geometry())
        return 0;
    std::unique_ptr<curve> ca(a->geometry()->equation().trans_curve());
    std::unique_ptr<curve> cb(b->geometry()->equation().trans_curve());
    // Lines, ellipses and other analytic curves are refused. AcisJoinEdgeList therefore converts
    // its edges to splines first.
    if (!ca || !cb || ca->type() != intcurve_type || cb->type() != intcurve_type)
        return 0;
    bs3_curve joined = bs3_curve_connect(static_cast<intcurve*>(ca.get())->cur(),
                                         static_cast<intcurve*>(cb.get())->cur(), 1, 0);
    if (!joined)
        return 0;
    // Drops knots that the curve does not need within 0.001, so that repeated joins do not pile
    // them up at the joints.
    bs3_curve_rem_extra_knots(joined, 0.001);
    EDGE* edge = nullptr;
    if (api_mk_ed_bs3_curve(joined, edge).ok() && out)
        *out = edge;
    else if (edge)
        api_del_entity(edge);
    bs3_curve_delete(joined);
    return 1;
}

// Joins the edges in list order into one new edge owned by the caller. The given edges are not
// changed or deleted, because the work is done on spline copies. A single edge comes back as its
// spline copy.
int16_t AcisJoinEdgeList(const ENTITY_LIST& edges, EDGE** out) {
    *out = nullptr;
    if (edges.count() == 0)
        return 0;
    std::vector<EDGE*> made;
    bool joinedAll = true;
    EDGE* joined = nullptr;
    for (int i = 0; i < edges.count() && joinedAll; ++i) {
        EDGE* spline = nullptr;
        if (!api_edge_to_spline(static_cast<EDGE*>(edges[i]), spline).ok()) {
            joinedAll = false;
            break;
        }
        made.push_back(spline);
        if (!joined) {
            joined = spline;
            continue;
        }
        EDGE* next = nullptr;
        joinedAll = AcisConnectSplineEdges(joined, spline, &next) && next;
        if (joinedAll) {
            made.push_back(next);
            joined = next;
        }
    }
    // For three edges the list holds spline 0, spline 1, their join, spline 2 and the final join.
    // On success the last one is kept and the other four are deleted; after a failure everything
    // goes, partial joins included.
    for (EDGE* e : made)
        if (!(joinedAll && e == joined))
            api_del_entity(e);
    if (joinedAll) {
        *out = joined;
        return 1;
    }
    EDGE* kernelJoin = nullptr;
    // The kernel's own join starts over from the original edges, since the spline copies are gone
    // by now.
    outcome result = api_join_edges(edges, kernelJoin, 0);
    if (result.ok()) {
        *out = kernelJoin;
        return 1;
    }
    // Nothing joins: the failure is told once, and the caller gets no edge and a failure, so that it
    // never takes the first edge for the whole list.
    AcisReportError(result, nullptr);
    return 0;
}
