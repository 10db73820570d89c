// The palettes of the curve creation and trim tools, flyouts of the tool bar: one per family, whose cells
// are the family's construction methods.
#pragma once

#include <cstdint>

class PopupPalette;

// The palette numbers (also their window numbers); a cell posts (number, cell).
constexpr int16_t kPointPalette = 14;
constexpr int16_t kLinePalette = 1;
constexpr int16_t kArcPalette = 2;
constexpr int16_t kCirclePalette = 3;
constexpr int16_t kConicPalette = 4;
constexpr int16_t kEllipsePalette = 21;
constexpr int16_t kSplinePalette = 6;
constexpr int16_t kTrimPalette = 10;

// A family's construction method: runs until a command is chosen or its own pass ends.
using CurveMethod = void (*)();

// One cell of a family's palette: its bitmap (null for a cell that is not shown), its tip and help-topic
// texts and its method.
struct CurvePaletteCell {
    const char* bitmap;
    uint32_t tipText;
    uint32_t helpText;
    CurveMethod method;
};

struct CurvePaletteSpec {
    const char16_t* name;
    int16_t number;
    int16_t mainCell; // the tool bar's cell that opens it
    uint32_t title;
    const CurvePaletteCell* cells;
    int16_t shown; // the cells the palette shows
    int16_t count; // the cells that have texts (the point palette has one more than it shows)
    int16_t firstTool;
};

extern const CurvePaletteSpec kPointPaletteSpec;
extern const CurvePaletteSpec kLinePaletteSpec;
extern const CurvePaletteSpec kArcPaletteSpec;
extern const CurvePaletteSpec kCirclePaletteSpec;
extern const CurvePaletteSpec kConicPaletteSpec;
extern const CurvePaletteSpec kEllipsePaletteSpec;
extern const CurvePaletteSpec kSplinePaletteSpec;
extern const CurvePaletteSpec kTrimPaletteSpec;

// Each built once at start-up and never freed here; null when it could not be made.
extern PopupPalette* gPointPopup;
extern PopupPalette* gLinePopup;
extern PopupPalette* gArcPopup;
extern PopupPalette* gCirclePopup;
extern PopupPalette* gConicPopup;
extern PopupPalette* gEllipsePopup;
extern PopupPalette* gSplinePopup;
extern PopupPalette* gTrimPopup;

// Each builds and registers its palette with its cells, texts and bitmaps and links it to its cell of
// the tool bar (group 100).
void BuildLinePopup();
void BuildPointPopup();
void BuildCirclePopup();
void BuildArcPopup();
void BuildConicPopup();
void BuildEllipsePopup();
void BuildSplinePopup();
void BuildTrimPopup();
