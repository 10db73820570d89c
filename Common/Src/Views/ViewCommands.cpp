// The view commands: zooms by factor, scale, rectangle and extents, the previous and home views, the
// opposite, turned-around and plan views, rotation about a screen axis and panning.
#include "Views/ViewRecord.h"

#include "Dialogs/ViewInfoDialog.h"
#include "Drafting/HatchPalette.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Platform/SysPrint.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "UserIo/DialogValues.h"
#include "UserIo/PointInput.h"
#include "Views/CoordSystem.h"
#include "Views/NamedViews.h"
#include "Views/PanZoom.h"
#include "Views/PrintLayout.h"
#include "Views/RenderOptions.h"
#include "Views/Trackball.h"
#include "Views/ViewRotation.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <cmath>

namespace {

// The last typed or applied zoom value, shared by the typed and scale zooms for the whole run.
double sLastZoomValue = 2.0;
constexpr int kZoomCursor = 3;
// A fraction of the window's width or height, so a pan step looks equally large at every zoom.
constexpr double kPanStep = 0.02;

int CurrentDisplayMode() {
    return gRenderOptions ? gRenderOptions->StaticMode : 1;
}

// Whether the current window shows its print layout, with the layout's origin and its sheet's model size.
bool GetShownPrintLayout(double& x, double& y, double& width, double& height) {
    const PrintLayout* layout = gAppState ? gAppState->printLayout : nullptr;
    // The outputs are set only when true is returned; the scale must be positive before the page
    // size is worked out from it.
    if (!layout || !layout->showSheet || layout->scale <= 0.0)
        return false;
    x = layout->origin.x;
    y = layout->origin.y;
    layout->PageSizeAtScale(width, height, 0.0);
    return true;
}

// Another command was chosen while the user was asked.
bool CommandInterrupted() {
    return gCommandState != 0;
}

} // namespace

void ViewRecord::ViewCommand(int code) {
    if (!gAppState || !gRenderOptions)
        return;
    if (gAppState->currentWindow >= 0)
        SYS_RefreshWindow(gAppState->currentWindow);
    switch (code) {
    // Both codes only redraw, but 1001 also goes on to renew the title and the trackball at the
    // end, which 1 skips.
    case 1:
    case 1001:
        Redraw(CurrentDisplayMode(), 1);
        break;
    case 12:
        PlanView();
        break;
    case 13:
        OppositeView();
        break;
    case 14:
        TurnAroundView();
        break;
    case 21:
        // Kind 3 redraws by calling ViewCommand(1) itself, while kinds 1 and 2 below leave the
        // redraw to their case.
        Zoom(3, 2.0);
        break;
    case 22:
        Zoom(3, 0.5);
        break;
    case 23:
        PreviousView(true);
        break;
    case 24:
        ZoomToExtents(false, true);
        break;
    case 25:
        ZoomWindow(2);
        break;
    case 26:
        ZoomWindow(1);
        break;
    case 27:
        Zoom(1, 0.0);
        Redraw(CurrentDisplayMode(), 1);
        break;
    case 28:
        Zoom(2, 0.0);
        Redraw(CurrentDisplayMode(), 1);
        break;
    case 29:
        ZoomToExtents(true, true);
        break;
    case 110:
        RefitSavedViews();
        break;
    case 150:
        // After OK the dialog stores the home view and redraws itself.
        ShowViewInfo(1, nullptr);
        break;
    case 1000:
        Redraw(CurrentDisplayMode() == 1 ? 12 : CurrentDisplayMode(), 1);
        break;
    case 51:
        PanDrag(2);
        break;
    case 52:
        ZoomDrag(2);
        break;
    case 53:
        ZoomByClickOrBox(1);
        break;
    case 54:
        ZoomByClickOrBox(2);
        break;
    default:
        break;
    }
    if (code == 12 || (code >= 21 && code <= 28) || (code >= 51 && code <= 54) || code == 110 || code == 150)
        UpdateCrossHatchPalette(0);
    // Code 1 also arrives nested, from Zoom and ZoomAtPixel, so it leaves out this work; an outer
    // command such as 21 does it once when the zoom returns.
    if (code != 1 && code != 110 && code != 1000) {
        RetitleWindow(CurrentWindow());
        if (gTrackball)
            gTrackball->Refresh(1);
    }
    SetExtentsStale(1);
}

