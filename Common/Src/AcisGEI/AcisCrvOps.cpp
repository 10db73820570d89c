// New curves and points made from existing curves by the kernel: intersections, splits, offsets and the
// points where lines from a point touch a curve.
#include "AcisGEI/AcisCrv.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/Vec3.h"
#include "Views/CoordSystem.h"

#include "Kernel/Api.h"
#include "Kernel/CurveOps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Converts the kernel's pieces into new curves appended to `out` (when `keep` is set; a piece that cannot
// be converted is left out) and deletes the pieces.
void TakePieces(const ENTITY_LIST& pieces, int level, bool keep, DynArray* out) {
    // With `keep` false the loop only deletes, so a caller can pass in whatever a failed operation
    // left behind.
    for (int i = 0; i < pieces.count(); ++i) {
        CurveEntity* piece = nullptr;
        if (keep && AcisEdgeToCurveEntity(static_cast<EDGE*>(pieces[i]), SPAtransf(), 6, level, &piece) &&
            piece)
            out->Append(piece);
        api_del_entity(pieces[i]);
    }
}

} // namespace

// `count` works both ways. On entry it gives the room in `points`, where 0 means 50 and the sign
// is ignored, so -20 and 20 both mean 20. On return it holds the number written. No intersection
// and a failed call both give 0 with a zero count.
int16_t AcisIntersectCurves(DrawingEntity* a, DrawingEntity* b, void*, Vec3* points, int16_t* count) {
    if (!count)
        return 0;
    const int capacity = *count == 0 ? 50 : std::abs(*count);
    *count = 0;
    // These edges stay with their entities and are not deleted here, unlike the edges that
    // AcisMakeEdge hands to other functions below.
    EDGE* edgeA = AcisGetEntityEdge(a);
    EDGE* edgeB = AcisGetEntityEdge(b);
    if (!edgeA || !edgeB || !points)
        return 0;
    curve_curve_int* list = nullptr;
    {
        // The guard lives only for this block, so the suspension covers the kernel call and ends
        // before the list is walked.
        AcisInterruptGuard guard;
        guard.Suspend(0);
        if (!api_intersect_curves(edgeA, edgeB, 1, list).ok())
            return 0;
    }
    int16_t written = 0;
    // Every node is released, also those past the caller's room.
    while (list) {
        const SPAposition& p = list->int_point;
        // A point with a coordinate of 1e16 or more counts as no real intersection. It is skipped
        // without using up any of the caller's room.
        const bool far = p.x() >= 1e16 || p.y() >= 1e16 || p.z() >= 1e16;
        if (!far && written < capacity)
            points[written++] = Vec3{p.x(), p.y(), p.z()};
        // The link has to be read before the node is deleted, as it is stored in the node.
        curve_curve_int* next = list->next;
        delete list;
        list = next;
    }
    *count = written;
    return written > 0 ? 1 : 0;
}

// A result of 1 means that the kernel split the curve. TakePieces leaves out what it cannot
// convert, so the caller should look at `pieces` for what was really added.
int16_t AcisSplitCurveAtPick(DrawingEntity* entity, const Vec3& point, DynArray* pieces) {
    auto* curveEntity = dynamic_cast<CurveEntity*>(entity);
    if (!curveEntity || !pieces || !AcisGetOrMakeEntity(entity))
        return 0;
    EDGE* edge = AcisGetEntityEdge(entity);
    if (!edge)
        return 0;
    Vec3 start{0, 0, 0}, end{0, 0, 0};
    if (!curveEntity->Evaluate(1, 0, &start, nullptr) || !curveEntity->Evaluate(1, 1, &end, nullptr))
        return 0;
    // A split at an end would leave a piece of almost no length. A pick 0.00005 from the start is
    // therefore refused, without a report, while one 0.001 away goes on to the kernel.
    if (PointDistance(point, start) < 0.0001 || PointDistance(point, end) < 0.0001)
        return 0;
    // The split is done on a copy, so the edge that belongs to the entity keeps its shape. The
    // copy is deleted before the result is examined, which covers both outcomes.
    EDGE* copy = nullptr;
    outcome result = api_edge(edge, copy);
    ENTITY_LIST split;
    if (result.ok()) {
        const SPAposition at(point.x, point.y, point.z);
        result = api_split_curve(copy, &at, nullptr, split);
    }
    if (copy)
        api_del_entity(copy);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    TakePieces(split, entity->attributes.resolutionLevel, true, pieces);
    return 1;
}

