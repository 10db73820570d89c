// Auxiliary views.
#include "Views/AuxView.h"

#include "AcisGEI/AcisPick.h"
#include "Curves/CurveEntity.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Views/AuxViewEntity.h"
#include "Views/ViewRecord.h"

#include <cstring>

// Gives callers that hold only a plain DrawingEntity the questions and actions of auxiliary views.
// The functions that are handed a view pass it through AsAuxView and fall back to a neutral result
// when that gives null: scale 1, a null view record, false, or no action. Membership is read from
// the entity's auxViewId, where 0 means a plain model entity. Links back to the model go through
// FindSourceSolid, on which the edge measurement also builds.
ViewRecord* ViewOfEntityAuxView(DrawingEntity* entity) {
    ViewRecord* view = GetEntityViewRecord(entity);
    return view && view->IsAuxViewView() ? view : nullptr;
}

double AuxViewScale(DrawingEntity* auxView) {
    AuxViewEntity* view = AsAuxView(auxView);
    return view ? view->settings.scale : 1.0;
}

bool IsInActiveAuxView(const DrawingEntity* entity) {
    if (!entity)
        return false;
    // A missing application state counts as no view being edited. With a view of id 12 edited,
    // entities carrying 12 pass and model entities carrying 0 do not.
    const DrawingEntity* edited = gAppState ? gAppState->activeAuxView : nullptr;
    return entity->attributes.auxViewId == (edited ? edited->attributes.entityId : 0);
}

bool IsAuxViewMember(const DrawingEntity* entity) {
    return entity && entity->attributes.auxViewId != 0;
}

ViewRecord* AuxViewOwnView(DrawingEntity* auxView) {
    AuxViewEntity* view = AsAuxView(auxView);
    return view ? view->settings.ownView : nullptr;
}

void AuxViewStopEditing(DrawingEntity* auxView) {
    if (AuxViewEntity* view = AsAuxView(auxView))
        view->SetActive(false);
}

// The settings block of an undo item places the view where it is now: same scale and window box.
bool AuxViewPlacementEquals(DrawingEntity* auxView, const void* block, int32_t length) {
    AuxViewEntity* view = AsAuxView(auxView);
    if (!view || !block || length != int32_t(sizeof(AuxViewSettings)))
        return false;
    // The length test above has to come first, because the copy reads one whole settings block
    // from untyped bytes.
    AuxViewSettings saved;
    std::memcpy(static_cast<void*>(&saved), block, sizeof(AuxViewSettings));
    const AuxViewSettings& s = view->settings;
    // The comparison is exact, so the smallest shift counts as a move; differences in the other
    // settings are ignored.
    return saved.scale == s.scale && saved.windowXMin == s.windowXMin && saved.windowXMax == s.windowXMax &&
           saved.windowYMin == s.windowYMin && saved.windowYMax == s.windowYMax;
}

void RefreshAuxViews() {
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (AuxViewEntity* view = AsAuxView(node->entity); view && !view->IsErased())
            view->RefreshViewCopies();
}

void DrawAllAuxViews(int) {
    // The mode is not used: the views are redrawn in the normal draw mode.
    RedrawVisibleAuxViews();
}

DrawingEntity* AuxViewSourceEntity(DrawingEntity* entity) {
    return FindSourceSolid(entity);
}

int16_t MeasureSourceEdge(DrawingEntity* line, const Vec3*, Vec3* centre, double* radius, double* sweep,
                          Vec3* normal) {
    // Radius and sweep are cleared before the first test, so every return of 0 leaves them at 0.
    if (radius)
        *radius = 0;
    if (sweep)
        *sweep = 0;
    auto* curve = dynamic_cast<CurveEntity*>(line);
    // Edge ids 0 and -1 both mean that the curve carries no source edge.
    if (!curve || line->Kind() != 9 || curve->edgeId == 0 || curve->edgeId == -1)
        return 0;
    DrawingEntity* solid = FindSourceSolid(line);
    // Getting the line itself back means that no source solid was found.
    if (!solid || solid == line)
        return 0;
    // Local results keep the caller's centre and normal untouched when the edge lookup fails.
    Vec3 c;
    double r = 0, s = 0;
    Vec3 n;
    if (!AcisCircleEdgeById(solid, curve->edgeId, &c, &r, &s, &n))
        return 0;
    if (centre)
        *centre = c;
    if (radius)
        *radius = r;
    if (sweep)
        *sweep = s;
    if (normal)
        *normal = n;
    return 10;
}

void SetAuxViewCaptionLetter(DrawingEntity* auxView, const char16_t* letter) {
    if (AuxViewEntity* view = AsAuxView(auxView))
        view->SetDefaultName(letter);
}
