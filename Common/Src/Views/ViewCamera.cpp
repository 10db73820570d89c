// The view camera and its depth range, by the old or the new algorithm.
#include "Views/ViewCamera.h"

#include "Dialogs/GridPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/SystemFolders.h"
#include "Foundation/Geometry.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Views/CoordSystem.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <cmath>

namespace {

// "UseOld": -1 until read, then 0 or 1 for the rest of the run.
int sUseOldCamera = -1;

bool UseOldCamera() {
    if (sUseOldCamera < 0) {
        String path;
        const bool haveFile = GetSystemFilePath(kUserSettingsFolder, kRenderIniFile, &path) != nullptr;
        // A missing path and a missing key both give 1, so the old algorithm runs unless the file
        // turns it off. The answer is kept, so an edit to the file has no effect before the next
        // start.
        sUseOldCamera = haveFile ? IniGetBool(u"Perspective", u"UseOld", 1, path.Text()) : 1;
    }
    return sUseOldCamera != 0;
}

// Widens the box in place; the callers pass the application state's own corners, so the shared
// scene box changes. std::fmin and std::fmax pass over a NaN operand, so a NaN coordinate leaves
// its bound as it was.
void Grow(Vec3& min, Vec3& max, const Vec3& p) {
    min.x = std::fmin(min.x, p.x);
    min.y = std::fmin(min.y, p.y);
    min.z = std::fmin(min.z, p.z);
    max.x = std::fmax(max.x, p.x);
    max.y = std::fmax(max.y, p.y);
    max.z = std::fmax(max.z, p.z);
}

// Whether a world point's pixel lies inside the current view's pixel rectangle.
bool IsOnScreen(const Vec3& p) {
    // With no current view nothing counts as visible, so neither the axes nor the work plane then
    // widens the box.
    if (!gCurrentView)
        return false;
    int32_t x = 0, y = 0;
    gCurrentView->PointToScreen(p, &x, &y);
    return x >= 0 && x <= gCurrentView->SMaxX && y >= 0 && y <= gCurrentView->SMaxY;
}

// Whether the grid is shown, with the world box it was last drawn in.
bool GridShown(Vec3& min, Vec3& max) {
    const GridPrefs* grid = gPrefsManager ? gPrefsManager->gridGroup : nullptr;
    if (!grid || !grid->gridShown)
        return false;
    min = grid->gridBoxMin;
    max = grid->gridBoxMax;
    return true;
}

// Both are view z values that grow towards the eye: the camera functions subtract zMax to get the
// near distance and zMin to get the far one.
struct DepthRange {
    double zMin, zMax; // with the margins
};

// The scene box's depth range in the current view, with margins before and behind the model.
DepthRange SceneDepthRange(ViewRecord* view, double floor) {
    // The box has to be valid before it is grown, because the three steps below only widen what
    // they find. They write to the application state itself, so the growth remains there after
    // this call.
    EnsureSceneBox();
    ExtendSceneBoxByGrid();
    ExtendSceneBoxByAxes();
    ExtendSceneBoxByWorkPlane();
    Vec3 corners[8];
    MakeBoxCorners(gAppState->drawingMin, gAppState->drawingMax, corners);
    ViewRecord* projector = gCurrentView ? gCurrentView : view;
    // All eight corners are projected because in a turned view any of them can be the nearest or
    // the farthest.
    projector->ProjectPoints(8, corners);
    Vec3 min, max;
    ExtendBoundingBox(corners, 8, 1, 0, min, max);
    double h = std::fabs(max.z - min.z);
    // A flat model seen from above has no depth and would get no margins. Below the caller's floor
    // they are taken from a depth of 10: with h = 0 at z = 0, zMin becomes -2.5.
    if (h < floor)
        h = 10.0;
    const bool eyeClip = !gRenderOptions || gRenderOptions->EyeClip;
    // The margin behind is a quarter of the depth; the one in front shrinks to a tenth under eye
    // clipping. Depths 0 to 40 give -10 to 44 with clipping and -10 to 50 without.
    return {min.z - 0.25 * h, max.z + (eyeClip ? 0.1 : 0.25) * h};
}

// The point at distance `length` from `from` towards `to`'s side: from - (from - to) scaled to length.
Vec3 AlongSight(const Vec3& from, const Vec3& to, double length) {
    // From (0,0,0) towards (0,0,50) with length 20, the difference (0,0,-50) is scaled to
    // (0,0,-20) and subtracted, which gives (0,0,20).
    Vec3 scaled;
    ScaleToLength(scaled, from - to, length);
    return from - scaled;
}

} // namespace

void EnsureSceneBox() {
    if (gAppState && !gAppState->extentsValid) {
        double a, b, c, d, e, f;
        // The six results are dropped; the call is made for the scene box it leaves in the
        // application state.
        ComputeDrawingExtents(1, a, b, c, d, e, f, false);
    }
}

void ExtendSceneBoxByGrid() {
    Vec3 min, max;
    if (gAppState && GridShown(min, max)) {
        // Two opposite corners are enough, since both boxes are aligned with the world axes.
        Grow(gAppState->drawingMin, gAppState->drawingMax, min);
        Grow(gAppState->drawingMin, gAppState->drawingMax, max);
    }
}

void ExtendSceneBoxByAxes() {
    if (!gAppState || !AxesShown() || !IsOnScreen(Vec3{0, 0, 0}))
        return;
    const double L = GetFrameAxisLength();
    // The origin needs no call of its own: each coordinate is 0 in two of the three tips, so
    // together they bring it in.
    Grow(gAppState->drawingMin, gAppState->drawingMax, Vec3{L, 0, 0});
    Grow(gAppState->drawingMin, gAppState->drawingMax, Vec3{0, L, 0});
    Grow(gAppState->drawingMin, gAppState->drawingMax, Vec3{0, 0, L});
}

