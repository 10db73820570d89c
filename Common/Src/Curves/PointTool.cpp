// The point tool's click search: layer buttons and hotspots take clicks before point input does.
#include "Curves/PointTool.h"

#include "Curves/PointEntity.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/HotspotEntity.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/SysFrame.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "Views/ViewRecord.h"

#include <cstdlib>

namespace {

// Half the size of a layer button in pixels.
constexpr int32_t kButtonHalfWidth = 30;
constexpr int32_t kButtonHalfHeight = 10;

// Shown, present, free and on a visible layer: what a user can click.
bool Clickable(DrawingEntity* entity) {
    if (!entity->attributes.displayed || entity->attributes.ownerState != 0 || entity->IsErased())
        return false;
    return !gLayers || gLayers->IsLayerVisible(entity->GetLayer());
}

// The press is used up: the tool that starts next must not see it as its own click.
int16_t EndCommandAfterClick() {
    gCommandState = 1;
    while (DrainMouseMessages() != 0 && SYS_FrameExists()) {
    }
    return 1;
}

// The first layer button in drawing order whose 60 x 20 pixel box holds the click.
DrawingEntity* ButtonUnder(int32_t x, int32_t y) {
    if (!gCurrentView)
        return nullptr;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || entity->Kind() != kPointKind || !entity->points || entity->pointCount < 1)
            continue;
        const uint8_t subtype = entity->attributes.subtype;
        if ((subtype != kPointNextLayer && subtype != kPointPreviousLayer) || !Clickable(entity))
            continue;
        const Vec3& p = entity->points[0];
        int32_t px = 0, py = 0;
        gCurrentView->WorldToScreen(p.x, p.y, p.z, &px, &py);
        if (std::abs(px - x) < kButtonHalfWidth && std::abs(py - y) < kButtonHalfHeight)
            return entity;
    }
    return nullptr;
}

// The first displayed, free, present hotspot on a visible layer whose box holds the click runs its
// actions.
bool ClickHotspots(int32_t x, int32_t y) {
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || entity->Kind() != kHotspotKind || !Clickable(entity))
            continue;
        if (static_cast<HotspotEntity*>(entity)->Activate(x, y))
            return true;
    }
    return false;
}

} // namespace

int16_t HandleMarkerClick(int32_t x, int32_t y) {
    if (!gDrawing || (gAppState && gAppState->ctrlTime != 0))
        return 0;
    if (DrawingEntity* button = ButtonUnder(x, y)) {
        // Each step beeps by itself when there is no layer that way.
        if (button->attributes.subtype == kPointNextLayer)
            SelectNextWorkLayer(0);
        else
            SelectPreviousWorkLayer(0);
        if (gSelection)
            gSelection->DeselectAll(false);
        return EndCommandAfterClick();
    }
    if (ClickHotspots(x, y))
        return EndCommandAfterClick();
    return 0;
}
