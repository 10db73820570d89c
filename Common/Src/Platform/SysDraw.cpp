// The drawing primitives over Qt: every call paints into the current context's canvas at once, with
// raster operations for the inverting and merge pens, and tells the canvas's window to update.
#include "Platform/SysDraw.h"

#include "Drafting/Fonts.h"
#include "Drafting/TextStyle.h"
#include "Model/AppState.h"
#include "Model/RgbColor.h"
#include "Platform/QtApp.h"
#include "Platform/QtControls.h"
#include "Platform/QtDraw.h"
#include "Platform/SysGL.h"
#include "Platform/SysWindowNumbers.h"
#include "UserIo/NamedColorTable.h"
#include "Views/WindowTable.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineF>
#include <QPainter>

#include <QPainterPath>
#include <QPalette>
#include <QPolygon>
#include <algorithm>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The drawing state the layer keeps between calls, so that callers only say what changes.
int16_t gPenX = 0, gPenY = 0;
// Pen style codes used throughout: 0 draws nothing, 1 is solid, 2 dotted and 3 dashed. SYS_SetPen
// is the one place that changes this remembered value; SYS_DrawDottedLine overrides it in the
// context alone.
int32_t gPenStyle = 1;
int32_t gPenWidth = 1;
// Packed with red in the lowest byte, as ColorOf unpacks it. It is remembered apart from any
// context, so a later pen change applies it to whichever context is then current.
uint32_t gForeColor = SysColorValue(0, 0, 0);
uint32_t gWindowBackColor = SysColorValue(255, 255, 255);
// While set, SYS_RefreshWindow does nothing.
bool gMetafileRecording = false;

// The fill patterns: rows top to bottom, most significant bit leftmost; slots 0 and 39 repeat 20.
const uint8_t kPatterns[39][8] = {
    {},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x22, 0x00, 0x88, 0x00, 0x22, 0x00, 0x88, 0x00},
    {0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88},
    {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},
    {0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00},
    {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55},
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},
    {0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77},
    {0x4E, 0xCF, 0xFC, 0xE4, 0x27, 0x3F, 0xF3, 0x72},
    {0x7F, 0xEF, 0xFD, 0xDF, 0xFE, 0xF7, 0xBF, 0xFB},
    {0x00, 0x77, 0x77, 0x77, 0x00, 0x77, 0x77, 0x77},
    {0x00, 0x7F, 0x7F, 0x7F, 0x00, 0xF7, 0xF7, 0xF7},
    {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0x7F, 0xBF, 0xDF, 0xFF, 0xFD, 0xFB, 0xF7, 0xFF},
    {0x7D, 0xBB, 0xC6, 0xBB, 0x7D, 0xFE, 0xFE, 0xFE},
    {0x07, 0x8B, 0xDD, 0xB8, 0x70, 0xE8, 0xDD, 0x8E},
    {0xAA, 0x5F, 0xBF, 0xBF, 0xAA, 0xF5, 0xFB, 0xFB},
    {0xDF, 0xAF, 0x77, 0x77, 0x77, 0x77, 0xFA, 0xFD},
    {0x40, 0xFF, 0x40, 0x40, 0x4F, 0x4F, 0x4F, 0x4F},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0x7F, 0xFF, 0xF7, 0xFF, 0x7F, 0xFF, 0xF7, 0xFF},
    {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF},
    {0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD},
    {0x55, 0xFF, 0x55, 0xFF, 0x55, 0xFF, 0x55, 0xFF},
    {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF},
    {0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77},
    {0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF},
    {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F},
    {0x55, 0xFF, 0x7F, 0xFF, 0x77, 0xFF, 0x7F, 0xFF},
    {0x00, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F},
    {0xF7, 0xE3, 0xDD, 0x3E, 0x7F, 0xFE, 0xFD, 0xFB},
    {0x77, 0xEB, 0xDD, 0xBE, 0x77, 0xFF, 0x55, 0xFF},
    {0xBF, 0x5F, 0xFF, 0xFF, 0xFB, 0xF5, 0xFF, 0xFF},
    {0xFC, 0x7B, 0xB7, 0xCF, 0xF3, 0xFD, 0xFE, 0xFE},
    {0x7F, 0x7F, 0xBE, 0xC1, 0xF7, 0xF7, 0xEB, 0x1C},
    {0xEF, 0xDF, 0xAB, 0x55, 0x00, 0xFD, 0xFB, 0xF7},
    {0x88, 0x76, 0x70, 0x70, 0x88, 0x67, 0x07, 0x07},
    {0xFF, 0xF7, 0xEB, 0xD5, 0xAA, 0xD5, 0xEB, 0xF7},
};
// Until this is set PatternOf gives null, so pattern brushes paint nothing and SYS_PatternRow
// reports 0.
bool gPatternsLoaded = false;

// Accepts slots 0 to 39 although the table ends at row 38: slot 39 is redirected to 20 before the
// table is indexed, so the range test and the redirection must be changed together.
const uint8_t* PatternOf(int slot) {
    if (!gPatternsLoaded || slot < 0 || slot > 39)
        return nullptr;
    return kPatterns[slot == 0 || slot == 39 ? 20 : slot];
}

// Red sits in the lowest byte and blue in the third, so 0x0000FF becomes pure red. This is the
// reverse of the QRgb order that the canvas pixels use.
QColor ColorOf(uint32_t value) {
    return QColor(int(value & 255), int((value >> 8) & 255), int((value >> 16) & 255));
}

RgbColor RgbOf(const QColor& c) {
    return RgbColor{uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())};
}

// The NotXor mode undoes itself: with source s and pixel d, the first pass leaves ~(s ^ d) and the
// second gives d back. Combine computes the same three results for single pixels, so a line comes
// out alike whichever route draws it; keep the two in step.
QPainter::CompositionMode CompositionOf(SysMix mix) {
    switch (mix) {
    case SysMix::NotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    case SysMix::Merge:
        return QPainter::RasterOp_SourceOrDestination;
    default:
        return QPainter::CompositionMode_Source;
    }
}

