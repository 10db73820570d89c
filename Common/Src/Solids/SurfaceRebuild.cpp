// The surface rebuild: the kernel's refit first; else the boundary edges sorted into a four-sided net
// (refined with plane sections), a three-sided cover or skin, or a net of the face's own iso-curves.
#include "Solids/SurfaceRebuild.h"

#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisNet.h"
#include "AcisGEI/AcisPatch.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisRebuild.h"
#include "AcisGEI/AcisReports.h"
#include "AcisGEI/AcisSections.h"
#include "AcisGEI/AcisSkin.h"
#include "AcisGEI/AcisSrf.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveGeometry.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Shell/MessageBox.h"
#include "Solids/SectionHandlers.h"
#include "Solids/SurfaceEntity.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double kRebuildShortestEdge = 0.0001;
constexpr double kRebuildOpposite = 0.001;
constexpr double kRebuildGoodNet = 0.01;
constexpr double kRebuildGoodIsoNet = 0.001;
constexpr int kRebuildSections = 3;
constexpr int kRebuildLeastIsoLines = 2;
constexpr int kRebuildMostIsoLines = 7;
// The edge check's codes of an edge whose curve is better simplified.
constexpr int16_t kRebuildEdgeCodeA = 7;
constexpr int16_t kRebuildEdgeCodeB = 8;
constexpr uint32_t kTextDeviation = StringNo(3376);
constexpr uint32_t kTextRebuildCaption = StringNo(3377);
constexpr uint32_t kTextIsoNetCaption = StringNo(5026);
constexpr uint32_t kTextIsoNetDeviation = StringNo(5027);
constexpr uint32_t kTextNotRebuilt = StringNo(5028);

CurveEntity* RebuildCurveAt(DynArray* list, int i) {
    return SectionCurveOf(static_cast<DrawingEntity*>(list->At(i)));
}

void DeleteRebuildCurves(DynArray* list) {
    for (int i = 0; i < list->GetCount(); ++i)
        if (auto* entity = static_cast<DrawingEntity*>(list->At(i)))
            entity->DeleteThis(1);
    list->RemoveAll();
}

Vec3 RebuildPointAt(CurveEntity* curve, double t, Vec3* tangent = nullptr) {
    Vec3 point{0, 0, 0}, along{0, 0, 0};
    curve->Evaluate(2, t, &point, &along);
    if (tangent)
        *tangent = along;
    return point;
}

double DistanceToCurve(CurveEntity* curve, const Vec3& point) {
    Vec3 nearest = point;
    curve->ClosestPoint(0, point, &nearest, nullptr, nullptr);
    return PointDistance(point, nearest);
}

// Both ends of the curve lie away from the reference: it runs across from it.
bool IsOppositeBoundary(CurveEntity* reference, CurveEntity* curve) {
    return DistanceToCurve(reference, RebuildPointAt(curve, 0)) >= kRebuildOpposite &&
           DistanceToCurve(reference, RebuildPointAt(curve, 1)) >= kRebuildOpposite;
}

// The curve of the source's edge as the edge runs: the edge curves the surface shows are sampled, and a
// net through them would take on their corners. The shown curve's copy when its edge is not found.
CurveEntity* ExactCopy(SurfaceEntity* source, CurveEntity* curve) {
    CurveEntity* exact = nullptr;
    if (curve->edgeId != 0 && AcisEdgeCurveById(source, curve->edgeId, &exact) && exact)
        return exact;
    return SectionCurveOf(curve->Duplicate(nullptr));
}

// The copy that goes into a family: the simplified curve of a tolerant body when there is one, else the
// edge's own curve.
CurveEntity* FamilyCopy(SurfaceEntity* source, CurveEntity* curve, bool tolerant) {
    CurveEntity* simple = nullptr;
    if (tolerant && SimplifyCurve(curve, &simple, 1) && simple)
        return simple;
    return ExactCopy(source, curve);
}

void ShowRebuildBox(const String& text, uint32_t caption) {
    ShowMessageBox(1, text, StringRef(caption).GetString());
}

