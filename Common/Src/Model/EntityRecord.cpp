// The common entity record.
#include "Model/EntityRecord.h"

// Minimal until the common entity record is built: it will write and read the record version, counts,
// "FlagData" group, points, bytes, name, edge id, display option and frame.
void WriteEntityCommon(FILE*, int16_t, DrawingEntity*, int) {}

// Minimal until the common entity record is built (see WriteEntityCommon).
int16_t ReadEntityCommon(FILE*, int16_t encoding, DrawingEntity*) {
    return encoding == 4 ? 100 : 0;
}
