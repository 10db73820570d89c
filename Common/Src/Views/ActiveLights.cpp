// The active-light list of the shaded display.
#include "Views/ActiveLights.h"

#include "Model/EntityList.h"
#include "Platform/SysGL.h"
#include "Views/LightEntity.h"
#include "Views/ViewRecord.h"

namespace {

constexpr int kMaxActiveLights = 128;

} // namespace

// Minimal until the lights and shaded display modes are built (the list kept for the software renderers,
// the headlight placed by the view's up vector, shadows): sets up the drawing's lights that are on, then
// a dim ambient light and a headlight along the line of sight when the drawing has none of that sort.
void BuildActiveLightList(int16_t openGL, double headlightIntensity, int16_t) {
    if (openGL)
        SYS_GLClearLights();
    int count = 0;
    bool ambient = false, directed = false;
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node && count < kMaxActiveLights;
         node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || entity->Kind() != kLightKind || entity->IsErased())
            continue;
        auto* light = static_cast<LightEntity*>(entity);
        if (!light->enabled)
            continue;
        if (openGL)
            SYS_GLAddLight(light);
        (light->attributes.subtype == kLightAmbient ? ambient : directed) = true;
        ++count;
    }
    static LightEntity sAmbient(kLightAmbient);
    static LightEntity sHeadlight(kLightDistant);
    if (!ambient && count < kMaxActiveLights) {
        sAmbient.intensity = 0.2;
        if (openGL)
            SYS_GLAddLight(&sAmbient);
        ++count;
    }
    if (!directed && count < kMaxActiveLights) {
        sHeadlight.intensity = headlightIntensity;
        if (gCurrentView) {
            sHeadlight.points[0] = gCurrentView->eye;
            sHeadlight.SetDirection(gCurrentView->ref - gCurrentView->eye);
        }
        if (openGL)
            SYS_GLAddLight(&sHeadlight);
    }
}