// A painter on the current canvas; inactive without a context. Tells the canvas's window about the
// changed area when it ends.
class Paint {
public:
    // Ends in one of three states: sharing the printer page's painter, owning a painter on the
    // context's image, or inactive. The mode matters only for an owned painter. Callers test Ok()
    // before they paint, because a missing context, a null image or a failed begin leaves nothing
    // to paint on.
    explicit Paint(QPainter::CompositionMode mode) : mDC(gCurrentDC) {
        if (mDC && mDC->painter && mDC->painter->isActive()) {
            // A printer page keeps one painter for the whole page; raster operations mean nothing on
            // paper, so every shape is simply painted over what is there.
            mShared = mDC->painter;
            // Pen, brush, font and transform changes made during this object's life are undone by
            // the matching restore in the destructor, so they do not leak into the rest of the
            // page.
            mShared->save();
            return;
        }
        if (!mDC || !mDC->image || mDC->image->isNull() || !mOwn.begin(mDC->image))
            return;
        mOwn.setCompositionMode(mode);
        mOwn.setRenderHint(QPainter::Antialiasing, false);
    }
    // The painter is ended before the callback runs, so the image is no longer being painted on
    // when the window is told of the change. Nothing is reported when no area was touched, nor for
    // a printer page.
    ~Paint() {
        if (mShared) {
            mShared->restore();
            return;
        }
        if (!mOwn.isActive())
            return;
        mOwn.end();
        if (mDC->changed && !mChanged.isEmpty())
            mDC->changed(mChanged);
    }
    bool Ok() const { return mShared || mOwn.isActive(); }
    QPainter& P() { return mShared ? *mShared : mOwn; }
    // Grows one bounding rectangle over all touched areas, so a Paint that draws many shapes sends
    // a single update. The margin of 2 covers outlines that fall just outside the shape: a touch
    // of 10 to 19 reports 8 to 21.
    void Touch(const QRect& r) { mChanged |= r.normalized().adjusted(-2, -2, 2, 2); }

private:
    SysDC* mDC;
    QPainter* mShared = nullptr;
    QPainter mOwn;
    QRect mChanged;
};

// Whether the current context is a printer page, which has no canvas of pixels to plot into.
bool OnPrinterPage() {
    return gCurrentDC && gCurrentDC->painter;
}

// Bit 7 of a row is the pixel at x = 0 and bit 0 the one at x = 7. Set bits take the colour `one`,
// clear bits the colour `zero`; PatternBrush passes the text colour for clear bits and the
// background colour for set bits.
QImage PatternImage(const uint8_t* rows, const QColor& zero, const QColor& one) {
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, (rows[y] >> (7 - x)) & 1 ? one.rgb() : zero.rgb());
    return tile;
}

// The brush of a pattern slot in the context's text and background colours; no brush before the
// patterns are loaded.
QBrush PatternBrush(int slot) {
    // The current context is read below without a test, so callers check gCurrentDC first.
    const uint8_t* rows = PatternOf(slot);
    if (!rows)
        return QBrush(Qt::NoBrush);
    return QBrush(PatternImage(rows, gCurrentDC->textColor, gCurrentDC->backColor));
}

// Builds the Qt pen from the context's own fields, not from the remembered globals, so a temporary
// pen set through SYS_ApplyPen is honoured. The context must exist.
QPen CurrentPen() {
    SysDC* dc = gCurrentDC;
    if (dc->penStyle == 0)
        return QPen(Qt::NoPen);
    QPen pen(dc->penColor);
    // Width 0 is Qt's cosmetic pen, one device pixel wide whatever the painter's transform is.
    pen.setWidth(dc->penWidth <= 1 ? 0 : dc->penWidth);
    pen.setStyle(dc->penStyle == 2 ? Qt::DotLine : dc->penStyle == 3 ? Qt::DashLine : Qt::SolidLine);
    return pen;
}

// Coordinates are kept within a range that no canvas reaches, so that arithmetic on them cannot overflow.
int32_t Clamp(int32_t v) {
    // The reach is 16777216, so the difference of two clamped values, or one of them plus a pen
    // width of 65536, stays far inside 32 bits.
    constexpr int32_t kReach = 1 << 24;
    return v < -kReach ? -kReach : v > kReach ? kReach : v;
}

// The top byte is forced to 0xFF so that the pixel stays opaque. With NotXor, a black pen on white
// gives black, since ~(0xFF000000 ^ 0xFFFFFFFF) has zero colour bits; the same pen over that black
// gives white again.
uint32_t Combine(uint32_t src, uint32_t dst, SysMix mix) {
    switch (mix) {
    case SysMix::NotXor:
        return ~(src ^ dst) | 0xFF000000u;
    case SysMix::Merge:
        return src | dst | 0xFF000000u;
    default:
        return src | 0xFF000000u;
    }
}

// Points off the canvas are dropped one by one, so the line walk needs no clipping of its own. The
// row is accessed as 32-bit pixels, the format SYS_CreateMemoryContext gives its image.
void PlotPixel(QImage& image, int x, int y, uint32_t src, SysMix mix) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    line[x] = Combine(src, line[x], mix);
}

