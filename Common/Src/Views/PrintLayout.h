// The sheet and print settings of one drawing window: where the sheet lies over the drawing, its size
// (automatic sizes follow the printer page), the print scale and orientation, and its file record.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <cstdio>

// Five flags stored with the layout in their own versioned sub-record.
struct PrintFlags {
    int16_t flags[5] = {1, 1, 1, 1, 1};
};

class PrintLayout {
public:
    // The defaults of the drawing unit in force: a letter-sized automatic sheet, or A4 when metric.
    PrintLayout();
    explicit PrintLayout(bool metric);

    // Pass codes 0 and 1 write nothing; the result is 101.
    int16_t Write(std::FILE* file, int16_t type, int passCode) const;
    // 101 read; 100 for a record or flags version this program does not know, keeping the fields read
    // before it and leaving the others as they were.
    int16_t Read(std::FILE* file, int16_t type);

    // The stored size, or its magnitude when absolute.
    double GetWidth(bool absolute) const;
    double GetHeight(bool absolute) const;
    // A size that is not positive follows the printer page.
    bool IsWidthAutomatic() const { return width <= 0.0; }
    bool IsHeightAutomatic() const { return height <= 0.0; }
    // The sheet's model size at a scale (the layout's own when not positive); returns the scale used.
    double PageSizeAtScale(double& outWidth, double& outHeight, double atScale) const;
    // Stores the orientation and sets the printer's to match.
    void SetLandscape(bool flag);
    // Every field but the size choice, for the dialog's undo copy.
    void CopyFrom(const PrintLayout& other);

    Vec3 origin{0.0, 0.0, 0.0};
    int32_t sizeChoice = 0; // 0 one printable page; 1 drawing size; 2 page tiles; 3 free layout
    double sizeValue = 1.0;
    int16_t showSheet = 0;
    int16_t multiPage = 1;
    int16_t printBackground = 0;
    int16_t fitSelection = 0;
    double overlap = 0.0;
    PrintFlags printFlags;
    int16_t landscape = 0;
    double height = -8.0;
    double width = -10.5;
    double scale = 1.0;
};

// Whether the pixel lies less than 4 pixels, in x and in y, from the origin of the print layout the
// current window shows.
bool IsNearPrintOrigin(int32_t x, int32_t y);
