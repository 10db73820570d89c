// The view record and the current view.
#include "Views/ViewRecord.h"

ViewRecord* gCurrentView = nullptr;

void ViewRecord::ProjectPoints(int n, Vec3* points) const {
    // Minimal until view projection is built: the viewing transform without the perspective division.
    TransformPointsProjective(n, points, viewMatrix);
}