// A line of the current pen from (x1, y1) up to but not including (x2, y2), as the native LineTo
// draws it, so that a line and its end pixel each touch a pixel once (an inverting pen then erases
// exactly what it drew).
void StrokeLine(int x1, int y1, int x2, int y2) {
    SysDC* dc = gCurrentDC;
    // A line of no length draws nothing here; SYS_LineTo and SYS_DrawLine paint that one pixel
    // through EndPixel.
    if (dc->penStyle == 0 || (x1 == x2 && y1 == y2))
        return;
    // Wide pens, and lines far longer than any canvas (whose pixel walk would take too long), are left
    // to Qt, which clips them first.
    const int64_t reach = std::max(std::llabs(int64_t(x2) - x1), std::llabs(int64_t(y2) - y1));
    // Printer pages take this branch as well, because the pixel walk below needs an image to write
    // into.
    if (dc->penWidth > 1 || reach > 32768 || dc->painter) {
        Paint paint(CompositionOf(dc->mix));
        if (!paint.Ok())
            return;
        QPen pen = CurrentPen();
        // Round ends fill the notch that would otherwise show where two wide segments meet at an
        // angle.
        pen.setCapStyle(Qt::RoundCap);
        paint.P().setPen(pen);
        paint.P().drawLine(QLineF(x1, y1, x2, y2));
        // The width is capped at 65536 so that widening the clamped rectangle by it cannot
        // overflow.
        const int w = std::min(dc->penWidth, 1 << 16);
        paint.Touch(QRect(QPoint(Clamp(x1), Clamp(y1)), QPoint(Clamp(x2), Clamp(y2))).adjusted(-w, -w, w, w));
        return;
    }
    if (!dc->image || dc->image->isNull())
        return;
    // Dotted: 3 on, 3 off; dashed: 18 on, 6 off, counted along the line.
    const int on = dc->penStyle == 2 ? 3 : 18, period = dc->penStyle == 2 ? 6 : 24;
    const uint32_t src = dc->penColor.rgb();
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // An integer Bresenham walk in which dy is negative and err holds the combined error of both
    // axes. From (0,0) to (3,1), dx is 3, dy is -1 and err starts at 2; the pixels plotted are
    // (0,0), (1,0) and (2,1), and the loop stops on reaching (3,1) without plotting it.
    int err = dx + dy, x = x1, y = y1;
    for (int step = 0; x != x2 || y != y2; ++step) {
        // The dash phase follows the step count, so it starts afresh with each line. A dotted pen
        // plots steps 0 to 2, skips 3 to 5 and plots again from 6.
        if (dc->penStyle == 1 || step % period < on)
            PlotPixel(*dc->image, x, y, src, dc->mix);
        const int e2 = 2 * err;
        // Both tests use the e2 taken before either update, which lets one step move along x and y
        // together, as a diagonal needs.
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    // The walk writes to the image directly rather than through Paint, so it must report the
    // changed area itself, once for the whole line.
    if (dc->changed)
        dc->changed(QRect(QPoint(Clamp(x1), Clamp(y1)), QPoint(Clamp(x2), Clamp(y2)))
                        .normalized()
                        .adjusted(-1, -1, 1, 1));
}

// The single end pixel of a line in the pen's colour and mix.
void EndPixel(int x, int y) {
    // Complements StrokeLine, which stops short of its end. Using the same colour and mix keeps an
    // inverted line erasable down to its last pixel.
    SysDC* dc = gCurrentDC;
    if (OnPrinterPage()) {
        Paint paint(QPainter::CompositionMode_SourceOver);
        paint.P().setPen(QPen(dc->penColor, 0));
        paint.P().drawPoint(x, y);
        return;
    }
    if (!dc->image || dc->image->isNull())
        return;
    PlotPixel(*dc->image, x, y, dc->penColor.rgb(), dc->mix);
    if (dc->changed)
        dc->changed(QRect(x, y, 1, 1));
}

// An empty rectangle, such as Box gives when right is not beyond left, is skipped before a painter
// is opened.
void FillArea(const QRect& r, const QBrush& brush, QPainter::CompositionMode mode) {
    if (r.isEmpty())
        return;
    Paint paint(mode);
    if (!paint.Ok())
        return;
    paint.P().fillRect(r, brush);
    paint.Touch(r);
}

// The raster operation reads only the destination, so the white brush merely marks which pixels to
// flip. Inverting the same rectangle twice restores it.
void Invert(const QRect& r) {
    FillArea(r, QBrush(Qt::white), QPainter::RasterOp_NotDestination);
}

// Left, top, right, bottom with right and bottom excluded, as a Qt rectangle.
QRect Box(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Qt's two-point constructor includes its second corner, hence the -1. Box(2, 3, 5, 7) covers
    // x 2 to 4 and y 3 to 6, a rectangle 3 wide and 4 high.
    return QRect(QPoint(Clamp(left), Clamp(top)), QPoint(Clamp(right) - 1, Clamp(bottom) - 1));
}

} // namespace

// The caller owns the result and gives it up through SYS_DeleteMemoryContext. Null comes back for
// a side outside 1 to 32767 or when the image cannot be allocated. The new context is not made
// current.
SysDC* SYS_CreateMemoryContext(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return nullptr;
    auto dc = new SysDC;
    dc->ownedImage = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
    if (dc->ownedImage->isNull()) {
        delete dc;
        return nullptr;
    }
    // A QImage made from a size alone has undefined pixels, so the canvas is filled before use.
    dc->ownedImage->fill(Qt::white);
    // The drawing code goes through this plain pointer, while ownedImage keeps the pixels alive;
    // replacing ownedImage means renewing the pointer too.
    dc->image = dc->ownedImage.get();
    return dc;
}

// The current context is cleared first when it is the one going away, so later drawing calls find
// none instead of a dangling pointer.
void SYS_DeleteMemoryContext(SysDC* dc) {
    if (gCurrentDC == dc)
        gCurrentDC = nullptr;
    delete dc;
}

// Gives the pixel as 0xRRGGBB, so pure red is 0xFF0000, the opposite byte order to the colour
// values SYS_SetForeColor takes. The mask leaves 24 bits, which keeps -1 free to mean that there
// is no such pixel.
int32_t SYS_GetContextPixel(SysDC* dc, int32_t x, int32_t y) {
    if (!dc || !dc->image || !dc->image->valid(x, y))
        return -1;
    return int32_t(dc->image->pixel(x, y) & 0xFFFFFFu);
}

