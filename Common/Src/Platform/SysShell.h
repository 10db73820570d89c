// Handing work to the operating system: opening a file with the program the desktop associates with it.
#pragma once

// Opens the file with its associated program; true when the desktop took it.
bool SYS_ShellOpen(const char16_t* file);
