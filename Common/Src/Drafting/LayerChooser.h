// The "Change Layer" dialog, in which the user picks one layer of the drawing.
#pragma once

#include <cstdint>

class String;

// Shows the dialog with the title text and the layer preselected; true and the layer chosen, or false
// when the user cancels.
bool ChooseLayer(const String& title, uint16_t& layer);

class DrawingEntity;

// Asks for a layer (preset with the first selected entity's layer, else the work layer) and moves the
// entity to it in one undo group; false when the user cancels.
bool ChooseEntityLayer(DrawingEntity* entity);
