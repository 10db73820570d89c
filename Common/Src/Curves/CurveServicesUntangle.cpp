// Untangling the control polygon of a control-point curve: the polygon is smoothed a little at a time
// until none of its sides crosses the curve, each control point moving no farther than a limit.
#include "Curves/ACurveEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveServices.h"
#include "Curves/LineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Foundation/Vec3.h"

#include <vector>

namespace {

constexpr int kMostPasses = 11;
constexpr double kAwayFromEnds = 0.001;
constexpr double kThird = 0.3333333333;
constexpr double kFourThirds = 1.3333333333;

bool HasControlPolygon(DrawingEntity* entity) {
    const int kind = entity->Kind(), subtype = entity->attributes.subtype;
    return ((kind == 17 && subtype == 3) || (kind == 16 && subtype == 20)) && entity->points &&
           entity->pointCount >= 3;
}

// Whether a side of the control polygon crosses the curve farther than 0.001 from both of its ends.
bool PolygonCrossesCurve(CurveEntity* curve) {
    const std::vector<Vec3> corners(curve->points, curve->points + curve->pointCount);
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        LineEntity side(corners[i], corners[i + 1]);
        Vec3 hits[50];
        int count = 0;
        IntersectCurves(curve, &side, 0, hits, &count);
        for (int k = 0; k < count; ++k)
            if (PointDistance(hits[k], corners[i]) > kAwayFromEnds &&
                PointDistance(hits[k], corners[i + 1]) > kAwayFromEnds)
                return true;
    }
    return false;
}

Vec3 Midpoint(const Vec3& a, const Vec3& b) {
    return 0.5 * (a + b);
}

// The point at the fraction of the way from `from` towards `to` (beyond it for a fraction above 1).
Vec3 Along(const Vec3& from, const Vec3& to, double fraction) {
    return from + fraction * (to - from);
}

// One smoothing of the inner control points towards the targets their neighbours give (the ends stay),
// each point's total movement held to the limit.
void SmoothOnce(std::vector<Vec3>& points, std::vector<double>& moved, double limit) {
    const std::vector<Vec3> old = points;
    const size_t n = old.size();
    auto moveTowards = [&](size_t i, const Vec3& target) {
        const Vec3 step = target - points[i];
        const double length = step.Length();
        if (length <= 0)
            return;
        if (moved[i] + length < limit) {
            points[i] = target;
            moved[i] += length;
        } else {
            const double rest = limit - moved[i];
            if (rest > 0)
                points[i] = points[i] + (rest / length) * step;
            moved[i] = limit;
        }
    };
    moveTowards(1, Midpoint(Along(old[0], old[1], kThird), Along(old[2], old[1], kThird)));
    for (size_t i = 2; i + 3 <= n; ++i)
        moveTowards(i, Midpoint(Along(old[i - 2], old[i - 1], kFourThirds),
                                Along(old[i + 2], old[i + 1], kFourThirds)));
    if (n - 2 != 1)
        moveTowards(n - 2,
                    Midpoint(Along(old[n - 1], old[n - 2], kThird), Along(old[n - 3], old[n - 2], kThird)));
}

// The points written back to the curve (a NURB curve's control points as well) and the curve remade.
void WriteBack(CurveEntity* curve, const std::vector<Vec3>& points) {
    std::copy(points.begin(), points.end(), curve->points);
    if (curve->Kind() == 16) {
        NurbDataClass* data = static_cast<ACurveEntity*>(curve)->nurbData;
        if (data && data->controlPoints && data->controlPointCount == int32_t(points.size()))
            std::copy(points.begin(), points.end(), data->controlPoints);
    }
    curve->Regenerate();
}

} // namespace

int16_t UntangleControlPolygon(DrawingEntity* entity, double limit) {
    if (!entity || !HasControlPolygon(entity) || limit <= 0)
        return 0;
    auto* curve = static_cast<CurveEntity*>(entity);
    if (curve->Kind() == 16)
        static_cast<ACurveEntity*>(curve)->EnsureNurbData();
    if (!PolygonCrossesCurve(curve))
        return 0;
    // The work arrays follow the curve's own number of control points.
    std::vector<Vec3> points(curve->points, curve->points + curve->pointCount);
    std::vector<double> moved(points.size(), 0.0);
    const uint8_t mark = curve->attributes.spareByte;
    curve->attributes.spareByte = 1;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        SmoothOnce(points, moved, limit);
        WriteBack(curve, points);
        if (!PolygonCrossesCurve(curve))
            break;
    }
    curve->attributes.spareByte = mark;
    return 1;
}
