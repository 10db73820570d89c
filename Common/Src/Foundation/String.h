// The program's one text type: UTF-16 in a reference-counted buffer shared on copy and copied
// before the first write, with its own printf, number parsing, UTF-8 conversion and buffer cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

class String;

// The four words in front of every text buffer. A buffer of capacity c is one heap block of
// 16 + 2 * (c + 1) bytes: this header, then c + 1 UTF-16 units.
struct StringBufferHeader {
    int32_t refCount; // String objects pointing here; never counted for the shared empty buffer
    uint32_t flags;   // bit 0 as asked for at construction, carried into every new buffer
    int32_t capacity; // characters that fit, not counting the terminator; always 32k - 1
    int32_t length;   // characters in the text; the text is terminated at this index
};
static_assert(sizeof(StringBufferHeader) == 16, "the text must start 16 bytes into its buffer");

// The static buffer of every empty string: all-zero header and one 0 unit. Never counted,
// never written, never freed.
struct EmptyStringBuffer {
    StringBufferHeader header;
    char16_t text[1];
};
extern EmptyStringBuffer gEmptyStringBuffer;

// One argument of the formatter. Arguments are captured with their own type, so a directive
// never reads a value as something it is not: a mismatched argument is converted (an integer
// for a real directive, a double for an integer one) and a missing one reads as 0 or null.
class FormatArg {
public:
    enum class Kind : uint8_t { None, Int, Real, Wide, Narrow, Str, Pointer };

    FormatArg() = default;
    template <typename T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, int> = 0>
    FormatArg(T value) : mKind(Kind::Int) {
        mValue.i = static_cast<int64_t>(value);
    }
    template <typename T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    FormatArg(T value) : mKind(Kind::Real) {
        mValue.d = static_cast<double>(value);
    }
    FormatArg(const char16_t* text) : mKind(Kind::Wide) { mValue.p = text; }
    FormatArg(const char* text) : mKind(Kind::Narrow) { mValue.p = text; }
    FormatArg(const String* text) : mKind(Kind::Str) { mValue.p = text; }
    FormatArg(const String& text) : mKind(Kind::Str) { mValue.p = &text; }
    FormatArg(const void* pointer) : mKind(Kind::Pointer) { mValue.p = pointer; }
    FormatArg(std::nullptr_t) : mKind(Kind::Pointer) { mValue.p = nullptr; }

    Kind GetKind() const { return mKind; }
    int64_t AsInt() const;         // integers as they are, reals truncated, pointers as addresses
    double AsReal() const;         // reals as they are, integers converted, anything else 0
    const void* AsPointer() const; // texts and pointers; null for numbers and missing arguments

private:
    Kind mKind = Kind::None;
    union {
        int64_t i;
        double d;
        const void* p;
    } mValue{};
};

// The arguments of one formatting run, taken in order; reading past the end gives a missing one.
class FormatArgList {
public:
    FormatArgList(const FormatArg* args, int count) : mArgs(args), mCount(count) {}
    const FormatArg& Next();

private:
    const FormatArg* mArgs;
    int mCount;
    int mNext = 0;
};

class String {
public:
    // The empty string, on the shared empty buffer.
    constexpr String() noexcept : mText(gEmptyStringBuffer.text) {}
    // Construct: `length` units of text (text[length] must be the terminator) in a new buffer of
    // capacity max(length, minCapacity) | 31; flag sets bit 0 of the buffer's flags. Length and
    // minimum capacity both 0 give the shared empty buffer.
    String(const char16_t* text, int length, int minCapacity, int flag);
    // ConstructWide: as above with the text's own length. A null text is the empty text.
    String(const char16_t* text);
    String(const char16_t* text, int minCapacity, int flag);
    String(const String& other) noexcept;
    String(String&& other) noexcept;
    ~String() { Release(); }

    String& operator=(const String& other) {
        Assign(other);
        return *this;
    }
    String& operator=(String&& other) noexcept;
    String& operator=(const char16_t* text) {
        AssignWide(text);
        return *this;
    }

