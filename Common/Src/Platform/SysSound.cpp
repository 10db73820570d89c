// The system's sounds.
#include "Platform/SysSound.h"

#include "Platform/QtApp.h"

#include <QApplication>

void SYS_Beep() {
    EnsureGuiApplication();
    QApplication::beep();
}
