// The add-on tool pack: its menu and its commands.
#include "Tools/AddOnTools.h"

// Minimal until the add-on tool pack is built: it will append the pack's menu when the pack is
// installed; until then no pack is.
void AddOnToolMenu(Menu*) {}
