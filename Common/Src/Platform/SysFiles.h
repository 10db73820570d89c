// Small file operations of the platform layer: existence and read-only tests, rename with replace,
// delete and create folder with error texts. Paths are UTF-16 texts with '/' separators.
#pragma once

#include <cstdint>

// The longest path, in characters, that the file functions take: longer ones are refused, as the program's
// fixed path buffers would cut them.
constexpr int kMaxPath = 260;

class String;
class DrawingFileName;

// True for an existing folder; false for a path longer than 260 characters or one that cannot be read.
bool SYS_FolderExists(const char16_t* path);

// True for an existing file (not a folder, not a device or socket); `readOnly`, when given, receives
// whether its owner's write permission is off (the file's read-only attribute). False for a path longer
// than 260 characters.
bool SYS_FileExists(const char16_t* path, bool* readOnly = nullptr);

// Gives the file `oldPath` the name `newPath`, replacing a file of that name in one step, so that a
// failure leaves the old file of that name in place. Fails for a missing path, a missing file, and a
// target that is read-only or a folder.
bool SYS_RenameFile(const char16_t* oldPath, const char16_t* newPath);

// Puts a written file's bytes and its folder's entry on the disk itself, so that a power loss or a killed
// program after this call finds the whole file under its name. 0 on success, else the system's error
// number (errno) of the step that failed.
int SYS_FlushFileToDisk(const char16_t* path);

// Called after a file was written through a temporary file and given its final name.
void SYS_OnFileWritten(const DrawingFileName& file);

// Deletes a file; a read-only file is not deleted. `error`, when given, is emptied on success, else
// "file is read-only", "file or path is not found" or "unknown error".
bool SYS_DeleteFile(const char16_t* path, String* error = nullptr);

// Creates one folder; `error`, when given, is emptied on success, else "Folder Already Exists",
// "Parent Folder Does Not Exist" or "unknown error".
bool SYS_CreateFolder(const char16_t* path, String* error = nullptr);

// Sets or clears a file's read-only attribute (its owner's write permission), keeping its other
// permissions; true only when the attribute was changed.
bool SYS_SetFileReadOnly(const char16_t* path, bool on);

// The platform's file information of a path: none here, so the attribute and time are 0; returns true.
bool SYS_GetFileInfo(const char16_t* path, int16_t* attribute, int32_t* time);