// Sections of the source between the pair's two curves: at t = i / (n + 1) the plane through the first
// curve's point that holds the chord to the second curve and the surface's rough normal; a section is kept
// where that plane cuts the second curve once and the source in one curve. `out` gets the frame's first
// curve, the sections and the frame's second; the sections are new curves (put in `made` too).
int16_t MakeSectionCurves(SurfaceEntity* source, int n, DynArray* pair, DynArray* frame, DynArray* out,
                          DynArray* made) {
    if (pair->GetCount() != 2 || frame->GetCount() != 2)
        return 0;
    CurveEntity* g = RebuildCurveAt(pair, 0);
    CurveEntity* l = RebuildCurveAt(pair, 1);
    if (!g || !l)
        return 0;
    out->Append(frame->At(0));
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / (n + 1);
        Vec3 d{0, 0, 0};
        const Vec3 s = RebuildPointAt(g, t, &d);
        Vec3 q = RebuildPointAt(l, t);
        const Vec3 other = RebuildPointAt(l, 1 - t);
        if (PointDistance(other, s) < PointDistance(q, s))
            q = other;
        const Vec3 chord = SectionUnit(q - s);
        const Vec3 normal = SectionUnit(Cross(chord, Cross(SectionUnit(d), chord)));
        if (normal.Length() == 0)
            continue;
        Vec3 crossings[10];
        int16_t count = 0;
        if (!SliceBodyWithPlane(l, s, normal, crossings, &count) || count != 1)
            continue;
        DynArray cut;
        const double point[3] = {s.x, s.y, s.z}, along[3] = {normal.x, normal.y, normal.z};
        if (AcisPlanarSection(source, point, along, &cut) && cut.GetCount() == 1) {
            out->Append(cut.At(0));
            made->Append(cut.At(0));
        } else {
            DeleteRebuildCurves(&cut);
        }
    }
    out->Append(frame->At(1));
    return 1;
}

// Each curve of the list turned to start at the reference's first curve, and the first and last exchanged
// when the last starts nearer the reference's start.
void OrderCurveFamily(DynArray* reference, DynArray* list) {
    CurveEntity* r = reference->GetCount() > 0 ? RebuildCurveAt(reference, 0) : nullptr;
    if (!r)
        return;
    for (int i = 0; i < list->GetCount(); ++i) {
        CurveEntity* c = RebuildCurveAt(list, i);
        if (c && DistanceToCurve(r, RebuildPointAt(c, 1)) < DistanceToCurve(r, RebuildPointAt(c, 0)))
            c->Reverse(0);
    }
    const int n = list->GetCount();
    if (n < 2)
        return;
    const Vec3 start = RebuildPointAt(r, 0);
    CurveEntity* first = RebuildCurveAt(list, 0);
    CurveEntity* last = RebuildCurveAt(list, n - 1);
    if (first && last &&
        PointDistance(RebuildPointAt(last, 0), start) < PointDistance(RebuildPointAt(first, 0), start)) {
        void* swap = list->At(0);
        list->SetAt(0, list->At(n - 1));
        list->SetAt(n - 1, swap);
    }
}

// The iso-curve at t of the source in the direction into the list, when there is exactly one.
void TakeOneIsoCurve(SurfaceEntity* source, int16_t direction, double t, DynArray* into, DynArray* made) {
    DynArray found;
    if (AcisFaceIsoCurves(source, -1, direction, t, &found) && found.GetCount() == 1) {
        into->Append(found.At(0));
        made->Append(found.At(0));
    } else {
        DeleteRebuildCurves(&found);
    }
}

// The net of n x n iso-curves of the source into the target: the face's own iso-curves, or, when they do
// not come out n each way and the families hold two curves each, the iso-lines between them.
int16_t MakeIsoNet(SurfaceEntity* source, SurfaceEntity* target, DynArray* a, DynArray* b, int n) {
    DynArray u, v, made;
    for (int16_t direction : {1, 2})
        for (int i = 0; i < n; ++i)
            TakeOneIsoCurve(source, direction, double(i) / (n - 1), direction == 1 ? &u : &v, &made);
    if ((u.GetCount() != n || v.GetCount() != n) && a->GetCount() == 2 && b->GetCount() == 2) {
        DynArray lines;
        if (AcisMakeIsoCurves(source, n, n, &lines) && lines.GetCount() >= 2 * n) {
            u.RemoveAll();
            v.RemoveAll();
            u.Append(a->At(0));
            for (int i = 0; i < n; ++i)
                u.Append(lines.At(i));
            u.Append(a->At(1));
            v.Append(b->At(1));
            for (int i = n; i < 2 * n; ++i)
                v.Append(lines.At(i));
            v.Append(b->At(0));
        }
        for (int i = 0; i < lines.GetCount(); ++i)
            made.Append(lines.At(i));
    }
    const int16_t built = u.GetCount() > 1 && v.GetCount() > 1 && AcisNetSurface(&u, &v, target, 1) ? 1 : 0;
    DeleteRebuildCurves(&made);
    return built;
}

} // namespace

