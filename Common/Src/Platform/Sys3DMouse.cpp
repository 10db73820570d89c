// The 3D mouse over the spacenav driver library, or over a source that tests put in its place.
#include "Platform/Sys3DMouse.h"

#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Views/RenderOptions.h"
#include "Views/Trackball.h"
#include "Views/ViewRecord.h"
#include "Views/ViewRotation.h"
#include "Views/WindowTable.h"

#include <QSocketNotifier>

#include <cmath>
#include <memory>

namespace {

int32_t gBoundWindow = -1;
Sys3DMouseState gState;

Sys3DMouseSource* gSource = &Driver3DMouseSource();
bool gOpen = false;
std::unique_ptr<QSocketNotifier> gNotifier;

void DeliverWaitingEvents() {
    Sys3DMouseEvent event;
    while (gSource && gSource->Next(event)) {
        // Only a bound drawing window takes the device's events.
        if (gBoundWindow < 0)
            continue;
        if (event.kind == 2)
            SYS_On3DMouseMotion(event);
        else if (event.kind == 1 && event.pressed)
            SYS_On3DMouseButtonDown(event.button);
        else if (event.kind == 1)
            SYS_On3DMouseButtonUp(event.button);
    }
}

// The world point of a view point.
Vec3 WorldOf(const ViewRecord& view, const Vec3& p) {
    Vec3 world;
    view.ViewToWorld(p.x, p.y, p.z, &world.x, &world.y, &world.z);
    return world;
}

Vec3 Normalised(const Vec3& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0 ? Vec3{v.x / length, v.y / length, v.z / length} : v;
}

Vec3 Difference(const Vec3& a, const Vec3& b) {
    return Vec3{a.x - b.x, a.y - b.y, a.z - b.z};
}

void RotateCamera(ViewRecord& view, const MouseMotion& motion) {
    Vec3 eye = view.eye, ref = view.ref, up = view.up;
    const bool perspective = view.IsPerspective();
    if (perspective)
        view.SetPerspective(false);
    Vec3 centre, min, max;
    ComputeVisibleExtents(CountSelectedEntities(0) > 0 ? 10 : 20, centre, min, max);
    if (perspective)
        view.SetPerspective(true);
    const Vec3 origin = WorldOf(view, Vec3{0, 0, 0});
    const Vec3 axes[3] = {Normalised(Difference(WorldOf(view, Vec3{1, 0, 0}), origin)),
                          Normalised(Difference(WorldOf(view, Vec3{0, 1, 0}), origin)),
                          Normalised(Difference(WorldOf(view, Vec3{0, 0, 1}), origin))};
    const Vec3 pivot = WorldOf(view, centre);
    for (int axis = 0; axis < 3; ++axis) {
        const double turn = motion.turn[axis];
        if (std::fabs(turn) <= 0.001)
            continue;
        Transform rotation;
        MakeRotationAboutLine(pivot, axes[axis], turn * 57.29577951308232, rotation);
        Vec3 moved;
        eye = TransformPoint(moved, eye, rotation);
        ref = TransformPoint(moved, ref, rotation);
        // The up vector turns as a direction: the image of its tip less the image of the pivot.
        Vec3 tip{pivot.x + up.x, pivot.y + up.y, pivot.z + up.z}, tipMoved, pivotMoved;
        TransformPoint(tipMoved, tip, rotation);
        TransformPoint(pivotMoved, pivot, rotation);
        up = Normalised(Difference(tipMoved, pivotMoved));
    }
    view.SetCamera(eye, ref, up);
}

void ZoomAndPan(ViewRecord& view, const MouseMotion& motion) {
    Vec3 min = view.viewMin, max = view.viewMax;
    const double z = motion.move[2] * 3.5;
    if (std::fabs(z) > 0.5) {
        const double t = 0.025 * (max.x - min.x), u = 0.025 * (max.y - min.y);
        const double sign = motion.move[2] > 0 ? 1.0 : -1.0;
        min.x += sign * t, max.x -= sign * t;
        min.y += sign * u, max.y -= sign * u;
    }
    const double dx = motion.move[0] * -3.5, dy = motion.move[1] * -3.5;
    min.x += dx, max.x += dx;
    min.y += dy, max.y += dy;
    if (min.x == view.viewMin.x && max.x == view.viewMax.x && min.y == view.viewMin.y &&
        max.y == view.viewMax.y)
        return;
    // The depth limits stay as they are.
    min.z = view.viewMin.z, max.z = view.viewMax.z;
    view.viewMin = min;
    view.viewMax = max;
    view.RefitToWindow();
}

} // namespace

