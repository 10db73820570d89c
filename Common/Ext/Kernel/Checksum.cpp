// The CRC-32 of saved kernel data. Every body read is checked against it, so on processors that multiply
// without carries it is folded 64 bytes a step instead of zlib's byte tables; the value is the same.
#include "Kernel/Checksum.h"

#include <zlib.h>

#include <algorithm>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define MORVELTA_FOLDED_CRC 1
#endif

namespace {

// zlib's own, in pieces that its 32-bit lengths can take; `crc` is a finished CRC.
uint32_t TableCrc(uint32_t crc, const unsigned char* bytes, size_t length) {
    uLong value = crc;
    for (size_t at = 0; at < length; at += 1u << 30)
        value = crc32(value, bytes + at, static_cast<uInt>(std::min<size_t>(length - at, 1u << 30)));
    return static_cast<uint32_t>(value);
}

#if defined(MORVELTA_FOLDED_CRC)

// Below this the folding does not pay for its set-up.
constexpr size_t kFoldedFrom = 64;

#define MORVELTA_FOLDING __attribute__((target("pclmul")))

MORVELTA_FOLDING inline __m128i Load128(const unsigned char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The lane's two halves, each multiplied by its power of x: the lane carried that far forward.
MORVELTA_FOLDING inline __m128i Carry(__m128i lane, __m128i by) {
    return _mm_xor_si128(_mm_clmulepi64_si128(lane, by, 0x00), _mm_clmulepi64_si128(lane, by, 0x11));
}

// The CRC register after `blocks` (at least four) whole 16-byte blocks, from `state` (the register, the
// complement of a finished CRC). Four lanes of 128 bits are carried 512 bits forward a step, folded into
// one, and its 128 bits reduced to 32: the constants are powers of x modulo the CRC's polynomial, bit-
// reflected as the CRC is, and the last step is a Barrett reduction.
MORVELTA_FOLDING uint32_t FoldBlocks(uint32_t state, const unsigned char* p, size_t blocks) {
    const __m128i ahead4 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
    const __m128i ahead1 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
    const __m128i ahead32 = _mm_set_epi64x(0, 0x163cd6124);
    const __m128i barrett = _mm_set_epi64x(0x1f7011641, 0x1db710641);
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    __m128i x1 = _mm_xor_si128(Load128(p), _mm_cvtsi32_si128(static_cast<int>(state)));
    __m128i x2 = Load128(p + 16);
    __m128i x3 = Load128(p + 32);
    __m128i x4 = Load128(p + 48);
    p += 64;
    blocks -= 4;
    for (; blocks >= 4; blocks -= 4, p += 64) {
        x1 = _mm_xor_si128(Carry(x1, ahead4), Load128(p));
        x2 = _mm_xor_si128(Carry(x2, ahead4), Load128(p + 16));
        x3 = _mm_xor_si128(Carry(x3, ahead4), Load128(p + 32));
        x4 = _mm_xor_si128(Carry(x4, ahead4), Load128(p + 48));
    }
    x1 = _mm_xor_si128(Carry(x1, ahead1), x2);
    x1 = _mm_xor_si128(Carry(x1, ahead1), x3);
    x1 = _mm_xor_si128(Carry(x1, ahead1), x4);
    for (; blocks > 0; --blocks, p += 16)
        x1 = _mm_xor_si128(Carry(x1, ahead1), Load128(p));
    // 128 bits to 64, then to 32 and the remainder.
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, ahead1, 0x10), _mm_srli_si128(x1, 8));
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), ahead32, 0x00), _mm_srli_si128(x1, 4));
    __m128i quotient = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10);
    quotient = _mm_clmulepi64_si128(_mm_and_si128(quotient, low32), barrett, 0x00);
    x1 = _mm_xor_si128(x1, quotient);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(x1, 4)));
}

bool CanFold() {
    static const bool can = __builtin_cpu_supports("pclmul");
    return can;
}

#endif

} // namespace

uint32_t Crc32(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t length = bytes.size();
    uint32_t crc = 0;
#if defined(MORVELTA_FOLDED_CRC)
    if (length >= kFoldedFrom && CanFold()) {
        const size_t blocks = length / 16;
        crc = ~FoldBlocks(~crc, data, blocks);
        data += 16 * blocks;
        length -= 16 * blocks;
    }
#endif
    return TableCrc(crc, data, length);
}
