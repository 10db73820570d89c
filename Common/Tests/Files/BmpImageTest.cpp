// The bitmap reader against PIL's decoding of files that PIL and ImageMagick write, files written here
// for what neither writes (4-bit runs, refusals), and the little-endian readers.
#include "Files/BmpImage.h"

#include "ToolOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Opens small bitmaps from disk and compares single pixels with known colours. A picture file is
// made in the fixture's own directory, either by the Python script run as a child process or from
// bytes that BmpBytes joins and Write saves. BmpImage then gets the path, and pixels are asked for
// with y counted down from the top row. For the script's files the expected pixels are PIL's,
// printed by the same script; for the others they are worked out by hand from the bytes.
const std::string kBmpTool = MORVELTA_TEST_DATA "/bmp-files.py";

// Puts the low byte first: BmpLE(40, 4) gives 28 00 00 00. Bytes above the count are dropped, and
// the count may not pass 4, the width of the value being shifted.
std::string BmpLE(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
    return out;
}

// A 40-byte header file; `colours` is the header's colours-used value.
std::string BmpBytes(int32_t width, int32_t height, int bits, int compression, const std::string& palette,
                     const std::string& pixels, uint32_t colours = 0) {
    // The pixels follow the 14-byte file header, the 40-byte header and the palette: at 54 without
    // a palette, at 70 with one of four entries.
    const uint32_t offset = uint32_t(14 + 40 + palette.size());
    // The sizes come from the strings given and not from width, height and bits, so a test can
    // describe a picture larger than its pixels.
    return "BM" + BmpLE(uint32_t(offset + pixels.size()), 4) + BmpLE(0, 4) + BmpLE(offset, 4) + BmpLE(40, 4) +
           BmpLE(uint32_t(width), 4) + BmpLE(uint32_t(height), 4) + BmpLE(1, 2) + BmpLE(uint32_t(bits), 2) +
           BmpLE(uint32_t(compression), 4) + BmpLE(uint32_t(pixels.size()), 4) + BmpLE(2835, 4) +
           BmpLE(2835, 4) + BmpLE(colours, 4) + BmpLE(0, 4) + palette + pixels;
}

class BmpImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs at the same time out of each other's
        // directories.
        dir_ = fs::temp_directory_path() / ("bmpimage-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code the removal does not throw, so a leftover directory cannot fail a
        // test that passed.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // The name is the same at each call, so a new file replaces the last. The temporary stream
    // closes at the end of its statement, before the path is handed out.
    std::u16string Write(const std::string& bytes) {
        const fs::path path = dir_ / "made.bmp";
        std::ofstream(path, std::ios::binary) << bytes;
        return Wide(path);
    }
    // Each char becomes one UTF-16 unit, which holds for plain ASCII paths.
    static std::u16string Wide(const fs::path& path) {
        const std::string text = path.string();
        return std::u16string(text.begin(), text.end());
    }
    fs::path dir_;
};

TEST(BmpReaders, LittleEndianAtAnyAddress) {
    // Offsets 1 and 2 cannot both be aligned, and the 0xFF in front shows up in a result if a read
    // starts too early. The last check has its top bit set, so a signed result would show.
    const unsigned char bytes[] = {0xFF, 0x34, 0x12, 0x78, 0x56, 0xFE};
    EXPECT_EQ(ReadU16LE(bytes + 1), 0x1234);
    EXPECT_EQ(ReadU32LE(bytes + 1), 0x56781234u);
    EXPECT_EQ(ReadU32LE(bytes + 2), 0xFE567812u);
}

TEST_F(BmpImageTest, PixelsEqualPilsDecoding) {
    const struct {
        const char* kind;
        int pixelSize;
        int mask; // the bits PIL and the reader share: 16-bit pixels are 5 bits a component here
    } cases[] = {
        {"pil-1", 3, 0xFF},  {"pil-grey", 1, 0xFF}, {"pil-8", 3, 0xFF},
        {"pil-24", 3, 0xFF}, {"im-4", 3, 0xFF},     {"im-rle8", 3, 0xFF},
        {"im-16", 3, 0xF8},  {"im-32", 3, 0xFF},    {"im-core8", 3, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const fs::path path = dir_ / (std::string(c.kind) + ".bmp");
        ASSERT_EQ(std::system(("/usr/bin/python3 -I " + kBmpTool + " write " + c.kind + " '" + path.string() +
                               "' 2>/dev/null")
                                  .c_str()),
                  0)
            << "python3-pil and imagemagick are part of the set-up";
        // The script prints width and height, then three numbers a pixel, row by row from the top;
        // the loops below must take them in that order.
        std::istringstream pil(
            ToolOutput("/usr/bin/python3 -I " + kBmpTool + " read '" + path.string() + "'"));
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(pil >> width >> height);
        BmpImage image(Wide(path).c_str());
        ASSERT_TRUE(image.IsValid());
        ASSERT_EQ(image.Width(), width);
        ASSERT_EQ(image.Height(), height);
        EXPECT_EQ(image.PixelSize(), c.pixelSize);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                int expected[3];
                pil >> expected[0] >> expected[1] >> expected[2];
                uint8_t rgb[3];
                ASSERT_TRUE(image.GetPixel(x, y, rgb[0], rgb[1], rgb[2]));
                // Only PIL's value is masked: with 0xF8 its 255 becomes 248, and the reader must
                // itself leave the low three bits at zero.
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(rgb[k], expected[k] & c.mask)
                        << "pixel " << x << ", " << y << " component " << k;
            }
        // The first column and the first row outside the picture are refused.
        uint8_t r, g, b;
        EXPECT_FALSE(image.GetPixel(width, 0, r, g, b));
        EXPECT_FALSE(image.GetPixel(0, height, r, g, b));
    }
}

