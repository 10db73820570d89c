// Editing auxiliary views on the sheet.
#include "Views/AuxViewEditing.h"

#include "Dialogs/DrawViewPropertiesDialog.h"
#include "Dialogs/ViewInfoDialog.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/CommandState.h"
#include "Shell/MenuBar.h"
#include "Solids/SolidServices.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/AuxView.h"
#include "Views/AuxViewEntity.h"
#include "Views/AuxViewTools.h"
#include "Views/ChangeViewDialog.h"
#include "Views/NamedViews.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"
#include "Views/WorkPlanes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// A move shifts both world corners by one vector and leaves the view's window limits alone. A
// resize works on the screen box: it shifts the edges the mode names, then derives the world
// corners and the window limits from the new box. A view without its own view record can be moved
// but not resized.
void MoveAuxViewFrame(AuxViewEntity* view, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int mode) {
    if (!view || !gWindowView || view->pointCount < 2 || !view->points)
        return;
    ViewRecord* own = view->settings.ownView;
    int32_t dx = x1 - x0, dy = y1 - y0;
    if (mode >= 9) {
        if (mode == 9 || mode == 11)
            dx = 0;
        else if (mode == 10 || mode == 12)
            dy = 0;
        // The shift is the difference of two converted pixels, so a constant offset in the
        // conversion drops out. With mode 9 and a pointer going from (10, 10) to (30, 25), dx
        // becomes 0 and the shift is the world distance from pixel (10, 10) to (10, 25).
        Vec3 a, b;
        gWindowView->ScreenToWorld(x0, y0, &a.x, &a.y, &a.z);
        gWindowView->ScreenToWorld(x0 + dx, y0 + dy, &b.x, &b.y, &b.z);
        const Vec3 shift = b - a;
        view->points[0] = view->points[0] + shift;
        view->points[1] = view->points[1] + shift;
        return;
    }
    if (!own)
        return;
    // The edges start from the view record's screen box, which is not written back here. A caller
    // that resizes in small steps has to call UpdateScreenFrame between them, as DragAuxViewFrame
    // does.
    int32_t l = own->SMinX, t = own->SMinY, r = own->SMaxX, btm = own->SMaxY;
    switch (mode) {
    case 1:
        l += dx, t += dy;
        break;
    case 2:
        r += dx, t += dy;
        break;
    case 3:
        r += dx, btm += dy;
        break;
    case 4:
        l += dx, btm += dy;
        break;
    case 5:
        t += dy;
        break;
    case 6:
        r += dx;
        break;
    case 7:
        btm += dy;
        break;
    case 8:
        l += dx;
        break;
    default:
        return;
    }
    gWindowView->ScreenToWorld(l, t, &view->points[0].x, &view->points[0].y, &view->points[0].z);
    gWindowView->ScreenToWorld(r, btm, &view->points[1].x, &view->points[1].y, &view->points[1].z);
    double X0, Y0, X1, Y1, z;
    // Screen y grows downwards, so the top edge gives the larger plane value Y0 and the bottom
    // edge the smaller Y1. That is why windowYMin comes from Y1 below.
    own->ScreenToViewPlane(l, t, &X0, &Y0, &z);
    own->ScreenToViewPlane(r, btm, &X1, &Y1, &z);
    AuxViewSettings& s = view->settings;
    const double k = s.scale;
    if (k != 1.0) {
        // The window is widened or narrowed about its centre by the scale. With X0 = 0, X1 = 10
        // and k = 2 the centre is 5 and the limits become -5 and 15.
        const double cx = (X0 + X1) / 2, cy = (Y0 + Y1) / 2;
        s.windowXMin = cx - k * (X1 - X0) / 2, s.windowXMax = cx + k * (X1 - X0) / 2;
        s.windowYMin = cy - k * (Y0 - Y1) / 2, s.windowYMax = cy + k * (Y0 - Y1) / 2;
    } else {
        s.windowXMin = X0, s.windowXMax = X1, s.windowYMin = Y1, s.windowYMax = Y0;
    }
}

