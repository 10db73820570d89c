// Picking and drawing a solid: its faces, edges, display curves and vertices, shaded faces with the
// edges and silhouettes over them, highlighted sub-items, facet outlines and normals.
#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Dialogs/EdgePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/PolylineDrawing.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Platform/SysGL.h"
#include "Solids/BodyDisplay.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Solids/SurfaceEntity.h"
#include "Views/RenderOptions.h"
#include "Views/ShadedDisplay.h"
#include "Views/ViewRecord.h"
#include "Views/ViewRedraw.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

constexpr int kMostPickedItems = 1000;
constexpr int kLinkContainerMember = 115;
constexpr int kMarkDrawnEdge = 8;
// Display flags of the entity that the solid draws with.
constexpr uint8_t kDrawVertexHandles = 1;
constexpr uint8_t kDrawFacetNormals = 4;

DisplayCurveLists ListsOf(SolidEntity* solid) {
    return {&solid->edgeCurves, &solid->silhouetteCurves, &solid->isoCurves};
}

} // namespace

int16_t SolidEntity::PickFaces(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!SurfaceEntity::PickEdgeCurves(this, request, box, record))
        return 0;
    const auto* ids = faceIds.GetCount() > 0 ? static_cast<const int32_t*>(faceIds.At(0)) : nullptr;
    return PickFacesOfHitEdges(this, edgeCurves, ids, faceIds.GetCount(), kMostPickedItems, false, record) > 0
               ? 1
               : 0;
}

int16_t SolidEntity::PickEdges(SelectRequest* request, PickBox* box, PickRecord* record) {
    PickRecord scratch;
    int16_t picked = 0;
    for (int i = 0; i < edgeCurves.GetCount() && picked < kMostPickedItems; ++i) {
        CurveEntity* curve = DisplayCurveAt(edgeCurves, i);
        if (!DisplayCurveHit(curve, request, box, &scratch))
            continue;
        AddPickCandidate(record, this, curve->edgeId, scratch.hitPoints[0], nullptr, kPickEdge);
        AddVertexMark(curve->edgeId, kMarkPickedEdge);
        ++picked;
    }
    return picked;
}

int16_t SolidEntity::PickCurves(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!(request->partFlags & 0x2a))
        return 0;
    if (edgeCurves.GetCount() == 0 && silhouetteCurves.GetCount() == 0 && isoCurves.GetCount() == 0)
        EnsureDisplayCurves();
    return PickDisplayCurves(this, ListsOf(this), request, box, record, true, false);
}

int16_t SolidEntity::PickVertex(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!(request->partFlags & 1))
        return 0;
    return AcisPickVertexOfBody(this, request, box, record);
}

int16_t SolidEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!request || !box || !record)
        return 0;
    if (!RegenerationFailed() && !EnsureBody())
        return 0;
    const int32_t bits = request->partFlags;
    const bool itemPick = bits != 0;
    // A point pick sets the record's test flag before asking: it picks the items under the cursor. A
    // window selection clears it and takes the faces whose edges the window holds.
    const bool subItems = record->testFlag != 0;
    int16_t hit = 0;
    if (itemPick && body) {
        if (!subItems) {
            if (bits & 4)
                hit = PickFaces(request, box, record);
            else if (bits & 2)
                hit = PickEdges(request, box, record);
            else {
                hit = PickSolidFacets(this, request, box, record);
                if (!hit)
                    hit = PickCurves(request, box, record);
            }
        } else {
            if (!hit && (bits & 1))
                hit = PickVertex(request, box, record);
            if (!hit && (bits & 0x22))
                hit = PickCurves(request, box, record);
            if (!hit && (bits & 0x2c))
                hit = PickSolidFacets(this, request, box, record);
            // Without facets the kernel picks the body's faces itself.
            if (!hit && (bits & 0x2c) && (!faceList || faceList->GetFaceCount() == 0))
                hit = AcisPickBodyParts(this, request, box, record, 0);
            if (hit && !(bits & 0x28) && (record->pickKind == kPickEdge || record->pickKind == kPickFace))
                for (int32_t i = 0; i < record->hitCount && i < record->HitCapacity(); ++i)
                    AddVertexMark(record->hitItems[size_t(i)], record->pickKind);
        }
    }
    if (!hit && request->segmentHits && !(bits & 6) && IsPrimitive())
        hit = PickVertices(this, request, box, record);
    return hit;
}

// --- Drawing ---

void SolidEntity::HighlightMarkedItems(int) {
    HighlightMarkedDisplayCurves(this, ListsOf(this));
}

void SolidEntity::DrawDisplayCurves(int mode, bool followSelection) {
    ::DrawDisplayCurves(this, &vertexCache, ListsOf(this), mode, followSelection, false);
}

