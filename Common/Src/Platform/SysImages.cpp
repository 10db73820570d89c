// BMP images in open files, bitmap files and image files over Qt.
#include "Platform/SysImages.h"

#include "Foundation/String.h"
#include "Platform/QtApp.h"
#include "Platform/QtHandles.h"
#include "Platform/QtText.h"
#include "Shell/ErrorLog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kCoreHeaderSize = 12;
// The largest image a file may announce: 32767 pixels a side (the program's 16-bit sizes) and 256 MB
// of rows, so that a damaged size never makes a huge allocation.
constexpr int32_t kMaxSide = 32767;
constexpr int64_t kMaxBits = 256ll << 20;
// The most memory a bitmap file may decode into: icons and pictures the program loads are far
// smaller (4096 x 2048 pixels at 32 bits is 32 MB).
constexpr int kMaxLoadedImageMB = 32;

void Put16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void Put32(uint8_t* p, uint32_t v) {
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

uint32_t Get16(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

uint32_t Get32(const uint8_t* p) {
    return Get16(p) | Get16(p + 2) << 16;
}

int64_t RowBytes(int64_t width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

bool ReadAll(std::FILE* file, void* to, size_t n) {
    return std::fread(to, 1, n, file) == n;
}

// The decoded image of rows as the file holds them (bottom-up unless the height is negative).
QImage DecodeRows(const uint8_t* bits, int32_t width, int32_t height, int bitCount,
                  const std::vector<QRgb>& colors) {
    const bool topDown = height < 0;
    const int32_t rows = topDown ? -height : height;
    QImage image(width, rows, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const int64_t stride = RowBytes(width, bitCount);
    for (int32_t r = 0; r < rows; ++r) {
        const uint8_t* row = bits + stride * r;
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(topDown ? r : rows - 1 - r));
        for (int32_t x = 0; x < width; ++x) {
            uint32_t index = 0;
            switch (bitCount) {
            case 1:
                index = (row[x / 8] >> (7 - x % 8)) & 1;
                break;
            case 4:
                index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
                break;
            case 8:
                index = row[x];
                break;
            case 16: {
                const uint32_t v = Get16(row + 2 * x);
                out[x] = qRgb(int((v >> 10) & 31) * 255 / 31, int((v >> 5) & 31) * 255 / 31,
                              int(v & 31) * 255 / 31);
                continue;
            }
            case 24:
                out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                continue;
            default:
                out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
                continue;
            }
            out[x] = index < colors.size() ? colors[index] | 0xFF000000u : qRgb(0, 0, 0);
        }
    }
    return image;
}

bool ReadBitmap(std::FILE* file, long start, SysBitmap** out) {
    uint8_t head[kFileHeaderSize];
    if (!ReadAll(file, head, sizeof head) || head[0] != 'B' || head[1] != 'M')
        return false;
    const int64_t wholeSize = Get32(head + 2);
    const int64_t bitsOffset = Get32(head + 10);

    uint8_t info[kInfoHeaderSize] = {};
    if (!ReadAll(file, info, 4))
        return false;
    const uint32_t headerSize = Get32(info);
    int32_t width = 0, height = 0;
    int bitCount = 0;
    uint32_t compression = 0, colorsUsed = 0;
    bool core = false;
    if (headerSize == kCoreHeaderSize) {
        // The older header: 16-bit width and height, planes, bits per pixel; three-byte colours.
        if (!ReadAll(file, info + 4, kCoreHeaderSize - 4))
            return false;
        width = int32_t(Get16(info + 4));
        height = int32_t(Get16(info + 6));
        bitCount = int(Get16(info + 10));
        core = true;
    } else if (headerSize == kInfoHeaderSize || headerSize == 108 || headerSize == 124) {
        // The information header and its later extensions, whose first 40 bytes are the same.
        if (!ReadAll(file, info + 4, kInfoHeaderSize - 4))
            return false;
        width = int32_t(Get32(info + 4));
        height = int32_t(Get32(info + 8));
        bitCount = int(Get16(info + 14));
        compression = Get32(info + 16);
        colorsUsed = Get32(info + 32);
    } else {
        return false;
    }
    if (width <= 0 || height == 0 || height == INT32_MIN || width > kMaxSide || height > kMaxSide ||
        -height > kMaxSide || compression != 0)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;

    uint32_t colorCount = bitCount <= 8 ? 1u << bitCount : 0;
    if (!core && colorsUsed != 0) {
        // Deeper images may carry a table of up to 256 colours for palette displays; it is skipped.
        if (colorsUsed > (bitCount <= 8 ? colorCount : 256u))
            return false; // a table larger than the pixels can index
        colorCount = colorsUsed;
    }
    std::vector<QRgb> colors(colorCount);
    const int entrySize = core ? 3 : 4;
    for (uint32_t i = 0; i < colorCount; ++i) {
        uint8_t e[4] = {};
        if (!ReadAll(file, e, size_t(entrySize)))
            return false;
        colors[i] = qRgb(e[2], e[1], e[0]);
    }

    const int64_t headerEnd = kFileHeaderSize + int64_t(headerSize) + int64_t(entrySize) * colorCount;
    const int64_t rows = height < 0 ? -int64_t(height) : height;
    const int64_t needed = RowBytes(width, bitCount) * rows;
    const int64_t bitsSize = wholeSize - bitsOffset;
    // The bits must lie behind the header and the colour table, and hold every row; slack behind
    // them is allowed but bounded.
    if (bitsOffset < headerEnd || needed > kMaxBits || bitsSize < needed || bitsSize > needed + 65536)
        return false;
    std::vector<uint8_t> bits(static_cast<size_t>(bitsSize));
    if (std::fseek(file, start + long(bitsOffset), SEEK_SET) != 0 || !ReadAll(file, bits.data(), bits.size()))
        return false;
    QImage image = DecodeRows(bits.data(), width, height, bitCount, colors);
    if (image.isNull())
        return false;
    *out = new SysBitmap{std::move(image)};
    return true;
}

} // namespace

bool SYS_WriteBitmapFile(std::FILE* file, const SysBitmap* bitmap, SysDC*) {
    if (!file || !bitmap || bitmap->image.isNull())
        return false;
    // Indexed images keep their depth and colour table; every other image is written with 32 bits.
    const QImage& source = bitmap->image;
    const bool indexed = source.format() == QImage::Format_Indexed8 || source.format() == QImage::Format_Mono;
    const int bitCount = indexed ? (source.format() == QImage::Format_Mono ? 1 : 8) : 32;
    const QImage image = indexed ? source : source.convertToFormat(QImage::Format_RGB32);
    const uint32_t colorCount = indexed ? 1u << bitCount : 0;
    const int64_t stride = RowBytes(image.width(), bitCount);
    const int64_t bitsSize = stride * image.height();
    const uint32_t offset = uint32_t(kFileHeaderSize + kInfoHeaderSize + 4 * colorCount);
    if (bitsSize > kMaxBits)
        return false;

    std::vector<uint8_t> out(size_t(offset + bitsSize), 0);
    uint8_t* p = out.data();
    p[0] = 'B';
    p[1] = 'M';
    Put32(p + 2, uint32_t(offset + bitsSize));
    Put32(p + 10, offset);
    uint8_t* info = p + kFileHeaderSize;
    Put32(info, kInfoHeaderSize);
    Put32(info + 4, uint32_t(image.width()));
    Put32(info + 8, uint32_t(image.height()));
    Put16(info + 12, 1);
    Put16(info + 14, uint32_t(bitCount));
    Put32(info + 20, uint32_t(bitsSize));
    Put32(info + 32, colorCount);
    const QList<QRgb> table = image.colorTable();
    for (uint32_t i = 0; i < colorCount; ++i) {
        const QRgb c = i < uint32_t(table.size()) ? table[int(i)] : 0;
        uint8_t* e = info + kInfoHeaderSize + 4 * i;
        e[0] = uint8_t(qBlue(c));
        e[1] = uint8_t(qGreen(c));
        e[2] = uint8_t(qRed(c));
    }
    uint8_t* bits = p + offset;
    for (int y = 0; y < image.height(); ++y) {
        uint8_t* row = bits + stride * (image.height() - 1 - y);
        if (indexed) {
            std::memcpy(row, image.constScanLine(y), size_t((image.width() * bitCount + 7) / 8));
            continue;
        }
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[4 * x] = uint8_t(qBlue(in[x]));
            row[4 * x + 1] = uint8_t(qGreen(in[x]));
            row[4 * x + 2] = uint8_t(qRed(in[x]));
            row[4 * x + 3] = 0;
        }
    }
    return std::fwrite(out.data(), 1, out.size(), file) == out.size();
}

bool SYS_ReadBitmapFile(std::FILE* file, SysBitmap** out) {
    if (!file || !out)
        return false;
    *out = nullptr;
    const long start = std::ftell(file);
    if (start < 0)
        return false;
    if (ReadBitmap(file, start, out))
        return true;
    std::clearerr(file);
    std::fseek(file, start, SEEK_SET);
    return false;
}

SysBitmap* SYS_LoadBitmapFile(const char16_t* path) {
    if (!path || !*path)
        return nullptr;
    EnsureGuiApplication();
    // The size the file announces is checked before anything is decoded: a compressed image of a few
    // hundred bytes can announce tens of megabytes. The reader's own allocation limit backs this up for
    // formats whose header does not tell the size; a decoded image must still fit the program's 16-bit
    // sizes.
    QImageReader::setAllocationLimit(kMaxLoadedImageMB);
    QImageReader reader(ToQString(path));
    // A top-down BMP announces a negative height: its size counts as it will be decoded.
    const auto tooLarge = [](const QSize& size) {
        const int64_t width = std::abs(int64_t(size.width())), height = std::abs(int64_t(size.height()));
        return width > kMaxSide || height > kMaxSide || width * height * 4 > int64_t(kMaxLoadedImageMB) << 20;
    };
    const auto refuse = [path](const QSize& size) {
        String text;
        text.Format(u"%s: the image is %d x %d pixels, more than a bitmap file may hold", String(path),
                    size.width(), size.height());
        LogError(text, u"bitmap files", 0);
        return nullptr;
    };
    if (tooLarge(reader.size()))
        return refuse(reader.size());
    QImage image = reader.read();
    if (image.isNull()) {
        String text;
        text.Format(u"%s: %s", String(path), String(reader.errorString().toStdU16String().c_str()));
        LogError(text, u"bitmap files", 0);
        return nullptr;
    }
    if (tooLarge(image.size()))
        return refuse(image.size());
    if (image.hasAlphaChannel()) {
        // Premultiplied for blending: each component becomes value x alpha / 255, truncated.
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int a = qAlpha(line[x]);
                line[x] =
                    qRgba(qRed(line[x]) * a / 255, qGreen(line[x]) * a / 255, qBlue(line[x]) * a / 255, a);
            }
        }
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return new SysBitmap{std::move(image)};
}

