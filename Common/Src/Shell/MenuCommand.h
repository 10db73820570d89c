// The dispatch of menu commands to the handler of their command group.
#pragma once

#include <cstdint>

// Runs the command (group, item) at once, between the two calls of the application state's menu-command
// hook; 1 when the group has a handler, else 0.
int32_t MenuCommand(int16_t group, int16_t item);
