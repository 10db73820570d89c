// Picking and drawing a solid: its faces, edges, display curves and vertices, shaded faces with the
// edges and silhouettes over them, highlighted sub-items, facet outlines and normals.
#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/CurveEntity.h"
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
#include "Views/RenderOptions.h"
#include "Views/ShadedDisplay.h"
#include "Views/ViewRecord.h"
#include "Views/ViewRedraw.h"

#include <algorithm>

namespace {

// PickFaces and PickEdges stop once they have added this many items; the limit also keeps the edge
// count within int16_t.
constexpr int kMostPickedItems = 1000;
constexpr int kLinkContainerMember = 115;
// Kinds of vertex mark. The mark's vertex field holds an edge id for kinds 5 and 8 and a face id
// for kind 6, so the kind must be tested before the number is compared with anything.
constexpr int kMarkEdge = 5;
constexpr int kMarkFace = 6;
constexpr int kMarkDrawnEdge = 8;
// Display flags of the entity that the solid draws with.
constexpr uint8_t kDrawVertexHandles = 1;
constexpr uint8_t kDrawFacetNormals = 4;

// At gives the address of the list's slot, so one more dereference yields the curve. The downcast
// is unchecked: the lists passed here must hold nothing but CurveEntity objects.
CurveEntity* CurveAt(const DynArray& curves, int i) {
    return static_cast<CurveEntity*>(*static_cast<DrawingEntity**>(curves.At(i)));
}

// Without render options the drawing mode counts as 1, so callers need no null test of their own.
int RenderMode() {
    return gRenderOptions ? gRenderOptions->DrawingMode : 1;
}

// A curve's hit test: a polyline by its segments, any other curve by its display points.
bool CurveHit(CurveEntity* curve, SelectRequest* request, PickBox* box, PickRecord* scratch) {
    // One scratch record serves a whole loop over curves. Resetting it here keeps an earlier
    // curve's hit points out of this curve's result.
    ResetPickRecord(*scratch);
    return curve->Kind() == 9 ? PickSegments(curve, request, box, scratch) != 0
                              : PickSecondaryPoints(curve, request, box, scratch) != 0;
}

} // namespace

// Works in two passes. The first tests each edge curve once and stores the outcome on the curve;
// the second picks a face only when every curve naming it was hit. A face bounded by four curves
// of which three were hit is not picked. An edge shared by two faces counts for both without a
// second test.
int16_t SolidEntity::PickFaces(SelectRequest* request, PickBox* box, PickRecord* record) {
    PickRecord scratch;
    bool any = false;
    for (int i = 0; i < edgeCurves.GetCount(); ++i) {
        CurveEntity* curve = CurveAt(edgeCurves, i);
        const bool hit = CurveHit(curve, request, box, &scratch);
        // spareByte only carries the result to the second pass. It is written for every curve
        // before any is read, so its old value does not matter.
        curve->attributes.spareByte = hit ? 1 : 0;
        any = any || hit;
    }
    // With no curve hit, no face can qualify, so the second pass is skipped.
    if (!any)
        return 0;
    int picked = 0;
    for (int f = 0; f < faceIds.GetCount() && picked < kMostPickedItems; ++f) {
        const int32_t id = *static_cast<const int32_t*>(faceIds.At(f));
        // all starts true, so a face that no curve names would pass unless bounded were tested as
        // well.
        bool bounded = false, all = true;
        Vec3 at{0, 0, 0};
        for (int i = 0; i < edgeCurves.GetCount() && all; ++i) {
            CurveEntity* curve = CurveAt(edgeCurves, i);
            if (curve->firstFaceId != id && curve->secondFaceId != id)
                continue;
            bounded = true;
            all = curve->attributes.spareByte != 0;
            // The pick position is the first point of the last bounding curve that has points; it
            // stays at the origin if none has.
            if (curve->points && curve->pointCount > 0)
                at = curve->points[0];
        }
        if (!bounded || !all)
            continue;
        AddPickCandidate(record, this, id, at, nullptr, kPickFace);
        AddVertexMark(id, kMarkFace);
        ++picked;
    }
    return picked > 0 ? 1 : 0;
}

