// The system's sounds.
#include "Platform/SysSound.h"

#include "Platform/QtApp.h"

#include <QApplication>

namespace {

int gBeeps = 0;

} // namespace

void SYS_Beep() {
    ++gBeeps;
    EnsureGuiApplication();
    QApplication::beep();
}

int SYS_BeepCount() {
    return gBeeps;
}
