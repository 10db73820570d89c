// Polylines, segment chains, nearest points and fits.
#include "Foundation/PolylineGeometry.h"

#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/Geometry.h"
#include "Foundation/Memory.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Thins, orders, chains and slices polylines, finds nearest points on them, and solves a tangent
// circle and small linear systems. In segment arrays pair k occupies indices 2k and 2k + 1, so
// clearing the lowest bit of a point index gives the start of its pair. ChainSegments and
// SliceFacesByPlane hand over blocks from AllocBlock, which the caller then owns. Ordering and
// chaining also draw their pieces in the current view while they run.
constexpr int kMostUnknowns = 8;

// A two-point piece drawn in the current view; the drawing overwrites its points, so it gets a copy.
void DrawPiece(const Vec3& a, const Vec3& b) {
    // This takes the shared scratch buffer, so the arrays being ordered or chained must not live
    // in it.
    Vec3* work = ScratchPointsFor(2);
    work[0] = a;
    work[1] = b;
    DrawPolyline(2, work, nullptr, 2);
}

// The point index (2k or 2k + 1) of a free segment from `from` on whose end lies nearest to q, with its
// distance; -1 when every segment is used.
int FindNearestFreeSegment(const Vec3* segments, int n, const uint8_t* used, const Vec3& q,
                           double* distance) {
    int best = -1;
    *distance = 20000;
    // Pair 0 is skipped because ChainSegments starts the chain with it.
    for (int i = 2; i + 1 < n; i += 2) {
        if (used[i])
            continue;
        for (int k = 0; k < 2; ++k) {
            const double d = PointDistance(segments[i + k], q);
            if (d < *distance) {
                *distance = d;
                best = i + k;
            }
        }
    }
    return best;
}

void AppendChainPoint(Vec3* chain, int* count, const Vec3& p) {
    // There is no bounds check here: ChainSegments reserves n points, and the chain needs at most
    // n / 2 + 1.
    chain[(*count)++] = p;
}

// Extends the chain from its last point while a free segment touches it; answers how many it added.
int ExtendChain(const Vec3* segments, int n, uint8_t* used, Vec3* chain, int* count) {
    int added = 0;
    for (;;) {
        double distance;
        const int hit = FindNearestFreeSegment(segments, n, used, chain[*count - 1], &distance);
        // Ends up to 0.005 apart count as touching. A larger gap ends the chain at this end.
        if (hit < 0 || distance > 0.005)
            return added;
        const int start = hit & ~1;
        used[start] = used[start + 1] = 1;
        // The far end of the pair is appended, since the near end is already the chain's last
        // point. A hit of 7 gives start 6, so point 6 is added.
        AppendChainPoint(chain, count, segments[hit == start ? start + 1 : start]);
        ++added;
        SYS_SetColorIndex(2);
        DrawPiece(chain[*count - 2], chain[*count - 1]);
    }
}

// The point of the curve where a circle about centre touches it, near the previous point.
Vec3 NearestTangentPointOnCurve(CurveEntity* curve, const Vec3& previous, const Vec3& centre) {
    Vec3 q = previous;
    curve->ClosestPoint(0, centre, &q, nullptr, nullptr);
    if (curve->Kind() == kCircleKind) {
        auto* circle = static_cast<CircleEntity*>(curve);
        // A full circle is touched at two places: the point nearest to centre and the one
        // opposite. Staying near the previous point keeps the search on the side it began on. With
        // radius 5 about (0,0), centre (8,0) and previous (-4,3), q is (5,0) but the opposite
        // point (-5,0) is returned. An arc is left out, since the opposite point may not lie on
        // it.
        if (circle->GetSweepAngle() > 359) {
            const Vec3& cc = circle->GetCenter();
            const Vec3 s = cc - circle->GetRadius() * UnitVector(q - cc);
            if (PointDistance(s, previous) < PointDistance(q, previous))
                return s;
        }
    }
    return q;
}

// The point projected through the current view with its depth dropped.
Vec3 Projected(Vec3 p) {
    // The current view must exist; NearestPointOnEntityInView checks this before it starts a
    // search.
    gCurrentView->ProjectPoints(1, &p);
    p.z = 0;
    return p;
}

// Carries the best distance from one segment to the next, so several polylines can be searched in
// turn. Distances are compared in the projected view, while the answer is a point in model space.
struct NearestSearch {
    Vec3 target; // projected
    double best = 1e12;
    int found = 0;
    Vec3* out;

