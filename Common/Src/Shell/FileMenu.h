// The File menu's commands (command group 129).
#pragma once

#include <cstdint>

// Runs File menu item `item`; items from 27 on open recent file item - 27.
void FileMenuCommand(int16_t item);
