// Help pages through the desktop's browser.
#include "Platform/SysHelp.h"

#include "Platform/QtText.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

bool gRecordOnly = false;
String gLastPage;

} // namespace

bool SYS_OpenHelpPage(const char16_t* path) {
    if (!path || !path[0] || !QFileInfo(ToQString(path)).isFile())
        return false;
    gLastPage = String(path);
    if (gRecordOnly)
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path)));
}

void SYS_RecordHelpPagesOnly(bool on) {
    gRecordOnly = on;
    gLastPage.Clear();
}

const String& SYS_LastHelpPage() {
    return gLastPage;
}
