// Windows bitmap files read into a picture of red, green and blue bytes (or one grey byte) a pixel, and
// the little-endian byte readers that the binary translators share.
#pragma once

#include <cstddef>
#include <cstdint>

class String;

// The unsigned little-endian value at any byte address (no alignment needed).
uint16_t ReadU16LE(const unsigned char* bytes);
uint32_t ReadU32LE(const unsigned char* bytes);

class BmpImage {
public:
    // Reads the file when a path is given.
    explicit BmpImage(const char16_t* path = nullptr);
    ~BmpImage();
    BmpImage(const BmpImage&) = delete;
    BmpImage& operator=(const BmpImage&) = delete;

    // The picture of the file; true when one was read. A file that is refused leaves the picture that
    // was there before.
    bool Read(const char16_t* path);
    // False outside the picture; a grey picture answers its grey value three times.
    bool GetPixel(uint32_t x, uint32_t y, uint8_t& red, uint8_t& green, uint8_t& blue) const;

    bool IsValid() const { return pixels && width && height && pixelSize; }
    uint32_t Width() const { return width; }
    uint32_t Height() const { return height; }
    // 3 for red, green and blue, 1 for grey.
    int PixelSize() const { return pixelSize; }

private:
    void Clear();

    uint8_t* pixels = nullptr; // rows top to bottom, each left to right
    uint32_t width = 0;
    uint32_t height = 0;
    int pixelSize = 0;
};

// The picture of the bytes of a bitmap file, for readers that hold the file already; false for bytes
// that are no bitmap the reader takes. On success the caller owns *pixels (delete[]).
bool DecodeBmpBytes(const unsigned char* bytes, size_t size, uint8_t** pixels, uint32_t* width,
                    uint32_t* height, int* pixelSize);
