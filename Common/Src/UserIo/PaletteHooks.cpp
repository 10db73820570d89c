// The hooks the start-up installs in the application state.
#include "UserIo/PaletteHooks.h"

#include "UserIo/PopupPalette.h"

// Minimal until zooming by rectangle is built: it will let the user drag a zoom rectangle while Ctrl is
// held.
int CtrlZoomHook(int) {
    return 0;
}

int PaletteWindowHook(void* palette) {
    return PaletteClickHook(palette);
}
