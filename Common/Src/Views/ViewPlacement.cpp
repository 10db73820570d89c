// The view placement of a window record.
#include "Views/ViewPlacement.h"

int16_t ViewPlacement::Write(FILE*, int16_t, int) {
    return 101;
}

int16_t ViewPlacement::Read(FILE*, int16_t type) {
    return type == 4 ? 100 : 101;
}

// No window keeps a placement apart from its view, so the drawing body writes and reads the empty one.
ViewPlacement* GetActiveViewPlacement() {
    return nullptr;
}
