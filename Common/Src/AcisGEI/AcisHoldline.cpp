// Holdline rounds of the general round: a guide on one face sets where the round ends. The kernel's own
// holdline blend is asked first; when it refuses, the radius that touches the holdline is measured at
// stations along the edge and the round runs through the radii found.
#include "AcisGEI/AcisBlend.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/CurveGeometry.h"
#include "Foundation/Vec3.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Blends.h"

#include <cmath>
#include <memory>

namespace {

// Stations along the first edge (fractions 0, 0.05, ... 1) and the room kept for them.
constexpr int kHoldlineStations = 21;
constexpr int kHoldlineRoom = 40;
// An error this small takes the trial radius as it is; one this small makes a station count.
constexpr double kHoldlineGood = 0.005;
constexpr double kHoldlineEnough = 0.01;
constexpr double kHoldlineFar = 1000000.0;
// The most halvings of the refinement's range after its first ten trials.
constexpr int kHoldlineDeepest = 5;

Vec3 HoldlineUnit(const Vec3& v) {
    const double l = std::sqrt(Dot(v, v));
    return l > 1e-14 ? (1 / l) * v : Vec3{0, 0, 0};
}

// Whether two points differ by at least 1e-6 in some coordinate.
bool HoldlineApart(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) >= 1e-6 || std::fabs(a.y - b.y) >= 1e-6 || std::fabs(a.z - b.z) >= 1e-6;
}

} // namespace

outcome AcisHoldlineBlend(SolidEntity* feature, DrawingEntity* guide, DrawingEntity*, BODY* body) {
    outcome own(KERN_FAILED);
    EDGE* holdline = guide ? AcisGetEntityEdge(guide) : nullptr;
    ENTITY_LIST edges;
    double radius = 0;
    AcisCollectAllItemEdges(feature, body, edges, &radius);
    if (holdline && edges.count() > 0) {
        ENTITY_LIST holdlines;
        holdlines.add(holdline);
        own = api_blend_holdline(edges, holdlines, 1, 1);
    }
    return own;
}

double AcisHoldlineError(DrawingEntity* base, const Vec3& point, const Vec3& tangent, const Vec3& normal,
                         int32_t faceId, double radius) {
    // The direction in the section plane nearest the normal: the ball's centre lies that way.
    Vec3 towards = HoldlineUnit(Cross(Cross(tangent, normal), tangent));
    if (Dot(towards, normal) < 0)
        towards = -1.0 * towards;
    const Vec3 centre = point + radius * towards;
    Vec3 touch{0, 0, 0};
    double u = 0, v = 0;
    int32_t face = faceId;
    double s = 1000.0;
    if (AcisPickEntity(base, centre, touch, &u, &v, &face))
        s = Dot(touch - point, tangent);
    if (AcisInterruptMarked())
        return 0;
    // A foot off the section plane either way is looked for along the plane instead.
    const double off = std::fabs(s);
    if (off == kHoldlineEnough)
        return kHoldlineFar;
    if (off > kHoldlineEnough) {
        const Vec3 across = HoldlineUnit(Cross(tangent, normal));
        Vec3 hits[2];
        Vec3 hitNormal{0, 0, 1};
        bool hit = false;
        for (const Vec3& direction : {across, -1.0 * across}) {
            int32_t id = faceId;
            if (AcisRayPickFace(base, 1, direction, centre, kHoldlineEnough, hits, hitNormal, &u, &v, &id)) {
                touch = hits[0];
                hit = true;
                break;
            }
        }
        if (!hit)
            return kHoldlineFar;
    }
    return std::fabs(PointDistance(touch, centre) - radius);
}

int16_t AcisHoldlineRefine(DrawingEntity* base, int32_t faceId, const Vec3& tangent, const Vec3& point,
                           const Vec3& normal, double* radius, double* bestError, double range, int* depth) {
    for (;;) {
        const double around = *radius;
        for (int i = 0; i <= 9; ++i) {
            const double trial = around - range / 2 + range * i / 9;
            if (trial > 0) {
                const double error = AcisHoldlineError(base, point, tangent, normal, faceId, trial);
                if (error < *bestError) {
                    *bestError = error;
                    *radius = trial;
                }
            }
            if (AcisInterruptMarked())
                return 0;
        }
        if (*bestError <= kHoldlineGood || *depth >= kHoldlineDeepest)
            return 1;
        ++*depth;
        range /= 2;
    }
}

