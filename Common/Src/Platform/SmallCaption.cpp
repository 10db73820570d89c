// Narrow captions of floating windows: the geometry of the strip and its boxes, the painting in the
// classic raised-button style, and the window's own tracking of its boxes and of dragging.
#include "Platform/QtSmallCaption.h"

#include "Foundation/StringTable.h"
#include "Platform/QtApp.h"
#include "Platform/QtFrame.h"
#include "Platform/QtPump.h"
#include "Platform/QtText.h"
#include "Platform/QtWindowTable.h"
#include "UserIo/PopupPalette.h"
#include "Views/WindowTable.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace {

const QColor kFace(192, 192, 192);
const QColor kHighlight(255, 255, 255);
const QColor kShadow(128, 128, 128);

QRect ToQRect(const SysRect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

SmallCaptionWindow* FloatingWindow(int32_t window) {
    return dynamic_cast<SmallCaptionWindow*>(WindowInSlot(window));
}

// A floating window's rectangle of the geometry, moved to the screen.
bool ScreenRect(int32_t window, SysRect* rect, SysRect (SmallCaptionGeometry::*part)(const SysRect&) const) {
    *rect = SysRect();
    SmallCaptionWindow* w = FloatingWindow(window);
    if (!w)
        return false;
    SysRect r = (w->Geometry().*part)(w->WindowRect());
    if (r.IsEmpty())
        return false;
    const QPoint corner = w->mapToGlobal(QPoint(0, 0));
    *rect = {r.left + corner.x(), r.top + corner.y(), r.right + corner.x(), r.bottom + corner.y()};
    return true;
}

} // namespace

uint32_t SmallCaptionGeometry::StyleAtCreation(uint32_t style) {
    if ((style & (kCaptionVertical | kCaptionHorizontal)) && (style & WS_DLGFRAME))
        style &= ~WS_DLGFRAME;
    return style;
}

int32_t SmallCaptionGeometry::FrameWidth() const {
    if (style & WS_THICKFRAME)
        return 4;
    if (style & WS_DLGFRAME)
        return 3 + ((style & WS_BORDER) ? 1 : 0);
    return (style & WS_BORDER) ? 1 : 0;
}

SysRect SmallCaptionGeometry::AdjustRect(const SysRect& client) const {
    const int32_t f = FrameWidth();
    SysRect r{client.left - f, client.top - f, client.right + f, client.bottom + f};
    if (style & kCaptionVertical)
        r.left -= captionSize;
    else if (style & kCaptionHorizontal)
        r.top -= captionSize;
    return r;
}

SysRect SmallCaptionGeometry::CaptionRect(const SysRect& window) const {
    if (!HasCaption())
        return SysRect();
    const int32_t f = FrameWidth();
    SysRect r{window.left + f, window.top + f, window.right - f, window.bottom - f};
    if (style & kCaptionVertical)
        r.right = r.left + captionSize;
    else
        r.bottom = r.top + captionSize;
    return r;
}

SysRect SmallCaptionGeometry::CaptionButtonRect(const SysRect& window, int n) const {
    SysRect caption = CaptionRect(window);
    if (caption.IsEmpty() || n < 1)
        return SysRect();
    const int32_t s = captionSize;
    if (style & kCaptionVertical)
        return {caption.left, caption.bottom - n * s, caption.left + s, caption.bottom - (n - 1) * s};
    return {caption.right - n * s, caption.top, caption.right - (n - 1) * s, caption.top + s};
}

SysRect SmallCaptionGeometry::CloseBoxRect(const SysRect& window) const {
    if (!(style & WS_SYSMENU))
        return SysRect();
    SysRect r = CaptionButtonRect(window, 1);
    if (!r.IsEmpty()) {
        r.right -= 1;
        r.bottom -= 1;
    }
    return r;
}

SysRect SmallCaptionGeometry::MaximizeBoxRect(const SysRect& window) const {
    return (style & WS_MAXIMIZEBOX) ? CaptionButtonRect(window, 2) : SysRect();
}

int32_t SYS_GetCaptionSize(int32_t window) {
    SmallCaptionWindow* w = FloatingWindow(window);
    return w ? w->Geometry().captionSize + 1 : 0;
}

