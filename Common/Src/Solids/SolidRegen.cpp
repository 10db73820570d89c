// Regenerating a solid and keeping its caches: the body, the display curves, the facets and the extents.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisFacets.h"
#include "AcisGEI/AcisId.h"
#include "Curves/CurveEntity.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "Model/SnapManager.h"
#include "Platform/SysEvents.h"
#include "Solids/BodyDisplay.h"
#include "Solids/FaceList.h"
#include "Solids/SilhouettesWait.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Solids/SolidRegeneration.h"
#include "Solids/SolidServices.h"
#include "Views/FacetSettings.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The application's regeneration notice: 1 while and after a solid regenerates, 0 when what it is made
// from could not be brought up to date.
void SetRegenerationNotice(uint8_t value) {
    if (gAppState)
        gAppState->regenerationState = value;
}

// The display curves of the solid's body for the regeneration mode: the edges and iso lines (kept when
// mode 1000 finds edges), and the silhouettes for the current view. While a drawing opens without a
// view the silhouettes wait for the first view, and no view's eye is taken.
void MakeDisplayCurves(SolidEntity& solid, int mode, bool opening) {
    DisplayCurveSize size(&solid);
    if (mode != 1000 || solid.edgeCurves.GetCount() == 0) {
        solid.ClearEdgeCurves();
        const Vec3 none{0, 0, 0};
        if (!AcisBodyCurves(&solid, 0, none, none, &solid.edgeCurves, nullptr))
            return;
        RegenDisplayCurvePoints(solid.edgeCurves, 0, mode, size);
        solid.ClearIsoCurves();
        AcisMakeIsoCurves(&solid, solid.isoU, solid.isoV, &solid.isoCurves);
        RegenDisplayCurvePoints(solid.isoCurves, 0, mode, size);
    }
    const bool anyCurves = solid.edgeCurves.GetCount() > 0 || solid.isoCurves.GetCount() > 0;
    if (solid.GetDisplayStyle() == 0 && anyCurves) {
        solid.ClearSilhouetteCurves();
    } else if (opening && anyCurves) {
        // A drawing being opened: the first view makes them for its own eye. No view's stamp is 0, so
        // that any view finds them out of date.
        solid.ClearSilhouetteCurves();
    } else if (!(solid.GetDisplayStyle() == 2 && solid.silhouetteTicks > kSlowSilhouetteTicks && anyCurves)) {
        solid.ClearSilhouetteCurves();
        const ViewRecord* view = opening ? nullptr : gCurrentView;
        const Vec3 eye = view ? view->eye : Vec3{0, 0, 1};
        const Vec3 target = view ? view->ref : Vec3{0, 0, 0};
        const uint32_t before = SYS_GetTicks(nullptr);
        if (!AcisBodyCurves(&solid, 1, eye, target, nullptr, &solid.silhouetteCurves))
            return;
        RegenDisplayCurvePoints(solid.silhouetteCurves, 0, mode, size);
        solid.silhouetteTicks = SYS_GetTicks(nullptr) - before;
        // Silhouettes reach beyond the edges (a sphere's only edge is its seam): measured again, the
        // solid's extents have the drawing's measured again too.
        if (mode == 1000)
            solid.UpdateExtents(17);
    }
    solid.silhouetteViewStamp = opening ? 0 : CurrentViewStamp();
}

} // namespace

void SolidEntity::ClearEdgeCurves() {
    DeleteDisplayCurves(edgeCurves);
}

void SolidEntity::ClearSilhouetteCurves() {
    DeleteDisplayCurves(silhouetteCurves);
}

void SolidEntity::ClearIsoCurves() {
    DeleteDisplayCurves(isoCurves);
}

void SolidEntity::ClearDisplayData() {
    curvesWaiting = false;
    ClearEdgeCurves();
    ClearSilhouetteCurves();
    ClearIsoCurves();
}

void SolidEntity::FreeLegacyFacets() {
    FreeDisplayCaches(vertexCache, analysisArrays);
    legacyFacetWord = 0;
}

int16_t SolidEntity::FreeFacets() {
    if (faceList)
        faceList->FreeFacetData();
    FreeLegacyFacets();
    facetMode = 1;
    return 1;
}

int16_t SolidEntity::BeginFacets(int32_t faceId, int pointCapacity, int polygonCapacity, int normalCapacity) {
    FreeLegacyFacets();
    if (!faceList)
        faceList = new FaceListClass;
    faceList->BeginFace(faceId, pointCapacity, normalCapacity, polygonCapacity);
    return 1;
}

int SolidEntity::AddFacetPoint(int32_t faceId, const double* point, int* index) {
    const int at = faceList ? faceList->AddPointXYZ(faceId, point[0], point[1], point[2]) : 0;
    if (index)
        *index = at;
    return at;
}