    void Segment(const Vec3& a, const Vec3& b) {
        const Vec3 pa = Projected(a), pb = Projected(b);
        Vec3 q;
        const double t = ProjectPointToLine(target, pa, pb, q);
        const double d = PointDistance(q, target);
        // Only a foot within the segment counts; the segment's end points are not tried by
        // themselves.
        if (t < 0 || t > 1 || d >= best)
            return;
        best = d;
        *out = q;
        // The foot's share of the projected length is applied to the model segment. For a
        // projection from (0,0) to (10,0) and a target at (4,3), the foot is (4,0) and the answer
        // lies 0.4 of the way from a to b.
        const double span = PointDistance(pa, pb);
        if (span > 0)
            LerpPoint(PointDistance(q, pa) / span, a, b, *out);
        found = 1;
    }
    void FloatPolyline(const Vec3f* p, int count) {
        for (int i = 0; i + 1 < count; ++i)
            Segment(Widened(p[i]), Widened(p[i + 1]));
    }
};

} // namespace

// The foot of the perpendicular must fall within a segment, so a point just past an open end is
// not near, however small the gap. Fewer than two points give 0.
int IsNearPolyline(const Vec3* points, int n, const Vec3& m, double tolerance) {
    for (int i = 0; i + 1 < n; ++i) {
        Vec3 q;
        const double t = ProjectPointToLine(m, points[i], points[i + 1], q);
        if (t >= 0 && t <= 1 && PointDistance(q, m) <= tolerance)
            return 1;
    }
    return 0;
}

int SimplifyPolylinePass(double tolerance, const Vec3* reference, int nReference, Vec3* points, int n,
                         int* outCount) {
    int count = n;
    for (int j = 1; count >= 3 && j < count - 1;) {
        const Vec3& prev = points[j - 1];
        const Vec3& next = points[j + 1];
        Vec3 middle;
        LerpPoint(0.5, prev, next, middle);
        // Neighbours at the same place would have a midpoint on the line at once, and the tip of
        // an out-and-back spike would be lost; the first test keeps it.
        if (PointsDiffer(prev, next) && IsNearPolyline(reference, nReference, middle, tolerance)) {
            // j stays where it is, so the point that moves up is tested next against the same
            // predecessor. For (0,0), (1,0), (2,0), (2,2) the second point goes, as (1,0) is on
            // the reference. Then (2,0) is tested with the midpoint (1,1), which is 1 away, and
            // stays for any smaller tolerance.
            std::memmove(points + j, points + j + 1, sizeof(Vec3) * static_cast<size_t>(count - j - 1));
            --count;
        } else {
            ++j;
        }
    }
    if (outCount)
        *outCount = count;
    return 1;
}

int SimplifyPolyline(double tolerance, Vec3* points, int n, int* outCount) {
    if (outCount)
        *outCount = n;
    // Each pass measures against this untouched copy. Measured against the thinned points, small
    // deviations could add up from pass to pass. If the block can't be had, the points stay as
    // they are and outCount is n.
    auto* reference = static_cast<Vec3*>(AllocBlock(sizeof(Vec3) * static_cast<size_t>(n > 0 ? n : 1)));
    if (!reference)
        return 0;
    if (n > 0)
        std::memcpy(reference, points, sizeof(Vec3) * static_cast<size_t>(n));
    int count = n;
    while (count > 1) {
        int left = count;
        SimplifyPolylinePass(tolerance, reference, n, points, count, &left);
        // A pass that removes nothing ends the loop; each one before it made the array shorter.
        if (left == count)
            break;
        count = left;
    }
    FreeBlock(reference);
    if (outCount)
        *outCount = count;
    return 1;
}

int OrderSegmentsByNearestEnd(Vec3* segments, int n) {
    if (n < 5)
        return 1;
    // Slot b receives the remaining pair with an end nearest to the end of the pair before it.
    // There is no joining tolerance, so a gap does not stop the ordering.
    for (int b = 2; b <= n - 4; b += 2) {
        const Vec3 q = segments[b - 1];
        double best = 1e12;
        int winner = -1;
        for (int i = b; i + 1 < n; i += 2) {
            for (int k = 0; k < 2; ++k) {
                const double d = PointDistance(segments[i + k], q);
                if (d < best) {
                    best = d;
                    winner = i + k;
                }
            }
        }
        if (winner >= 0) {
            const int i = winner & ~1;
            if (winner == i) {
                std::swap(segments[b], segments[i]);
                std::swap(segments[b + 1], segments[i + 1]);
            } else {
                // The pair was met at its end, so it goes in reversed: after an end at (1,0), the
                // pair (5,0)-(1,0) is stored as (1,0)-(5,0). The pair it displaces is also turned
                // round, which does no harm because later rounds try both ends.
                const Vec3 start = segments[i], end = segments[i + 1];
                const Vec3 oldStart = segments[b], oldEnd = segments[b + 1];
                if (i != b) {
                    segments[i] = oldEnd;
                    segments[i + 1] = oldStart;
                }
                segments[b] = end;
                segments[b + 1] = start;
            }
        }
        DrawPiece(segments[b], segments[b + 1]);
    }
    return 1;
}

