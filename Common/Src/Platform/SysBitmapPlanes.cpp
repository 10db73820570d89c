// The colour-plane codec over Qt images.
#include "Platform/SysBitmapPlanes.h"

#include "Foundation/Memory.h"
#include "Platform/QtHandles.h"

#include <QImage>

#include <vector>

// Works in two passes over the plane: the first counts the pairs, the second writes them into a
// block of just that size. The bytes 5 5 5 7 give the pairs (3,5) (1,7) and the length 4. When
// pairs are returned the old plane is already freed, so the caller must go on with the returned
// pointer only.
uint8_t* RunLengthEncodePlane(uint8_t* plane, int32_t length, int32_t* encodedLength) {
    *encodedLength = -length;
    // A null plane comes back as it is, with the negated length already stored.
    if (!plane || length <= 0)
        return plane;
    // Count the pairs first, so that a plane that would grow is kept plain without a second buffer.
    int64_t pairs = 0;
    uint8_t current = plane[0];
    int count = 0;
    for (int32_t i = 0; i < length; ++i) {
        // A count must fit one byte, so a run is split at 255: 300 equal bytes become (255, v) and
        // (45, v).
        if (plane[i] != current || count == 255) {
            ++pairs;
            current = plane[i];
            count = 1;
        } else {
            ++count;
        }
    }
    // The last run is still open when the loop ends and counts as one more pair.
    ++pairs;
    // Pairs of just the plain length are still coded; only longer ones are turned down.
    if (pairs * 2 > length)
        return plane;
    auto* coded = static_cast<uint8_t*>(AllocBlock(static_cast<size_t>(pairs * 2)));
    if (!coded)
        return plane;
    int64_t out = 0;
    current = plane[0];
    count = 0;
    // This pass must split runs exactly as the counting pass does, or the pairs would not fit the
    // block.
    for (int32_t i = 0; i < length; ++i) {
        if (plane[i] != current || count == 255) {
            coded[out++] = static_cast<uint8_t>(count);
            coded[out++] = current;
            current = plane[i];
            count = 1;
        } else {
            ++count;
        }
    }
    coded[out++] = static_cast<uint8_t>(count);
    coded[out++] = current;
    // The second pass reads the plane to its end, so it can be freed only now.
    FreeBlock(plane);
    *encodedLength = static_cast<int32_t>(out);
    return coded;
}

bool EncodeBitmapPlanes(const SysBitmap* bitmap, uint8_t** red, uint8_t** green, uint8_t** blue,
                        int32_t* redLength, int32_t* greenLength, int32_t* blueLength, int32_t* width,
                        int32_t* height) {
    *red = *green = *blue = nullptr;
    *redLength = *greenLength = *blueLength = 0;
    *width = *height = 0;
    if (!bitmap)
        return false;
    const QImage image = bitmap->image.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    // The limit of 16,777,216 pixels also keeps w * h below within 32 bits.
    if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > kMaxPlanePixels)
        return false;
    const int32_t size = w * h;
    uint8_t* planes[3];
    for (uint8_t*& plane : planes)
        plane = static_cast<uint8_t*>(AllocBlock(static_cast<size_t>(size)));
    // One failed block gives up all three; the outputs are still null and zero from the top.
    if (!planes[0] || !planes[1] || !planes[2]) {
        for (uint8_t* plane : planes)
            FreeBlock(plane);
        return false;
    }
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // Planes run row by row from the top, the order DecodeBitmapPlanes relies on.
            const int32_t at = y * w + x;
            planes[0][at] = static_cast<uint8_t>(qRed(row[x]));
            planes[1][at] = static_cast<uint8_t>(qGreen(row[x]));
            planes[2][at] = static_cast<uint8_t>(qBlue(row[x]));
        }
    }
    *red = RunLengthEncodePlane(planes[0], size, redLength);
    *green = RunLengthEncodePlane(planes[1], size, greenLength);
    *blue = RunLengthEncodePlane(planes[2], size, blueLength);
    *width = w;
    *height = h;
    return true;
}

// `start` picks the channel of an interleaved buffer: 0 red, 1 green, 2 blue. From start 1 the
// pair (2, 9) writes 9 into bytes 1 and 4. The plane must hold as many bytes as `encodedLength`
// states.
void RunLengthDecodePlane(int32_t start, uint8_t* pixels, int64_t bufferLength, const uint8_t* plane,
                          int32_t encodedLength) {
    if (!pixels || !plane || start < 0)
        return;
    int64_t at = start;
    if (encodedLength < 0) {
        // Widened before the sign is turned, as the lowest 32-bit value has no positive
        // counterpart.
        const int64_t n = -static_cast<int64_t>(encodedLength);
        for (int64_t i = 0; i < n && at < bufferLength; ++i, at += 3)
            pixels[at] = plane[i];
        return;
    }
    // An odd length's last byte is half a pair: there is nothing to repeat.
    for (int32_t i = 0; i + 1 < encodedLength; i += 2) {
        const int count = plane[i];
        const uint8_t value = plane[i + 1];
        for (int k = 0; k < count && at < bufferLength; ++k, at += 3)
            pixels[at] = value;
        if (at >= bufferLength)
            return;
    }
}

bool DecodeBitmapPlanes(const uint8_t* red, const uint8_t* green, const uint8_t* blue, int32_t redLength,
                        int32_t greenLength, int32_t blueLength, int32_t width, int32_t height,
                        SysBitmap** bitmap, int16_t* kind) {
    if (bitmap)
        *bitmap = nullptr;
    if (!bitmap || !red || !green || !blue || width <= 0 || height <= 0 ||
        static_cast<int64_t>(width) * height > kMaxPlanePixels)
        return false;
    const int64_t length = static_cast<int64_t>(width) * height * 3;
    std::vector<uint8_t> pixels;
    try {
        // The zero fill is what leaves pixels black that a short plane does not reach.
        pixels.assign(static_cast<size_t>(length), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    RunLengthDecodePlane(0, pixels.data(), length, red, redLength);
    RunLengthDecodePlane(1, pixels.data(), length, green, greenLength);
    RunLengthDecodePlane(2, pixels.data(), length, blue, blueLength);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The buffer holds three bytes a pixel without padding, while the image's rows are reached
        // through scanLine.
        const uint8_t* source = pixels.data() + static_cast<int64_t>(y) * width * 3;
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(source[3 * x], source[3 * x + 1], source[3 * x + 2]);
    }
    *bitmap = new SysBitmap{std::move(image)};
    // `kind` may be null; it is written only when the bitmap was made.
    if (kind)
        *kind = 4;
    return true;
}
