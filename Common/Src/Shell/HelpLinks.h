// The Help menu's links: each entry opens what the installation's "help.ini" names for it (a compiled
// help file, a web address, a document or a program of the help folder), else its built-in target.
#pragma once

#include <cstdint>

// Runs the Help menu's item (group 139); when nothing could be opened the program beeps.
void HelpLinkCommand(int16_t item);

// Opens the link of help.ini's section `key` by its "Type": "chm", "www", "file" or "exe" (any case).
// False when there is no help.ini, the section names no usable form, or the open failed. Files and
// programs must lie inside the help folder: a name with a root, a drive or a ".." part is refused.
bool OpenHelpLink(const char16_t* key);

// True when `name` names a file inside its folder: not empty, no root or drive, no ".." part.
bool IsNameInsideFolder(const char16_t* name);
