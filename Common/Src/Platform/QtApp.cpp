// Creates the Qt application on first need.
#include "Platform/QtApp.h"

#include "Foundation/Assert.h"

#include <QApplication>

void EnsureGuiApplication() {
    if (QCoreApplication::instance()) {
        MORVELTA_ASSERT(qobject_cast<QApplication*>(QCoreApplication::instance()),
                        "boxes and dialogs need a widget application, and a non-widget one exists");
        return;
    }
    // QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "Morvelta";
    static char* argv[] = {name, nullptr};
    // Kept for the rest of the run on purpose: destroying it at static tear-down would outlive Qt's own
    // statics.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}
