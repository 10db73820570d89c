// Import of spline and curve text files.
#include "Curves/CurveTextFile.h"

#include "Files/OpenSave.h"

// Minimal until the curve text-file importer is built: reported as not available.
int16_t ImportCurveTextFile(const DrawingFileName&) {
    return ReportTranslatorUnavailable(u"Spline");
}