bool SYS_SaveBitmapAs(const SysBitmap* bitmap, const char16_t* path, int16_t type) {
    static const char* const kFormats[] = {"bmp", "jpeg", "png"};
    if (!bitmap || bitmap->image.isNull() || !path || !*path || type < 1 || type > 3)
        return false;
    EnsureGuiApplication();
    QImageWriter writer(ToQString(path), kFormats[type - 1]);
    if (type == 2)
        writer.setQuality(85);
    return writer.write(bitmap->image);
}

SysBitmap* SYS_CopyBitmap(const SysBitmap* bitmap, int16_t width, int16_t height) {
    if (!bitmap || bitmap->image.isNull() || width <= 0 || height <= 0)
        return nullptr;
    QImage copy(width, height, QImage::Format_RGB32);
    if (copy.isNull())
        return nullptr;
    copy.fill(Qt::black);
    const QImage source = bitmap->image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < std::min<int>(height, source.height()); ++y)
        std::memcpy(copy.scanLine(y), source.constScanLine(y),
                    size_t(std::min<int>(width, source.width())) * 4);
    return new SysBitmap{std::move(copy)};
}

bool SYS_GetBitmapInfo(const SysBitmap* bitmap, int32_t* width, int32_t* height, int32_t* bitsPerPixel) {
    if (!bitmap || bitmap->image.isNull())
        return false;
    if (width)
        *width = bitmap->image.width();
    if (height)
        *height = bitmap->image.height();
    if (bitsPerPixel)
        *bitsPerPixel = bitmap->image.depth();
    return true;
}