void Bind3DMouse(int16_t on, int32_t windowNumber) {
    if (on)
        gBoundWindow = windowNumber < 0 ? -1 : windowNumber;
    else if (windowNumber == -1 || windowNumber == gBoundWindow)
        gBoundWindow = -1;
}

int32_t Bound3DMouseWindow() {
    return gBoundWindow;
}

void SYS_Use3DMouseSource(Sys3DMouseSource* source) {
    SYS_Close3DMouse();
    gSource = source ? source : &Driver3DMouseSource();
}

bool SYS_Open3DMouse() {
    if (gOpen)
        return true;
    if (!gSource || !gSource->Open())
        return false;
    gOpen = true;
    const int fd = gSource->Fd();
    if (fd >= 0) {
        gNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(gNotifier.get(), &QSocketNotifier::activated, [] { DeliverWaitingEvents(); });
    }
    return true;
}

void SYS_Close3DMouse() {
    if (!gOpen)
        return;
    gNotifier.reset();
    gSource->Close();
    gOpen = false;
}

bool SYS_3DMouseOpen() {
    return gOpen;
}

MouseMotion MakeMouseMotion(const int32_t translation[3], const int32_t rotation[3]) {
    // The driver's scale factors are single-precision values.
    const double move = static_cast<double>(0.000125f);
    const double turn = static_cast<double>(0.000033333334f);
    MouseMotion motion;
    motion.move[0] = translation[0] * move * 8;
    motion.move[1] = translation[1] * move * 8;
    motion.move[2] = -(translation[2] * move * 8);
    motion.turn[0] = rotation[0] * turn * -8;
    motion.turn[1] = rotation[1] * turn * -8;
    motion.turn[2] = -(rotation[2] * turn * -8);
    return motion;
}

Transform& RotationFromAngles(Transform& out, double x, double y, double z) {
    out.SetIdentity();
    const double cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y);
    const double cz = std::cos(z), sz = std::sin(z);
    out.m[0][0] = cz * cy, out.m[0][1] = sz * cy, out.m[0][2] = -sy;
    out.m[1][0] = cz * sy * sx - sz * cx, out.m[1][1] = sz * sy * sx + cz * cx, out.m[1][2] = sx * cy;
    out.m[2][0] = cz * sy * cx + sz * sx, out.m[2][1] = sz * sy * cx - cz * sx, out.m[2][2] = cy * cx;
    return out;
}

void Apply3DMouseMotion(const Transform&, const MouseMotion& motion) {
    ViewRecord* view = StoreWorkingView();
    if (!view)
        return;
    if (gState.rotationEnabled)
        RotateCamera(*view, motion);
    if (gState.panZoomEnabled)
        ZoomAndPan(*view, motion);
    if (gAppState)
        gAppState->interactiveRedraw = 1;
    if (gAppState && gRenderOptions && gCurrentView) {
        RefreshWindow(gAppState->currentWindow, 0);
        gCurrentView->Redraw(gRenderOptions->DynamicMode, 1);
    }
    if (gAppState)
        gAppState->interactiveRedraw = 0;
}

void SYS_On3DMouseMotion(const Sys3DMouseEvent& event) {
    const MouseMotion motion = MakeMouseMotion(event.translation, event.rotation);
    Transform rotation;
    RotationFromAngles(rotation, motion.turn[0], motion.turn[1], motion.turn[2]);
    Apply3DMouseMotion(rotation, motion);
}

void SYS_On3DMouseButtonDown(int button) {
    On3DMouseButton(button);
}

void SYS_On3DMouseButtonUp(int button) {
    On3DMouseButtonRelease(button);
}

void On3DMouseButton(int button) {
    SYS_Beep();
    switch (button) {
    case 1:
        gState.rotationEnabled = gState.rotationEnabled ? 0 : 1;
        break;
    case 2:
        gState.panZoomEnabled = gState.panZoomEnabled ? 0 : 1;
        break;
    case 3:
        if (gCurrentView)
            gCurrentView->ZoomToExtents(false, true);
        break;
    case 4:
        if (gState.menuOpen) {
            gState.menuAnswer = 14;
        } else {
            gState.menuOpen = 1;
            TrackballAction(4);
            gState.menuOpen = 0;
        }
        break;
    case 5:
    case 6:
        SYS_Beep();
        break;
    default:
        break;
    }
}

void On3DMouseButtonRelease(int) {
    gState.menuAnswer = 0;
}

Sys3DMouseState& Get3DMouseState() {
    return gState;
}
