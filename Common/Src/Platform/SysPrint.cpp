// Printing over Qt's printer: the printer set-up held for the run, the Print and set-up dialogs, print
// jobs and their pages, and the printer's scale and page metrics. With no printer configured a PDF file
// stands in for the printer.
#include "Platform/SysPrint.h"

#include "Dialogs/PrintPages.h"
#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Platform/ModalRunner.h"
#include "Platform/QtApp.h"
#include "Platform/QtDraw.h"
#include "Platform/QtFrame.h"
#include "Platform/QtText.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysDraw.h"
#include "Platform/SysWindowNumbers.h"
#include "Views/PrintLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>

#include <memory>

// Holds one printer and one orientation flag for the program and runs print jobs on them. A job
// goes from SYS_StartPrintJob through SYS_StartPage and SYS_EndPage for each page to
// SYS_EndPrintJob, which frees it. The painter opens at the first page; each page makes its own
// drawing context current and puts the previous one back when it ends. Jobs point at the held
// printer without owning it, so SYS_InitPrintSetup(0) must not run while a job is alive. Page
// metrics are in printer pixels, computed from the printer's resolution and layout.
struct SysPrintJob {
    QPrinter* printer = nullptr; // the device; null when the printer could not be opened
    std::unique_ptr<QPainter> painter;
    // Exists only while a page is open.
    std::unique_ptr<SysDC> pageDC;
    SysDC* previousDC = nullptr;
    int32_t documentId = -1; // -1 when no document was started
    int16_t pageOpen = 0;
    // Inclusive range tested by SYS_IsPageInRange; the defaults stay unless the printer holds a
    // chosen page range.
    int16_t firstPage = 1;
    int16_t lastPage = 32000;
    // Tells SYS_EndPrintJob whether the output ever got a page.
    int32_t pagesStarted = 0;
};

namespace {

// Kept apart from the printer, so an orientation set before the printer exists is applied when it
// is made and survives its release.
bool sLandscape = false;
std::unique_ptr<QPrinter> sPrinter;
bool sSetupValid = false;
int32_t sNextDocumentId = 1;
bool sTestPageSet = false;
SysPrinterPage sTestPage;

// Without a configured printer the PDF file lands in the program's folder of the user's documents.
QString DefaultPdfFile() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    folder += QStringLiteral("/Morvelta");
    // The Print dialog refuses a file whose folder is missing.
    QDir().mkpath(folder);
    // The name is fixed, so each print to the default file replaces the one before.
    return folder + QStringLiteral("/print.pdf");
}

