// The surface's display data: its display curves, the faceting of its body into the face list, the facet
// sink and the drawing, with the control net, curvature combs and facet normals of its display flags.
#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisFacets.h"
#include "Curves/CurveEntity.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysGL.h"
#include "Solids/BodyDisplay.h"
#include "Solids/FaceList.h"
#include "Solids/SilhouettesWait.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePointGrid.h"
#include "Views/FacetSettings.h"
#include "Views/RenderOptions.h"
#include "Views/ShadedDisplay.h"
#include "Views/ViewRecord.h"
#include "Views/ViewRedraw.h"

#include <cmath>

namespace {

// The argument of RegenGeometry that refreshes the silhouettes only, when edge curves exist.
constexpr int kSilhouetteRefresh = 1000;
// Bits of the display flags.
constexpr uint8_t kShowCurvatureCombs = 2;
constexpr uint8_t kShowFacetNormals = 4;

// The owners of projections, intersections, sections and split pieces keep their results as entities of
// their own and never have a body: showing one must not rebuild it, which would replace its results (made
// anew on the current layer, so a section's own layer is lost) each time the drawing is shown.
bool KeepsResultsOnly(const SurfaceEntity* surface) {
    switch (surface->attributes.subtype) {
    case 50:
    case 51:
    case 52:
    case 53:
    case 55:
        return true;
    default:
        return false;
    }
}

bool WantsSilhouettes(uint8_t style) {
    return style == 1 || style == 2;
}

} // namespace

DisplayCurveLists ListsOf(SurfaceEntity* surface) {
    return {&surface->edgeCurves, &surface->silhouetteCurves, &surface->isoCurves};
}

void SurfaceEntity::RegenGeometry(int mode, int, int) {
    if (RegenerationOff())
        return;
    // A drawing being opened asks every new entity for its display curves; a surface read with its stored
    // curves shows those as they are, which is what storing them is for.
    if (SilhouettesWaiting() && displayState == kSurfaceDisplayBuilt &&
        (edgeCurves.GetCount() > 0 || isoCurves.GetCount() > 0 || silhouetteCurves.GetCount() > 0))
        return;
    displayState = kSurfaceDisplayBuilt;
    if (!body && bodyState != kSurfaceBodyLost && !KeepsResultsOnly(this)) {
        Regenerate();
        displayState = kSurfaceDisplayBuilt;
    }
    DisplayCurveSize size(this);
    if (mode != kSilhouetteRefresh || edgeCurves.GetCount() == 0) {
        DeleteDisplayCurves(edgeCurves);
        const Vec3 none{0, 0, 0};
        AcisBodyCurves(this, 0, none, none, &edgeCurves, nullptr);
        RegenDisplayCurvePoints(edgeCurves, 0, mode, size);
        DeleteDisplayCurves(isoCurves);
        AcisMakeIsoCurves(this, isoLinesU, isoLinesV, &isoCurves);
        RegenDisplayCurvePoints(isoCurves, 0, mode, size);
        RegenDisplayCurvePoints(silhouetteCurves, 0, mode, size);
    }
    const uint8_t style = GetDisplayStyle();
    if (WantsSilhouettes(style) && gCurrentView) {
        // A view whose silhouettes took more than two seconds keeps the ones it has until asked again.
        if (style == 2 && silhouetteTicks > kSlowSilhouetteTicks)
            return;
        DeleteDisplayCurves(silhouetteCurves);
        const uint32_t before = SYS_GetTicks(nullptr);
        AcisBodyCurves(this, 1, gCurrentView->eye, gCurrentView->ref, nullptr, &silhouetteCurves);
        RegenDisplayCurvePoints(silhouetteCurves, 0, mode, size);
        silhouetteTicks = SYS_GetTicks(nullptr) - before;
        // Silhouettes can reach beyond the edges: the extents are measured again with them.
        if (mode == kSilhouetteRefresh)
            UpdateExtents(17);
    } else if (!WantsSilhouettes(style)) {
        DeleteDisplayCurves(silhouetteCurves);
    }
    viewStamp = CurrentViewStamp();
}