int ChainSegments(const Vec3* segments, int n, Vec3** outChain, int* outCount) {
    *outChain = nullptr;
    *outCount = 0;
    if (!segments || n < 2)
        return 0;
    auto* chain = static_cast<Vec3*>(AllocBlock(sizeof(Vec3) * static_cast<size_t>(n)));
    auto* used = static_cast<uint8_t*>(AllocBlock(static_cast<size_t>(n)));
    if (!chain || !used) {
        FreeBlock(chain);
        FreeBlock(used);
        return 0;
    }
    std::memset(used, 0, static_cast<size_t>(n));
    used[0] = used[1] = 1;
    int count = 0;
    AppendChainPoint(chain, &count, segments[0]);
    AppendChainPoint(chain, &count, segments[1]);
    // ExtendChain works only at the last point, so the chain is reversed to try the other end when
    // nothing joins the first one.
    if (ExtendChain(segments, n, used, chain, &count) == 0) {
        ReversePoints(chain, count);
        ExtendChain(segments, n, used, chain, &count);
    }
    // An open chain may still grow at its other end. Pairs A-B, C-D, B-C, E-A first give A B C D;
    // reversed, A is last and takes E, and the final reversal gives E A B C D. Pairs that touch
    // neither end are left out, and the result is still 1.
    if (PointsDiffer(chain[0], chain[count - 1])) {
        ReversePoints(chain, count);
        ExtendChain(segments, n, used, chain, &count);
        if (PointsDiffer(chain[0], chain[count - 1]))
            ReversePoints(chain, count);
    }
    FreeBlock(used);
    *outChain = chain;
    *outCount = count;
    return 1;
}

void SliceFacesByPlane(const GLFacet* faces, const Vec3f* vertices, int nFaces, const Vec3& planePoint,
                       const Vec3& normal, Vec3** outSegments, int* outCount) {
    *outCount = 0;
    *outSegments =
        static_cast<Vec3*>(AllocBlock(sizeof(Vec3) * 2 * static_cast<size_t>(nFaces > 0 ? nFaces : 1)));
    if (!*outSegments)
        return;
    // A face yields at most one segment, so two points per face are enough. The block is handed
    // over even when no face is cut and the count is 0.
    Vec3* segments = *outSegments;
    for (int f = 0; f < nFaces; ++f) {
        const int32_t* index = faces[f].vertex;
        // A fourth index of -1 marks a triangle.
        const bool quad = index[3] != -1;
        const int corners = quad ? 4 : 3;
        Vec3 v[4];
        for (int k = 0; k < corners; ++k)
            v[k] = Widened(vertices[index[k]]);
        Vec3 c[4];
        bool has[4] = {false, false, false, false};
        for (int k = 0; k < corners; ++k)
            has[k] = IntersectSegmentPlane(v[k], v[(k + 1) % corners], planePoint, normal, c[k]) != 0;
        // A plane through a corner meets both edges there at the same point, and one of the two
        // must go or the real second cut would be missed. A quad cut through corners 1 and 3 hits
        // all four edges, so both doubles are removed and two points remain.
        if (has[0] && has[1] && !PointsDiffer(c[0], c[1])) {
            has[1] = false;
            if (has[2] && has[3] && !PointsDiffer(c[2], c[3]))
                has[3] = false;
        } else if (has[1] && has[2] && !PointsDiffer(c[1], c[2])) {
            has[2] = false;
        } else if (has[2] && has[3] && !PointsDiffer(c[2], c[3])) {
            has[3] = false;
        }
        int kept = 0;
        for (int k = 0; k < corners && kept < 2; ++k)
            if (has[k])
                segments[*outCount + kept++] = c[k];
        // A lone touching point is written but not counted, so the next face overwrites it.
        if (kept == 2)
            *outCount += 2;
    }
}