void ApplyOrientation() {
    if (sPrinter)
        sPrinter->setPageOrientation(sLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// The held printer, made at the first need: the default printer, or a PDF file. A page query alone
// does not start the application: before it runs there is no device to ask.
QPrinter* HeldPrinter(bool startApplication = true) {
    if (!QCoreApplication::instance() && !startApplication)
        return nullptr;
    if (!sPrinter) {
        // QPrinter needs a running application object, so this comes first.
        EnsureGuiApplication();
        sPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (QPrinterInfo::defaultPrinter().isNull()) {
            sPrinter->setOutputFormat(QPrinter::PdfFormat);
            sPrinter->setOutputFileName(DefaultPdfFile());
        }
        // A starting value: SYS_StartPrintJob reads these numbers only when the print range is
        // PageRange.
        sPrinter->setFromTo(1, 5);
        ApplyOrientation();
        sSetupValid = true;
    }
    return sPrinter.get();
}

// PDF output without a file name also counts as a file; CanStartDocument then refuses it.
bool PrintsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

// A negative number or an empty slot falls back to the frame window.
QWidget* OwnerWidget(int16_t ownerWindow) {
    QWidget* owner = ownerWindow >= 0 ? WindowInSlot(ownerWindow) : nullptr;
    if (!owner)
        owner = FrameWindow();
    return owner;
}

// The page grid of the current window's layout; 0 when it cannot be computed.
int32_t LayoutPageCount() {
    int32_t rows = 0, columns = 0;
    if (!ComputePrintPages(rows, columns, nullptr, nullptr, 0.0, 0.0, -1.0, 0.0))
        return 0;
    return rows * columns;
}

// After a confirmed dialog: the layout follows the chosen orientation, and every layout is refitted.
void TakeDialogOrientation() {
    const bool landscape = sPrinter->pageLayout().orientation() == QPageLayout::Landscape;
    PrintLayout* layout = gAppState ? gAppState->printLayout : nullptr;
    // The layout is touched only when its orientation really differs from the printer's.
    if (layout && (layout->landscape != 0) != landscape)
        layout->SetLandscape(landscape);
    // Stored directly, without ApplyOrientation(), because the value was just read from the
    // printer.
    sLandscape = landscape;
    RefitPrintLayouts();
}

// Shared by both dialogs, and refuses without a print layout. The choices end up in the held
// printer, where the next job picks them up; false means cancelled or unavailable.
bool ShowPrintDialog(bool setupOnly, int16_t ownerWindow) {
    if (!gAppState || !gAppState->printLayout)
        return false;
    QPrinter* printer = HeldPrinter();
    if (!printer)
        return false;
    SysShownPrintDialog shown;
    shown.setupOnly = setupOnly;
    shown.lastPage = printer->toPage();
    shown.highestPage = 999;
    if (!setupOnly) {
        // A layout of 2 rows by 3 columns offers pages 1 to 6. A count of 0 keeps the printer's
        // own last page and the bound of 999.
        if (const int32_t pages = LayoutPageCount(); pages > 0) {
            shown.lastPage = pages;
            shown.highestPage = pages;
        }
    }
    ScriptedPrintAnswer answer;
    bool confirmed = false;
    // A scripted answer replaces the dialog, so the range a user would pick has to be set on the
    // printer here.
    if (TakeScriptedPrintAnswer(shown, &answer)) {
        confirmed = answer.confirm;
        if (confirmed && !setupOnly) {
            // An answer of 2 to 4 prints those pages; 0 to 0 or 5 to 3 is no range and prints all
            // pages.
            if (answer.firstPage > 0 && answer.lastPage >= answer.firstPage) {
                printer->setPrintRange(QPrinter::PageRange);
                printer->setFromTo(answer.firstPage, answer.lastPage);
            } else {
                printer->setPrintRange(QPrinter::AllPages);
            }
        }
    } else if (setupOnly) {
        QPageSetupDialog dialog(printer, OwnerWidget(ownerWindow));
        confirmed = RunModalDialog(dialog) == QDialog::Accepted;
    } else {
        QPrintDialog dialog(printer, OwnerWidget(ownerWindow));
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, shown.highestPage);
        printer->setFromTo(1, shown.lastPage);
        confirmed = RunModalDialog(dialog) == QDialog::Accepted;
    }
    // Cancelling leaves sLandscape and the layouts as they were.
    if (!confirmed)
        return false;
    TakeDialogOrientation();
    return true;
}

// Opening the printer's output: for a file, whether it can be written (its folder made when missing).
bool CanStartDocument(QPrinter& printer, QString* why) {
    // The comma expression stores the reason and then yields false when the printer is not valid.
    if (!PrintsToFile(printer))
        return printer.isValid() || (*why = QStringLiteral("The printer is not available."), false);
    const QString path = printer.outputFileName();
    if (path.isEmpty()) {
        *why = QStringLiteral("No output file is set for printing.");
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Opening to test also empties an existing file, so its old contents are gone before the first
    // page. The file is closed on return, leaving it free for the painter.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *why = file.errorString() + QStringLiteral(": ") + path;
        return false;
    }
    return true;
}

QString CurrentDrawingName() {
    QWidget* window = gAppState ? WindowInSlot(gAppState->currentWindow) : nullptr;
    return window ? window->windowTitle() : QString();
}

} // namespace

int16_t SYS_GetScreenDpi() {
    return 85;
}

void SYS_SetPrintLandscape(bool on) {
    sLandscape = on;
    ApplyOrientation();
}

bool SYS_IsPrintLandscape() {
    return sLandscape;
}

void SYS_InitPrintSetup(int16_t on) {
    if (on) {
        HeldPrinter();
        return;
    }
    // The file name and page range go with the printer; the next HeldPrinter() call starts from
    // defaults, apart from the orientation.
    sPrinter.reset();
    sSetupValid = false;
}

bool SYS_IsPrintSetupValid() {
    return sSetupValid;
}

void SYS_SetPrintToFile(const String& path) {
    QPrinter* printer = HeldPrinter();
    if (!printer)
        return;
    // An empty path returns to the default printer, or to the default PDF file if there is none.
    if (path.IsEmpty()) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(DefaultPdfFile());
        } else {
            // PrintsToFile() looks at both the name and the format, so both must be reset to get
            // back to the device.
            printer->setOutputFileName(QString());
            printer->setOutputFormat(QPrinter::NativeFormat);
            printer->setPrinterName(info.printerName());
        }
        return;
    }
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(ToQString(path));
}

String SYS_GetPrintFile() {
    // Asking makes the printer if none is held yet.
    QPrinter* printer = HeldPrinter();
    if (!printer || !PrintsToFile(*printer))
        return String();
    return ToString(printer->outputFileName());
}

