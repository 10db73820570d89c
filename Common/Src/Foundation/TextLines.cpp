// Reading text files line by line and splitting texts into tokens.
#include "Foundation/TextLines.h"

#include "Foundation/String.h"

namespace {

// The shared loop of the line readers over one kind of unit. `get` returns the next unit or -1 at
// the end; `unget` puts one back. A carriage return followed by anything but a line feed puts that
// unit back. A line longer than `room` (-1: no limit) stops there and the next call continues it;
// a line end right after the cut still ends this line, so a line of exactly `room` units does not
// read as two.
template <typename Get, typename Unget, typename Store>
int ReadLine(Get get, Unget unget, Store store, int room) {
    long c = get();
    if (c < 0)
        return 0;
    for (int stored = 0;; c = get()) {
        if (c < 0 || c == '\n')
            return 1;
        if (c == '\r') {
            const long next = get();
            if (next >= 0 && next != '\n')
                unget(next);
            return 1;
        }
        if (room >= 0 && stored >= room) {
            unget(c);
            return 1;
        }
        store(c);
        ++stored;
    }
}

} // namespace

int ReadWideLine(std::FILE* file, String* out) {
    if (!file || !out)
        return 0;
    out->Clear();
    return ReadLine([file] { return static_cast<long>(std::getc(file)); },
                    [file](long c) { std::ungetc(static_cast<int>(c), file); },
                    [out](long c) { out->AppendNarrowChar(static_cast<char>(c)); }, -1);
}

int ReadNarrowLine(std::FILE* file, char* buffer, int size) {
    if (!file || !buffer || size <= 0)
        return 0;
    int n = 0;
    const int result = ReadLine([file] { return static_cast<long>(std::getc(file)); },
                                [file](long c) { std::ungetc(static_cast<int>(c), file); },
                                [buffer, &n](long c) { buffer[n++] = static_cast<char>(c); }, size - 1);
    buffer[n] = 0;
    return result;
}

int ReadUtf16Line(std::FILE* file, char16_t* buffer, int size, bool bigEndian) {
    if (!file || !buffer || size <= 0)
        return 0;
    // ungetc keeps only one byte, so a put-back unit is held here.
    long pending = -1;
    auto get = [&]() -> long {
        if (pending >= 0) {
            const long c = pending;
            pending = -1;
            return c;
        }
        const int a = std::getc(file);
        if (a == EOF)
            return -1;
        const int b = std::getc(file);
        if (b == EOF)
            return -1;
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    int n = 0;
    const int result = ReadLine(
        get, [&](long c) { pending = c; }, [buffer, &n](long c) { buffer[n++] = static_cast<char16_t>(c); },
        size - 1);
    buffer[n] = 0;
    // A unit read ahead and not used belongs to the next line: step the file back over it.
    if (pending >= 0)
        std::fseek(file, -2, SEEK_CUR);
    return result;
}

int SplitText(const String& text, String parts[20], int* count, const char16_t* delimiters) {
    int n = 0, position = 0;
    String token;
    while (n < 20 && position >= 0 && text.NextToken(token, delimiters, position)) {
        if (!token.IsEmpty())
            parts[n++] = token;
    }
    if (count)
        *count = n;
    return n;
}

int SplitWideText(const char16_t* text, String parts[20], int* count, const char16_t* delimiters) {
    return SplitText(String(text), parts, count, delimiters);
}
