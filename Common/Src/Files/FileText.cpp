// The text encoding: values printed with fixed formats, blank-separated inside groups and one a line
// outside them; lines end in CR LF on disk and any of CR, LF, CR LF or LF CR ends a line on reading.
#include "Files/FileValueState.h"
#include "Files/FileValues.h"
#include "Files/RecordValues.h"
#include "Files/TextDigits.h"
#include "Foundation/WideText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Characters are read and printed eight at a time where they can be: a real's decimals are mostly 16
// or 8 digits, its blanks as many, and a step per character is what reading and printing them costs
// most.
using text_digits::EightCharacters;
using text_digits::ExactQuotient;
using text_digits::kEightAtOnce;
using text_digits::kPowersOfTenWhole;
using text_digits::LeadingDigits;
using text_digits::NumberOfEightDigits;

// The first CR or LF in [p, limit), or limit: sixteen or eight characters a step where they lie ahead,
// as label and value lines are mostly longer than a few characters.
[[gnu::always_inline]] inline const char* FindLineEnd(const char* p, const char* limit) {
#if defined(__SSE2__)
    // Sixteen a step where the machine compares them at once: the rest of a value line and a label line
    // mostly end within their first sixteen.
    const __m128i crs = _mm_set1_epi8('\r');
    const __m128i lfs = _mm_set1_epi8('\n');
    for (; limit - p >= 16; p += 16) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int found =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chars, crs), _mm_cmpeq_epi8(chars, lfs)));
        if (found != 0)
            return p + __builtin_ctz(static_cast<unsigned>(found));
    }
    // Fewer than sixteen are left only at the buffer's end: one a step.
#else
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    for (; kEightAtOnce && limit - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const uint64_t cr = word ^ (kOnes * '\r');
        const uint64_t lf = word ^ (kOnes * '\n');
        // A high bit for each zero byte of either, and perhaps for a byte above one: the lowest is exact.
        const uint64_t found = ((cr - kOnes) & ~cr & kHighs) | ((lf - kOnes) & ~lf & kHighs);
        if (found != 0)
            return p + __builtin_ctzll(found) / 8;
    }
#endif
    while (p < limit && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// The first character in [p, limit) that is no blank (0x20), or limit: sixteen or eight a step, as reals
// stand behind runs of blanks that right-align them.
[[gnu::always_inline]] inline const char* SkipSpaces(const char* p, const char* limit) {
#if defined(__SSE2__)
    const __m128i blanks = _mm_set1_epi8(' ');
    for (; limit - p >= 16; p += 16) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int others = _mm_movemask_epi8(_mm_cmpeq_epi8(chars, blanks)) ^ 0xFFFF;
        if (others != 0)
            return p + __builtin_ctz(static_cast<unsigned>(others));
    }
#else
    for (; kEightAtOnce && limit - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const uint64_t others = word ^ 0x2020202020202020u;
        if (others != 0)
            return p + __builtin_ctzll(others) / 8;
    }
#endif
    while (p < limit && *p == ' ')
        ++p;
    return p;
}

#if defined(__SSE2__)
// Where CR and LF stand among the sixteen characters at `p`: a bit each, the first character's the lowest.
[[gnu::always_inline]] inline void LineEndsAmongSixteen(const char* p, unsigned& cr, unsigned& lf) {
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    cr = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, _mm_set1_epi8('\r'))));
    lf = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, _mm_set1_epi8('\n'))));
}
#endif

// The lines one at a time: their ends found by the search for a line end.
const char* SkipTextLinesOneByOne(const char* p, const char* limit, int lines) {
    for (int i = 0; i < lines; ++i) {
        p = FindLineEnd(p, limit);
        if (p + 1 >= limit)
            return nullptr;
        const char pair = *p == '\r' ? '\n' : '\r';
        p += p[1] == pair ? 2 : 1;
    }
    return p;
}

} // namespace

const char* SkipTextLines(const char* p, const char* limit, int lines) {
    if (!p || p >= limit)
        return nullptr;
#if defined(__SSE2__)
    // Sixteen characters a step, and every line end among them told from the same two comparisons:
    // reading each line's end character back from memory before looking for the next line would make
    // every line wait for the one before it. A group's bracket is two short lines, mostly in one step.
    while (lines > 0 && limit - p >= 16) {
        unsigned cr = 0;
        unsigned lf = 0;
        LineEndsAmongSixteen(p, cr, lf);
        unsigned from = 0; // where the current line goes on within the sixteen
        for (;;) {
            const unsigned ends = (cr | lf) & (0xFFFFu << from);
            if (ends == 0) {
                from = 16;
                break;
            }
            const auto at = static_cast<unsigned>(__builtin_ctz(ends));
            if (at == 15) {
                // The character that may pair with it lies behind the sixteen.
                p += at;
                return SkipTextLinesOneByOne(p, limit, lines);
            }
            // CR LF and LF CR end a line together.
            const unsigned pair = (cr >> at) & 1u ? lf : cr;
            from = at + 1 + ((pair >> (at + 1)) & 1u);
            if (--lines == 0 || from >= 16)
                break;
        }
        p += from;
    }
#endif
    return SkipTextLinesOneByOne(p, limit, lines);
}

namespace {

// The rest of the line behind a group's last value as the writer leaves it, nothing or the value's
// separator, and the line end: where the next line starts, or null for any other rest.
const char* BehindRestOfLine(const char* p, const char* limit) {
    if (limit - p >= 3) {
        if (p[0] == '\r' && p[1] == '\n')
            return p + 2;
        if (p[0] == ' ' && p[1] == '\r' && p[2] == '\n')
            return p + 3;
    }
    return nullptr;
}

} // namespace

const char* SkipGroupStartLines(const char* p, const char* limit) {
    const char* label = BehindRestOfLine(p, limit);
#if defined(__SSE2__)
    // The label line mostly ends in CR LF within its first 32 characters, with no other line end before.
    if (label && limit - label >= 32) {
        unsigned firstCr = 0, firstLf = 0, secondCr = 0, secondLf = 0;
        LineEndsAmongSixteen(label, firstCr, firstLf);
        LineEndsAmongSixteen(label + 16, secondCr, secondLf);
        const uint32_t cr = firstCr | secondCr << 16;
        const uint32_t lf = firstLf | secondLf << 16;
        const uint32_t ends = cr | lf;
        if (ends != 0) {
            const auto at = static_cast<unsigned>(__builtin_ctz(ends));
            if (at < 31 && ((cr >> at) & 1u) != 0 && ((lf >> (at + 1)) & 1u) != 0)
                return label + at + 2;
        }
    }
#endif
    if (label)
        return SkipTextLines(label, limit, 1);
    return SkipTextLines(p, limit, 2);
}

