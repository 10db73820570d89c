// Point chains: segment pairs put into one sequence, and chains thinned of the points that add nothing.
#include "Foundation/PointChains.h"

#include "Foundation/Geometry.h"
#include "Foundation/Vec3.h"

#include <cmath>
#include <deque>
#include <vector>

namespace {

// Puts segment pairs end to end and thins point runs, both on arrays the caller owns.
// OrderSegmentPairs grows a chain at its two ends and fills out only once every pair has its
// place, so a result of 0 leaves out as it was. SimplifyPointChain compacts its array in place and
// measures with ChainSegmentDistance.
constexpr double kPairJoinTolerance = 1e-6;

bool SamePairEnd(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) <= kPairJoinTolerance && std::fabs(a.y - b.y) <= kPairJoinTolerance &&
           std::fabs(a.z - b.z) <= kPairJoinTolerance;
}

// The distance from p to the segment a-b (to a for a segment of no length).
double ChainSegmentDistance(const Vec3& p, const Vec3& a, const Vec3& b) {
    if (PointDistance(a, b) == 0.0)
        return PointDistance(p, a);
    Vec3 foot;
    const double t = ProjectPointToLine(p, a, b, foot);
    if (t <= 0)
        return PointDistance(p, a);
    if (t >= 1)
        return PointDistance(p, b);
    return PointDistance(p, foot);
}

} // namespace

int OrderSegmentPairs(const Vec3* points, int n, Vec3* out) {
    if (!points || !out || n < 2 || n % 2 != 0)
        return 0;
    const int pairs = n / 2;
    std::vector<bool> used(size_t(pairs), false);
    // Pair 0 fixes the direction of the result. Pairs A-B, C-B, D-A: C goes behind B, then D goes
    // before A, giving D A B C.
    std::deque<Vec3> chain = {points[0], points[1]};
    used[0] = true;
    for (int placed = 1; placed < pairs; ++placed) {
        bool found = false;
        for (int k = 1; k < pairs && !found; ++k) {
            if (used[size_t(k)])
                continue;
            const Vec3& a = points[2 * k];
            const Vec3& b = points[2 * k + 1];
            if (SamePairEnd(a, chain.back()))
                chain.push_back(b);
            else if (SamePairEnd(b, chain.back()))
                chain.push_back(a);
            else if (SamePairEnd(b, chain.front()))
                chain.push_front(a);
            else if (SamePairEnd(a, chain.front()))
                chain.push_front(b);
            else
                continue;
            used[size_t(k)] = true;
            found = true;
        }
        // A round that places no pair can't be mended by a later one, since the chain's ends have
        // not moved.
        if (!found)
            return 0;
    }
    for (size_t i = 0; i < chain.size(); ++i)
        out[i] = chain[i];
    return 1;
}

int SimplifyPointChain(Vec3* points, int n, double tolerance) {
    if (!points || n < 3)
        return n < 0 ? 0 : n;
    for (bool changed = true; changed && n >= 3;) {
        changed = false;
        int kept = 1;
        for (int i = 1; i < n - 1; ++i) {
            // The neighbour before is the last point kept, not points[i - 1], which may just have
            // been dropped. Since kept never exceeds i, points[i + 1] is still unmoved.
            const Vec3& before = points[kept - 1];
            const Vec3& here = points[i];
            const Vec3& after = points[i + 1];
            const Vec3 middle = 0.5 * (before + after);
            if (ChainSegmentDistance(middle, before, here) <= tolerance ||
                ChainSegmentDistance(middle, here, after) <= tolerance) {
                changed = true;
                continue;
            }
            points[kept++] = here;
        }
        points[kept++] = points[n - 1];
        // Dropping a point gives others new neighbours, hence another pass. Each repeat follows at
        // least one drop, so the loop ends.
        n = kept;
    }
    return n;
}
