// The fillet by offsets and the lengthening of lines and arcs to a corner.
#include "Curves/CornerCurveOps.h"

#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveGeometry.h"
#include "Curves/CurveServices.h"
#include "Foundation/DynArray.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/Vec3.h"
#include "Model/EntityKinds.h"

namespace {

// Handed to both Offset calls in FilletByOffsets, so the two offset curves are asked for with the
// same accuracy.
constexpr double kOffsetTolerance = 0.01;
constexpr int kMostOffsetCrossings = 50;

} // namespace

bool CornerCurvesNormal(CurveEntity* a, CurveEntity* b, Vec3* normal) {
    if (!a || !b || !normal)
        return false;
    DynArray both;
    both.Append(a);
    both.Append(b);
    Vec3 n{0, 0, 0};
    // When the common normal fails or comes out near zero, the plane of curve a alone decides, so
    // the order of the two curves matters then. Clearing n first makes a GetCurvePlane that finds
    // nothing fail the length test below.
    if (!ComputeEntityListNormal(&both, n) || n.Length() < 1e-9) {
        n = Vec3{0, 0, 0};
        GetCurvePlane(a, &n, nullptr);
    }
    if (n.Length() < 1e-9)
        return false;
    n.Normalize(*normal);
    return true;
}

CurveEntity* FilletByOffsets(double radius, CurveEntity* curves[2], const Vec3& hint) {
    if (!curves || !curves[0] || !curves[1] || !(radius > 0))
        return nullptr;
    Vec3 normal;
    if (!CornerCurvesNormal(curves[0], curves[1], &normal))
        return nullptr;
    // Mode 3 takes only the side from the hint and keeps the radius as distance. For lines along X
    // and Y, radius 2 and hint (5,5), the offsets y=2 and x=2 cross at (2,2), which is 2 from both
    // lines.
    CurveEntity* offsets[2] = {curves[0]->Offset(3, kOffsetTolerance, radius, &normal, &hint),
                               curves[1]->Offset(3, kOffsetTolerance, radius, &normal, &hint)};
    CurveEntity* arc = nullptr;
    if (offsets[0] && offsets[1]) {
        Vec3 crossings[kMostOffsetCrossings];
        int count = 0;
        IntersectCurves(offsets[0], offsets[1], 1, crossings, &count);
        Vec3 centre;
        if (count > 0 &&
            NearestPointIndex(hint, crossings, count > kMostOffsetCrossings ? kMostOffsetCrossings : count,
                              centre) >= 0) {
            Vec3 ends[2];
            // Extend 1 lets a foot lie beyond a curve's end, so curves that stop short of the
            // corner still get their arc.
            curves[0]->ClosestPoint(1, centre, &ends[0], nullptr, nullptr);
            curves[1]->ClosestPoint(1, centre, &ends[1], nullptr, nullptr);
            // The arc's middle point lies from the centre towards the midpoint of the feet. With
            // feet (2,0) and (0,2) around (2,2) that direction is (-1,-1), giving about
            // (0.59,0.59). Opposite feet give no direction, and so no arc.
            const Vec3 middle = 0.5 * (ends[0] + ends[1]) - centre;
            if (middle.Length() > 1e-9 && PointDistance(ends[0], ends[1]) > 1e-9) {
                Vec3 along;
                ScaleToLength(along, middle, radius);
                const Vec3 mid = centre + along;
                auto* made = new CircleEntity(kArcThreePoints, &mid, nullptr, &ends[0], &ends[1], &normal);
                if (made->GetRadius() > 1e-9)
                    arc = made;
                else
                    made->DeleteThis(1);
            }
        }
    }
    // The offsets serve only to find the centre and go on success and failure alike; one may be
    // null when the other was made.
    for (CurveEntity* offset : offsets)
        if (offset)
            offset->DeleteThis(1);
    return arc;
}

int16_t ExtendCurveToPoint(CurveEntity* curve, const Vec3& point) {
    if (!curve || (curve->Kind() != kLineKind && curve->Kind() != kCircleKind))
        return 0;
    double t = 0;
    // Taken unbounded, t tells where the foot falls: for a line from 0 to 10 and a point at 12, t
    // is 1.2, and the end, 2 away, is moved rather than the start, 12 away.
    curve->ClosestPoint(1, point, nullptr, nullptr, &t);
    if (t >= 0 && t <= 1)
        return 0;
    Vec3 start{0, 0, 0}, end{0, 0, 0};
    if (!curve->Evaluate(1, 0, &start, nullptr) || !curve->Evaluate(1, 1, &end, nullptr))
        return 0;
    const int16_t which = PointDistance(end, point) < PointDistance(start, point) ? 2 : 1;
    return curve->TrimToPoint(&point, which) ? 1 : 0;
}
