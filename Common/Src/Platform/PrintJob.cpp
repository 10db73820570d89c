// Print jobs of the current drawing.
#include "Platform/PrintJob.h"

// Minimal until print jobs are built: it will print the current view through the print dialog.
bool PrintDrawing(String*, const String&) {
    return true;
}
