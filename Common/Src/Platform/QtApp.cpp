// Creates the Qt application on first need.
#include "Platform/QtApp.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

void EnsureGuiApplication() {
    if (QCoreApplication::instance()) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            std::fprintf(stderr,
                         "platform: a non-widget Qt application exists; boxes and dialogs need one\n");
            std::abort();
        }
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
