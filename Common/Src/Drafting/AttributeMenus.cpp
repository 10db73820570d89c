// The attribute menus.
#include "Drafting/AttributeMenus.h"

// Minimal until the attribute menus are built: it will label the width menu's items with the pens.
void SetPenMenuTexts(int, int) {}

// Minimal until the attribute menus are built: it will name the line-type menu's items.
void RefreshLineTypeMenuTexts() {}

// Minimal until the attribute menus are built: it will set the chosen colour, width, line type or style.
void OnAttributeMenu(int, int) {}
