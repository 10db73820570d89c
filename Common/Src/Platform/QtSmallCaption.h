// The floating window class ("VEK-TRAX Menu") in Qt terms: a frameless tool window that draws its own
// frame and narrow caption around its client area. For the platform layer's sources and tests only.
#pragma once

#include "Platform/SysSmallCaption.h"

#include <QWidget>

class QPainter;

class SmallCaptionWindow : public QWidget {
public:
    // A floating window with the style bits, owned by `owner` (the frame). The client area is the
    // widget's contents rectangle; a client widget placed there should carry the class name too, so
    // that its input reaches the floating window's procedure.
    SmallCaptionWindow(uint32_t style, QWidget* owner);

    const SmallCaptionGeometry& Geometry() const { return mGeometry; }
    // The window rectangle in its own coordinates, as the geometry functions take it.
    SysRect WindowRect() const;
    // Places a client widget over the client area; it follows the window's size.
    void SetClient(QWidget* client);
    QWidget* Client() const { return mClient; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Tracking { None, Close, Maximize, Drag };

    void PaintCaption(QPainter& painter);

    SmallCaptionGeometry mGeometry;
    QWidget* mClient = nullptr;
    Tracking mTracking = Tracking::None;
    bool mPressed = false; // the tracked box is drawn pressed
    QPoint mGrab;          // the drag's grab point relative to the window's corner
};

// Draws a caption box raised or pressed into the square; the maximise box carries the arrow glyph.
void DrawCloseBox(QPainter& painter, const QRect& box, bool pressed, int captionSize);
void DrawMaximizeBox(QPainter& painter, const QRect& box, bool pressed, int captionSize);
// A filled black triangle pointing up, centred in the rectangle, half its height.
void DrawArrowGlyph(QPainter& painter, const QRect& rect);