int NearestPointOnEntityInView(DrawingEntity* entity, const Vec3& point, Vec3* out) {
    out->Set(0, 0, 0);
    if (!entity || !gCurrentView)
        return 0;
    NearestSearch search;
    search.target = Projected(point);
    search.out = out;
    switch (entity->Kind()) {
    case kPointKind:
        if (entity->pointCount < 1)
            return 0;
        *out = entity->points[0];
        return 1;
    case kLineKind: {
        // Subtype 2 holds separate pairs, so a step of 2 avoids searching the gaps between them. A
        // hit closer than 0.0001 ends the search early.
        const int step = entity->attributes.subtype == 2 ? 2 : 1;
        for (int i = 0; i + 1 < entity->pointCount && search.best >= 0.0001; i += step)
            search.Segment(entity->points[i], entity->points[i + 1]);
        return search.found;
    }
    case kCircleKind: {
        search.FloatPolyline(entity->floatPoints, entity->floatPoints ? entity->floatPointCount : 0);
        if (search.found) {
            auto* circle = static_cast<CircleEntity*>(entity);
            const Vec3& centre = circle->GetCenter();
            // The display points form chords inside the circle, so the hit is pushed out along its
            // radius: with radius 10, a hit 9.9 from the centre moves to 10.
            Vec3 radial = *out - centre;
            radial.SetLength(radial, circle->GetRadius());
            *out = centre + radial;
        }
        return search.found;
    }
    case kSolidKind:
    case kSurfaceKind: {
        const Vec3f* data = entity->floatPoints;
        const int size = data ? entity->floatPointCount : 0;
        if (size < 1)
            return 0;
        // The counts come from the display data: a polyline never reads past its end.
        const int polylines = static_cast<int>(data[0].x);
        // Each polyline is preceded by an entry whose x is its point count. With 8 entries holding
        // polylines of 3 and 2 points, the count entries are at 1 and 5 and the points at 2 to 4
        // and 6 to 7, and at ends at 8.
        int at = 1;
        for (int k = 0; k < polylines && at < size; ++k) {
            const int count = static_cast<int>(data[at].x);
            if (count < 0 || count > size - at - 1)
                break;
            search.FloatPolyline(data + at + 1, count);
            at += count + 1;
        }
        return 1;
    }
    default:
        search.FloatPolyline(entity->floatPoints, entity->floatPoints ? entity->floatPointCount : 0);
        return search.found;
    }
}

int NearestPointOnFloatPolyline(const Vec3f* points, int n, const Vec3& p, Vec3* out, Vec3* direction,
                                double* parameter) {
    if (!points || n < 2)
        return 0;
    const double d0 = PointDistance(p, Widened(points[0]));
    const double dl = PointDistance(p, Widened(points[n - 1]));
    double best = 1e12;
    int k = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const Vec3 a = Widened(points[i]), b = Widened(points[i + 1]);
        Vec3 r;
        const double t = ProjectPointToLine(p, a, b, r);
        *parameter = t;
        if (t < 0)
            r = a;
        else if (t > 1)
            r = b;
        // The strict comparison leaves a corner shared by two segments with the earlier one.
        if (PointDistance(r, p) < best) {
            best = PointDistance(r, p);
            *out = r;
            k = i;
        }
    }
    const bool atStart = k == 0 && std::fabs(best - d0) <= 0.0001;
    const bool atEnd = k == n - 2 && std::fabs(best - dl) <= 0.0001;
    // At an end the result follows the end segment's line past the polyline. For (0,0)-(10,0) and
    // p = (-2,1), out becomes (-2,0) and the parameter is below 0, which tells the caller that p
    // lies before the start.
    if (atStart || atEnd) {
        const Vec3 a = Widened(points[atStart ? 0 : n - 2]);
        const Vec3 b = Widened(points[atStart ? 1 : n - 1]);
        *parameter = ProjectPointToLine(p, a, b, *out);
        *direction = UnitVector(b - a);
        return 1;
    }
    // Elsewhere the parameter is the share of the whole length. On (0,0), (4,0), (4,6) with p =
    // (5,3), the foot is (4,3), so it is (4 + 3) / 10 = 0.7, and the direction is (0,1).
    double total = 0, before = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const double length = PointDistance(Widened(points[i]), Widened(points[i + 1]));
        if (i < k)
            before += length;
        total += length;
    }
    if (total > 0.0001)
        *parameter = (before + PointDistance(*out, Widened(points[k]))) / total;
    *direction = UnitVector(*out - Widened(points[k]));
    return 1;
}