namespace {

// Null both when there is no application state and when no auxiliary view is active, so callers
// need just one test.
AuxViewEntity* EdActive() {
    return gAppState ? AsAuxView(gAppState->activeAuxView) : nullptr;
}

void EdClearActive() {
    if (gAppState)
        gAppState->activeAuxView = nullptr;
}

void EdRefresh() {
    if (gAppState)
        SYS_RefreshWindow(gAppState->currentWindow);
}

void EdRefreshAndRedraw() {
    EdRefresh();
    if (gWindowView && gRenderOptions)
        gWindowView->Redraw(gRenderOptions->StaticMode, 1);
}

bool EdHeadOn(AuxViewEntity* view) {
    if (!view || !gWindowView)
        return true;
    const Vec3 d = view->settings.sheetNormal;
    Vec3 v = gWindowView->ref - gWindowView->eye;
    const double l = v.Length();
    if (l < 1e-14)
        return true;
    return std::fabs(Dot(d, (1.0 / l) * v)) > 0.99999;
}

void EdSetFrameCursor(int hit, int16_t button) {
    // Indexed by the frame hit code, with entry 0 as filler. Opposite corners and opposite sides
    // share a cursor: 1 and 3 give 117, 2 and 4 give 120.
    static const int32_t kCursors[13] = {0, 117, 120, 117, 120, 118, 119, 118, 119, 115, 116, 115, 116};
    // Ctrl with the button down is the gesture DragAuxViewFrame hands to CreateProjectedView, so
    // it gets a cursor of its own, whichever part is hit.
    if (button && gAppState && gAppState->ctrlDown) {
        SetCursorMode(1, 20, -1);
        return;
    }
    if (hit >= 1 && hit <= 12)
        SetCursorMode(1, kCursors[hit], -1);
}

// Opens and closes a complete undo step around the view's present state, so it has to be called
// before the first setting is changed. The argument is the string number of the step's name.
void EdUndoSettings(AuxViewEntity* view, uint32_t name) {
    BeginUndo(StringRef(name).GetString().Text());
    view->RecordUndo(7, 0);
    EndUndo();
}

// A vector too short to have a direction comes back unchanged, which avoids a division by zero.
Vec3 EdUnit(const Vec3& v) {
    const double l = v.Length();
    return l > 1e-14 ? (1.0 / l) * v : v;
}

// A regeneration with the needs-refit byte held at 0 (the frame keeps its place), restored after it.
void EdRegenerateKeepingFrame(AuxViewEntity* view) {
    const uint8_t refit = view->settings.needsRefit;
    view->settings.needsRefit = 0;
    view->Regenerate();
    view->settings.needsRefit = refit;
}

// Waits until the buttons are up.
void EdWaitForRelease(int16_t button) {
    // A pending command also ends the wait, so a return does not prove that the button is up.
    while (button != 0 && !gCommandState) {
        int32_t x = 0, y = 0;
        int16_t key = kNoKey, window = -1;
        GetPointRaw(&x, &y, &key, &button, 0, &window);
    }
}

bool RunViewInfoDialog(int16_t mode, ViewRecord* view) {
    ViewInfoDialog dialog(mode, view);
    return dialog.RunModal() == 1;
}

// Item n shows string 3404 + n, so items 1 to 8 use strings 3405 to 3412. The numbers are the case
// labels in AuxViewMenuAt; a new or moved item has to be changed in both places.
int EdShowViewMenu(int32_t screenX, int32_t screenY) {
    PopupMenu menu(33);
    for (int16_t item = 1; item <= 8; ++item)
        menu.AddItem(item, StringRef(3404 + uint32_t(item)).GetString());
    const int32_t window = gAppState ? gAppState->currentWindow : -1;
    return menu.Show(window, screenX, screenY, 0);
}

} // namespace

bool IsPointInActiveView(AuxViewEntity* view, int32_t x, int32_t y) {
    // Head-on as the view's own test says it; an exact comparison with the world Z axis would refuse
    // sheets whose direction carries a rounding error.
    if (!view || !EdHeadOn(view) || !view->settings.ownView)
        return false;
    const ViewRecord* own = view->settings.ownView;
    // The border pixels count as inside. The box is the one last stored in the view record, so it
    // must be up to date before the test.
    return own->SMinX <= x && x <= own->SMaxX && own->SMinY <= y && y <= own->SMaxY;
}

AuxViewEntity* FindAuxViewAt(int32_t x, int32_t y) {
    // The search runs through the whole list and keeps the last hit, so where boxes overlap the
    // view later in the list wins.
    AuxViewEntity* found = nullptr;
    if (!gDrawing)
        return nullptr;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        AuxViewEntity* view = AsAuxView(node->entity);
        if (!view || view->IsErased() || view->attributes.ownerState != 0 || !view->attributes.displayed)
            continue;
        if (gLayers && !gLayers->IsLayerVisible(view->attributes.layer))
            continue;
        // The box is brought up to date before it is tested, since the window may have changed
        // since it was last computed.
        view->UpdateScreenFrame();
        if (IsPointInActiveView(view, x, y))
            found = view;
    }
    return found;
}