void SurfaceEntity::EnsureCurveLists() {
    // A command's preview draws the curves as they are.
    if (gAppState && gAppState->keepDisplayCurves)
        return;
    if (edgeCurves.GetCount() == 0 && silhouetteCurves.GetCount() == 0)
        RegenGeometry(kSilhouetteRefresh, 0, 0);
    else if (WantsSilhouettes(GetDisplayStyle()) && viewStamp != CurrentViewStamp())
        RegenGeometry(kSilhouetteRefresh, 0, 0);
}

int16_t SurfaceEntity::EnsureDisplayData() {
    if (RegenerationOff())
        return 1;
    if (displayState == kSurfaceDisplayBuilt)
        return 1;
    if (displayState != kSurfaceDisplayNotBuilt)
        return 0;
    if (!body) {
        if (KeepsResultsOnly(this))
            return 0;
        Regenerate();
        if (!body)
            return 0;
    }
    RegenGeometry(1, 0, 0);
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    return 1;
}

// --- Facets ---

int16_t SurfaceEntity::FreeFacets() {
    FreeFlatFacets();
    if (faceList)
        faceList->FreeFacetData();
    facetMode = 1;
    return 1;
}

bool SurfaceEntity::Facet() {
    if (facetMode == 0 && faceList && faceList->GetFaceCount() > 0)
        return false;
    FacetSettings settings;
    int16_t grid = 0;
    FacetSettingsFor(this, facetMode, settings, grid);
    if (!faceList)
        faceList = new FaceListClass;
    if (AcisFacetEntity(this, settings, 0, grid) <= 0) {
        FreeFacets();
        return false;
    }
    facetMode = 0;
    return true;
}

int16_t SurfaceEntity::BeginFace(int32_t faceId, int pointCapacity, int facetCapacity, int normalCapacity) {
    FreeFlatFacets();
    if (!faceList)
        faceList = new FaceListClass;
    faceList->BeginFace(faceId, pointCapacity, normalCapacity, facetCapacity);
    return 1;
}

int SurfaceEntity::AddPoint(int32_t faceId, const Vec3f& point, int* index) {
    const int at = faceList ? faceList->AddPoint(faceId, point) : 0;
    if (index)
        *index = at;
    return at;
}

int SurfaceEntity::AddPointXYZ(int32_t faceId, double x, double y, double z, int* index) {
    const int at = faceList ? faceList->AddPointXYZ(faceId, x, y, z) : 0;
    if (index)
        *index = at;
    return at;
}

int SurfaceEntity::AddNormal(int32_t faceId, const Vec3f& normal, int* index) {
    const int at = faceList ? faceList->AddNormal(faceId, normal) : 0;
    if (index)
        *index = at;
    return at;
}

void SurfaceEntity::AddFacet(int32_t faceId, const int32_t* pointIndices, const int32_t* normalIndices) {
    if (faceList)
        faceList->AddFacet(faceId, pointIndices, normalIndices);
}

// --- Drawing ---

