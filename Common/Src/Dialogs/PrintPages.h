// The current printer's page metrics and what print layouts make of them: printable page sizes, margins,
// page counts, refitting layouts to the printer and fitting the drawing onto a sheet.
#pragma once

#include <cstdint>

class PrintLayout;
struct Vec3;

// In printer pixels; both rectangles are in the printable area's pixel coordinates, the physical page
// lying around the printable one. All zero until the first query that reached a printer.
struct PrinterMetrics {
    int32_t resolutionX = 0, resolutionY = 0;
    int32_t physicalTop = 0, physicalBottom = 0, physicalLeft = 0, physicalRight = 0;
    int32_t printableTop = 0, printableBottom = 0, printableLeft = 0, printableRight = 0;
};

extern PrinterMetrics gPrinterMetrics;

// Shared defaults: an overlap below 0 is the current layout's; a scale not above 0 is the current
// layout's (1.0 without one); a sheet size not above 0 is the magnitude of the current layout's.

// Refreshes the metrics from the current printer; false only when no printer set-up can be had at all.
// Without a device the metrics keep what they had.
bool QueryPrinterPageMetrics();
// The printable page less the overlap, in model units at the scale; false when the metrics are missing,
// the layout's own scale is not positive, or the page is not larger than the overlap.
bool GetPrintablePageSize(double& outHeight, double& outWidth, double overlap, double scale);
// The margins between the printable area and the physical page, in model units at the scale.
bool GetPrintMargins(double& outTop, double& outLeft, double& outBottom, double& outRight, double scale);
// The pages down and across that a sheet needs and the model step between pages (steps may be null);
// false without a current layout or metrics, and when a count had to be raised to 1.
bool ComputePrintPages(int32_t& outRows, int32_t& outColumns, double* outRowStep, double* outColumnStep,
                       double sheetWidth, double sheetHeight, double overlap, double scale);
// Fits one layout to the printer: a single-page layout becomes one automatic printable page; other
// layouts keep their page counts and take the new page size for automatic sizes.
void RefitPrintLayout(PrintLayout& layout);
// Refits every drawing window's layout and redraws the drawing windows when any shows its sheet.
void RefitPrintLayouts();
// Scale and origin (x, y) that fit a box, grown by 2 % each side, onto the sheet, centred along the
// direction that does not limit. False, writing nothing, for a box without extent across or down.
bool FitExtentsToSheet(double& outScale, Vec3& outOrigin, double sheetWidth, double sheetHeight,
                       const Vec3& boxMin, const Vec3& boxMax);
// The origin that centres the box on the sheet at a given scale.
bool CenterExtentsOnSheet(Vec3& outOrigin, double scale, double sheetWidth, double sheetHeight,
                          const Vec3& boxMin, const Vec3& boxMax);
// Fits the drawing (or its selection, when the layout says so) onto the current layout's sheet.
bool FitDrawingToSheet(double& outScale, Vec3& outOrigin);
