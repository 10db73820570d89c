// The program's own printf for String: walks the format itself, appends texts directly and
// prints one number at a time from a directive rebuilt from its parsed parts, with an argument
// of the matching type, into a scratch sized from the result.
#include "Foundation/String.h"

#include "Foundation/CodePage.h"
#include "Foundation/WideText.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const char16_t kDirectiveChars[] = u"-+0 #*.123456789hlL";

// Widths and precisions beyond this are clipped: no directive of the program needs more, and a
// wild `*` value must not allocate gigabytes.
constexpr int kMaxFieldWidth = 10000;

bool IsDirectiveChar(char16_t c) {
    return c != 0 && FindWideChar(kDirectiveChars, c) != nullptr;
}

// The parts of one directive as C's printf reads them.
struct Directive {
    char flags[6] = {};
    int width = -1;     // -1: none
    int precision = -1; // -1: none
    bool shortSize = false;
    bool longSize = false;
    // Where the stars stand, in order: 'w' width, 'p' precision.
    char starTargets[8] = {};
    int stars = 0;

    void AddFlag(char c) {
        for (int i = 0; i < 5; ++i) {
            if (flags[i] == c)
                return;
            if (flags[i] == 0) {
                flags[i] = c;
                return;
            }
        }
    }
    bool HasFlag(char c) const {
        for (int i = 0; flags[i]; ++i) {
            if (flags[i] == c)
                return true;
        }
        return false;
    }
};

int AddDigit(int value, char16_t digit) {
    value = value * 10 + (digit - u'0');
    return value > kMaxFieldWidth ? kMaxFieldWidth : value;
}

Directive ParseDirective(const char16_t* begin, const char16_t* end) {
    Directive d;
    enum { Flags, Width, Precision } state = Flags;
    for (const char16_t* p = begin; p < end; ++p) {
        char16_t c = *p;
        if (c == u'h' || c == u'l' || c == u'L') {
            d.shortSize = d.shortSize || c == u'h';
            d.longSize = d.longSize || c != u'h';
            state = Precision;
            continue;
        }
        if (state == Flags && (c == u'-' || c == u'+' || c == u'0' || c == u' ' || c == u'#')) {
            d.AddFlag(static_cast<char>(c));
            continue;
        }
        if (state == Flags)
            state = Width;
        if (c == u'.') {
            state = Precision;
            if (d.precision < 0)
                d.precision = 0;
        } else if (c == u'*') {
            if (d.stars < 7)
                d.starTargets[d.stars] = state == Precision ? 'p' : 'w';
            ++d.stars;
        } else if (c >= u'0' && c <= u'9') {
            int& field = state == Precision ? d.precision : d.width;
            field = AddDigit(field < 0 ? 0 : field, c);
        }
        // Anything else out of C's order ('-' after a width) is ignored.
    }
    return d;
}

// "%" + flags + width + precision + conversion: a format of our own, never the caller's text.
struct PrintFormat {
    char text[64];
};

PrintFormat RebuildFormat(const Directive& d, char16_t conversion) {
    PrintFormat f;
    int n = std::snprintf(f.text, sizeof f.text, "%%%s", d.flags);
    if (d.width >= 0)
        n += std::snprintf(f.text + n, sizeof f.text - static_cast<size_t>(n), "%d", d.width);
    if (d.precision >= 0)
        n += std::snprintf(f.text + n, sizeof f.text - static_cast<size_t>(n), ".%d", d.precision);
    std::snprintf(f.text + n, sizeof f.text - static_cast<size_t>(n), "%c", static_cast<char>(conversion));
    return f;
}

// Prints one value with a format of our own making, into a scratch as large as the result.
template <typename T>
void AppendPrinted(String& out, const char* format, T value) {
    char scratch[128];
    int n = std::snprintf(scratch, sizeof scratch, format, value);
    if (n <= 0)
        return;
    std::vector<char> large;
    const char* text = scratch;
    if (n >= static_cast<int>(sizeof scratch)) {
        large.resize(static_cast<size_t>(n) + 1);
        std::snprintf(large.data(), large.size(), format, value);
        text = large.data();
    }
    std::vector<char16_t> wide(text, text + n); // the C locale prints ASCII only
    out.AppendN(wide.data(), n);
}

void AppendPadded(String& out, const Directive& d, const char16_t* text, int n) {
    int pad = d.width > n ? d.width - n : 0;
    bool left = d.HasFlag('-');
    for (int i = 0; !left && i < pad; ++i)
        out.AppendChar(u' ');
    out.AppendN(text, n);
    for (int i = 0; left && i < pad; ++i)
        out.AppendChar(u' ');
}