int16_t SortBoundaryCurves(SurfaceEntity* source, DynArray* a, DynArray* b, int16_t* kind) {
    int32_t tolerantEdges = 0, tolerantVertices = 0;
    AcisCountTolerantTopology(source, 0, &tolerantEdges, &tolerantVertices);
    const bool tolerant = tolerantEdges > 0;
    if (source->edgeCurves.GetCount() == 0)
        source->RegenGeometry(1, 0, 0);
    // The usable edges; an edge the check finds faulty in a way a simpler curve mends is simplified.
    std::vector<CurveEntity*> work;
    DynArray simplified;
    for (int i = 0; i < source->edgeCurves.GetCount(); ++i) {
        CurveEntity* curve = SectionCurveOf(*static_cast<DrawingEntity**>(source->edgeCurves.At(i)));
        if (!curve || !(curve->GetLength(0, 1) > kRebuildShortestEdge))
            continue;
        String report;
        const int16_t code = AcisCheckEdgeReport(curve, &report);
        CurveEntity* simple = nullptr;
        if ((code == kRebuildEdgeCodeA || code == kRebuildEdgeCodeB) && SimplifyCurve(curve, &simple, 1) &&
            simple) {
            simplified.Append(simple);
            curve = simple;
        }
        work.push_back(curve);
    }
    int16_t sorted = 0;
    if (work.size() == 3) {
        for (CurveEntity* curve : work)
            if (CurveEntity* copy = FamilyCopy(source, curve, tolerant))
                a->Append(copy);
        *kind = IsStraightCurve(work[1]) ? kRebuildThreeSidedStraight : kRebuildThreeSided;
        sorted = 1;
    } else if (work.size() == 4) {
        // A copy of the first edge too: the families are the caller's to turn round and delete, and the
        // source's edge curves stay as they are.
        if (CurveEntity* first = ExactCopy(source, work[0]))
            a->Append(first);
        for (size_t i = 1; i < 4; ++i)
            if (CurveEntity* copy = FamilyCopy(source, work[i], tolerant))
                (IsOppositeBoundary(work[0], copy) ? a : b)->Append(copy);
        *kind = kRebuildFourSided;
        sorted = 1;
    }
    DeleteRebuildCurves(&simplified);
    return sorted;
}

int16_t MeasureSurfaceDeviation(SurfaceEntity* source, SurfaceEntity* candidate, double* deviation) {
    for (int k = 1; k <= 3; ++k) {
        DynArray iso;
        if (!AcisFaceIsoCurves(candidate, -1, 1, 0.25 * k, &iso))
            continue;
        if (iso.GetCount() == 0)
            return 0;
        CurveEntity* curve = RebuildCurveAt(&iso, 0);
        for (int i = 1; curve && i <= 9; ++i) {
            const Vec3 p = RebuildPointAt(curve, 0.1 * i);
            Vec3 on{0, 0, 0};
            double u = 0, v = 0;
            int32_t face = -1;
            if (AcisPickEntity(source, p, on, &u, &v, &face))
                *deviation = std::max(*deviation, PointDistance(p, on));
        }
        DeleteRebuildCurves(&iso);
    }
    return 1;
}

int16_t RefineNetSurface(SurfaceEntity* source, DynArray* a, DynArray* b, SurfaceEntity** result) {
    double deviation = -1.0;
    int16_t ok = 0;
    if (MeasureSurfaceDeviation(source, *result, &deviation)) {
        if (deviation <= kRebuildGoodNet) {
            ok = 1;
        } else {
            auto* refined = new SurfaceEntity;
            DynArray across, along, made;
            MakeSectionCurves(source, kRebuildSections, b, a, &across, &made);
            MakeSectionCurves(source, kRebuildSections, a, b, &along, &made);
            OrderCurveFamily(a, &along);
            OrderCurveFamily(b, &across);
            const bool built = (across.GetCount() > 2 && along.GetCount() > 2 &&
                                AcisNetSurface(&across, &along, refined, 0)) ||
                               (across.GetCount() > 2 && AcisNetSurface(&across, b, refined, 0)) ||
                               (along.GetCount() > 2 && AcisNetSurface(a, &along, refined, 1));
            DeleteRebuildCurves(&made);
            if (built) {
                (*result)->DeleteThis(1);
                *result = refined;
                ok = 1;
                deviation = -1.0;
                MeasureSurfaceDeviation(source, *result, &deviation);
            } else {
                refined->DeleteThis(1);
            }
        }
    }
    String text;
    text.Format(u"%s: %lf", StringRef(kTextDeviation).GetText(), deviation);
    ShowRebuildBox(text, kTextRebuildCaption);
    return ok;
}

