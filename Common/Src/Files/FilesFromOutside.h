// Files that reach the program from outside: the command line, dropped files and a second start's
// hand-over.
#pragma once

class String;

// Opens (or imports, by its format) the file named by name and folder; nothing when either is empty.
// `intoCurrent` inserts it into the current drawing; `undoName` picks the undo group's name.
void OpenFileFromNameAndFolder(const String& name, const String& folder, int intoCurrent, int undoName);