    // Shares other's buffer; assigning a string to itself changes nothing.
    void Assign(const String& other);
    // Copies the text; an empty or null text returns to the shared empty buffer. The text may lie
    // inside this string's own buffer.
    void AssignWide(const char16_t* text);
    // Converts an 8-bit text of the single-byte code page (Windows-1252), one byte a character.
    void AssignNarrow(const char* text);
    // Empties the text, keeping the capacity (a shared buffer is first replaced by a private one).
    void Clear();
    // Releases the buffer and returns to the shared empty buffer.
    void FreeBuffer();
    // Makes the buffer private with capacity at least n | 31, keeping the text.
    void Reserve(int n);
    // Makes the buffer private (same capacity, text kept); write at most Capacity() characters,
    // then call ReleaseBuffer.
    char16_t* GetBuffer();
    // Sets the length to n (-1: up to the first 0 unit) and terminates the text there; returns n.
    int ReleaseBuffer(int n = -1);

    const char16_t* Text() const { return mText; }
    int Length() const { return Header()->length; }
    bool IsEmpty() const { return Header()->length == 0; }
    char16_t operator[](int index) const { return mText[index]; }
    int Capacity() const { return Header()->capacity; }
    // Owners of the buffer; 0 for the shared empty buffer.
    int RefCount() const { return Header()->refCount; }
    uint32_t Flags() const { return Header()->flags; }
    bool UsesEmptyBuffer() const { return mText == gEmptyStringBuffer.text; }

    // Appends n units of text; the text may lie inside this string's own buffer.
    void AppendN(const char16_t* text, int n);
    void Append(const char16_t* text);
    void Append(const String& text) { AppendN(text.mText, text.Length()); }
    // Appends n units of text, or all of it for n = -1.
    void AppendText(const char16_t* text, int n);
    void AppendNarrow(const char* text);
    void AppendChar(char16_t c);
    void AppendNarrowChar(char c);
    // Appends the number as "%d" formats it.
    void AppendInt(int32_t value);
    // Appends the number in fixed notation with `precision` decimals; above 48 or below 0 gives 48.
    void AppendReal(double value, int precision);
    String& operator+=(const String& text) {
        Append(text);
        return *this;
    }
    String& operator+=(const char16_t* text) {
        Append(text);
        return *this;
    }
    String& operator+=(char16_t c) {
        AppendChar(c);
        return *this;
    }

    // Inserts count units of text (all for -1) at index; index == Length() appends, a larger
    // index throws code 2.
    void Insert(const char16_t* text, int index, int count = -1);
    // Stores c at index, which must lie inside the text.
    void SetAt(int index, char16_t c);
    // The last character; 0 for an empty string.
    char16_t LastChar() const;
    // Cuts the text to n characters when it is longer.
    void Truncate(int n);
    void RemoveLeft(int n);
    void RemoveRight(int n);
    // Removes count characters at index (index inside the text); past the end cuts at index.
    void Delete(int index, int count = 1);
    // At most count characters from start; start and count are not negative.
    String Mid(int start, int count) const;
    // The characters from start to the end; empty when start is at or beyond the length.
    String MidFrom(int start) const { return Mid(start, Length()); }
    // The last n characters; the whole string, sharing its buffer, when n >= Length().
    String Right(int n) const;

    // Remove leading (trailing) characters of set; null means blank, tab, CR and LF.
    void TrimLeftChars(const char16_t* set);
    void TrimRightChars(const char16_t* set);
    String& TrimLeft();
    String& TrimRight();
    // Trims the end, then the start.
    String& Trim();
    // Upper-cases (upper != 0) or lower-cases; an unchanged text keeps its (shared) buffer.
    void SetCase(int upper);

