// Handing work to the operating system: the frame's title, opening documents, web addresses and help
// files with the programs the desktop or the user chose, and starting programs.
#pragma once

#include "Foundation/String.h"

#include <vector>

// Sets the frame window's title; nothing without a text or a frame.
void SYS_SetFrameTitle(const char16_t* text);

// Opens a document or web address. A target holding "http://" is opened as it stands; any other goes
// through the verb of "ShellCmd" in web.ini's [settings] (every verb opens here). When "browser" there
// names a program, that program is started with the target as its one argument instead. True when the
// desktop or the program took it.
bool SYS_OpenDocument(const char16_t* target);

// Opens a file with its associated program; true when the desktop took it.
bool SYS_ShellOpen(const char16_t* file);

// Starts a program with its parameters split into an argument list as a command line would be split,
// never through a shell; without parameters a document is opened as by SYS_ShellOpen. True when it
// started.
bool SYS_ShellOpenWithArgs(const char16_t* file, const char16_t* parameters);

// Starts a program with exactly these arguments, each handed over as it stands: no shell, no splitting,
// no file association. The program is not waited for. True when it started.
bool SYS_StartProgram(const char16_t* program, const std::vector<String>& arguments);

// Opens a help file at its table of contents, or at its search page without it; false for no file or
// when it cannot be shown.
bool SYS_ShowHelp(const char16_t* helpFile, bool contents);

// What an open would have done, for tests: kind "open" (the desktop opens target), "run" (program
// started with arguments) or "help" (a help file shown at its contents or search page).
struct SysShellRequest {
    String kind;
    String target;
    String verb;
    std::vector<String> arguments;
    bool contents = false;
};

// Tests switch this on so that nothing is opened or started: each request is recorded and answers
// `answer`. Switching it on or off clears the record.
void SYS_RecordShellRequestsOnly(bool on, bool answer = true);
// The requests recorded since recording started, oldest first.
const std::vector<SysShellRequest>& SYS_RecordedShellRequests();
