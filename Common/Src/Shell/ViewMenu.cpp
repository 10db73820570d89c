// The View and Window menus' commands, the Edit menu's arrange sub-menu and the key-only commands.
#include "Shell/ViewMenu.h"

// Minimal until the View menu is built: it will run the item's view command.
void ViewMenuCommand(int16_t) {}

// Minimal until the Window menu is built: it will show or hide the item's window.
void PaletteMenuCommand(int16_t) {}

// Minimal until the arrange commands are built: it will move the selection in the drawing order.
void ArrangeMenuCommand(int16_t) {}

// Minimal until the key-only commands are built: it will run the item's command.
void ShortcutOnlyCommand(int16_t) {}
