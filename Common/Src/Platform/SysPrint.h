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
