// The hooks the start-up installs in the application state.
#include "UserIo/PaletteHooks.h"

#include "UserIo/PopupPalette.h"
#include "Views/PanZoom.h"

int CtrlZoomHook(int flag) {
    return OnZoomCtrlKey(flag);
}

int PaletteWindowHook(void* palette) {
    return PaletteClickHook(palette);
}
