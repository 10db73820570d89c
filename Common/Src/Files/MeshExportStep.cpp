// The faceted exporters' shared step: candidates, the display of only them, and the Mesh Parameters
// question that refacets their solids and surfaces.
#include "Files/MeshExportStep.h"

#include "Files/DrawingFileName.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Shell/MessageBox.h"
#include "Solids/FaceList.h"
#include "Solids/SolidHistory.h"
#include "Views/FacetSettings.h"
#include "Views/MeshSettings.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

// The mode that drew before only some entities were shown.
uint8_t gShownOnlyDrawingMode = 1;
// The window was drawn again while an export scope had every entity of the scope selected.
bool gExportDrawnSelected = false;

// Does nothing before the application state exists. The view is drawn again only when both it and
// the render options are there, since the static mode comes from the options.
void RedrawShownWindow() {
    if (!gAppState)
        return;
    RefreshWindow(gAppState->currentWindow, 0);
    if (gCurrentView && gRenderOptions)
        gCurrentView->Redraw(gRenderOptions->StaticMode, 1);
}

} // namespace

// A null entity is refused here, so callers need no check of their own.
bool IsMeshExportCandidate(DrawingEntity* entity, int16_t scope) {
    if (!entity || !entity->IsPickable(false))
        return false;
    const int kind = entity->Kind();
    if (kind != kMeshKind && kind != kSolidKind && kind != kSurfaceKind)
        return false;
    return scope != 3 || entity->attributes.selected;
}

// Returns an empty set when there is no drawing.
MeshExportCandidates CollectMeshExportCandidates(int16_t scope) {
    MeshExportCandidates out;
    if (!gDrawing)
        return out;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!IsMeshExportCandidate(entity, scope))
            continue;
        out.entities.push_back(entity);
        // Each later solid or surface replaces the earlier one. Meshes never set it, so a drawing
        // of meshes alone leaves it null and RunMeshExportDialog asks nothing.
        if (entity->Kind() != kMeshKind)
            out.lastBody = entity;
    }
    return out;
}

// Calls must not nest: a second one before RestoreShownEntities would save the reduced flags and
// mode 15 over the user's own.
void ShowOnlyEntities(const std::function<bool(DrawingEntity*)>& keep) {
    if (gDrawing)
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            EntityAttributes& attributes = node->entity->attributes;
            // The flag must be saved before it is overwritten: a displayed entity that is not kept
            // gets spare byte 1 and displayed 0, and the restore makes it 1 again.
            attributes.spareByte = attributes.displayed;
            attributes.displayed = keep(node->entity) ? 1 : 0;
        }
    if (gRenderOptions) {
        gShownOnlyDrawingMode = gRenderOptions->DrawingMode;
        gRenderOptions->DrawingMode = 15;
    }
    RedrawShownWindow();
}

// Copies the spare byte back without a test, so it may run only after ShowOnlyEntities has filled
// it.
void RestoreShownEntities() {
    if (gDrawing)
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            node->entity->attributes.displayed = node->entity->attributes.spareByte;
    if (gRenderOptions)
        gRenderOptions->DrawingMode = gShownOnlyDrawingMode;
    RedrawShownWindow();
}

void RedrawAfterExportScope() {
    if (gExportDrawnSelected)
        RedrawShownWindow();
    gExportDrawnSelected = false;
}

bool AskMeshParametersShowing(DrawingEntity* entity, const std::function<bool(DrawingEntity*)>& shown,
                              bool allEntities, int32_t x, int32_t y, double parameters[5]) {
    const uint8_t facetEdges = gRenderOptions ? gRenderOptions->FacetEdges : 0;
    // Set before ShowOnlyEntities, because the redraw at its end is what brings the facet edges
    // onto the screen.
    if (gRenderOptions)
        gRenderOptions->FacetEdges = 1;
    ShowOnlyEntities(shown);
    bool accepted = false;
    {
        // The inner block destroys the dialog before the display is restored.
        MeshSettings dialog(entity, x, y);
        if (allEntities)
            dialog.SetAllEntities();
        accepted = dialog.RunModal() == 1;
        // On Cancel the caller's array is left untouched.
        if (accepted) {
            parameters[0] = dialog.GetAspectRatio();
            parameters[1] = dialog.GetSurfaceTolerance();
            parameters[2] = dialog.GetNormalTolerance();
            parameters[3] = dialog.GetMaxEdgeLength();
            parameters[4] = dialog.GetIntSetting();
        }
    }
    // Put back before RestoreShownEntities, so that its redraw already uses the user's own
    // setting.
    if (gRenderOptions)
        gRenderOptions->FacetEdges = facetEdges;
    RestoreShownEntities();
    return accepted;
}

bool RunMeshExportDialog(const MeshExportCandidates& candidates, int16_t scope) {
    return RunMeshExportDialog(
        candidates, scope, [scope](DrawingEntity* entity) { return IsMeshExportCandidate(entity, scope); });
}

// The scope is not used here; `shown` alone decides what stays on display.
bool RunMeshExportDialog(const MeshExportCandidates& candidates, int16_t,
                         const std::function<bool(DrawingEntity*)>& shown) {
    if (!candidates.lastBody)
        return true;
    double values[5] = {0, 0, 0, 0, 0};
    const bool accepted = AskMeshParametersShowing(candidates.lastBody, shown, true, 0, 1, values);
    // Set on Cancel as well, since the window was redrawn either way; RedrawAfterExportScope reads
    // and clears it.
    gExportDrawnSelected = true;
    if (!accepted)
        return false;
    FacetSettings settings;
    settings.gridAspectRatio = values[0];
    settings.surfaceTolerance = values[1];
    settings.normalTolerance = values[2];
    settings.maxEdgeLength = values[3];
    settings.triangulate = values[4];
    // Mesh candidates are passed over and keep the facets they have. The fifth value goes in
    // twice, as the triangulate setting and as the last argument.
    for (DrawingEntity* entity : candidates.entities)
        if (entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind)
            FacetEntityWithSettings(entity, settings, 0, static_cast<int16_t>(values[4]));
    return true;
}

// A target named "part.stl" is first written as ".part.stl.saving" in the same folder. The &&
// chain stops at the first failure, so Commit runs only after a complete write.
bool CommitExportFile(const DrawingFileName& file, const std::string& bytes) {
    String name(u".");
    name += file.name;
    name += u".saving";
    ScratchFile scratch;
    return scratch.Create(file.GetFullPathText().Text(), name.Text()) && scratch.Write(bytes) &&
           scratch.Commit();
}

void ReportExportNotWritten(const DrawingFileName& file) {
    String text = StringRef(5977).GetString();
    text += u"\r\n\r\n";
    text += file.GetFullPathText();
    ShowMessageBox(1, text, StringRef(3760).GetString());
}

void AppendFormatted(std::string& out, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text needs, not what fitted: for 300 characters n is
    // 300, and the 255 held in the buffer are appended. A negative result, an encoding error,
    // appends nothing.
    if (n > 0)
        out.append(text, std::min<size_t>(size_t(n), sizeof text - 1));
}

bool GetExportFacets(DrawingEntity* entity, ExportFacets& out) {
    // Cleared first, so that nothing from an earlier entity remains when the same structure is
    // used again.
    out = ExportFacets();
    GetEntityFacets(entity, &out.facets, &out.pointCount, &out.facetCount, &out.normalCount, &out.points,
                    &out.normals, 2);
    // On false some members may still be filled, so callers must go by the result.
    return out.facets && out.points && out.normals && out.facetCount > 0 && out.pointCount > 0 &&
           out.normalCount > 0;
}
