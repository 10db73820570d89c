// The point tool's click search.
#include "Curves/PointTool.h"

#include "Model/EntityList.h"
#include "Model/HotspotEntity.h"
#include "Model/LayerTree.h"
#include "Platform/SysFrame.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"

namespace {

// The first displayed, free, present hotspot on a visible layer whose box holds the click runs its
// actions; the running command then ends.
int16_t ClickHotspot(int32_t x, int32_t y) {
    if (!gDrawing)
        return 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || entity->Kind() != kHotspotKind || !entity->attributes.displayed ||
            entity->attributes.ownerState != 0 || entity->IsErased())
            continue;
        if (gLayers && !gLayers->IsLayerVisible(entity->GetLayer()))
            continue;
        if (static_cast<HotspotEntity*>(entity)->Activate(x, y)) {
            gCommandState = 1;
            // The press is used up: the tool that starts next must not see it as its own click.
            while (DrainMouseMessages() != 0 && SYS_FrameExists()) {
            }
            return 1;
        }
    }
    return 0;
}

} // namespace

int16_t FindSnapPoint(int32_t x, int32_t y) {
    // Minimal until the point tools and marker clicks are built: a click on a marker point of subtype 50
    // or 51 will step the work layer; meanwhile only the hotspots take clicks.
    return ClickHotspot(x, y);
}