int16_t RebuildByIsoNet(SurfaceEntity* source, DynArray* a, DynArray* b, SurfaceEntity* target) {
    double best = 1.0;
    int16_t ok = 0;
    for (int n = kRebuildLeastIsoLines; n <= kRebuildMostIsoLines; ++n) {
        ok = MakeIsoNet(source, target, a, b, n);
        double deviation = -1.0;
        MeasureSurfaceDeviation(source, target, &deviation);
        best = std::min(best, deviation);
        if (best <= kRebuildGoodIsoNet)
            break;
    }
    String text;
    text.Format(u"%s %lf", StringRef(kTextIsoNetDeviation).GetText(), best);
    ShowRebuildBox(text, kTextIsoNetCaption);
    return ok;
}

int16_t SkinOppositeCurves(DynArray* curves, SurfaceEntity* target) {
    if (!curves || curves->GetCount() != 3 || !target)
        return 0;
    target->paramValues[0] = 1.0;
    target->paramValues[3] = 0.0;
    target->optionB = 0;
    // Two sides of a triangle meet at a corner: the third is turned to leave that corner as the first
    // does, so that the skin spans the triangle instead of twisting through it.
    CurveEntity* first = RebuildCurveAt(curves, 0);
    CurveEntity* third = RebuildCurveAt(curves, 2);
    if (first && third) {
        const Vec3 s1 = RebuildPointAt(first, 0), e1 = RebuildPointAt(first, 1);
        const Vec3 s3 = RebuildPointAt(third, 0), e3 = RebuildPointAt(third, 1);
        if (PointDistance(e3, s1) + PointDistance(s3, e1) < PointDistance(s3, s1) + PointDistance(e3, e1))
            third->Reverse(0);
    }
    DynArray ends;
    ends.Append(curves->At(0));
    ends.Append(curves->At(2));
    return AcisSkinWires(&ends, nullptr, target, 1);
}

void RebuildSurface(SurfaceEntity* source, SurfaceEntity** result) {
    if (!result)
        return;
    *result = nullptr;
    if (!source)
        return;
    int32_t loops = 0;
    const bool irregular = AcisIsIrregularFace(source, &loops);
    // The kernel's cover would take inner loops as guides and keep the holes: a face with a hole is no face
    // that one cover re-fits.
    if (loops <= 1) {
        auto* refit = new SurfaceEntity;
        if (AcisRefitFace(source, refit)) {
            *result = refit;
            return;
        }
        refit->DeleteThis(1);
    }
    int16_t kind = kRebuildNone;
    DynArray a, b;
    const int16_t sorted = SortBoundaryCurves(source, &a, &b, &kind);
    if (!irregular && kind != kRebuildThreeSided)
        kind = kRebuildIsoNet;
    if (loops == 1 && (sorted || kind == kRebuildIsoNet)) {
        auto* target = new SurfaceEntity;
        switch (kind) {
        case kRebuildFourSided:
            if (AcisNetSurface(&a, &b, target, 1)) {
                *result = target;
                // The refinement may put a new surface in the net's place.
                RefineNetSurface(source, &a, &b, result);
            }
            break;
        case kRebuildThreeSided:
            if (AcisCoverOrPatch(&a, nullptr, target))
                *result = target;
            break;
        case kRebuildIsoNet:
            if (RebuildByIsoNet(source, &a, &b, target))
                *result = target;
            break;
        case kRebuildThreeSidedStraight:
            if (SkinOppositeCurves(&a, target))
                *result = target;
            break;
        default:
            break;
        }
        // A surface that took no body goes; one the refinement replaced is gone already.
        if (!*result)
            target->DeleteThis(1);
    }
    DeleteRebuildCurves(&a);
    DeleteRebuildCurves(&b);
    if (!*result)
        ShowRebuildBox(StringRef(kTextNotRebuilt).GetString(), kTextRebuildCaption);
}
