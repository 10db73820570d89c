// Placement of image files as picture entities.
#include "Drafting/PictureFile.h"

#include "Files/OpenSave.h"

// Minimal until picture placement is built: reported as not available.
int16_t PlacePictureFile(int16_t, const DrawingFileName&) {
    return ReportTranslatorUnavailable(u"Picture");
}
