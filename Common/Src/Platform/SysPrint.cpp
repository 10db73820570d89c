// Printing: the screen resolution, the held printer orientation and the printer page query over Qt's
// printer.
#include "Platform/SysPrint.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

bool sLandscape = false;

} // namespace

int16_t SYS_GetScreenDpi() {
    return 85;
}

void SYS_SetPrintLandscape(bool on) {
    sLandscape = on;
}

bool SYS_IsPrintLandscape() {
    return sLandscape;
}

bool SYS_QueryPrinterPage(SysPrinterPage& page, bool& hasDevice) {
    hasDevice = false;
    // The printer needs the running application; before it there is no device to ask.
    if (!QCoreApplication::instance())
        return true;
    QPrinter printer(QPrinter::HighResolution);
    // With no printer configured the page of a PDF printer stands in, so that sheets still have a size.
    if (QPrinterInfo::defaultPrinter().isNull())
        printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(sLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const int dpi = printer.resolution();
    if (dpi <= 0)
        return true;
    const QPageLayout layout = printer.pageLayout();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    page.resolutionX = dpi;
    page.resolutionY = dpi;
    page.physicalWidth = full.width();
    page.physicalHeight = full.height();
    page.offsetX = paint.left() - full.left();
    page.offsetY = paint.top() - full.top();
    page.printableWidth = paint.width();
    page.printableHeight = paint.height();
    hasDevice = true;
    return true;
}
