// The bitmap reader: the 12-byte core header and the 40-byte (or longer) info header, palettes of up to
// 256 entries, 1 to 8 bits a pixel plain or run-length encoded, and 16, 24 and 32 bits a pixel.
#include "Files/BmpImage.h"

#include "Files/FileTypes.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// A run-length picture's size is not bounded by its file's: this many pixels is the most it may have.
constexpr uint64_t kBmpMostPixels = uint64_t(1) << 26;

// The zero defaults matter: a palette shorter than the pixel indices reach leaves its remaining
// entries black.
struct BmpColour {
    uint8_t red = 0, green = 0, blue = 0;
};

// Decodes the run-length pairs from `data` into the palette indices of the picture, rows from the
// bottom up as the file holds them; the data ending before its end-of-bitmap mark ends the picture there.
void DecodeBmpRuns(const unsigned char* data, size_t size, bool nibbles, uint32_t width, uint32_t height,
                   std::vector<uint8_t>& indices) {
    // The position in the picture, with row 0 at the bottom. Both are 64 bits wide, so long runs
    // and repeated moves cannot wrap them round into the picture.
    uint64_t x = 0, y = 0;
    size_t at = 0;
    // Writes one index if the position is inside the picture and steps right either way. A run
    // that is too long is cut at the edge and does not spill into the next row; x returns to 0
    // only at an end-of-line mark.
    auto put = [&](uint8_t value) {
        if (x < width && y < height)
            indices[size_t(y) * width + size_t(x)] = value;
        ++x;
    };
    while (at + 2 <= size && y < height) {
        const uint8_t count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            // In 4-bit data the value holds two indices used in turn, high half first: count 5
            // with value 0x3A gives 3, 10, 3, 10, 3.
            for (unsigned i = 0; i < count; ++i)
                put(nibbles ? uint8_t(i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            // End of bitmap. Pixels not reached keep index 0, which the caller filled in
            // beforehand.
            return;
        } else if (value == 2) {
            if (at + 2 > size)
                return;
            // A move right and up by the next two bytes; the pixels passed over also keep index 0.
            x += data[at];
            y += data[at + 1];
            at += 2;
        } else {
            // A literal run of 3 to 255 indices, padded to an even number of bytes. Five 4-bit
            // indices take (5 + 1) / 2 = 3 bytes, and `at` then moves on by 4.
            const size_t bytes = nibbles ? (value + 1u) / 2 : value;
            if (at + bytes > size)
                return;
            for (unsigned i = 0; i < value; ++i)
                put(nibbles ? uint8_t(i % 2 == 0 ? data[at + i / 2] >> 4 : data[at + i / 2] & 0x0F)
                            : data[at + i]);
            at += bytes + (bytes % 2);
        }
    }
}

} // namespace

uint16_t ReadU16LE(const unsigned char* bytes) {
    return uint16_t(bytes[0] | bytes[1] << 8);
}

