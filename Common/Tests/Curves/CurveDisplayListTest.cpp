// The display-list chunk: bit-exact round trips in both encodings, its layout, the versions that carry
// it, and damaged chunks that must fail before they size anything.
#include "Curves/CurveEntity.h"

#include "CurveFixture.h"
#include "Curves/LineEntity.h"
#include "Files/FileValues.h"
#include "Model/DrawingEntity.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// A curve with a display polyline of awkward floats: negative zero, a denormal, extremes.
void Fill(CurveEntity& curve, int n) {
    // A null source only makes room for n points; the loop below supplies the values.
    curve.SetFloatPoints(nullptr, 1, n);
    for (int i = 0; i < n; ++i) {
        float v = static_cast<float>(i) * 0.1f;
        // Zero would compare equal to negative zero, and a text form with too few digits would
        // lose the denormal, so these values reveal any step that does not carry the exact bits.
        curve.floatPoints[i] = Vec3f{v, -0.0f,
                                     i % 3 == 0 ? std::numeric_limits<float>::denorm_min()
                                                : std::numeric_limits<float>::max() / (i + 1)};
    }
}

Bytes Chunk(CurveEntity& curve, int encoding, int fileVersion, int16_t* result = nullptr) {
    // The chunk goes through a temporary file, which the system removes on closing, so its bytes
    // are collected first. The optional result lets a test see what the writer answered along with
    // what it wrote.
    std::FILE* file = std::tmpfile();
    int16_t r = curve.WriteDisplayList(file, static_cast<int16_t>(encoding), fileVersion);
    if (result)
        *result = r;
    Bytes bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

int16_t ReadChunk(CurveEntity& curve, const Bytes& bytes, int encoding) {
    std::FILE* file = FileOf(bytes);
    int16_t result = curve.ReadDisplayList(file, static_cast<int16_t>(encoding));
    std::fclose(file);
    return result;
}

uint32_t Bits(float f) {
    uint32_t b;
    // Copying the bits makes the comparison exact: as floats, 0.0 and -0.0 are equal, and a lost
    // sign would go unnoticed.
    std::memcpy(&b, &f, sizeof b);
    return b;
}

} // namespace

TEST(CurveDisplayList, RoundTripsBitForBit) {
    CurveFixture fixture;
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        LineEntity written;
        Fill(written, 250);
        const Bytes bytes = Chunk(written, encoding, 13);
        LineEntity read;
        ASSERT_EQ(ReadChunk(read, bytes, encoding), 1) << encoding;
        ASSERT_EQ(read.floatPointCount, 250);
        for (int i = 0; i < 250; ++i) {
            EXPECT_EQ(Bits(read.floatPoints[i].y), Bits(written.floatPoints[i].y));
            EXPECT_EQ(Bits(read.floatPoints[i].z), Bits(written.floatPoints[i].z));
        }
        // Writing the curve that was read must give the same bytes again, which also covers the x
        // values that the loop leaves out.
        EXPECT_EQ(Chunk(read, encoding, 13), bytes) << encoding;
    }
}