int16_t AcisHoldlineStation(DrawingEntity* guide, EDGE* edge, BODY*, DrawingEntity* base, double fraction,
                            int32_t* faceId, Vec3* position, double* radius) {
    Vec3 at{0, 0, 0}, derivative{0, 0, 0};
    if (!AcisEvalEdgeAt(edge, fraction, &at, &derivative))
        return 0;
    *position = at;
    const Vec3 tangent = HoldlineUnit(derivative);
    Vec3 crossings[10];
    int16_t count = 0;
    if (!SliceBodyWithPlane(guide, at, tangent, crossings, &count) || count <= 0)
        return 0;
    if (AcisInterruptMarked())
        return 0;
    Vec3 holdline{0, 0, 0};
    NearestPointIndex(at, crossings, count, holdline);
    Vec3 onFace{0, 0, 0};
    double u = 0, v = 0;
    if (!AcisPickEntity(base, holdline, onFace, &u, &v, faceId))
        return 0;
    Vec3 facePoint{0, 0, 0}, normal{0, 0, 0};
    if (!AcisEvalEntityFace(base, *faceId, u, v, facePoint, normal))
        return 0;
    if (AcisInterruptMarked())
        return 0;
    const int convex = bl_edge_mid_convex(edge);
    if (convex == 1 || convex == 3)
        normal = -1.0 * normal;
    int32_t first = 0, second = 0;
    if (!AcisEdgeFaceIds(edge, &first, &second))
        return 0;
    const int32_t other = first == *faceId ? second : first;
    const double start = PointDistance(holdline, at);
    double best = 0;
    *radius = start;
    if (AcisHoldlineError(base, holdline, tangent, normal, other, start) >= kHoldlineGood) {
        best = 100000.0;
        int depth = 0;
        AcisHoldlineRefine(base, other, tangent, holdline, normal, radius, &best, 2 * start, &depth);
    }
    return !AcisInterruptMarked() && best <= kHoldlineEnough ? 1 : 0;
}

int16_t AcisHoldlineRadius(BODY*, const Vec3* positions, const double* radii, int count,
                           const curve* calibration, var_radius*& radius, outcome* result) {
    radius = nullptr;
    SPAposition places[kHoldlineRoom];
    double sizes[kHoldlineRoom];
    const int n = count < kHoldlineRoom ? count : kHoldlineRoom;
    for (int i = 0; i < n; ++i) {
        places[i] = SPAposition(positions[i].x, positions[i].y, positions[i].z);
        sizes[i] = radii[i];
    }
    *result = api_make_radius_pos_rads(calibration, n, places, sizes, radius, nullptr, nullptr);
    return result->ok() && radius ? 1 : 0;
}

outcome AcisHoldlineSheetBlend(SolidEntity* feature, DrawingEntity* guide, DrawingEntity* base, BODY* body,
                               int attempt) {
    outcome own(KERN_FAILED);
    api_change_body_trans(body, nullptr, 0);
    own = AcisHoldlineBlend(feature, guide, base, body);
    if (own.ok())
        return own;
    ENTITY_LIST edges;
    double itemRadius = 0;
    AcisCollectAllItemEdges(feature, body, edges, &itemRadius);
    if (edges.count() == 0 || !guide)
        return own;
    auto* edge = static_cast<EDGE*>(edges[0]);
    int32_t faceId = -1;
    Vec3 position{0, 0, 0};
    double radius = 0;
    // The middle station finds the face under the holdline, which the others keep to.
    AcisHoldlineStation(guide, edge, body, base, 0.5, &faceId, &position, &radius);
    Vec3 positions[kHoldlineRoom];
    double radii[kHoldlineRoom];
    int count = 0;
    for (int j = 0; j < kHoldlineStations; ++j) {
        if (AcisHoldlineStation(guide, edge, body, base, j * 0.05, &faceId, &position, &radius) &&
            HoldlineApart(position, count > 0 ? positions[0] : Vec3{-1, -1, -1})) {
            positions[count] = position;
            radii[count] = radius;
            ++count;
        }
        // Stopped by the user: nothing is blended, and the stop is no success to bind.
        if (AcisInterruptMarked())
            return outcome(KERN_INTERRUPTED);
    }
    if (count < 2)
        return own;
    EDGE* first = nullptr;
    EDGE* last = nullptr;
    curve* made = nullptr;
    own = api_smooth_edges_to_curve(edges, made, first, last);
    std::unique_ptr<curve> calibration(made);
    if (!calibration)
        return own.ok() ? outcome(KERN_FAILED) : own;
    const bool ellipse = is_ELLIPSE(calibration.get());
    if (ellipse)
        calibration->limit(edge->start_param(), edge->end_param());
    if (!own.ok())
        return own;
    var_radius* found = nullptr;
    outcome defined;
    // A radius that cannot be made is the round's failure, reported once by the round itself.
    if (!AcisHoldlineRadius(body, positions, radii, count, calibration.get(), found, &defined))
        return defined;
    std::unique_ptr<var_radius> law(found);
    if (ellipse)
        calibration->unlimit();
    own =
        api_set_abh_blends(edges, law.get(), nullptr, nullptr, calibration.get(), first, last, nullptr,
                           nullptr, 1, 1, 0.0, 0.0, attempt == 1 ? edge : nullptr, 0.0, 0.0, 1, 1, 0.0, 0.0);
    if (own.ok())
        own = AcisBlendGraphAndFix(edges, first);
    return own;
}
