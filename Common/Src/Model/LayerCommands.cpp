// The layer commands of the current drawing (isolating a layer, stepping the work layer) and the
// refreshes of the windows, palettes and dialogs that follow the layers.
#include "Model/LayerTree.h"

#include "Dialogs/ModelExplorer.h"
#include "Dialogs/ObjectInfo.h"
#include "Drafting/LayerChooser.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Tools/SelectMask.h"
#include "Views/AuxView.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

namespace {

void DeselectAll() {
    if (gSelection)
        gSelection->SelectEntity(nullptr, true, 0, false);
}

void RedrawView(int command) {
    if (gWindowView)
        gWindowView->ViewCommand(command);
}

void RecomputeVisibleExtents() {
    double minX, minY, minZ, maxX, maxY, maxZ;
    ComputeDrawingExtents(1, minX, minY, minZ, maxX, maxY, maxZ, 1);
}

// Makes the layer the work layer after the stepping commands' mode.
uint16_t StepWorkLayer(uint16_t next, int mode) {
    // There is no wrap-around: stepping past either end beeps and changes nothing.
    if (next == kNoLayer) {
        SYS_Beep();
        return kNoLayer;
    }
    gLayers->SetWorkLayer(next);
    if (mode == 1) {
        // The selection is dropped before the layers are hidden, so that nothing on a hidden layer
        // stays selected.
        DeselectAll();
        for (uint16_t id = gLayers->FirstLayer(kLayerTypeOrdinary, true, -1); id != kNoLayer;
             id = gLayers->NextLayer(id, kLayerTypeOrdinary, true, -1)) {
            // Only ordinary layers are walked, so layers of other types keep their visibility.
            if (id != next)
                gLayers->SetLayerBit(id, 0, kLayerVisible);
        }
    }
    RedrawView(1);
    RefreshAfterLayerChange();
    RecomputeVisibleExtents();
    RefreshLayerDisplays(8, 0);
    RefreshAuxViews();
    RefreshLayersPaneIfChanged(0);
    return next;
}

} // namespace

bool IsolateLayer(uint16_t id, int mode) {
    if (!gLayers)
        return false;
    // Mode 0 lets the user choose, starting from the work layer. Cancelling returns before
    // anything has changed.
    if (mode == 0) {
        id = gLayers->GetWorkLayer();
        if (!ChooseLayer(StringRef(3465).GetString(), id))
            return false;
    }
    // Tested before the hiding below, so an unknown id cannot leave the drawing with its layers
    // hidden.
    if (!gLayers->FindLayer(id))
        return false;
    // Must come before the hiding call, which is not given the id and can know the layer to keep
    // only as the work layer.
    gLayers->SetWorkLayer(id);
    gLayers->SetAllLayersVisible(false, kAllLayerTypes, true, -1);
    RefreshAfterLayerChange();
    // Mode 20 leaves the selection, the redraw and the extents untouched.
    if (mode != 20) {
        DeselectAll();
        if (mode == 0 || mode == 3)
            RedrawView(1);
        else if (mode == 1)
            RedrawView(24);
        RecomputeVisibleExtents();
    }
    RefreshLayersPaneIfChanged(0);
    return true;
}

uint16_t SelectNextWorkLayer(int mode) {
    if (!gLayers)
        return kNoLayer;
    uint16_t work = gLayers->GetWorkLayer();
    // When the work layer no longer exists, stepping starts again at the first ordinary layer.
    uint16_t next = gLayers->FindLayer(work) ? gLayers->NextLayer(work, kLayerTypeOrdinary, true, -1)
                                             : gLayers->FirstLayer(kLayerTypeOrdinary, true, -1);
    return StepWorkLayer(next, mode);
}

uint16_t SelectPreviousWorkLayer(int mode) {
    if (!gLayers)
        return kNoLayer;
    uint16_t work = gLayers->GetWorkLayer();
    uint16_t previous = kNoLayer;
    // Walks from the front, remembering the layer before the work layer. For layers A, B, C with C
    // at work the result is B; with A at work it stays kNoLayer and the step beeps.
    for (uint16_t id = gLayers->FirstLayer(kLayerTypeOrdinary, true, -1); id != kNoLayer && id != work;
         id = gLayers->NextLayer(id, kLayerTypeOrdinary, true, -1))
        previous = id;
    return StepWorkLayer(previous, mode);
}

void RefreshAfterLayerChange(const EntityListNode* upTo) {
    if (gAppState && gAppState->currentWindow >= 0)
        RefreshWindow(gAppState->currentWindow, 0);
    if (!gDrawing)
        return;
    // The walk stops before upTo, whose own entity is not refreshed; null covers the whole list.
    for (EntityListNode* node = gDrawing->head; node && node != upTo; node = node->next) {
        DrawingEntity* e = node->entity;
        if (!e->IsPickable(false))
            continue;
        // A curve without its float points gets them regenerated first, before its extents are
        // updated.
        if (IsCurveLike(e) && !e->floatPoints)
            e->RegenGeometry(0, 0, 0);
        e->UpdateExtents(17);
    }
}

// Kinds 1, 2 and 8 refresh the entities too, and only kind 1 honours upTo. Kinds 512 and 1024
// neither notify the select mask nor mark the document modified.
void RefreshLayerDisplays(int kind, int flag, const EntityListNode* upTo) {
    const int wide = flag ? 15 : 7;
    switch (kind) {
    case 1:
        RefreshAfterLayerChange(upTo);
        [[fallthrough]];
    case 4:
        SelectMaskNotify(flag ? 10 : 2);
        RefreshObjectInfo(1);
        SetDocumentModified(1);
        break;
    case 2:
        RefreshAfterLayerChange();
        SelectMaskNotify(wide);
        RefreshObjectInfo(0);
        SetDocumentModified(1);
        break;
    case 8:
        RefreshAfterLayerChange();
        [[fallthrough]];
    case 16:
    case 32:
    case 64:
    case 128:
        SelectMaskNotify(wide);
        SetDocumentModified(1);
        break;
    case 512:
        break;
    case 1024:
        if (gLayers)
            gLayers->countsStale = 1;
        break;
    default:
        SelectMaskNotify(wide);
        break;
    }
}