void ExtendSceneBoxByWorkPlane() {
    if (!gAppState || !gCurrentCoordSystem || !gCurrentCoordSystem->IsWorkPlaneActive())
        return;
    Vec3 origin;
    gCurrentCoordSystem->GetOrigin(origin);
    if (!IsOnScreen(origin))
        return;
    const double L = GetFrameAxisLength();
    Grow(gAppState->drawingMin, gAppState->drawingMax, origin);
    Grow(gAppState->drawingMin, gAppState->drawingMax, origin + Vec3{L, 0, 0});
    Grow(gAppState->drawingMin, gAppState->drawingMax, origin + Vec3{0, L, 0});
    Grow(gAppState->drawingMin, gAppState->drawingMax, origin + Vec3{0, 0, L});
}

void GetViewCamera(ViewRecord* view, Vec3& eye, Vec3& target, double& nearDistance, double& farDistance,
                   bool perspective) {
    if (UseOldCamera())
        GetViewCameraOld(view, eye, target, nearDistance, farDistance, perspective);
    else
        GetViewCameraNew(view, eye, target, nearDistance, farDistance, perspective);
}

void GetViewCameraOld(ViewRecord* view, Vec3& eye, Vec3& target, double& nearDistance, double& farDistance,
                      bool perspective) {
    // These values stand when there is no application state and so no scene box to measure.
    eye = view->eye;
    target = view->ref;
    nearDistance = 0.001;
    const double dist = PointDistance(view->eye, view->ref);
    farDistance = dist;
    if (!gAppState)
        return;
    const DepthRange range = SceneDepthRange(view, 1.0);
    const double d = view->GetPerspectiveDistance();
    const bool eyeClip = gRenderOptions && gRenderOptions->EyeClip;
    if (perspective) {
        target = view->ref;
        // The eye is moved to distance d from the reference point on the same line of sight, so
        // the depths below are subtracted from d. With d = 100 and depths -10 to 44, near is 56
        // and far is 110.
        eye = AlongSight(view->ref, view->eye, d);
        nearDistance = d - range.zMax;
        farDistance = d - range.zMin;
        if (eyeClip) {
            // Whatever lies nearer than the view's own eye is cut off. With d = 100, dist = 30 and
            // zMax = 44, near becomes 70 instead of 56. If the whole scene lies there, a slab one
            // unit deep is left.
            if (range.zMax > dist)
                nearDistance = d - dist;
            if (range.zMin > dist)
                farDistance = nearDistance + 1.0;
        }
    } else {
        nearDistance = dist - range.zMax;
        farDistance = dist - range.zMin;
    }
    if (nearDistance > 0.0000001 && farDistance > 0.0)
        return;
    if (!perspective && gRenderOptions && !gRenderOptions->EyeClip) {
        // The eye lies inside the scene: pull it back just in front of it.
        const double dist2 = 1.05 * std::fabs(range.zMax);
        // In a parallel view, moving the eye along the line of sight leaves the picture unchanged.
        // With depths -10 to 50 the eye goes to 52.5 and far becomes 62.5.
        eye = AlongSight(view->ref, view->eye, dist2);
        nearDistance = 0.01;
        farDistance = dist2 - range.zMin;
        return;
    }
    if (nearDistance <= 0.001)
        nearDistance = 0.01;
    // Far has to stay beyond near: near 0.01 with far -5 becomes 0.01 to 1.01.
    if (farDistance <= 0.001)
        farDistance = nearDistance + 1.0;
}

void GetViewCameraNew(ViewRecord* view, Vec3& eye, Vec3& target, double& nearDistance, double& farDistance,
                      bool perspective) {
    // The outputs keep the caller's values here, whereas the old algorithm has already filled them
    // at this point.
    if (!gAppState)
        return;
    const DepthRange range = SceneDepthRange(view, 10.0);
    const double dist = PointDistance(view->eye, view->ref);
    const double d = view->GetPerspectiveDistance();
    if (perspective) {
        eye = view->eye;
        // Here the view's eye stays put and the target moves to distance d in front of it, the
        // reverse of the old algorithm.
        target = AlongSight(view->eye, view->ref, d);
        Vec3 eyeInView = view->eye;
        view->ProjectPoints(1, &eyeInView);
        const double ez = eyeInView.z;
        // An eye inside the scene gets a near distance of one hundredth of its own depth. With ez
        // = 40 and depths -10 to 44, near is 0.4 and far is 50.
        nearDistance = ez > range.zMax ? ez - range.zMax : 0.01 * ez;
        farDistance = ez > range.zMin ? ez - range.zMin : nearDistance + 10.0;
    } else {
        eye = view->eye;
        target = view->ref;
        nearDistance = dist - range.zMax;
        farDistance = dist - range.zMin;
    }
    if (nearDistance > 0.0000001 && farDistance > 0.0)
        return;
    if (perspective) {
        if (nearDistance <= 0.001)
            nearDistance = 0.01;
        if (farDistance <= 0.001)
            farDistance = nearDistance + 1.0;
    } else if (gRenderOptions && !gRenderOptions->EyeClip) {
        const double dist2 = 1.05 * std::fabs(range.zMax);
        eye = AlongSight(view->ref, view->eye, dist2);
        nearDistance = 0.01;
        farDistance = dist2 - range.zMin;
    }
}
