// The camera setter, the perspective switch, the conversions between world, view and pixel coordinates,
// and the fits of the view window to a box, a scale or a new pixel rectangle.
#include "Foundation/Vec3.h"
#include "Views/ViewRecord.h"

#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityList.h"
#include "Platform/SysPrint.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <cmath>

namespace {

// Points this close to the perspective eye, or behind it, are left undivided.
constexpr double kBehindEye = -0.001;

} // namespace

// The axes come from two cross products: x is the unit of up × z and y is z × x, so up only has to
// lean the right way, not stand square to the line of sight. With the eye at (0,0,10), ref at the
// origin and up (0,1,0), z is (0,0,1), x is (1,0,0) and y is (0,1,0).
void ViewRecord::SetCamera(const Vec3& newEye, const Vec3& newRef, const Vec3& newUp) {
    const Vec3 z = UnitVector(newEye - newRef);
    const Vec3 u = UnitVector(newUp);
    const Vec3 x = UnitVector(Vec3{z.z * u.y - z.y * u.z, u.z * z.x - z.z * u.x, z.y * u.x - u.y * z.x});
    const Vec3 y = UnitVector(Cross(z, x));
    eye = newEye;
    ref = newRef;
    up = newUp;
    // Points from the eye into the scene, the opposite way to the z axis of the matrix.
    viewNormal = UnitVector(newRef - newEye);

    ::Transform rotation;
    rotation.SetFromColumns(x, y, z);
    ::Transform translation;
    // Moves ref to the origin before the turn, so the rotation leaves it there and ref becomes
    // view point (0,0,0).
    translation.Translate(translation, -newRef.x, -newRef.y, -newRef.z);
    MultiplyTransforms(viewMatrix, translation, rotation);
    // A singular matrix keeps the previous inverse.
    InvertMatrixByCofactors(viewMatrix, inverseMatrix);
}

void ViewRecord::SetPerspective(bool on) {
    // The magnitude survives switching off and on again: 100 becomes -100 and then 100. A stored 0
    // has no sign to flip, so perspective stays off.
    perspectiveDistance = on ? std::fabs(perspectiveDistance) : -std::fabs(perspectiveDistance);
}

double ViewRecord::GetPerspectiveDistance() {
    // This repair is why the method is not const, and GetViewAngle with it.
    if (perspectiveDistance == 0.0)
        perspectiveDistance = -100.0;
    return std::fabs(perspectiveDistance);
}

void ViewRecord::SetPerspectiveDistance(double value) {
    // The sign of the argument is dropped and the present state kept: -50 stores 50 while
    // perspective is on, and 50 stores -50 while it is off.
    perspectiveDistance = IsPerspective() ? std::fabs(value) : -std::fabs(value);
}

void ViewRecord::ProjectPoints(int n, Vec3* points) const {
    if (!points || n <= 0)
        return;
    TransformPointsProjective(n, points, viewMatrix);
    if (!IsPerspective())
        return;
    // The vanishing point is the centre of the current view window, not the view origin, so the
    // same world point projects differently after the window moves.
    const double cx = (viewMin.x + viewMax.x) / 2.0;
    const double cy = (viewMin.y + viewMax.y) / 2.0;
    const double d = std::fabs(perspectiveDistance);
    for (int i = 0; i < n; ++i) {
        Vec3& p = points[i];
        const double zd = p.z - d;
        // Scales the offset from the centre by d / (d - z): with centre 0 and d = 100, a point at
        // x = 10, z = 50 goes to (0 - 1000) / -50 = 20, while z = 0 leaves it at 10. The depth p.z
        // is kept undivided for callers that need it.
        if (zd < kBehindEye) {
            p.x = (cx * p.z - d * p.x) / zd;
            p.y = (cy * p.z - d * p.y) / zd;
        }
    }
}

void ViewRecord::ViewPlaneToScreen(double x, double y, double, int32_t* px, int32_t* py) const {
    // Truncation towards zero, as the pixel readers expect: -0.7 pixels is pixel 0.
    if (px)
        *px = static_cast<int32_t>((x - viewMin.x) * xScale + 0.5 + SMinX);
    if (py)
        *py = static_cast<int32_t>(SMaxY - ((y - viewMin.y) * yScale + 0.5));
}

void ViewRecord::ViewPlaneToScreenF(double x, double y, double, double* px, double* py) const {
    // Pixel y runs downwards, so y is measured up from SMaxY. Without the half-pixel shift of the
    // integer form, this is the form that ScreenToViewPlaneF inverts exactly.
    if (px)
        *px = (x - viewMin.x) * xScale + SMinX;
    if (py)
        *py = SMaxY - (y - viewMin.y) * yScale;
}