bool SYS_PrintSetupDialog(int16_t ownerWindow) {
    return ShowPrintDialog(true, ownerWindow);
}

bool SYS_PrintDialog(int16_t ownerWindow) {
    return ShowPrintDialog(false, ownerWindow);
}

// Copies the page, so the caller's object may go away; null removes the test page again.
void SYS_SetTestPrinterPage(const SysPrinterPage* page) {
    sTestPageSet = page != nullptr;
    sTestPage = page ? *page : SysPrinterPage();
}

// Returns true on every path; hasDevice is what tells whether `page` was filled. Without a device
// `page` keeps what the caller put in it.
bool SYS_QueryPrinterPage(SysPrinterPage& page, bool& hasDevice) {
    if (sTestPageSet) {
        page = sTestPage;
        hasDevice = true;
        return true;
    }
    hasDevice = false;
    QPrinter* printer = HeldPrinter(false);
    if (!printer)
        return true;
    const int dpi = printer->resolution();
    if (dpi <= 0)
        return true;
    const QPageLayout layout = printer->pageLayout();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    page.resolutionX = dpi;
    page.resolutionY = dpi;
    page.physicalWidth = full.width();
    page.physicalHeight = full.height();
    // The distance from the paper's edge to the printable area: a quarter-inch left margin at 600
    // dpi gives 150.
    page.offsetX = paint.left() - full.left();
    page.offsetY = paint.top() - full.top();
    page.printableWidth = paint.width();
    page.printableHeight = paint.height();
    hasDevice = true;
    return true;
}

// Null comes back only when the output cannot be opened, after a message. Without a printer, or
// with a name starting with '@', the job exists but documentId stays -1: SYS_StartPage refuses it,
// while with a printer present its metrics can still be queried.
SysPrintJob* SYS_StartPrintJob(const String* documentName) {
    auto job = std::make_unique<SysPrintJob>();
    QString name = documentName ? ToQString(*documentName) : QString();
    if (name.isEmpty())
        name = QStringLiteral("Morvelta (%1)").arg(CurrentDrawingName());
    job->printer = HeldPrinter();
    if (!job->printer)
        return job.release();
    if (!name.startsWith(u'@')) {
        QString why;
        if (!CanStartDocument(*job->printer, &why)) {
            RunMessageBox(why, QStringLiteral("Printing Error"), SysIconError, SysButtonsOk);
            return nullptr;
        }
        job->printer->setDocName(name);
        job->documentId = sNextDocumentId++;
    }
    if (gAppState) {
        float scale = 1.0f;
        // The -1 is no valid window number, so the scale is taken for the current window; on
        // failure the old printScale stays.
        if (SYS_GetPrinterScale(job.get(), &scale, -1))
            gAppState->printScale = scale;
    }
    if (job->printer->printRange() == QPrinter::PageRange && job->printer->fromPage() > 0) {
        job->firstPage = int16_t(job->printer->fromPage());
        job->lastPage = int16_t(job->printer->toPage());
    }
    return job.release();
}

// Closes a page still open, ends the painter, and frees the job. The caller's pointer is nulled
// first, so a second call does nothing.
void SYS_EndPrintJob(SysPrintJob** jobRef, bool commit) {
    if (!jobRef || !*jobRef)
        return;
    SysPrintJob* job = *jobRef;
    *jobRef = nullptr;
    if (job->documentId != -1) {
        // Must precede ending the painter, because the page's context points at it and may still
        // be current.
        if (job->pageOpen)
            SYS_EndPage(job);
        // A painter whose begin() failed is not active and is merely freed with the job.
        if (job->painter && job->painter->isActive()) {
            if (!commit)
                job->printer->abort();
            // The document has to be finished before its file can be removed below.
            job->painter->end();
        }
        // An abandoned document, or one that never reached a page, leaves no file behind.
        if ((!commit || job->pagesStarted == 0) && PrintsToFile(*job->printer))
            QFile::remove(job->printer->outputFileName());
    }
    delete job;
}

bool SYS_GetPrinterScale(SysPrintJob* job, float* scale, int16_t windowNumber) {
    if (!job || !job->printer || !scale)
        return false;
    int32_t n = windowNumber;
    // An invalid number, or one above 99, is replaced by the current window; if that does not
    // qualify either, the call fails and *scale is untouched.
    if (!SYS_IsValidWindow(n) || n > 99)
        n = gAppState ? gAppState->currentWindow : -1;
    QWidget* window = SYS_IsValidWindow(n) && n <= 99 ? WindowInSlot(n) : nullptr;
    if (!window)
        return false;
    // The divisor of the scale: a 600 dpi printer and a 96 dpi window give 6.25.
    const int windowDpi = window->logicalDpiX();
    if (windowDpi <= 0)
        return false;
    *scale = float(job->printer->resolution()) / float(windowDpi);
    return true;
}

