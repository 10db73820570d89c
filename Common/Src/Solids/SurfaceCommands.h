// The surface commands of the pack palettes that live with the other surface commands.
#pragma once

#include <cstdint>

// The polyconic surface command: surfaces whose cross sections are conics set by longitudinal control
// curves. The aircraft pack starts it with 1. Runs until gCommandState is set.
void PolySurfCommand(int16_t start = 1);