void ViewRecord::Zoom(int kind, double factor) {
    // The new window is built around the old centre. Each kind only works out half sizes, and the
    // window is set in one place after the switch.
    const double cx = (viewMin.x + viewMax.x) / 2.0;
    const double cy = (viewMin.y + viewMax.y) / 2.0;
    const double W = SMaxX - SMinX;
    const double H = SMaxY - SMinY;
    const double w = viewMax.x - viewMin.x;
    const double h = viewMax.y - viewMin.y;
    double hw = 0.0, hh = 0.0; // half sizes of the new window
    bool haveWindow = false;
    switch (kind) {
    case 1: {
        // This kind asks the user for the value and takes no factor; a nonzero one ends the call
        // with nothing changed.
        if (factor != 0.0)
            return;
        StringRef prompt(StringNo(569));
        ShowPrompt(4, 0, prompt.GetString());
        double value = sLastZoomValue;
        // A cancelled or interrupted question leaves both the window and the remembered value as
        // they were.
        if (!ConfirmDialogValue(StringNo(570), value) || CommandInterrupted()) {
            ShowPrompt(5, 0, String());
            return;
        }
        // Zero and negative input become 1, which keeps the window's size and avoids a division by
        // zero.
        if (value <= 0.0)
            value = 1.0;
        sLastZoomValue = value;
        // A value of 2 turns a window 400 wide into one 200 wide (hw = 100), so the model appears
        // twice as large.
        hw = w / value / 2.0;
        hh = h / value / 2.0;
        haveWindow = true;
        break;
    }
    case 2: {
        StringRef prompt(StringNo(571));
        ShowPrompt(4, 0, prompt.GetString());
        double value = 1.0;
        if (!ConfirmDialogValue(StringNo(572), value) || CommandInterrupted()) {
            ShowPrompt(5, 0, String());
            return;
        }
        if (value <= 0.0)
            value = 1.0;
        // The reciprocal is what the next typed zoom offers as its start value: a scale of 0.5
        // here is offered there as 2.
        sLastZoomValue = 1.0 / value;
        // k is the model length one pixel covers. With 960 pixels at 96 dpi and a value of 0.5, k
        // is 2/96 and the window becomes 20 units wide.
        const double k = (1.0 / value) / SYS_GetScreenDpi();
        hw = W * k / 2.0;
        hh = H * k / 2.0;
        haveWindow = true;
        break;
    }
    case 3:
    case 13: {
        // Kind 13 computes the same window as kind 3 but is not redrawn below, so ZoomAtPixel can
        // still shift it before anything is drawn.
        const double f = factor == 0.0 ? 1.0 : factor;
        hw = w / f / 2.0;
        hh = h / f / 2.0;
        haveWindow = true;
        break;
    }
    case 4:
    case 5: {
        const double f = factor == 0.0 ? 1.0 : factor;
        sLastZoomValue = 1.0 / f;
        // While printing, the resolution follows from the print scale instead of the screen, so
        // the same factor gives a window that suits the page.
        const double dpi =
            (gAppState && gAppState->printing) ? 72.0 * gAppState->printScale : SYS_GetScreenDpi();
        const double k = (1.0 / f) / dpi;
        hw = W * k / 2.0;
        hh = H * k / 2.0;
        haveWindow = true;
        break;
    }
    default:
        break;
    }
    if (haveWindow)
        SetViewWindow(Vec3{cx - hw, cy - hh, 0.0}, Vec3{cx + hw, cy + hh, 0.0});
    // The other kinds leave drawing to their caller; kind 5 is kind 4 without this redraw.
    if (kind == 3 || kind == 4)
        ViewCommand(1);
    SetExtentsStale(1);
    if (kind == 1 || kind == 2)
        ShowPrompt(5, 0, String());
}

void ViewRecord::ZoomAtPixel(int32_t px, int32_t py, double factor) {
    // An x of -1 asks for the cursor's own pixel.
    if (px == -1 && gSnapManager)
        gSnapManager->GetCursorPixel(&px, &py);
    Vec3 p1, p2;
    // The world point under the pixel is read before and after the zoom; the gap between the two
    // is how far the zoom about the centre moved it away.
    ScreenToWorld(px, py, &p1.x, &p1.y, &p1.z);
    Zoom(13, factor);
    ScreenToWorld(px, py, &p2.x, &p2.y, &p2.z);
    // Both points are projected after the zoom, by the same view, so that their difference is a
    // plain shift in window coordinates.
    ProjectPoints(1, &p1);
    ProjectPoints(1, &p2);
    const double dx = p1.x - p2.x;
    const double dy = p1.y - p2.y;
    // Take a window from 0 to 100 with the pixel at 75. Zooming by 2 gives 25 to 75, where the
    // pixel shows 62.5. The shift of 12.5 gives 37.5 to 87.5, and 75 is under the pixel again.
    SetViewBox(viewMin.x + dx, viewMin.y + dy, viewMin.z, viewMax.x + dx, viewMax.y + dy, viewMax.z);
    ViewCommand(1);
}

