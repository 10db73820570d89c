// Clipping curves to a circle, and sorting points along a curve.
#include "Curves/CircleClip.h"

#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveServices.h"
#include "Curves/TrimCommon.h"
#include "Foundation/DynArray.h"
#include "Views/ViewRecord.h"

#include <cmath>

namespace {

constexpr double kEmptyBox = 1e12;
constexpr int kClipSamples = 10;

// The point through the current view, its depth dropped.
Vec3 ClipViewPoint(Vec3 p) {
    if (gCurrentView)
        gCurrentView->ProjectPoints(1, &p);
    p.z = 0;
    return p;
}

} // namespace

void SortPointsByParameter(double* parameters, Vec3* points, int n) {
    if (!parameters || !points)
        return;
    for (int i = 1; i < n; ++i) {
        const double t = parameters[i];
        const Vec3 p = points[i];
        int j = i - 1;
        while (j >= 0 && parameters[j] > t) {
            parameters[j + 1] = parameters[j];
            points[j + 1] = points[j];
            --j;
        }
        parameters[j + 1] = t;
        points[j + 1] = p;
    }
}

int16_t ClassifyAgainstCircle(DrawingEntity* entity, CircleEntity* circle) {
    if (!entity || !circle)
        return 1;
    const double r = circle->GetRadius();
    Vec3 min{kEmptyBox, kEmptyBox, kEmptyBox}, max{-kEmptyBox, -kEmptyBox, -kEmptyBox};
    entity->AccumulateExtents(4, min, max);
    const Vec3 c = ClipViewPoint(circle->data.center);
    if (c.x - r > max.x || c.x + r < min.x || c.y - r > max.y || c.y + r < min.y)
        return 1;
    const Vec3 corners[4] = {min, max, Vec3{min.x, max.y, 0}, Vec3{max.x, min.y, 0}};
    bool cornersInside = true;
    for (const Vec3& corner : corners)
        if (PointDistance(corner, c) >= r)
            cornersInside = false;
    if (cornersInside)
        return 2;
    auto* curve = dynamic_cast<CurveEntity*>(entity);
    if (!curve)
        return 3;
    int inside = 0, outside = 0;
    for (int i = 0; i < kClipSamples; ++i) {
        Vec3 p;
        if (!curve->Evaluate(1, double(i) / (kClipSamples - 1), &p, nullptr))
            return 3;
        const double d = PointDistance(ClipViewPoint(p), c);
        if (d == r)
            return 3;
        if (d < r)
            ++inside;
        else
            ++outside;
    }
    if (inside == kClipSamples)
        return 2;
    if (outside == kClipSamples)
        return 1;
    return 3;
}

void CutCurveAtCircle(DynArray* kept, DrawingEntity* entity, CircleEntity* circle) {
    if (!kept || !entity || !circle)
        return;
    auto* curve = dynamic_cast<CurveEntity*>(entity);
    if (!curve || entity->GetFamily() != kTrimCurveFamily) {
        kept->Append(entity);
        return;
    }
    // Room for every point the intersection may write.
    Vec3 points[kMaxCurveCrossings];
    double parameters[kMaxCurveCrossings];
    int n = 0;
    IntersectCurves(entity, circle, 0, points, &n);
    n = std::min(std::max(n, 0), kMaxCurveCrossings);
    if (n == 0) {
        kept->Append(entity);
        return;
    }
    if (n >= 2) {
        for (int i = 0; i < n; ++i) {
            parameters[i] = 0;
            curve->ClosestPoint(0, points[i], nullptr, nullptr, &parameters[i]);
        }
        SortPointsByParameter(parameters, points, n);
    }
    DynArray pieces;
    SplitCurveAtAllPoints(curve, points, n, nullptr, &pieces);
    if (pieces.GetCount() == 0)
        return;
    entity->attributes.erased = kErasedUndoable;
    const double r = circle->GetRadius();
    for (int i = 0; i < pieces.GetCount(); ++i) {
        auto* piece = static_cast<CurveEntity*>(pieces.At(i));
        CopyEntityProperties(entity, piece);
        piece->edgeId = curve->edgeId;
        Vec3 middle;
        if (piece->Evaluate(1, 0.5, &middle, nullptr) && PointDistance(middle, circle->data.center) < r)
            kept->Append(piece);
        else
            piece->DeleteThis(1);
    }
}

void ClipEntitiesToCircle(DynArray* entities, DynArray* kept, CircleEntity* circle) {
    if (!entities || !kept || !circle)
        return;
    for (int i = 0; i < entities->GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(entities->At(i));
        if (!entity)
            continue;
        switch (ClassifyAgainstCircle(entity, circle)) {
        case 1:
            entity->attributes.erased = kErasedPurge;
            break;
        case 2:
            kept->Append(entity);
            break;
        default:
            CutCurveAtCircle(kept, entity, circle);
            break;
        }
    }
}