bool SYS_GetPrinterResolution(SysPrintJob* job, int32_t* x, int32_t* y) {
    if (!job || !job->printer)
        return false;
    const int dpi = job->printer->resolution();
    if (x)
        *x = dpi;
    if (y)
        *y = dpi;
    return dpi > 0;
}

// The paper's edges measured from the corner of the printable area, hence negative at top and
// left; bottom and right are inclusive. Paper 5100 pixels wide with margins of 150 gives left -150
// and right 4949. All four pointers must be valid.
bool SYS_GetPaperRect(SysPrintJob* job, int32_t* top, int32_t* bottom, int32_t* left, int32_t* right) {
    if (!job || !job->printer)
        return false;
    const int dpi = job->printer->resolution();
    const QPageLayout layout = job->printer->pageLayout();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    *top = full.top() - paint.top();
    *left = full.left() - paint.left();
    *bottom = *top + full.height() - 1;
    *right = *left + full.width() - 1;
    return true;
}

// The printable area in the same coordinates as SYS_GetPaperRect: with that 5100-pixel paper, 4800
// are printable, so left is 0 and right 4799.
bool SYS_GetPageRect(SysPrintJob* job, int32_t* top, int32_t* bottom, int32_t* left, int32_t* right) {
    if (!job || !job->printer)
        return false;
    const QRect paint = job->printer->pageLayout().paintRectPixels(job->printer->resolution());
    *top = 0;
    *left = 0;
    *bottom = paint.height() - 1;
    *right = paint.width() - 1;
    return true;
}

bool SYS_IsPageInRange(SysPrintJob* job, int32_t page) {
    return job && page >= job->firstPage && page <= job->lastPage;
}

bool SYS_StartPage(SysPrintJob* job) {
    if (!job || !job->printer || job->documentId == -1)
        return false;
    // A page left open is closed first; failure here means the painter is no longer active.
    if (job->pageOpen && !SYS_EndPage(job))
        return false;
    // The document's first page comes with opening the painter; every later one is asked for.
    if (!job->painter) {
        job->painter = std::make_unique<QPainter>();
        // After a failed begin() the inactive painter stays in the job, so later calls fail as
        // well instead of trying again.
        if (!job->painter->begin(job->printer))
            return false;
    } else if (!job->painter->isActive() || !job->printer->newPage()) {
        return false;
    }
    ++job->pagesStarted;
    job->pageDC = std::make_unique<SysDC>();
    job->pageDC->painter = job->painter.get();
    job->pageDC->transparentBack = true;
    // The replaced context is remembered for SYS_EndPage to put back.
    job->previousDC = SYS_SetDrawingContext(job->pageDC.get());
    job->pageOpen = 1;
    return true;
}

bool SYS_EndPage(SysPrintJob* job) {
    if (!job || !job->pageOpen)
        return false;
    job->pageOpen = 0;
    // Restored only if the page's context is still current, so one set in the meantime is left
    // alone. This has to happen before pageDC is freed.
    if (gCurrentDC == job->pageDC.get())
        SYS_SetDrawingContext(job->previousDC);
    job->previousDC = nullptr;
    job->pageDC.reset();
    // False tells SYS_StartPage that no further page can follow.
    return job->painter && job->painter->isActive();
}

bool SYS_CanStretchBlt(SysPrintJob* job) {
    return job && job->printer;
}

// Scales a rectangle of the window's stored image onto the open page, with the target in page
// pixels: at a scale of 6.25, a 200 x 100 source fills 1250 x 625. Empty rectangles, a closed page
// or a window without an image give false.
bool SYS_PrintScreenArea(SysPrintJob* job, int32_t x, int32_t y, int32_t width, int32_t height,
                         int16_t windowNumber, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                         int32_t sourceHeight) {
    if (!job || !job->pageOpen || !job->painter || width <= 0 || height <= 0 || sourceWidth <= 0 ||
        sourceHeight <= 0)
        return false;
    SysDC* window = SYS_GetWindowContext(windowNumber);
    if (!window || !window->image || window->image->isNull())
        return false;
    job->painter->drawImage(QRect(x, y, width, height), *window->image,
                            QRect(sourceX, sourceY, sourceWidth, sourceHeight));
    return true;
}
