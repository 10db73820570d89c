// The dialog base and the dialog manager's state shared with every waiting loop.
#pragma once

#include <cstdint>

// 0 while nothing interrupts the running loop; set to 1 to make the running tool's loop and a pick
// step's loop return (a close request, a pending command).
extern uint8_t gCommandState;
