// The Help menu's links.
#pragma once

#include <cstdint>

// Opens the help page or web link of the Help menu's item (group 139).
void HelpLinkCommand(int16_t item);
