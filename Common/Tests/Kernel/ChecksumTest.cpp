// The checksum of saved kernel data against the CRC-32 worked out bit by bit, for every length around the
// folded steps and every start within a block.
#include "Kernel/Checksum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

uint32_t BitByBit(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string Noise(size_t length) {
    std::string bytes(length, '\0');
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (char& c : bytes) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        c = static_cast<char>(state >> 56);
    }
    return bytes;
}

TEST(KernelChecksum, IsTheStandardCrc32) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
}

TEST(KernelChecksum, MatchesTheBitwiseCrcForEveryLengthAndStart) {
    const std::string noise = Noise(700);
    for (size_t start = 0; start < 16; ++start)
        for (size_t length = 0; start + length <= 600; ++length) {
            const std::string_view bytes = std::string_view(noise).substr(start, length);
            ASSERT_EQ(Crc32(bytes), BitByBit(bytes)) << "start " << start << ", length " << length;
        }
}

TEST(KernelChecksum, MatchesTheBitwiseCrcOverALargeBuffer) {
    const std::string noise = Noise((1 << 20) + 13);
    EXPECT_EQ(Crc32(noise), BitByBit(noise));
    // A buffer of one repeated byte, as runs of zeros in saved data are.
    const std::string zeros(100000, '\0');
    EXPECT_EQ(Crc32(zeros), BitByBit(zeros));
}

} // namespace
