// The frame's two menu bars built in code: every menu with its items, command identifiers, numbered
// texts and keys, and the builders that other code reuses for menus of its own groups.
#pragma once

#include <cstdint>

class Menu;
class MenuBar;

// Builds both bars once (the main bar into gMainMenuBar, the second into gSecondMenuBar); a second call
// does nothing. Neither bar is made the frame's menu.
void BuildMenuBars();
void BuildMainMenus(MenuBar* bar);
void BuildSecondMenus(MenuBar* bar);

// Menus whose group is a parameter (identifiers group x 256 + item).
Menu* CreateTextStyleMenu(int16_t group);
Menu* CreateTextSizeMenu(int16_t group);
Menu* CreateFontMenu(int16_t group);
// Appends items 1 to 7 of group 176: the decimal precisions, or with `fractional` the fractions.
void FillFractionMenu(Menu* menu, bool fractional);