// `points` must have room for ten, since that is the limit given to the search and `count` is not
// read as a capacity. The return value is the search's own result, or 0 when no search was run.
int16_t AcisTangentLineFromPoint(DrawingEntity* entity, const Vec3& point, const Vec3& normal, Vec3* points,
                                 int16_t* count) {
    if (!count)
        return 0;
    *count = 0;
    EDGE* edge = AcisGetEntityEdge(entity);
    if (!edge || !edge->geometry() || !points)
        return 0;
    EDGE* spline = nullptr;
    // The search needs spline data. An edge that already lies on an intcurve is used directly and
    // `spline` stays null; any other type gets a temporary spline edge, deleted at the end.
    if (edge->geometry()->equation().type() != intcurve_type && !api_edge_to_spline(edge, spline).ok())
        return 0;
    EDGE* source = spline ? spline : edge;
    // The search runs in the body's own space; the touching points go back to where the curve is drawn.
    SPAtransf placement;
    // The placement is read from the entity's own edge, even when the search then runs on the
    // temporary spline.
    AcisGetBodyTransform(edge, placement);
    const SPAtransf inverse = placement.inverse();
    std::unique_ptr<curve> copy(source->geometry()->equation().trans_curve());
    auto* free = dynamic_cast<intcurve*>(copy.get());
    SPAposition found[10];
    int made = 0;
    int result = 0;
    // Point and normal both go into body space, but a vector is not affected by translation. With
    // a placement that shifts by (10,0,0), the point (12,0,0) is searched as (2,0,0), the normal
    // stays as it is, and a touch found at (3,1,0) is returned as (13,1,0).
    if (free && free->cur())
        result = bs3_curve_line_tan_pt_crv(SPAposition(point.x, point.y, point.z) * inverse, free->cur(),
                                           normalise(SPAvector(normal.x, normal.y, normal.z) * inverse), 10,
                                           made, found);
    for (int i = 0; i < made; ++i) {
        const SPAposition p = found[i] * placement;
        points[i] = Vec3{p.x(), p.y(), p.z()};
    }
    *count = static_cast<int16_t>(made);
    if (spline)
        api_del_entity(spline);
    return static_cast<int16_t>(result);
}

// Only the first edge of the offset wire is converted, so one curve comes back at most. The result
// follows `*out`, which means a failed conversion gives 0 just as a failed offset does, and
// neither is reported.
int16_t AcisOffsetCurveEntity(DrawingEntity* entity, double nx, double ny, double nz, double distance,
                              CurveEntity** out) {
    if (!out)
        return 0;
    *out = nullptr;
    BODY* wire = nullptr;
    if (!AcisMakeWire(entity, &wire) || !wire)
        return 0;
    BODY* offset = nullptr;
    const outcome result = api_offset_planar_wire(wire, distance, normalise(SPAvector(nx, ny, nz)), offset);
    if (result.ok() && offset) {
        // The offset wire is made from the placed source, so its edges need no placement of their own.
        EDGE* first = AcisFirstEdge(offset);
        if (first)
            AcisEdgeToCurveEntity(first, SPAtransf(), 6, entity->attributes.resolutionLevel, out);
        api_del_entity(offset);
    }
    api_del_entity(wire);
    return *out ? 1 : 0;
}

int16_t AcisOffsetCurveInPlane(DrawingEntity* curve, const Vec3& normal, double distance, CurveEntity** out) {
    return AcisOffsetCurveEntity(curve, normal.x, normal.y, normal.z, distance, out);
}

