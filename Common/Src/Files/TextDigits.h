// Eight characters of a text value taken as one word and told and converted at once, for the text value
// layer and the record sources that scan values in a stream's buffer.
#pragma once

#include <cstdint>
#include <cstring>

namespace text_digits {

// A word holds the characters in their order from its lowest byte, so this needs a little-endian machine.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kEightAtOnce = true;
#else
constexpr bool kEightAtOnce = false;
#endif

inline uint64_t EightCharacters(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The number that eight hexadecimal digits of either case make, the first the most significant; false
// when one of the characters is none.
inline bool EightHexDigits(uint64_t word, uint32_t& value) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    // For characters below 0x80 no sum carries out of its byte: a byte's high bit tells whether it lies
    // at or above the range's start and at or below its end.
    const auto within = [](uint64_t bytes, uint64_t first, uint64_t last) {
        return (bytes + kOnes * (0x80 - first)) & ~(bytes + kOnes * (0x7F - last)) & kHighs;
    };
    const uint64_t letters = word | kOnes * 0x20; // upper case to lower
    if ((word & kHighs) != 0 || (within(word, '0', '9') | within(letters, 'a', 'f')) != kHighs)
        return false;
    // Each digit's value in its byte, then pairs, fours and eights of them joined.
    uint64_t values = (word & kOnes * 0x0F) + ((word >> 6) & kOnes) * 9;
    values = ((values << 4) | (values >> 8)) & 0x00FF00FF00FF00FFu;
    values = ((values << 8) | (values >> 16)) & 0x0000FFFF0000FFFFu;
    value = static_cast<uint32_t>(((values << 16) | (values >> 32)) & 0xFFFFFFFFu);
    return true;
}

} // namespace text_digits
