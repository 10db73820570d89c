// Spline edges from control data: imported NURB arrays, transformed control points, two curves joined
// into one, and the Bezier chain of an interpolated B-spline.
#include "AcisGEI/AcisCrv.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Platform/SysSound.h"

#include "Kernel/Api.h"
#include "Kernel/CurveOps.h"

#include <vector>

namespace {

// Both points coincide within the kernel's resolution.
bool Coincide(const SPAposition& a, const SPAposition& b) {
    const double r2 = SPAresabs * SPAresabs;
    const double dx = (a.x() - b.x()) * (a.x() - b.x()), dy = (a.y() - b.y()) * (a.y() - b.y()),
                 dz = (a.z() - b.z()) * (a.z() - b.z());
    // Squares are compared, so no root is needed. The sum is tested strictly: a gap of exactly
    // SPAresabs along one axis passes the axis tests but still counts as apart.
    return dx <= r2 && dy <= r2 && dz <= r2 && dx + dy + dz < r2;
}

EDGE* SplineCopyOfEntity(DrawingEntity* entity) {
    // The entity's edge is only read. The spline edge handed back is a new one that the caller
    // must delete.
    EDGE* edge = AcisGetEntityEdge(entity);
    EDGE* spline = nullptr;
    if (!edge || !api_edge_to_spline(edge, spline).ok())
        return nullptr;
    return spline;
}

} // namespace

int16_t AcisMakeWireFromNurbArrays(int16_t degree, int16_t rational, int32_t count, int32_t knotCount,
                                   const double* knots, const Vec3* controlPoints, const double* weights,
                                   DrawingEntity* entity) {
    if (!controlPoints || !knots || count <= 0)
        return 1;
    std::vector<SPAposition> points;
    points.reserve(count);
    for (int32_t i = 0; i < count; ++i)
        points.push_back(AcisPosition(controlPoints[i]));
    EDGE* edge = nullptr;
    if (!api_mk_ed_int_ctrlpts(degree, rational, 0, 0, count, points.data(), weights, SPAresabs, knotCount,
                               knots, SPAresabs, edge)
             .ok())
        return 1;
    BODY* wire = nullptr;
    const outcome wrapped = api_make_ewire(1, &edge, wire);
    // The wire is built on a copy of the edge, so the source edge is deleted whether or not
    // wrapping worked.
    api_del_entity(edge);
    if (wrapped.ok() && wire)
        AcisSetEntity(entity, wire);
    return 1;
}

int16_t AcisTransformCurveControlPoints(DrawingEntity* entity, const Transform& transform) {
    EDGE* spline = SplineCopyOfEntity(entity);
    if (!spline)
        return 0;
    const curve& c = spline->geometry()->equation();
    std::unique_ptr<curve> copy(c.trans_curve());
    // Only an intcurve carries B-spline data. For another curve type the cast gives null, points
    // stays null, and the entity keeps the edge it had.
    auto* free = dynamic_cast<intcurve*>(copy.get());
    int dim = 0, degree = 0, count = 0, knotCount = 0;
    logical rational = 0;
    SPAposition* points = nullptr;
    double* weights = nullptr;
    double* knots = nullptr;
    if (free && free->cur())
        bs3_curve_to_array(free->cur(), dim, degree, rational, count, points, weights, knotCount, knots);
    // Moving the control points moves the whole curve, so degree, knots and weights go back to the
    // kernel unchanged.
    for (int i = 0; points && i < count; ++i) {
        Vec3 moved;
        TransformPoint(moved, Vec3{points[i].x(), points[i].y(), points[i].z()}, transform);
        points[i] = AcisPosition(moved);
    }
    EDGE* made = nullptr;
    if (points && api_mk_ed_int_ctrlpts(degree, rational, 0, 0, count, points, weights, 0.0001, knotCount,
                                        knots, 0.0001, made)
                      .ok())
        AcisAttachBody(entity, made, 0);
    // The arrays were allocated by bs3_curve_to_array and are freed here on every path; they are
    // still null when it did not run, which delete[] accepts.
    delete[] points;
    delete[] weights;
    delete[] knots;
    api_del_entity(spline);
    return 1;
}

int16_t AcisIsCurveSmooth(EDGE* edge) {
    curve_irregularities* list = nullptr;
    // A check the kernel refuses counts as not smooth.
    if (!api_check_cur_smoothness(edge, list).ok())
        return 0;
    int16_t smooth = 1;
    // The walk goes on after the first irregularity of type 0 because every node has to be freed
    // here. Irregularities of other types do not spoil the result.
    while (list) {
        if (list->type == 0)
            smooth = 0;
        curve_irregularities* next = list->next;
        delete list;
        list = next;
    }
    return smooth;
}