int16_t AcisOffsetPlanarWire(const DynArray* curves, double distance, int16_t method, const Vec3* normal,
                             DynArray* out) {
    if (!curves || !out)
        return 0;
    BODY* blank = nullptr;
    for (int i = 0; i < curves->GetCount(); ++i) {
        BODY* wire = nullptr;
        if (!AcisMakeWire(static_cast<DrawingEntity*>(curves->At(i)), &wire) || !wire)
            continue;
        // The first usable wire becomes the body that collects the rest. Later wires are united
        // with it or, when that fails, combined into the same body. Either success absorbs `wire`,
        // so it is deleted only when both calls fail. Entities that give no wire are skipped.
        if (!blank) {
            blank = wire;
        } else if (!api_unite_wires(wire, blank).ok() && !api_combine_body(wire, blank).ok()) {
            api_del_entity(wire);
        }
    }
    if (!blank)
        return 0;
    // The direction is the caller's normal if given, then the one computed from the curves, then
    // the Z axis of the current coordinate system. The starting value covers the case where no
    // coordinate system is set.
    Vec3 n{0, 0, 1};
    if (normal) {
        n = *normal;
    } else if (!ComputeEntityListNormal(curves, n) && gCurrentCoordSystem) {
        gCurrentCoordSystem->GetZAxis(n);
    }
    BODY* offset = nullptr;
    // Methods 1 and 2 differ only in the kernel routine; this kernel has one for both.
    const outcome result =
        api_offset_planar_wire(blank, distance, normalise(SPAvector(n.x, n.y, n.z)), offset);
    api_del_entity(blank);
    if (!offset) {
        // For methods 1 and 2 a failed offset gives only the 0 result; for other values the
        // kernel's error is reported too.
        if (method != 1 && method != 2 && !result.ok())
            AcisReportError(result, nullptr);
        return 0;
    }
    AcisSilhouetteEdges(offset, 1, 2, 0, nullptr, nullptr, out, nullptr);
    api_del_entity(offset);
    return 1;
}

int16_t AcisCurveFillet(DrawingEntity* a, DrawingEntity* b, double radius, const Vec3& pickA,
                        const Vec3& pickB, CurveEntity** out) {
    if (!out)
        return 0;
    *out = nullptr;
    EDGE* edgeA = nullptr;
    EDGE* edgeB = nullptr;
    EDGE* arc = nullptr;
    // The curves' own edges, not spline copies: the engine's fillet of lines and arcs is exact, while
    // spline copies of them may give it the far side of the circle.
    if (AcisMakeEdge(a, &edgeA) && AcisMakeEdge(b, &edgeB)) {
        // The picks tell the kernel which arc is wanted. Two crossing lines, for example, have
        // four corners in which an arc of the same radius fits.
        const entity_with_ray first(edgeA, pick_ray(SPAposition(pickA.x, pickA.y, pickA.z)));
        const entity_with_ray second(edgeB, pick_ray(SPAposition(pickB.x, pickB.y, pickB.z)));
        if (api_curve_fillet(first, second, radius, 0, 0, arc).ok() && arc)
            AcisEdgeToCurveEntity(arc, SPAtransf(), 6, a->attributes.resolutionLevel, out);
    }
    // The arc is freed along with the source edges because the result is a separate entity. When
    // the first curve gives no edge the second is not tried, hence the null test.
    for (EDGE* edge : {edgeA, edgeB, arc})
        if (edge)
            api_del_entity(edge);
    return *out ? 1 : 0;
}

// A result of 1 means that the slice worked, even if the plane misses the curve and `count` is 0.
// AcisIntersectCurves differs here, as it returns 0 when there are no points.
int16_t AcisCurvePlaneIntersections(DrawingEntity* entity, const Vec3& planePoint, const Vec3& planeNormal,
                                    Vec3* points, int16_t* count) {
    if (!count)
        return 0;
    // Only a negative count names the caller's room; any other means room for 10.
    const int capacity = *count < 0 ? -*count : 10;
    *count = 0;
    BODY* wire = nullptr;
    if (!points || !AcisMakeWire(entity, &wire) || !wire)
        return 0;
    // Slicing a wire with a plane gives a body whose vertices are the crossing points, so these
    // are read instead of any edges.
    BODY* slice = nullptr;
    const outcome result =
        api_planar_slice(wire, SPAposition(planePoint.x, planePoint.y, planePoint.z),
                         normalise(SPAvector(planeNormal.x, planeNormal.y, planeNormal.z)), slice);
    if (result.ok() && slice) {
        ENTITY_LIST vertices;
        api_get_vertices(slice, vertices);
        // Crossings beyond the capacity are dropped. With -2 passed in `count` and five crossings,
        // two points are written and `count` returns 2.
        for (int i = 0; i < vertices.count() && *count < capacity; ++i) {
            const SPAposition& p = static_cast<VERTEX*>(vertices[i])->geometry()->coords();
            points[(*count)++] = Vec3{p.x(), p.y(), p.z()};
        }
        api_del_entity(slice);
    }
    api_del_entity(wire);
    return result.ok() ? 1 : 0;
}

