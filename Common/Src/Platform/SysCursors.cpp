// Cursors over QCursor: composed pictures, the cursor-code table and the cursor shown.
#include "Platform/SysCursors.h"

#include "Platform/QtApp.h"
#include "Platform/QtHandles.h"

#include <QGuiApplication>
#include <QPixmap>

#include <algorithm>

namespace {

constexpr int kCursorSize = 32;

SysCursor* gShownCursor = nullptr;

// One pixel of the overlay over one of the picture, by the overlay's alpha.
QRgb Blend(QRgb source, QRgb dest) {
    int sa = qAlpha(source);
    if (sa == 255 || qAlpha(dest) == 0)
        return source;
    if (sa == 0)
        return dest;
    double a = sa / 255.0;
    auto mix = [a](int d, int s) { return int((1 - a) * d + a * s); };
    int alpha = int((a + (1 - a) * qAlpha(dest) / 255.0) * 255);
    return qRgba(mix(qRed(dest), qRed(source)), mix(qGreen(dest), qGreen(source)),
                 mix(qBlue(dest), qBlue(source)), alpha);
}

// The program's cursor resources, drawn here by the system shapes that play their roles.
Qt::CursorShape ResourceShape(int resource) {
    switch (resource) {
    case 100:
    case 256:
    case 393:
        return Qt::ArrowCursor;
    case 257:
        return Qt::IBeamCursor;
    case 140:
        return Qt::SizeAllCursor;
    case 145:
        return Qt::SizeVerCursor;
    case 146:
        return Qt::SizeHorCursor;
    case 365:
        return Qt::WhatsThisCursor;
    case 394:
    case 395:
        return Qt::PointingHandCursor;
    default:
        // The drawing and stroke cursors (128 to 137, 141, 147 to 149).
        return Qt::CrossCursor;
    }
}

// Cursor code to resource number; 0 for the system cursors and codes without a resource.
int ResourceOfCode(int code) {
    switch (code) {
    case 0:
        return 100;
    case 1:
        return 256;
    case 2:
        return 128;
    case 3:
    case 8:
        return 129;
    case 4:
        return 130;
    case 5:
        return 131;
    case 6:
        return 132;
    case 7:
        return 133;
    case 10:
        return 257;
    case 11:
        return 135;
    case 12:
        return 136;
    case 13:
        return 137;
    case 19:
        return 134;
    case 20:
        return 140;
    case 21:
        return 141;
    case 87:
        return 365;
    case 122:
        return 393;
    case 123:
        return 394;
    case 126:
        return 395;
    case 407:
        return 145;
    case 408:
        return 146;
    case 409:
        return 147;
    case 410:
        return 148;
    case 411:
        return 149;
    default:
        return 0;
    }
}

Qt::CursorShape ShapeOfCode(int code) {
    if (int resource = ResourceOfCode(code))
        return ResourceShape(resource);
    switch (code) {
    case 115:
    case 116:
        return Qt::SizeAllCursor;
    case 117:
        return Qt::SizeFDiagCursor;
    case 118:
        return Qt::SizeVerCursor;
    case 119:
        return Qt::SizeHorCursor;
    case 120:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::WhatsThisCursor;
    }
}

} // namespace

SysCursor* SYS_MakeCursor(const char* /*name*/, const SysBitmap* overlay, const SysBitmap* base, int hotX,
                          int hotY) {
    if (!overlay && !base)
        return nullptr;
    QImage picture(kCursorSize, kCursorSize, QImage::Format_ARGB32);
    if (picture.isNull())
        return nullptr;
    picture.fill(0);
    if (base) {
        QImage source = base->image.convertToFormat(QImage::Format_ARGB32);
        int dx = kCursorSize - source.width();
        int dy = kCursorSize - source.height();
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                if (x + dx >= 0 && y + dy >= 0)
                    picture.setPixel(x + dx, y + dy, source.pixel(x, y));
            }
        }
    }
    if (overlay) {
        QImage source = overlay->image.convertToFormat(QImage::Format_ARGB32);
        int width = std::min(source.width(), kCursorSize);
        int height = std::min(source.height(), kCursorSize);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, Blend(source.pixel(x, y), picture.pixel(x, y)));
        }
    }
    EnsureGuiApplication();
    auto* cursor = new SysCursor;
    cursor->image = picture;
    cursor->cursor = QCursor(QPixmap::fromImage(picture), hotX, hotY);
    return cursor;
}

SysCursor* SYS_LoadCursorByCode(int code) {
    // A cursor is a pixmap underneath: a busy cursor asked for before any window (a drawing opened
    // from the command line, a batch run) needs the application first.
    EnsureGuiApplication();
    auto* cursor = new SysCursor;
    cursor->cursor = QCursor(ShapeOfCode(code));
    return cursor;
}

SysCursor* SYS_SetCursor(SysCursor* cursor) {
    SysCursor* before = gShownCursor;
    gShownCursor = cursor;
    EnsureGuiApplication();
    QCursor shown = cursor ? cursor->cursor : QCursor(Qt::ArrowCursor);
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(shown);
    else
        QGuiApplication::setOverrideCursor(shown);
    return before;
}

SysCursor* SYS_GetCursor() {
    return gShownCursor;
}

void SYS_DestroyCursor(SysCursor*& cursor) {
    if (!cursor)
        return;
    // A destroyed cursor must not come back as "the cursor shown before".
    if (cursor == gShownCursor)
        gShownCursor = nullptr;
    delete cursor;
    cursor = nullptr;
}
