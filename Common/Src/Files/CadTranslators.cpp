// The CAD exchange translators.
#include "Files/CadTranslators.h"

#include "Files/OpenSave.h"

// Minimal until the CAD exchange translators are built: the IGES translator is reported as not available.
int16_t IgesTranslate(const DrawingFileName&, FormatDescriptor*) {
    return ReportTranslatorUnavailable(u"IGES");
}

// Minimal until the CAD exchange translators are built: the STEP translator is reported as not available.
int16_t ImportStepFile(const DrawingFileName&, FormatDescriptor*) {
    return ReportTranslatorUnavailable(u"STEP");
}

// Minimal until the CAD exchange translators are built: the Pro/E translator is reported as not available.
int16_t ImportProeFile(const DrawingFileName&, FormatDescriptor*) {
    return ReportTranslatorUnavailable(u"Pro/E");
}

// Minimal until the CAD exchange translators are built: the CATIA v4 translator is reported as not available.
int16_t ImportCatiaFile(const DrawingFileName&) {
    return ReportTranslatorUnavailable(u"CATIA v4");
}

// Minimal until the CAD exchange translators are built: the DWG/DXF translator is reported as not available.
int16_t ImportDwgDxfFile(const DrawingFileName&, FormatDescriptor*) {
    return ReportTranslatorUnavailable(u"DWG/DXF");
}

// Minimal until the CAD exchange translators are built: the IGES translator is reported as not available.
int16_t ExportIgesFile(const DrawingFileName&, int16_t, FormatDescriptor*) {
    return ReportTranslatorUnavailable(u"IGES");
}

// Minimal until the CAD exchange translators are built: the STEP translator is reported as not available.
int16_t ExportStepFile(const DrawingFileName&, int16_t) {
    return ReportTranslatorUnavailable(u"STEP");
}

// Minimal until the CAD exchange translators are built: the DWG/DXF writer is reported as not available.
int16_t DXF_Write(const DrawingFileName&, int16_t, int16_t, int16_t, FormatDescriptor*) {
    return ReportTranslatorUnavailable(u"DWG/DXF");
}
