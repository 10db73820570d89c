// The tool that the running command was started from: its name, icon and help page, as the prompt bar
// shows them.
#pragma once

#include <cstdint>

class String;

// From the pending command: the current cell of its palette, or of the flyout palette that cell opened.
// Its tip up to the first "[" (or the help name's "|"), trimmed; its bitmap name; whether it has a help
// page. 0 when no registered palette holds the command.
int16_t GetCurrentToolInfo(String* name, String* bitmap, int16_t* hasHelp);
// Opens the help page of the current tool when its file exists.
void ShowToolHelp();