TEST(CurveDisplayList, BinaryLayoutHoldsAGzipOfBigEndianFloats) {
    CurveFixture fixture;
    LineEntity curve;
    Fill(curve, 3);
    const Bytes bytes = Chunk(curve, kFileBinaryDrawing, 9);
    // present, version, count 3, block length m, then m bytes of gzip.
    ASSERT_GT(bytes.size(), 11u);
    // One byte for present, two for version 1 and four for the count, high byte first. The block
    // length takes bytes 7 to 10, so the gzip data starts at offset 11.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 7), (Bytes{1, 0, 1, 0, 0, 0, 3}));
    const uint32_t m =
        (uint32_t(bytes[7]) << 24) | (uint32_t(bytes[8]) << 16) | (uint32_t(bytes[9]) << 8) | bytes[10];
    ASSERT_EQ(bytes.size(), 11 + m);
    EXPECT_EQ(bytes[11], 0x1F);
    EXPECT_EQ(bytes[12], 0x8B);
    // The buffer is larger than the 36 bytes expected, so a block holding too much would show in
    // total_out.
    Bytes raw(64);
    z_stream s{};
    // 31 is the largest window, 15, plus 16, which makes zlib accept a gzip wrapper and nothing
    // else.
    ASSERT_EQ(inflateInit2(&s, 31), Z_OK);
    s.next_in = const_cast<Bytef*>(&bytes[11]);
    s.avail_in = m;
    s.next_out = raw.data();
    s.avail_out = static_cast<uInt>(raw.size());
    EXPECT_EQ(inflate(&s, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(s.total_out, 36u); // 12 bytes a point
    inflateEnd(&s);
    // The second point's x, 0.1f, most significant byte first.
    const uint32_t x = Bits(0.1f);
    EXPECT_EQ(Bytes(raw.begin() + 12, raw.begin() + 16),
              (Bytes{uint8_t(x >> 24), uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x)}));
}

TEST(CurveDisplayList, VersionsEmptyListsAndTextHex) {
    CurveFixture fixture;
    LineEntity curve;
    Fill(curve, 40);
    int16_t result = -1;
    // File version 8 does not carry the chunk: not even the present byte is written, and the
    // result is 0. Version 9 does carry it.
    EXPECT_TRUE(Chunk(curve, kFileBinaryDrawing, 8, &result).empty());
    EXPECT_EQ(result, 0);

    LineEntity empty;
    // An empty list stops after its count, with no block length behind it.
    EXPECT_EQ(Chunk(empty, kFileBinaryDrawing, 9), (Bytes{1, 0, 1, 0, 0, 0, 0}));
    LineEntity read;
    // The curve starts with five points, so a count of zero must clear what was there and not
    // merely add nothing.
    Fill(read, 5);
    EXPECT_EQ(ReadChunk(read, Bytes{1, 0, 1, 0, 0, 0, 0}, kFileBinaryDrawing), 1);
    EXPECT_EQ(read.floatPointCount, 0);
    // A present byte of 0 ends the chunk at once, and an unknown chunk version is declined with 0
    // as well.
    EXPECT_EQ(ReadChunk(read, Bytes{0}, kFileBinaryDrawing), 0);
    EXPECT_EQ(ReadChunk(read, Bytes{1, 0, 2}, kFileBinaryDrawing), 0);
    EXPECT_EQ(ReadChunk(read, Bytes{1, 0, 1}, 4), kRecordNotThis);

    const Bytes text = Chunk(curve, kFileTextDrawing, 13);
    const std::string s(text.begin(), text.end());
    EXPECT_NE(s.find("Compressed DPts Array"), std::string::npos);
    // 1F 8B is the gzip signature and 08 its code for deflate, so the text form holds the same
    // kind of block as the binary one.
    EXPECT_NE(s.find("1F8B08"), std::string::npos); // upper-case hexadecimal pairs
}

TEST(CurveDisplayList, DamagedChunksFailWithoutSizingAnything) {
    CurveFixture fixture;
    LineEntity curve;
    Fill(curve, 30);
    const Bytes good = Chunk(curve, kFileBinaryDrawing, 13);
    // The chunk is cut at every length from one byte to one short of the whole, so the end of the
    // file falls inside each field in turn and inside the packed block.
    for (size_t n = 1; n < good.size(); ++n) {
        LineEntity read;
        EXPECT_EQ(
            ReadChunk(read, Bytes(good.begin(), good.begin() + static_cast<long>(n)), kFileBinaryDrawing),
            kRecordFailed)
            << n;
    }
    // Counts and lengths that cannot be true give kRecordFailed, while a complete block that is
    // empty or does not unpack gives 0. In the million-point case 12,000,000 bytes would be
    // needed, but deflate shrinks data about 1000 to 1 at best, so four bytes stand for some 4 KB.
    struct Case {
        const char* what;
        Bytes bytes;
        int16_t result;
    } cases[] = {
        {"negative count", {1, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}, kRecordFailed},
        {"wild count", {1, 0, 1, 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 4, 1, 2, 3, 4}, kRecordFailed},
        {"block beyond the file", {1, 0, 1, 0, 0, 0, 1, 0x7F, 0, 0, 0, 1}, kRecordFailed},
        {"negative block", {1, 0, 1, 0, 0, 0, 1, 0xFF, 0, 0, 0}, kRecordFailed},
        // 4 packed bytes cannot hold a million points: refused before inflating anything.
        {"count beyond what the block can hold",
         {1, 0, 1, 0, 0x0F, 0x42, 0x40, 0, 0, 0, 4, 1, 2, 3, 4},
         kRecordFailed},
        {"no block", {1, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0}, 0},
        {"not gzip", {1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 4, 1, 2, 3, 4}, 0},
    };
    for (const Case& c : cases) {
        LineEntity read;
        EXPECT_EQ(ReadChunk(read, c.bytes, kFileBinaryDrawing), c.result) << c.what;
        // Whichever way the chunk is refused, the curve must be left without points.
        EXPECT_EQ(read.floatPointCount, 0) << c.what;
    }

    // A block that unpacks to more than the stored count is refused, not cut.
    LineEntity bigger;
    Fill(bigger, 31);
    Bytes mismatch = Chunk(bigger, kFileBinaryDrawing, 13);
    // Byte 6 is the low byte of the count. The block unpacks to 31 * 12 = 372 bytes, where a count
    // of 30 allows 360.
    mismatch[6] = 30;
    LineEntity read;
    EXPECT_EQ(ReadChunk(read, mismatch, kFileBinaryDrawing), 0);
    EXPECT_EQ(read.floatPointCount, 0);
}