// With the button already down it sets the cursor and returns the part under the pointer at once.
// With the button up it takes over the polling until the pointer leaves the frame, a button goes
// down or a command is pending. The caller's x, y and button are overwritten with the last input,
// so they must be read again afterwards.
void HoverAuxViewFrame(int16_t& button, int32_t& x, int32_t& y, int& hit) {
    hit = 0;
    AuxViewEntity* view = EdActive();
    if (!view)
        return;
    hit = view->HitTestFrame(x, y);
    if (hit == 0)
        return;
    EdSetFrameCursor(hit, button);
    if (button)
        return;
    while (!gCommandState) {
        int16_t key = kNoKey, window = -1;
        GetPointRaw(&x, &y, &key, &button, 0, &window);
        const int now = view->HitTestFrame(x, y);
        if (now == 0)
            break;
        // The cursor is set again when the part changes or a button goes down, not for each
        // movement along the same part.
        if (now != hit || button)
            EdSetFrameCursor(now, button);
        hit = now;
        if (button)
            return;
    }
    // Reached when the pointer has left the frame or a command is pending: no part is reported and
    // the frame cursor is taken off.
    hit = 0;
    SetCursorMode(0, 0, -1);
}

// Settles first whether a view may stay active, then offers the press to the menu tab, the frame
// and finally the activation of another view. The order matters, because a false result passes the
// press on to the caller.
bool AuxViewMouseDown(int32_t x, int32_t y, int16_t window, int16_t button) {
    if (!gAppState)
        return false;
    AuxViewEntity* a = EdActive();
    if (!gSheetEditing) {
        EdClearActive();
        return false;
    }
    // Once the window no longer looks straight at the sheet, the active view is left altogether:
    // its flag, the drawing context, the active pointer and the snap mode are changed together.
    if (a && !EdHeadOn(a)) {
        a->settings.active = 0;
        SwitchAuxViewContext(2);
        EdClearActive();
        if (gSnapManager)
            gSnapManager->SetMode(2);
        return false;
    }
    if (window != gAppState->currentWindow)
        return false;
    int hit = 0;
    HoverAuxViewFrame(button, x, y, hit);
    // The view was fetched before the hover loop, which may have polled input for a long time, so
    // it is tested again before use.
    if (a && a->IsErased()) {
        EdClearActive();
        return false;
    }
    // A mere move activates nothing; it just brings the drawing context back to the active view if
    // another view had become current.
    if (!button) {
        if (a && gCurrentView != a->settings.ownView)
            SwitchAuxViewContext(1);
        return false;
    }
    if (a) {
        // The menu tab sits in the frame's top-left corner, where a frame part can be hit too.
        // Asking for the menu first keeps the tab reachable.
        if (AuxViewMenuAt(a, x, y))
            return true;
        // A press on the frame released without movement makes the drag return false, and it is
        // then treated as an ordinary click.
        if (hit != 0 && DragAuxViewFrame(a, x, y, hit))
            return true;
        if (gCurrentView != a->settings.ownView)
            SwitchAuxViewContext(1);
    }
    EdRefresh();
    // A press inside the active view is left for the caller, so that drawing and selecting in the
    // view go on working.
    if (a && IsPointInActiveView(a, x, y))
        return false;
    AuxViewEntity* b = FindAuxViewAt(x, y);
    if ((!a && !b) || b == a)
        return false;
    if (gSelection)
        gSelection->DeselectAll(true);
    // The views are switched after the button has come up, so the release belongs to this click
    // and not to whatever follows.
    EdWaitForRelease(button);
    EdRefresh();
    if (a)
        a->SetActive(false);
    // The old view has been switched off before the new one is switched on. A press on the bare
    // sheet takes the other branch and ends the editing of views, with context 2 in place of 1.
    if (b && EdHeadOn(b)) {
        b->SetActive(true);
        SwitchAuxViewContext(1);
        RefreshAllExtents(1);
    } else {
        SwitchAuxViewContext(2);
        EdClearActive();
        if (gSnapManager)
            gSnapManager->SetMode(2);
    }
    RefreshWorkPlaneMenus(nullptr);
    return true;
}