void SolidEntity::FacetSettingsNow(FacetSettings& settings, int16_t& grid) {
    FacetSettingsFor(this, facetMode, settings, grid);
}

bool SolidEntity::Facet() {
    if (facetMode == 0 && faceList && faceList->GetFaceCount() > 0)
        return false;
    FacetSettings settings;
    int16_t grid = 0;
    FacetSettingsNow(settings, grid);
    if (!faceList)
        faceList = new FaceListClass;
    if (AcisFacetEntity(this, settings, 0, grid) <= 0) {
        FreeFacets();
        return false;
    }
    facetMode = 0;
    DrawingEntity::UpdateExtents(17);
    return true;
}

void SolidEntity::SetResolutionLevel(int level) {
    DrawingEntity::SetResolutionLevel(level);
    facetMode = 1;
    RegenGeometry(1, 0, 0);
    FreeFacets();
}

int16_t SolidEntity::UpdateIdLists(bool renumber) {
    // Without a body there is nothing to number or collect: the stored lists stay for the body to come.
    if (!body)
        return 1;
    if (renumber) {
        AcisApplyEntityIds(this, kIdFaces, &faceIds);
        AcisApplyEntityIds(this, kIdEdges, &edgeIds);
    }
    AcisCollectIds(this, kIdFaces, &faceIds);
    AcisCollectIds(this, kIdEdges, &edgeIds);
    return 1;
}

int16_t SolidEntity::CopyBodyFromOwner() {
    if (!(solidFlags & kSolidBodyFromOwner))
        return -1;
    SolidEntity* owner = FindHistoryPredecessor(this);
    if (owner && owner->attributes.subtype == 205)
        owner = FindHistoryPredecessor(owner);
    if (!owner)
        return 0;
    AcisCopyEntityTo(owner, this, 0);
    return 1;
}

int16_t SolidEntity::RegenerateResult() {
    if (attributes.subtype != 53)
        return -1;
    DrawingEntity* maker = nullptr;
    if (FindLinkedFrom(links, kLinkResultSolid, 1, &maker) && maker) {
        DrawingEntity* top = FindTopSolid(maker, false);
        // A top solid that has no body (yet) has nothing to give.
        if (!top || top->Kind() != 4 || !static_cast<SolidEntity*>(top)->body)
            return 0;
        AcisCopyEntityTo(top, this, 0);
        return 1;
    }
    // Nothing carries this result any more: it goes, kept for undo, and what it fed is shown again.
    RefreshLinkedEntities(this);
    attributes.erased = kErasedUndoable;
    return 1;
}

void SolidEntity::UpdateResultSolid() {
    if (attributes.subtype == 53)
        return;
    auto* result = static_cast<SolidEntity*>(GetResultSolid(this, false));
    if (!result || result == this)
        return;
    MarkDependentsDirty(0, result, 0);
    if (FindTopSolid(this) == this) {
        result->RegenerateResult();
        result->attributes.dirty = 0;
    } else {
        result->attributes.dirty = 1;
    }
}

int16_t SolidEntity::Regenerate() {
    if (RegenerationOff())
        return 1;
    const uint8_t ownerState = attributes.ownerState;
    attributes.ownerState = 1; // not pickable while it is rebuilt
    SetRegenerationNotice(1);
    const bool hadBody = body != nullptr;
    regenState = kRegenRunning;
    if (!RegenerateInputs(this)) {
        SetRegenerationNotice(0);
        attributes.ownerState = ownerState;
        return 0;
    }
    FreeLegacyFacets();
    const int subtype = attributes.subtype;
    if (subtype != 53 && subtype != 205 && !(solidFlags & kSolidBodyFromOwner))
        MatchReferenceGeometry();

    int16_t result = -1;
    if (solidFlags & kSolidBodyFromOwner)
        result = CopyBodyFromOwner();
    if (result == -1)
        result = RegeneratePrimitive(this);
    if (result == -1)
        result = RegenerateSweptProfile(this);
    if (result == -1)
        result = RegenerateBlendOrLocalFeature(this);
    if (result == -1)
        result = RegenerateResult();
    if (result == -1)
        result = RegenerateFeature(this);
    if (result == -1)
        result = 1; // a subtype nothing rebuilds keeps its body

    if (result > 0) {
        solidFlags &= uint8_t(~kSolidRegenFailed);
        ClearDisplayData();
        UpdateIdLists(!hadBody);
        delete extents;
        extents = nullptr;
        if (subtype != 205)
            MarkDependentsDirty(0, this, 1);
        attributes.dirty = 0;
        regenState = kRegenIdle;
        UpdateResultSolid();
        RecordReferenceGeometry();
        attributes.linkCount = 1; // the redraw mark: regenerated since the drawing's pass began
        attributes.ownerState = ownerState;
        SetRegenerationNotice(1);
        return result;
    }
    attributes.ownerState = ownerState;
    MarkDependentsDirty(0, this, 0);
    attributes.dirty = 0;
    solidFlags |= kSolidRegenFailed;
    if (body)
        regenState = kRegenIdle;
    SetRegenerationNotice(1);
    return 0;
}

