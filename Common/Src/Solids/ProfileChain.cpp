// Profile chaining: the closure test with its open-end markers, the split of curves into closed chains,
// their covers merged into one sheet with holes, and the regeneration of the profile surface.
#include "Solids/ProfileChain.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEntityBooleans.h"
#include "AcisGEI/AcisExtrusionFeatures.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisSheetClassify.h"
#include "AcisGEI/AcisSrf.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Dialogs/ColorPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Platform/SysDraw.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/Progress.h"
#include "Solids/SurfaceEntity.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <new>
#include <vector>

namespace {

constexpr int kProfileCurveLink = 77;
constexpr int kMostChainPasses = 1000;
constexpr int16_t kAnchoredProfile = 1;
constexpr int16_t kCoverPlanarEdges = 10;

bool IsChainCurve(const DrawingEntity* entity) {
    return entity && const_cast<DrawingEntity*>(entity)->GetFamily() == kCurveFamily;
}

// A curve's start (t = 0) and end (t = 1); false when it cannot be evaluated.
bool CurveEnds(DrawingEntity* curve, Vec3& start, Vec3& end) {
    auto* c = static_cast<CurveEntity*>(curve);
    return c->Evaluate(1, 0.0, &start, nullptr) && c->Evaluate(1, 1.0, &end, nullptr);
}

bool SameWithin(const Vec3& a, const Vec3& b, double tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

// The ends of every curve of a list, evaluated once: the closure test compares each end with every
// other curve's ends, and evaluating them again for every comparison would make it cubic.
struct CurveEndTable {
    struct Ends {
        DrawingEntity* curve;
        Vec3 start, end;
        bool valid;
    };
    std::vector<Ends> ends;

    explicit CurveEndTable(const DynArray* entities) {
        for (int i = 0; entities && i < entities->GetCount(); ++i) {
            DrawingEntity* entity = EntityAt(entities, i);
            if (!IsChainCurve(entity))
                continue;
            Ends e{entity, {}, {}, false};
            e.valid = CurveEnds(entity, e.start, e.end);
            ends.push_back(e);
        }
    }
    bool Joins(const Vec3& point, const DrawingEntity* self) const {
        for (const Ends& e : ends)
            if (e.curve != self && e.valid &&
                (PointDistance(point, e.start) < kEndsJoin || PointDistance(point, e.end) < kEndsJoin))
                return true;
        return false;
    }
};

void SetChainMark(DrawingEntity* entity, int16_t mark) {
    entity->attributes.linkCount = mark;
}

// The inner list at the index of the chain list, made and appended when it is missing.
DynArray* ChainAt(DynArray* chains, int index) {
    while (chains->GetCount() <= index)
        chains->Append(new DynArray);
    return static_cast<DynArray*>(chains->At(index));
}

// The profile's normal of a chain, stored as the sheet's first direction when one is found.
void StoreChainNormal(const DynArray* chain, SurfaceEntity* sheet) {
    Vec3 normal;
    if (ComputeEntityListNormal(chain, normal))
        sheet->xAxis = normal;
}

// One covered sheet per chain: curve chains and polygons covered into new work sheets (subtype 36),
// surfaces taken as work copies of their own bodies, so that the merge below never changes a surface of
// the drawing. A chain whose cover fails loses only its own sheet (the wrapper has reported it).
void CoverChains(DynArray* chains, int16_t count, std::vector<SurfaceEntity*>& sheets,
                 std::vector<SurfaceEntity*>& copies) {
    for (int16_t k = 0; k < count; ++k) {
        SpinWaitCursor();
        auto* chain = static_cast<DynArray*>(chains->At(k));
        DrawingEntity* first = chain && chain->GetCount() > 0 ? EntityAt(chain, 0) : nullptr;
        if (!first)
            continue;
        const int16_t family = first->GetFamily();
        if (family == kCurveFamily || family == kPolygonKind) {
            auto* sheet = new (std::nothrow) SurfaceEntity;
            if (!sheet)
                continue;
            if (!AcisCoverOrPatch(chain, nullptr, sheet)) {
                delete sheet;
                continue;
            }
            sheet->attributes.subtype = 36;
            StoreChainNormal(chain, sheet);
            sheets.push_back(sheet);
        } else if (family == kSurfaceKind) {
            auto* copy = new (std::nothrow) SurfaceEntity;
            if (!copy)
                continue;
            AcisCopyEntityTo(first, copy, 0);
            if (!copy->body) {
                delete copy;
                continue;
            }
            copy->xAxis = static_cast<SurfaceEntity*>(first)->xAxis;
            sheets.push_back(copy);
            copies.push_back(copy);
        }
    }
}

// A boolean of two work sheets into the first: false when the kernel failed (the wrapper has reported
// it), so that a failed hole or union fails the whole profile instead of being dropped.
bool CombineSheets(SurfaceEntity* blank, SurfaceEntity* tool, int16_t operation) {
    return AcisBooleanEntities(blank, tool, operation, blank) != 0;
}

// The sheets combined into one: inner sheets subtracted from the sheets round them, touching sheets
// united, then whatever is left united; the result given to the target. False, the target untouched, when
// nothing is left or a boolean fails.
bool MergeProfileSheets(const std::vector<SurfaceEntity*>& sheets, SurfaceEntity* target) {
    std::vector<SurfaceEntity*> w(sheets);
    const size_t n = w.size();
    // The hole pass (code 3) subtracts, the touch pass (code 1) unites.
    for (int16_t wanted : {int16_t(3), int16_t(1)}) {
        for (size_t a = 0; a < n; ++a) {
            SpinWaitCursor();
            for (size_t i = 0; i < n && w[a]; ++i) {
                if (i == a || !w[i])
                    continue;
                int16_t code = 0;
                if (!AcisClassifySheetEdges(w[i], w[a], &code) || code != wanted)
                    continue;
                if (!CombineSheets(w[a], w[i], wanted == 3 ? 1 : 0))
                    return false;
                w[i] = nullptr;
            }
        }
    }
    for (size_t a = 0; a < n; ++a) {
        SpinWaitCursor();
        for (size_t i = 0; i < n && w[a]; ++i) {
            if (i == a || !w[i])
                continue;
            if (!CombineSheets(w[a], w[i], 0))
                return false;
            w[i] = nullptr;
        }
    }
    SurfaceEntity* result = nullptr;
    for (size_t a = 0; a < n; ++a)
        if (w[a])
            result = w[a];
    if (!result || !result->body)
        return false;
    AcisTransferEntityIds(target, result, 0);
    AcisCopyEntityTo(result, target, 0);
    if (!target->body)
        return false;
    target->xAxis = result->xAxis;
    return true;
}

// The input's curves chained in one run (from the curve that touches exactly one other), then the
// entities left over, in input order.
void OrderProfileEdges(const DynArray* entities, DynArray* out) {
    ChainCurves(entities, out, 0, kCoverChaining, 1);
    for (int i = 0; i < entities->GetCount(); ++i) {
        void* entity = entities->At(i);
        int index = -1;
        if (!out->Find(entity, &index))
            out->Append(entity);
    }
}

// The rotation that turns direction `from` onto `to` about their cross product; parallel directions give
// no turn, opposite ones a half turn about an axis across them.
Transform& TurnOnto(const Vec3& from, const Vec3& to, Transform& out) {
    Vec3 a, b;
    Vec3(from).Normalize(a);
    Vec3(to).Normalize(b);
    const Vec3 axis = Cross(a, b);
    const double dot = Dot(a, b);
    const Vec3 origin{0, 0, 0};
    if (axis.Length() < 1e-6) {
        out.SetIdentity();
        if (dot > 0)
            return out;
        Vec3 across, second;
        MakePerpendicularAxes(a, across, second);
        return MakeRotationAboutLine(origin, across, 180.0, out);
    }
    const double angle = std::atan2(axis.Length(), dot) * 180.0 / 3.14159265358979323846;
    return MakeRotationAboutLine(origin, axis, angle, out);
}

} // namespace

bool HasJoiningCurve(const Vec3& point, const DynArray* entities, const DrawingEntity* self) {
    return CurveEndTable(entities).Joins(point, self);
}

bool CollectClosedCurves(const DynArray* entities, DynArray* out, bool markOpenEnds) {
    const int count = entities ? entities->GetCount() : 0;
    if (count == 1) {
        DrawingEntity* entity = EntityAt(entities, 0);
        if (!IsChainCurve(entity))
            return true;
        Vec3 start, end;
        if (!CurveEnds(entity, start, end) || PointDistance(start, end) >= kLoneCurveClosed) {
            SetChainMark(entity, 1);
            return false;
        }
        if (out)
            out->Append(entity);
        return true;
    }
    const CurveEndTable table(entities);
    bool open = false;
    for (int i = 0; i < count; ++i) {
        DrawingEntity* entity = EntityAt(entities, i);
        if (!entity)
            continue;
        if (IsChainCurve(entity)) {
            Vec3 start, end;
            if (!CurveEnds(entity, start, end)) {
                open = true;
                SetChainMark(entity, 1);
                continue;
            }
            if (SameWithin(start, end, kSelfClosed)) {
                if (out)
                    out->Append(entity);
                continue;
            }
            const bool startJoins = table.Joins(start, entity);
            const bool endJoins = table.Joins(end, entity);
            if (markOpenEnds) {
                if (!startJoins)
                    DrawOpenEndMarker(start);
                if (!endJoins)
                    DrawOpenEndMarker(end);
            }
            if (!startJoins || !endJoins) {
                open = true;
                SetChainMark(entity, 1);
            } else if (out) {
                out->Append(entity);
            }
        } else if (entity->Kind() == kGroupKind) {
            DynArray members;
            ChainGroupCurves(entity, &members);
            if (!CollectClosedCurves(&members, nullptr, markOpenEnds))
                open = true;
        } else if (out) {
            out->Append(entity);
        }
    }
    return !open;
}

bool CheckProfileClosed(const DynArray* entities, bool markOpenEnds) {
    return CollectClosedCurves(entities, nullptr, markOpenEnds);
}

void DrawOpenEndMarker(const Vec3& point) {
    if (!gCurrentView)
        return;
    // Into the current drawing window; without one, into whatever context is current.
    const bool window = gAppState && gAppState->currentWindow >= 0;
    DrawingContextScope scope(window ? SYS_GetWindowContext(gAppState->currentWindow) : nullptr);
    SYS_SetPen(1, 1, 1);
    if (gPrefsManager && gPrefsManager->colorGroup)
        SYS_SetColorRGB(gPrefsManager->colorGroup->foreground);
    DrawPointSquare(point, 1);
    int32_t x = 0, y = 0;
    gCurrentView->WorldToScreen(point.x, point.y, point.z, &x, &y);
    SYS_DrawLine(x, y - 4, x, y - 8);
    SYS_DrawLine(x + 4, y, x + 8, y);
    SYS_DrawLine(x, y + 4, x, y + 8);
    SYS_DrawLine(x - 4, y, x - 8, y);
}

void SplitIntoChains(const DynArray* curves, int16_t, DynArray* chains, int16_t* count,
                     int16_t startAtFirst) {
    *count = 0;
    DynArray working;
    for (int i = 0; curves && i < curves->GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(curves, i);
        if (!IsChainCurve(entity))
            continue;
        working.Append(entity);
        SetChainMark(entity, 0);
    }
    for (int passes = 0; working.GetCount() > 0;) {
        SpinWaitCursor();
        DynArray* chain = ChainAt(chains, *count);
        DynArray run;
        ChainCurves(&working, &run, startAtFirst, kLoneCurveClosed, 1);
        CollectClosedCurves(&run, chain, false);
        if (chain->GetCount() > 0) {
            for (int i = 0; i < chain->GetCount(); ++i)
                SetChainMark(EntityAt(chain, i), 1);
            ++*count;
        }
        // A run whose curves were neither taken nor marked would come round again for ever.
        for (int i = 0; i < run.GetCount(); ++i)
            SetChainMark(EntityAt(&run, i), 1);
        working.RemoveAll(1);
        for (int i = 0; i < curves->GetCount(); ++i) {
            DrawingEntity* entity = EntityAt(curves, i);
            if (IsChainCurve(entity) && entity->attributes.linkCount == 0)
                working.Append(entity);
        }
        if (working.GetCount() > 0 && ++passes > kMostChainPasses)
            break;
    }
}

bool ChainProfileCurves(const DynArray* entities, SurfaceEntity* target, int32_t* status, int16_t gapMode) {
    if (!entities || !target)
        return false;
    if (target->optionA == kCoverPlanarEdges) {
        DynArray ordered;
        OrderProfileEdges(entities, &ordered);
        if (AcisProfileFaces(&ordered, target))
            return true;
    }
    DynArray chains;
    int16_t count = 0;
    SplitIntoChains(entities, gapMode, &chains, &count, 0);
    for (int i = 0; i < entities->GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(entities, i);
        const int16_t family = entity ? entity->GetFamily() : 0;
        if (family != kPolygonKind && family != kSurfaceKind)
            continue;
        DynArray* chain = ChainAt(&chains, count);
        chain->RemoveAll(1);
        chain->Append(entity);
        ++count;
    }
    bool made = false;
    if (count > 0) {
        std::vector<SurfaceEntity*> sheets, copies;
        CoverChains(&chains, count, sheets, copies);
        made = MergeProfileSheets(sheets, target);
        if (made) {
            target->attributes.subtype = 36;
            if (status)
                *status = 0;
        }
        for (SurfaceEntity* copy : copies)
            delete copy;
        // The work sheets of the covers stay with the drawing, erased and owned, once they were merged.
        for (SurfaceEntity* sheet : sheets) {
            bool copied = false;
            for (SurfaceEntity* copy : copies)
                copied = copied || copy == sheet;
            if (copied)
                continue;
            if (made && gDrawing) {
                sheet->attributes.erased = kErasedUndoable;
                sheet->attributes.ownerState = kOwnerConsumed;
                gDrawing->AddEntity(sheet);
            } else {
                delete sheet;
            }
        }
    }
    for (int i = 0; i < chains.GetCount(); ++i)
        delete static_cast<DynArray*>(chains.At(i));
    return made;
}

bool IsCurveClosed(DrawingEntity* curve) {
    if (!IsChainCurve(curve))
        return false;
    Vec3 start, end;
    return CurveEnds(curve, start, end) && PointDistance(start, end) <= kLoneCurveClosed;
}

bool RegenerateProfileSurface(SurfaceEntity* surface) {
    if (!surface)
        return false;
    DynArray collected;
    DrawingEntity* input = nullptr;
    for (int n = 1; FindLinkedFrom(surface->links, kProfileCurveLink, n, &input); ++n, input = nullptr)
        if (input && input->attributes.erased == kErasedNone)
            collected.Append(input);
    const bool anchored = surface->optionA == kAnchoredProfile && surface->bodyIndex != 0;
    if (anchored) {
        DrawingEntity* owner = nullptr;
        FindLinkedFrom(surface->links, kProfileCurveLink, 1, &owner);
        Vec3 point, normal;
        if (owner && AcisEvalEntityFace(owner, surface->bodyIndex, surface->paramValues[0],
                                        surface->paramValues[1], point, normal)) {
            Transform turn, move, placed, toFoot;
            TurnOnto(surface->xAxis, normal, turn);
            const Vec3 origin{0, 0, 0};
            Vec3 foot;
            ProjectPointToPlane(foot, origin, normal, point);
            const Vec3 from = surface->points && surface->pointCount > 0 ? surface->points[0] : origin;
            move.Translate(move, -from.x, -from.y, -from.z);
            toFoot.Translate(toFoot, foot.x, foot.y, foot.z);
            MultiplyTransforms(placed, move, turn);
            MultiplyTransforms(placed, placed, toFoot);
            surface->xAxis = normal;
            surface->yAxis = normal;
            surface->SetPoints(&foot, 1);
            for (int i = 0; i < collected.GetCount(); ++i) {
                DrawingEntity* entity = EntityAt(&collected, i);
                if (IsChainCurve(entity))
                    entity->Transform(2, placed, nullptr);
            }
        }
    }
    if (!anchored && collected.GetCount() == 0)
        return false;
    int32_t scratch = 0;
    return ChainProfileCurves(&collected, surface, &scratch, 0);
}