// Copies the whole source image with its top left corner at (x, y) of the current canvas. The
// current context is refused as a source, since its image would be read while being painted on.
void SYS_CopyContext(SysDC* source, int32_t x, int32_t y) {
    if (!source || !source->image || source->image->isNull() || source == gCurrentDC)
        return;
    Paint paint(QPainter::CompositionMode_Source);
    if (!paint.Ok())
        return;
    paint.P().drawImage(QPoint(x, y), *source->image);
    paint.Touch(QRect(QPoint(x, y), source->image->size()));
}

// Changes the context but not the remembered pen, so its effect lasts until the next call that
// reapplies the remembered values. The text colour follows the pen colour here; a caller wanting
// the two to differ must set the text colour afterwards.
void SYS_ApplyPen(int32_t style, int32_t width, uint32_t color) {
    if (OpenGLDrawing() || !gCurrentDC)
        return;
    gCurrentDC->penStyle = style;
    gCurrentDC->penWidth = width < 1 ? 1 : width;
    gCurrentDC->penColor = ColorOf(color);
    gCurrentDC->textColor = gCurrentDC->penColor;
}

// Unlike SYS_SetPenWidth and SYS_SetForeColor, which remember their value even without a context,
// this leaves the remembered style and width alone when there is no context or OpenGL is drawing.
void SYS_SetPen(int16_t mode, int16_t width, int16_t lineKind) {
    if (OpenGLDrawing() || !gCurrentDC)
        return;
    // Line kind 0 is invisible and 1 solid; 26 and 1000 to 1003 are dotted. Whatever else comes in
    // is dashed, so kind 5 gives style 3.
    gPenStyle = lineKind == 0                                              ? 0
                : lineKind == 1                                            ? 1
                : lineKind == 26 || (lineKind >= 1000 && lineKind <= 1003) ? 2
                                                                           : 3;
    gPenWidth = width;
    SYS_ApplyPen(gPenStyle, gPenWidth, gForeColor);
    // Mode 2 selects the inverting pen and 10 the merging one; other values copy. The mix is set
    // on this context alone, so another context keeps its own.
    gCurrentDC->mix = mode == 2 ? SysMix::NotXor : mode == 10 ? SysMix::Merge : SysMix::Copy;
    if (gAppState)
        gAppState->drawingMode = uint8_t(mode);
}

// Returns the width as it was last asked for, so a caller can pass it back to restore the pen.
// Values below 1 are remembered unchanged and raised to 1 only in the context.
int32_t SYS_SetPenWidth(int32_t width) {
    const int32_t previous = gPenWidth;
    gPenWidth = width;
    SYS_ApplyPen(gPenStyle, gPenWidth, gForeColor);
    return previous;
}

void SYS_SetForeColor(uint32_t color) {
    gForeColor = color;
    SYS_ApplyPen(gPenStyle, gPenWidth, gForeColor);
}

void SYS_SetColorIndex(int16_t index) {
    RgbColor rgb;
    // Without a colour table, index 1 is white and other indexes keep the value of a default
    // RgbColor.
    if (gNamedColors)
        gNamedColors->GetRGB(rgb, index, nullptr);
    else if (index == 1)
        rgb = RgbColor{255, 255, 255};
    // In OpenGL mode the colour goes to OpenGL alone; the remembered foreground colour stays as it
    // was for later canvas drawing.
    if (OpenGLDrawing()) {
        SYS_GLSetColor(rgb);
        return;
    }
    SYS_SetForeColor(SysColorValue(rgb.red, rgb.green, rgb.blue));
}

void SYS_SetColorRGB(const RgbColor& rgb) {
    if (OpenGLDrawing()) {
        SYS_GLSetColor(rgb);
        return;
    }
    SYS_SetForeColor(SysColorValue(rgb.red, rgb.green, rgb.blue));
}

// Also switches text to a transparent background, so WriteText stops filling the cell behind it;
// the colour still serves pattern brushes and background fills. The previous colour is returned
// for restoring, or a default one when there is no context.
RgbColor SYS_SetBackColor(const RgbColor& rgb) {
    if (!gCurrentDC)
        return RgbColor();
    const RgbColor previous = RgbOf(gCurrentDC->backColor);
    gCurrentDC->transparentBack = true;
    gCurrentDC->backColor = QColor(rgb.red, rgb.green, rgb.blue);
    return previous;
}

// Works on the window's own context and leaves the current one as it is.
void SYS_SetWindowBackColor(int16_t windowNumber, const RgbColor& rgb) {
    SysDC* dc = SYS_GetWindowContext(windowNumber);
    if (!dc)
        return;
    dc->transparentBack = true;
    dc->backColor = QColor(rgb.red, rgb.green, rgb.blue);
    gWindowBackColor = SysColorValue(rgb.red, rgb.green, rgb.blue);
}

// The result goes into `out` when given. Otherwise it lands in one static object shared by such
// calls, so the returned reference changes at the next call without `out`; copy it if it must
// last.
RgbColor& SYS_GetSystemColor(int32_t code, RgbColor* out) {
    static RgbColor shared;
    RgbColor& result = out ? *out : shared;
    const QPalette palette = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    QColor c;
    // Only the low byte selects the colour: 0x108 is treated as 8, the button face. Codes without
    // a case of their own, 3 among them, give the text colour.
    switch (code & 255) {
    case 0:
    case 5:
        c = palette.color(QPalette::Dark);
        break;
    case 1:
        c = palette.color(QPalette::Base);
        break;
    case 2:
        c = palette.color(QPalette::Shadow);
        break;
    case 4:
        c = palette.color(QPalette::Shadow);
        break;
    case 6:
        c = palette.color(QPalette::Midlight);
        break;
    case 7:
        c = palette.color(QPalette::Light);
        break;
    case 8:
        c = palette.color(QPalette::Button);
        break;
    case 9:
    case 12:
        c = palette.color(QPalette::Highlight);
        break;
    case 10:
        c = palette.color(QPalette::Inactive, QPalette::Window);
        break;
    case 11:
        c = palette.color(QPalette::Window);
        break;
    case 13:
        c = palette.color(QPalette::WindowText);
        break;
    case 14:
        c = palette.color(QPalette::HighlightedText);
        break;
    default:
        c = palette.color(QPalette::Text);
        break;
    }
    result = RgbOf(c);
    return result;
}

