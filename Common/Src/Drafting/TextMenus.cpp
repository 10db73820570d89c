// The text menus.
#include "Drafting/TextMenus.h"

// Minimal until the text menus are built: it will rebuild the text-height menu for the drawing's unit.
void RefreshTextSizeMenu() {}

// Minimal until the text menus are built: it will list the font table with the fonts in use checked.
void BuildFontMenu(int, int) {}

// Minimal until the text menus are built: it will set the chosen font, height or style.
void OnTextMenu(int, int) {}