// The arguments choose one of three operations. With `b` the curve is split where `b` meets it;
// without `b` and `second` it is split at `first`; otherwise the kernel trims between `first` and
// `second`, guided by the pick ray. `pick` and `direction` matter only in the last case.
int16_t AcisTrimCurveAtPick(DrawingEntity* a, DrawingEntity* b, const Vec3& first, const Vec3* second,
                            const Vec3& pick, const Vec3* direction, DynArray* out) {
    if (!a || !out)
        return 0;
    EDGE* edgeA = nullptr;
    EDGE* edgeB = nullptr;
    if (!AcisMakeEdge(a, &edgeA) || !edgeA)
        return 0;
    ENTITY_LIST pieces;
    outcome result(KERN_OK);
    const SPAposition at(first.x, first.y, first.z);
    if (b) {
        // A cutter that gives no edge is recorded as a failure instead of returning at once, so
        // that the cleanup below still frees `edgeA`.
        if (AcisMakeEdge(b, &edgeB) && edgeB)
            result = api_split_curve(edgeA, nullptr, edgeB, pieces);
        else
            result = outcome(KERN_FAILED);
    } else if (!second) {
        result = api_split_curve(edgeA, &at, nullptr, pieces);
    } else {
        const SPAunit_vector look =
            direction ? normalise(SPAvector(direction->x, direction->y, direction->z)) : SPAunit_vector();
        result = api_trim_middle(edgeA, pick_ray(SPAposition(pick.x, pick.y, pick.z), look), at,
                                 SPAposition(second->x, second->y, second->z), pieces);
        if (!result.ok())
            AcisReportError(result, nullptr);
    }
    // This runs after a failure too: `keep` is then false, and any pieces already in the list are
    // deleted without reaching `out`.
    TakePieces(pieces, a->attributes.resolutionLevel, result.ok(), out);
    for (EDGE* edge : {edgeA, edgeB})
        if (edge)
            api_del_entity(edge);
    return result.ok() ? 1 : 0;
}

int16_t AcisArcLengthCurve(DrawingEntity* entity, double tolerance, CurveEntity** out) {
    if (!out)
        return 0;
    *out = nullptr;
    EDGE* edge = nullptr;
    if (!AcisMakeEdge(entity, &edge) || !edge)
        return 0;
    EDGE* even = AcisArcLengthEdge(edge, tolerance);
    if (even) {
        // The resolution level is a fixed 2 here, not the level of the source entity as in the
        // offset and fillet functions.
        AcisEdgeToCurveEntity(even, SPAtransf(), 6, 2, out);
        api_del_entity(even);
    }
    api_del_entity(edge);
    return *out ? 1 : 0;
}

int16_t AcisCentreQuadAt(ENTITY* entity, double x, double y, double z) {
    if (!entity)
        return 0;
    ENTITY_LIST vertices;
    api_get_vertices(entity, vertices);
    if (vertices.count() != 4)
        return 0;
    // Vertices 0 and 2 are taken as opposite corners, which relies on the list going round the
    // quad. For corners (0,0), (4,0), (4,2), (0,2) the centre is (2,1), and a target of (10,10)
    // gives a shift of (8,9).
    const SPAposition& a = static_cast<VERTEX*>(vertices[0])->geometry()->coords();
    const SPAposition& c = static_cast<VERTEX*>(vertices[2])->geometry()->coords();
    const SPAposition centre(0.5 * (a.x() + c.x()), 0.5 * (a.y() + c.y()), 0.5 * (a.z() + c.z()));
    const outcome result = api_apply_transf(entity, translate_transf(SPAposition(x, y, z) - centre));
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return 0;
    }
    return 1;
}