// The pen position is shared by all contexts, so switching the current context does not reset it.
// The return value is 1 with a context and 0 without, which the line calls pass on.
int32_t SYS_MoveTo(int32_t x, int32_t y) {
    if (!gCurrentDC)
        return 0;
    gPenX = int16_t(x);
    gPenY = int16_t(y);
    return 1;
}

int32_t SYS_LineTo(int32_t x, int32_t y) {
    if (!gCurrentDC)
        return 0;
    // A line leaves out its end pixel, so a chain of calls touches each joint once. When the pen
    // is already at the target there would be nothing to see, so that single pixel is painted
    // instead.
    if (x == gPenX && y == gPenY)
        EndPixel(x, y);
    else
        StrokeLine(gPenX, gPenY, x, y);
    return SYS_MoveTo(x, y);
}

// Unlike SYS_LineTo this includes the end pixel, and it ignores the old pen position, though it
// leaves the pen at (x2, y2).
int32_t SYS_DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!gCurrentDC)
        return 0;
    StrokeLine(x1, y1, x2, y2);
    EndPixel(x2, y2);
    return SYS_MoveTo(x2, y2);
}

int32_t SYS_DrawDottedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!gCurrentDC)
        return 0;
    // The dotted style stays on the context after this call; the next change of pen, width or
    // colour brings the remembered style back.
    SYS_ApplyPen(2, gPenWidth, gForeColor);
    return SYS_DrawLine(x1, y1, x2, y2);
}

// Both corners belong to the outline. Each side omits its end pixel, where the next side starts,
// so an inverting pen does not cancel itself at the corners. From (0,0) to (3,2) the sides paint
// 3, 2, 3 and 2 pixels, the 10 on the edge of a 4 by 3 box.
int32_t SYS_DrawRectOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!SYS_MoveTo(x1, y1))
        return 0;
    SYS_LineTo(x2, y1);
    SYS_LineTo(x2, y2);
    SYS_LineTo(x1, y2);
    return SYS_LineTo(x1, y1);
}

// Writes the colour as given, whatever the current pen and mix are; each component is cut to its
// low 8 bits. Returns 0 when the point is off the canvas.
int32_t SYS_SetPixel(int32_t x, int32_t y, int red, int green, int blue) {
    if (OnPrinterPage()) {
        Paint paint(QPainter::CompositionMode_SourceOver);
        paint.P().setPen(QPen(QColor(red & 255, green & 255, blue & 255), 0));
        paint.P().drawPoint(x, y);
        return 1;
    }
    if (!gCurrentDC || !gCurrentDC->image || !gCurrentDC->image->valid(x, y))
        return 0;
    gCurrentDC->image->setPixel(x, y, qRgb(red & 255, green & 255, blue & 255));
    if (gCurrentDC->changed)
        gCurrentDC->changed(QRect(x, y, 1, 1));
    return 1;
}

void SYS_DrawPointMarker(int32_t x, int32_t y, int16_t kind) {
    if (!gCurrentDC)
        return;
    // The marker is 4 by 4 pixels, from x - 2 to x + 1 and likewise in y. Kind 2 inverts, so
    // drawing it again removes it.
    const QRect r = Box(x - 2, y - 2, x + 2, y + 2);
    if (kind == 0)
        FillArea(r, gCurrentDC->backColor, QPainter::CompositionMode_Source);
    else if (kind == 1)
        FillArea(r, gCurrentDC->penColor, QPainter::CompositionMode_Source);
    else if (kind == 2)
        Invert(r);
}

void SYS_InvertCross(int32_t x, int32_t y) {
    if (!gCurrentDC)
        return;
    // The two bars, 6 by 2 and 2 by 6, overlap in the middle 2 by 2 pixels, which are inverted
    // twice and keep their colour. The cross thus changes 16 pixels, and a second call at the same
    // place erases it.
    Invert(Box(x - 3, y - 1, x + 3, y + 1));
    Invert(Box(x - 1, y - 3, x + 1, y + 3));
}

// Right and bottom are excluded. Most kinds overwrite or invert regardless of the pen's mix; the
// rounded kinds 6 and 8 follow it. An unknown kind draws nothing and still returns 1, so the
// result does not prove that something was painted.
int32_t SYS_FillRect(int16_t kind, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     int16_t pattern) {
    if (!gCurrentDC)
        return 0;
    const QRect r = Box(left, top, right, bottom);
    const auto copy = QPainter::CompositionMode_Source;
    switch (kind) {
    case -1: {
        RgbColor face;
        SYS_GetSystemColor(8, &face);
        FillArea(r, QColor(face.red, face.green, face.blue), copy);
        break;
    }
    case 1:
        FillArea(r, gCurrentDC->backColor, copy);
        break;
    case 2:
        FillArea(r, gCurrentDC->penColor, copy);
        break;
    case 3:
        Invert(r);
        break;
    case 4:
    case 10:
        FillArea(r, PatternBrush(pattern), copy);
        break;
    case 5: {
        // A frame one pixel thick inside the rectangle, in the pen colour whatever the pen's style
        // or width. The side strips start below the top strip and stop above the bottom one.
        const QColor c = gCurrentDC->penColor;
        FillArea(Box(left, top, right, top + 1), c, copy);
        FillArea(Box(left, bottom - 1, right, bottom), c, copy);
        FillArea(Box(left, top + 1, left + 1, bottom - 1), c, copy);
        FillArea(Box(right - 1, top + 1, right, bottom - 1), c, copy);
        break;
    }
    case 6:
    case 8: {
        Paint paint(CompositionOf(gCurrentDC->mix));
        if (!paint.Ok())
            return 0;
        paint.P().setPen(CurrentPen());
        // The pattern fills the inside while the current pen draws the outline, so pen style 0
        // gives a rounded area without a border.
        paint.P().setBrush(PatternBrush(pattern));
        paint.P().drawRoundedRect(r, 5, 5);
        paint.Touch(r);
        break;
    }
    case 7:
        FillArea(r, Qt::white, copy);
        break;
    case 9:
        Invert(Box(left, top, right, top + 2));
        Invert(Box(right - 2, top + 2, right, bottom - 2));
        Invert(Box(left, bottom - 2, right - 2, bottom));
        Invert(Box(left, top + 2, left + 2, bottom - 2));
        break;
    default:
        break;
    }
    return 1;
}

