// The palettes of the curve creation and trim tools.
#include "Curves/CurvePalettes.h"

#include "Curves/CircleTools.h"
#include "Curves/ConnectJoin.h"
#include "Curves/CurveMethods.h"
#include "Curves/HelixTools.h"
#include "Curves/OffsetCurves.h"
#include "Curves/TrimCommon.h"
#include "Foundation/StringTable.h"
#include "Shell/ToolTable.h"
#include "UserIo/PopupPalette.h"

#include <new>

// Describes the palettes of the point, line, arc, circle, conic, ellipse, spline and trim tools as
// constant tables and turns them into PopupPalette objects. Each family has a cell table, a spec
// that points to it, and a Build function that hands the spec to the shared BuildCurvePopup and
// keeps the result in the family's global pointer. Such a pointer is null until its Build function
// has run, and stays null when the palette could not be allocated or registered. The arc, spline
// and trim builders also set starting values for their tools.
PopupPalette* gPointPopup = nullptr;
PopupPalette* gLinePopup = nullptr;
PopupPalette* gArcPopup = nullptr;
PopupPalette* gCirclePopup = nullptr;
PopupPalette* gConicPopup = nullptr;
PopupPalette* gEllipsePopup = nullptr;
PopupPalette* gSplinePopup = nullptr;
PopupPalette* gTrimPopup = nullptr;

