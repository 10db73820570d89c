// The measure and inquire commands, and the menu states that follow the selection.
#pragma once

// Refreshes the dimension-style and measure menus, and with 1 enables the items that need a selection.
void UpdateSelectionMenus(int flag);
// Runs the measure or inquire command of the Measure menu's item.
void RunMeasureCommand(int item);
