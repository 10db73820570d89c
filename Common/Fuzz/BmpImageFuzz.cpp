// Bitmap files as the program's own bitmap reader takes them: refused, or a picture of a bounded size
// whose every pixel can be asked for.
#include "FuzzSupport.h"

#include "Files/BmpImage.h"
#include "Foundation/String.h"

#include <string>

namespace {

std::string BmpFuzzLE(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
    return out;
}

// A 40-byte header file of the bit count, the palette entries and the pixel bytes.
std::string BmpFuzzFile(uint32_t width, uint32_t height, int bits, int compression,
                        const std::string& palette, const std::string& pixels) {
    const uint32_t offset = uint32_t(14 + 40 + palette.size());
    return "BM" + BmpFuzzLE(uint32_t(offset + pixels.size()), 4) + BmpFuzzLE(0, 4) + BmpFuzzLE(offset, 4) +
           BmpFuzzLE(40, 4) + BmpFuzzLE(width, 4) + BmpFuzzLE(height, 4) + BmpFuzzLE(1, 2) +
           BmpFuzzLE(uint32_t(bits), 2) + BmpFuzzLE(uint32_t(compression), 4) +
           BmpFuzzLE(uint32_t(pixels.size()), 4) + BmpFuzzLE(2835, 4) + BmpFuzzLE(2835, 4) + BmpFuzzLE(0, 4) +
           BmpFuzzLE(0, 4) + palette + pixels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseShippedStrings();
    fuzz::WriteScratch("picture.bmp", data, size);
    BmpImage image;
    if (!image.Read(fuzz::ScratchString("picture.bmp").Text())) {
        FUZZ_CHECK(!image.IsValid(), "a refused bitmap left a picture");
        return 0;
    }
    FUZZ_CHECK(image.Width() > 0 && image.Height() > 0, "a bitmap picture without a size");
    FUZZ_CHECK(uint64_t(image.Width()) * image.Height() <= (uint64_t(1) << 26), "a bitmap of no sane size");
    uint8_t r, g, b;
    FUZZ_CHECK(image.GetPixel(image.Width() - 1, image.Height() - 1, r, g, b), "the last pixel is missing");
    FUZZ_CHECK(!image.GetPixel(image.Width(), 0, r, g, b), "a pixel past the width");
    return 0;
}

void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("rgb24.bmp", BmpFuzzFile(2, 2, 24, 0, "",
                                       std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00"
                                                   "\xFF\x00\x00\xFF\xFF\xFF\x00\x00",
                                                   16)));
    const std::string grey = std::string("\x00\x00\x00\x00\x80\x80\x80\x00\xFF\xFF\xFF\x00", 12);
    // Runs: three of 1, an absolute run of three, a line end, a move and the end.
    seeds.Add("rle8.bmp", BmpFuzzFile(6, 3, 8, 1, grey,
                                      std::string("\x03\x01\x00\x03\x00\x01\x02\x00\x00\x00\x00\x02\x01\x01"
                                                  "\x02\x02\x00\x01",
                                                  18)));
    seeds.Add("rle4.bmp",
              BmpFuzzFile(5, 2, 4, 2, grey, std::string("\x05\x12\x00\x00\x00\x03\x21\x20\x00\x01", 10)));
}