int16_t AcisCentreFaceOnPoint(ENTITY* face, const double point[3]) {
    if (!face || !point)
        return 0;
    ENTITY_LIST vertices;
    const outcome listed = api_get_vertices(face, vertices);
    if (!listed.ok()) {
        AcisReportError(listed, nullptr);
        return 0;
    }
    return AcisCentreQuadAt(face, point[0], point[1], point[2]);
}

namespace {

// Points of the curve that show its spread: its first two stored points and eight along it.
std::vector<Vec3> ProbePoints(CurveEntity* curve) {
    std::vector<Vec3> probes;
    for (int32_t i = 0; curve->points && i < std::min<int32_t>(curve->pointCount, 2); ++i)
        probes.push_back(curve->points[i]);
    // Dividing by 7 puts the first and last of the eight samples exactly on the ends of the curve.
    // Samples that cannot be evaluated are left out, so the result may hold fewer than ten points.
    for (int i = 0; i <= 7; ++i) {
        Vec3 p;
        if (curve->Evaluate(0, i / 7.0, &p, nullptr))
            probes.push_back(p);
    }
    return probes;
}

} // namespace

// Gives the distance by which AcisProjectCurveToPlane moves the wire back against the direction
// before projecting it over twice that distance. It must be large enough to bring the whole curve
// to one side of the plane.
double ProjectionDepth(DrawingEntity* entity, const Vec3& origin, const Vec3& direction) {
    auto* curve = static_cast<CurveEntity*>(entity);
    if (!curve->points || curve->pointCount <= 0) {
        curve->Regenerate();
        curve->UpdateExtents(0);
    }
    // Regeneration has produced no points either, so there is nothing to measure and a fixed depth
    // is used.
    if (!curve->points || curve->pointCount <= 0)
        return 500;
    double low = 0, high = 0;
    bool first = true;
    for (const Vec3& p : ProbePoints(curve)) {
        const double d = SignedPlaneDistance(p, direction, origin);
        low = first ? d : std::min(low, d);
        high = first ? d : std::max(high, d);
        first = false;
    }
    // For a curve wholly on the positive side, three times the farthest distance is enough.
    // Distances from 2 to 10 give a depth of 30: the wire moves to between -28 and -20, and the
    // projection length of 60 reaches the plane.
    if (low > 0 && high > 0)
        return std::max(3 * high, 3.0);
    // A curve that touches or crosses the plane, or lies behind it, gets a much wider margin.
    // Distances from -4 to 10 give 500, and a curve lying in the plane gets the minimum of 50.
    return std::max(50 * std::max(std::fabs(low), std::fabs(high)), 50.0);
}

int16_t IsPlanarForProjection(DrawingEntity* entity) {
    const uint8_t kind = entity->attributes.kind;
    // These kinds are accepted as planar without sampling.
    if (kind == 9 || kind == 10 || kind == 13)
        return 1;
    auto* curve = static_cast<CurveEntity*>(entity);
    std::vector<Vec3> samples;
    for (int i = 0; i <= 32; ++i) {
        Vec3 p;
        if (!curve->Evaluate(0, i / 32.0, &p, nullptr))
            return 0;
        samples.push_back(p);
    }
    // The plane through the first sample and the two that span the widest triangle with it.
    double spread = 0;
    for (const Vec3& p : samples)
        spread = std::max(spread, (p - samples[0]).Length());
    // All samples fall on one point, so they define neither a plane nor a line.
    if (spread <= 1e-9)
        return 0;
    Vec3 normal{0, 0, 0};
    // The length of the cross product is twice the area of the triangle, so keeping the longest
    // picks the normal least disturbed by rounding. The 32 samples after the first make 496 pairs.
    for (size_t i = 1; i < samples.size(); ++i)
        for (size_t j = i + 1; j < samples.size(); ++j) {
            const Vec3 n = Cross(samples[i] - samples[0], samples[j] - samples[0]);
            if (n.Length() > normal.Length())
                normal = n;
        }
    // The limit grows with the square of the spread because the normal's length is an area. At a
    // spread of 100 it is 1e-8. A straight curve lies in many planes and so counts as planar.
    if (normal.Length() <= 1e-12 * spread * spread)
        return 1; // straight
    const Vec3 unit = (1 / normal.Length()) * normal;
    // The permitted deviation follows the size of the curve but does not drop below 1e-6: a spread
    // of 500 allows 0.0005, a spread of 0.1 still allows 1e-6.
    for (const Vec3& p : samples)
        if (std::fabs(Dot(p - samples[0], unit)) > 1e-6 * std::max(spread, 1.0))
            return 0;
    return 1;
}

