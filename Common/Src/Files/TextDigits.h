// Eight characters of a text value taken as one word and told and converted at once, for the text value
// layer and the record sources that scan values in a stream's buffer.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace text_digits {

// A word holds the characters in their order from its lowest byte, so this needs a little-endian machine.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kEightAtOnce = true;
#else
constexpr bool kEightAtOnce = false;
#endif

// A decimal digit, and the blanks that end a text value: space, tab and the line and page breaks. Every
// text reading of the file tells characters apart by these two.
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline uint64_t EightCharacters(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The characters of `text` (up to eight) as one word, as EightCharacters reads them.
constexpr uint64_t WordOf(const char* text) {
    uint64_t word = 0;
    for (int i = 0; i < 8 && text[i] != 0; ++i)
        word |= uint64_t{static_cast<uint8_t>(text[i])} << (8 * i);
    return word;
}

// The widths the writer prints reals in, right-aligned: floats with 8 decimals, doubles with 16.
constexpr int kFloatFieldWidth = 18;
constexpr int kDoubleFieldWidth = 26;
// The same for a real's type, and where the point stands in its field.
template <typename T>
constexpr int kFieldDecimals = std::is_same_v<T, double> ? 16 : 8;
template <typename T>
constexpr int kFieldWidth = std::is_same_v<T, double> ? kDoubleFieldWidth : kFloatFieldWidth;
template <typename T>
constexpr int kFieldPoint = kFieldWidth<T> - kFieldDecimals<T> - 1;

// 10^0 to 10^19: every power of ten that 64 bits hold.
inline constexpr uint64_t kPowersOfTenWhole[] = {1,
                                                 10,
                                                 100,
                                                 1000,
                                                 10000,
                                                 100000,
                                                 1000000,
                                                 10000000,
                                                 100000000,
                                                 1000000000,
                                                 10000000000,
                                                 100000000000,
                                                 1000000000000,
                                                 10000000000000,
                                                 100000000000000,
                                                 1000000000000000,
                                                 10000000000000000,
                                                 100000000000000000,
                                                 1000000000000000000,
                                                 10000000000000000000u};

// The number that eight digit values (each 0 to 9, the first in the lowest byte) make.
inline uint64_t NumberOfEightDigits(uint64_t values) {
    values = values * 10 + (values >> 8);
    return (((values & 0x000000FF000000FFu) * (100 + (uint64_t{1000000} << 32))) +
            (((values >> 16) & 0x000000FF000000FFu) * (1 + (uint64_t{10000} << 32)))) >>
           32;
}

// A high bit in each byte of `word` that holds no decimal digit, with no carry or borrow between bytes,
// so that each byte is told apart whatever the bytes beside it hold.
[[gnu::always_inline]] inline uint64_t NonDigitBytes(uint64_t word) {
    constexpr uint64_t kHighs = 0x8080808080808080u;
    const uint64_t values = word ^ 0x3030303030303030u; // a digit becomes 0 to 9, nothing else does
    return (((values & ~kHighs) + 0x7676767676767676u) | values) & kHighs;
}

// The number that eight characters end with, right-aligned as the writer prints numbers in their fields:
// one to seven digits in the highest bytes, and below them blanks, the one next to the digits perhaps
// "-". Their count, with their number in `number` and the sign in `negative`; 0 for any other eight.
[[gnu::always_inline]] inline int RightAlignedDigits(uint64_t chars, uint64_t& number, bool& negative) {
    const uint64_t others = NonDigitBytes(chars);
    if (others == 0 || (others >> 56) != 0)
        return 0;
    const int count = __builtin_clzll(others) / 8; // the digits above the highest byte that is none
    const uint64_t below = ~uint64_t{0} >> (8 * count);
    const uint64_t signs = (chars ^ 0x2020202020202020u) & below;
    negative = signs != 0;
    if (negative && signs != uint64_t{'-' ^ ' '} << (8 * (7 - count)))
        return 0;
    number = NumberOfEightDigits((chars ^ 0x3030303030303030u) & ~below);
    return count;
}

// An integer as the writer prints it right-aligned in its field of `Width` characters at `field` (a
// sized record's size): blanks, perhaps "-", and one to seven digits. False for any other form.
template <int Width>
[[gnu::always_inline]] inline bool FixedFieldInteger(const char* field, long long& value) {
    static_assert(Width >= 8, "the field holds the eight characters its digits end");
    for (int i = 0; i < Width - 8; ++i)
        if (field[i] != ' ')
            return false;
    uint64_t number = 0;
    bool negative = false;
    if (RightAlignedDigits(EightCharacters(field + Width - 8), number, negative) == 0)
        return false;
    const auto magnitude = static_cast<long long>(number);
    value = negative ? -magnitude : magnitude;
    return true;
}

// The digits at `p`, where eight characters lie, when one to seven of them stand there with a character
// that is none behind them: their count, and their number in `number`. 0 when `p` holds no digit, 8 when
// the digits may go on; `number` is then not set. The digits, moved to the top of the word, make the
// number.
[[gnu::always_inline]] inline int LeadingDigits(const char* p, uint64_t& number) {
    const uint64_t word = EightCharacters(p);
    const uint64_t others = NonDigitBytes(word);
    const int n = others != 0 ? __builtin_ctzll(others) / 8 : 8;
    if (n > 0 && n < 8)
        number = NumberOfEightDigits((word ^ 0x3030303030303030u) << (8 * (8 - n)));
    return n;
}

// The real `digits` / 10^`decimals`, negated for `negative`, when both the integer and the power of ten
// hold exactly in the type: one division of the two then rounds correctly. False, with `value` as it was,
// otherwise.
template <typename T>
[[gnu::always_inline]] inline bool ExactQuotient(uint64_t digits, int decimals, bool negative, T& value) {
    static constexpr T kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr bool kDouble = std::is_same_v<T, double>;
    constexpr uint64_t kExact = uint64_t{1} << (kDouble ? 53 : 24);
    constexpr int kExactPowers = kDouble ? 23 : 11;
    if (decimals >= kExactPowers || digits > kExact)
        return false;
    value = static_cast<T>(digits) / kPowersOfTen[decimals];
    if (negative)
        value = -value;
    return true;
}

// The `Count` (8 or 16) decimals at `decimals` when all are digits, as an integer without the zeros that
// end them, so that "5000000000000000" makes 5 with one decimal kept: the integer in `fraction`, the
// decimals kept in `kept`. The zeros that end the decimals lie in the highest bytes of the last word that
// is not all zeros, and are moved out of it. False when one of them is no digit.
template <int Count>
[[gnu::always_inline]] inline bool FixedDecimals(const char* decimals, uint64_t& fraction, int& kept) {
    static_assert(Count == 8 || Count == 16);
    const uint64_t firstChars = EightCharacters(decimals);
    const uint64_t secondChars = Count == 16 ? EightCharacters(decimals + 8) : 0x3030303030303030u;
    if ((NonDigitBytes(firstChars) | NonDigitBytes(secondChars)) != 0)
        return false;
    const uint64_t first = firstChars ^ 0x3030303030303030u;
    const uint64_t second = secondChars ^ 0x3030303030303030u;
    fraction = 0;
    kept = 0;
    if (second != 0) {
        const int zeros = __builtin_clzll(second) / 8;
        fraction = NumberOfEightDigits(first) * kPowersOfTenWhole[8 - zeros] +
                   NumberOfEightDigits(second << (8 * zeros));
        kept = 16 - zeros;
    } else if (first != 0) {
        const int zeros = __builtin_clzll(first) / 8;
        fraction = NumberOfEightDigits(first << (8 * zeros));
        kept = 8 - zeros;
    }
    return true;
}

// A real as the writer prints it in its field of `Width` characters at `field`: blanks, perhaps "-", one
// to seven whole digits, the point and exactly 8 or 16 decimals (floats and doubles), which puts the
// point at a fixed place and the whole digits in the eight characters before it. Each part is told and
// converted a word at a time, without a step that waits for the one before; the value is made as
// ParseFixedDecimals makes it, the zeros that end the decimals dropped, so that one division rounds it
// correctly. False, with `value` as it was, for any other form or a value that does not come out so;
// the general reading then decides, and reads this form to the same value.
template <typename T, int Width>
[[gnu::always_inline]] inline bool FixedFieldReal(const char* field, T& value) {
    constexpr int kDecimals = kFieldDecimals<T>;
    constexpr int kPoint = Width - kDecimals - 1;
    static_assert(kPoint >= 8, "the eight characters before the point lie in the field");
    const char* point = field + kPoint;
    if (*point != '.')
        return false;
    for (int i = 0; i < kPoint - 8; ++i)
        if (field[i] != ' ')
            return false;
    // The whole digits end the word before the point; before them a sign or blanks.
    uint64_t whole = 0;
    bool negative = false;
    const int digitCount = RightAlignedDigits(EightCharacters(point - 8), whole, negative);
    if (digitCount == 0)
        return false;
    uint64_t fraction = 0;
    int kept = 0;
    if (!FixedDecimals<kDecimals>(point + 1, fraction, kept))
        return false;
    // Up to 19 digits in all cannot overflow the integer they make.
    return digitCount + kept <= 19 &&
           ExactQuotient(whole * kPowersOfTenWhole[kept] + fraction, kept, negative, value);
}

// Where a real stands when the writer printed it, right-aligned in its field of `Width` characters (the
// type's printed width): inside a group behind the separator of the value before it (or first on its line
// behind no indent) and with a blank behind it, outside groups followed by CR LF. Where the real ends is
// then known before its characters are looked at, so the reading of the next value need not wait for
// them. The position behind it (and its CR LF), with its field's start in `field`; null for any other
// form, which the general reading decides.
template <typename T, int Width>
[[gnu::always_inline]] inline const char* FieldOfReal(const char* p, const char* end, bool inGroup,
                                                      const char*& field) {
    constexpr int kDecimals = kFieldDecimals<T>;
    if (!kEightAtOnce || end - p < Width + 2)
        return nullptr;
    if (inGroup) {
        // Where the point of a field behind a separator would stand tells the two apart: in a field at `p`
        // a decimal stands there.
        const bool behindSeparator = p[Width - kDecimals] == '.';
        field = p + (behindSeparator ? 1 : 0);
        return (!behindSeparator || p[0] == ' ') && IsBlank(field[Width]) ? field + Width : nullptr;
    }
    field = p;
    return p[Width] == '\r' && p[Width + 1] == '\n' ? p + Width + 2 : nullptr;
}

// A real in the writer's field where FieldOfReal finds one: the position behind it, or null for any
// other form, which the general reading decides.
template <typename T, int Width>
[[gnu::always_inline]] inline const char* FieldRealAhead(const char* p, const char* end, bool inGroup,
                                                         T& value) {
    const char* field = nullptr;
    const char* after = FieldOfReal<T, Width>(p, end, inGroup, field);
    return after && FixedFieldReal<T, Width>(field, value) ? after : nullptr;
}

// The number that eight hexadecimal digits of either case make, the first the most significant; false
// when one of the characters is none.
[[gnu::always_inline]] inline bool EightHexDigits(uint64_t word, uint32_t& value) {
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
