// Small file operations of the platform layer: existence and read-only tests, rename, delete, create folder.
// Paths are UTF-16 texts with '/' separators.
#pragma once

// True for an existing folder; false for a path longer than 260 characters or one that cannot be read.
bool SYS_FolderExists(const char16_t* path);

// True for an existing file (not a folder, not a device or socket); `readOnly`, when given, receives
// whether its owner's write permission is off. False for a path longer than 260 characters.
bool SYS_FileExists(const char16_t* path, bool* readOnly = nullptr);