void MoveSheetCentreTo(BODY* sheet, const Vec3& point, double) {
    ENTITY_LIST vertices;
    if (!api_get_vertices(sheet, vertices).ok() || vertices.count() == 0)
        return;
    // The sheet is a rectangle: the mean of its corners is its centre.
    const SPAtransf placed = sheet->transform() ? sheet->transform()->transform() : SPAtransf();
    double x = 0, y = 0, z = 0;
    for (int i = 0; i < vertices.count(); ++i) {
        // Vertex coordinates are stored in the body's own space, so the body's transform is
        // applied before averaging. Without it, a sheet that had already been moved would be
        // shifted by the wrong amount.
        const SPAposition p = static_cast<VERTEX*>(vertices[i])->geometry()->coords() * placed;
        x += p.x(), y += p.y(), z += p.z();
    }
    const double n = vertices.count();
    const SPAposition centre(x / n, y / n, z / n);
    api_apply_transf(sheet, translate_transf(SPAposition(point.x, point.y, point.z) - centre));
}

// After the projection the sheet carries both its border edges and the projected ones, and length
// is what tells them apart. The caller passes 0.8 of the side, so with a side of 5000 the first
// edge shorter than 4000 is taken. The edge still belongs to the sheet and must be used before the
// sheet is deleted.
EDGE* FindProjectedEdge(BODY* sheet, double limit) {
    ENTITY_LIST edges;
    if (!api_get_edges(sheet, edges).ok())
        return nullptr;
    for (int i = 0; i < edges.count(); ++i) {
        auto* edge = static_cast<EDGE*>(edges[i]);
        if (!edge->geometry())
            continue;
        // The sign of the length can depend on the direction of the parameters, so only its size
        // is compared.
        const double length =
            std::fabs(edge->geometry()->equation().length(edge->start_param(), edge->end_param()));
        if (length < limit)
            return edge;
    }
    return nullptr;
}

