// Printing: the screen resolution that printed and zoomed sizes are measured against, and the printer's
// orientation and page metrics.
#pragma once

#include <cstdint>

// The fixed screen resolution in pixels per inch: 85.
int16_t SYS_GetScreenDpi();

// The held printer set-up's orientation.
void SYS_SetPrintLandscape(bool on);
bool SYS_IsPrintLandscape();

// The page of the current printer in its pixels: resolution in pixels per inch, the physical page size
// and the offset of the printable area within it, and the printable area's size.
struct SysPrinterPage {
    int32_t resolutionX = 0, resolutionY = 0;
    int32_t physicalWidth = 0, physicalHeight = 0;
    int32_t offsetX = 0, offsetY = 0;
    int32_t printableWidth = 0, printableHeight = 0;
};

// Opens the printer for a page query only (no document is started). False when no printer set-up can be
// had at all; otherwise true, and `hasDevice` tells whether `page` was filled. Without a configured
// printer, the query answers for a PDF printer of the default paper size.
bool SYS_QueryPrinterPage(SysPrinterPage& page, bool& hasDevice);
// For tests: the page queries answer with this page, as from a device, until it is set to null. A page of
// resolution 0 stands for a printer that reports nothing, as when none is set up.
void SYS_SetTestPrinterPage(const SysPrinterPage* page);

class String;
struct SysPrintJob;

// The printer set-up held for the whole run. With 1, finds the default printer without a dialog (with
// none configured, a PDF file stands in) and sets the defaults: pages 1 to 5 of 1 to 999. With 0,
// releases it.
void SYS_InitPrintSetup(int16_t on);
// Whether the start-up query found a printer set-up.
bool SYS_IsPrintSetupValid();
// Points the held set-up at a PDF file, which every later job writes; an empty path goes back to the
// default printer (or the default PDF file when there is none).
void SYS_SetPrintToFile(const String& path);
// The PDF file the held set-up writes; empty while it prints to a printer.
String SYS_GetPrintFile();

// The printer set-up and the Print dialogs, owned by the window (the frame for -1). Shown only when
// the current window has a print layout; true when the user confirmed. The Print dialog offers the
// pages of the current window's page grid.
bool SYS_PrintSetupDialog(int16_t ownerWindow);
bool SYS_PrintDialog(int16_t ownerWindow);

// Starts a print job on the held set-up. The document is named as given, or "Morvelta (<drawing>)"
// when empty or null; a name starting with "@" opens the printer for its metrics only and starts no
// document. Null when the document cannot start (the user is told why under "Printing Error").
SysPrintJob* SYS_StartPrintJob(const String* documentName);
// Ends the job: with a document, ends the open page and commits it (or abandons it without `commit`).
// Clears the caller's reference, so that ending twice does nothing.
void SYS_EndPrintJob(SysPrintJob** job, bool commit);
// Printer pixels per inch over the window's (the given one, else the current window); false without
// either.
bool SYS_GetPrinterScale(SysPrintJob* job, float* scale, int16_t windowNumber);
bool SYS_GetPrinterResolution(SysPrintJob* job, int32_t* x, int32_t* y);
// The whole sheet in printer pixels, relative to the printable area's corner.
bool SYS_GetPaperRect(SysPrintJob* job, int32_t* top, int32_t* bottom, int32_t* left, int32_t* right);
// The printable area: 0, height - 1, 0, width - 1.
bool SYS_GetPageRect(SysPrintJob* job, int32_t* top, int32_t* bottom, int32_t* left, int32_t* right);
// Whether the page lies in the range the user chose (1 to 32000 without a choice).
bool SYS_IsPageInRange(SysPrintJob* job, int32_t page);
// Starts a page and makes it the current drawing context (ending a page left open first); false
// without a device or document, or when the printer refuses the page.
bool SYS_StartPage(SysPrintJob* job);
// Ends the open page and puts the previous drawing context back; false when none is open.
bool SYS_EndPage(SysPrintJob* job);
// Whether a window's picture can be stretched onto the page: always, here.
bool SYS_CanStretchBlt(SysPrintJob* job);
// Draws the window's picture (source rectangle in its pixels) scaled into the destination rectangle of
// the open page; false when there is no page or no such window.
bool SYS_PrintScreenArea(SysPrintJob* job, int32_t x, int32_t y, int32_t width, int32_t height,
                         int16_t windowNumber, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                         int32_t sourceHeight);