void ViewRecord::ZoomToExtents(bool selectedOnly, bool redraw) {
    // This has to be read before the loop, whose first pass switches perspective off. A parallel
    // view takes one pass and stays parallel.
    const int passes = IsPerspective() ? 2 : 1;
    bool fitted = false;
    for (int pass = 0; pass < passes; ++pass) {
        // A perspective view is fitted first as a parallel view, then again with perspective.
        SetPerspective(pass == 1);
        // The extents are marked stale in each pass because the projection has just been set anew.
        SetExtentsStale(1);
        Vec3 min, max;
        ComputeDrawingExtents(selectedOnly ? 4 : 2, min.x, min.y, min.z, max.x, max.y, max.z, false);
        double layoutX, layoutY, pageW, pageH;
        if (GetShownPrintLayout(layoutX, layoutY, pageW, pageH)) {
            // The shown sheet counts as part of the drawing, so its whole page is fitted even
            // where it is empty.
            min.x = std::min(min.x, layoutX);
            min.y = std::min(min.y, layoutY);
            max.x = std::max(max.x, layoutX + pageW);
            max.y = std::max(max.y, layoutY + pageH);
        }
        const bool bounded = std::fabs(min.x) < 1e12 && std::fabs(max.x) < 1e12 && std::fabs(min.y) < 1e12 &&
                             std::fabs(max.y) < 1e12;
        if (bounded && (max.x - min.x > 0.001 || max.y - min.y > 0.001)) {
            // The margin is 5 percent on each side, so an extent 100 wide gives a window 110 wide.
            const Vec3 margin = 0.05 * (max - min);
            SetViewWindow(min - margin, max + margin);
            fitted = true;
        }
    }
    // Without a redraw the caller gets the window as the passes left it; the start scale below is
    // not applied when nothing could be fitted.
    if (!redraw)
        return;
    if (!fitted)
        SetViewScale(GetModelStartScale());
    SetExtentsStale(1);
    RefreshWindow(CurrentWindow(), 0);
    Redraw(CurrentDisplayMode(), 1);
}

void ViewRecord::ZoomWindow(int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    SetExtentsStale(1);
    // Sorting makes (x1, y1) the left top corner and (x2, y2) the right bottom one, so kinds 3 and
    // 5 accept a rectangle given from any corner.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    Vec3 a, b;
    switch (kind) {
    case 2: {
        SetCursorMode(1, kZoomCursor, CurrentWindow());
        StringRef prompt(StringNo(573));
        ShowPrompt(4, 0, prompt.GetString());
        int16_t click = 0;
        // The user's rectangle replaces the one passed in. After a cancel the window stays, but
        // the prompt and the cursor are still reset below.
        if (GetScreenRect(&x1, &y1, &x2, &y2, 0, &click, nullptr) && !CommandInterrupted()) {
            ScreenToViewPlane(x1, y1, &a.x, &a.y, &a.z);
            ScreenToViewPlane(x2, y2, &b.x, &b.y, &b.z);
            SetViewWindow(a, b);
            Redraw(CurrentDisplayMode(), 1);
        }
        ShowPrompt(5, 0, String());
        SetCursorMode(2, 0, CurrentWindow());
        break;
    }
    case 3:
        ScreenToViewPlane(x1, y1, &a.x, &a.y, &a.z);
        ScreenToViewPlane(x2, y2, &b.x, &b.y, &b.z);
        SetViewWindow(a, b);
        Redraw(CurrentDisplayMode(), 1);
        break;
    case 5: {
        // Each side of the window moves outwards by its distance from the same side of the rectangle.
        ScreenToViewPlane(x1, y2, &a.x, &a.y, &a.z); // left, bottom
        ScreenToViewPlane(x2, y1, &b.x, &b.y, &b.z); // right, top
        // A window from 0 to 100 and a rectangle from 20 to 80 give -20 to 120: the smaller the
        // rectangle, the further the view zooms out.
        const Vec3 newMin{2.0 * viewMin.x - a.x, 2.0 * viewMin.y - a.y, 0.0};
        const Vec3 newMax{2.0 * viewMax.x - b.x, 2.0 * viewMax.y - b.y, 0.0};
        SetViewWindow(newMin, newMax);
        Redraw(CurrentDisplayMode(), 1);
        break;
    }
    case 1:
        SetViewScale(GetModelStartScale());
        Redraw(CurrentDisplayMode(), 1);
        break;
    default:
        break;
    }
    SetExtentsStale(1);
}

