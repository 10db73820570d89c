// Sheet surfaces swept from curves: the tube along a path, curves extruded along a vector, a profile swept
// along a path and a profile revolved about an axis.
#include "AcisGEI/AcisSrf.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisExtrusionFeatures.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSol.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveServices.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Shell/MessageBox.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/SweepOps.h"

namespace {

// Builds sheets by turning curves into kernel wires and sweeping those wires along a path, along a
// vector or about an axis. The sweep changes the wire body in place, so the body that began as the
// profile is the one made double-sided and attached to the entity. Until then the functions own
// their working bodies and delete them on the way out; after binding, the profile must not be
// deleted. Where several kernel sweeps can do the job they are tried in turn, and an error is
// reported after the last has failed.
constexpr int kMostExtrudedEdges = 200;
constexpr int kPlaces = 200;
constexpr int kStopLink = 45;
// IntersectCurves writes at most this many points.
constexpr int kMostCrossings = 50;

// Binds a swept sheet: made double-sided first.
int16_t BindSweptSheet(SurfaceEntity* entity, BODY* sheet) {
    api_body_to_2d(sheet);
    return AcisAttachBody(entity, sheet, 0);
}

// Turns off the sweep's simplifying of its result. Both ways of extruding take these options, so
// joined and separate edges are swept under the same settings.
sweep_options KeptFaces() {
    sweep_options options;
    options.set_simplify(0);
    return options;
}

} // namespace

// The tube's profile is a circle at the start of the path, set by the path's tangent there and
// with the first value as its radius. The edge serves to find that start; the wire is what the
// circle is swept along.
int16_t AcisSweepChainAlongWire(DrawingEntity* path, SurfaceEntity* entity) {
    EDGE* e = nullptr;
    BODY* w = nullptr;
    if (!AcisMakeEdge(path, &e) || !AcisMakeWire(path, &w) || !w) {
        if (e)
            api_del_entity(e);
        DeleteBody(w);
        return 0;
    }
    // Origin and z axis are the starting values, in place before the call that finds the path's
    // start and tangent.
    Vec3 p{0, 0, 0}, t{0, 0, 1};
    AcisWireStartTangent(w, e, &p, &t);
    api_del_entity(e);
    BODY* c = nullptr;
    if (!AcisMakeCircleWire(p, t, entity->paramValues[0], &c)) {
        DeleteBody(w);
        return 0;
    }
    COEDGE* chain = nullptr;
    outcome result = api_wire_to_chain(c, chain);
    if (result.ok())
        AcisApiBlock(result, [&] { result = api_sw_chain_wire(chain, w, 0.0, 0); });
    // The path is finished with whether or not the sweep worked; the circle's body is now the
    // sheet, or is deleted below.
    DeleteBody(w);
    if (!result.ok()) {
        DeleteBody(c);
        AcisReportError(result, nullptr);
        return 0;
    }
    return BindSweptSheet(entity, c);
}

// Edges that fail to become a wire or to sweep are left out: if the second of three fails, the
// sheet holds the first and third. The result is 0, without a report, when none succeeds. The
// edges remain the caller's to delete.
int16_t AcisExtrudeEdgesSeparately(const ENTITY_LIST& edges, const Vec3& v, SurfaceEntity* entity) {
    BODY* result = nullptr;
    sweep_options options = KeptFaces();
    for (int i = 0; i < edges.count(); ++i) {
        EDGE* one[] = {static_cast<EDGE*>(edges[i])};
        BODY* wire = nullptr;
        if (!api_make_ewire(1, one, wire).ok())
            continue;
        if (!api_rsw_wire_vec(wire, SPAvector(v.x, v.y, v.z), &options).ok()) {
            DeleteBody(wire);
            continue;
        }
        // Made double-sided before uniting, so the final body is attached directly and not through
        // BindSweptSheet.
        api_body_to_2d(wire);
        if (!result)
            result = wire;
        else if (!api_unite(wire, result).ok())
            DeleteBody(wire);
    }
    if (!result)
        return 0;
    return AcisAttachBody(entity, result, 0);
}