// Kinds 1, 2 and 4 fill with the background colour, the pen colour or a pattern, and 5 draws the
// outline alone. The current pen and mix apply to all four; another kind returns 1 with nothing
// drawn.
int32_t SYS_FillEllipse(int16_t kind, int32_t left, int32_t top, int32_t right, int32_t bottom,
                        int16_t pattern) {
    if (!gCurrentDC)
        return 0;
    QBrush brush;
    switch (kind) {
    case 1:
        brush = QBrush(gCurrentDC->backColor);
        break;
    case 2:
        brush = QBrush(gCurrentDC->penColor);
        break;
    case 4:
        brush = PatternBrush(pattern);
        break;
    case 5:
        brush = QBrush(Qt::NoBrush);
        break;
    default:
        return 1;
    }
    Paint paint(CompositionOf(gCurrentDC->mix));
    if (!paint.Ok())
        return 0;
    paint.P().setPen(CurrentPen());
    paint.P().setBrush(brush);
    const QRect r = Box(left, top, right, bottom);
    paint.P().drawEllipse(r);
    paint.Touch(r);
    return 1;
}

// No outline is drawn and the pen's mix is not used. Kind 0 takes pattern slot 20 and ignores
// `pattern`, kinds 1 and 10 use the slot given, and 2 and -2 invert what lies inside. Another kind
// returns 1 without drawing.
int32_t SYS_FillPolygon(int16_t pattern, int32_t count, const int32_t* xs, const int32_t* ys, int16_t kind) {
    if (!gCurrentDC || count < 1 || !xs || !ys)
        return 0;
    QBrush brush;
    QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
    if (kind == 0)
        brush = PatternBrush(20);
    else if (kind == 1 || kind == 10)
        brush = PatternBrush(pattern);
    else if (kind == 2 || kind == -2) {
        brush = QBrush(Qt::white);
        mode = QPainter::RasterOp_NotDestination;
    } else
        return 1;
    QPolygon polygon(count);
    for (int32_t i = 0; i < count; ++i)
        polygon.setPoint(i, xs[i], ys[i]);
    // The shape is filled as one path, so an inverting fill flips a pixel at most once. Under the
    // odd-even rule an area enclosed twice stays unfilled, which lets one point list describe a
    // shape with a hole.
    QPainterPath region;
    region.setFillRule(Qt::OddEvenFill);
    region.addPolygon(polygon);
    Paint paint(mode);
    if (!paint.Ok())
        return 0;
    paint.P().fillPath(region, brush);
    paint.Touch(polygon.boundingRect());
    return 1;
}

int32_t SYS_FillTriangle(const RgbColor& rgb, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                         int32_t y3) {
    if (!gCurrentDC)
        return 0;
    const QColor c(rgb.red, rgb.green, rgb.blue);
    Paint paint(CompositionOf(gCurrentDC->mix));
    if (!paint.Ok())
        return 0;
    // While printing the outline is left out, so that neighbouring facets do not overlap by it.
    const bool printing = gAppState && gAppState->printing;
    // On the screen the outline in the fill colour covers the edge pixels that a bare fill can
    // leave open between neighbouring facets.
    paint.P().setPen(printing ? QPen(Qt::NoPen) : QPen(c, 0));
    paint.P().setBrush(c);
    const QPolygon triangle({QPoint(x1, y1), QPoint(x2, y2), QPoint(x3, y3)});
    paint.P().drawPolygon(triangle);
    paint.Touch(triangle.boundingRect());
    return 1;
}

// One painter serves the whole batch, so the window gets a single update covering all triangles.
// They are painted in array order, later ones over earlier ones where they overlap. Returns the
// number drawn, or 0 when nothing could be painted.
int32_t SYS_FillTriangles(int32_t count, const RgbColor* colours, const int32_t* corners) {
    if (!gCurrentDC || count <= 0 || !colours || !corners)
        return 0;
    Paint paint(CompositionOf(gCurrentDC->mix));
    if (!paint.Ok())
        return 0;
    const bool printing = gAppState && gAppState->printing;
    for (int32_t i = 0; i < count; ++i) {
        const QColor c(colours[i].red, colours[i].green, colours[i].blue);
        paint.P().setPen(printing ? QPen(Qt::NoPen) : QPen(c, 0));
        paint.P().setBrush(c);
        // Six numbers make one triangle, as x, y pairs, so triangle 2 starts at corners[12]; the
        // array must hold 6 * count values.
        const int32_t* p = corners + 6 * i;
        const QPoint triangle[3] = {QPoint(p[0], p[1]), QPoint(p[2], p[3]), QPoint(p[4], p[5])};
        paint.P().drawPolygon(triangle, 3);
        paint.Touch(QRect(QPoint(std::min({p[0], p[2], p[4]}), std::min({p[1], p[3], p[5]})),
                          QPoint(std::max({p[0], p[2], p[4]}), std::max({p[1], p[3], p[5]}))));
    }
    return count;
}