void ViewRecord::PreviousView(bool redraw) {
    // The slots from 1 up form a ring, and stepping back from 1 wraps to the last one. Slot 0 is
    // left out because HomeView keeps the home window there.
    oldViewIndex = oldViewIndex <= 1 ? kOldViewSlots - 1 : oldViewIndex - 1;
    // Copied now because SetViewWindow overwrites the window, and the copy is stored at the end.
    const Vec3 leftMin = viewMin;
    const Vec3 leftMax = viewMax;
    const int i = oldViewIndex;
    // The fit pushes the window being left at this index and moves the index on again.
    SetViewWindow(Vec3{oldViewMin.x[i], oldViewMin.y[i], oldViewMin.z[i]},
                  Vec3{oldViewMax.x[i], oldViewMax.y[i], oldViewMax.z[i]});
    // This second step back cancels the advance made by the fit; without it, repeated calls would
    // restore the same slot again.
    oldViewIndex = oldViewIndex <= 1 ? kOldViewSlots - 1 : oldViewIndex - 1;
    if (redraw)
        Redraw(CurrentDisplayMode(), 1);
    // The window being left takes the place of the restored one, so it stays in the ring.
    const int j = oldViewIndex;
    oldViewMin.x[j] = leftMin.x;
    oldViewMin.y[j] = leftMin.y;
    oldViewMin.z[j] = leftMin.z;
    oldViewMax.x[j] = leftMax.x;
    oldViewMax.y[j] = leftMax.y;
    oldViewMax.z[j] = leftMax.z;
    SetExtentsStale(1);
}

// Mode 1 stores the window's x and y extents as the home view and mode 2 restores them; other
// modes do nothing. The z values of slot 0 are not written here.
void ViewRecord::HomeView(int mode) {
    if (mode == 1) {
        oldViewMin.x[0] = viewMin.x;
        oldViewMin.y[0] = viewMin.y;
        oldViewMax.x[0] = viewMax.x;
        oldViewMax.y[0] = viewMax.y;
    } else if (mode == 2) {
        SetViewWindow(Vec3{oldViewMin.x[0], oldViewMin.y[0], oldViewMin.z[0]},
                      Vec3{oldViewMax.x[0], oldViewMax.y[0], oldViewMax.z[0]});
    }
}

namespace {

// The standard view on the other side of a side view: 1 and 4, 2 and 5, 3 and 6.
int OppositeStandardView(int subtype) {
    // Valid for 1 to 6 only; TurnView checks the range before it calls.
    return subtype <= 3 ? subtype + 3 : subtype - 3;
}

// Switches to the other standard view, or sets the camera on the working view; then re-applies the
// window's x and y extents.
void TurnView(ViewRecord* view, bool opposite) {
    // The extents are saved first because the switch below can put another view in the window.
    const Vec3 min{view->viewMin.x, view->viewMin.y, 0.0};
    const Vec3 max{view->viewMax.x, view->viewMax.y, 0.0};
    const int subtype = view->attributes.subtype;
    if (subtype >= 1 && subtype <= 6) {
        // For the six standard views both commands end in the same partner view; `opposite`
        // matters only in the other branch.
        RestoreNamedView(1, OppositeStandardView(subtype), nullptr);
    } else {
        const Vec3 eye = view->eye, ref = view->ref, up = view->up;
        ViewRecord* working = StoreWorkingView();
        if (!working)
            return;
        Vec3 newEye;
        if (opposite) {
            // The eye is mirrored through the reference point: with ref at the origin, (50,0,20)
            // becomes (-50,0,-20), which also swaps above and below.
            newEye = 2.0 * ref - eye;
        } else {
            ::Transform turn;
            // Half a turn about the up direction keeps the eye's height: with up along z,
            // (50,0,20) becomes (-50,0,20).
            MakeRotationAboutLine(ref, up, 180.0, turn);
            TransformPoint(newEye, eye, turn);
        }
        working->SetCamera(newEye, ref, up);
        SetActiveView(working);
    }
    // The extents go to the view the window shows now, which need not be the one passed in. Code
    // 1001 redraws it and renews its title.
    if (gWindowView) {
        gWindowView->SetViewWindow(min, max);
        gWindowView->ViewCommand(1001);
    }
}

} // namespace