    // First index >= start holding c, or -1. A start beyond the length throws code 2.
    int Find(char16_t c, int start = 0) const;
    // Last index <= start holding c (-1: whole text), or -1. A start >= length throws code 2.
    int ReverseFind(char16_t c, int start = -1) const;
    int ReverseFindNoCase(char16_t c, int start = -1) const;
    // First index >= start holding any character of set; an empty set throws code 3, a positive
    // start at or beyond the length code 2.
    int FindOneOf(const char16_t* set, int start = 0) const;
    // First index >= start at which text occurs, or -1 (also for an empty text).
    int FindText(const char16_t* text, int start = 0) const;
    int FindTextNoCase(const char16_t* text, int start = 0) const;
    bool Equals(const String& other) const;
    bool EqualsWide(const char16_t* text) const;
    // Replaces count characters at index by text; count 0 or a range past the end throws code 2.
    void ReplaceAt(int index, int count, const char16_t* text);
    // Replaces every occurrence of find (an empty one throws code 3); replacements are not
    // searched again. Returns the number of replacements.
    int ReplaceAll(const char16_t* find, const char16_t* replacement, int ignoreCase = 0);
    // Tokeniser: skips delimiters from position, puts the next token into result and moves
    // position just behind it, or to -1 at the end of the text. False when no token was left.
    bool NextToken(String& result, const char16_t* delimiters, int& position) const;

    // Throws a StrException with a copy of this string and the code.
    [[noreturn]] void ThrowError(int32_t code) const;

    // The program's printf (see AppendFormatV for the directives): empties the string and formats.
    template <typename... Args>
    String& Format(const char16_t* format, const Args&... args) {
        const FormatArg list[] = {FormatArg(args)..., FormatArg()};
        FormatArgList argList(list, static_cast<int>(sizeof...(Args)));
        return FormatV(format, argList);
    }
    // Formats behind the current text.
    template <typename... Args>
    String& AppendFormat(const char16_t* format, const Args&... args) {
        const FormatArg list[] = {FormatArg(args)..., FormatArg()};
        FormatArgList argList(list, static_cast<int>(sizeof...(Args)));
        AppendFormatV(format, argList, 0);
        return *this;
    }
    // An 8-bit format in narrow mode, where %s takes 8-bit and %S wide texts.
    template <typename... Args>
    String& FormatNarrow(const char* format, const Args&... args) {
        const FormatArg list[] = {FormatArg(args)..., FormatArg()};
        FormatArgList argList(list, static_cast<int>(sizeof...(Args)));
        return FormatNarrowV(format, argList);
    }
    // The formatting loop. Directives: % then flags, width, precision and size letters from
    // "-+0 #*.123456789hlL", then the conversion: s S (texts; only a precision counts), ! (a
    // String, whole), c C d i o u x X (one 32-bit value; %ld is 32 bits), e E f g G (a double,
    // after one integer per *), p (a pointer); n throws code 6, more than two * in a real
    // directive code 5; any other character is appended itself. A format that ends inside a
    // directive stops there.
    void AppendFormatV(const char16_t* format, FormatArgList& args, int narrow);
    // Formats the directive behind a %; returns 0 when the format ends inside it.
    int FormatDirective(const char16_t*& position, FormatArgList& args, int narrow);
    // Empties the string; on the shared empty buffer it first reserves the estimated result size.
    void ReserveForFormat(const char16_t* format);

    // The whole text as a base-10 number. Text left after it sets *failed to 1 and gives 0, or
    // throws code 10 when failed is null.
    int32_t ToLong(int* failed = nullptr) const;
    double ToDouble(int* failed = nullptr) const;
    static double ToDoubleThunk(const String& text, int* failed);
    // 1 when end is this string's terminator; otherwise the failure rule of ToLong, and 0.
    int CheckNumberEnd(int* failed, const char16_t* end) const;

    // Encodes the text as terminated UTF-8. A negative size allocates the buffer (free it with
    // MemFree); a caller's buffer that is too small gives kUtf8TooSmall. Surrogates, U+FFFE and
    // U+FFFF throw code 11.
    char* ToUtf8(char* buffer, int size) const;
    // Replaces the text by decoded UTF-8 (length -1: up to the first 0 byte). Malformed input
    // empties the string and throws code 11.
    void FromUtf8(const char* bytes, int length = -1);

private:
    StringBufferHeader* Header() const { return reinterpret_cast<StringBufferHeader*>(mText) - 1; }
    void Release();
    // Makes the buffer writable for `needed` characters; returns the old buffer, which the caller
    // releases once it has finished reading from it (null when nothing must be released).
    StringBufferHeader* MakeWritable(int needed, bool keepText);
    static void ReleaseHeader(StringBufferHeader* header);
    String& FormatV(const char16_t* format, FormatArgList& args);
    String& FormatNarrowV(const char* format, FormatArgList& args);

