// Kernel bodies in the native drawing file.
#include "AcisGEI/AcisBodyFile.h"

#include "Kernel/Api.h"

void AcisSetFileUnits(double millimetresPerUnit) {
    FileInfo info;
    api_get_file_info(info);
    info.set_units(millimetresPerUnit);
    api_set_file_info(FileUnits, info);
}
