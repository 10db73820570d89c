// Deformations of whole bodies and curves through the kernel's warps.
#include "AcisGEI/AcisWarp.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/CurveEntity.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"
#include "Kernel/CurveOps.h"
#include "Kernel/FaceOps.h"
#include "Kernel/Law.h"
#include "Kernel/Warp.h"

#include <functional>

namespace {

// A wire of a curve entity, or a copy of a solid's or surface's body, with its transform folded in.
BODY* WorkingBodyOf(DrawingEntity* entity, bool& curve) {
    BODY* body = nullptr;
    curve = entity && entity->GetFamily() == 1;
    if (!entity || !(curve ? AcisMakeWire(entity, &body) : AcisCopyBody(entity, &body)) || !body)
        return nullptr;
    api_change_body_trans(body, nullptr, 0);
    return body;
}

// The shared run of twist, stretch and bulge: prepare, call, and hand the result back.
int16_t Deform(DrawingEntity* entity, DrawingEntity** result, bool convert,
               const std::function<outcome(BODY*)>& call) {
    bool curve = false;
    BODY* body = WorkingBodyOf(entity, curve);
    if (!body)
        return 0;
    if (convert) {
        // A failed conversion leaves the body as it was, and the warp works on that.
        ENTITY* converted = nullptr;
        api_convert_to_spline(body, converted);
    }
    const outcome warped = call(body);
    if (!warped.ok()) {
        AcisReportError(warped, result ? *result : nullptr);
        api_del_entity(body);
        return 0;
    }
    if (!curve) {
        AcisAttachBody(result ? *result : nullptr, body, 0);
        return 1;
    }
    ENTITY_LIST edges;
    api_get_edges(body, edges);
    EDGE* joined = nullptr;
    CurveEntity* made = nullptr;
    if (edges.count() > 0 && AcisJoinEdgeList(edges, &joined) && joined &&
        AcisEdgeToCurveEntity(joined, SPAtransf(), 6, entity->attributes.resolutionLevel, &made) && made &&
        result)
        *result = made;
    if (joined)
        api_del_entity(joined);
    api_del_entity(body);
    return 1;
}

} // namespace

int16_t AcisTwistEntity(DrawingEntity* entity, const Vec3 axis[2], const double angles[2],
                        DrawingEntity** result) {
    return Deform(entity, result, false, [&](BODY* body) {
        return api_twist_entity(body, AcisPosition(axis[0]), AcisPosition(axis[1]), angles[0] * kDegToRad,
                                angles[1] * kDegToRad, 1, nullptr);
    });
}

int16_t AcisStretchEntity(DrawingEntity* entity, const Vec3 axis[2], const double distances[2],
                          DrawingEntity** result) {
    return Deform(entity, result, true, [&](BODY* body) {
        return api_stretch_entity(body, AcisPosition(axis[0]), AcisPosition(axis[1]), distances[0],
                                  distances[1], 0, nullptr);
    });
}

int16_t AcisBulgeEntity(DrawingEntity* entity, const Vec3 points[2], DrawingEntity** result) {
    return Deform(entity, result, true, [&](BODY* body) {
        return api_bulge_entity(body, AcisPosition(points[0]), AcisPosition(points[1]), nullptr);
    });
}

int16_t AcisBendEntity(DrawingEntity* source, DrawingEntity* feature) {
    BODY* copy = nullptr;
    if (!source || !AcisCopyBody(source, &copy) || !copy)
        return 0;
    // The bend reads a solid feature's fields; nothing else carries them.
    if (!feature || feature->Kind() != kSolidKind || !feature->points) {
        api_del_entity(copy);
        return 0;
    }
    auto* solid = static_cast<SolidEntity*>(feature);
    const SPAposition root = AcisPosition(solid->points[0]);
    const SPAunit_vector axis(solid->xAxis.x, solid->xAxis.y, solid->xAxis.z);
    const SPAunit_vector direction(solid->yAxis.x, solid->yAxis.y, solid->yAxis.z);
    const double radius = solid->paramValues[0];
    const double angle = solid->paramValues[1] * kDegToRad;
    const int16_t mode = solid->optionWords[0];
    const logical centre = mode == 1 ? 1 : 0;
    SPAposition region = root;
    int regionCount = 0;
    if (mode == 0) {
        // The point of the body nearest the root chooses the side; the root itself when none is found.
        Vec3 nearest{0, 0, 0};
        double u = 0, v = 0;
        int32_t anyFace = -1;
        if (AcisPickEntity(source, solid->points[0], nearest, &u, &v, &anyFace))
            region = AcisPosition(nearest);
        regionCount = 1;
    }
    api_change_body_trans(copy, nullptr, 0);
    auto bend = [&](BODY* body, int count) {
        return api_bend_entity(body, root, axis, direction, radius, angle, -1, centre, count,
                               count ? &region : nullptr, nullptr);
    };
    outcome result = bend(copy, regionCount);
    if (!result.ok()) {
        // The kernel may refuse the region point alone: a fresh copy is bent without it.
        api_del_entity(copy);
        copy = nullptr;
        if (!AcisCopyBody(source, &copy) || !copy)
            return 0;
        api_change_body_trans(copy, nullptr, 0);
        result = bend(copy, 0);
        if (!result.ok()) {
            AcisReportError(result, feature);
            api_del_entity(copy);
            return 0;
        }
    }
    AcisAttachBody(feature, copy, 0);
    return 1;
}

int16_t AcisBendToCurve(DrawingEntity* entity, DrawingEntity* curve, DrawingEntity* result) {
    bool isCurve = false;
    BODY* body = WorkingBodyOf(entity, isCurve);
    EDGE* edge = nullptr;
    if (!body || !AcisMakeEdge(curve, &edge) || !edge || !result || !result->points) {
        if (body)
            api_del_entity(body);
        if (edge)
            api_del_entity(edge);
        return 0;
    }
    curve_law* path = nullptr;
    outcome own;
    AcisApiBlock(own, [&] {
        if (!edge->geometry())
            return;
        auto* data = new curve_law_data(edge->geometry()->equation(), edge->start_param(), edge->end_param());
        path = new curve_law(data);
        data->remove();
    });
    const Vec3* p = result->points;
    const SPAvector a = normalise(AcisPosition(p[3]) - AcisPosition(p[2]));
    const SPAvector b = normalise(AcisPosition(p[1]) - AcisPosition(p[0]));
    const SPAunit_vector direction = normalise(b * (a * b));
    const outcome bent =
        api_bend_to_curve_entity(body, AcisPosition(p[0]), AcisPosition(p[1]), direction, path, nullptr);
    // The law and the curve's edge are the operation's own and go once the kernel is done with them.
    if (path)
        path->remove();
    api_del_entity(edge);
    if (!bent.ok()) {
        AcisReportError(bent, result);
        api_del_entity(body);
        return 0;
    }
    AcisAttachBody(result, body, 0);
    return 1;
}