namespace {

// Writes text with its baseline at (x, y); the opaque background mode fills the text's cell first.
int32_t WriteText(int x, int y, const QString& text, int align) {
    SysDC* dc = gCurrentDC;
    const QFontMetrics metrics(dc->font);
    const int width = metrics.horizontalAdvance(text);
    // Alignment 1 centres on x and 2 ends at x; other values start there. For text 50 wide at x =
    // 100 the left edge is 75, 50 or 100.
    const int left = align == 1 ? x - width / 2 : align == 2 ? x - width : x;
    Paint paint(QPainter::CompositionMode_SourceOver);
    if (!paint.Ok())
        return 0;
    // The cell starts one ascent above the baseline and takes in the descent, so it serves both as
    // the background box and as the changed area.
    const QRect cell(left, y - metrics.ascent(), width, metrics.height());
    if (!dc->transparentBack)
        paint.P().fillRect(cell, dc->backColor);
    paint.P().setFont(dc->font);
    paint.P().setPen(dc->textColor);
    paint.P().drawText(left, y, text);
    paint.Touch(cell);
    return 1;
}

} // namespace

int32_t SYS_DrawText(int32_t x, int32_t y, const String& text, int16_t align) {
    if (!gCurrentDC || text.IsEmpty())
        return 0;
    // The baseline is raised by the font's leading, which SYS_SelectFont stored in the context;
    // with a leading of 2 and y = 50 the text sits on 48.
    return WriteText(x, y - gCurrentDC->fontLeading, QString::fromUtf16(text.Text(), text.Length()), align);
}

// Here y is the top of the label, not its baseline. The label uses the pen's colour and mix rather
// than the text colour, and takes only the typeface and other unchanged attributes from the
// context's font, with a fixed size of 10 pixels.
int32_t SYS_DrawLabel(int32_t x, int32_t y, const String& text, bool bold) {
    if (!gCurrentDC || text.IsEmpty())
        return 0;
    // Qt needs its application object before fonts can be measured.
    EnsureGuiApplication();
    // Without anti-aliasing every glyph pixel is either painted or not, so an inverting pen restores
    // exactly what it changed when the label is drawn again.
    QFont font(gCurrentDC->font);
    font.setPixelSize(10);
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStyleStrategy(QFont::NoAntialias);
    const QString label = QString::fromUtf16(text.Text(), text.Length());
    const QFontMetrics metrics(font);
    Paint paint(CompositionOf(gCurrentDC->mix));
    if (!paint.Ok())
        return 0;
    paint.P().setRenderHint(QPainter::TextAntialiasing, false);
    paint.P().setFont(font);
    paint.P().setPen(gCurrentDC->penColor);
    paint.P().drawText(x, y + metrics.ascent(), label);
    paint.Touch(QRect(x, y, metrics.horizontalAdvance(label) + 2, metrics.height()));
    return 1;
}

int32_t SYS_DrawRotatedText(int32_t x, int32_t y, const String& text, float angleDegrees) {
    if (!gCurrentDC || text.IsEmpty())
        return 0;
    const double a = angleDegrees * M_PI / 180.0;
    // Angles too small to matter use exact values, so level text gets no rounding shift.
    const double s = std::fabs(a) < 1e-14 ? 0 : std::sin(a), c = std::fabs(a) < 1e-14 ? 1 : std::cos(a);
    const QFontMetrics metrics(gCurrentDC->font);
    const int h = metrics.ascent() + gCurrentDC->fontLeading;
    // Steps from (x, y) along the text's own upward direction by ascent plus leading to find the
    // cell's top corner. At 0 degrees that is (x, y - h), at 90 degrees (x - h, y). The baseline
    // then ends up above the point by the leading, as in SYS_DrawText.
    const int tx = x - int(std::lround(s * h)), ty = y - int(std::lround(c * h));
    // The text is written from the top of its cell, turned by the angle round that corner.
    Paint paint(QPainter::CompositionMode_SourceOver);
    if (!paint.Ok())
        return 0;
    paint.P().translate(tx, ty);
    // Positive angles turn the text counter-clockwise, while Qt's rotate turns clockwise on a
    // canvas whose y grows downwards, hence the minus sign.
    paint.P().rotate(-angleDegrees);
    paint.P().setFont(gCurrentDC->font);
    paint.P().setPen(gCurrentDC->textColor);
    paint.P().drawText(0, metrics.ascent(), QString::fromUtf16(text.Text(), text.Length()));
    const int reach = metrics.horizontalAdvance(QString::fromUtf16(text.Text(), text.Length())) + h;
    // The square round the corner holds the text at any angle, which costs a larger update but
    // needs no rotated bounds.
    paint.Touch(QRect(tx - reach, ty - reach, 2 * reach, 2 * reach));
    return 1;
}

int32_t SYS_DrawNumber(int32_t x, int32_t y, double value, int16_t width, int16_t precision) {
    String text;
    // The width is a minimum, padded with spaces on the left, and the precision counts decimals:
    // 3.14159 with 8 and 2 becomes four spaces and 3.14. A longer number is not cut.
    text.Format(u"%*.*f", int32_t(width), int32_t(precision), value);
    return SYS_DrawText(x, y, text, 0);
}

// Returns the advance width; the optional height is that of the font, not of the particular
// characters. Without a context both are 0.
int32_t SYS_GetTextExtent(const String& text, int32_t* height) {
    if (!gCurrentDC) {
        if (height)
            *height = 0;
        return 0;
    }
    const QFontMetrics metrics(gCurrentDC->font);
    if (height)
        *height = metrics.height();
    return metrics.horizontalAdvance(QString::fromUtf16(text.Text(), text.Length()));
}

int32_t SYS_GetTextExtentWithFont(const TextStyle& style, const String& text, int32_t* height) {
    // The style's font stays selected in the current context after measuring, so a caller that
    // needs the earlier font must select it again.
    SYS_SelectFont(style.fontId, style.pixelSize, style.style, 0);
    return SYS_GetTextExtent(text, height);
}

void SYS_SelectCurrentFont() {
    if (gAppState) {
        const TextStyle& style = gAppState->currentTextStyle;
        SYS_SelectFont(style.fontId, style.pixelSize, style.style, 0);
    }
}

