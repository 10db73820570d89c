// Whether curves in order close.
#include "Solids/CurveChainClosed.h"

#include "Curves/CurveEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"

namespace {

constexpr double kSingleCurveClosure = 1e-4;

bool ChainCurveEnds(void* item, Vec3* start, Vec3* end) {
    auto* entity = static_cast<DrawingEntity*>(item);
    if (!entity || entity->GetFamily() != 1)
        return false;
    auto* curve = static_cast<CurveEntity*>(entity);
    *start = Vec3{0, 0, 0};
    *end = Vec3{0, 0, 0};
    return curve->Evaluate(1, 0.0, start, nullptr) && curve->Evaluate(1, 1.0, end, nullptr);
}

} // namespace

int16_t IsCurveChainClosed(const DynArray* curves, double tolerance) {
    const int n = curves ? curves->GetCount() : 0;
    if (n == 0)
        return 0;
    Vec3 chainStart, chainEnd;
    if (!ChainCurveEnds(curves->At(0), &chainStart, &chainEnd))
        return 0;
    if (n == 1)
        return PointDistance(chainStart, chainEnd) <= kSingleCurveClosure ? 1 : 0;
    Vec3 nextStart, nextEnd;
    if (!ChainCurveEnds(curves->At(1), &nextStart, &nextEnd))
        return 0;
    // The first curve runs towards the second: whichever of its ends the second touches is the chain's end.
    const bool endTouches =
        PointDistance(chainEnd, nextStart) <= tolerance || PointDistance(chainEnd, nextEnd) <= tolerance;
    if (!endTouches) {
        const Vec3 swap = chainStart;
        chainStart = chainEnd;
        chainEnd = swap;
    }
    for (int i = 1; i < n; ++i) {
        Vec3 start, end;
        if (!ChainCurveEnds(curves->At(i), &start, &end))
            return 0;
        if (PointDistance(chainEnd, start) <= tolerance)
            chainEnd = end;
        else if (PointDistance(chainEnd, end) <= tolerance)
            chainEnd = start;
        else
            return 0;
    }
    return PointDistance(chainEnd, chainStart) <= tolerance ? 1 : 0;
}