void ViewRecord::WorldToScreen(double x, double y, double z, int32_t* px, int32_t* py) const {
    Vec3 p{x, y, z};
    ProjectPoints(1, &p);
    ViewPlaneToScreen(p.x, p.y, p.z, px, py);
}

void ViewRecord::PointToScreen(Vec3 p, int32_t* px, int32_t* py) const {
    ProjectPoints(1, &p);
    ViewPlaneToScreen(p.x, p.y, p.z, px, py);
}

void ViewRecord::WorldToScreenF(double x, double y, double z, double* px, double* py) const {
    Vec3 p{x, y, z};
    ProjectPoints(1, &p);
    ViewPlaneToScreenF(p.x, p.y, p.z, px, py);
}

void ViewRecord::ScreenToViewPlaneF(double px, double py, double* x, double* y, double* z) const {
    // Needs non-zero scales. Rounding done by the integer form is not recovered: with scale 2 and
    // viewMin.x and SMinX at 0, x = 10.3 is drawn at pixel 21, which comes back as 10.5.
    if (x)
        *x = (px - SMinX) / xScale + viewMin.x;
    if (y)
        *y = (SMaxY - py) / yScale + viewMin.y;
    if (z)
        *z = 0.0;
}

void ViewRecord::ScreenToViewPlane(int32_t px, int32_t py, double* x, double* y, double* z) const {
    ScreenToViewPlaneF(px, py, x, y, z);
}

void ViewRecord::ScreenToWorldF(double px, double py, double* x, double* y, double* z) const {
    Vec3 p;
    ScreenToViewPlaneF(px, py, &p.x, &p.y, &p.z);
    if (IsPerspective()) {
        // Undo the perspective division; on the view plane (z = 0) it changes nothing.
        const double cx = (viewMin.x + viewMax.x) / 2.0;
        const double cy = (viewMin.y + viewMax.y) / 2.0;
        const double d = std::fabs(perspectiveDistance);
        // Solves the division in ProjectPoints for the original x. d cannot be 0 here, because
        // IsPerspective needs a distance above 0.
        p.x = (cx * p.z - (p.z - d) * p.x) / d;
        p.y = (cy * p.z - (p.z - d) * p.y) / d;
    }
    Vec3 world;
    TransformPoint(world, p, inverseMatrix);
    if (x)
        *x = world.x;
    if (y)
        *y = world.y;
    if (z)
        *z = world.z;
}

void ViewRecord::ScreenToWorld(int32_t px, int32_t py, double* x, double* y, double* z) const {
    ScreenToWorldF(px, py, x, y, z);
}

void ViewRecord::ViewToWorld(double x, double y, double z, double* wx, double* wy, double* wz) const {
    Vec3 world;
    // The input z counts here, and x and y must be coordinates from before the perspective
    // division.
    TransformPoint(world, Vec3{x, y, z}, inverseMatrix);
    if (wx)
        *wx = world.x;
    if (wy)
        *wy = world.y;
    if (wz)
        *wz = world.z;
}

void ViewRecord::SetViewWindow(Vec3 min, Vec3 max) {
    // Callers may give the corners in any order; SetViewScale passes the upper y first. Min and
    // max are copies, so the swaps do not reach the caller.
    if (min.x > max.x)
        std::swap(min.x, max.x);
    if (min.y > max.y)
        std::swap(min.y, max.y);
    if (min.z > max.z)
        std::swap(min.z, max.z);
    const double W = SMaxX - SMinX;
    const double H = SMaxY - SMinY;
    const double w = max.x - min.x;
    const double h = max.y - min.y;
    // A box that is flat in one direction only is still accepted: the scale below then divides by
    // the other side, which is not zero.
    if (std::fabs(w) < 0.0001 && std::fabs(h) < 0.0001)
        return;
    if (W < 2.0 || H < 2.0)
        return;
    // The box is taller than the window's shape: the height limits the scale.
    const double s = std::fabs(h) > std::fabs(w) * H / W ? H / h : W / w;
    // One scale serves both axes, and the shorter side of the box is widened about its centre. A
    // 10 by 10 box in 800 by 400 pixels gives s = 400 / 10 = 40 and a window 20 wide and 10 high.
    xScale = yScale = s;
    // Has to come before viewMin and viewMax are overwritten below, since it copies them into the
    // ring.
    PushOldView();
    depthMin = min.z;
    depthMax = max.z;
    const double hw = W / s / 2.0;
    const double hh = H / s / 2.0;
    const double bx = (min.x + max.x) / 2.0;
    const double by = (min.y + max.y) / 2.0;
    viewMin.x = bx - hw;
    viewMin.y = by - hh;
    viewMax.x = bx + hw;
    viewMax.y = by + hh;
    // Entities keep screen-dependent extents; an auxiliary view's own view never changes the window's.
    if (!auxViewFlag)
        SetExtentsStale(1);
}