// The direction is the entity's x axis scaled to the first value. Edges made from the curves are
// joined into one wire where possible; a single curve that gives no edges is tried as a wire
// directly.
int16_t AcisExtrudeCurves(DynArray* curves, SurfaceEntity* entity) {
    Vec3 v;
    ScaleToLength(v, entity->xAxis, entity->paramValues[0]);
    EDGE* edges[kMostExtrudedEdges] = {};
    const int count = AcisMakeCurveEdges(curves, kMostExtrudedEdges, edges);
    BODY* wire = nullptr;
    // Counts the edges in the wire for the reversal below: three joined edges give 3, a wire made
    // straight from one curve gives 1.
    int edgeCount = count;
    if (count > 0) {
        if (!api_make_ewire(count, edges, wire).ok())
            wire = nullptr;
    } else if (curves->GetCount() == 1 && AcisMakeWire(static_cast<DrawingEntity*>(curves->At(0)), &wire)) {
        edgeCount = 1;
    }
    if (!wire) {
        // Edges that do not join into one wire are swept one by one and the sheets united.
        ENTITY_LIST list;
        // The edges must last until the separate sweeps have read them. With no edges the list is
        // empty and the result is 0.
        for (int i = 0; i < count; ++i)
            list.add(edges[i]);
        const int16_t made = AcisExtrudeEdgesSeparately(list, v, entity);
        for (int i = 0; i < count; ++i)
            api_del_entity(edges[i]);
        return made;
    }
    for (int i = 0; i < count; ++i)
        api_del_entity(edges[i]);
    sweep_options options = KeptFaces();
    outcome result(0);
    AcisApiBlock(result, [&] { result = api_rsw_wire_vec(wire, SPAvector(v.x, v.y, v.z), &options); });
    if (!result.ok()) {
        DeleteBody(wire);
        AcisReportError(result, nullptr);
        return 0;
    }
    // A wire of one edge is not reversed, whatever optionA holds.
    if (edgeCount > 1 && entity->optionA == 0)
        api_reverse_body(wire);
    return BindSweptSheet(entity, wire);
}

// Without force, a path of one edge or none is declined with 0, which sends the caller on to the
// chain sweep. On success the profile body has become the entity's sheet and the path is still the
// caller's. Failures are not reported here, since the caller may have another way to try.
int16_t AcisSweepWireWithOptions(BODY* profile, BODY* path, SurfaceEntity* entity, int16_t force) {
    ENTITY_LIST edges;
    api_get_edges(path, edges);
    if (edges.count() <= 1 && force == 0)
        return 0;
    sweep_options options;
    BODY* made = nullptr;
    outcome result(0);
    AcisApiBlock(result, [&] { result = api_sweep_with_options(profile, path, &options, made); });
    if (!result.ok())
        return 0;
    return BindSweptSheet(entity, profile);
}

int16_t AcisSweepProfileAlongPath(DrawingEntity* profile, DynArray* paths, SurfaceEntity* entity,
                                  const Vec3* reference) {
    if (!paths || paths->GetCount() == 0)
        return 0;
    auto* first = static_cast<DrawingEntity*>(paths->At(0));
    EDGE* e = nullptr;
    BODY* w = nullptr;
    // The edge may stay null: the wire is what the sweep requires, and the edge only helps to find
    // the start tangent.
    AcisMakeEdge(first, &e);
    if (!AcisMakeWire(first, &w) || !w) {
        if (e)
            api_del_entity(e);
        return 0;
    }
    Vec3 p{0, 0, 0}, t{0, 0, 1};
    AcisWireStartTangent(w, e, &p, &t);
    if (e)
        api_del_entity(e);
    DrawingEntity* placed[kPlaces] = {};
    int16_t count = 0;
    AcisPlaceProfileOnPath(entity->optionA, profile, p, t, reference, placed, &count);
    // The first placed profile alone becomes the wire to sweep. The placed entities are temporary
    // and are deleted once that wire exists or has failed.
    BODY* r = nullptr;
    const bool made = count > 0 && placed[0] && AcisMakeWire(placed[0], &r) && r;
    for (int i = 0; i < count; ++i)
        if (placed[i])
            placed[i]->DeleteThis(1);
    if (!made) {
        DeleteBody(w);
        return 0;
    }
    // Further paths are joined to the first one's wire. A path that cannot be made or united is
    // dropped, and the sweep goes on with the rest.
    for (int k = 1; k < paths->GetCount(); ++k) {
        BODY* wk = nullptr;
        if (AcisMakeWire(static_cast<DrawingEntity*>(paths->At(k)), &wk) && wk &&
            !api_unite_wires(wk, w).ok())
            DeleteBody(wk);
    }
    // Either option being set hands the work to the profile sheet sweep, with no fallback after
    // it. A stop entity is looked up when optionB is 2 and is null otherwise.
    if (entity->optionA != 0 || entity->optionB != 0) {
        DrawingEntity* stop = nullptr;
        if (entity->optionB == 2)
            FindLinkedFrom(entity->links, kStopLink, 3, &stop);
        // The profile sheet sweep works on its own copies and binds its result itself.
        const outcome result = AcisSweepProfileSheet(r, w, entity, stop, 0);
        DeleteBody(w);
        DeleteBody(r);
        if (result.ok())
            return 1;
        AcisReportError(result, nullptr);
        return 0;
    }
    // A path of three edges is tried here first, then by the chain sweep, then here again with
    // force. A path of one edge starts with the chain sweep and comes here if that fails.
    if (AcisSweepWireWithOptions(r, w, entity, 0)) {
        DeleteBody(w);
        return 1;
    }
    COEDGE* chain = nullptr;
    outcome result = api_wire_to_chain(r, chain);
    if (!result.ok()) {
        DeleteBody(r);
        DeleteBody(w);
        AcisReportError(result, nullptr);
        return 0;
    }
    AcisApiBlock(result, [&] { result = api_sw_chain_wire(chain, w, 0.0, 0); });
    if (result.ok()) {
        DeleteBody(w);
        return BindSweptSheet(entity, r);
    }
    // The error reported below is the chain sweep's, as the forced attempt returns no outcome of
    // its own.
    const int16_t forced = AcisSweepWireWithOptions(r, w, entity, 1);
    DeleteBody(w);
    if (forced)
        return 1;
    DeleteBody(r);
    AcisReportError(result, nullptr);
    return 0;
}