    char16_t* mText; // first character of the buffer; never null
};

// The static empty string handed out by reference for texts that do not exist.
extern const String gEmptyString;

String ConcatStrings(const String& a, const String& b);
String ConcatStringWide(const String& a, const char16_t* b);
String ConcatWideString(const char16_t* a, const String& b);
inline String operator+(const String& a, const String& b) {
    return ConcatStrings(a, b);
}
inline String operator+(const String& a, const char16_t* b) {
    return ConcatStringWide(a, b);
}
inline String operator+(const char16_t* a, const String& b) {
    return ConcatWideString(a, b);
}
inline bool operator==(const String& a, const String& b) {
    return a.Equals(b);
}
inline bool operator!=(const String& a, const String& b) {
    return !a.Equals(b);
}
inline bool operator==(const String& a, const char16_t* b) {
    return a.EqualsWide(b);
}
inline bool operator!=(const String& a, const char16_t* b) {
    return !a.EqualsWide(b);
}

// The string class's only exception: a copy of the string on which an operation failed and a code
// (2 index or range outside the text, 3 empty text to look for, 5 too many * in a real directive,
// 6 the directive %n, 10 text left after a number, 11 malformed or unencodable UTF-8).
class StrException {
public:
    StrException(const String& text, int32_t code) : text(text), code(code) {}
    StrException(const StrException& other) = default;

    String text;
    int32_t code;
};

// What ToUtf8 answers when the caller's buffer is too small (the pointer value -1).
extern char* const kUtf8TooSmall;

// Owns a UTF-8 copy of a String for an 8-bit interface and frees it on every path.
class BufferHolder {
public:
    explicit BufferHolder(const String* source);
    ~BufferHolder();
    BufferHolder(const BufferHolder&) = delete;
    BufferHolder& operator=(const BufferHolder&) = delete;
    const char* Get() const { return buffer; }

    const String* source;
    char* buffer;
};

// The buffer cache: ten free lists of spare buffers by size, list i (1 to 9) holding buffers of
// capacity 32i - 1, at most (10 - i) * 5 of them; larger buffers are never cached.
// A new buffer with count 1, flags 0 and the capacity set; the caller sets the length.
StringBufferHeader* AllocStringBuffer(int capacity);
// Caches the buffer, or frees it when its list is full, it is too large or caching is off.
void FreeStringBuffer(StringBufferHeader* header);
// Frees every buffer of list i.
void FlushStringBufferList(int i);
// Non-zero frees every cached buffer and stops caching; zero lets caching resume.
void SetStringBufferCacheOff(int on);
// Buffers now held by list i (for the tests and the statistics).
int StringBufferListCount(int i);

// Integer parsing: white space, a sign, then digits of the base (0: chosen by a 0x or 0 prefix;
// 16 also skips 0x). No overflow check. *end receives the first character not taken, or the
// start of the text when no digit was; a base below 0, 1 or above 36 gives 0.
int32_t WideStrToLong(const char16_t* text, const char16_t** end, int base);
// A real in C notation (decimal point "."), read from the first 79 characters; *end as for
// WideStrToLong.
double WideStrToDouble(const char16_t* text, const char16_t** end);

// Copies the text into a caller's array of `count` units, cut to fit and terminated; returns the
// units copied.
int CopyToWideBuffer(char16_t* buffer, int count, const String& text);
// Formats into a caller's array of `count` units, cut to fit and always terminated (for count
// > 0); returns the units written.
template <typename... Args>
int FormatWide(char16_t* buffer, int count, const char16_t* format, const Args&... args) {
    String text;
    text.Format(format, args...);
    return CopyToWideBuffer(buffer, count, text);
}
int FormatWideInt(char16_t* buffer, int count, const char16_t* format, int32_t value);
int FormatWidePointer(char16_t* buffer, int count, const char16_t* format, const void* pointer);

// The number of '*' in a directive (the text behind its '%').
int CountFormatStars(const char16_t* directive);

// Growth of the buffer ToUtf8 allocates: its first size for a text, and each next size.
int Utf8FirstBufferSize(int length);
int Utf8NextBufferSize(int size);