void ViewRecord::PushOldView() {
    oldViewMin.x[oldViewIndex] = viewMin.x;
    oldViewMin.y[oldViewIndex] = viewMin.y;
    oldViewMax.x[oldViewIndex] = viewMax.x;
    oldViewMax.y[oldViewIndex] = viewMax.y;
    ++oldViewIndex;
    // oldViewIndex names the next slot to write. After slot 7 it goes back to 1, not 0, so the
    // home view in slot 0 is never overwritten here.
    if (oldViewIndex > kOldViewSlots - 1)
        oldViewIndex = 1;
}

void ViewRecord::SetViewBox(double xMin, double yMin, double zMin, double xMax, double yMax, double zMax) {
    viewMin.x = xMin;
    viewMin.y = yMin;
    viewMax.x = xMax;
    viewMax.y = yMax;
    // The depth range runs from the eye to the eye mirrored through the reference point.
    Vec3 depthPoints[2] = {eye, 2.0 * ref - eye};
    // The window's x and y are stored first because ProjectPoints takes its perspective centre
    // from them. An eye 10 units from ref gives viewMin.z = 10 and viewMax.z = -10, so these two
    // are not in rising order.
    ProjectPoints(2, depthPoints);
    viewMin.z = depthPoints[0].z;
    viewMax.z = depthPoints[1].z;
    SetViewWindow(Vec3{xMin, yMin, zMin}, Vec3{xMax, yMax, zMax});
}

void ViewRecord::RefitToWindow() {
    // The 400 by 400 start values count only if the call below leaves them alone.
    int32_t left = 0, top = 0, right = 400, bottom = 400;
    GetWindowPixelRect(gAppState ? gAppState->currentWindow : -1, &left, &top, &right, &bottom);
    // The rectangle is moved to start at (0,0), because the view works in client pixels, and it is
    // set before the fit, which derives the scale from it.
    SetScreenRect(0, 0, right - left, bottom - top);
    SetViewBox(viewMin.x, viewMin.y, viewMin.z, viewMax.x, viewMax.y, viewMax.z);
}

void SetViewScreenRect(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    if (!gWindowView)
        return;
    // The parameters arrive as left, right, top, bottom but SetScreenRect takes left, top, right,
    // bottom. The fit below also sets depthMin and depthMax to 0.
    gWindowView->SetScreenRect(left, top, right, bottom);
    gWindowView->SetViewWindow(Vec3{gWindowView->viewMin.x, gWindowView->viewMin.y, 0.0},
                               Vec3{gWindowView->viewMax.x, gWindowView->viewMax.y, 0.0});
}

void ViewRecord::SetViewScale(double scale) {
    // View units per pixel: at scale 2 one unit covers 144 pixels, so a window 720 pixels wide
    // shows 5 units. A scale near 0 falls back to one unit per pixel.
    const double k = std::fabs(scale) > 0.000001 ? 1.0 / (72.0 * scale) : 1.0;
    Vec3 origin{0, 0, 0};
    ProjectPoints(1, &origin);
    const double hw = (SMaxX - SMinX) * k / 2.0;
    const double hh = (SMaxY - SMinY) * k / 2.0;
    SetViewWindow(Vec3{origin.x - hw, origin.y + hh, 0.0}, Vec3{origin.x + hw, origin.y - hh, 0.0});
    SetExtentsStale(1);
}

double ViewRecord::GetZoomPercent() const {
    const double W = SMaxX - SMinX;
    if (W < 0.000001)
        return 0.0;
    // Real size is one view unit per inch of screen: at 96 dots per inch, 960 pixels showing 10
    // units give 100 / (96 * 10 / 960) = 100.
    return 100.0 / (SYS_GetScreenDpi() * (viewMax.x - viewMin.x) / W);
}

double ViewRecord::GetViewAngle(bool smaller) {
    // A parallel view has no eye distance of its own, so the distance between eye and ref stands
    // in. A window 200 high seen from 100 gives 2 * atan(1), about 1.571; if it is 100 wide, the
    // smaller angle is about 0.927.
    const double dist = IsPerspective() ? GetPerspectiveDistance() : PointDistance(eye, ref);
    const double ax = 2.0 * std::atan(((viewMax.x - viewMin.x) / 2.0) / dist);
    const double ay = 2.0 * std::atan(((viewMax.y - viewMin.y) / 2.0) / dist);
    return (smaller && ax < ay) ? ax : ay;
}