// Gives 1 when the profile may be revolved. Groups pass untested, and a profile outside family 1
// fails without a message on a single crossing. A curve may meet the axis at its ends but not
// between them.
int16_t AcisCheckAxisCrossing(DrawingEntity* profile, const Vec3& start, const Vec3& end) {
    if (profile->Kind() == kGroupKind)
        return 1;
    Vec3 d = end - start;
    // The axis is lengthened by 2 at each end: one from x = 0 to x = 10 is tested from -2 to 12.
    d.SetLength(d, 2.0);
    LineEntity line(start - d, end + d);
    Vec3 crossings[kMostCrossings];
    int count = 0;
    IntersectCurves(profile, &line, 0, crossings, &count);
    if (count == 0)
        return 1;
    if (profile->GetFamily() != 1)
        return 0;
    for (int i = 0; i < count && i < kMostCrossings; ++i) {
        double t = 0;
        // The cast relies on the family test above. A crossing at t = 0.5 is refused with a
        // message, while t = 0 or t = 1 counts as touching at an end.
        static_cast<CurveEntity*>(profile)->ClosestPoint(0, crossings[i], nullptr, nullptr, &t);
        if (t > 1e-6 && t < 0.999999) {
            ShowMessageBox(3, StringRef(39).GetString(), StringRef(40).GetString());
            return 0;
        }
    }
    return 1;
}

// The first two points give the axis, its direction running from the first to the second, and the
// first value gives the angle in degrees: 180 is passed to the kernel as pi.
int16_t AcisRevolveCurve(DrawingEntity* profile, SurfaceEntity* entity) {
    if (!entity->points || entity->pointCount < 2)
        return 0;
    const Vec3 a0 = entity->points[0];
    const Vec3 a1 = entity->points[1];
    Vec3 axis = a1 - a0;
    axis.Normalize(axis);
    BODY* w = nullptr;
    if (!AcisMakeWire(profile, &w) || !w)
        return 0;
    if (!AcisCheckAxisCrossing(profile, a0, a1)) {
        DeleteBody(w);
        return 0;
    }
    COEDGE* chain = nullptr;
    outcome result = api_wire_to_chain(w, chain);
    if (result.ok())
        AcisApiBlock(result, [&] {
            result = api_sw_chain_axis(chain, SPAposition(a0.x, a0.y, a0.z),
                                       SPAunit_vector(axis.x, axis.y, axis.z),
                                       entity->paramValues[0] * kDegToRad, 0, 0.0, 0);
        });
    if (!result.ok()) {
        DeleteBody(w);
        AcisReportError(result, nullptr);
        return 0;
    }
    return BindSweptSheet(entity, w);
}
