// Files from outside: one dispatcher by format for the command line, drops and hand-overs.
#include "Files/FilesFromOutside.h"

#include "Foundation/String.h"

// Minimal until files from outside are built: it will build the file reference and open or import the
// file by its format.
void OpenFileFromNameAndFolder(const String&, const String&, int, int) {}
