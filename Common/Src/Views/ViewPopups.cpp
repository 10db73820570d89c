// The view palettes of the main tool bar and its display-mode cells.
#include "Views/ViewPopups.h"

#include "Model/AppState.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

void OnDisplayModeCell(int16_t cell) {
    // Minimal until the display-mode cells are built in full: double clicks (Shade Options, View Info),
    // the perspective cell and the View Info cell do nothing yet.
    if (cell < 33 || cell > 36 || !gRenderOptions)
        return;
    switch (cell) {
    case 33:
        gRenderOptions->StaticMode = kModeWireframe;
        break;
    case 34:
        gRenderOptions->StaticMode = kModeHidden;
        break;
    case 35:
        gRenderOptions->StaticMode = kModeHiddenDimmed;
        break;
    default:
        gRenderOptions->StaticMode = gRenderOptions->UserShadedStaticMode;
        break;
    }
    RefreshWindow(gAppState ? gAppState->currentWindow : -1, 0);
    if (gWindowView)
        gWindowView->Redraw(gRenderOptions->StaticMode, 1);
}

// Minimal until the view palettes are built: it will build the pan, zoom and rotate palette and the zoom
// in and out palette below the main tool bar.
void BuildViewPopups() {}
