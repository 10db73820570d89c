// The file test manager: reads and writes every drawing of a folder to test the file readers.
#include "Tools/FileTestManager.h"

// Minimal until the file test manager is built: it will run its dialog and the folder walk.
void RunTestManager() {}
