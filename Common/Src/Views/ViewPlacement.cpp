// The view placement of a window record.
#include "Views/ViewPlacement.h"

// Minimal until the window records keep their view placement: nothing is stored.
int16_t ViewPlacement::Write(FILE*, int16_t, int) {
    return 101;
}

// Minimal until the window records keep their view placement: nothing is stored.
int16_t ViewPlacement::Read(FILE*, int16_t type) {
    return type == 4 ? 100 : 101;
}

// Minimal until the window records keep their view placement: no window has one.
ViewPlacement* GetActiveViewPlacement() {
    return nullptr;
}