int ScreenRectangleFromDiagonal(const Vec3& a, const Vec3& b, Vec3 out[5]) {
    if (!gCurrentView)
        return 0;
    Vec3 ends[2] = {a, b};
    gCurrentView->ProjectPoints(2, ends);
    out[0] = ends[0];
    out[2] = ends[1];
    // Corners 1 and 3 mix the projected ends, so the sides run along the view's axes: ends (1,1)
    // and (5,4) give (1,1), (5,1), (5,4), (1,4) and the first again to close the outline.
    out[1].Set(ends[1].x, ends[0].y, ends[1].z);
    out[3].Set(ends[0].x, ends[1].y, ends[1].z);
    out[4] = out[0];
    return 1;
}

int FitCircleTangentToThreeCurves(CurveEntity* curves[3], Vec3 points[3], Vec3* centre, Vec3 outPoints[3]) {
    if (!curves[0] || !curves[1] || !curves[2])
        return 0;
    bool lines = true;
    for (int i = 0; i < 3; ++i)
        lines = lines && curves[i]->Kind() == kLineKind;
    const double tolerance = lines ? 1e-7 : 1e-6;
    // The three starting points fix the plane of every circle tried below. If they lie on one line
    // they give no plane, and the result is 0.
    const Vec3 across = Cross(points[2] - points[1], points[0] - points[1]);
    if (across.Length() <= 1e-7)
        return 0;
    const Vec3 normal = UnitVector(across);
    Vec3 current;
    if (!CircumcircleInPlane(normal, points[0], points[1], points[2], &current, nullptr))
        return 0;
    double bestMove = 10000;
    for (int round = 0; round < 50; ++round) {
        const Vec3 previous = current;
        // Each new touching point moves the centre at once, so the next curve already works with
        // the better centre. When the three points give no circle, the last centre stays.
        for (int i = 0; i < 3; ++i) {
            points[i] = NearestTangentPointOnCurve(curves[i], points[i], current);
            Vec3 next;
            if (CircumcircleInPlane(normal, points[0], points[1], points[2], &next, nullptr))
                current = next;
        }
        const double move = PointDistance(current, previous);
        // The steps need not shrink steadily, so the round with the smallest move is the one kept.
        // A result of 0 can therefore still have changed centre and outPoints, and points itself
        // is overwritten as the rounds proceed.
        if (move < bestMove) {
            bestMove = move;
            *centre = current;
            for (int i = 0; i < 3; ++i)
                outPoints[i] = points[i];
            if (move < tolerance)
                return 1;
        }
    }
    return bestMove < 0.00001 ? 1 : 0;
}

// Solves rows of n coefficients followed by a constant on the same side, so each row's sum is
// zero: the row {2, -6} means 2x - 6 = 0 and gives 3. The rows are reduced in place and their
// pointers may be reordered. A result of 0 leaves x untouched.
int SolveLinearSystem(int n, double** rows, double* x) {
    if (n > kMostUnknowns || n < 1)
        return 0;
    for (int r = 0; r < n; ++r) {
        double largest = 0;
        for (int c = 0; c < n; ++c)
            largest = std::fmax(largest, std::fabs(rows[r][c]));
        if (largest < 1e-10)
            return 0;
    }
    for (int k = 0; k < n; ++k) {
        int pivot = k;
        // Taking the largest entry left in the column as divisor avoids dividing by a zero or tiny
        // one while a better row exists.
        for (int r = k + 1; r < n; ++r)
            if (std::fabs(rows[r][k]) > std::fabs(rows[pivot][k]))
                pivot = r;
        std::swap(rows[k], rows[pivot]);
        const double a = rows[k][k];
        if (std::fabs(a) < 1e-10)
            return 0;
        for (int c = k; c <= n; ++c)
            rows[k][c] /= a;
        for (int r = k + 1; r < n; ++r) {
            const double factor = rows[r][k];
            for (int c = k; c <= n; ++c)
                rows[r][c] -= factor * rows[k][c];
        }
    }
    // Works upwards, because each row needs the unknowns to its right. Rows {1, 1, -5} and {1, -1,
    // -1} reduce to {1, 1, -5} and {0, 1, -2}: the second unknown is 2, and the first is -(-5 + 2)
    // = 3.
    for (int i = n - 1; i >= 0; --i) {
        if (std::fabs(rows[i][i]) < 1e-10)
            return 0;
        double sum = rows[i][n];
        for (int j = i + 1; j < n; ++j)
            sum += rows[i][j] * x[j];
        x[i] = -sum;
    }
    return 1;
}
