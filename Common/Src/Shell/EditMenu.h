// The Edit menu's commands (command group 130).
#pragma once

#include <cstdint>

// Runs Edit menu item `item`.
void EditMenuCommand(int16_t item);