void AppendCharacter(String& out, const Directive& d, char16_t conversion, int64_t value) {
    // %c is a wide character and %C an 8-bit one; h and l choose explicitly.
    bool narrow = d.shortSize || (conversion == u'C' && !d.longSize);
    char16_t c = narrow ? SingleByteToWide(static_cast<unsigned char>(value & 0xFF))
                        : static_cast<char16_t>(value & 0xFFFF);
    // A 0 character ends the printed text, so only its padding shows.
    AppendPadded(out, d, &c, c ? 1 : 0);
}

void AppendInteger(String& out, const Directive& d, char16_t conversion, int64_t value) {
    // %ld is 32 bits, as on the system this format language comes from.
    int32_t v32 = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
    PrintFormat format = RebuildFormat(d, conversion);
    if (conversion == u'd' || conversion == u'i') {
        int v = d.shortSize ? static_cast<int16_t>(v32) : v32;
        AppendPrinted(out, format.text, v);
    } else {
        unsigned v = d.shortSize ? static_cast<uint16_t>(v32) : static_cast<uint32_t>(v32);
        AppendPrinted(out, format.text, v);
    }
}

void AppendPointer(String& out, const Directive& d, uintptr_t value) {
    char16_t digits[2 * sizeof(uintptr_t)];
    const int n = static_cast<int>(sizeof digits / sizeof digits[0]);
    for (int i = n - 1; i >= 0; --i, value >>= 4)
        digits[i] = u"0123456789ABCDEF"[value & 0xF];
    AppendPadded(out, d, digits, n);
}

int Clip(int64_t value) {
    return static_cast<int>(value < -kMaxFieldWidth  ? -kMaxFieldWidth
                            : value > kMaxFieldWidth ? kMaxFieldWidth
                                                     : value);
}

} // namespace

int64_t FormatArg::AsInt() const {
    switch (mKind) {
    case Kind::Int:
        return mValue.i;
    case Kind::Real:
        // Out of range or not a number: no value a caller could mean.
        return std::isfinite(mValue.d) && std::fabs(mValue.d) < 9.2e18 ? static_cast<int64_t>(mValue.d) : 0;
    case Kind::Wide:
    case Kind::Narrow:
    case Kind::Str:
    case Kind::Pointer:
        return static_cast<int64_t>(reinterpret_cast<uintptr_t>(mValue.p));
    case Kind::None:
        break;
    }
    return 0;
}

double FormatArg::AsReal() const {
    if (mKind == Kind::Real)
        return mValue.d;
    if (mKind == Kind::Int)
        return static_cast<double>(mValue.i);
    return 0.0;
}

const void* FormatArg::AsPointer() const {
    switch (mKind) {
    case Kind::Wide:
    case Kind::Narrow:
    case Kind::Str:
    case Kind::Pointer:
        return mValue.p;
    default:
        return nullptr;
    }
}

const FormatArg& FormatArgList::Next() {
    static const FormatArg missing;
    return mNext < mCount ? mArgs[mNext++] : missing;
}

int CountFormatStars(const char16_t* directive) {
    int stars = 0;
    for (const char16_t* p = directive; IsDirectiveChar(*p); ++p)
        stars += *p == u'*';
    return stars;
}

void String::ReserveForFormat(const char16_t* format) {
    if (!UsesEmptyBuffer()) {
        Clear();
        return;
    }
    int estimate = 0;
    for (const char16_t* p = format; p && *p; ++p) {
        if (*p != u'%')
            ++estimate;
        else
            estimate += (p[1] == u's' || p[1] == u'S') ? 128 : 32;
    }
    Reserve(estimate);
}

String& String::FormatV(const char16_t* format, FormatArgList& args) {
    // Emptying the string must not wipe a format taken from its own text.
    String own;
    if (format && format >= mText && format <= mText + Capacity()) {
        own = String(format);
        format = own.mText;
    }
    ReserveForFormat(format);
    AppendFormatV(format, args, 0);
    return *this;
}

String& String::FormatNarrowV(const char* format, FormatArgList& args) {
    String wideFormat;
    wideFormat.AssignNarrow(format);
    ReserveForFormat(wideFormat.mText);
    AppendFormatV(wideFormat.mText, args, 1);
    return *this;
}

void String::AppendFormatV(const char16_t* format, FormatArgList& args, int narrow) {
    if (!format)
        return;
    String own;
    if (format >= mText && format <= mText + Capacity()) {
        own = String(format);
        format = own.mText;
    }
    const char16_t* p = format;
    for (;;) {
        const char16_t* percent = FindWideChar(p, u'%');
        if (!percent) {
            Append(p);
            return;
        }
        AppendN(p, static_cast<int>(percent - p));
        p = percent + 1;
        if (!FormatDirective(p, args, narrow))
            return;
    }
}