TEST_F(BmpImageTest, TheBottomFileRowIsTheLastPictureRow) {
    // Rows of 6 bytes padded to 8: the file's first row (blue, green) is the bottom one.
    const std::string pixels = std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8) +
                               std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);
    // The explicit lengths above keep the zero bytes, at which a plain literal would end. Pixels
    // are stored blue, green, red, so FF 00 00 is blue.
    BmpImage image(Write(BmpBytes(2, 2, 24, 0, "", pixels)).c_str());
    ASSERT_TRUE(image.IsValid());
    uint8_t r, g, b;
    ASSERT_TRUE(image.GetPixel(0, 1, r, g, b));
    EXPECT_EQ(b, 255);
    EXPECT_EQ(r, 0);
    ASSERT_TRUE(image.GetPixel(1, 1, r, g, b));
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 0);
    ASSERT_TRUE(image.GetPixel(0, 0, r, g, b));
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
}

TEST_F(BmpImageTest, FourBitRunsAlternateTheirNibbles) {
    // Palette 0 black, 1 grey, 2 white, 3 red. Bottom row: a run of five of (1, 2), then the line's end;
    // top row: an absolute run of three (3, 0, 3) padded to a word, then the bitmap's end.
    const std::string palette =
        std::string("\x00\x00\x00\x00\x80\x80\x80\x00\xFF\xFF\xFF\x00\x00\x00\xFF\x00", 16);
    // 05 12 gives 1, 2, 1, 2, 1. In 30 30 the fourth nibble is only filler, and the two bytes
    // already make a whole word.
    const std::string runs = std::string("\x05\x12\x00\x00\x00\x03\x30\x30\x00\x01", 10);
    // Colours used stays 0 with just four palette entries, so the reader must accept fewer than
    // the sixteen that 4 bits can name.
    BmpImage image(Write(BmpBytes(5, 2, 4, 2, palette, runs)).c_str());
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.PixelSize(), 3) << "red makes the palette coloured";
    const int bottom[5] = {128, 255, 128, 255, 128}, top[3] = {255, 0, 255};
    uint8_t r, g, b;
    for (uint32_t x = 0; x < 5; ++x) {
        ASSERT_TRUE(image.GetPixel(x, 1, r, g, b));
        EXPECT_EQ(r, bottom[x]) << x;
    }
    // The runs set three pixels of this row, so the last two are not checked. Green at 0 tells red
    // from white, whose red is 255 too.
    for (uint32_t x = 0; x < 3; ++x) {
        ASSERT_TRUE(image.GetPixel(x, 0, r, g, b));
        EXPECT_EQ(r, top[x]) << x;
        EXPECT_EQ(g, 0);
    }
}

TEST_F(BmpImageTest, RefusedFilesKeepThePictureBefore) {
    std::string palette;
    for (int i = 0; i < 257; ++i)
        palette += BmpLE(uint32_t(i * 0x010101), 4);
    const std::string row(4, '\0');
    const std::string good = BmpBytes(1, 1, 24, 0, "", std::string("\x10\x20\x30\x00", 4));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"257 palette entries", BmpBytes(1, 1, 8, 0, palette, row)},
        {"257 colours used", BmpBytes(1, 1, 8, 0, palette.substr(0, 8), row, 257)},
        {"no BM", "XX" + good.substr(2)},
        {"width 0", BmpBytes(0, 1, 24, 0, "", row)},
        {"rows cut short", BmpBytes(2, 3, 24, 0, "", std::string(8, '\0'))},
        {"a header past 64 bytes", good.substr(0, 14) + BmpLE(108, 4) + good.substr(18)},
        {"a cut header", good.substr(0, 20)},
    };
    // The bad files are built to fail for one reason each: three rows of two 24-bit pixels need 3
    // x 8 = 24 bytes, for example, and "rows cut short" has 8.
    BmpImage image(Write(good).c_str());
    ASSERT_TRUE(image.IsValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(image.Read(Write(c.bytes).c_str()));
        uint8_t r, g, b;
        // Write has replaced the file by now, so this pixel can only come from the picture held in
        // memory.
        ASSERT_TRUE(image.GetPixel(0, 0, r, g, b));
        EXPECT_EQ(r, 0x30);
        EXPECT_EQ(b, 0x10);
    }
}

} // namespace