bool AuxViewMenuAt(AuxViewEntity* view, int32_t x, int32_t y) {
    if (!view || !view->settings.ownView || !gAppState)
        return false;
    const ViewRecord* own = view->settings.ownView;
    const int32_t window = gAppState->currentWindow;
    int32_t screenX = x, screenY = y;
    // A negative x marks a screen point: (-640, 300) stands for (640, 300). It is converted to
    // window pixels for the test against the box, while the menu opens at the screen point itself.
    if (x < -1) {
        auto wx = int16_t(-x), wy = int16_t(y);
        SYS_ScreenToWindow(window, &wx, &wy);
        if (!(own->SMinX < wx && wx < own->SMaxX && own->SMinY < wy && wy < own->SMaxY))
            return false;
        screenX = -x;
    } else {
        // With the box's corner at (100, 50), the tab covers pixels 100 to 120 across and 50 to 60
        // down, borders included.
        if (!(own->SMinX <= x && x <= own->SMinX + 20 && own->SMinY <= y && y <= own->SMinY + 10))
            return false;
        auto sx = int16_t(x), sy = int16_t(y);
        SYS_WindowToScreen(window, &sx, &sy);
        screenX = sx, screenY = sy;
    }
    // Closing the menu without a choice falls to the default case, and the press still counts as
    // used up. Several actions erase the view, so it is not touched after the switch.
    switch (EdShowViewMenu(screenX, screenY)) {
    case 1:
        EditAuxViewProperties(view);
        break;
    case 2:
        DeleteAuxView(view);
        break;
    case 3:
        AlignAuxView(view);
        break;
    case 4:
        CentreAuxView(view);
        break;
    case 5:
        ChangeAuxViewDirection(view);
        break;
    case 6:
        FitAuxViewFrame(view);
        break;
    case 7:
        ExplodeAndEraseAuxView(view);
        break;
    case 8:
        FitAuxViewScale(view);
        break;
    default:
        break;
    }
    gAppState->extentsStale = 1;
    RefreshAllExtents(1);
    return true;
}

// Polls the pointer and applies each movement as a small step from the last position, with the hit
// code passed on as the mode of MoveAuxViewFrame. Returns false if the pointer never moved, which
// lets AuxViewMouseDown go on with the press as a click.
bool DragAuxViewFrame(AuxViewEntity* view, int32_t x, int32_t y, int hit) {
    if (!view || !gAppState)
        return false;
    // With Ctrl down the press is used up for every kind of view, but just a model view gives a
    // projected view.
    if (gAppState->ctrlDown) {
        if (view->attributes.subtype == kAuxModelView)
            CreateProjectedView(view, x, y);
        return true;
    }
    // Recorded ahead of the loop, because the steps change the view's points and window limits in
    // place.
    EdUndoSettings(view, 3416);
    int32_t lastX = x, lastY = y;
    int16_t button = 1;
    bool moved = false;
    while (button && !gCommandState) {
        int32_t nx = lastX, ny = lastY;
        int16_t key = kNoKey, window = -1;
        GetPointRaw(&nx, &ny, &key, &button, 0, &window);
        if (window != gAppState->currentWindow || (nx == lastX && ny == lastY))
            continue;
        // The frame is drawn with the same call before and after the step, first at the old place
        // and then at the new one. The screen box has to be updated between the two.
        view->DrawFrame(2, false, false);
        MoveAuxViewFrame(view, lastX, lastY, nx, ny, hit);
        view->UpdateScreenFrame();
        view->DrawFrame(2, false, false);
        lastX = nx, lastY = ny;
        moved = true;
    }
    if (!moved)
        return false;
    view->RebuildSnapPoints();
    EdRefreshAndRedraw();
    return true;
}

void LockToDominantAxis(int32_t x0, int32_t y0, int32_t& x, int32_t& y) {
    // From (100, 100) the pointer at (130, 110) becomes (130, 100); at (120, 80) the distances tie
    // and it becomes (100, 80).
    if (std::abs(y - y0) < std::abs(x - x0))
        y = y0;
    else
        x = x0;
}

void OrientProjectedView(AuxViewEntity* source, AuxViewEntity* view) {
    ViewRecord* from = source ? source->settings.ownView : nullptr;
    ViewRecord* own = view ? view->settings.ownView : nullptr;
    if (!from || !own)
        return;
    // The side is judged from the top-left corners of the two screen boxes, so both must be
    // current. The sign of dy is turned because screen y grows downwards.
    const double dx = own->SMinX - from->SMinX, dy = -(own->SMinY - from->SMinY);
    const Vec3 origin{0, 0, 0};
    // The angle is in degrees, measured from the direction to the right. A view 200 pixels to the
    // right has dx = 200, dy = 0 and angle 0, and turns about the up axis by 90; one straight to
    // the left has 180 and turns by -90. A diagonal place such as 45 fits no range and leaves the
    // camera as it was.
    const double theta = AngleAtVertex(Vec3{1, 0, 0}, origin, Vec3{dx, dy, 0}, Vec3{0, 0, 1});
    Vec3 o, r, u;
    // Subtracting the converted origin removes the translation and leaves the world directions of
    // the source's right and up axes.
    from->ViewToWorld(0, 0, 0, &o.x, &o.y, &o.z);
    from->ViewToWorld(1, 0, 0, &r.x, &r.y, &r.z);
    from->ViewToWorld(0, 1, 0, &u.x, &u.y, &u.z);
    Vec3 right = EdUnit(r - o), up = EdUnit(u - o);
    Transform turn;
    if (theta <= 30 || theta >= 330)
        MakeRotationAboutLine(origin, up, 90, turn);
    else if (theta >= 150 && theta <= 210)
        MakeRotationAboutLine(origin, up, -90, turn);
    else if (theta >= 60 && theta <= 120)
        MakeRotationAboutLine(origin, right, -90, turn);
    else if (theta >= 240 && theta <= 310)
        MakeRotationAboutLine(origin, right, 90, turn);
    else
        return;
    Vec3 x2, y2;
    TransformPoint(x2, right, turn);
    TransformPoint(y2, up, turn);
    // The cross product of the turned right and up axes points from the reference point towards
    // the eye, which is set 500 units out along it.
    const Vec3 eye = 500.0 * EdUnit(Cross(x2, y2));
    own->SetCamera(eye, origin, y2);
    // The frame keeps its place during this regeneration. Unlike EdRegenerateKeepingFrame, the
    // byte is then set to 1 and not to its former value.
    view->settings.needsRefit = 0;
    view->Regenerate();
    view->settings.needsRefit = 1;
    int code = -1;
    uint32_t nameNumber = 0;
    ClassifyCamera(own->eye, own->ref, own->up, code, nameNumber);
    // The name follows the direction if the camera is a known one; otherwise the copy keeps the
    // name it has.
    if (code != -1)
        view->SetName(StringRef(nameNumber).GetString());
}

