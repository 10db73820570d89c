// Import of grid surface files.
#include "Solids/GridSurfaceFile.h"

#include "Files/OpenSave.h"

// Minimal until the grid surface importer is built: reported as not available.
int16_t ImportGridSurfaceFile(const DrawingFileName&) {
    return ReportTranslatorUnavailable(u"Grid Surface");
}
