// Print jobs of the current drawing: the current view printed page by page over its print layout.
#include "Platform/PrintJob.h"

#include "Dialogs/PrintPages.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysPrint.h"
#include "Platform/SysWindowNumbers.h"
#include "Views/PrintLayout.h"
#include "Views/RenderOptions.h"
#include "Views/SavedViewState.h"
#include "Views/ViewRecord.h"

namespace {

void SetErrorText(String* errorText, uint32_t number) {
    // Callers that want no text may pass null.
    if (errorText)
        *errorText = StringRef(number).GetString();
}

} // namespace

bool OpenPrintJob(const String& documentName, SysPrintJob** job, String* errorText, bool showDialog,
                  int16_t ownerWindow) {
    *job = nullptr;
    if (errorText)
        *errorText = String();
    if (showDialog && !SYS_PrintDialog(ownerWindow)) {
        SetErrorText(errorText, StringNo(5444));
        return false;
    }
    *job = SYS_StartPrintJob(&documentName);
    if (!*job) {
        SetErrorText(errorText, StringNo(5445));
        return false;
    }
    PumpPaintMessages();
    return true;
}

bool PrintCurrentView(SysPrintJob* job, String* errorText, int16_t windowNumber) {
    // Without an application state, -1 stays as it is and the check below refuses it.
    const int32_t window = windowNumber == -1 && gAppState ? gAppState->currentWindow : windowNumber;
    // Numbers above 99 are the frame and the MDI client, which are not in the window table.
    if (!SYS_IsValidWindow(window) || window > 99 || !gWindowView || !gAppState) {
        SetErrorText(errorText, StringNo(5446));
        return false;
    }
    if (!job) {
        SetErrorText(errorText, StringNo(5447));
        return false;
    }
    if (errorText)
        *errorText = String();
    PumpPaintMessages();

    int32_t top = 0, bottom = 0, left = 0, right = 0;
    SYS_GetPageRect(job, &top, &bottom, &left, &right);
    // The page grid is measured on the printer that prints it.
    QueryPrinterPageMetrics();
    const PrintLayout* layout = gAppState->printLayout;
    int32_t rows = 1, columns = 1;
    double rowHeight = 0.0, columnWidth = 0.0;
    // Leaves before the view is changed, so there is nothing to restore; the error text stays
    // empty.
    if (!layout || !ComputePrintPages(rows, columns, &rowHeight, &columnWidth, 0.0, 0.0, -1.0, 0.0))
        return false;
    // Dividing by the scale turns the overlap into the view's units: 10 at a scale of 0.5 becomes
    // 20. A scale of zero or less gives no overlap instead of a bad division.
    const double overlap = layout->scale > 0.0 ? layout->overlap / layout->scale : 0.0;
    const double x0 = layout->origin.x, y0 = layout->origin.y;

    ViewRecord& view = *gWindowView;
    // Must be taken before the loops, which overwrite the view's extents and screen rectangle for
    // each page.
    const SavedViewState saved(view);
    const int mode = gRenderOptions ? gRenderOptions->StaticMode : 1;
    bool allStarted = true;
    int32_t page = 0;
    for (int32_t c = 0; c < columns && allStarted; ++c) {
        for (int32_t r = 0; r < rows && allStarted; ++r) {
            // Skipped pages are counted too, so a number names the same page whatever the range:
            // with 3 rows, the first page of the second column is 4.
            ++page;
            if (!SYS_IsPageInRange(job, page))
                continue;
            // Neighbouring pages share a strip as wide as the overlap. With an origin of 0, a
            // width of 100 and an overlap of 5, the first column covers 0 to 105 and the second
            // 100 to 205.
            view.viewMin.x = x0 + c * columnWidth;
            view.viewMax.x = view.viewMin.x + columnWidth + overlap;
            view.viewMin.y = y0 + r * rowHeight;
            view.viewMax.y = view.viewMin.y + rowHeight + overlap;
            if (!SYS_StartPage(job)) {
                // The break leaves only the row loop; the flag also stops the column loop. The
                // page never started, so SYS_EndPage is not called for it.
                allStarted = false;
                break;
            }
            SetViewScreenRect(left, right, top, bottom);
            // The drawing passes draw into the current context, the page, only while printing is set.
            const uint8_t wasPrinting = gAppState->printing;
            gAppState->quietMode = 1;
            gAppState->printing = 1;
            view.Redraw(mode, 0);
            gAppState->printing = wasPrinting;
            gAppState->quietMode = 0;
            SYS_EndPage(job);
        }
    }
    // Reached after a failed page as well, and done before the window is invalidated so that its
    // redraw uses its own extents.
    saved.Restore(view);
    // The passes into the printer leave the window's own picture empty: the window is asked to draw
    // itself again, as the close of a dialog over it would.
    SYS_InvalidateWindowRect(window, 0, 0, -1, -1);
    // Also true when the job's range held none of the pages.
    return allStarted;
}

void ClosePrintJob(SysPrintJob** job, bool commit) {
    if (job && *job)
        SYS_EndPrintJob(job, commit);
}

bool PrintDrawing(String* errorText, const String& documentName) {
    SysPrintJob* job = nullptr;
    if (!OpenPrintJob(documentName, &job, errorText, true, -1))
        return false;
    const bool printed = PrintCurrentView(job, errorText, -1);
    // Runs whether or not the pages printed, so an opened job is ended on both paths.
    ClosePrintJob(&job, printed);
    return printed;
}
