// Open, save and auto save of drawings.
#include "Files/OpenSave.h"

// Minimal until open and save are built: no drawing is read yet.
int16_t OpenFileByType(DrawingFileName&, int16_t, int16_t, int16_t, int16_t) {
    return 0;
}

// Minimal until open and save are built: no drawing is written yet.
bool SaveFileByType(DrawingFileName&, int16_t, int16_t) {
    return false;
}

// Minimal until open and save are built: no drawing is written yet.
bool SaveDrawingCommand(int16_t, int16_t) {
    return false;
}
