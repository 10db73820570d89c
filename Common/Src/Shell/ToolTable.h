// The tool table: runs the tool of a tool-bar item.
#pragma once

#include <cstdint>

// Runs the tool of the item (group 100) until it returns; `previous` is the item run before it.
void RunToolPaletteItem(int16_t item, int16_t previous);