const char* SkipGroupEndLines(const char* p, const char* limit, unsigned depth) {
#if defined(__SSE2__)
    // The end line is the indent of the depth the group opened at, "#" and CR LF: where it ends follows
    // from the depth, and its characters only confirm it.
    const unsigned at = 2 * (depth > 0 ? depth - 1 : 0) + 1; // its CR
    const char* line = BehindRestOfLine(p, limit);
    if (line && at + 1 < 16 && limit - line >= 16) {
        unsigned cr = 0;
        unsigned lf = 0;
        LineEndsAmongSixteen(line, cr, lf);
        if (((cr | lf) & ((1u << at) - 1)) == 0 && ((cr >> at) & 1u) != 0 && ((lf >> (at + 1)) & 1u) != 0)
            return line + at + 2;
    }
#else
    (void)depth;
#endif
    return SkipTextLines(p, limit, 2);
}

namespace file_values {

uint16_t gTextDepth = 0;
int gPendingBlanks = 0;

bool SkipLinesInBuffer(std::FILE* file, int lines) {
#if defined(__GLIBC__)
    if (!file || AtEnd(file))
        return false;
    const char* p = SkipTextLines(file->_IO_read_ptr, file->_IO_read_end, lines);
    if (!p)
        return false;
    file->_IO_read_ptr = const_cast<char*>(p);
    gPendingBlanks = 0;
    return true;
#else
    (void)file;
    (void)lines;
    return false;
#endif
}

} // namespace file_values

using file_values::AtEnd;
using file_values::GetChar;
using file_values::gPendingBlanks;
using file_values::gTextDepth;
using file_values::NoteReadFailure;
using file_values::PutChar;
using file_values::PutUpTo;
using file_values::RoomInBuffer;
using file_values::WriteStream;

