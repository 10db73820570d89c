// The light tools: placing lights and setting the drawing's ambient light.
#pragma once

#include <cstdint>

// The View menu's ambient-light item: runs the Ambient Light Settings dialog; answers 1.
int32_t AmbientLightCommand(int16_t group, int16_t item);
// Item 27 of the tool table: runs the light palette's current placement tool (distant, spot, point).
void RunLightPopupTool();
