// Bitmaps drawn into the current drawing context: stretched, alpha-blended or with a transparent
// colour. Part of the drawing primitives, so the recording library implements them too.
#include "Platform/SysImages.h"

#include "Platform/QtDraw.h"
#include "Platform/QtHandles.h"
#include "Platform/SysDraw.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

namespace {

void DrawImage(const QImage& image, const QRect& target, QPainter::CompositionMode mode) {
    SysDC* dc = gCurrentDC;
    if (!dc || !dc->image || dc->image->isNull() || image.isNull() || target.isEmpty())
        return;
    {
        QPainter p(dc->image);
        p.setCompositionMode(mode);
        p.drawImage(target, image);
    }
    if (dc->changed)
        dc->changed(target);
}

} // namespace

void SYS_DrawBitmap(const SysBitmap* bitmap, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!bitmap)
        return;
    const QSize size = width == 0 ? bitmap->image.size() : QSize(width, height);
    DrawImage(bitmap->image, QRect(QPoint(x, y), size), QPainter::CompositionMode_Source);
}

void SYS_DrawBitmapAlpha(const SysBitmap* bitmap, int32_t x, int32_t y) {
    if (!bitmap)
        return;
    if (bitmap->image.depth() != 32 || !bitmap->image.hasAlphaChannel()) {
        SYS_DrawBitmap(bitmap, x, y, 0, 0);
        return;
    }
    DrawImage(bitmap->image, QRect(QPoint(x, y), bitmap->image.size()), QPainter::CompositionMode_SourceOver);
}

void SYS_DrawBitmapTransparent(const SysBitmap* bitmap, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!bitmap || bitmap->image.isNull() || !gCurrentDC)
        return;
    // The colour of the top-left pixel becomes see-through.
    QImage image = bitmap->image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, 0) | 0xFF000000u;
    for (int row = 0; row < image.height(); ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int col = 0; col < image.width(); ++col)
            if ((line[col] | 0xFF000000u) == key)
                line[col] = 0;
    }
    const QSize size(width > 0 ? width : image.width(), height > 0 ? height : image.height());
    DrawImage(image, QRect(QPoint(x, y), size), QPainter::CompositionMode_SourceOver);
}

void SYS_CopyScreenToClipboard(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    SysDC* dc = gCurrentDC;
    if (!dc || !dc->image || dc->image->isNull())
        return;
    const QRect area(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    if (area.isEmpty())
        return;
    QImage copy(area.size(), QImage::Format_RGB32);
    copy.fill(Qt::black);
    QPainter(&copy).drawImage(QPoint(0, 0), *dc->image, QRect(QPoint(x1, y1), area.size()));
    QGuiApplication::clipboard()->setImage(copy);
}