namespace {

// A cell's position in its table is its index in the palette: BuildCurvePopup uses it for both the
// bitmap and the texts, so moving a row renumbers the tool. The hidden row has to stay last,
// because the visible cells are the first `shown` ones.
const CurvePaletteCell kPointCells[] = {
    {"POINT.bmp", 346, 345, PointMethod},
    {"POINT_ALONG_CURVE.bmp", 348, 347, PointAlongCurveMethod},
    {"POINT_ALONG_SURFACE.bmp", 350, 349, PointOnSurfaceMethod},
    // Not shown: reached through the layer buttons' marker clicks, never from the palette.
    {nullptr, 352, 351, LayerButtonMethod},
};

// The last cell runs the same PointMethod as the point palette, with the same bitmap but its own
// string numbers.
const CurvePaletteCell kLineCells[] = {
    {"LINE_RUBBER_BAND.bmp", 320, 319, LineRubberBandMethod},
    {"LINE_POLYLINE.bmp", 322, 321, PolylineMethod},
    {"LINE_MIDDLE.bmp", 5368, 5415, LineCentreMethod},
    {"LINE_PARALLEL.bmp", 324, 323, ParallelLineMethod},
    {"LINE_DOUBLE.bmp", 5655, 5655, DoubleLineMethod},
    {"POINT.bmp", 326, 325, PointMethod},
};

const CurvePaletteCell kArcCells[] = {
    {"ARC_2.bmp", 5371, 5371, ArcStartEndMethod},
    {"ARC_1.bmp", 208, 207, ArcCentreMethod},
    {"ARC_4.bmp", 210, 209, ArcThreePointsMethod},
    {"ARC_3.bmp", 212, 211, ArcTangentMethod},
};

// The digits in the bitmap names don't follow the cell order; only the row's position counts.
const CurvePaletteCell kCircleCells[] = {
    {"CIRCLE_3.bmp", 203, 202, CircleThreePointsMethod},
    {"CIRCLE_2.bmp", 201, 200, CircleDiameterMethod},
    {"CIRCLE_1.bmp", 199, 198, CircleCentrePointMethod},
    {"CIRCLE_5.bmp", 5370, 5370, CircleTangentCurvesMethod},
    {"CIRCLE_4.bmp", 205, 204, CircleRadiusTangentMethod},
};

const CurvePaletteCell kConicCells[] = {
    {"CONIC_2_POINTS.bmp", 301, 300, ConicTwoPointMethod},
    {"CONIC_3_POINTS.bmp", 299, 298, ConicThreePointMethod},
    {"CONIC_4_POINTS.bmp", 297, 296, ConicFourPointMethod},
};

const CurvePaletteCell kEllipseCells[] = {
    {"ELLIPSE_CENTER.bmp", 289, 288, EllipseCenterMethod},
    {"ELLIPSE_DIAG.bmp", 291, 290, EllipseDiagonalMethod},
    {"ELLIPSE_OPPOSITE.bmp", 5372, 5372, EllipseOppositeMethod},
    {"ELLIPSE_3PT.bmp", 293, 292, EllipseThreePointMethod},
    {"ELLIPSE_MAJOR.bmp", 295, 294, EllipseMajorAxisMethod},
};

const CurvePaletteCell kSplineCells[] = {
    {"SPLINE_THRU_POINTS.bmp", 388, 387, SplineThroughPointsMethod},
    {"SPLINE_VECTOR_POINTS.bmp", 390, 389, SplineVectorPointsMethod},
    {"SPLINE_BEZIER.bmp", 400, 399, SplineBezierMethod},
    {"SPLINE_SKETCH.bmp", 4587, 4586, SplineSketchMethod},
    {"SPLINE_SKETCH_SURF.bmp", 5281, 4578, SplineSketchOnSurfaceMethod},
    {"SPLINE_HELIX.bmp", 398, 397, SplineHelixCommand},
    {"SPLINE_ADD_POINT.bmp", 392, 391, SplineAddPointMethod},
    {"SPLINE_REMOVE_POINT.bmp", 394, 393, SplineRemovePointMethod},
    {"SPLINE_MODIFY_SLOPE.bmp", 396, 395, SplineModSlopeCommand},
    {"ELEVATE_CURVE.bmp", 2184, 2183, ElevateCurveMethod},
    {"SPLINE_FAIR.bmp", 4585, 4580, SplineFairMethod},
};

// TrimSimple takes a mode, so a lambda without captures wraps it to fit a cell's argument-free
// function pointer.
const CurvePaletteCell kTrimCells[] = {
    {"TRIM_SIMPLE.bmp", 426, 425, [] { TrimSimple(0); }},
    {"TRIM_CORNER.bmp", 434, 433, TrimCorner},
    {"TRIM_TO_POINT.bmp", 430, 429, TrimSegmentCommand},
    {"TRIM_CONNECT.bmp", 438, 437, ConnectCurvesCommand},
    {"TRIM_JOIN.bmp", 5529, 5529, JoinCurvesCommand},
    {"OFFSET_TO_POINT.bmp", 247, 246, TrimOffsetCommand},
    {"TRIM_REGION.bmp", 5909, 5909, TrimRegionCommand},
};

// Takes the table by reference so that its length is deduced at compile time; a plain pointer
// would not compile here. Adding a row to a table therefore updates its spec's count.
template <size_t N>
constexpr int16_t CountOf(const CurvePaletteCell (&)[N]) {
    return int16_t(N);
}

// One row of tool cells at (100, 100), opened from its cell of the tool bar.
PopupPalette* BuildCurvePopup(const CurvePaletteSpec& spec) {
    // The non-throwing new gives null when memory runs out, which the next test passes on to the
    // caller.
    auto* palette = new (std::nothrow) PopupPalette(spec.name);
    if (!palette)
        return nullptr;
    // Layout follows `shown`, not `count`: the point palette has 4 cells but is laid out with 3
    // columns, so its last cell gets no room.
    palette->columns = spec.shown;
    palette->cellCount = spec.shown;
    palette->rows = 1;
    palette->buttonWidth = gToolBarCellWidth;
    palette->buttonHeight = gToolBarCellHeight;
    palette->layout = kPaletteGrid;
    palette->windowKind = kPaletteHorizontal;
    palette->left = palette->top = 100;
    // The left edge at 100, the cells side by side, and 4 more units: three shown cells end at 3 *
    // gToolBarCellWidth + 104.
    palette->right = spec.shown * gToolBarCellWidth + 104;
    palette->bottom = gToolBarCellHeight + 104;
    palette->paletteNumber = spec.number;
    palette->parentGroup = kToolBarGroup;
    SetPaletteToolId(kToolBarGroup, spec.number, spec.mainCell);
    // Runs over `count`, so hidden cells are filled in too and a cell without a picture stores a
    // null bitmap.
    for (int16_t cell = 0; cell < spec.count; ++cell)
        palette->cellBitmaps[cell] = spec.cells[cell].bitmap;
    palette->SetName(StringRef(spec.title).GetString().Text());
    for (int16_t cell = 0; cell < spec.count; ++cell) {
        const CurvePaletteCell& c = spec.cells[cell];
        palette->SetTool(cell, StringRef(c.helpText).GetString().Text(),
                         StringRef(c.tipText).GetString().Text());
    }
    // A negative result means the palette was not registered; it is still owned here, so it is
    // deleted and the caller gets null.
    if (RegisterPopupPalette(palette, 0) < 0) {
        delete palette;
        return nullptr;
    }
    // A firstTool of 0 makes no call and leaves the current tool as it already stands; the arc and
    // circle specs pass 2.
    if (spec.firstTool != 0)
        palette->SetCurrentTool(spec.firstTool, 0);
    return palette;
}

} // namespace

