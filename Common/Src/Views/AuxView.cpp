// Auxiliary views.
#include "Views/AuxView.h"

#include "Model/AppState.h"
#include "Model/DrawingEntity.h"

// Minimal until aux views are built: it will follow the entity's kind-91 or kind-93 link to its aux view.
ViewRecord* ViewOfEntityAuxView(DrawingEntity*) {
    return nullptr;
}

// Minimal until aux views are built: it will answer the aux view's scale.
double AuxViewScale(DrawingEntity*) {
    return 1.0;
}

bool IsInActiveAuxView(const DrawingEntity* entity) {
    if (!entity)
        return false;
    const DrawingEntity* edited = gAppState ? gAppState->activeAuxView : nullptr;
    return entity->attributes.auxViewId == (edited ? edited->attributes.entityId : 0);
}

bool IsAuxViewMember(const DrawingEntity* entity) {
    return entity && entity->attributes.auxViewId != 0;
}

// Minimal until aux views are built: it will answer the aux view's own view record.
ViewRecord* AuxViewOwnView(DrawingEntity*) {
    return nullptr;
}

// Minimal until aux views are built: it will end the aux view's editing state.
void AuxViewStopEditing(DrawingEntity*) {}

// Minimal until aux views are built: it will compare the block's placement values with the view's.
bool AuxViewPlacementEquals(DrawingEntity*, const void*, int32_t) {
    return false;
}

// Minimal until the auxiliary views are built: it will refresh every aux view of the drawing.
void RefreshAuxViews() {}

// Minimal until the auxiliary views are built: it will draw each aux view of the window with its own view
// and mark the application state's aux-views-shown flag.
void DrawAllAuxViews(int) {}

// Minimal until aux-view editing by the pointer is built: it will hand the press to the edited view;
// meanwhile no press is taken.
bool HandleAuxViewPress(int32_t, int32_t) {
    return false;
}

// Minimal until aux-view editing is built: it will show the edited view's own context menu; meanwhile no
// menu opens.
int AuxViewContextMenu(DrawingEntity*, int32_t, int32_t) {
    return 0;
}

// Minimal until aux-view editing is built: it will add the placed copies to the edited view.
void PasteIntoAuxView(DrawingEntity*, EntityList*, const Transform&) {}

// Minimal until view projections keep the edge each curve was drawn from: it will answer the source
// solid of the view that owns the curve's edge.
DrawingEntity* AuxViewSourceEntity(DrawingEntity* entity) {
    return entity;
}

// Minimal until the auxiliary views are built: it will end the editing of every aux view of the drawing.
void DeactivateAllAuxViews() {}

// Minimal until the auxiliary views' source edges are built: no view polyline is known to be circular.
int16_t MeasureSourceEdge(DrawingEntity*, const Vec3*, Vec3*, double* radius, double* sweep, Vec3*) {
    if (radius)
        *radius = 0;
    if (sweep)
        *sweep = 0;
    return 0;
}

// Minimal until section views keep captions: the view has no caption to compose yet.
void SetAuxViewCaptionLetter(DrawingEntity*, const char16_t*) {}
