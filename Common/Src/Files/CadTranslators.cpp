// The DWG/DXF translator.
#include "Files/CadTranslators.h"

#include "Files/OpenSave.h"

// Minimal until the CAD exchange translators are built: the DWG/DXF translator is reported as not available.
int16_t ImportDwgDxfFile(const DrawingFileName&, FormatDescriptor*) {
    return ReportTranslatorUnavailable(u"DWG/DXF", true);
}

// Minimal until the CAD exchange translators are built: the DWG/DXF writer is reported as not available.
int16_t DXF_Write(const DrawingFileName&, int16_t, int16_t, int16_t, FormatDescriptor*) {
    return ReportTranslatorUnavailable(u"DWG/DXF", false);
}
