// The text menus.
#include "Drafting/TextMenus.h"

// Minimal until the text menus are built: it will rebuild the text-height menu for the drawing's unit.
void RefreshTextSizeMenu() {}