// Unlike PickFaces, this returns the number of edges added, since each hit edge becomes a
// candidate of its own.
int16_t SolidEntity::PickEdges(SelectRequest* request, PickBox* box, PickRecord* record) {
    PickRecord scratch;
    int16_t picked = 0;
    for (int i = 0; i < edgeCurves.GetCount() && picked < kMostPickedItems; ++i) {
        CurveEntity* curve = CurveAt(edgeCurves, i);
        if (!CurveHit(curve, request, box, &scratch))
            continue;
        AddPickCandidate(record, this, curve->edgeId, scratch.hitPoints[0], nullptr, kPickEdge);
        AddVertexMark(curve->edgeId, kMarkEdge);
        ++picked;
    }
    return picked;
}

// Edge curves come first, then iso curves, then silhouettes; a later list is searched only when
// the earlier ones gave no hit. Whichever list answers, a single item is reported.
int16_t SolidEntity::PickCurves(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!(request->partFlags & 0x2a))
        return 0;
    if (edgeCurves.GetCount() == 0 && silhouetteCurves.GetCount() == 0 && isoCurves.GetCount() == 0)
        EnsureDisplayCurves();
    PickRecord scratch;
    int16_t hit = 0;
    uint8_t code = 0;
    int32_t item = -1;
    Vec3 where{0, 0, 0};
    // This loop does not stop at a hit, so the last edge hit wins. The two loops below stop at
    // their first hit.
    for (int i = 0; i < edgeCurves.GetCount(); ++i) {
        CurveEntity* curve = CurveAt(edgeCurves, i);
        if (CurveHit(curve, request, box, &scratch)) {
            hit = 1, code = kPickEdge, item = curve->edgeId, where = scratch.hitPoints[0];
        }
    }
    for (int i = 0; !hit && i < isoCurves.GetCount(); ++i) {
        CurveEntity* curve = CurveAt(isoCurves, i);
        if (CurveHit(curve, request, box, &scratch)) {
            // The iso curve's own entity id is written into edgeId and reported as the item, so
            // the picked curve can be matched through edgeId later.
            curve->edgeId = curve->attributes.entityId;
            hit = 1, code = 2, item = curve->edgeId, where = scratch.hitPoints[0];
        }
    }
    for (int i = 0; !hit && i < silhouetteCurves.GetCount(); ++i) {
        if (CurveHit(CurveAt(silhouetteCurves, i), request, box, &scratch))
            hit = 1, code = 7, item = i, where = scratch.hitPoints[0];
    }
    if (!hit)
        return 0;
    // The result's last item becomes this one.
    if (record->hitCount > 0)
        --record->hitCount;
    AddPickCandidate(record, this, item, where, nullptr, code);
    return 1;
}

int16_t SolidEntity::PickVertex(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!(request->partFlags & 1))
        return 0;
    return AcisPickVertexOfBody(this, request, box, record);
}

// The pick types are tried in turn and the first that hits ends the search. For example, a point
// pick with bits 0x22 skips vertices, tries the curves, and on a miss goes on to the facets,
// because 0x22 & 0x2c leaves 0x20.
int16_t SolidEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!request || !box || !record)
        return 0;
    // A solid whose regeneration failed passes without EnsureBody being called, so body can still
    // be null below and is tested again before the item picks.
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
            // When both bits 4 and 2 are set, a window takes faces only: edges are not tried even
            // if no face is found.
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
            // Marks are added only when neither 0x08 nor 0x20 was asked for. The loop is bounded
            // by the record's capacity as well as its hit count, so hitItems is not read past its
            // end.
            if (hit && !(bits & 0x28) && (record->pickKind == kPickEdge || record->pickKind == kPickFace))
                for (int32_t i = 0; i < record->hitCount && i < record->HitCapacity(); ++i)
                    AddVertexMark(record->hitItems[size_t(i)], record->pickKind);
        }
    }
    // This is reached even without item bits or a body, so a primitive can still be picked by its
    // vertices. Asking for edges or faces (bits 6) rules it out.
    if (!hit && request->segmentHits && !(bits & 6) && IsPrimitive())
        hit = PickVertices(this, request, box, record);
    return hit;
}

