// Helix, flat spiral and tapered spring edges of the helical curves, from the entity's numbers and points.
#include "AcisGEI/AcisCrv.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "Curves/ACurveEntity.h"
#include "Curves/CurveEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"

#include "Kernel/Api.h"
#include "Kernel/CurveOps.h"

#include <cmath>

namespace {

// Picks some direction square to d, for layouts where the entity's points do not fix where the
// curve starts. The second axis is dropped.
Vec3 PerpendicularAxis(const Vec3& d) {
    Vec3 x{0, 0, 0}, y{0, 0, 0};
    MakePerpendicularAxes(d, x, y);
    return x;
}

} // namespace

// Works in two stages: s2 selects how centre, axis and start direction are read, then height and
// taper select a helix, a tapered spring or a flat spiral. On success the caller owns either a
// bare edge with a null body, or a wire body with the edge inside it. Kernel failures in making
// the edge give 0 without a report.
int16_t AcisMakeHelix(DrawingEntity* entity, int16_t wire, EDGE** edge, BODY** body) {
    if (!entity || !edge || !body)
        return 0;
    *edge = nullptr;
    *body = nullptr;
    if (entity->Kind() != 16)
        return 0;
    auto* helix = static_cast<ACurveEntity*>(entity);
    AcisInterruptGuard guard;
    // Keeps Escape from breaking off the construction; the guard's destructor restores the poll on
    // each return below.
    guard.Suspend(0);

    const double* r = helix->r;
    const Vec3* v = helix->points;
    // Without a point array the count is 0, so the layouts that need points are refused before v
    // is read.
    const int32_t n = v ? helix->pointCount : 0;
    // Later chooses the kind of curve; the layouts for flat spirals set it to 0.
    double h = r[3];
    Vec3 p0{0, 0, 0}, p1{0, 0, 1}, axis{0, 0, 0}, start{0, 0, 0};
    switch (helix->s2) {
    case 2:
        // This layout needs no points: the axis rises from the origin along z and the curve starts
        // on the x axis at half the diameter.
        p1 = Vec3{0, 0, r[3]};
        axis = Vec3{0, 0, 1};
        start = Vec3{r[1] * 0.5, 0, 0};
        break;
    case 1:
        if (n < 2)
            return 0;
        axis = Vec3{r[4], r[5], r[6]};
        start = PerpendicularAxis(axis);
        p0 = v[0];
        p1 = v[1];
        h = 0;
        break;
    case 3:
        if (n < 3)
            return 0;
        p0 = v[0];
        p1 = v[1];
        // Three points define this layout: the centre, a point giving the start direction and a
        // point giving the axis.
        axis = v[2] - v[0];
        start = v[1] - v[0];
        start.Normalize(start);
        h = 0;
        break;
    default: {
        if (n < 2)
            return 0;
        const Vec3 along = v[1] - v[0];
        const double distance = std::sqrt(Dot(along, along));
        // Points this close give no usable axis direction, and the division below would blow up.
        if (distance < 1e-6)
            return 0;
        const double length = r[3] > 0 ? r[3] : distance;
        // Keeps the direction but takes the chosen length: points 4 apart with r[3] = 10 scale by
        // 2.5 and give an axis 10 long.
        axis = (length / distance) * along;
        p0 = v[0];
        p1 = v[0] + axis;
        start = n < 3 ? PerpendicularAxis(v[0] - p1) : v[2] - v[0];
        break;
    }
    }

    const double pitch = r[0], diameter = r[1], taper = r[2];
    // The pitch is a divisor below; written this way, the test refuses NaN along with zero and
    // negative values.
    if (!(pitch > 0))
        return 0;
    EDGE* made = nullptr;
    outcome result(KERN_FAILED);
    if (h > 0 && taper == 0) {
        result = api_edge_helix(AcisPosition(p0), AcisPosition(p1), AcisVector(start), diameter * 0.5, pitch,
                                helix->s1 != 0, made);
    } else if (h != 0) {
        // The spring starts half the diameter from the axis, whatever length the direction has.
        Vec3 radial = start;
        radial.Normalize(radial);
        start = (diameter * 0.5) * radial;
        // Total rotation in radians: height 10 with pitch 2 is 5 turns, about 31.4.
        const double turn = kTwoPi * h / pitch;
        const double threads[1] = {pitch}, angles[1] = {turn}, heights[1] = {pitch}, transitions[1] = {turn};
        // The spring is one section, so each array holds one value. The taper is stored in degrees
        // and converted to radians here.
        result = api_edge_spring_taper(AcisPosition(p0), AcisVector(axis), AcisPosition(p0 + start),
                                       taper * 0.017453292519943295, helix->s1 != 0, 1, threads, angles,
                                       heights, transitions, made);
    } else {
        // The spiral starts one pitch from the centre, so the outer radius must be larger than
        // that or no turn is left.
        if (!(2 * pitch < diameter))
            return 0;
        Vec3 normal = axis, direction = start;
        normal.Normalize(normal);
        direction.Normalize(direction);
        direction = pitch * direction;
        // The radius grows by one pitch per turn. Diameter 10 with pitch 1 starts at radius 1 and
        // needs 5 - 1 = 4 turns, about 25.1 radians, to reach radius 5.
        const double angle = (diameter * 0.5 / pitch - 1) * kTwoPi;
        result = api_edge_spiral(AcisPosition(p0), normalise(AcisVector(normal)), AcisVector(direction),
                                 pitch, angle, helix->s1 != 0, -1.0, made);
    }
    const bool interrupted = gAppState && gAppState->errorCode == kErrorInterrupted;
    if (interrupted || !result.ok() || !made) {
        // An edge can exist even though the call failed or an interrupt is marked; nobody would
        // own it after this return.
        if (made)
            api_del_entity(made);
        return 0;
    }
    *edge = made;
    if (wire) {
        BODY* wireBody = nullptr;
        EDGE* edges[1] = {made};
        const outcome wrapped = api_make_ewire(1, edges, wireBody);
        if (!wrapped.ok() || !wireBody) {
            // The edge is still good: it is returned bare.
            AcisReportError(wrapped.ok() ? outcome(KERN_FAILED) : wrapped, nullptr);
        } else {
            // The caller gets the edge inside the wire body, so the loose one is deleted. The
            // returned edge then lives and ends with the body.
            api_del_entity(made);
            *edge = AcisFirstEdge(wireBody);
            *body = wireBody;
        }
    }
    return 1;
}

