// The texts of the prompt bar's option menus, by option-list code.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

// The options of the code, each preceded by U+0001, in order; empty for a code without a list. A
// number without a text ends the list there.
void CommandOptionList(int16_t code, String& out);