// Drags an outline of the source's box first and creates nothing until the button is up. Then a
// duplicate is moved to the chosen place, registered, turned by its side, centred and aligned with
// the source. A pending command drops the operation before the duplicate is made.
bool CreateProjectedView(AuxViewEntity* source, int32_t x0, int32_t y0) {
    ViewRecord* from = source ? source->settings.ownView : nullptr;
    if (!from || !gDrawing)
        return false;
    int32_t left = from->SMinX, top = from->SMinY, right = from->SMaxX, bottom = from->SMaxY;
    // Drawing the outline again at the same place is what takes it off, so calls have to come in
    // pairs with the box unchanged between them.
    auto outline = [&] {
        SYS_SetColorIndex(0);
        SYS_SetPen(2, 1, 0);
        SYS_DrawRectOutline(left, top, right, bottom);
        SYS_SetPen(1, 1, 0);
    };
    auto lock = [&](int32_t& x, int32_t& y) { LockToDominantAxis(x0, y0, x, y); };
    int32_t lastX = x0, lastY = y0;
    int16_t button = 1;
    bool drawn = false;
    while (button && !gCommandState) {
        int32_t x = lastX, y = lastY;
        int16_t key = kNoKey, window = -1;
        GetPointRaw(&x, &y, &key, &button, 0, &window);
        if (!button)
            break;
        // The lock is measured from the starting point, and the locked position is what is
        // remembered. If the pointer swings from (150, 100) to (160, 200) after a start at (100,
        // 100), it locks to (100, 200) and the box moves by (-50, 100), with no sideways
        // remainder.
        lock(x, y);
        if (x == lastX && y == lastY)
            continue;
        if (drawn)
            outline();
        left += x - lastX, right += x - lastX, top += y - lastY, bottom += y - lastY;
        outline();
        drawn = true;
        lastX = x, lastY = y;
    }
    if (drawn)
        outline();
    if (gCommandState)
        return false;
    auto* copy = AsAuxView(source->Duplicate(nullptr));
    if (!copy)
        return false;
    int32_t x = lastX, y = lastY;
    lock(x, y);
    MoveAuxViewFrame(copy, x0, y0, x, y, 13);
    ActivateAuxView(copy);
    gDrawing->AddEntity(copy);
    copy->RebuildSnapPoints();
    // OrientProjectedView reads the copy's screen box to find its side, so the box must be updated
    // after the move and before that call.
    copy->UpdateScreenFrame();
    BeginUndo(StringRef(3415).GetString().Text());
    copy->RecordUndo(4, 0);
    EndUndo();
    OrientProjectedView(source, copy);
    copy->CentreOnContents();
    copy->AlignWith(source);
    EdRefreshAndRedraw();
    return true;
}

// The view must not be null. Its removal and the refresh of the entities linked to it share one
// undo step, so they are taken back together.
void DeleteAuxView(AuxViewEntity* view) {
    BeginUndo(StringRef(3393).GetString().Text());
    view->SetActive(false);
    view->RecordUndo(6, 1);
    RefreshLinkedEntities(view);
    EndUndo();
    EdRefreshAndRedraw();
    SwitchAuxViewContext(2);
    EdClearActive();
}

