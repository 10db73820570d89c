// The usable screen area, with one or several monitors.
#include "Platform/SysWindows.h"

#include "Platform/QtApp.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysWindowNumbers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void SYS_GetScreenArea(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom, int16_t* flag,
                       int16_t mode) {
    *flag = 1;
    QWidget* client = WindowInSlot(kMdiClientNumber);
    if (mode == 0 && client) {
        // The MDI client's own client rectangle (right and bottom outside it), kept clear of its left
        // and right edges.
        *left = 7;
        *top = 0;
        *right = client->width() - 3;
        *bottom = client->height();
        return;
    }
    EnsureGuiApplication();
    QRect area;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (mode == 2 && QGuiApplication::screens().size() > 1 && primary)
        area = primary->virtualGeometry();
    else if (primary)
        area = primary->availableGeometry();
    // Qt's right and bottom are the last pixels inside: the work area's edges less one, and
    // left + width - 1 for the virtual screen.
    *left = area.left();
    *top = area.top();
    *right = area.isNull() ? -1 : area.right();
    *bottom = area.isNull() ? -1 : area.bottom();
}

void SYS_GetScreenRect(SysRect* rect, int16_t* flag, int16_t mode) {
    SYS_GetScreenArea(&rect->left, &rect->top, &rect->right, &rect->bottom, flag, mode);
}
