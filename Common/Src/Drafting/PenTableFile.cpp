// The pen section of the drawing file.
#include "Drafting/PenTable.h"

// Minimal until the pens in use are stored with drawings: the section is empty.
void PenTable::Write(FILE*, int16_t, int) {}

// Minimal until the pens in use are stored with drawings: nothing to read.
bool PenTable::Read(FILE*, int16_t, DrawingEntity*, int) {
    return true;
}
