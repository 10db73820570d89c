// The add-on tool pack: its menu and its commands.
#pragma once

class Menu;

// Appends a separator and the pack's sub-menu to the menu when the pack is installed.
void AddOnToolMenu(Menu* menu);
