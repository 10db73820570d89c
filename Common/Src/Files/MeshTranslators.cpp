// The mesh, image and graphics translators.
#include "Files/MeshTranslators.h"

#include "Files/OpenSave.h"

// Minimal until the mesh and graphics translators are built: the Viewpoint writer is reported as not
// available.
int16_t ExportViewpointFile(double, const char16_t*, int16_t, const DrawingFileName*, int16_t, int16_t) {
    return ReportTranslatorUnavailable(u"Viewpoint", false);
}