namespace {

// Values outside groups stand one a line. The widest value line, a double printed "%26.16f", needs
// some 330 characters; longer lines are not the format's and are cut.
constexpr int kValueLineSize = 400;
// Hexadecimal lines hold 80 digits; a damaged longer line is cut.
constexpr int kHexLineSize = 128;
constexpr int kHexBytesPerLine = 40;

void PutLineEnd(std::FILE* file) {
    PutChar('\r', file);
    PutChar('\n', file);
}

void PutBlanks(std::FILE* file, int n) {
    for (int i = 0; i < n; ++i)
        PutChar(' ', file);
}

void PutSeparator(std::FILE* file) {
    if (gTextDepth > 0)
        PutChar(' ', file);
    else
        PutLineEnd(file);
}

// A value's text right-aligned in `width` characters, then its separator.
void PutValue(std::FILE* file, const char* text, size_t length, size_t width = 0) {
    // Assembled whole, so that it goes to the stream in one step.
    char field[64];
    const size_t blanks = length < width ? width - length : 0;
    if (blanks + length + 2 > sizeof field) {
        PutBlanks(file, static_cast<int>(blanks));
        WriteStream(text, length, file);
        PutSeparator(file);
        return;
    }
    std::memset(field, ' ', blanks);
    std::memcpy(field + blanks, text, length);
    size_t n = blanks + length;
    if (gTextDepth > 0) {
        field[n++] = ' ';
    } else {
        field[n++] = '\r';
        field[n++] = '\n';
    }
    WriteStream(field, n, file);
}

// Ends a value printed in place at `end` with its separator and hands the characters to the stream.
void EndInBuffer(std::FILE* file, char* end) {
    if (gTextDepth > 0) {
        *end++ = ' ';
    } else {
        *end++ = '\r';
        *end++ = '\n';
    }
    PutUpTo(file, end);
}

// From the value's length in bits: log10(2) is about 1233 / 4096.
int DecimalDigits(uint64_t value) {
    const uint64_t nonZero = value | 1;
    const int estimate = ((64 - __builtin_clzll(nonZero)) * 1233) >> 12;
    return estimate + 1 - (nonZero < kPowersOfTenWhole[estimate]);
}

// The eight decimal digits of a value below 10^8 as characters, the first in the lowest byte: its halves
// of four digits, their halves of two and those digits each, split in the lanes of one word at once.
uint64_t EightDigitCharacters(uint32_t value) {
    const uint64_t fours = value / 10000 | uint64_t{value % 10000} << 32;
    const uint64_t highPairs = ((fours * 10486) >> 20) & 0x0000007F0000007Fu;
    const uint64_t pairs = (fours - highPairs * 100) << 16 | highPairs;
    const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Fu;
    return ((pairs - tens * 10) << 8 | tens) + 0x3030303030303030u;
}

// The `count` lowest decimal digits of value at `out`, zeros in front, two at a time.
void PutDigits(char* out, uint64_t value, int count) {
    static constexpr auto kPairs = [] {
        std::array<char, 200> pairs{};
        for (int i = 0; i < 100; ++i) {
            pairs[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
            pairs[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
        }
        return pairs;
    }();
    int i = count;
    for (; i >= 2; value /= 100) {
        i -= 2;
        std::memcpy(out + i, &kPairs[static_cast<size_t>(2 * (value % 100))], 2);
    }
    if (i == 1)
        out[0] = static_cast<char>('0' + value % 10);
}

// The whole part of a real at `out`, `count` digits. One below 10^8 goes in as one word of eight bytes,
// its digits first: the bytes behind them are covered by what follows, and the room asked of the buffer
// has them.
void PutWholeDigits(char* out, uint64_t value, int count) {
    if (value < 10) {
        *out = static_cast<char>('0' + value);
        return;
    }
    if (kEightAtOnce && value < 100000000) {
        const uint64_t word = EightDigitCharacters(static_cast<uint32_t>(value)) >> (8 * (8 - count));
        std::memcpy(out, &word, sizeof word);
        return;
    }
    PutDigits(out, value, count);
}

// The `Precision` decimals of a real at `out`: 8 or 16 digits, a word of eight each.
template <int Precision>
void PutDecimals(char* out, uint64_t value) {
    static_assert(Precision == 8 || Precision == 16, "the widths of the file's reals");
    if constexpr (!kEightAtOnce) {
        PutDigits(out, value, Precision);
    } else if constexpr (Precision == 8) {
        const uint64_t word = EightDigitCharacters(static_cast<uint32_t>(value));
        std::memcpy(out, &word, sizeof word);
    } else {
        // Reals with few binary places (and whole ones) have no digits past the eighth decimal.
        constexpr uint64_t kEightZeros = 0x3030303030303030u;
        const auto lowDigits = static_cast<uint32_t>(value % 100000000);
        const uint64_t high =
            value < 100000000 ? kEightZeros : EightDigitCharacters(static_cast<uint32_t>(value / 100000000));
        const uint64_t low = lowDigits == 0 ? kEightZeros : EightDigitCharacters(lowDigits);
        std::memcpy(out, &high, sizeof high);
        std::memcpy(out + 8, &low, sizeof low);
    }
}

// A real's digits assembled apart and written whole, where the stream's buffer has no room for them;
// rare, so kept out of the way of the usual path.
[[gnu::noinline]] void PutFixedAssembled(std::FILE* file, bool negative, uint64_t wholeUnits, int wholeDigits,
                                         uint64_t fraction, int precision, int width) {
    char text[48];
    char* p = text;
    if (negative)
        *p++ = '-';
    PutDigits(p, wholeUnits, wholeDigits);
    p += wholeDigits;
    *p++ = '.';
    PutDigits(p, fraction, precision);
    p += precision;
    PutValue(file, text, static_cast<size_t>(p - text), static_cast<size_t>(width));
}

// The fields of the reals printed last, by their bits, a table for each precision: a drawing's records
// print the same few reals over and over (line widths and scales, zero coordinates), and copying a field
// printed before costs a fraction of working out its digits again. Every slot starts with the field of
// +0.0, whose bits are 0, so that each one holds a real's field from the start; each thread has its own.
template <int Precision>
constexpr int kPrintedWidth = Precision == 8 ? text_digits::kFloatFieldWidth : text_digits::kDoubleFieldWidth;
constexpr size_t kPrintedFieldSize = 32;
constexpr int kPrintedSlotBits = 6;

struct PrintedField {
    uint64_t bits;
    char text[kPrintedFieldSize];
};
using PrintedFields = std::array<PrintedField, size_t{1} << kPrintedSlotBits>;

template <int Precision>
constexpr PrintedFields FieldsOfZero() {
    static_assert(kPrintedWidth<Precision> + 2 <= static_cast<int>(kPrintedFieldSize));
    PrintedField zero{};
    constexpr int point = kPrintedWidth<Precision> - Precision - 1;
    for (size_t i = 0; i < kPrintedFieldSize; ++i)
        zero.text[i] = ' ';
    zero.text[point - 1] = '0';
    zero.text[point] = '.';
    for (int i = 1; i <= Precision; ++i)
        zero.text[point + i] = '0';
    PrintedFields fields{};
    for (PrintedField& field : fields)
        field = zero;
    return fields;
}

template <int Precision>
thread_local PrintedFields tPrintedFields = FieldsOfZero<Precision>();

template <int Precision>
PrintedField& PrintedSlot(uint64_t bits) {
    return tPrintedFields<Precision>[static_cast<size_t>((bits * 0x9E3779B97F4A7C15u) >>
                                                         (64 - kPrintedSlotBits))];
}

// "%.<Precision>f" of a finite real below 2^63 from its bits: it is significand / 2^shift exactly, so its
// whole part and its fraction times 10^Precision come from integer arithmetic, and the fraction's digits
// are rounded half to even as the C library rounds them, from the exact remainder. False for reals
// beyond (and where 128-bit integers are not to be had), which go to the general conversion.
template <int Precision>
bool PutFixedExact(std::FILE* file, double value, int width) {
#if defined(__SIZEOF_INT128__)
    using Wide = unsigned __int128;
    constexpr uint64_t kScale = Precision == 8 ? uint64_t{100000000} : uint64_t{10000000000000000};
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t significand = bits & ((uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF)
        return false; // an infinity or NaN
    int shift = 1074; // below 2^-1022 the significand has no hidden bit
    if (exponent != 0) {
        significand |= uint64_t{1} << 52;
        shift = 1075 - exponent;
    }
    uint64_t wholeUnits = 0;
    uint64_t fraction = 0; // in units of 10^-Precision
    if (shift <= 0) {
        if (shift < -10)
            return false; // 2^63 or more
        wholeUnits = significand << -shift;
    } else {
        uint64_t belowOne = significand;
        if (shift < 64) {
            wholeUnits = significand >> shift;
            belowOne = significand & ((uint64_t{1} << shift) - 1);
        }
        // Divided by 2^128 or more, the scaled fraction (below 2^107) is less than half a unit: it
        // rounds to 0.
        if (shift < 128) {
            const Wide scaled = Wide{belowOne} * kScale;
            const Wide half = Wide{1} << (shift - 1);
            fraction = static_cast<uint64_t>(scaled >> shift);
            const Wide rest = scaled & ((half << 1) - 1);
            if (rest > half || (rest == half && (fraction & 1) != 0))
                ++fraction;
            if (fraction == kScale) {
                fraction = 0;
                ++wholeUnits;
            }
        }
    }
    // A whole part of up to eight digits in a field of the file's widths fills it exactly, its point at
    // the same place whatever the digits: the whole part goes in as one word of eight digits, its leading
    // zeros turned into blanks, and no count of its digits holds up where the characters go.
    const int point = width - Precision - 1;
    if (kEightAtOnce && wholeUnits < 100000000 && point >= 9) {
        if (char* out = RoomInBuffer(file, std::max(static_cast<size_t>(width) + 2, kPrintedFieldSize))) {
            uint64_t word = EightDigitCharacters(static_cast<uint32_t>(wholeUnits));
            // The last digit is kept even for a whole part of 0.
            const int zeros = __builtin_ctzll((word - 0x3030303030303030u) | uint64_t{1} << 56) / 8;
            word -= 0x1010101010101010u & ((uint64_t{1} << (8 * zeros)) - 1);
            // The same characters go to the stream and to the real's slot, rather than being read back
            // from the stream while they are still being stored.
            const auto put = [&](char* at) {
                std::memset(at, ' ', static_cast<size_t>(point - 8));
                char* whole = at + point - 8;
                std::memcpy(whole, &word, sizeof word);
                if (negative)
                    whole[zeros - 1] = '-';
                at[point] = '.';
                PutDecimals<Precision>(at + point + 1, fraction);
            };
            put(out);
            if (width == kPrintedWidth<Precision>) {
                PrintedField& slot = PrintedSlot<Precision>(bits);
                slot.bits = bits;
                put(slot.text);
            }
            EndInBuffer(file, out + width);
            return true;
        }
    }
    const int wholeDigits = DecimalDigits(wholeUnits);
    const int length = negative + wholeDigits + 1 + Precision;
    const int blanks = length < width ? width - length : 0;
    // The blanks in front of a value of the usual widths go in as one block of fixed size, which the
    // digits then partly cover.
    constexpr size_t kBlankBlock = 32;
    const auto field = static_cast<size_t>(blanks + length);
    if (char* out = RoomInBuffer(file, std::max(field + 2, kBlankBlock) + 8)) {
        if (field <= kBlankBlock)
            std::memcpy(out, "                                ", kBlankBlock);
        else
            std::memset(out, ' ', static_cast<size_t>(blanks));
        char* p = out + blanks;
        if (negative)
            *p++ = '-';
        PutWholeDigits(p, wholeUnits, wholeDigits);
        p += wholeDigits;
        *p++ = '.';
        PutDecimals<Precision>(p, fraction);
        EndInBuffer(file, p + Precision);
        return true;
    }
    PutFixedAssembled(file, negative, wholeUnits, wholeDigits, fraction, Precision, width);
    return true;
#else
    (void)file;
    (void)value;
    (void)width;
    return false;
#endif
}

// "%<width>.<precision>f" of a real that PutFixedExact leaves. The exact decimal digits, rounded half to
// even as the C library rounds them, come from the standard conversion; only what it does not print
// (infinities and NaNs, which no drawing holds) is left to the C library's own formatting.
[[gnu::noinline]] void PutFixedConverted(std::FILE* file, double value, int width, int precision) {
    char text[400];
    if (std::isfinite(value)) {
        const std::to_chars_result done =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, precision);
        if (done.ec == std::errc()) {
            PutValue(file, text, static_cast<size_t>(done.ptr - text), static_cast<size_t>(width));
            return;
        }
    }
    const int length = std::snprintf(text, sizeof text, "%*.*f", width, precision, value);
    PutValue(file, text, length > 0 ? static_cast<size_t>(length) : 0);
}

// "%<width>.<Precision>f" of a real: from its bits where they allow, else converted.
template <int Precision>
void PutFixed(std::FILE* file, double value, int width) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (width == kPrintedWidth<Precision>) {
        const PrintedField& slot = PrintedSlot<Precision>(bits);
        char* out = slot.bits == bits ? RoomInBuffer(file, kPrintedFieldSize) : nullptr;
        if (out) {
            std::memcpy(out, slot.text, kPrintedFieldSize);
            EndInBuffer(file, out + width);
            return;
        }
    }
    if (!PutFixedExact<Precision>(file, value, width))
        PutFixedConverted(file, value, width, Precision);
}

void PutInteger(std::FILE* file, long long value) {
    if (char* out = RoomInBuffer(file, 24)) {
        // Most of a drawing's integers are flags and counts of one digit.
        if (static_cast<unsigned long long>(value) < 10) {
            *out = static_cast<char>('0' + value);
            EndInBuffer(file, out + 1);
            return;
        }
        EndInBuffer(file, std::to_chars(out, out + 22, value).ptr);
        return;
    }
    char text[24];
    const std::to_chars_result done = std::to_chars(text, text + sizeof text, value);
    PutValue(file, text, static_cast<size_t>(done.ptr - text));
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Characters above 255 have no byte in the text encoding.
char ByteOf(char16_t c) {
    return c <= 0xFF ? static_cast<char>(c) : '?';
}

template <typename Char>
Char CharOfByte(int byte) {
    return static_cast<Char>(static_cast<uint8_t>(byte));
}

// Reads one line into buffer (n + 1 long); the number of characters stored, or -1 when nothing could be
// read. Characters past n are dropped, and `cut` (when given) says whether any were.
template <typename Char>
int ReadLine(std::FILE* file, Char* buffer, int n, bool* cut = nullptr) {
    if (cut)
        *cut = false;
    if (!file || !buffer)
        return -1;
    if (n < 0)
        n = 0;
    if (AtEnd(file)) {
        buffer[0] = 0;
        return -1;
    }
#if defined(__GLIBC__)
    // A line whose end, with the character after it, lies in the stream's buffer is taken from there.
    if (file->_IO_read_ptr < file->_IO_read_end) {
        const char* text = file->_IO_read_ptr;
        const char* limit = file->_IO_read_end;
        const char* end = FindLineEnd(text, limit);
        if (end + 1 < limit) {
            const auto length = static_cast<int>(end - text);
            const int kept = length < n ? length : n;
            for (int i = 0; i < kept; ++i)
                buffer[i] = CharOfByte<Char>(static_cast<unsigned char>(text[i]));
            buffer[kept] = 0;
            if (cut)
                *cut = length > n;
            const char pair = *end == '\r' ? '\n' : '\r';
            file->_IO_read_ptr = const_cast<char*>(end + (end[1] == pair ? 2 : 1));
            return kept;
        }
    }
#endif
    int stored = 0;
    bool readAny = false;
    for (;;) {
        const int c = GetChar(file);
        if (c == EOF) {
            if (!readAny) {
                buffer[0] = 0;
                return -1;
            }
            // A last line without its line end is still a line: clear the end-of-file mark so that it
            // keeps meaning "a read came up short".
            if (!std::ferror(file))
                std::clearerr(file);
            break;
        }
        readAny = true;
        if (c == '\r' || c == '\n') {
            const int pair = c == '\r' ? '\n' : '\r';
            const int next = GetChar(file);
            if (next != pair && next != EOF)
                std::ungetc(next, file);
            if (next == EOF && !std::ferror(file))
                std::clearerr(file);
            break;
        }
        if (stored < n)
            buffer[stored++] = CharOfByte<Char>(c);
        else if (cut)
            *cut = true;
    }
    buffer[stored] = 0;
    return stored;
}

void SkipPendingBlanks(std::FILE* file) {
    for (int i = 0; i < gPendingBlanks; ++i) {
        const int c = GetChar(file);
        if (c != ' ') {
            if (c != EOF)
                std::ungetc(c, file);
            else if (!std::ferror(file))
                std::clearerr(file); // nothing was asked of the file yet
            break;
        }
    }
    gPendingBlanks = 0;
}

// The value of a hexadecimal digit of either case, or -1 for any other character: one look-up, as
// references are eight digits each.
int HexDigit(int c) {
    static constexpr auto kValues = [] {
        std::array<int8_t, 256> values{};
        for (int i = 0; i < 256; ++i)
            values[static_cast<size_t>(i)] = -1;
        for (int i = 0; i < 10; ++i)
            values[static_cast<size_t>('0' + i)] = static_cast<int8_t>(i);
        for (int i = 0; i < 6; ++i) {
            values[static_cast<size_t>('A' + i)] = static_cast<int8_t>(10 + i);
            values[static_cast<size_t>('a' + i)] = static_cast<int8_t>(10 + i);
        }
        return values;
    }();
    return kValues[static_cast<unsigned char>(c)];
}

// The values the writers print: "-"? digits ("." digits)? for reals, "-"? digits for integers, hexadecimal
// digits for references. They are converted without the C library's scan, to the same value (every
// conversion rounds correctly); anything else is left to the scan, which decides what it means.
enum class Token { Integer, Hex, Real };

using text_digits::IsBlank;
using text_digits::IsDigit;

// The decimals from `p` up to the first character that is no digit (or `end`) added to the integer
// `digits`, the zeros that end them left out, so that "2.5000000000000000" makes 25 with one decimal:
// the digits that make it are counted in `kept` (99 once more than 19 would), and the decimals among
// them in `decimals`. The end of the digits.
[[gnu::always_inline]] inline const char* TakeDecimals(const char* p, const char* end, uint64_t& digits,
                                                       int& kept, int& decimals) {
    int zeros = 0; // read, but not yet in `digits`
    const auto take = [&](uint64_t number, int count) {
        if (kept + zeros + count > 19) {
            kept = 99;
            return;
        }
        digits = digits * kPowersOfTenWhole[zeros + count] + number;
        kept += zeros + count;
        decimals += zeros + count;
        zeros = 0;
    };
    if constexpr (kEightAtOnce) {
        while (end - p >= 8) {
            const uint64_t word = EightCharacters(p);
            if (text_digits::NonDigitBytes(word) != 0)
                break;
            const uint64_t values = word - 0x3030303030303030u;
            p += 8;
            if (values == 0) {
                zeros += 8;
                continue;
            }
            // The zeros at the end lie in the highest bytes; moved out, the digits before them stand
            // last.
            const int ending = __builtin_clzll(values) / 8;
            take(NumberOfEightDigits(values << (8 * ending)), 8 - ending);
            zeros = ending;
        }
    }
    for (; p < end && IsDigit(*p); ++p) {
        if (*p == '0')
            ++zeros;
        else
            take(static_cast<uint64_t>(*p - '0'), 1);
    }
    return p;
}

// A real in the form the writer prints, a few whole digits and exactly 8 or 16 decimals (floats and
// doubles), in straight steps: the whole digits and the decimals eight at a time, the zeros that end the
// decimals dropped by where the first of them stands, so that "2.5000000000000000" makes 25 with one
// decimal. When those digits make an integer the type holds exactly, with a power of ten behind the point
// that it holds exactly too, the value is one division of the two, which rounds correctly. The end of
// the decimals, or null to leave the real to the general reading.
template <typename T>
[[gnu::always_inline]] inline const char* ParseFixedDecimals(const char* p, const char* end, bool negative,
                                                             T& value) {
    constexpr int kDecimals = std::is_same_v<T, double> ? 16 : 8;
    if (end - p < 8 + 1 + kDecimals + 1)
        return nullptr;
    uint64_t whole = 0;
    const int n = LeadingDigits(p, whole);
    if (n == 0 || n == 8 || p[n] != '.')
        return nullptr;
    const char* decimals = p + n + 1;
    uint64_t fraction = 0;
    int kept = 0;
    if (!text_digits::FixedDecimals<kDecimals>(decimals, fraction, kept) || IsDigit(decimals[kDecimals]))
        return nullptr;
    // Up to 19 digits in all cannot overflow the integer they make.
    if (n + kept > 19 || !ExactQuotient(whole * kPowersOfTenWhole[kept] + fraction, kept, negative, value))
        return nullptr;
    return decimals + kDecimals;
}

// The written value at `text` (before `end`) converted in one reading of its characters: the end of its
// characters, or null when they are not the written form of a value, or not one the type holds, which
// are left to the general reading. Every conversion rounds correctly, as the C library's scan does, so
// every way of converting gives the same value. A real whose digits, once the zeros that end its
// decimals are dropped, make an integer that the type holds exactly, with a power of ten behind the point
// that it holds exactly too, is one division of the two, which rounds correctly; most written reals are
// of this kind. Others go to the standard conversion.
template <typename T>
[[gnu::always_inline]] inline const char* ParseWritten(const char* text, const char* end, Token kind,
                                                       T& value) {
    const char* p = text;
    if constexpr (std::is_integral_v<T>) {
        if (kind == Token::Hex) {
            if constexpr (kEightAtOnce) {
                // A reference as the writer puts it, eight digits of either case and then no digit, is
                // told and converted eight characters at once.
                if (end - p >= 9 && HexDigit(static_cast<unsigned char>(p[8])) < 0) {
                    uint32_t eight = 0;
                    if (text_digits::EightHexDigits(EightCharacters(p), eight)) {
                        value = static_cast<T>(eight);
                        return p + 8;
                    }
                }
            }
            uint64_t digits = 0;
            for (int digit; p < end && (digit = HexDigit(static_cast<unsigned char>(*p))) >= 0; ++p)
                digits = digits * 16 + static_cast<uint64_t>(digit);
            const auto n = p - text;
            if (n == 0)
                return nullptr;
            if (n <= 16) {
                value = static_cast<T>(digits);
                return p;
            }
            const std::from_chars_result done = std::from_chars(text, p, value, 16);
            return done.ec == std::errc() && done.ptr == p ? p : nullptr;
        }
    }
    const bool negative = p < end && *p == '-';
    p += negative;
    const char* whole = p;
    if constexpr (std::is_floating_point_v<T>) {
        if constexpr (kEightAtOnce) {
            if (const char* after = ParseFixedDecimals(p, end, negative, value))
                return after;
        }
        uint64_t digits = 0;
        int kept = 0;
        int decimals = 0;
        // The whole part is mostly a few digits: in one step where eight characters lie ahead, else one
        // step each.
        const int n = kEightAtOnce && end - p >= 8 ? LeadingDigits(p, digits) : 0;
        if (n > 0 && n < 8) {
            p += n;
        } else {
            for (digits = 0; p < end && IsDigit(*p); ++p)
                digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        }
        if (p == whole)
            return nullptr;
        kept = p - whole <= 19 ? static_cast<int>(p - whole) : 99;
        if (p < end && *p == '.') {
            const char* fraction = ++p;
            p = TakeDecimals(p, end, digits, kept, decimals);
            if (p == fraction)
                return nullptr;
        }
        if (kept <= 19 && ExactQuotient(digits, decimals, negative, value))
            return p;
        const std::from_chars_result done = std::from_chars(text, p, value, std::chars_format::fixed);
        return done.ec == std::errc() && done.ptr == p ? p : nullptr;
    } else {
        if (kEightAtOnce && end - p >= 8) {
            uint64_t digits = 0;
            const int n = LeadingDigits(p, digits);
            if (n > 0 && n < 8) {
                const auto magnitude = static_cast<T>(digits);
                value = negative ? -magnitude : magnitude;
                return p + n;
            }
        }
        uint64_t digits = 0;
        for (; p < end && IsDigit(*p); ++p)
            digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        if (p == whole)
            return nullptr;
        // Up to 18 digits cannot overflow a 64-bit integer.
        if (p - whole <= 18) {
            const auto magnitude = static_cast<T>(digits);
            value = negative ? -magnitude : magnitude;
            return p;
        }
        const std::from_chars_result done = std::from_chars(text, p, value, 10);
        return done.ec == std::errc() && done.ptr == p ? p : nullptr;
    }
}

// The written value at `text` that ends before `end` at a blank (or the line's end): its value, or false
// to leave it to the scan.
template <typename T>
bool ConvertWritten(const char* text, const char* end, Token kind, T& value) {
    const char* after = ParseWritten(text, end, kind, value);
    return after && (after == end || IsBlank(*after));
}

// A value inside a group at `p`, where no blank stands: its written form and the blank that ends it, in
// [p, end). The end of its characters, or null when it does not lie there whole in that form (it may go
// on behind `end`, or be for the scan to decide).
template <typename T>
[[gnu::always_inline]] inline const char* GroupValueAt(const char* p, const char* end, Token kind, T& value) {
    // Most integers in groups are flags of one digit.
    if constexpr (std::is_integral_v<T>) {
        if (kind == Token::Integer && end - p >= 2 && IsDigit(p[0]) && p[1] == ' ') {
            value = static_cast<T>(p[0] - '0');
            return p + 1;
        }
    }
    const char* after = ParseWritten(p, end, kind, value);
    return after && after < end && IsBlank(*after) ? after : nullptr;
}

// A value outside groups at the start of its line, as the writer puts it: blanks, the value, the line
// end, and the character behind it that may pair with it, all in [start, limit). The position behind
// the line end, or null when the line does not lie there whole in that form.
template <typename T>
[[gnu::always_inline]] inline const char* LineValueAt(const char* start, const char* limit, Token kind,
                                                      T& value) {
    const char* p = SkipSpaces(start, limit);
    while (p < limit && (*p == ' ' || *p == '\t'))
        ++p;
    p = ParseWritten(p, limit, kind, value);
    if (!p || p + 1 >= limit || (*p != '\r' && *p != '\n') || p - start > kValueLineSize)
        return nullptr;
    const char pair = *p == '\r' ? '\n' : '\r';
    return p + (p[1] == pair ? 2 : 1);
}

// A value at `p` inside a group (behind the blanks before it) or outside groups (its whole line).
template <typename T>
const char* ValueAhead(const char* p, const char* end, bool inGroup, Token kind, T& value) {
    if (!inGroup)
        return LineValueAt(p, end, kind, value);
    for (;;) {
        p = SkipSpaces(p, end);
        if (p >= end)
            return nullptr;
        if (!IsBlank(*p))
            break;
        ++p;
    }
    return GroupValueAt(p, end, kind, value);
}

// A real as the writer prints it, right-aligned in its field of `Width` characters: inside a group behind
// the separator of the value before it (or first on its line behind no indent) and with its own behind it,
// outside groups followed by CR LF. Where the real ends is then known before its characters are looked
// at, so the reading of the next value need not wait for them; the characters only confirm it, and a
// real in any other form goes to the general reading, which would read this one to the same value and
// end.
template <typename T, int Width>
const char* RealAhead(const char* p, const char* end, bool inGroup, T& value) {
    if (const char* after = text_digits::FieldRealAhead<T, Width>(p, end, inGroup, value))
        return after;
    return ValueAhead(p, end, inGroup, Token::Real, value);
}

#if defined(__GLIBC__)
// Inside a group, a value is taken from the stream's buffer when it lies there whole, with the blank that
// ends it: the blanks in front of it are skipped, as the scan skips them.
template <typename T>
[[gnu::always_inline]] inline bool ScanFromBuffer(std::FILE* file, Token kind, T& value) {
    // Moved on in a local, which stores of characters elsewhere cannot touch, and handed back.
    char* p = file->_IO_read_ptr;
    const char* end = file->_IO_read_end;
    for (;;) {
        p = const_cast<char*>(SkipSpaces(p, end));
        if (p >= end) {
            // The buffer's next fill; its first character is put back where it stood.
            file->_IO_read_ptr = p;
            if (GetChar(file) == EOF)
                return false;
            p = --file->_IO_read_ptr;
            end = file->_IO_read_end;
        }
        if (!IsBlank(*p))
            break;
        ++p;
    }
    file->_IO_read_ptr = p;
    const char* after = GroupValueAt(p, end, kind, value);
    if (!after)
        return false;
    file->_IO_read_ptr = const_cast<char*>(after);
    return true;
}

// Outside groups, a value is taken from the stream's buffer when its line lies there whole, as the writer
// puts it: blanks, the value, the line end.
template <typename T>
[[gnu::always_inline]] inline bool ScanLineFromBuffer(std::FILE* file, Token kind, T& value) {
    if (AtEnd(file))
        return false;
    const char* after = LineValueAt(file->_IO_read_ptr, file->_IO_read_end, kind, value);
    if (!after)
        return false;
    file->_IO_read_ptr = const_cast<char*>(after);
    return true;
}
#else
// Without the stream's buffer at hand, every value goes through the general reading.
template <typename T>
bool ScanFromBuffer(std::FILE*, Token, T&) {
    return false;
}
template <typename T>
bool ScanLineFromBuffer(std::FILE*, Token, T&) {
    return false;
}
#endif

// A value that does not lie whole in the stream's buffer in its written form: outside groups its own line
// is read, inside groups the C library scans it. A value that does not scan is 0.
template <typename T>
[[gnu::noinline]] T ScanValueSlowly(std::FILE* file, const char* format, Token kind) {
    T value{};
    int scanned = 0;
    if (gTextDepth == 0) {
        char line[kValueLineSize + 1];
        bool cut = false;
        const int length = ReadLine(file, line, kValueLineSize, &cut);
        if (length >= 0 && !cut) {
            const char* text = line;
            while (IsBlank(*text))
                ++text;
            scanned =
                ConvertWritten(text, line + length, kind, value) ? 1 : std::sscanf(line, format, &value);
        }
    } else {
        scanned = std::fscanf(file, format, &value);
        // A number that ends the file has been read whole; only a scan that got nothing is short.
        if (scanned == 1 && std::feof(file) && !std::ferror(file))
            std::clearerr(file);
        gPendingBlanks = 1;
    }
    if (scanned != 1) {
        NoteReadFailure();
        return T{};
    }
    return value;
}

// Scans one value: outside groups from its own line, inside groups straight from the stream, where blanks
// and line ends between values are skipped. The value lies in the stream's buffer almost always.
template <typename T>
[[gnu::noinline]] T ScanValueFromStream(std::FILE* file, const char* format, Token kind) {
    T value{};
    if (gTextDepth == 0) {
        gPendingBlanks = 0;
        if (ScanLineFromBuffer(file, kind, value))
            return value;
    } else if (ScanFromBuffer(file, kind, value)) {
        gPendingBlanks = 1;
        return value;
    }
    return ScanValueSlowly<T>(file, format, kind);
}

// Most of a drawing's integers are flags and counts of one digit: inside a group behind its separator and
// with the blank that ends it, outside groups alone on its line. Such a one is taken where it stands, in
// fewer steps than the general reading (whose registers cost more to save than the digit to read), to
// the same value and position.
template <typename T>
[[gnu::always_inline]] inline T ScanValue(std::FILE* file, const char* format, Token kind) {
    if (!file)
        return T{};
#if defined(__GLIBC__)
    if (std::is_integral_v<T> && kind == Token::Integer) {
        const char* p = file->_IO_read_ptr;
        if (file->_IO_read_end - p >= 3) {
            if (gTextDepth > 0) {
                p += *p == ' ';
                if (IsDigit(p[0]) && p[1] == ' ') {
                    file->_IO_read_ptr = const_cast<char*>(p + 1);
                    gPendingBlanks = 1;
                    return static_cast<T>(p[0] - '0');
                }
            } else if (IsDigit(p[0]) && p[1] == '\r' && p[2] == '\n' && !AtEnd(file)) {
                file->_IO_read_ptr = const_cast<char*>(p + 3);
                gPendingBlanks = 0;
                return static_cast<T>(p[0] - '0');
            } else if (kEightAtOnce && file->_IO_read_end - p >= 10) {
                // A few digits alone on their line, as an entity's code stands.
                uint64_t number = 0;
                const int n = LeadingDigits(p, number);
                if (n > 0 && n < 8 && p[n] == '\r' && p[n + 1] == '\n' && !AtEnd(file)) {
                    file->_IO_read_ptr = const_cast<char*>(p + n + 2);
                    gPendingBlanks = 0;
                    return static_cast<T>(number);
                }
            }
        }
    }
#endif
    return ScanValueFromStream<T>(file, format, kind);
}

} // namespace

const char* TextIntegerAhead(const char* p, const char* end, bool inGroup, long long& value) {
    return ValueAhead(p, end, inGroup, Token::Integer, value);
}

const char* TextReferenceAhead(const char* p, const char* end, bool inGroup, unsigned long long& value) {
    return ValueAhead(p, end, inGroup, Token::Hex, value);
}

const char* TextRealAhead(const char* p, const char* end, bool inGroup, float& value) {
    return RealAhead<float, text_digits::kFloatFieldWidth>(p, end, inGroup, value);
}

const char* TextRealAhead(const char* p, const char* end, bool inGroup, double& value) {
    return RealAhead<double, text_digits::kDoubleFieldWidth>(p, end, inGroup, value);
}

void TextCharsAhead(std::FILE* file, const char** start, const char** end, uint16_t* depth,
                    int* pendingBlanks) {
    *depth = gTextDepth;
    *pendingBlanks = gPendingBlanks;
#if defined(__GLIBC__)
    // A stream that met its end reads through the typed calls, which know what to make of it.
    if (file && !AtEnd(file) && file->_IO_read_ptr && file->_IO_read_ptr < file->_IO_read_end) {
        *start = file->_IO_read_ptr;
        *end = file->_IO_read_end;
        return;
    }
#else
    (void)file;
#endif
    *start = *end = nullptr;
}

void TakeTextCharsAhead(std::FILE* file, const char* next, uint16_t depth, int pendingBlanks) {
#if defined(__GLIBC__)
    file->_IO_read_ptr = const_cast<char*>(next);
#else
    (void)file;
    (void)next;
#endif
    gTextDepth = depth;
    gPendingBlanks = pendingBlanks;
}

bool ReadTextLine(std::FILE* file, char* buffer, int n) {
    return ReadLine(file, buffer, n) >= 0;
}

bool ReadWideTextLine(std::FILE* file, char16_t* buffer, int n) {
    return ReadLine(file, buffer, n) >= 0;
}

int ReadTextField(std::FILE* file, char* buffer, int n) {
    if (!file || !buffer)
        return -1;
    SkipPendingBlanks(file);
    return ReadLine(file, buffer, n);
}

int ReadWideTextField(std::FILE* file, char16_t* buffer, int n) {
    if (!file || !buffer)
        return -1;
    SkipPendingBlanks(file);
    return ReadLine(file, buffer, n);
}

int ReadHexBytes(std::FILE* file, void* buffer, int n) {
    if (!file || !buffer)
        return 0;
    SkipPendingBlanks(file);
    uint8_t* out = static_cast<uint8_t*>(buffer);
    int stored = 0;
    while (stored < n) {
        char line[kHexLineSize + 1];
        const int length = ReadLine(file, line, kHexLineSize);
        if (length < 0) {
            NoteReadFailure();
            break;
        }
        for (int i = 0; i < length && stored < n; i += 2) {
            const int high = HexDigit(line[i]);
            const int low = i + 1 < length ? HexDigit(line[i + 1]) : 0;
            if (high < 0 || low < 0) {
                NoteReadFailure();
                out[stored++] = 0;
            } else {
                out[stored++] = static_cast<uint8_t>(high * 16 + low);
            }
        }
    }
    // The writer ends a count that fills its last line (or a count of 0) with an empty line; take it too,
    // so that the next value starts where the writer put it.
    if (stored == n && n % kHexBytesPerLine == 0) {
        const long position = TellDrawingFile(file);
        char line[kHexLineSize + 1];
        const int length = ReadLine(file, line, kHexLineSize);
        if (length > 0 && position >= 0)
            std::fseek(file, position, SEEK_SET);
        else if (length < 0 && !std::ferror(file))
            std::clearerr(file); // a file may end right after its last hexadecimal line
    }
    return stored;
}

void PrintTextLine(std::FILE* file, const char* text, int n) {
    if (!file)
        return;
    for (int i = 0; text && i < n && text[i]; ++i)
        PutChar(static_cast<uint8_t>(text[i]), file);
    PutLineEnd(file);
}

void PrintWideTextLine(std::FILE* file, const char16_t* text, int n) {
    if (!file)
        return;
    for (int i = 0; text && i < n && text[i]; ++i)
        PutChar(static_cast<uint8_t>(ByteOf(text[i])), file);
    PutLineEnd(file);
}

void PrintHexBytes(std::FILE* file, const void* bytes, int n) {
    if (!file)
        return;
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    int i = 0;
    const auto putHex = [file](uint8_t byte) {
        PutChar(kHexDigits[byte >> 4], file);
        PutChar(kHexDigits[byte & 15], file);
    };
    if (in) {
        for (; n - i >= kHexBytesPerLine; i += kHexBytesPerLine) {
            for (int j = 0; j < kHexBytesPerLine; ++j)
                putHex(in[i + j]);
            PutLineEnd(file);
        }
        for (; i < n; ++i)
            putHex(in[i]);
    }
    PutLineEnd(file);
}

namespace {

// Group lines are indented two blanks a level; up to this many blanks go in as one block of fixed size.
constexpr size_t kIndentBlock = 16;
// Labels up to this long are copied as they are measured, in one pass.
constexpr size_t kShortLabel = 64;

// `indent` blanks at out, for an indent of up to kIndentBlock: the block's blanks past the indent are
// covered by what follows, and the room asked of the buffer has them.
char* PutIndent(char* out, size_t indent) {
    std::memcpy(out, "                ", kIndentBlock);
    return out + indent;
}

} // namespace

namespace {

// A group's opening lines at `out`, for an indent of up to kIndentBlock: line end, indent, "# ", the
// label's low bytes, line end and the indent of the values behind it. Where they end.
char* PutGroupOpening(char* out, size_t indent, const char16_t* label, size_t length) {
    *out++ = '\r';
    *out++ = '\n';
    out = PutIndent(out, indent);
    *out++ = '#';
    *out++ = ' ';
    for (size_t i = 0; i < length; ++i)
        out[i] = static_cast<char>(label[i] & 0xFF);
    out += length;
    *out++ = '\r';
    *out++ = '\n';
    return PutIndent(out, indent);
}

// A group's opening where the usual way has no room or the label is long or none: kept apart from the
// usual way, which then stays short.
[[gnu::noinline]] void PrintGroupOpenApart(std::FILE* file, const char16_t* label, size_t labelLength) {
    const size_t indent = 2 * size_t{gTextDepth};
    // Labels are 8-bit: the low byte of each character.
    if (char* out = RoomInBuffer(file, 2 * indent + labelLength + 7)) {
        *out++ = '\r';
        *out++ = '\n';
        std::memset(out, ' ', indent);
        out += indent;
        *out++ = '#';
        *out++ = ' ';
        if (label) {
            for (size_t i = 0; i < labelLength; ++i)
                *out++ = static_cast<char>(label[i] & 0xFF);
        } else {
            *out++ = '#';
        }
        *out++ = '\r';
        *out++ = '\n';
        std::memset(out, ' ', indent);
        PutUpTo(file, out + indent);
        ++gTextDepth;
        return;
    }
    PutLineEnd(file);
    PutBlanks(file, 2 * gTextDepth);
    PutChar('#', file);
    PutChar(' ', file);
    if (label) {
        for (size_t i = 0; i < labelLength; ++i)
            PutChar(static_cast<uint8_t>(label[i] & 0xFF), file);
    } else {
        PutChar('#', file);
    }
    PutLineEnd(file);
    PutBlanks(file, 2 * gTextDepth);
    ++gTextDepth;
}

} // namespace

void PrintGroupOpen(std::FILE* file, const char16_t* label, size_t labelLength) {
    if (!file)
        return;
    const size_t indent = 2 * size_t{gTextDepth};
    // A group at a usual depth with a short label goes straight into the stream's buffer.
    if (label && indent <= kIndentBlock && labelLength <= kShortLabel) {
        if (char* out = RoomInBuffer(file, 2 * kIndentBlock + kShortLabel + 8)) {
            PutUpTo(file, PutGroupOpening(out, indent, label, labelLength));
            ++gTextDepth;
            return;
        }
    }
    PrintGroupOpenApart(file, label, labelLength);
}

void PrintGroupOpen(std::FILE* file, const char16_t* label) {
    PrintGroupOpen(file, label, static_cast<size_t>(WideLength(label)));
}

void PrintGroupClose(std::FILE* file) {
    if (!file)
        return;
    if (gTextDepth > 0)
        --gTextDepth;
    const size_t indent = 2 * size_t{gTextDepth};
    if (char* out = RoomInBuffer(file, std::max(indent, kIndentBlock) + 5)) {
        *out++ = '\r';
        *out++ = '\n';
        if (indent <= kIndentBlock) {
            out = PutIndent(out, indent);
        } else {
            std::memset(out, ' ', indent);
            out += indent;
        }
        *out++ = '#';
        *out++ = '\r';
        *out++ = '\n';
        PutUpTo(file, out);
        return;
    }
    PutLineEnd(file);
    PutBlanks(file, 2 * gTextDepth);
    PutChar('#', file);
    PutLineEnd(file);
}

bool PrintDigitValues(std::FILE* file, const uint8_t* digits, int count) {
    if (!file || count <= 0)
        return false;
    // Each digit with its separator: a blank inside groups, the line end outside them.
    const size_t each = gTextDepth > 0 ? 2 : 3;
    char* out = RoomInBuffer(file, each * static_cast<size_t>(count));
    if (!out)
        return false;
    // The depth is told once for the whole run, not again for each digit.
    for (int i = 0; i < count; ++i) {
        *out++ = static_cast<char>('0' + digits[i]);
        if (each == 2) {
            *out++ = ' ';
        } else {
            *out++ = '\r';
            *out++ = '\n';
        }
    }
    PutUpTo(file, out);
    return true;
}

void PrintByteValue(std::FILE* file, uint8_t value) {
    if (!file)
        return;
    PutInteger(file, static_cast<int8_t>(value));
}

void PrintShortValue(std::FILE* file, int16_t value) {
    if (!file)
        return;
    PutInteger(file, value);
}

void PrintLongValue(std::FILE* file, int32_t value) {
    if (!file)
        return;
    PutInteger(file, value);
}

void PrintFloatValue(std::FILE* file, float value) {
    if (!file)
        return;
    PutFixed<8>(file, static_cast<double>(value), text_digits::kFloatFieldWidth);
}

void PrintDoubleValue(std::FILE* file, double value) {
    if (!file)
        return;
    PutFixed<16>(file, value, text_digits::kDoubleFieldWidth);
}

void PrintReferenceValue(std::FILE* file, uint32_t value) {
    if (!file)
        return;
    char text[8];
    char* out = RoomInBuffer(file, sizeof text + 2);
    char* digits = out ? out : text;
    if constexpr (kEightAtOnce) {
        // The nibbles spread to a byte each, the first character's in the lowest byte: halves, then
        // bytes, then nibbles, into lanes of one word; then '0' to each and 7 more to those from 10 on.
        constexpr uint64_t kOnes = 0x0101010101010101u;
        uint64_t word = (uint64_t{value} >> 16) | (uint64_t{value & 0xFFFF} << 32);
        word = ((word >> 8) & 0x000000FF000000FFu) | ((word & 0x000000FF000000FFu) << 16);
        word = ((word >> 4) & 0x000F000F000F000Fu) | ((word & 0x000F000F000F000Fu) << 8);
        const uint64_t letters = ((word + kOnes * 6) >> 4) & kOnes;
        word += kOnes * '0' + letters * 7;
        std::memcpy(digits, &word, sizeof word);
    } else {
        for (int i = 7; i >= 0; --i, value >>= 4)
            digits[i] = kHexDigits[value & 15];
    }
    if (out)
        EndInBuffer(file, out + sizeof text);
    else
        PutValue(file, text, sizeof text);
}

// Integers are scanned wide and cut to their width, as the 16-bit scans of the format do.
uint8_t ScanByteValue(std::FILE* file) {
    return static_cast<uint8_t>(
        static_cast<unsigned long long>(ScanValue<long long>(file, "%lld", Token::Integer)));
}

int16_t ScanShortValue(std::FILE* file) {
    return static_cast<int16_t>(static_cast<uint16_t>(ScanValue<long long>(file, "%lld", Token::Integer)));
}

int32_t ScanLongValue(std::FILE* file) {
    return static_cast<int32_t>(static_cast<uint32_t>(ScanValue<long long>(file, "%lld", Token::Integer)));
}

float ScanFloatValue(std::FILE* file) {
    return ScanValue<float>(file, "%f", Token::Real);
}

double ScanDoubleValue(std::FILE* file) {
    return ScanValue<double>(file, "%lf", Token::Real);
}

uint32_t ScanReferenceValue(std::FILE* file) {
    return static_cast<uint32_t>(ScanValue<unsigned long long>(file, "%llX", Token::Hex));
}