namespace {

// Breaks the text into lines at word ends, as an edit control breaks it, and draws them inside the
// rectangle on the current context in its font and text colour.
void DrawWrappedText(int16_t align, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     const char16_t* text) {
    if (!text || !gCurrentDC)
        return;
    const QRect box = Box(left, top, right, bottom);
    Paint paint(QPainter::CompositionMode_SourceOver);
    if (!paint.Ok())
        return;
    // Alignment uses the same codes as WriteText, 1 for centred and 2 for right; the text starts
    // at the top of the box.
    const int flags = Qt::TextWordWrap | Qt::AlignTop |
                      (align == 1   ? Qt::AlignHCenter
                       : align == 2 ? Qt::AlignRight
                                    : Qt::AlignLeft);
    paint.P().setFont(gCurrentDC->font);
    paint.P().setPen(gCurrentDC->textColor);
    paint.P().drawText(box, flags, QString::fromUtf16(text));
    paint.Touch(box);
}

} // namespace

int32_t SYS_DrawTextInRect(int16_t windowNumber, const TextStyle& style, int16_t align, int32_t left,
                           int32_t top, int32_t right, int32_t bottom, const char16_t* text) {
    // Outside printing the window's context becomes current and remains so after the call. While
    // printing, the page stays the target; a window without a context also leaves the current one
    // in use.
    if (!(gAppState && gAppState->printing))
        if (SysDC* own = SYS_GetWindowContext(windowNumber))
            gCurrentDC = own;
    // Must follow the context switch, because the font is stored in whichever context is current.
    SYS_SelectFont(style.fontId, style.pixelSize, style.style, 0);
    DrawWrappedText(align, left, top, right, bottom, text);
    return 1;
}

int32_t SYS_DrawControlText(SysWindow* window, int16_t align, int32_t left, int32_t top, int32_t right,
                            int32_t bottom, const char16_t* text) {
    // The window is only checked for being a live control; the text goes to the current context in
    // its current font, so the caller must have made the right context current and chosen the
    // font.
    if (!WidgetOf(window))
        return 0;
    DrawWrappedText(align, left, top, right, bottom, text);
    return 1;
}

int32_t SYS_DrawControlTextRect(SysWindow* window, int16_t align, const IntRect& rect, const char16_t* text) {
    return SYS_DrawControlText(window, align, rect.left, rect.top, rect.right, rect.bottom, text);
}

void SYS_RefreshWindow(int16_t windowNumber) {
    if (!gMetafileRecording)
        RefreshWindow(windowNumber, 0);
}

void SYS_SetMetafileRecording(bool on) {
    gMetafileRecording = on;
}

// The patterns are built into the table above, so loading only opens access to them.
void SYS_LoadPatternBitmaps() {
    gPatternsLoaded = true;
}

void SYS_FreePatternBitmaps() {
    gPatternsLoaded = false;
}

// Gives 0 for a bad slot or row and before loading; a blank row also reads 0, so the result does
// not tell these apart.
uint8_t SYS_PatternRow(int16_t slot, int row) {
    const uint8_t* rows = PatternOf(slot);
    return rows && row >= 0 && row < 8 ? rows[row] : 0;
}

void SYS_StartGdiPlus() {}

void SYS_StopGdiPlus() {}

namespace {

// The last font request, compared by SYS_SelectFont to avoid building the same font again. The
// context is part of it because each context stores its own font.
struct FontCache {
    SysDC* dc = nullptr;
    // No accepted request has index -1, so the first one cannot match the cache.
    int32_t index = -1;
    // The height as the caller asked for it, before any print scaling.
    int32_t height = 0;
    int32_t style = 0;
    double angle = 0;
};
FontCache gFontCache;
int32_t gFontsCreated = 0;

} // namespace

void SYS_SelectFont(int32_t index, int32_t height, int32_t styleFlags, double angle) {
    // A bad index, or no font list, leaves the current font and the cache untouched.
    if (!gFontList || index < 0 || index >= gFontList->Count())
        return;
    // Style bit 0x80 forces the font to be made again even when nothing else differs.
    if (gFontCache.dc == gCurrentDC && gFontCache.index == index && gFontCache.height == height &&
        gFontCache.style == styleFlags && gFontCache.angle == angle && !(styleFlags & 0x80))
        return;
    gFontCache = FontCache{gCurrentDC, index, height, styleFlags, angle};
    if (!gCurrentDC)
        return;
    // A print job draws at the printer's scale.
    if (gAppState && gAppState->quietMode)
        height = int32_t(std::lround(height * gAppState->printScale));
    QFont font(QString::fromUtf16(gFontList->At(index)->name));
    // Qt accepts only pixel sizes above zero, so a height of 0 or less becomes 1.
    font.setPixelSize(height > 0 ? height : 1);
    font.setBold(styleFlags & 0x1);
    font.setItalic(styleFlags & 0x2);
    font.setUnderline(styleFlags & 0x4);
    font.setStyleStrategy(QFont::PreferAntialias);
    gCurrentDC->font = font;
    // Kept in tenths of a degree, so 12.5 becomes 125. The QFont itself is not turned;
    // SYS_DrawRotatedText takes its angle as a parameter.
    gCurrentDC->escapement = std::fabs(angle) > 1e-14 ? int32_t(std::lround(angle * 10)) : 0;
    // A font may report negative leading; it is held at 0 so that SYS_DrawText never moves text
    // below the requested baseline.
    gCurrentDC->fontLeading = std::max(0, QFontMetrics(font).leading());
    // Counts fonts actually built, so requests answered by the cache do not raise it.
    ++gFontsCreated;
}

// Either pointer may be null. Without a context the results are 0, not the default font's
// measures.
void SYS_GetTextMetrics(int32_t* ascent, int32_t* descent) {
    const QFontMetrics metrics(gCurrentDC ? gCurrentDC->font : QFont());
    if (ascent)
        *ascent = gCurrentDC ? metrics.ascent() : 0;
    if (descent)
        *descent = gCurrentDC ? metrics.descent() : 0;
}

int32_t SYS_FontsCreated() {
    return gFontsCreated;
}

int32_t SYS_GetFontEscapement(SysDC* dc) {
    return dc ? dc->escapement : 0;
}