// --- Drawing ---

void SolidEntity::HighlightMarkedItems(int) {
    // All curves are deselected first; otherwise curves of items that are no longer marked would
    // stay highlighted. A marked face then selects the edges on either side of which it lies and
    // its silhouettes, while iso curves are only cleared.
    for (DynArray* curves : {&edgeCurves, &isoCurves, &silhouetteCurves})
        for (int i = 0; i < curves->GetCount(); ++i)
            CurveAt(*curves, i)->attributes.selected = 0;
    for (int32_t m = 0; m < vertexMarkCount; ++m) {
        const VertexMark& mark = vertexMarks[m];
        for (int i = 0; i < edgeCurves.GetCount(); ++i) {
            CurveEntity* curve = CurveAt(edgeCurves, i);
            if ((mark.kind == kMarkEdge && curve->edgeId == mark.vertex) ||
                (mark.kind == kMarkFace &&
                 (curve->firstFaceId == mark.vertex || curve->secondFaceId == mark.vertex)))
                curve->attributes.selected = 1;
        }
        for (int i = 0; mark.kind == kMarkFace && i < silhouetteCurves.GetCount(); ++i) {
            CurveEntity* curve = CurveAt(silhouetteCurves, i);
            if (curve->firstFaceId == mark.vertex)
                curve->attributes.selected = 1;
        }
    }
}

namespace {

// The colour of the solid's curves: its own colour through the edge-colour rule, except in mode 16.
RgbColor EdgeColour(SolidEntity* solid) {
    RgbColor colour;
    solid->GetColor(colour);
    if (RenderMode() != 16 && gPrefsManager && gPrefsManager->edgeGroup)
        gPrefsManager->edgeGroup->GetEdgeColor(solid, colour);
    return colour;
}

} // namespace

void SolidEntity::DrawDisplayCurves(int mode, bool followSelection) {
    ::DrawDisplayCurves(this, &vertexCache, DisplayCurveLists{&edgeCurves, &silhouetteCurves, &isoCurves},
                        mode, followSelection, true);
}

// Searches the history for the other solid that holds the edge and builds its curves if it has
// none yet. The result is null when the edge belongs to this solid or to none. The returned curve
// remains in the holder's list, so the caller must not free it.
DrawingEntity* SolidEntity::FindLinkedEdgeCurve(int32_t edgeId) {
    SolidEntity* holder = FindHistorySolidWithId(this, edgeId, 2);
    if (!holder || holder == this)
        return nullptr;
    if (holder->edgeCurves.GetCount() == 0)
        holder->RegenGeometry(1, 0, 0);
    for (int i = 0; i < holder->edgeCurves.GetCount(); ++i)
        if (CurveAt(holder->edgeCurves, i)->edgeId == edgeId)
            return CurveAt(holder->edgeCurves, i);
    return nullptr;
}

void SolidEntity::DrawMarkedEdges(int) {
    const RgbColor colour = EdgeColour(this);
    for (int32_t m = 0; m < vertexMarkCount; ++m) {
        if (vertexMarks[m].kind != kMarkDrawnEdge)
            continue;
        DrawingEntity* curve = FindLinkedEdgeCurve(vertexMarks[m].vertex);
        if (!curve)
            continue;
        // The curve comes from another solid of the history, so it takes on this solid's line
        // attributes, layer and colour before it is drawn.
        curve->attributes.displayFlags = 0;
        curve->attributes.lineAttributes = attributes.lineAttributes;
        curve->attributes.layer = attributes.layer;
        // The qualified name calls the base class version directly, past any override in the
        // curve's class.
        curve->DrawingEntity::SetColor(colour);
        ApplyDepthOffset(4, RenderMode());
        curve->Draw(kDrawHighlight);
        ApplyDepthOffset(5, RenderMode());
    }
}

