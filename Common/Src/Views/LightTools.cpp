// The light tools: placing lights and setting the drawing's ambient light.
#include "Views/LightTools.h"

#include "UserIo/PointInput.h"

// Minimal until the light tools are built: it will run the Ambient Light Settings dialog on the
// drawing's ambient light.
int32_t AmbientLightCommand(int16_t, int16_t) {
    return 1;
}

// Minimal until the light placement tools are built: it will run the light palette's current tool.
void RunLightPopupTool() {
    WaitForCommand();
}
