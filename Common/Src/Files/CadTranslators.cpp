// The DWG/DXF translator's import; its export is DXF_Write (DwgExport.cpp).
#include "Files/CadTranslators.h"

#include "Files/OpenSave.h"

// Minimal until the CAD exchange translators are built: the DWG/DXF translator is reported as not available.
int16_t ImportDwgDxfFile(const DrawingFileName&, FormatDescriptor*) {
    return ReportTranslatorUnavailable(u"DWG/DXF", true);
}
