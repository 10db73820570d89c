// One way of looking at the model: the camera, the viewing transform and the view window, and the view
// being drawn into.
#pragma once

#include "Foundation/Transform.h"

#include <cstdint>

class DrawingEntity;

// Minimal until the view record is built: only the viewing transform and the subtype that the geometry
// helpers read. The full record is a drawing entity with its camera, extents and screen rectangle.
class ViewRecord {
public:
    Transform viewMatrix; // world to view coordinates
    uint8_t subtype = 0;  // kind-specific subtype of the view entity
    // The view-plane extents; their differences are the view's width and height.
    double viewMinX = 0, viewMinY = 0, viewMaxX = 0, viewMaxY = 0;

    // World points into view coordinates in place (x and y follow the screen).
    void ProjectPoints(int n, Vec3* points) const;
    // Whether this is an auxiliary view's view.
    bool IsAuxViewView() const;
    // The window pixel of a view-plane point, rounded, y downwards.
    static void ViewPlaneToScreen(const ViewRecord* view, double x, double y, int* px, int* py);
    // 1 redraw, 24 zoom to the drawing's extents.
    static void ViewCommand(ViewRecord* view, int code);
    // Redraws a window's view in that display mode.
    static void Redraw(ViewRecord* view, int displayMode, int flags);
};

// Minimal until the render options are built: only the current display mode (1 and 12 draw entities
// directly, 3 to 6 are shaded).
struct RenderOptions {
    uint8_t currentMode = 1;
};
extern RenderOptions gRenderOptions;

// The view being drawn into and projected through; may be null.
extern ViewRecord* gCurrentView;
// The current window's view.
extern ViewRecord* gWindowView;

// The view of the aux view an entity belongs to; null when it has none.
ViewRecord* ViewOfEntityAuxView(DrawingEntity* entity);
// The drawing scale of an aux view entity (kind 31).
double AuxViewScale(DrawingEntity* auxView);
// Whether the entity belongs to the aux view being edited (with none, whether it is a model entity).
bool IsInActiveAuxView(const DrawingEntity* entity);
// Makes the window current for drawing and refreshes it; nothing for id -1.
void RefreshWindow(int windowId, int mode);
// Marks the current drawing modified.
void SetDocumentModified(int modified);
// Makes the saved standard view with that number the window's view.
void RestoreNamedView(int32_t number);
// Makes the entity a member of the aux view being edited: its view id and a kind-93 link from the view
// (a group's members get the id too). False when no aux view is edited or the entity is an aux view.
bool AttachToActiveAuxView(DrawingEntity* entity);
// Whether an aux view's saved data block places the view where it is now.
bool AuxViewPlacementEquals(DrawingEntity* auxView, const void* block, int32_t length);