void SurfaceEntity::Draw(int mode) {
    const int render = CurrentDrawingMode();
    // The hidden-line modes draw the hidden-line picture, not the surfaces.
    if (render == 7 || render == 8)
        return;
    if (attributes.selected && mode == kDrawNormal)
        mode = kDrawHighlight;
    bool marked = false;
    if (vertexMarkCount > 0 &&
        (vertexMarks[0].kind == kMarkPickedEdge || vertexMarks[0].kind == kMarkPickedFace)) {
        marked = true;
        if (mode != 4)
            mode = kDrawNormal;
    }
    if (bodyState != kSurfaceBodyLost && !EnsureDisplayData())
        return;
    EnsureCurveLists();
    // A transparent surface draws its faces after its curves, so that the curves show through them.
    const bool transparent = displayOption != 0 && gRenderOptions && gRenderOptions->UseTransparency;
    if (IsShadedMode(render) && !transparent)
        DrawEntityShaded(this, render);
    ApplyDepthOffset(0, render);
    SetEntityDrawPen(this, mode, nullptr);
    if (marked)
        HighlightMarkedDisplayCurves(this, ListsOf(this));
    if (gRenderOptions && gRenderOptions->FacetEdges) {
        DrawFacetEdges(faceList);
    } else {
        if (transparent)
            SYS_GLSetTransparency(1);
        DrawDisplayCurves(marked ? kDrawNormal : mode);
        if (transparent)
            SYS_GLSetTransparency(0);
    }
    ApplyDepthOffset(1, render);
    if (transparent && IsShadedMode(render))
        DrawEntityShaded(this, render);
    if (transparent && gTransparentPass != 1)
        SYS_GLSetTransparency(1);
    if (attributes.displayFlags & kShowControlPoints) {
        DrawControlNet(mode);
        SetEntityDrawPen(this, mode, nullptr);
        DrawVertexHandles(2, mode);
    }
    // Selected entities show by grips unless the preferences show them by colour.
    if (!HighlightByColor() && (mode == kDrawHighlight || mode == -kDrawHighlight || attributes.selected))
        DrawEntityGrips(this, mode);
    if (vertexMarkCount > 0)
        DrawVertexMarks(this, mode);
    if (attributes.displayFlags & kShowCurvatureCombs)
        DrawCurvatureCombs(mode);
    if (attributes.displayFlags & kShowFacetNormals)
        DrawFacetNormals(mode);
}

void SurfaceEntity::DrawDisplayCurves(int mode) {
    // The curves take the surface's selection unless its marks chose which of them are highlighted.
    const bool marked = vertexMarkCount > 0 &&
                        (vertexMarks[0].kind == kMarkPickedEdge || vertexMarks[0].kind == kMarkPickedFace);
    ::DrawDisplayCurves(this, &vertexCache, ListsOf(this), mode, !marked, false);
}

void SurfaceEntity::DrawControlNet(int mode) {
    if (!controlGrid || controlGrid->countU <= 0 || controlGrid->countV <= 0)
        return;
    const int32_t countU = controlGrid->countU, countV = controlGrid->countV;
    // The net follows the entity's points while they are being moved; the grid's own otherwise.
    const Vec3* net = points && pointCount >= countU * countV ? points : controlGrid->controlPoints;
    if (!net)
        return;
    SetEntityDrawPen(this, mode, nullptr);
    const bool openGL = gAppState && gAppState->directDraw && !gAppState->printing;
    if (openGL)
        SYS_GLSetLineStipple(1);
    for (int32_t u = 0; u < countU; ++u)
        for (int32_t v = 0; v + 1 < countV; ++v) {
            const Vec3* segment = net + size_t(u) * countV + v;
            if (openGL) {
                SYS_GLDrawPolyline(segment, 2);
            } else if (gCurrentView) {
                int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                gCurrentView->WorldToScreen(segment[0].x, segment[0].y, segment[0].z, &x0, &y0);
                gCurrentView->WorldToScreen(segment[1].x, segment[1].y, segment[1].z, &x1, &y1);
                SYS_DrawDottedLine(x0, y0, x1, y1);
            }
        }
    if (openGL)
        SYS_GLSetLineStipple(0);
    if (gAppState)
        gAppState->somethingDrawn = 1;
}

void SurfaceEntity::DrawCurvatureCombs(int mode) {
    for (DynArray* curves : {&edgeCurves, &isoCurves})
        for (int i = 0; i < curves->GetCount(); ++i)
            DisplayCurveAt(*curves, i)->DrawCurvatureComb(mode);
}

void SurfaceEntity::DrawFacetNormals(int) {
    if (facetMode != 0 || !faceList || faceList->GetFaceCount() == 0)
        Facet();
    DrawFaceListNormals(faceList);
}
