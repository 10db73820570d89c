// The analysis displays: the targets are faceted finely, everything else is hidden, and the display
// modes borrowed until the user chooses another command.
#include "Views/AnalysisDisplay.h"

#include "AcisGEI/AcisFacets.h"
#include "Dialogs/AnalysisPlotDialogs.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/PassingHide.h"
#include "Platform/SysDraw.h"
#include "Shell/MenuBar.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "Views/FacetSettings.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/ViewTools.h"
#include "Views/ZebraSettings.h"

namespace {

constexpr int kMeasureMenu = 137;
constexpr int kAnalysisEntry = 19;
constexpr int kViewMenu = 132;
constexpr int kRenderNowItem = 33;
constexpr int kShadeOptionsItem = 34;

void EnableMenuItem(int group, int item, bool on) {
    if (gMainMenuBar)
        gMainMenuBar->EnableItem(group, item, on);
}

void SetAllModes(uint8_t mode) {
    gRenderOptions->StaticMode = gRenderOptions->DynamicMode = mode;
    gRenderOptions->NowMode = gRenderOptions->DrawingMode = mode;
}

// Waits for point input until another command is chosen; the picture stays meanwhile.
void HoldPicture() {
    while (!gCommandState) {
        int32_t x = 0, y = 0;
        int16_t key = 0, button = 0, window = 0;
        GetPointRaw(&x, &y, &key, &button, 0, &window);
    }
}

void RunStripes(int16_t item, DynArray& targets) {
    SetAllModes(item == 1 ? 33 : 34);
    gAppState->directDraw = 0;
    PrepareAnalysisFacets();
    if (gAppState->interruptCode != 0)
        return;
    EnableMenuItem(kViewMenu, kRenderNowItem, false);
    auto* dialog = new ZebraPlotSettingsDialog(StringRef(item == 1 ? 3553 : 3550).GetString().Text(),
                                               &gZebraSettings, &targets, 0, 0);
    // Modeless: the stripes follow the settings on the dialog's timer while the picture is held.
    dialog->RunModal();
    // The first stripes are drawn now: the dialog's timer redraws only when a setting changes.
    dialog->Refresh();
    if (gCurrentView)
        gCurrentView->Redraw(gRenderOptions->DrawingMode, 1);
    HoldPicture();
    delete dialog;
    EnableMenuItem(kViewMenu, kRenderNowItem, true);
}

void RunColours(int16_t item, DynArray& targets) {
    SetAllModes(9);
    PrepareAnalysisFacets();
    if (gAppState->interruptCode != 0)
        return;
    AnalysisLegendDialog* dialog =
        item == 2 ? static_cast<AnalysisLegendDialog*>(new CurvaturePlotSettingsDialog(&targets, 0, 0))
                  : new DraftAngleDialog(&targets, 0, 0);
    // Modeless: the legend refreshes the plot on its timer while the picture is held.
    dialog->RunModal();
    HoldPicture();
    delete dialog;
}

} // namespace

FacetSettings AnalysisFacetSettings(DrawingEntity* entity) {
    Vec3 minimum{1e12, 1e12, 1e12}, maximum{-1e12, -1e12, -1e12};
    entity->AccumulateExtents(2, minimum, maximum);
    const double diagonal = PointDistance(minimum, maximum);
    FacetSettings settings;
    settings.gridAspectRatio = 6;
    settings.surfaceTolerance = 0;
    switch (entity->attributes.resolutionLevel) {
    case 4:
        settings.normalTolerance = 5;
        settings.maxEdgeLength = diagonal / 45;
        break;
    case 5:
        settings.normalTolerance = 7;
        settings.maxEdgeLength = 0.05 * diagonal;
        break;
    default:
        settings.normalTolerance = 12;
        settings.maxEdgeLength = 0.1 * diagonal;
        break;
    }
    settings.triangulate = 0;
    return settings;
}

void PrepareAnalysisFacets() {
    if (!gAppState || !gDrawing)
        return;
    gAppState->interruptCode = 0;
    for (EntityListNode* node = gDrawing->head; node && gAppState->interruptCode == 0; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || !entity->IsPickable(false) || !entity->attributes.selected)
            continue;
        const FacetSettings settings = AnalysisFacetSettings(entity);
        AcisFacetEntity(entity, settings, 0, 2);
        if (gAppState->interruptCode != 0) {
            // Facets of an interrupted faceting are incomplete: drop them.
            if (entity->Kind() == kSolidKind)
                static_cast<SolidEntity*>(entity)->FreeFacets();
            else if (entity->Kind() == kSurfaceKind)
                static_cast<SurfaceEntity*>(entity)->FreeFacets();
        }
    }
}

void AnalysisDisplayCommand(int16_t item) {
    if (!gAppState || !gDrawing || !gRenderOptions)
        return;
    DynArray targets(int(sizeof(DrawingEntity*)), 0), hidden(int(sizeof(DrawingEntity*)), 0);
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || !entity->IsPickable(false))
            continue;
        const int kind = entity->Kind();
        if (entity->attributes.selected &&
            (kind == kMeshKind || kind == kSolidKind || kind == kSurfaceKind)) {
            targets.Append(&entity);
        } else {
            // Hidden for the display only: a drawing saved meanwhile still shows the entity.
            HideForDisplay(entity->attributes, true);
            hidden.Append(&entity);
        }
    }
    if (targets.GetCount() == 0) {
        ShowMessageBox(1, StringRef(3311).GetString(), StringRef(3150).GetString());
    } else {
        const uint8_t modes[4] = {gRenderOptions->StaticMode, gRenderOptions->DynamicMode,
                                  gRenderOptions->NowMode, gRenderOptions->DrawingMode};
        EnableMenuItem(kMeasureMenu, kAnalysisEntry, false);
        EnableMenuItem(kViewMenu, kShadeOptionsItem, false);
        if (item == 1 || item == 5)
            RunStripes(item, targets);
        else if (item == 2 || item == 4)
            RunColours(item, targets);
        EnableMenuItem(kMeasureMenu, kAnalysisEntry, true);
        EnableMenuItem(kViewMenu, kShadeOptionsItem, true);
        gRenderOptions->StaticMode = modes[0];
        gRenderOptions->DynamicMode = modes[1];
        gRenderOptions->NowMode = modes[2];
        gRenderOptions->DrawingMode = modes[3];
        gCommandState = 1;
    }
    for (int i = 0; i < hidden.GetCount(); ++i) {
        auto* entity = *static_cast<DrawingEntity**>(hidden.At(i));
        HideForDisplay(entity->attributes, false);
    }
    if (targets.GetCount() > 0 || hidden.GetCount() > 0) {
        // The renderers stop as soon as a command is pending, so the drawing is put back before the
        // chosen command is let through; otherwise the stripes would stay on the window.
        const auto pending = gCommandState;
        gCommandState = 0;
        SYS_RefreshWindow(gAppState->currentWindow);
        if (gCurrentView)
            gCurrentView->Redraw(gRenderOptions->StaticMode, 1);
        gCommandState = pending;
    }
}
