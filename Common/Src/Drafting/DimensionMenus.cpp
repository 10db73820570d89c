// The dimension menus' commands.
#include "Drafting/DimensionMenus.h"

// Minimal until the dimension menus are built: it will set the chosen dimension style or option.
void DimensionMenuCommand(int, int) {}
