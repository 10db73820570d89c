// File types, magic, header and the save file version.
#include "Files/FileTypes.h"

namespace {

int16_t gSaveFileVersion = 13;

} // namespace

int16_t GetSaveFileVersion() {
    return gSaveFileVersion;
}

void SetSaveFileVersion(int16_t version) {
    gSaveFileVersion = version;
}