int16_t SolidEntity::EnsureBody() {
    MakeWaitingCurves();
    const int subtype = attributes.subtype;
    if (RegenerationOff() || subtype == 205 || subtype == 237 || regenState != kRegenIdle)
        return 1;
    if (!body) {
        const int16_t result = Regenerate();
        if (result <= 0)
            return 0;
        if (!body)
            return result;
    }
    RegenGeometry(1, 0, 0);
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    return 1;
}

void SolidEntity::RegenGeometry(int mode, int, int) {
    if (RegenerationOff())
        return;
    regenState = kRegenCurvesCurrent;
    if (!body && !RegenerationFailed() && attributes.subtype != 205) {
        Regenerate();
        regenState = kRegenCurvesCurrent;
    }
    const bool opening = !gCurrentView && SilhouettesWaiting();
    if (mode == 1 && opening && body && !RegenerationFailed()) {
        // A drawing being opened, that no view shows yet: the edge and iso curves wait for the solid's
        // first use (a view drawing it, a pick, a measure, a move), which makes them as they would be now.
        // A solid marked failed is drawn and picked without asking for its body: it makes them at once.
        ClearDisplayData();
        curvesWaiting = true;
        silhouetteViewStamp = CurrentViewStamp();
        return;
    }
    MakeDisplayCurves(*this, mode, opening);
}

void SolidEntity::MakeWaitingCurves() {
    if (!curvesWaiting)
        return;
    curvesWaiting = false;
    MakeDisplayCurves(*this, 1, true);
}

void SolidEntity::EnsureDisplayCurves() {
    MakeWaitingCurves();
    if (gAppState && gAppState->keepDisplayCurves)
        return;
    if (edgeCurves.GetCount() == 0 && silhouetteCurves.GetCount() == 0)
        RegenGeometry(1000, 0, 0);
    else if (GetDisplayStyle() != 0 && silhouetteViewStamp != CurrentViewStamp())
        RegenGeometry(1000, 0, 0);
}

void SolidEntity::UpdateExtents(int flags) {
    // Without a view nothing is measured, so waiting curves are not made for it.
    if (gCurrentView)
        MakeWaitingCurves();
    if (!RegenerationFailed() && regenState == kRegenIdle)
        EnsureBody();
    for (DynArray* curves : {&edgeCurves, &silhouetteCurves, &isoCurves})
        for (int i = 0; i < curves->GetCount(); ++i)
            (*static_cast<DrawingEntity**>(curves->At(i)))->UpdateExtents(flags);
    if (regenState != kRegenKeepExtents)
        DrawingEntity::UpdateExtents(flags);
}

void SolidEntity::AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) {
    MakeWaitingCurves();
    if (!RegenerationFailed() && regenState == kRegenIdle)
        EnsureBody();
    DrawingEntity::AccumulateExtents(mode, minimum, maximum);
    if (IsPrimitive() && (attributes.displayFlags & 1))
        for (int32_t i = 0; points && i < pointCount; ++i) {
            minimum.Set(std::fmin(minimum.x, points[i].x), std::fmin(minimum.y, points[i].y),
                        std::fmin(minimum.z, points[i].z));
            maximum.Set(std::fmax(maximum.x, points[i].x), std::fmax(maximum.y, points[i].y),
                        std::fmax(maximum.z, points[i].z));
        }
    bool any = false;
    if (attributes.subtype != 244)
        for (DynArray* curves : {&edgeCurves, &silhouetteCurves, &isoCurves})
            for (int i = 0; i < curves->GetCount(); ++i) {
                (*static_cast<DrawingEntity**>(curves->At(i)))->AccumulateExtents(mode, minimum, maximum);
                any = true;
            }
    if (!any && body)
        AcisGetEntityBox(this, 1, minimum, maximum);
}

int16_t SolidEntity::RegenerateForSave() {
    if (attributes.subtype == 53)
        return 1;
    if (attributes.subtype != 205 && (!body || attributes.dirty) && Regenerate() <= 0)
        return 0;
    for (int n = 1;; ++n) {
        DrawingEntity* maker = nullptr;
        if (!FindLinkedFrom(links, kLinkAnyKind, n, &maker) || !maker)
            break;
        if (maker->Kind() != 4)
            continue;
        auto* solid = static_cast<SolidEntity*>(maker);
        const bool needed = solid->attributes.subtype == 205
                                ? (!body || attributes.dirty || solid->attributes.dirty)
                                : (!solid->body || solid->attributes.dirty);
        if (!needed)
            continue;
        if (!solid->RegenerateForSave() || solid->Regenerate() <= 0)
            return 0;
    }
    return 1;
}
