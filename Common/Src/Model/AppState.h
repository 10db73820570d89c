// The program-wide application state: current window, pending command, current attributes and
// the status words that the foundation and the kernel operations report through.
#pragma once

#include <cstdint>

// Minimal until the application state is built in full (defaults, scratch arrays, hooks, text
// defaults and resolutions): for now only the status word that memory allocation reports to.
class AppState {
public:
    // -100 after a failed memory allocation; 333 after a confirmed Escape in a kernel operation.
    int16_t errorCode = 0;
};

// The one application state, created by start-up and kept until tear-down; null before that.
extern AppState* gAppState;
