// The mesh, image and graphics translators.
#include "Files/MeshTranslators.h"

#include "Files/OpenSave.h"

// Minimal until the mesh and graphics translators are built: the text translator is reported as not
// available.
int16_t ImportTextFile(const DrawingFileName&) {
    return ReportTranslatorUnavailable(u"text", true);
}

// Minimal until the mesh and graphics translators are built: the faceted VP translator is reported as not
// available.
int16_t ImportVpFile(const DrawingFileName&, int16_t) {
    return ReportTranslatorUnavailable(u"faceted VP", true);
}

// Minimal until the mesh and graphics translators are built: the text translator is reported as not
// available.
int16_t ExportTextFile(const DrawingFileName&, int16_t) {
    return ReportTranslatorUnavailable(u"text", false);
}

// Minimal until the mesh and graphics translators are built: the faceted VP translator is reported as not
// available.
int16_t ExportVpFile(const DrawingFileName&, int16_t) {
    return ReportTranslatorUnavailable(u"faceted VP", false);
}
