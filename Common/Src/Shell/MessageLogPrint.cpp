// The print-out of the message log: its numbered lines in a fixed-pitch face, page by page, under a header
// that names the log and counts the pages.
#include "Shell/MessageLog.h"

#include "Drafting/Fonts.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysDraw.h"
#include "Platform/SysPrint.h"
#include "Shell/MessageBox.h"
#include "Views/TextPrintScope.h"

#include <cmath>
#include <memory>

namespace {

constexpr int32_t kLinePoints = 10;
constexpr int32_t kHeaderPoints = 15;
constexpr uint32_t kPageTooSmallText = 5924;

float PrinterScale() {
    return gAppState && gAppState->printScale > 0.0f ? gAppState->printScale : 1.0f;
}

// A font size in points as screen pixels, scaled to the printer.
int32_t PrintedPixels(int32_t points) {
    const double screen = double(points) * SYS_GetScreenDpi() / 72.0;
    return std::max<int32_t>(1, int32_t(std::lround(screen * PrinterScale())));
}

// The height of "WWWW" in the screen-sized face, times the printer scale.
int32_t PrintLineHeight(int16_t font) {
    std::unique_ptr<SysDC, void (*)(SysDC*)> measure(SYS_CreateMemoryContext(1, 1), SYS_DeleteMemoryContext);
    DrawingContextScope scope(measure.get());
    SYS_SelectFont(font, int32_t(std::lround(double(kLinePoints) * SYS_GetScreenDpi() / 72.0)), 0, 0.0);
    int32_t height = 0;
    SYS_GetTextExtent(String(u"WWWW"), &height);
    return int32_t(std::lround(height * PrinterScale()));
}

} // namespace

bool MessageLogWindow::Print() {
    const int32_t lines = mEntries.GetCount();
    if (lines == 0)
        return false;
    SysPrintJob* job = SYS_StartPrintJob(&mTitle);
    if (!job)
        return false;

    const int16_t font = FontNameToId(u"Courier New");
    int32_t top = 0, bottom = 0, left = 0, right = 0;
    SYS_GetPageRect(job, &top, &bottom, &left, &right);
    const int32_t lineHeight = PrintLineHeight(font);
    LogPrintPlan plan;
    if (!PlanLogPrint(bottom - top + 1, lineHeight, lines, plan)) {
        SYS_EndPrintJob(&job, false);
        ShowMessageBox(1, StringRef(kPageTooSmallText).GetString(), mTitle);
        return false;
    }

    bool ok = false;
    {
        const TextPrintScope printing(left, right, top, bottom);
        ok = PrintPages(job, font, lineHeight, plan, (right - left + 1) / 2);
    }
    SYS_EndPrintJob(&job, ok);
    return ok;
}

bool MessageLogWindow::PrintPages(SysPrintJob* job, int16_t font, int32_t lineHeight,
                                  const LogPrintPlan& plan, int32_t centre) {
    int32_t page = 0, y = 0;
    for (int32_t i = 0; i < mEntries.GetCount(); ++i) {
        if (i % plan.linesPerPage == 0) {
            // Starting a page ends the one before.
            ++page;
            if (!SYS_StartPage(job))
                return false;
            String header;
            header.Format(u"%s - Page %d of %d", mTitle, page, plan.pages);
            SYS_SelectFont(font, PrintedPixels(kHeaderPoints), 1, 0.0);
            SYS_DrawText(centre, lineHeight, header, 1);
            SYS_SelectFont(font, PrintedPixels(kLinePoints), 0, 0.0);
            y = 3 * lineHeight;
        }
        String line;
        line.Format(u"%4lu| %s", uint32_t(i), LineText(i));
        SYS_DrawText(0, y, line, 0);
        y += lineHeight;
    }
    return SYS_EndPage(job);
}
