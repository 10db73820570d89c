// The shell's start-up sequence, main loop and tear-down.
#pragma once

#include <cstdint>

// 1 from the program's load until the start-up has made the frame, the window table and the first
// drawing window; while it is set no OpenGL frame begins.
extern int16_t g3DDrawingSuspended;
// Set while the program closes its drawings to quit; cleared again when the user keeps one.
extern int16_t gQuitRequested;

// Called once by the entry after the window classes are registered: starts the program up (frame,
// platform, palettes), opens the files of the command line, runs the main loop until the program is
// asked to quit, and tears the shell down.
void RunApplication();
// The tool-bar item run last through group 100; handed to the tool table as the previous item.
extern int16_t gLastToolItem;

// Runs the pending command (group, item): group 100 the tool table, 212 nothing, any other group waits
// for the next command.
void DispatchPendingCommand(int16_t group, int16_t item);
// Runs the tool-bar item through the tool table and remembers it as the last one.
void SelectToolItem(int16_t item);
// The checked and enabled states of the menu items that depend on settings at start-up.
void InitMenuStates();
// Opens "StartUp.dat" of the installation, when there is one, into the current drawing window as an
// unnamed drawing without changes, and keeps it off the recent-files list.
void LoadStartupDrawing();
// Performs and clears the pending window request: 1 closes the current window, 2 quits unless a
// drawing is kept open.
void ProcessWindowRequest();