void SolidEntity::DrawFacetEdges() {
    if (!faceList)
        return;
    for (int i = 0; i < faceList->GetFaceCount(); ++i) {
        const Vec3f* facetPoints = faceList->GetFacePoints(i);
        const int32_t* facets = faceList->GetFaceIndices(i);
        const int count = faceList->GetPointCount(i);
        for (int f = 0; facetPoints && facets && f < faceList->GetFacetCount(i); ++f) {
            const int32_t* record = facets + size_t(f) * kFacetWords;
            // Words 0 to 3 of a facet are point indices, with -1 in the fourth for a triangle.
            // Thus 0, 1, 2, -1 gives three corners and is drawn as the four points 0, 1, 2, 0; a
            // quad needs all five places of outline.
            const int corners = record[3] == -1 ? 3 : 4;
            Vec3 outline[5];
            bool valid = true;
            for (int k = 0; k < corners && valid; ++k) {
                valid = record[k] >= 0 && record[k] < count;
                if (valid)
                    outline[k].FromFloats(facetPoints[record[k]]);
            }
            // One index out of range drops the whole facet, not just that corner.
            if (!valid)
                continue;
            outline[corners] = outline[0];
            DrawPolyline(corners + 1, outline, nullptr, 2);
        }
    }
}

void SolidEntity::DrawFacetNormals() {
    if (facetMode != 0 || !faceList || faceList->GetFaceCount() == 0)
        Facet();
    // The face list is tested again because Facet may have left none.
    if (!faceList || !gCurrentView)
        return;
    // The length follows the view's width: at a width of 200 a unit normal is drawn 12 long, so
    // normals keep their share of the view at any zoom.
    const double length = 0.06 * (gCurrentView->viewMax.x - gCurrentView->viewMin.x);
    for (int i = 0; i < faceList->GetFaceCount(); ++i) {
        const Vec3f* facetPoints = faceList->GetFacePoints(i);
        const Vec3f* normals = faceList->GetFaceNormals(i);
        const int32_t* facets = faceList->GetFaceIndices(i);
        const int points = faceList->GetPointCount(i), normalCount = faceList->GetNormalCount(i);
        for (int f = 0; facetPoints && normals && facets && f < faceList->GetFacetCount(i); ++f) {
            const int32_t* record = facets + size_t(f) * kFacetWords;
            for (int k = 0; k < 4; ++k) {
                // Words 4 to 7 are the normal indices of the same corners. A triangle's fourth
                // corner, -1, is skipped here, so it shows three normals.
                if (record[k] < 0 || record[k] >= points || record[4 + k] < 0 || record[4 + k] >= normalCount)
                    continue;
                Vec3 from, along;
                from.FromFloats(facetPoints[record[k]]);
                along.FromFloats(normals[record[4 + k]]);
                Vec3 line[2] = {from, from + length * along};
                DrawPolyline(2, line, nullptr, 2);
            }
        }
    }
}

void SolidEntity::DrawLinkedItems(int mode) {
    // Selecting the container highlights its members too, but only in normal drawing; any other
    // mode is passed on unchanged.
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
    const int render = RenderMode();
    // A solid of this subtype is drawn through its linked items alone. It returns before the
    // render mode and body tests, so neither keeps its members from being drawn.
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
    // Only the first mark's kind decides this. The highlight then moves from the whole solid to
    // the marked curves, so mode returns to normal; this must come after the selection test above,
    // which would set it to highlight again.
    if (vertexMarkCount > 0 && mode != 4 &&
        (vertexMarks[0].kind == kMarkEdge || vertexMarks[0].kind == kMarkFace)) {
        mode = kDrawNormal;
        marked = true;
    }
    if (!RegenerationFailed() && !EnsureBody())
        return;
    // A transparent solid draws its faces after its curves, so that the curves show through them.
    const bool transparent = displayOption != 0 && gRenderOptions && gRenderOptions->UseTransparency;
    // Opaque faces are drawn before the curves, transparent ones after them, so exactly one of the
    // two DrawEntityShaded calls runs in a shaded mode.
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
    // Grips are left out whenever HighlightByColor holds, whatever the mode or selection.
    if (!HighlightByColor() && (mode == 10 || mode == -10 || attributes.selected))
        DrawEntityGrips(this, mode);
    if (vertexMarkCount > 0)
        DrawVertexMarks(this, mode);
    DrawFrameAxes(mode);
}
