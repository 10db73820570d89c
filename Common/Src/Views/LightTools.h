// The light tools: the "Light Popup" with its distant, spot and point light tools, and the command that
// sets the drawing's ambient light.
#pragma once

#include <cstdint>

class LightEntity;
struct Vec3;

// With a non-zero flag builds and registers the "Light Popup" (palette 112, cell 27 of the main tool
// bar): 1, or 0 when it could not be made. With 0 (the palettes were destroyed) answers 1.
int16_t InitLightPopup(int16_t flag);
// Item 27 of the tool table: runs the light palette's current tool (distant, spot, point).
void RunLightPopupTool();
// The placement tools: each asks for its points and places one light a pass, until another command.
void DistantLightTool();
void SpotLightTool();
void PointLightTool();
// One placement: the light of a tool (0 distant, 1 spot, 2 point) from the points given (one for the
// point light), added to the drawing, selected, drawn and recorded as one undo group. Null when the
// points coincide (refused with a beep and a warning) or the light could not be made.
LightEntity* PlaceLight(int tool, const Vec3* points);
// The drawing's ambient light: the first present ambient light in drawing order, else null.
LightEntity* FindAmbientLight();
// The View menu's ambient-light item: runs the Ambient Light Settings dialog on the ambient light and
// creates it on the first OK; answers 1.
int32_t AmbientLightCommand(int16_t group, int16_t item);