bool SmallCaptionAdjustRect(int32_t window, SysRect* rect) {
    SmallCaptionWindow* w = FloatingWindow(window);
    if (!w || !rect)
        return false;
    *rect = w->Geometry().AdjustRect(*rect);
    return true;
}

bool GetCaptionRect(int32_t window, SysRect* rect) {
    return rect && ScreenRect(window, rect, &SmallCaptionGeometry::CaptionRect);
}

bool GetCaptionButtonRect(int32_t window, int n, SysRect* rect) {
    if (!rect)
        return false;
    *rect = SysRect();
    SmallCaptionWindow* w = FloatingWindow(window);
    if (!w)
        return false;
    SysRect r = w->Geometry().CaptionButtonRect(w->WindowRect(), n);
    const QPoint corner = w->mapToGlobal(QPoint(0, 0));
    *rect = {r.left + corner.x(), r.top + corner.y(), r.right + corner.x(), r.bottom + corner.y()};
    return !r.IsEmpty();
}

bool GetCloseBoxRect(int32_t window, SysRect* rect) {
    return rect && ScreenRect(window, rect, &SmallCaptionGeometry::CloseBoxRect);
}

bool GetMaximizeBoxRect(int32_t window, SysRect* rect) {
    return rect && ScreenRect(window, rect, &SmallCaptionGeometry::MaximizeBoxRect);
}

// Three layers: the highlight, the shadow one pixel right and down, and the face inset once more.
void DrawBoxLayers(QPainter& painter, const QRect& box, bool pressed, int shadow) {
    painter.fillRect(box, pressed ? kShadow : kHighlight);
    painter.fillRect(box.adjusted(1, 1, 0, 0), kShadow);
    painter.fillRect(box.adjusted(1, 1, -shadow, -shadow), kFace);
}

void DrawCloseBox(QPainter& painter, const QRect& box, bool pressed, int captionSize) {
    (void)captionSize;
    DrawBoxLayers(painter, box, pressed, 1);
}

void DrawMaximizeBox(QPainter& painter, const QRect& box, bool pressed, int captionSize) {
    const bool large = captionSize >= 20;
    DrawBoxLayers(painter, box, pressed, large ? 2 : 1);
    const int shift = pressed ? (large ? 4 : 2) : 0;
    DrawArrowGlyph(painter, box.translated(shift, shift));
}

void DrawArrowGlyph(QPainter& painter, const QRect& rect) {
    const int rows = rect.height() / 2;
    const int centreX = rect.left() + rect.width() / 2;
    const int top = rect.top() + (rect.height() - rows) / 2;
    for (int i = 0; i < rows; ++i)
        painter.fillRect(QRect(centreX - i, top + i, 2 * i + 1, 1), Qt::black);
}

SmallCaptionWindow::SmallCaptionWindow(uint32_t style, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("VEK-TRAX Menu"));
    // A floating window never takes the activation from the frame.
    setAttribute(Qt::WA_ShowWithoutActivating);
    mGeometry.style = SmallCaptionGeometry::StyleAtCreation(style);
    const int systemCaption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    mGeometry.captionSize = mGeometry.HasCaption() ? SmallCaptionGeometry::CaptionSizeFor(systemCaption) : 0;
    const SysRect margins = mGeometry.AdjustRect(SysRect());
    setContentsMargins(-margins.left, -margins.top, margins.right, margins.bottom);
}

SysRect SmallCaptionWindow::WindowRect() const {
    return {0, 0, width(), height()};
}

void SmallCaptionWindow::SetClient(QWidget* client) {
    mClient = client;
    if (mClient)
        mClient->setGeometry(contentsRect());
}

void SmallCaptionWindow::resizeEvent(QResizeEvent*) {
    if (mClient)
        mClient->setGeometry(contentsRect());
}

void SmallCaptionWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange)
        update();
    QWidget::changeEvent(event);
}

void SmallCaptionWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kFace);
    if (mGeometry.FrameWidth() > 0) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (mGeometry.HasCaption())
        PaintCaption(painter);
}

