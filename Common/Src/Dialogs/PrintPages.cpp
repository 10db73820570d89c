// Printer page metrics, page sizes and counts of print layouts, refits and fits of the drawing to a sheet.
#include "Dialogs/PrintPages.h"

#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Platform/SysPrint.h"
#include "Platform/WindowRecord.h"
#include "Views/PrintLayout.h"
#include "Views/WindowTable.h"

#include <cmath>

PrinterMetrics gPrinterMetrics;

namespace {

PrintLayout* CurrentLayout() {
    return gAppState ? gAppState->printLayout : nullptr;
}

bool MetricsAvailable() {
    return gPrinterMetrics.resolutionX != 0 && gPrinterMetrics.resolutionY != 0;
}

// The scale argument resolved; false when it comes from a layout whose own scale is not positive.
bool ResolveScale(double& scale) {
    if (scale > 0.0)
        return true;
    const PrintLayout* layout = CurrentLayout();
    scale = layout ? layout->scale : 1.0;
    return scale > 0.0;
}

// The sheet sizes and box of the fit operations, with the box grown by 2 % on every side; false when
// the box has no extent across or down. An empty box (minimum above maximum) has none either.
bool GrowBox(double& sheetWidth, double& sheetHeight, const Vec3& boxMin, const Vec3& boxMax, Vec3& grownMin,
             double& dx, double& dy) {
    const PrintLayout* layout = CurrentLayout();
    if (sheetWidth <= 0.0)
        sheetWidth = layout ? layout->GetWidth(true) : std::fabs(sheetWidth);
    if (sheetHeight <= 0.0)
        sheetHeight = layout ? layout->GetHeight(true) : std::fabs(sheetHeight);
    const double maxX = boxMin.x + 1.02 * (boxMax.x - boxMin.x);
    const double maxY = boxMin.y + 1.02 * (boxMax.y - boxMin.y);
    grownMin.x = boxMax.x + 1.02 * (boxMin.x - boxMax.x);
    grownMin.y = boxMax.y + 1.02 * (boxMin.y - boxMax.y);
    grownMin.z = 0.0;
    dx = maxX - grownMin.x;
    dy = maxY - grownMin.y;
    return dx >= 1e-6 && dy >= 1e-6;
}

} // namespace

bool QueryPrinterPageMetrics() {
    SysPrinterPage page;
    bool hasDevice = false;
    if (!SYS_QueryPrinterPage(page, hasDevice))
        return false;
    if (hasDevice) {
        PrinterMetrics& m = gPrinterMetrics;
        m.resolutionX = page.resolutionX;
        m.resolutionY = page.resolutionY;
        m.physicalTop = -page.offsetY;
        m.physicalBottom = page.physicalHeight + m.physicalTop - 1;
        m.physicalLeft = -page.offsetX;
        m.physicalRight = page.physicalWidth + m.physicalLeft - 1;
        m.printableTop = 0;
        m.printableBottom = page.printableHeight - 1;
        m.printableLeft = 0;
        m.printableRight = page.printableWidth - 1;
    }
    return true;
}

bool GetPrintablePageSize(double& outHeight, double& outWidth, double overlap, double scale) {
    if (overlap < 0.0) {
        const PrintLayout* layout = CurrentLayout();
        overlap = layout ? layout->overlap : 0.0;
    }
    if (!ResolveScale(scale) || !MetricsAvailable())
        return false;
    const PrinterMetrics& m = gPrinterMetrics;
    outHeight =
        (static_cast<double>(m.printableBottom - m.printableTop + 1) / m.resolutionY - overlap) / scale;
    outWidth =
        (static_cast<double>(m.printableRight - m.printableLeft + 1) / m.resolutionX - overlap) / scale;
    return outHeight > 0.0 && outWidth > 0.0;
}

bool GetPrintMargins(double& outTop, double& outLeft, double& outBottom, double& outRight, double scale) {
    if (!ResolveScale(scale) || !MetricsAvailable())
        return false;
    const PrinterMetrics& m = gPrinterMetrics;
    outTop = std::abs(m.printableTop - m.physicalTop) / static_cast<double>(m.resolutionY) / scale;
    outLeft = std::abs(m.printableLeft - m.physicalLeft) / static_cast<double>(m.resolutionX) / scale;
    outBottom = std::abs(m.printableBottom - m.physicalBottom) / static_cast<double>(m.resolutionY) / scale;
    outRight = std::abs(m.printableRight - m.physicalRight) / static_cast<double>(m.resolutionX) / scale;
    return true;
}

