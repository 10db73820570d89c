// What a drawing context holds over Qt; for the platform layer's sources and tests only.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <functional>
#include <memory>

// How pens and shapes combine with the canvas.
enum class SysMix { Copy, NotXor, Merge };

struct SysDC {
    QImage* image = nullptr;                   // the canvas painted into
    QPainter* painter = nullptr;               // a printer page: drawn through this painter, no canvas
    std::unique_ptr<QImage> ownedImage;        // set for a memory context
    std::function<void(const QRect&)> changed; // a window's context schedules its update here

    int penStyle = 1; // 0 null, 1 solid, 2 dotted, 3 dashed
    int penWidth = 1;
    QColor penColor = Qt::black;
    QColor textColor = Qt::black;
    QColor backColor = Qt::white;
    bool transparentBack = false;
    SysMix mix = SysMix::Copy;
    QFont font;
    int fontLeading = 0; // external leading of the selected font
    int escapement = 0;  // the selected font's angle in tenths of a degree
};

// A context over an existing canvas (a window's), which stays the caller's.
inline std::unique_ptr<SysDC> MakeCanvasContext(QImage* canvas, std::function<void(const QRect&)> changed) {
    auto dc = std::make_unique<SysDC>();
    dc->image = canvas;
    dc->changed = std::move(changed);
    return dc;
}
