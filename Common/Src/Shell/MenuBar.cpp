// Menu bars.
#include "Shell/MenuBar.h"

MenuBar* gMainMenuBar = nullptr;
MenuBar* gSecondMenuBar = nullptr;

// Minimal until menu bars are built: it will find the item and set its enabled state.
void MenuBar::EnableItem(int, int, bool) {}

// Minimal until menu bars are built: it will find the item and set its check mark.
void MenuBar::CheckItem(int, int, bool) {}
