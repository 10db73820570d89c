// The text encoding: values printed with fixed formats, blank-separated inside groups and one a line
// outside them; lines end in CR LF on disk and any of CR, LF, CR LF or LF CR ends a line on reading.
#include "Files/FileValueState.h"
#include "Files/FileValues.h"

#include <cinttypes>
#include <cstring>

namespace file_values {

uint16_t gTextDepth = 0;
int gPendingBlanks = 0;

} // namespace file_values

using file_values::gPendingBlanks;
using file_values::gTextDepth;
using file_values::NoteReadFailure;

namespace {

// Values outside groups stand one a line. The widest value line, a double printed "%26.16f", needs
// some 330 characters; longer lines are not the format's and are cut.
constexpr int kValueLineSize = 400;
// Hexadecimal lines hold 80 digits; a damaged longer line is cut.
constexpr int kHexLineSize = 128;
constexpr int kHexBytesPerLine = 40;

void PutLineEnd(std::FILE* file) {
    std::fputs("\r\n", file);
}

void PutBlanks(std::FILE* file, int n) {
    for (int i = 0; i < n; ++i)
        std::fputc(' ', file);
}

void PutSeparator(std::FILE* file) {
    if (gTextDepth > 0)
        std::fputc(' ', file);
    else
        PutLineEnd(file);
}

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
    if (std::feof(file)) {
        buffer[0] = 0;
        return -1;
    }
    int stored = 0;
    bool readAny = false;
    for (;;) {
        const int c = std::getc(file);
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
            const int next = std::getc(file);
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
        const int c = std::getc(file);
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

// Scans one value: outside groups from its own line, inside groups straight from the stream, where blanks
// and line ends between values are skipped. A value that does not scan is 0.
template <typename T>
T ScanValue(std::FILE* file, const char* format) {
    T value{};
    if (!file)
        return value;
    int scanned = 0;
    if (gTextDepth == 0) {
        gPendingBlanks = 0;
        char line[kValueLineSize + 1];
        bool cut = false;
        if (ReadLine(file, line, kValueLineSize, &cut) >= 0 && !cut)
            scanned = std::sscanf(line, format, &value);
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

int HexDigit(int c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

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
        const long position = std::ftell(file);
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
        std::fputc(static_cast<uint8_t>(text[i]), file);
    PutLineEnd(file);
}

void PrintWideTextLine(std::FILE* file, const char16_t* text, int n) {
    if (!file)
        return;
    for (int i = 0; text && i < n && text[i]; ++i)
        std::fputc(static_cast<uint8_t>(ByteOf(text[i])), file);
    PutLineEnd(file);
}

void PrintHexBytes(std::FILE* file, const void* bytes, int n) {
    if (!file)
        return;
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    int i = 0;
    if (in) {
        for (; n - i >= kHexBytesPerLine; i += kHexBytesPerLine) {
            for (int j = 0; j < kHexBytesPerLine; ++j)
                std::fprintf(file, "%02X", in[i + j]);
            PutLineEnd(file);
        }
        for (; i < n; ++i)
            std::fprintf(file, "%02X", in[i]);
    }
    PutLineEnd(file);
}

void PrintGroupOpen(std::FILE* file, const char16_t* label) {
    if (!file)
        return;
    PutLineEnd(file);
    PutBlanks(file, 2 * gTextDepth);
    std::fputs("# ", file);
    if (label) {
        // Labels are 8-bit: the low byte of each character.
        for (const char16_t* c = label; *c; ++c)
            std::fputc(static_cast<uint8_t>(*c & 0xFF), file);
    } else {
        std::fputc('#', file);
    }
    PutLineEnd(file);
    PutBlanks(file, 2 * gTextDepth);
    ++gTextDepth;
}

void PrintGroupClose(std::FILE* file) {
    if (!file)
        return;
    if (gTextDepth > 0)
        --gTextDepth;
    PutLineEnd(file);
    PutBlanks(file, 2 * gTextDepth);
    std::fputc('#', file);
    PutLineEnd(file);
}

void PrintByteValue(std::FILE* file, uint8_t value) {
    if (!file)
        return;
    std::fprintf(file, "%hd", static_cast<short>(static_cast<int8_t>(value)));
    PutSeparator(file);
}

void PrintShortValue(std::FILE* file, int16_t value) {
    if (!file)
        return;
    std::fprintf(file, "%hd", static_cast<short>(value));
    PutSeparator(file);
}

void PrintLongValue(std::FILE* file, int32_t value) {
    if (!file)
        return;
    std::fprintf(file, "%" PRId32, value);
    PutSeparator(file);
}

void PrintFloatValue(std::FILE* file, float value) {
    if (!file)
        return;
    std::fprintf(file, "%18.8f", static_cast<double>(value));
    PutSeparator(file);
}

void PrintDoubleValue(std::FILE* file, double value) {
    if (!file)
        return;
    std::fprintf(file, "%26.16f", value);
    PutSeparator(file);
}

void PrintReferenceValue(std::FILE* file, uint32_t value) {
    if (!file)
        return;
    std::fprintf(file, "%08" PRIX32, value);
    PutSeparator(file);
}

// Integers are scanned wide and cut to their width, as the 16-bit scans of the format do.
uint8_t ScanByteValue(std::FILE* file) {
    return static_cast<uint8_t>(static_cast<unsigned long long>(ScanValue<long long>(file, "%lld")));
}

int16_t ScanShortValue(std::FILE* file) {
    return static_cast<int16_t>(static_cast<uint16_t>(ScanValue<long long>(file, "%lld")));
}

int32_t ScanLongValue(std::FILE* file) {
    return static_cast<int32_t>(static_cast<uint32_t>(ScanValue<long long>(file, "%lld")));
}

float ScanFloatValue(std::FILE* file) {
    return ScanValue<float>(file, "%f");
}

double ScanDoubleValue(std::FILE* file) {
    return ScanValue<double>(file, "%lf");
}

uint32_t ScanReferenceValue(std::FILE* file) {
    return static_cast<uint32_t>(ScanValue<unsigned long long>(file, "%llX"));
}
