// Commands and the tool table: how a tool-bar item runs its tool family, how tools end, and the tool
// bars built at start-up.
#pragma once

#include <cstdint>

class PopupPalette;

// The main tool bar's palette number; its cells post (100, cell).
constexpr int16_t kToolBarGroup = 100;
constexpr int16_t kSelectToolItem = 1;

// Runs the tool family of the main tool bar's current tool (the posted item when there is no tool bar)
// until a command is chosen; a double click on a Select cell first selects everything the filter
// allows. `previous` is the item run before it.
void RunToolPaletteItem(int16_t item, int16_t previous);
// Posts the Select tool, ends the running tool and shows the Select cell current on the tool bar.
void EndToolCommand();
// Ends the running command on the prompt bar; nothing without a prompt bar.
void EndQuickBarCommand();
