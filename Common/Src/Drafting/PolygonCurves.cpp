// Polygons from curves: the curves' closed point chain, the subtype-6 polygon that follows its linked
// curves, and a polygon taken apart into curves.
#include "Drafting/PolygonCurves.h"

#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/LineEntity.h"
#include "Drafting/PolygonEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/PointChains.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Model/GroupEntity.h"
#include "Solids/CurveChainClosed.h"

#include <cmath>
#include <new>

namespace {

// Moves between curves and polygons in both directions. BuildPolygonFromCurves gathers curves,
// orders them into a closed chain and links them to a new polygon; UpdateFromCurves later follows
// those links, samples each curve and joins the pieces into one closed point list for the
// polygon's vertices. ExplodeToCurves goes back, by duplicating the linked curves or by making a
// line for each side. The link order is the chain order, so links must be created in that order.
constexpr int kChainCurveFamily = 1;
constexpr int kChainGroupFamily = 22;
constexpr int kChainLineKind = 9;
constexpr double kChainThinning = 1e-5;
constexpr double kChainClosure = 1e-4;

// Compares axis by axis with a strict limit of 1e-6, so a distance of exactly 1e-6 along one axis
// already separates two points.
bool SameChainPoint(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6 && std::fabs(a.z - b.z) < 1e-6;
}

void ReverseChainPoints(std::vector<Vec3>& points) {
    if (!points.empty())
        ReversePoints(points.data(), int(points.size()));
}

// The curves linked to the polygon as its boundary, in chain order.
void LinkedPolygonCurves(const DrawingEntity* polygon, DynArray& out) {
    DrawingEntity* curve = nullptr;
    // Links are asked for by position, starting at 1, until none is found. The pointer is cleared
    // before each lookup so that the curve of the previous round cannot pass for a new one.
    for (int n = 1; FindLinkedFrom(polygon->links, kLinkPolygonCurve, n, &curve) && curve;
         ++n, curve = nullptr)
        out.Append(curve);
}

} // namespace

// Lines give their stored points, and other curves are sampled over the parameter range 0 to 1.
// Returns 0 with an empty list for anything that is no curve or yields no points.
int16_t GetCurveChainPoints(DrawingEntity* entity, std::vector<Vec3>& points, int16_t samples) {
    points.clear();
    if (!entity || entity->GetFamily() != kChainCurveFamily)
        return 0;
    if (entity->Kind() == kChainLineKind) {
        if (!entity->points || entity->pointCount < 1)
            return 0;
        if (entity->attributes.subtype == kLineSegmentPairs) {
            // Separate segments share their joints once ordered: three segments stored as 6 points
            // become 6 / 2 + 1 = 4 chain points.
            points.resize(size_t(entity->pointCount / 2 + 1));
            if (!OrderSegmentPairs(entity->points, entity->pointCount, points.data())) {
                points.clear();
                return 0;
            }
        } else {
            points.assign(entity->points, entity->points + entity->pointCount);
        }
    } else {
        auto* curve = static_cast<CurveEntity*>(entity);
        // At least two samples are needed, or the division by n - 1 would be by zero. Five samples
        // fall at 0, 0.25, 0.5, 0.75 and 1, so both ends are included.
        const int n = samples < 2 ? 2 : samples;
        for (int i = 0; i < n; ++i) {
            Vec3 p{0, 0, 0};
            if (curve->Evaluate(1, double(i) / double(n - 1), &p, nullptr))
                points.push_back(p);
        }
    }
    // The points are thinned in place, and the list is then cut to the number that remains.
    points.resize(size_t(SimplifyPointChain(points.data(), int(points.size()), kChainThinning)));
    return points.empty() ? 0 : 1;
}

// Picks the unused piece with an end nearest to either end of the chain. There is no gap limit
// short of 1e12, and on equal distances the earlier piece wins. Pieces without points are passed
// over, and -1 means none is left.
int FindNextChainCurve(const std::vector<std::vector<Vec3>>& curves, const std::vector<int16_t>& used,
                       const Vec3& chainStart, const Vec3& chainEnd) {
    int next = -1;
    double best = 1e12;
    for (size_t i = 0; i < curves.size(); ++i) {
        if (used[i] || curves[i].empty())
            continue;
        const Vec3& first = curves[i].front();
        const Vec3& last = curves[i].back();
        for (double d : {PointDistance(first, chainStart), PointDistance(last, chainEnd),
                         PointDistance(first, chainEnd), PointDistance(last, chainStart)}) {
            if (d < best) {
                best = d;
                next = int(i);
            }
        }
    }
    return next;
}

// Turns the piece, the chain or both so that the nearest ends meet at the chain's back. With a
// chain from (0,0) to (1,0) and a curve from (5,0) to (1,0), back to back is nearest, so the curve
// is reversed and only (5,0) is added. The curve is taken by value because it may be reversed.
void AppendChainCurve(std::vector<Vec3> curve, std::vector<Vec3>& chain) {
    if (curve.empty())
        return;
    if (!chain.empty()) {
        const double distances[4] = {
            PointDistance(chain.back(), curve.front()), PointDistance(chain.back(), curve.back()),
            PointDistance(chain.front(), curve.front()), PointDistance(chain.front(), curve.back())};
        int nearest = 0;
        for (int k = 1; k < 4; ++k) {
            if (distances[k] < distances[nearest])
                nearest = k;
        }
        if (nearest == 1 || nearest == 3)
            ReverseChainPoints(curve);
        // When the chain's front is the nearer end the chain is turned, as points are only ever
        // added at its back.
        if (nearest == 2 || nearest == 3)
            ReverseChainPoints(chain);
    }
    for (const Vec3& p : curve) {
        if (chain.empty() || !SameChainPoint(p, chain.back()))
            chain.push_back(p);
    }
}

