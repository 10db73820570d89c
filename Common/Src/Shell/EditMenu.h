// The Edit menu's commands (command group 130).
#pragma once

#include <cstdint>

// The Edit menu's command group.
constexpr int16_t kEditGroup = 130;

// Runs Edit menu item `item`.
void EditMenuCommand(int16_t item);
