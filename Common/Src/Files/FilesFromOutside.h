// Files that reach the program from outside: the command line, dropped files and a second start's
// hand-over, and the web publishing command of the File menu.
#pragma once

#include <cstdint>

class DrawingEntity;
class DrawingFileName;
class String;

// Opens a native drawing (into-current 0: as the start-up drawing of its window; else merged into the
// current drawing as one undo group) or imports the file by the format of its name. A file that does
// not exist is ignored. 1 when something was opened or imported.
int16_t OpenFileFromOutside(DrawingFileName& file, int intoCurrent, int undoName);
// The same from a name and a folder; nothing (0) when either is empty.
int16_t OpenFileFromNameAndFolder(const String& name, const String& folder, int intoCurrent, int undoName);
// The same from one full path.
int16_t OpenFileFromPath(const char16_t* path, int intoCurrent, int undoName);
// After dropped files were read into the current drawing: zooms to the extents and records every
// entity after `lastOld` as created in one undo group.
void FinishDroppedFiles(DrawingEntity* lastOld, int checkFlag);
// Publishes the active window's view as a web scene.
void PublishWebPage();
