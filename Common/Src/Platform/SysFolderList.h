// Listing the file names or the sub-folder names of a folder.
#pragma once

#include "Foundation/String.h"

#include <vector>

class DynArray;

// Lists the entries of `folder` whose names match "*" followed by `pattern` (so ".ini" selects by
// ending; an empty pattern takes every entry), skipping hidden entries (names starting with "."),
// devices, pipes and sockets. File names go to `files` and sub-folder names to `folders` (either may be
// null), each as one fixed-size record of the list's element size: the UTF-16 name, cut to fit, with a
// terminating 0. Stops at the first append that fails. 1 when at least one name was added; 0 without
// a folder or a pattern, and for a folder that does not exist.
int SYS_ListFolder(const char16_t* folder, const char16_t* pattern, DynArray* files, DynArray* folders);

// SYS_ListFolder keeping only the file names.
int SYS_ListFolderFiles(const char16_t* folder, const char16_t* pattern, DynArray* list);

// SYS_ListFolder keeping only the sub-folder names; a null pattern counts as empty.
int SYS_ListFolderDirectories(const char16_t* folder, DynArray* list, const char16_t* pattern);

// The names of the folder's sub-folders (at most 512 characters each) in the platform's order; hidden
// and system entries and names beginning with "." are left out. False for a folder that does not exist.
bool SYS_ListSubfolders(const char16_t* folder, std::vector<String>& names);
// The folder's full path with links resolved, to tell a folder reached twice; empty when it is missing.
String SYS_CanonicalPath(const char16_t* path);
