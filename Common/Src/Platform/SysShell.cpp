// Opening files with their associated programs through the desktop.
#include "Platform/SysShell.h"

#include "Platform/QtApp.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

bool SYS_ShellOpen(const char16_t* file) {
    if (!file || !*file)
        return false;
    EnsureGuiApplication();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromUtf16(file)));
}