DrawingEntity* SolidEntity::FindLinkedEdgeCurve(int32_t edgeId) {
    SolidEntity* holder = FindHistorySolidWithId(this, edgeId, 2);
    if (!holder || holder == this)
        return nullptr;
    if (holder->edgeCurves.GetCount() == 0)
        holder->RegenGeometry(1, 0, 0);
    for (int i = 0; i < holder->edgeCurves.GetCount(); ++i)
        if (DisplayCurveAt(holder->edgeCurves, i)->edgeId == edgeId)
            return DisplayCurveAt(holder->edgeCurves, i);
    return nullptr;
}

void SolidEntity::DrawMarkedEdges(int) {
    const RgbColor colour = DisplayCurveColour(this);
    for (int32_t m = 0; m < vertexMarkCount; ++m) {
        if (vertexMarks[m].kind != kMarkDrawnEdge)
            continue;
        DrawingEntity* curve = FindLinkedEdgeCurve(vertexMarks[m].vertex);
        if (!curve)
            continue;
        curve->attributes.displayFlags = 0;
        curve->attributes.lineAttributes = attributes.lineAttributes;
        curve->attributes.layer = attributes.layer;
        curve->DrawingEntity::SetColor(colour);
        ApplyDepthOffset(4, CurrentDrawingMode());
        curve->Draw(kDrawHighlight);
        ApplyDepthOffset(5, CurrentDrawingMode());
    }
}

void SolidEntity::DrawFacetEdges() {
    ::DrawFacetEdges(faceList);
}

void SolidEntity::DrawFacetNormals() {
    if (facetMode != 0 || !faceList || faceList->GetFaceCount() == 0)
        Facet();
    DrawFaceListNormals(faceList);
}

void SolidEntity::DrawLinkedItems(int mode) {
    const int memberMode = attributes.selected && mode == kDrawNormal ? kDrawHighlight : mode;
    for (const EntityLink* node = links; node; node = node->next) {
        DrawingEntity* member = node->other;
        if (node->kind != kLinkContainerMember || node->end != 1 || !member || member->GetFamily() != 1 ||
            member->IsErased() || member->attributes.ownerState != 0)
            continue;
        member->Draw(memberMode);
    }
}

void SolidEntity::Draw(int mode) {
    const int render = CurrentDrawingMode();
    if (attributes.subtype == 237) {
        ApplyDepthOffset(4, render);
        DrawLinkedItems(mode);
        ApplyDepthOffset(5, render);
        return;
    }
    if (render == 7 || render == 8)
        return;
    if (attributes.selected && mode == kDrawNormal)
        mode = kDrawHighlight;
    bool marked = false;
    if (vertexMarkCount > 0 && mode != 4 &&
        (vertexMarks[0].kind == kMarkPickedEdge || vertexMarks[0].kind == kMarkPickedFace)) {
        mode = kDrawNormal;
        marked = true;
    }
    if (!RegenerationFailed() && !EnsureBody())
        return;
    // A transparent solid draws its faces after its curves, so that the curves show through them.
    const bool transparent = displayOption != 0 && gRenderOptions && gRenderOptions->UseTransparency;
    if (IsShadedMode(render) && !transparent)
        DrawEntityShaded(this, render);
    ApplyDepthOffset(0, render);
    SetEntityDrawPen(this, mode, nullptr);
    if (marked)
        HighlightMarkedItems(mode);
    if (gRenderOptions && gRenderOptions->FacetEdges)
        DrawFacetEdges();
    EnsureDisplayCurves();
    // The blended pass draws a transparent solid: its curves are drawn solid, writing depth, and its
    // faces blended over what lies behind them, with the current alpha.
    if (transparent)
        SYS_GLSetTransparency(1);
    DrawDisplayCurves(mode, !marked);
    DrawMarkedEdges(mode);
    if (transparent)
        SYS_GLSetTransparency(0);
    ApplyDepthOffset(1, render);
    if (transparent && IsShadedMode(render))
        DrawEntityShaded(this, render);
    // Drawn outside the blended pass, the solid leaves blending off as it found it.
    if (transparent && gTransparentPass != 1)
        SYS_GLSetTransparency(1);
    if (attributes.displayFlags & kDrawFacetNormals)
        DrawFacetNormals();
    if (attributes.displayFlags & kDrawVertexHandles) {
        SetEntityDrawPen(this, mode, nullptr);
        DrawVertexHandles(2, mode);
    }
    if (!HighlightByColor() && (mode == 10 || mode == -10 || attributes.selected))
        DrawEntityGrips(this, mode);
    if (vertexMarkCount > 0)
        DrawVertexMarks(this, mode);
    DrawFrameAxes(mode);
}
