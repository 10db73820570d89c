// Number parsing and UTF-8 conversion of String.
#include "Foundation/String.h"
#include "Foundation/TextLines.h"

#include "Foundation/Memory.h"
#include "Foundation/WideText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <new>

char* const kUtf8TooSmall = reinterpret_cast<char*>(static_cast<intptr_t>(-1));

namespace {

bool IsWideSpace(char16_t c) {
    return c == u' ' || (c >= 9 && c <= 13);
}

bool IsUnencodable(uint32_t value) {
    return (value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF;
}

// The characters strtod reads, from a narrow copy of at most 79 characters.
double ParseReal(const char* text, const char** end) {
    const char* p = text;
    while (*p == ' ' || (*p >= 9 && *p <= 13))
        ++p;
    // The sign is taken off here because std::from_chars refuses a leading '+'; a '-' is put back
    // on return.
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // Only decimal notation: "inf", "nan" and hexadecimal reals are no lengths a user types.
    if (!((*p >= '0' && *p <= '9') || (*p == '.' && p[1] >= '0' && p[1] <= '9'))) {
        *end = text;
        return 0.0;
    }
    double value = 0.0;
    std::from_chars_result r = std::from_chars(p, p + std::strlen(p), value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // As strtod: overflow gives infinity, underflow zero.
        const char* e = p;
        while (e < r.ptr && *e != 'e' && *e != 'E')
            ++e;
        value = (e < r.ptr && e[1] == '-') ? 0.0 : HUGE_VAL;
    }
    *end = r.ptr;
    return negative ? -value : value;
}

} // namespace

// On success `end` is the first unread unit; when nothing is converted it stays at `text`, even if
// spaces, a sign or a bare "0x" were passed over. Base 0 picks the base from the prefix: "0x1F"
// gives 31, "017" gives 15.
int32_t WideStrToLong(const char16_t* text, const char16_t** end, int base) {
    if (end)
        *end = text;
    if (!text || base < 0 || base == 1 || base > 36)
        return 0;
    const char16_t* p = text;
    while (IsWideSpace(*p))
        ++p;
    bool negative = *p == u'-';
    if (*p == u'-' || *p == u'+')
        ++p;
    bool hexPrefix = p[0] == u'0' && (p[1] == u'x' || p[1] == u'X');
    if (base == 0)
        base = hexPrefix ? 16 : p[0] == u'0' ? 8 : 10;
    if (base == 16 && hexPrefix)
        p += 2;
    const char16_t* digits = p;
    uint32_t value = 0; // wraps, as the original's accumulator does
    for (;; ++p) {
        int digit;
        if (*p >= u'0' && *p <= u'9')
            digit = *p - u'0';
        else if ((*p >= u'a' && *p <= u'z') || (*p >= u'A' && *p <= u'Z'))
            digit = WideCharUpper(*p) - 55;
        else
            break;
        if (digit >= base)
            break;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    }
    if (p == digits)
        return 0;
    if (end)
        *end = p;
    // Negation is done unsigned, so it wraps like the accumulator: "4294967295" comes back as -1.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

// Each unit becomes exactly one narrow character, so the offset where ParseReal stops is also the
// offset in `text`. Units after the 79th are not looked at.
double WideStrToDouble(const char16_t* text, const char16_t** end) {
    char narrow[80];
    int n = 0;
    // Characters outside ASCII cannot belong to a number: DEL stops the parse there.
    for (; text && n < 79 && text[n]; ++n)
        narrow[n] = text[n] < 0x80 ? static_cast<char>(text[n]) : '\x7F';
    narrow[n] = 0;
    const char* narrowEnd = narrow;
    double value = ParseReal(narrow, &narrowEnd);
    if (end)
        *end = text ? text + (narrowEnd - narrow) : nullptr;
    return value;
}

double NarrowStrToDouble(const char* text, const char** end) {
    const char* narrowEnd = text;
    const double value = text ? ParseReal(text, &narrowEnd) : 0.0;
    if (end)
        *end = narrowEnd;
    return value;
}

// A null `end` or one at the terminator counts as success, so empty text is a valid 0 while "12 "
// fails on its trailing space. With no `failed` to write to, the error goes to ThrowError, which
// must not return.
int String::CheckNumberEnd(int* failed, const char16_t* end) const {
    if (end && *end != 0) {
        if (!failed)
            ThrowError(10);
        *failed = 1;
        return 0;
    }
    if (failed)
        *failed = 0;
    return 1;
}

int32_t String::ToLong(int* failed) const {
    const char16_t* end = nullptr;
    int32_t value = WideStrToLong(mText, &end, 10);
    return CheckNumberEnd(failed, end) ? value : 0;
}

double String::ToDouble(int* failed) const {
    const char16_t* end = nullptr;
    double value = WideStrToDouble(mText, &end);
    return CheckNumberEnd(failed, end) ? value : 0.0;
}

double String::ToDoubleThunk(const String& text, int* failed) {
    return text.ToDouble(failed);
}

int Utf8FirstBufferSize(int length) {
    int64_t size = static_cast<int64_t>(length) * 5 / 4;
    return size < 16 ? 16 : static_cast<int>(size);
}

// 16 becomes 128 and 33 becomes 49. The smallest step is 16 bytes, so one growth makes room for
// any single character.
int Utf8NextBufferSize(int size) {
    return size <= 32 ? 128 : static_cast<int>(static_cast<int64_t>(size) * 3 / 2);
}

// A negative `size` asks for an allocated buffer, which the caller must release with MemFree.
// Otherwise the result is `buffer`, or kUtf8TooSmall if it is null or cannot hold the text and its
// terminator.
char* String::ToUtf8(char* buffer, int size) const {
    const bool allocated = size < 0;
    if (allocated) {
        size = Utf8FirstBufferSize(Length());
        buffer = static_cast<char*>(MemAlloc(static_cast<size_t>(size)));
        if (!buffer)
            throw std::bad_alloc();
    } else if (!buffer || size < 1) {
        return kUtf8TooSmall;
    }
    int written = 0;
    for (int i = 0; i < Length(); ++i) {
        char16_t c = mText[i];
        if (IsUnencodable(c)) {
            // Nothing after ThrowError would release a buffer allocated here, so that comes first.
            if (allocated)
                MemFree(buffer);
            ThrowError(11);
        }
        int bytes = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        // The >= keeps one byte for the terminating zero: a size of 4 holds one 3-byte character
        // and no more.
        if (written + bytes >= size) {
            if (!allocated)
                return kUtf8TooSmall;
            int grown = Utf8NextBufferSize(size);
            char* larger = static_cast<char*>(MemAlloc(static_cast<size_t>(grown)));
            if (!larger) {
                MemFree(buffer);
                throw std::bad_alloc();
            }
            std::memcpy(larger, buffer, static_cast<size_t>(written));
            MemFree(buffer);
            buffer = larger;
            size = grown;
        }
        if (bytes == 1) {
            buffer[written++] = static_cast<char>(c);
        } else if (bytes == 2) {
            buffer[written++] = static_cast<char>(0xC0 | (c >> 6));
            buffer[written++] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
            buffer[written++] = static_cast<char>(0xE0 | (c >> 12));
            buffer[written++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            buffer[written++] = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    buffer[written] = 0;
    return buffer;
}

// A negative length means zero-terminated bytes, and null gives an empty string.
void String::FromUtf8(const char* bytes, int length) {
    if (!bytes)
        length = 0;
    else if (length < 0)
        length = static_cast<int>(std::strlen(bytes));
    // No character yields more units than it has bytes (a pair comes from at least 4), so `length`
    // units plus the terminator are enough.
    ReleaseHeader(MakeWritable(length + 1, false));
    Header()->length = 0;
    mText[0] = 0;

    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes);
    int units = 0;
    bool malformed = false;
    for (int i = 0; i < length && !malformed;) {
        unsigned lead = in[i];
        int n = lead < 0x80             ? 1
                : (lead & 0xE0) == 0xC0 ? 2
                : (lead & 0xF0) == 0xE0 ? 3
                : (lead & 0xF8) == 0xF0 ? 4
                : (lead & 0xFC) == 0xF8 ? 5
                : (lead & 0xFE) == 0xFC ? 6
                                        : 0;
        if (lead == 0 || n == 0 || i + n > length) {
            malformed = true;
            break;
        }
        // The mask strips the length bits of the lead byte: 0x1F for two bytes, 0x0F for three.
        uint32_t value = n == 1 ? lead : lead & (0xFFu >> (n + 1));
        for (int k = 1; k < n; ++k) {
            if ((in[i + k] & 0xC0) != 0x80) {
                malformed = true;
                break;
            }
            value = (value << 6) | (in[i + k] & 0x3Fu);
        }
        if (malformed || IsUnencodable(value)) {
            malformed = true;
            break;
        }
        i += n;
        if (value <= 0xFFFF) {
            mText[units++] = static_cast<char16_t>(value);
        } else if (value <= 0x10FFFF) {
            // Kept as the UTF-16 pair, so the character survives in the text.
            value -= 0x10000;
            // U+1F600 leaves 0xF600 after the subtraction, which gives D83D and DE00.
            mText[units++] = static_cast<char16_t>(0xD800 | (value >> 10));
            mText[units++] = static_cast<char16_t>(0xDC00 | (value & 0x3FF));
        } else {
            mText[units++] = 0xFFFD; // beyond Unicode: no character to keep
        }
    }
    // The string is emptied before the error is raised, so no half-decoded text remains.
    if (malformed) {
        Clear();
        ThrowError(11);
    }
    mText[units] = 0;
    Header()->length = units;
}

BufferHolder::BufferHolder(const String* source)
    : source(source), buffer(source ? source->ToUtf8(nullptr, -1) : nullptr) {}

BufferHolder::~BufferHolder() {
    MemFree(buffer);
}
