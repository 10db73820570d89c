// The view record and the current view.
#include "Views/ViewRecord.h"

ViewRecord* gCurrentView = nullptr;
ViewRecord* gWindowView = nullptr;
RenderOptions gRenderOptions;

void ViewRecord::ProjectPoints(int n, Vec3* points) const {
    // Minimal until view projection is built: the viewing transform without the perspective division.
    TransformPointsProjective(n, points, viewMatrix);
}

// Minimal until views are built: it will answer the view's aux-view flag.
bool ViewRecord::IsAuxViewView() const {
    return false;
}

// Minimal until views are built: it will map the view-plane box onto the screen rectangle.
void ViewRecord::ViewPlaneToScreen(const ViewRecord*, double, double, int* px, int* py) {
    *px = 0;
    *py = 0;
}

// Minimal until views are built: it will redraw or zoom the view.
void ViewRecord::ViewCommand(ViewRecord*, int) {}

// Minimal until aux views are built: it will follow the entity's kind-91 or kind-93 link to its aux view.
ViewRecord* ViewOfEntityAuxView(DrawingEntity*) {
    return nullptr;
}

// Minimal until aux views are built: it will answer the aux view's scale.
double AuxViewScale(DrawingEntity*) {
    return 1.0;
}

// Minimal until aux views are built: it will compare the entity's aux-view id with the edited one.
bool IsInActiveAuxView(const DrawingEntity*) {
    return false;
}

// Minimal until the window table is built: it will refresh the window's view.
void RefreshWindow(int, int) {}

// Minimal until views are built: it will redraw the view's window in the display mode.
void ViewRecord::Redraw(ViewRecord*, int, int) {}

// Minimal until the window table is built: it will mark the window's drawing modified.
void SetDocumentModified(int) {}

// Minimal until named views are built: it will put the saved view into the window's view.
void RestoreNamedView(int32_t) {}

// Minimal until aux views are built: it will compare the block's placement values with the view's.
bool AuxViewPlacementEquals(DrawingEntity*, const void*, int32_t) {
    return false;
}
