// The shell's start-up sequence, main loop and tear-down.
#pragma once

// Called once by the entry after the window classes are registered: starts the program up (frame,
// platform, palettes), opens the files of the command line, runs the main loop until the program is
// asked to quit, and tears the shell down.
void RunApplication();