void ViewRecord::OppositeView() {
    TurnView(this, true);
}

void ViewRecord::TurnAroundView() {
    TurnView(this, false);
}

void PlanView() {
    // World z and y serve when there is no coordinate system, which gives the usual view from
    // above.
    Vec3 normal{0, 0, 1}, yAxis{0, 1, 0};
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetZAxis(normal);
        gCurrentCoordSystem->GetYAxis(yAxis);
    }
    Vec3 eye;
    // The eye stands 100 units from the world origin along the plane's normal, and the plane's y
    // axis points up on the screen.
    ScaleToLength(eye, normal, 100.0);
    const Vec3 ref{0, 0, 0};
    StringRef nameRef(StringNo(576));
    const String name = nameRef.GetString();
    if (FindNamedView(name)) {
        RestoreNamedView(2, 0, &name);
        // The stored plan view keeps the camera of its last use, so it is set again to match the
        // present coordinate system.
        if (gWindowView)
            gWindowView->SetCamera(eye, ref, yAxis);
    } else {
        CreateView(eye, ref, yAxis, kViewSubtypePlan, name);
    }
    SaveCurrentWindowState();
    if (gWindowView)
        gWindowView->Redraw(CurrentDisplayMode(), 1);
}

void ViewRecord::RotateAboutScreenAxis(int axis, const Vec3& centre, double angle) {
    Vec3 c;
    // In view coordinates the screen's axes are x, y and z, so the centre is taken there and the
    // rotation is built from a unit direction.
    TransformPoint(c, centre, viewMatrix);
    const Vec3 direction{axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0, axis == 3 ? 1.0 : 0.0};
    ::Transform rotation;
    MakeRotationAboutLine(c, direction, angle, rotation);
    Vec3 points[3] = {eye, ref, up};
    // The order matters: into view coordinates, rotate, then back to the world. The camera is set
    // last, so both matrices still belong to the old one during the round trip.
    TransformPoints(3, points, viewMatrix);
    TransformPoints(3, points, rotation);
    TransformPoints(3, points, inverseMatrix);
    SetCamera(points[0], points[1], points[2]);
    Redraw(CurrentDisplayMode(), 1);
}

void ViewRecord::PanView(bool vertical, int stepCode) {
    // A code other than 202 and -202 gives a step of 0, and the window is redrawn where it is.
    const double step = stepCode == 202 ? kPanStep : stepCode == -202 ? -kPanStep : 0.0;
    Vec3 min{viewMin.x, viewMin.y, 0.0};
    Vec3 max{viewMax.x, viewMax.y, 0.0};
    if (vertical) {
        const double dy = step * (viewMax.y - viewMin.y);
        min.y += dy;
        max.y += dy;
    } else {
        // The signs differ by direction: code 202 moves a window 500 wide by 10 to the left, so
        // the drawing slides right, while vertically it moves the window up.
        const double dx = step * (viewMax.x - viewMin.x);
        min.x -= dx;
        max.x -= dx;
    }
    SetViewWindow(min, max);
    RefreshWindow(CurrentWindow(), 0);
    Redraw(CurrentDisplayMode(), 1);
    SetExtentsStale(1);
}

void SetPerspectiveAndRefit(bool on) {
    if (!gCurrentView)
        return;
    gCurrentView->SetPerspective(on);
    Vec3 centre, min, max;
    ComputeVisibleExtents(1, centre, min, max);
    if (gAppState && !gAppState->extentsValid) {
        double a, b, c, d, e, f;
        ComputeDrawingExtents(1, a, b, c, d, e, f, false);
    }
    // The window's own x and y extents are applied again so that it is fitted under the new
    // projection. The visible extents are then computed a second time, since the fit may have
    // changed the window.
    gCurrentView->SetViewWindow(Vec3{gCurrentView->viewMin.x, gCurrentView->viewMin.y, 0.0},
                                Vec3{gCurrentView->viewMax.x, gCurrentView->viewMax.y, 0.0});
    ComputeVisibleExtents(1, centre, min, max);
}
