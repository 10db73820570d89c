// The Help menu's links.
#include "Shell/HelpLinks.h"

// Minimal until the help links are built: it will open the item's page from "help.ini".
void HelpLinkCommand(int16_t) {}