uint32_t ReadU32LE(const unsigned char* bytes) {
    // Each byte is widened to unsigned before the shift; shifted as an int, a top byte of 0x80 or
    // more would run into the sign bit.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// Checks the headers, reads the palette, then turns the pixels into top-down bytes. Every refusal
// comes before the outputs are set, so after false they are untouched and there is nothing to
// free.
bool DecodeBmpBytes(const unsigned char* bytes, size_t size, uint8_t** pixelsOut, uint32_t* widthOut,
                    uint32_t* heightOut, int* pixelSizeOut) {
    // 18 bytes are the 14-byte file header and the 4-byte header size after it, which are read
    // before the full header length can be checked.
    if (size < 18 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const uint32_t dataOffset = ReadU32LE(bytes + 10);
    const uint32_t headerSize = ReadU32LE(bytes + 14);
    // Takes header sizes of 12 and of 40 to 64. This ensures that the fixed offsets read below,
    // the last ending at byte 36 of the header, lie inside the data.
    if (headerSize < 12 || headerSize > 64 || (headerSize != 12 && headerSize < 40) ||
        size < 14 + size_t(headerSize))
        return false;
    const unsigned char* header = bytes + 14;
    int64_t width, height;
    uint32_t planes, bits, compression = 0, coloursUsed = 0;
    if (headerSize == 12) {
        width = int16_t(ReadU16LE(header + 4));
        height = int16_t(ReadU16LE(header + 6));
        planes = ReadU16LE(header + 8);
        bits = ReadU16LE(header + 10);
    } else {
        width = int32_t(ReadU32LE(header + 4));
        height = int32_t(ReadU32LE(header + 8));
        planes = ReadU16LE(header + 12);
        bits = ReadU16LE(header + 14);
        compression = ReadU32LE(header + 16);
        coloursUsed = ReadU32LE(header + 32);
    }
    // Top-down pictures (a negative height) are not taken, nor negative widths.
    if (width <= 0 || height <= 0 || planes != 1)
        return false;
    const size_t entrySize = headerSize == 40 ? 4 : 3;
    // Keeps the subtraction below from going under zero, and the pixel data from starting past the
    // end.
    if (dataOffset < 14 + headerSize || dataOffset > size)
        return false;
    // The palette is whatever lies between header and pixels. With a 40-byte header and pixels at
    // 1078, 1024 bytes remain, or 256 entries of 4.
    const size_t paletteBytes = dataOffset - headerSize - 14;
    if (coloursUsed == 0 && bits <= 8)
        coloursUsed = uint32_t(paletteBytes / entrySize);
    // Guards the fixed array of 256 below, at every depth, since the entries are read for deep
    // pictures too.
    if (paletteBytes / entrySize > 256 || coloursUsed > 256)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    const bool runs = bits <= 8 && compression != 0;
    if ((runs && compression != 1 && compression != 2) || (!runs && compression != 0 && compression != 3))
        return false;
    // Multiplied in 64 bits, where two positive 32-bit sizes cannot overflow. 8192 by 8192 is
    // exactly the limit and passes.
    const uint64_t pixelCount = uint64_t(width) * uint64_t(height);
    if (pixelCount > kBmpMostPixels)
        return false;

    BmpColour palette[256];
    const size_t entries = paletteBytes / entrySize;
    // One byte a pixel is used only if there are more than two entries and all have equal parts; a
    // black and white picture of two entries still gets three bytes.
    bool grey = entries > 2;
    for (size_t i = 0; i < entries; ++i) {
        const unsigned char* entry = bytes + 14 + headerSize + i * entrySize;
        // The file holds blue, green, red.
        palette[i] = {entry[2], entry[1], entry[0]};
        grey = grey && entry[0] == entry[1] && entry[1] == entry[2];
    }

    const uint32_t w = uint32_t(width), h = uint32_t(height);
    const unsigned char* data = bytes + dataOffset;
    const size_t dataSize = size - dataOffset;
    std::vector<uint8_t> indices;
    uint8_t* pixels = nullptr;
    if (bits <= 8) {
        indices.assign(size_t(pixelCount), 0);
        if (runs) {
            DecodeBmpRuns(data, dataSize, bits == 4, w, h, indices);
        } else {
            // Rows are padded to whole 4-byte units: 10 pixels of 1 bit give (10 - 1) / 32 + 1 = 1
            // unit, so 4 bytes.
            const size_t rowLength = ((uint64_t(w) * bits - 1) / 32 + 1) * 4;
            // Dividing, not multiplying, avoids overflow; it also proves that every row read below
            // is present.
            if (dataSize / rowLength < h)
                return false;
            const unsigned perByte = 8 / bits, mask = (1u << bits) - 1;
            for (uint32_t row = 0; row < h; ++row)
                for (uint32_t col = 0; col < w; ++col) {
                    const uint8_t byte = data[row * rowLength + col / perByte];
                    // The leftmost pixel sits in the highest bits: at 4 bits, column 0 shifts by 4
                    // and column 1 by 0.
                    const unsigned shift = 8 - bits * (col % perByte + 1);
                    indices[size_t(row) * w + col] = uint8_t((byte >> shift) & mask);
                }
        }
        const int pixelSize = grey ? 1 : 3;
        pixels = new (std::nothrow) uint8_t[size_t(pixelCount) * pixelSize];
        if (!pixels)
            return false;
        for (uint32_t row = 0; row < h; ++row)
            for (uint32_t col = 0; col < w; ++col) {
                const BmpColour& c = palette[indices[size_t(row) * w + col]];
                // Turns the rows over: with h = 3, file row 0 lands in picture row 2.
                uint8_t* out = pixels + (size_t(h - 1 - row) * w + col) * pixelSize;
                out[0] = c.red;
                if (!grey) {
                    out[1] = c.green;
                    out[2] = c.blue;
                }
            }
        *pixelSizeOut = pixelSize;
    } else {
        const size_t rowLength = ((uint64_t(w) * bits - 1) / 32 + 1) * 4;
        if (dataSize / rowLength < h)
            return false;
        pixels = new (std::nothrow) uint8_t[size_t(pixelCount) * 3];
        if (!pixels)
            return false;
        for (uint32_t row = 0; row < h; ++row)
            for (uint32_t col = 0; col < w; ++col) {
                const unsigned char* in = data + row * rowLength + size_t(col) * (bits / 8);
                uint8_t* out = pixels + (size_t(h - 1 - row) * w + col) * 3;
                if (bits == 16) {
                    const uint16_t word = ReadU16LE(in);
                    // Five bits a colour, with red highest. Multiplying by 8 makes the largest
                    // value 31 * 8 = 248, not 255.
                    out[0] = uint8_t(((word >> 10) & 31) * 8);
                    out[1] = uint8_t(((word >> 5) & 31) * 8);
                    out[2] = uint8_t((word & 31) * 8);
                } else {
                    // Blue, green, red again; at 32 bits the fourth byte is passed over.
                    out[0] = in[2];
                    out[1] = in[1];
                    out[2] = in[0];
                }
            }
        *pixelSizeOut = 3;
    }
    *pixelsOut = pixels;
    *widthOut = w;
    *heightOut = h;
    return true;
}

// A failed read is not reported here; IsValid tells whether there is a picture.
BmpImage::BmpImage(const char16_t* path) {
    if (path)
        Read(path);
}

BmpImage::~BmpImage() {
    Clear();
}

// Leaves the object empty but usable, so it can be called again or before anything was read.
void BmpImage::Clear() {
    delete[] pixels;
    pixels = nullptr;
    width = height = 0;
    pixelSize = 0;
}

bool BmpImage::Read(const char16_t* path) {
    std::string bytes;
    if (!path || !ReadBinaryFileBytes(path, bytes))
        return false;
    uint8_t* read = nullptr;
    uint32_t w = 0, h = 0;
    int size = 0;
    if (!DecodeBmpBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &read, &w, &h,
                        &size))
        return false;
    // The old picture is freed only once the new one is decoded; from here this object owns the
    // decoded array.
    Clear();
    pixels = read;
    width = w;
    height = h;
    pixelSize = size;
    return IsValid();
}

// The colours are left untouched when the answer is false.
bool BmpImage::GetPixel(uint32_t x, uint32_t y, uint8_t& red, uint8_t& green, uint8_t& blue) const {
    if (!IsValid() || x >= width || y >= height)
        return false;
    const uint8_t* p = pixels + (size_t(y) * width + x) * pixelSize;
    red = p[0];
    green = pixelSize == 3 ? p[1] : p[0];
    blue = pixelSize == 3 ? p[2] : p[0];
    return true;
}