int16_t AcisConnectCurveEntities(const DynArray* curves, DrawingEntity* target, int16_t smooth) {
    if (!curves || !target)
        return 0;
    std::vector<EDGE*> copies;
    for (int i = 0; i < curves->GetCount(); ++i)
        if (EDGE* copy = SplineCopyOfEntity(static_cast<DrawingEntity*>(curves->At(i))))
            copies.push_back(copy);
    EDGE* joined = nullptr;
    // Exactly two converted curves are needed. Entities without a spline edge are dropped first,
    // so three entities of which one fails are still joined, while three good ones are not.
    const bool two = copies.size() == 2;
    if (two)
        AcisConnectSplineEdges(copies[0], copies[1], &joined);
    for (EDGE* copy : copies)
        api_del_entity(copy);
    if (!joined)
        return 0;
    // Tested before the target is touched: a rejected join leaves the target with its earlier
    // edge.
    if (smooth && !AcisIsCurveSmooth(joined)) {
        api_del_entity(joined);
        return 0;
    }
    AcisAttachBody(target, joined, 0);
    target->Regenerate();
    if (auto* nurb = dynamic_cast<ACurveEntity*>(target))
        nurb->attributes.subtype = 20;
    return 1;
}

int16_t AcisBezierSegments(DrawingEntity* entity, ENTITY_LIST& segments) {
    // The first half of the points are the curve's points, the second half their handles. Eight
    // points give h = 4 and three segments; segment 1 runs from p[1] to p[2] with handles p[5] and
    // the mirror of p[6].
    const int32_t h = entity && entity->points ? entity->pointCount / 2 : 0;
    if (h <= 1)
        return 1;
    const Vec3* p = entity->points;
    for (int32_t j = 0; j + 1 < h; ++j) {
        const SPAposition b0 = AcisPosition(p[j]), b1 = AcisPosition(p[h + j]), b3 = AcisPosition(p[j + 1]);
        // The next handle mirrored through the next point, so the chain is smooth there.
        const Vec3 mirrored = 2.0 * p[j + 1] - p[h + j + 1];
        // With the next point at x = 10 and its handle at 12, the mirrored handle lies at 8.
        const SPAposition b2 = AcisPosition(mirrored);
        // A handle lying on its own end point gives no tangent direction there. Such a segment is
        // left out and the loop goes on with the next one.
        if (Coincide(b1, b0) || Coincide(b2, b3)) {
            SYS_Beep();
            continue;
        }
        EDGE* segment = nullptr;
        if (api_curve_bezier(b0, b1, b2, b3, segment).ok())
            segments.add(segment);
    }
    return 1;
}

int16_t AcisJoinEdges(DrawingEntity* entity) {
    if (!entity || entity->Kind() != 17 || entity->attributes.subtype != 4)
        return 0;
    ENTITY_LIST segments;
    AcisBezierSegments(entity, segments);
    if (segments.count() == 0)
        return 0;
    // A single segment needs no joining and goes to the entity itself, so the list must not be
    // deleted here.
    if (segments.count() == 1) {
        AcisAttachBody(entity, segments[0], 1);
        return 1;
    }
    EDGE* joined = nullptr;
    if (api_join_edges(segments, joined).ok() && joined) {
        AcisDeleteEntities(segments);
        AcisAttachBody(entity, joined, 1);
        return 1;
    }
    // Chained pair by pair when the kernel will not join the list at once.
    EDGE* chain = static_cast<EDGE*>(segments[0]);
    // Tells whether chain is an intermediate result made here. At first it is segments[0], which
    // the list still holds and which is deleted with it; freeing it in the loop too would delete
    // it twice.
    bool own = false;
    for (int i = 1; chain && i < segments.count(); ++i) {
        EDGE* next = nullptr;
        // With three segments the first pass joins 0 and 1, the second joins that result with 2
        // and deletes it. A failed join leaves next null, which ends the loop after the previous
        // chain is freed.
        AcisConnectSplineEdges(chain, static_cast<EDGE*>(segments[i]), &next);
        if (own)
            api_del_entity(chain);
        chain = next;
        own = true;
    }
    AcisDeleteEntities(segments);
    if (!chain || !own)
        return 0;
    AcisAttachBody(entity, chain, 1);
    return 1;
}
