// The measure and inquire commands.
#include "Foundation/MeasureCommands.h"

// Minimal until the measure commands and the selection menus are built: it will enable the menu items
// that need a selection.
void UpdateSelectionMenus(int) {}

// Minimal until the measure commands are built: it will measure or inquire by the item.
void RunMeasureCommand(int) {}
