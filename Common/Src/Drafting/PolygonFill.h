// The current fill of new polygons.
#pragma once

#include <cstdint>

extern uint8_t gCurrentFillPattern;
extern uint8_t gFillOn;

// Sets the current fill pattern; pattern 0 switches the fill off.
void SetCurrentFillPattern(int pattern);