void AlignAuxView(AuxViewEntity* view) {
    AuxViewEntity* with = PickAuxView(3395, 0);
    if (!with || gCommandState || !EdActive())
        return;
    EdUndoSettings(view, 3396);
    view->AlignWith(EdActive());
    view->UpdateScreenFrame();
    if (view->settings.fitFrame) {
        // The label setting is saved and put back around the fit, so fitting the frame cannot
        // change the user's choice.
        const int16_t label = view->settings.showLabel;
        view->FitFrameToContents();
        view->settings.showLabel = label;
        view->UpdateExtents(17);
    }
    EdRefreshAndRedraw();
}

void CentreAuxView(AuxViewEntity* view) {
    EdUndoSettings(view, 3397);
    view->CentreOnContents();
    EdRefreshAndRedraw();
}

// Offers the standard directions with the present one preselected. A choice of -1 ends without a
// change, -2 opens the camera dialog on the view's own record, and other values fetch a standard
// camera. Arrow views are refused.
void ChangeAuxViewDirection(AuxViewEntity* view) {
    ViewRecord* own = view ? view->settings.ownView : nullptr;
    if (!own || view->attributes.subtype == kAuxArrowView)
        return;
    int code = -1;
    uint32_t nameNumber = 0;
    ClassifyCamera(own->eye, own->ref, own->up, code, nameNumber);
    int16_t chosen = int16_t(code);
    if (!RunChangeViewDialog(StringRef(3398).GetString().Text(), chosen) || chosen == -1)
        return;
    Vec3 eye = own->eye, ref = own->ref, up = own->up;
    if (chosen == -2) {
        if (!RunViewInfoDialog(1, own))
            return;
        // The dialog works on the view record itself, so the camera is read back from there.
        eye = own->eye, ref = own->ref, up = own->up;
    } else {
        GetStandardCamera(chosen, eye, ref, up);
    }
    ClassifyCamera(eye, ref, up, code, nameNumber);
    if (code != -1)
        view->SetName(StringRef(nameNumber).GetString());
    own->SetCamera(eye, ref, up);
    EdRegenerateKeepingFrame(view);
    view->CentreOnContents();
    EdRefreshAndRedraw();
    // A perspective view is regenerated and centred a second time, starting from the centred
    // result of the first pass.
    if (own->IsPerspective()) {
        view->Regenerate();
        view->CentreOnContents();
        EdRefreshAndRedraw();
    }
}

void FitAuxViewFrame(AuxViewEntity* view) {
    EdUndoSettings(view, 3399);
    view->FitFrameToContents();
    view->UpdateExtents(17);
    EdRefreshAndRedraw();
}

// Replaces the view by plain sheet entities in one undo step. The flattening comes before the view
// is removed, since it needs the view's contents.
void ExplodeAndEraseAuxView(AuxViewEntity* view) {
    BeginUndo(StringRef(3401).GetString().Text());
    // With no active view, the new entities are recorded as belonging to the sheet.
    EdClearActive();
    DynArray flat;
    view->FlattenToSheet(flat);
    for (int i = 0; i < flat.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&flat, i);
        if (!e)
            continue;
        // Id 0 ties an entity to no view. A dimension's texts carry ids of their own, so its 55
        // slots are gone through as well, skipping the empty ones.
        e->attributes.auxViewId = 0;
        if (auto* d = dynamic_cast<DimensionEntity*>(e))
            for (int slot = 0; slot < 55; ++slot)
                if (TextEntity* t = d->GetSubEntity(slot))
                    t->attributes.auxViewId = 0;
        if (gDrawing)
            gDrawing->AddEntity(e);
        e->RecordUndo(4, 0);
    }
    view->SetActive(false);
    SwitchAuxViewContext(2);
    view->RecordUndo(6, 1);
    DynArray generated;
    // Entities tied to the view by this link kind are removed along with it, inside the same undo
    // step.
    CollectLinkedTo(view, kLinkAuxView, generated);
    for (int i = 0; i < generated.GetCount(); ++i)
        if (DrawingEntity* e = EntityAt(&generated, i))
            e->RecordUndo(6, 1);
    EndUndo();
    EdRefreshAndRedraw();
}

void FitAuxViewScale(AuxViewEntity* view) {
    EdUndoSettings(view, 3400);
    // The window is first taken from the frame, and the scale is then fitted to that window's
    // state; the order must stay.
    view->ResetWindowFromFrame(false);
    view->FitScaleToFrame();
    view->UpdateExtents(17);
    EdRefreshAndRedraw();
}

