// The settings dialogs of the shape-analysis displays.
#include "Dialogs/AnalysisPlotDialogs.h"

#include "Model/AppState.h"
#include "Platform/SysDraw.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

namespace {

// The display as it stands, drawn in the analysis mode that the caller has set.
void RedrawAnalysis() {
    if (!gCurrentView || !gRenderOptions || !gAppState)
        return;
    SYS_RefreshWindow(gAppState->currentWindow);
    gCurrentView->Redraw(gRenderOptions->DrawingMode, 1);
}

} // namespace

// Minimal until the stripe settings dialog is built: it will let the user change the axis, stripes,
// radius and dark part and redraw as they change; meanwhile the stripes show with the current settings.
void ZebraPlotSettingsDialog(const String&, ZebraSettings&, DynArray&, int16_t, uint32_t) {
    RedrawAnalysis();
}

// Minimal until the curvature colour dialog is built: it will colour the vertices by curvature; meanwhile
// the targets show in their own colours.
void CurvaturePlotSettingsDialog(DynArray&, int16_t, uint32_t) {
    RedrawAnalysis();
}

// Minimal until the draft-angle dialog is built: it will colour the vertices by draft angle; meanwhile the
// targets show in their own colours.
void DraftAngleDialog(DynArray&, int16_t, uint32_t) {
    RedrawAnalysis();
}
