// The View and Window menus' commands, the Edit menu's arrange sub-menu and the key-only commands.
#pragma once

#include <cstdint>

void ViewMenuCommand(int16_t item);
// The Window menu (group 138).
void PaletteMenuCommand(int16_t item);
void ArrangeMenuCommand(int16_t item);
// The commands that only a shortcut key reaches (group 166).
void ShortcutOnlyCommand(int16_t item);
