// Exchange of SAT files through the kernel wrapper.
#include "AcisGEI/AcisSatFile.h"

#include "Files/OpenSave.h"

// Minimal until the SAT exchange of the kernel wrapper is built: reported as not available.
int16_t AcisImportSatFile(const DrawingFileName&, std::FILE*, int16_t, DrawingEntity*, int16_t) {
    return ReportTranslatorUnavailable(u"ACIS SAT");
}
