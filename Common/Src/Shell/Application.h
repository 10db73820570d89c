// The shell's start-up sequence, main loop and tear-down.
#pragma once

#include <cstdint>

// 1 from the program's load until the start-up has made the frame, the window table and the first
// drawing window; while it is set no OpenGL frame begins.
extern int16_t gStartupInProgress;
// Set while the program closes its drawings to quit; cleared again when the user keeps one.
extern int16_t gQuitRequested;

// Called once by the entry after the window classes are registered: starts the program up (frame,
// platform, palettes), opens the files of the command line, runs the main loop until the program is
// asked to quit, and tears the shell down.
void RunApplication();