void SmallCaptionWindow::PaintCaption(QPainter& painter) {
    const SysRect window = WindowRect();
    SysRect strip = mGeometry.CaptionRect(window);
    const SysRect maximize = mGeometry.MaximizeBoxRect(window);
    // The strip less the maximise box is the caption's colour.
    if (!maximize.IsEmpty()) {
        if (mGeometry.style & kCaptionVertical)
            strip.bottom = maximize.top;
        else
            strip.right = maximize.left;
    }
    const QRect caption = ToQRect(strip);
    painter.fillRect(caption.adjusted(0, 0, 1, 1), palette().color(QPalette::Active, QPalette::Highlight));
    QFont font(ToQString(GetSystemFontName(0)));
    const int points = GetSystemFontSize(0);
    font.setPointSize(points > 0 ? points : 8);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(mGeometry.captionSize >= 20);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
    painter.save();
    painter.setClipRect(caption);
    const QString title = QStringLiteral("   ") + windowTitle();
    const int textWidth = painter.fontMetrics().horizontalAdvance(title);
    // Centred, but never starting left of the strip.
    QRect text = caption;
    if (textWidth < caption.width())
        text.setLeft(caption.left() + (caption.width() - textWidth) / 2);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
    painter.restore();
    const SysRect close = mGeometry.CloseBoxRect(window);
    if (!close.IsEmpty())
        DrawCloseBox(painter, ToQRect(close), mTracking == Tracking::Close && mPressed,
                     mGeometry.captionSize);
    if (!maximize.IsEmpty())
        DrawMaximizeBox(painter, ToQRect(maximize), mTracking == Tracking::Maximize && mPressed,
                        mGeometry.captionSize);
}

void SmallCaptionWindow::mousePressEvent(QMouseEvent* event) {
    if (!mGeometry.HasCaption())
        return;
    const QPoint at = event->position().toPoint();
    const SysRect window = WindowRect();
    // A right click on the caption offers the window's layouts and roll-up edges.
    if (event->button() == Qt::RightButton && ToQRect(mGeometry.CaptionRect(window)).contains(at)) {
        const QPoint screen = event->globalPosition().toPoint();
        ToolWindowCaptionMenu(WindowNumberOfWidget(this), screen.x(), screen.y());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (ToQRect(mGeometry.CloseBoxRect(window)).contains(at)) {
        mTracking = Tracking::Close;
    } else if (ToQRect(mGeometry.MaximizeBoxRect(window)).contains(at)) {
        mTracking = Tracking::Maximize;
    } else if (ToQRect(mGeometry.CaptionRect(window)).contains(at)) {
        mTracking = Tracking::Drag;
        mGrab = at;
        return;
    } else {
        return;
    }
    mPressed = true;
    update();
}

void SmallCaptionWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (mTracking == Tracking::Drag) {
        const QPoint corner = event->globalPosition().toPoint() - mGrab;
        int32_t x = corner.x();
        int32_t y = corner.y();
        int16_t edge = 0;
        SnapWindowToPalettes(WindowNumberOfWidget(this), &x, &y, width(), height(), &edge);
        move(x, y);
        return;
    }
    if (mTracking == Tracking::None)
        return;
    const SysRect box = mTracking == Tracking::Close ? mGeometry.CloseBoxRect(WindowRect())
                                                     : mGeometry.MaximizeBoxRect(WindowRect());
    const bool inside = ToQRect(box).contains(at);
    if (inside != mPressed) {
        mPressed = inside;
        update();
    }
}

void SmallCaptionWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const Tracking tracked = mTracking;
    const bool released = mPressed;
    mTracking = Tracking::None;
    mPressed = false;
    update();
    if (!released)
        return;
    if (tracked == Tracking::Close)
        close();
    else if (tracked == Tracking::Maximize)
        QCoreApplication::postEvent(this, new SysMessageEvent(WM_COMMAND, kCaptionButtonCommand, 0));
}

void SmallCaptionWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only the close box answers a double click on the caption.
    if (event->button() == Qt::LeftButton &&
        ToQRect(mGeometry.CloseBoxRect(WindowRect())).contains(event->position().toPoint()))
        close();
}