bool ComputePrintPages(int32_t& outRows, int32_t& outColumns, double* outRowStep, double* outColumnStep,
                       double sheetWidth, double sheetHeight, double overlap, double scale) {
    const PrintLayout* layout = CurrentLayout();
    if (!layout)
        return false;
    if (scale <= 0.0)
        scale = layout->scale;
    if (sheetWidth <= 0.0)
        sheetWidth = layout->GetWidth(true);
    if (sheetHeight <= 0.0)
        sheetHeight = layout->GetHeight(true);
    if (overlap < 0.0)
        overlap = layout->overlap;
    double h = 0.0, w = 0.0;
    if (!GetPrintablePageSize(h, w, overlap, 1.0))
        return false;
    // A sheet of exactly n steps stays at n pages.
    int32_t columns = static_cast<int32_t>((sheetWidth - overlap + w - 0.001) / w);
    int32_t rows = static_cast<int32_t>((sheetHeight - overlap + h - 0.001) / h);
    bool ok = true;
    if (columns < 1) {
        columns = 1;
        ok = false;
    }
    if (rows < 1) {
        rows = 1;
        ok = false;
    }
    outRows = rows;
    outColumns = columns;
    if (outRowStep)
        *outRowStep = h / scale;
    if (outColumnStep)
        *outColumnStep = w / scale;
    return ok;
}

void RefitPrintLayout(PrintLayout& layout) {
    double h = 0.0, w = 0.0;
    if (layout.sizeChoice == 0) {
        if (!QueryPrinterPageMetrics() || !GetPrintablePageSize(h, w, 0.0, 1.0))
            return;
        layout.width = -w;
        layout.height = -h;
        return;
    }
    // The page counts come from the metrics as they stand, before the query may change them, so that an
    // automatic sheet keeps its pages and takes the new page size.
    int32_t rows = 0, columns = 0;
    if (!ComputePrintPages(rows, columns, nullptr, nullptr, layout.GetWidth(true), layout.GetHeight(true),
                           layout.overlap, 1.0))
        return;
    if (!QueryPrinterPageMetrics() || !GetPrintablePageSize(h, w, layout.overlap, 1.0))
        return;
    if (layout.IsHeightAutomatic())
        layout.height = -(rows * h);
    if (layout.IsWidthAutomatic())
        layout.width = -(columns * w);
}

void RefitPrintLayouts() {
    bool shown = false;
    for (WindowRecord* record : gWindows) {
        if (!record || record->kind != kDrawingWindowKind)
            continue;
        RefitPrintLayout(record->printLayout);
        shown = shown || record->printLayout.showSheet != 0;
    }
    if (!shown)
        return;
    for (WindowRecord* record : gWindows)
        if (record && record->kind == kDrawingWindowKind)
            record->Redraw();
}

bool FitExtentsToSheet(double& outScale, Vec3& outOrigin, double sheetWidth, double sheetHeight,
                       const Vec3& boxMin, const Vec3& boxMax) {
    Vec3 min{};
    double dx = 0.0, dy = 0.0;
    if (!GrowBox(sheetWidth, sheetHeight, boxMin, boxMax, min, dx, dy))
        return false;
    const double sx = sheetWidth / dx;
    const double sy = sheetHeight / dy;
    if (sx < sy) {
        outScale = sx;
        outOrigin.x = min.x;
        outOrigin.y = min.y - (sheetHeight / sx - dy) / 2.0;
    } else {
        outScale = sy;
        outOrigin.y = min.y;
        outOrigin.x = min.x - (sheetWidth / sy - dx) / 2.0;
    }
    return true;
}

bool CenterExtentsOnSheet(Vec3& outOrigin, double scale, double sheetWidth, double sheetHeight,
                          const Vec3& boxMin, const Vec3& boxMax) {
    Vec3 min{};
    double dx = 0.0, dy = 0.0;
    if (!GrowBox(sheetWidth, sheetHeight, boxMin, boxMax, min, dx, dy))
        return false;
    outOrigin.x = min.x - (sheetWidth / scale - dx) / 2.0;
    outOrigin.y = min.y - (sheetHeight / scale - dy) / 2.0;
    return true;
}

bool FitDrawingToSheet(double& outScale, Vec3& outOrigin) {
    const PrintLayout* layout = CurrentLayout();
    if (!layout)
        return false;
    Vec3 min{}, max{};
    ComputeDrawingExtents(layout->fitSelection ? 4 : 2, min.x, min.y, min.z, max.x, max.y, max.z, 0);
    return FitExtentsToSheet(outScale, outOrigin, layout->GetWidth(true), layout->GetHeight(true), min, max);
}
