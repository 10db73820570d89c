// New curves and points made from existing curves by the kernel: intersections and splits.
#include "AcisGEI/AcisCrv.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisGei.h"
#include "Curves/CurveEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"

#include "Kernel/Api.h"
#include "Kernel/CurveOps.h"

#include <cstdlib>

int16_t AcisIntersectCurves(DrawingEntity* a, DrawingEntity* b, void*, Vec3* points, int16_t* count) {
    if (!count)
        return 0;
    const int capacity = *count == 0 ? 50 : std::abs(*count);
    *count = 0;
    EDGE* edgeA = AcisGetEntityEdge(a);
    EDGE* edgeB = AcisGetEntityEdge(b);
    if (!edgeA || !edgeB || !points)
        return 0;
    curve_curve_int* list = nullptr;
    {
        AcisInterruptGuard guard;
        guard.Suspend(0);
        if (!api_intersect_curves(edgeA, edgeB, 1, list).ok())
            return 0;
    }
    int16_t written = 0;
    // Every node is released, also those past the caller's room.
    while (list) {
        const SPAposition& p = list->int_point;
        const bool far = p.x() >= 1e16 || p.y() >= 1e16 || p.z() >= 1e16;
        if (!far && written < capacity)
            points[written++] = Vec3{p.x(), p.y(), p.z()};
        curve_curve_int* next = list->next;
        delete list;
        list = next;
    }
    *count = written;
    return written > 0 ? 1 : 0;
}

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
    if (PointDistance(point, start) < 0.0001 || PointDistance(point, end) < 0.0001)
        return 0;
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
    for (int i = 0; i < split.count(); ++i) {
        CurveEntity* piece = nullptr;
        if (AcisEdgeToCurveEntity(static_cast<EDGE*>(split[i]), SPAtransf(), 6,
                                  entity->attributes.resolutionLevel, &piece) &&
            piece)
            pieces->Append(piece);
        api_del_entity(split[i]);
    }
    return 1;
}