// Shows 3 cells but counts the whole table, so the layer button row gets its texts without
// appearing. The other specs pass the same number for both.
const CurvePaletteSpec kPointPaletteSpec{
    u"Point Popup", kPointPalette, 3, 344, kPointCells, 3, CountOf(kPointCells), 0};
const CurvePaletteSpec kLinePaletteSpec{u"Line Popup",       kLinePalette,        4, 318, kLineCells,
                                        CountOf(kLineCells), CountOf(kLineCells), 0};
// The closing 2 is firstTool, which BuildCurvePopup passes to SetCurrentTool once the palette is
// registered.
const CurvePaletteSpec kArcPaletteSpec{u"Arc Popup",       kArcPalette,        5, 206, kArcCells,
                                       CountOf(kArcCells), CountOf(kArcCells), 2};
const CurvePaletteSpec kCirclePaletteSpec{u"Circle Popup",       kCirclePalette,        6, 197, kCircleCells,
                                          CountOf(kCircleCells), CountOf(kCircleCells), 2};
const CurvePaletteSpec kConicPaletteSpec{u"Conic Popup",       kConicPalette,        7, 269, kConicCells,
                                         CountOf(kConicCells), CountOf(kConicCells), 0};
const CurvePaletteSpec kEllipsePaletteSpec{
    u"Ellipse Popup",       kEllipsePalette,        8, 287, kEllipseCells,
    CountOf(kEllipseCells), CountOf(kEllipseCells), 0};
const CurvePaletteSpec kSplinePaletteSpec{u"Spline Popup",       kSplinePalette,        10, 386, kSplineCells,
                                          CountOf(kSplineCells), CountOf(kSplineCells), 0};
const CurvePaletteSpec kTrimPaletteSpec{u"Trim Popup",       kTrimPalette,        12, 424, kTrimCells,
                                        CountOf(kTrimCells), CountOf(kTrimCells), 0};

void BuildLinePopup() {
    gLinePopup = BuildCurvePopup(kLinePaletteSpec);
}

void BuildPointPopup() {
    gPointPopup = BuildCurvePopup(kPointPaletteSpec);
}

void BuildCirclePopup() {
    gCirclePopup = BuildCurvePopup(kCirclePaletteSpec);
}

// The default radius is set even when the palette could not be built, as the result is not tested
// first.
void BuildArcPopup() {
    gArcPopup = BuildCurvePopup(kArcPaletteSpec);
    InitDefaultCircleRadius();
}

void BuildConicPopup() {
    gConicPopup = BuildCurvePopup(kConicPaletteSpec);
}

void BuildEllipsePopup() {
    gEllipsePopup = BuildCurvePopup(kEllipsePaletteSpec);
}

void BuildSplinePopup() {
    gSplinePopup = BuildCurvePopup(kSplinePaletteSpec);
    SetMetricHelixDefaults();
}

void BuildTrimPopup() {
    // Both defaults below are assigned on every call, whether or not a palette was made, so
    // calling this again overwrites values changed since.
    gTrimPopup = BuildCurvePopup(kTrimPaletteSpec);
    // The tools' defaults follow the drawing's unit at start-up.
    gJoinTolerance = TrimUnitDefault(0.01, 0.001, 0.001);
    gOffsetDistance = TrimUnitDefault(10, 1, 1);
}
