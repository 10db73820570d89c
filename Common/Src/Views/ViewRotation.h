// Dynamic view rotation: the working view every rotation turns, the trackball drag, the typed angles of
// the drag's prompt-bar fields and the continuous spin.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class String;
class ViewRecord;

// The text number of the working view's name.
constexpr uint32_t kWorkingViewName = 586;

// Stores the window view into the working view (a saved view named by string 586, made once per
// drawing) and makes that the window view, with the same camera and view window; answers it.
ViewRecord* StoreWorkingView();

// The trackball sphere: a pixel as a unit vector in view coordinates (x right, y up, z towards the
// viewer) on the sphere of the radius (pixels, at least 1) about the centre pixel; pixels outside the
// circle land on its rim (z = 0).
Vec3 ProjectToTrackballSphere(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t radius);

// One trackball drag's fixed values: the rotation centre (view coordinates), its pixel and the radius.
struct RotateDrag {
    Vec3 centre{0, 0, 0};
    int32_t centreX = 0, centreY = 0;
    int32_t radius = 1;
};

// Turns the view's camera by the rotation that takes sphere(end) onto sphere(start) about the drag's
// centre, so that the model follows the mouse from start to end; the view is not redrawn.
void TurnCameraByDrag(ViewRecord* view, const RotateDrag& drag, int32_t startX, int32_t startY, int32_t endX,
                      int32_t endY);
// Turns the camera about lines through the reference point parallel to world X, Y and Z by the angles
// (degrees), in that order; zero angles are skipped. The reference point stays where it is.
void TurnCameraByAngles(ViewRecord* view, double ax, double ay, double az);
// One spin step: -5 degrees about the line through the centre of the drawing's extents parallel to world
// Z; the view is not redrawn.
void TurnCameraBySpinStep(ViewRecord* view);

// One mouse move of the drag from the previous pixel: the view turns as far as twice the move, except
// for a sideways jitter of up to 2 pixels. True when the camera turned.
bool ApplyDragMove(ViewRecord* view, const RotateDrag& drag, int32_t previousX, int32_t previousY, int32_t x,
                   int32_t y);

// The rotation drag: mode 2 as a tool (repeats while Shift is held at the release), 10 from the point
// input with the button already down (one drag). Returns when the drag or the series of drags ends.
void DragRotateView(int mode);
// The continuous rotation, until a mouse button is pressed or another command is chosen.
void SpinView();
// The prompt-bar callback of the three angle fields: on Enter turns the view by the typed angles.
void OnRotationAnglesTyped(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
// The menu hook during a drag: the command runs on the working view. Answers 1.
int OnMenuDuringRotate(int group, int item, int flags);
// Marks the view-dependent display (silhouettes) of every solid as stale.
void InvalidateViewDependentDisplay();
