// The surface's record in the native drawing file, across its record versions.
#include "Solids/SurfaceEntity.h"

int16_t SurfaceEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    return DrawingEntity::WriteData(file, encoding, fileVersion);
}

int16_t SurfaceEntity::ReadData(FILE* file, int16_t encoding) {
    return DrawingEntity::ReadData(file, encoding);
}