// Bends the helix, given as a wire body or a bare edge, along the linked path curve. A bare edge
// is wrapped in a temporary wire first. On failure the caller's pointers stay as they were, and
// the objects made here are deleted.
int16_t AcisBendWireAlongCurve(DrawingEntity* entity, int16_t, EDGE** edge, BODY** body) {
    DrawingEntity* path = nullptr;
    if (!entity || !edge || !body || !FindLinkedFrom(entity->links, 125, 1, &path) || !path)
        return 0;
    auto* helix = dynamic_cast<ACurveEntity*>(entity);
    if (!helix || (!*body && !*edge))
        return 0;
    EDGE* pathEdge = nullptr;
    if (!AcisMakeEdge(path, &pathEdge) || !pathEdge)
        return 0;

    BODY* wire = *body;
    if (!wire) {
        EDGE* edges[1] = {*edge};
        if (!api_make_ewire(1, edges, wire).ok() || !wire) {
            api_del_entity(pathEdge);
            return 0;
        }
    }

    // Where the path starts and which way across it the helix's x axis goes.
    Vec3 origin{0, 0, 0}, tangent{0, 0, 0};
    auto* pathCurve = dynamic_cast<CurveEntity*>(path);
    // The entity's own evaluation is preferred; if it is missing or fails, the kernel curve's
    // derivative at the edge's start gives the tangent.
    if (!pathCurve || !pathCurve->Evaluate(2, 0.0, &origin, &tangent)) {
        SPAposition at;
        SPAvector along;
        pathEdge->geometry()->equation().eval(pathEdge->start_param(), at, along);
        tangent = Vec3{along.x(), along.y(), along.z()};
    }
    Vec3 bend{0, 0, 0}, other{0, 0, 0};
    tangent.Normalize(tangent);
    MakePerpendicularAxes(tangent, bend, other);

    law* pathLaw = nullptr;
    // Starts as failed, so leaving the block early without a path law is treated as an error.
    outcome own(KERN_FAILED);
    const outcome block = AcisApiBlock(own, [&] {
        const curve& equation = pathEdge->geometry()->equation();
        curve_law_data* data = nullptr;
        if (pathEdge->sense() == REVERSED) {
            // The law runs the way the edge does.
            curve* flipped = equation.trans_curve(SPAtransf(), 1);
            if (flipped)
                data = new curve_law_data(*flipped, pathEdge->start_param(), pathEdge->end_param());
            delete flipped;
        } else {
            data = new curve_law_data(equation, pathEdge->start_param(), pathEdge->end_param());
        }
        if (!data)
            return;
        // The law keeps its own reference to the data, so ours is released right after. The law
        // itself is released after the block, once the bend no longer needs it.
        pathLaw = new curve_law(data);
        data->remove();
        // The straight axis to be bent runs from the origin up z by r[3], which matches the layout
        // AcisMakeHelix builds without points.
        own = api_bend_to_curve_entity(wire, SPAposition(0, 0, 0), SPAposition(0, 0, helix->r[3]),
                                       AcisVector(bend), pathLaw, nullptr);
    });
    if (pathLaw)
        pathLaw->remove();
    api_del_entity(pathEdge);
    // A failure of the block itself, such as an interrupt, takes precedence over the outcome of
    // the bend.
    const outcome result = block.ok() ? own : block;
    if (!result.ok()) {
        // Deletes just the temporary wire; a body the caller passed in remains the caller's.
        if (wire != *body)
            api_del_entity(wire);
        // A bend the user broke off is not reported.
        if (!AcisInterruptMarked())
            AcisReportError(result, nullptr);
        return 0;
    }
    if (wire != *body) {
        // The bare edge was only the bend's input: the bent wire's own edge replaces it.
        api_del_entity(*edge);
        *body = wire;
    }
    *edge = AcisFirstEdge(wire);
    return 1;
}