void ChainCurvePoints(const DynArray& curves, std::vector<Vec3>& chain, int16_t samples) {
    chain.clear();
    const int n = curves.GetCount();
    if (n == 0)
        return;
    std::vector<std::vector<Vec3>> pieces(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        GetCurveChainPoints(static_cast<DrawingEntity*>(curves.At(i)), pieces[size_t(i)], samples);
    std::vector<int16_t> used(static_cast<size_t>(n), 0);
    // The first curve seeds the chain, so if it gives no points the result is empty even when
    // others have some.
    if (pieces[0].empty())
        return;
    chain = pieces[0];
    used[0] = 1;
    for (;;) {
        // The ends are read anew each round, since AppendChainCurve may have swapped them.
        const int next = FindNextChainCurve(pieces, used, chain.front(), chain.back());
        if (next < 0)
            break;
        AppendChainCurve(pieces[size_t(next)], chain);
        used[size_t(next)] = 1;
    }
    // Closes the outline by repeating the first point, unless the ends already lie within 1e-4 of
    // each other. A square of four lines comes back to its start by itself and keeps its 5 points.
    if (PointDistance(chain.front(), chain.back()) > kChainClosure)
        chain.push_back(chain.front());
}

int16_t PolygonEntity::UpdateFromCurves() {
    DynArray curves;
    LinkedPolygonCurves(this, curves);
    if (curves.GetCount() == 0)
        return 0;
    std::vector<Vec3> chain;
    // Running out of memory while the chain is built ends here with 0, before the polygon's points
    // are touched.
    try {
        ChainCurvePoints(curves, chain, GetResolutionValue());
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Curves that give no points leave the polygon as it was rather than without vertices.
    if (chain.empty())
        return 0;
    SetPoints(chain.data(), int32_t(chain.size()));
    return points ? 1 : 0;
}

// Appends new entities to `out` and leaves the polygon and its linked curves in place; the new
// entities are not added to the drawing here.
int16_t PolygonEntity::ExplodeToCurves(DynArray& out) {
    if (attributes.subtype == kPolygonFromCurves) {
        DynArray curves;
        LinkedPolygonCurves(this, curves);
        const ::Transform identity;
        for (int i = 0; i < curves.GetCount(); ++i) {
            if (DrawingEntity* copy = static_cast<DrawingEntity*>(curves.At(i))->Duplicate(&identity))
                out.Append(copy);
        }
        return 1;
    }
    // The sides come from the generated float points, so geometry that has not been built yet is
    // generated first.
    if (floatPointCount == 0)
        RegenGeometry(0, 0, 0);
    // Each neighbouring pair makes one line: 5 points give 4. No line from last to first is added,
    // so a closed outline depends on the first point being repeated.
    for (int32_t i = 0; floatPoints && i + 1 < floatPointCount; ++i) {
        Vec3 a, b;
        a.FromFloats(floatPoints[i]);
        b.FromFloats(floatPoints[i + 1]);
        out.Append(new LineEntity(a, b));
    }
    return 1;
}

PolygonEntity* BuildPolygonFromCurves(const DynArray& entities) {
    DynArray curves;
    for (int i = 0; i < entities.GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(entities.At(i));
        if (!entity)
            continue;
        const int family = entity->GetFamily();
        if (family == kChainCurveFamily) {
            curves.Append(entity);
        } else if (family == kChainGroupFamily) {
            DynArray members;
            CollectGroupMembers(entity, &members, true, nullptr);
            for (int k = 0; k < members.GetCount(); ++k) {
                auto* member = static_cast<DrawingEntity*>(members.At(k));
                // The group itself may be among its collected members and is skipped, as is any
                // member that is not a curve.
                if (member && member != entity && member->GetFamily() == kChainCurveFamily)
                    curves.Append(member);
            }
        }
    }
    if (curves.GetCount() == 0)
        return nullptr;
    DynArray ordered;
    ChainCurves(&curves, &ordered, 1, kCurveChainTolerance, 0);
    // Every curve must take part: a closed first curve would otherwise leave the others out unnoticed.
    if (ordered.GetCount() != curves.GetCount() || !IsCurveChainClosed(&ordered))
        return nullptr;
    auto* polygon = new (std::nothrow) PolygonEntity;
    if (!polygon)
        return nullptr;
    // Links and subtype are in place before Regenerate, because the linked curves are the
    // polygon's only source of vertices. The caller receives the polygon and has to add it to a
    // drawing.
    for (int i = 0; i < ordered.GetCount(); ++i)
        CreateLink(static_cast<DrawingEntity*>(ordered.At(i)), polygon, kLinkPolygonCurve, 0, kLinkDependent);
    polygon->attributes.subtype = kPolygonFromCurves;
    polygon->Regenerate();
    return polygon;
}