int String::FormatDirective(const char16_t*& position, FormatArgList& args, int narrow) {
    const char16_t* begin = position;
    const char16_t* p = begin;
    while (IsDirectiveChar(*p))
        ++p;
    if (*p == 0) {
        position = p;
        return 0;
    }
    const char16_t conversion = *p;
    position = p + 1;
    const Directive d = ParseDirective(begin, p);

    switch (conversion) {
    case u's':
    case u'S': {
        // The argument's own type says whether it is wide or 8-bit, in either mode, so a text is
        // never read with the wrong width; the mode only names what callers are expected to pass.
        (void)narrow;
        const FormatArg& arg = args.Next();
        String converted;
        const char16_t* text = u"(null)";
        int length = 6;
        if (arg.AsPointer()) {
            if (arg.GetKind() == FormatArg::Kind::Narrow) {
                converted.AssignNarrow(static_cast<const char*>(arg.AsPointer()));
                text = converted.mText;
                length = converted.Length();
            } else if (arg.GetKind() == FormatArg::Kind::Str) {
                const String* s = static_cast<const String*>(arg.AsPointer());
                converted = *s;
                text = converted.mText;
                length = converted.Length();
            } else if (arg.GetKind() == FormatArg::Kind::Wide) {
                text = static_cast<const char16_t*>(arg.AsPointer());
                length = WideLength(text);
            }
        }
        // Only a precision counts: the number after a '.', read as the original reads it.
        for (const char16_t* q = begin; q < p; ++q) {
            if (*q == u'.') {
                int32_t precision = WideStrToLong(q + 1, nullptr, 10);
                if (precision >= 0 && precision < length)
                    length = precision;
                break;
            }
        }
        if (length >= 1)
            AppendN(text, length);
        return 1;
    }
    case u'!': {
        const FormatArg& arg = args.Next();
        if (arg.GetKind() == FormatArg::Kind::Str && arg.AsPointer())
            Append(*static_cast<const String*>(arg.AsPointer()));
        else if (arg.GetKind() == FormatArg::Kind::Wide && arg.AsPointer())
            Append(static_cast<const char16_t*>(arg.AsPointer()));
        else
            Append(u"(null)");
        return 1;
    }
    case u'c':
    case u'C':
        AppendCharacter(*this, d, conversion, args.Next().AsInt());
        return 1;
    case u'd':
    case u'i':
    case u'o':
    case u'u':
    case u'x':
    case u'X':
        // Integer directives take exactly one value; a '*' in them takes none and is dropped.
        AppendInteger(*this, d, conversion, args.Next().AsInt());
        return 1;
    case u'e':
    case u'E':
    case u'f':
    case u'g':
    case u'G': {
        if (d.stars > 2)
            ThrowError(5);
        Directive real = d;
        for (int i = 0; i < d.stars; ++i) {
            int value = Clip(args.Next().AsInt());
            if (d.starTargets[i] == 'p') {
                real.precision = value; // a negative precision counts as none
            } else if (value < 0) {
                real.AddFlag('-');
                real.width = -value;
            } else {
                real.width = value;
            }
        }
        AppendPrinted(*this, RebuildFormat(real, conversion).text, args.Next().AsReal());
        return 1;
    }
    case u'p': {
        const FormatArg& arg = args.Next();
        AppendPointer(*this, d,
                      arg.AsPointer() ? reinterpret_cast<uintptr_t>(arg.AsPointer())
                                      : static_cast<uintptr_t>(arg.AsInt()));
        return 1;
    }
    case u'n':
        ThrowError(6);
    default:
        AppendChar(conversion);
        return 1;
    }
}

void String::AppendInt(int32_t value) {
    AppendPrinted(*this, "%d", static_cast<int>(value));
}

void String::AppendReal(double value, int precision) {
    if (precision < 0 || precision > 48)
        precision = 48;
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", precision);
    AppendPrinted(*this, format, value);
}

int CopyToWideBuffer(char16_t* buffer, int count, const String& text) {
    if (!buffer || count < 1)
        return 0;
    int n = text.Length() < count ? text.Length() : count - 1;
    for (int i = 0; i < n; ++i)
        buffer[i] = text[i];
    buffer[n] = 0;
    return n;
}

int FormatWideInt(char16_t* buffer, int count, const char16_t* format, int32_t value) {
    return FormatWide(buffer, count, format, value);
}

int FormatWidePointer(char16_t* buffer, int count, const char16_t* format, const void* pointer) {
    return FormatWide(buffer, count, format, pointer);
}
