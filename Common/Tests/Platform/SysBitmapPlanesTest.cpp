// The colour-plane codec: run-length pairs, plain planes, and bitmaps through both.
#include "Platform/SysBitmapPlanes.h"

#include "Foundation/Memory.h"
#include "Platform/QtHandles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Feeds byte planes and a small image through the run-length codec and checks the coded bytes, the
// lengths and the decoded pixels. A coded plane is a row of pairs, a count up to 255 and then the
// value, and has a positive length; a plane kept plain has a negative one. The sign therefore has
// to travel with the plane to the decoder. Planes are blocks from AllocBlock, and Encode frees
// only the block the encoder hands back.
uint8_t* PlaneOf(const std::vector<uint8_t>& bytes) {
    auto* plane = static_cast<uint8_t*>(AllocBlock(bytes.size()));
    std::memcpy(plane, bytes.data(), bytes.size());
    return plane;
}

std::vector<uint8_t> Encode(const std::vector<uint8_t>& bytes, int32_t* length) {
    uint8_t* coded = RunLengthEncodePlane(PlaneOf(bytes), static_cast<int32_t>(bytes.size()), length);
    std::vector<uint8_t> out(coded, coded + std::abs(*length));
    FreeBlock(coded);
    return out;
}

// A run longer than 255 is split: 1000 is three times 255 plus 235, and 256 leaves a pair with
// count 1.
TEST(BitmapPlanes, RunsOfOneValue) {
    const struct {
        int n;
        std::vector<uint8_t> pairs;
    } cases[] = {
        {1000, {255, 7, 255, 7, 255, 7, 235, 7}},
        {255, {255, 7}},
        {256, {255, 7, 1, 7}},
    };
    for (const auto& c : cases) {
        int32_t length = 0;
        EXPECT_EQ(Encode(std::vector<uint8_t>(c.n, 7), &length), c.pairs) << c.n;
        EXPECT_EQ(length, static_cast<int32_t>(c.pairs.size()));
    }
}

TEST(BitmapPlanes, PlaneWithoutRunsStaysPlain) {
    std::vector<uint8_t> noisy(100);
    // Neighbouring bytes always differ by 37 modulo 256, so pairs would need 200 bytes for these
    // 100.
    for (size_t i = 0; i < noisy.size(); ++i)
        noisy[i] = static_cast<uint8_t>(i * 37);
    int32_t length = 0;
    EXPECT_EQ(Encode(noisy, &length), noisy);
    EXPECT_EQ(length, -100);
}

TEST(BitmapPlanes, BitmapRoundTripsWithPlainAndCodedPlanes) {
    QImage image(23, 11, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            // Red noisy (kept plain), green in bands (coded), blue constant.
            image.setPixel(x, y, qRgb((x * 31 + y * 17) & 0xFF, y < 5 ? 10 : 200, 42));
    const SysBitmap bitmap{image};
    uint8_t *red, *green, *blue;
    int32_t lengths[3], width, height;
    ASSERT_TRUE(EncodeBitmapPlanes(&bitmap, &red, &green, &blue, &lengths[0], &lengths[1], &lengths[2],
                                   &width, &height));
    EXPECT_EQ(width, 23);
    EXPECT_EQ(height, 11);
    // The picture has 253 pixels, and the minus marks the red plane as plain.
    EXPECT_EQ(lengths[0], -23 * 11);
    EXPECT_GT(lengths[1], 0);
    // Rounds the pixel count up to whole runs: 253 fits into one, so the blue plane is a single
    // pair of 2 bytes.
    EXPECT_EQ(lengths[2], 2 * ((23 * 11 + 254) / 255));

    SysBitmap* decoded = nullptr;
    int16_t kind = 0;
    ASSERT_TRUE(DecodeBitmapPlanes(red, green, blue, lengths[0], lengths[1], lengths[2], width, height,
                                   &decoded, &kind));
    EXPECT_EQ(kind, 4);
    ASSERT_NE(decoded, nullptr);
    // Converted first, so that a different pixel format alone does not make the images unequal.
    EXPECT_EQ(decoded->image.convertToFormat(QImage::Format_RGB32), image);
    delete decoded;
    // Decoding leaves the three planes with the caller, who frees them.
    FreeBlock(red);
    FreeBlock(green);
    FreeBlock(blue);
}

TEST(BitmapPlanes, DecodingNeverWritesPastThePicture) {
    // Pairs that claim far more pixels than a 2 x 2 picture holds, and an odd trailing byte.
    const uint8_t many[] = {255, 1, 255, 2, 9};
    const uint8_t plain[] = {5, 6, 7, 8, 9, 10, 11};
    SysBitmap* decoded = nullptr;
    ASSERT_TRUE(DecodeBitmapPlanes(many, plain, many, 5, -7, 5, 2, 2, &decoded, nullptr));
    // Pixel (1,1) is the fourth. The first pair already fills all four pixels with 1, and the
    // fourth plain byte is 8; everything after that is ignored.
    EXPECT_EQ(decoded->image.pixel(1, 1), qRgb(1, 8, 1));
    delete decoded;
    EXPECT_FALSE(DecodeBitmapPlanes(many, plain, many, 5, -7, 5, 0, 2, &decoded, nullptr));
    // This size means ten thousand million pixels, more than 32 bits can count, and has to be
    // refused.
    EXPECT_FALSE(DecodeBitmapPlanes(many, plain, many, 5, -7, 5, 100000, 100000, &decoded, nullptr));
    // The pointer still held the deleted bitmap's address before the failing calls, so null shows
    // that a failure clears it.
    EXPECT_EQ(decoded, nullptr);
}

} // namespace
