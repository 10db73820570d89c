// The camera of a view for OpenGL, shaded display and hidden lines: eye, target and a near and far
// distance along the line of sight that enclose everything that must be visible.
#pragma once

struct Vec3;
class ViewRecord;

// Chooses the algorithm by "UseOld" of section "Perspective" in the user's "Render.ini" (default true),
// read once per run. Pass the view's perspective state, or false for parallel hidden lines.
void GetViewCamera(ViewRecord* view, Vec3& eye, Vec3& target, double& nearDistance, double& farDistance,
                   bool perspective);
void GetViewCameraOld(ViewRecord* view, Vec3& eye, Vec3& target, double& nearDistance, double& farDistance,
                      bool perspective);
void GetViewCameraNew(ViewRecord* view, Vec3& eye, Vec3& target, double& nearDistance, double& farDistance,
                      bool perspective);

// The application state's scene box, computed from the drawing when it is not valid.
void EnsureSceneBox();
// The box grown by the shown grid, by the world axes and by the shown work plane, when they are on screen.
void ExtendSceneBoxByGrid();
void ExtendSceneBoxByAxes();
void ExtendSceneBoxByWorkPlane();
