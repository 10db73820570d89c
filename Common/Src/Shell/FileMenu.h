// The File menu's commands (command group 129).
#pragma once

#include <cstdint>

// Runs File menu item `item`; items from 27 on open recent file item - 27.
void FileMenuCommand(int16_t item);
// Before Save and Save As: with entities waiting for regeneration, asks whether to save anyway; non-zero
// when saving may go on.
int16_t ConfirmSaveWithPendingUpdates();