int16_t AcisProjectCurveToPlane(DrawingEntity* entity, const Vec3& origin, const Vec3& direction,
                                int16_t reportErrors, CurveEntity** out) {
    if (!out)
        return 0;
    *out = nullptr;
    auto* curve = static_cast<CurveEntity*>(entity);
    const double length = curve->GetLength(0.0, 1.0);
    // A curve too short for the kernel is projected as the line between its ends.
    std::unique_ptr<LineEntity> chord;
    // `curve` points into `chord` from here on, so `chord` is declared outside the block and lives
    // until the function returns.
    if (length < 0.003) {
        Vec3 a, b;
        curve->Evaluate(0, 0.0, &a, nullptr);
        curve->Evaluate(0, 1.0, &b, nullptr);
        chord = std::make_unique<LineEntity>(a, b);
        curve = chord.get();
    }
    BODY* wire = nullptr;
    if (!AcisMakeWire(curve, &wire) || !wire)
        return 0;
    if (!IsPlanarForProjection(curve)) {
        api_del_entity(wire);
        return 0;
    }
    // The sheet is sized from the curve: wide enough to hold its shadow wherever the plane point lies, and
    // its border edges longer than any projected edge (projection never lengthens a curve).
    double reach = 0;
    for (const Vec3& p : ProbePoints(curve))
        reach = std::max(reach, (p - origin).Length());
    // A length of 3000 and a reach of 1000 give a side of 10000. The limit for FindProjectedEdge
    // is then 8000, well above any projected edge and below the border edges. Small curves use the
    // minimum of 5000.
    const double side = std::max(5000.0, 2.5 * (std::max(length, 0.0) + reach));
    const SPAvector normal(direction.x, direction.y, direction.z);
    FACE* face = nullptr;
    BODY* sheet = nullptr;
    outcome result = api_face_plane(SPAposition(0, 0, 0), side, side, &normal, face);
    if (result.ok()) {
        FACE* faces[1] = {face};
        result = api_sheet_from_ff(1, faces, sheet);
        api_del_entity(face);
    }
    if (result.ok()) {
        // The face was made around the world origin, so the sheet has to be centred on the plane
        // point before the wire is projected onto it.
        MoveSheetCentreTo(sheet, origin, side);
        const double depth = ProjectionDepth(curve, origin, direction);
        const SPAunit_vector unit = normalise(normal);
        // Moving along the projection direction does not change where the shadow falls. The wire
        // was made for this call, so the entity itself stays in place.
        result = api_apply_transf(wire, translate_transf(-depth * SPAvector(unit)));
        if (result.ok())
            result = api_project_wire(wire, sheet, unit, 2 * depth);
    }
    if (!result.ok()) {
        if (reportErrors)
            AcisReportError(result, nullptr);
    } else if (EDGE* edge = FindProjectedEdge(sheet, 0.8 * side)) {
        // The edge is described in the sheet's own space, so the sheet's transform goes along;
        // elsewhere an identity transform is passed. The level comes from `entity`, since `curve`
        // may be the temporary chord.
        AcisEdgeToCurveEntity(edge, sheet->transform() ? sheet->transform()->transform() : SPAtransf(), 6,
                              entity->attributes.resolutionLevel, out);
    }
    if (sheet)
        api_del_entity(sheet);
    api_del_entity(wire);
    return *out ? 1 : 0;
}

CircleEntity* AcisArcTangentToThreeCurves(CurveEntity* curves[3], const Vec3 picks[3], int16_t) {
    EDGE* edges[3] = {nullptr, nullptr, nullptr};
    pick_ray rays[3];
    bool ready = true;
    // The loop stops at the first curve that is missing or gives no edge. The edges after it stay
    // null, which the cleanup allows for.
    for (int i = 0; i < 3 && ready; ++i) {
        Vec3 nearest{0, 0, 0}, tangent{0, 0, 0};
        ready = curves[i] && AcisMakeEdge(curves[i], &edges[i]) && edges[i];
        if (ready)
            curves[i]->ClosestPoint(0, picks[i], &nearest, &tangent, nullptr);
        const SPAvector along(tangent.x, tangent.y, tangent.z);
        // Each ray starts at the pick and runs along the curve's tangent at the nearest point. A
        // zero tangent has no direction to normalise, so a default unit vector is used instead.
        rays[i] = pick_ray(SPAposition(picks[i].x, picks[i].y, picks[i].z),
                           along.len() > 0 ? normalise(along) : SPAunit_vector());
    }
    EDGE* circle = nullptr;
    CurveEntity* made = nullptr;
    // The curves' own edges, not spline copies: the solver is exact on lines and arcs.
    if (ready &&
        api_curve_arc_3curve(entity_with_ray(edges[0], rays[0]), entity_with_ray(edges[1], rays[1]),
                             entity_with_ray(edges[2], rays[2]), 1, circle)
            .ok() &&
        circle)
        AcisEdgeToCurveEntity(circle, SPAtransf(), 6, curves[0]->attributes.resolutionLevel, &made);
    for (EDGE* edge : {edges[0], edges[1], edges[2], circle})
        if (edge)
            api_del_entity(edge);
    // Only kind 10 may go through the cast to CircleEntity below. A result of any other kind is
    // deleted and null is returned, as it is when no circle was found.
    if (made && made->attributes.kind != 10) {
        made->DeleteThis(1);
        made = nullptr;
    }
    return static_cast<CircleEntity*>(made);
}