void EditAuxViewProperties(AuxViewEntity* view) {
    if (!view || !gWindowView)
        return;
    AuxViewSettings& s = view->settings;
    // Copies of the frame corners in window coordinates. They fill the dialog and later serve as
    // the reference for telling whether the frame was edited.
    Vec3 corners[2] = {view->points[0], view->points[1]};
    gWindowView->ProjectPoints(2, corners);
    DrawViewPropertiesDialog dialog;
    String name;
    dialog.SetName(view->GetName(name));
    dialog.frameX1 = corners[0].x, dialog.frameX2 = corners[1].x;
    dialog.frameY1 = corners[0].y, dialog.frameY2 = corners[1].y;
    dialog.scale = s.scale;
    const bool section = view->attributes.subtype == kAuxSectionView;
    // The first switch is the reverse of the opaque setting. The positions in this array are the
    // indexes by which the switches are read back below.
    const int16_t before[8] = {int16_t(!s.opaque), s.showFrame, s.showLabel,       s.hatch,
                               s.sectionOnly,      s.flatten,   int16_t(s.frozen), int16_t(s.simplify)};
    std::copy(before, before + 8, dialog.switches);
    dialog.showSwitches7And8 = 1;
    dialog.method = s.displayMode;
    uint8_t* styles[5] = {&s.styles.visible, &s.styles.hidden, &s.styles.hiddenHole, &s.styles.tangent,
                          &s.styles.outline};
    // The stored value 255 is shown as 1 and turned back into 255 on return.
    for (int i = 0; i < 5; ++i)
        dialog.edgeStyles[i] = *styles[i] == 255 ? 1 : *styles[i];
    dialog.nameEditable = section ? 0 : 1;
    if (dialog.RunModal() != 1)
        return;
    // Recorded after the dialog is accepted and before the first change, so a cancelled dialog
    // leaves no undo step.
    EdUndoSettings(view, 3391);
    // Settings that need just a redraw, such as the frame, the label and the opacity, do not set
    // changed; it stands for a regeneration.
    bool changed = false, keepFrame = true;
    s.opaque = dialog.switches[0] ? 0 : 1;
    s.showFrame = dialog.switches[1] ? 1 : 0;
    s.showLabel = dialog.switches[2] ? 1 : 0;
    if (!section)
        view->SetName(dialog.name);
    if (section && dialog.switches[3] != s.hatch) {
        changed = true;
        s.hatch = dialog.switches[3];
        // Switching the hatch off removes the view's member hatches of subtype 4 here. They are
        // gathered into a separate array first, so detaching links does not disturb the loop.
        if (s.hatch == 0) {
            DynArray hatches;
            CollectLinkedTo(view, kLinkAuxMember, hatches);
            for (int i = 0; i < hatches.GetCount(); ++i) {
                DrawingEntity* h = EntityAt(&hatches, i);
                if (!h || h->Kind() != kHatchKind || h->attributes.subtype != 4)
                    continue;
                DetachAllLinks(h, false, true);
                h->attributes.erased = 2;
                h->Display(0);
            }
        }
    }
    auto take = [&changed](auto& field, auto value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    take(s.sectionOnly, dialog.switches[4]);
    take(s.flatten, dialog.switches[5]);
    take(s.frozen, double(dialog.switches[6]));
    take(s.simplify, double(dialog.switches[7]));
    const auto mode = int16_t(dialog.method);
    if (mode != s.displayMode) {
        // Going from one mode between 2 and 6 to another, say 2 to 5, needs no regeneration by
        // itself, whereas 1 to 3 does. Entering such a mode also forces the view opaque,
        // overriding the switch read above.
        const bool bothShaded = s.displayMode >= 2 && s.displayMode <= 6 && mode >= 2 && mode <= 6;
        changed = changed || !bothShaded;
        if (mode >= 2 && mode <= 6)
            s.opaque = 1;
        s.displayMode = mode;
        keepFrame = false;
    }
    if (dialog.frameX1 != corners[0].x || dialog.frameX2 != corners[1].x || dialog.frameY1 != corners[0].y ||
        dialog.frameY2 != corners[1].y) {
        // Each window limit moves by as much as its frame edge: a right edge going from 100 to 110
        // raises windowXMax by 10. Y1 goes with the upper limit and Y2 with the lower.
        s.windowXMin += dialog.frameX1 - corners[0].x;
        s.windowXMax += dialog.frameX2 - corners[1].x;
        s.windowYMin += dialog.frameY2 - corners[1].y;
        s.windowYMax += dialog.frameY1 - corners[0].y;
        // With this left set, AlignAuxView would refit the frame and lose the values typed in.
        s.fitFrame = 0;
        changed = true;
        if (view->pointCount >= 2) {
            gWindowView->ViewToWorld(dialog.frameX1, dialog.frameY1, 0, &view->points[0].x,
                                     &view->points[0].y, &view->points[0].z);
            gWindowView->ViewToWorld(dialog.frameX2, dialog.frameY2, 0, &view->points[1].x,
                                     &view->points[1].y, &view->points[1].z);
        }
    }
    if (dialog.scale != s.scale) {
        WindowRecord* record = nullptr;
        // The entities are rescaled from the old scale to the new, so this has to run before the
        // stored scale is overwritten.
        if (FindCurrentWindowRecord(&record) && record)
            RescaleAuxViewEntities(view->attributes.entityId, s.scale, dialog.scale);
        if (dialog.scale > 0)
            s.scale = dialog.scale;
        if (view->attributes.subtype == kAuxDetailView)
            changed = true;
    }
    for (int i = 0; i < 5; ++i) {
        const auto value = uint8_t(dialog.edgeStyles[i] == 1 ? 255 : dialog.edgeStyles[i]);
        if (*styles[i] != value) {
            *styles[i] = value;
            changed = true;
            keepFrame = false;
        }
    }
    if (changed) {
        if (keepFrame)
            view->Regenerate();
        else
            EdRegenerateKeepingFrame(view);
    }
    EdRefreshAndRedraw();
}

// --- The entry points of the select tool, the context menu and the paste command ---

bool HandleAuxViewPress(int32_t x, int32_t y) {
    // The current window is passed, so the press meets the window test in AuxViewMouseDown.
    return AuxViewMouseDown(x, y, gAppState ? gAppState->currentWindow : -1, 1);
}

int AuxViewContextMenu(DrawingEntity* auxView, int32_t x, int32_t y) {
    return AuxViewMenuAt(AsAuxView(auxView), x, y) ? 1 : 0;
}

void PasteIntoAuxView(DrawingEntity* auxView, EntityList* list, const Transform&) {
    AuxViewEntity* view = AsAuxView(auxView);
    if (!view || !list || !gDrawing)
        return;
    // Counted before anything is linked, because the decision to centre at the end depends on
    // whether the view was empty.
    const int before = view->CountMembers();
    const bool modelView = view->attributes.subtype == kAuxModelView;
    bool found = false;
    // One solid or surface among the group's members is enough for the group to be treated as a
    // body.
    auto holdsBody = [](DrawingEntity* group) {
        DynArray members;
        CollectGroupMembers(group, &members, true, nullptr);
        for (int i = 0; i < members.GetCount(); ++i)
            if (DrawingEntity* m = EntityAt(&members, i);
                m && (m->Kind() == kSolidKind || m->Kind() == kSurfaceKind))
                return true;
        return false;
    };
    for (EntityListNode* entry = list->head; entry; entry = entry->next) {
        DrawingEntity* e = nullptr;
        // The list's entries are not linked themselves: the sourceId of each is matched with a
        // live entity of the drawing. An entry whose original is gone or erased is skipped.
        for (EntityListNode* node = gDrawing->head; node && entry->entity; node = node->next)
            if (!node->entity->IsErased() && node->entity->attributes.entityId == entry->entity->sourceId) {
                e = node->entity;
                break;
            }
        if (!e)
            continue;
        found = true;
        const int kind = e->Kind();
        // Bodies become sources of a model view; other kinds of view ignore them. A solid is
        // linked through its result solid, surfaces and groups directly.
        if (kind == kSolidKind) {
            if (modelView)
                CreateLink(GetResultSolid(e, true), view, kLinkAuxSource, 0, kLinkPlain);
        } else if (kind == kSurfaceKind || (kind == kGroupKind && holdsBody(e))) {
            if (modelView)
                CreateLink(e, view, kLinkAuxSource, 0, kLinkPlain);
        } else if (e->GetFamily() == kCurveFamily) {
            CreateLink(e, view, kLinkAuxOwnCurve, 0, kLinkPlain);
        } else if (e->GetFamily() == 5 || e->GetFamily() == kDimensionKind) {
            // Here the view gets a duplicate of its own, on the view's layer, and the link runs
            // from the view to the copy, opposite to the links above.
            DrawingEntity* copy = e->Duplicate(nullptr);
            if (!copy)
                continue;
            copy->SetLayer(view->GetLayer());
            CreateLink(view, copy, kLinkAuxPasted, 0, kLinkPlain);
            gDrawing->AddEntity(copy);
            // The copy's creation is recorded as the sheet's, then it joins the view.
            DrawingEntity* active = gAppState ? gAppState->activeAuxView : nullptr;
            if (gAppState)
                gAppState->activeAuxView = nullptr;
            copy->RecordUndo(4, 0);
            copy->attributes.auxViewId = view->attributes.entityId;
            if (gAppState)
                gAppState->activeAuxView = active;
        }
    }
    EdRefreshAndRedraw();
    if (found) {
        view->Regenerate();
        EdRefreshAndRedraw();
    }
    // A view that already had members is not centred, so its contents stay where the user has
    // them.
    if (before == 0) {
        view->CentreOnContents();
        EdRefreshAndRedraw();
    }
}