void SYS_DeleteBitmap(SysBitmap** bitmap) {
    if (!bitmap)
        return;
    delete *bitmap;
    *bitmap = nullptr;
}

void SYS_DeleteObject(SysBitmap* bitmap) {
    delete bitmap;
}

SysBitmap* SYS_CaptureScreenRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width,
                                 int32_t height, bool keepProportions, const uint8_t background[3]) {
    EnsureGuiApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return nullptr;
    QRect source(QPoint(left, top), QPoint(right - 1, bottom - 1));
    if (right <= left || bottom <= top)
        source = screen->geometry();
    const QImage grabbed =
        screen->grabWindow(0, source.x(), source.y(), source.width(), source.height()).toImage();
    if (grabbed.isNull())
        return nullptr;
    const QSize size(width > 0 ? width : source.width(), height > 0 ? height : source.height());
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    image.fill(background ? QColor(background[0], background[1], background[2]) : QColor(Qt::white));
    QRect target(QPoint(0, 0), size);
    if (keepProportions && grabbed.size() != size) {
        const QSize fitted = grabbed.size().scaled(size, Qt::KeepAspectRatio);
        target =
            QRect(QPoint((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted);
    }
    QPainter(&image).drawImage(target, grabbed);
    return new SysBitmap{std::move(image)};
}

bool SYS_PasteClipboardBitmap(int16_t) {
    EnsureGuiApplication();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard && !clipboard->image().isNull();
}
