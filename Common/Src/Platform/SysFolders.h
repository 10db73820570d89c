// Base folders of the machine that the program's folder kinds are built on.
#pragma once

class String;

// Base folder by index, computed on first use and kept; each ends with '/':
// 0 the installation root (the program's folder, without a last "exe" part, + "Resources/"),
// 1 the user's application data, 2 and 3 the shared settings, 4 the user's documents,
// 5 the user's private temporary folder (mode 0700, never one planted by someone else, made again
// the same way when removed while the program runs).
// Folders 1 to 4 are created when missing. Any other index gives the empty text.
const String& SYS_GetBaseFolder(int index);

// The Windows folder; empty here, as no such folder exists.
const String& SYS_GetWindowsFolder();

// Replaces base folder `index` for the rest of the run (tests keep their files in a scratch folder this
// way); null makes it computed again on next use.
void SYS_OverrideBaseFolder(int index, const char16_t* folder);
