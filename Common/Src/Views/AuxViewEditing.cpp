// Editing auxiliary views on the sheet.
#include "Views/AuxViewEditing.h"

#include "Views/AuxViewEntity.h"
#include "Views/ViewRecord.h"

#include <algorithm>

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
    own->ScreenToViewPlane(l, t, &X0, &Y0, &z);
    own->ScreenToViewPlane(r, btm, &X1, &Y1, &z);
    AuxViewSettings& s = view->settings;
    const double k = s.scale;
    if (k != 1.0) {
        const double cx = (X0 + X1) / 2, cy = (Y0 + Y1) / 2;
        s.windowXMin = cx - k * (X1 - X0) / 2, s.windowXMax = cx + k * (X1 - X0) / 2;
        s.windowYMin = cy - k * (Y0 - Y1) / 2, s.windowYMax = cy + k * (Y0 - Y1) / 2;
    } else {
        s.windowXMin = X0, s.windowXMax = X1, s.windowYMin = Y1, s.windowYMax = Y0;
    }
}
