// Reading and encoding the lines of settings files.
#include "Foundation/IniLines.h"

#include "Foundation/CodePage.h"
#include "Foundation/String.h"
#include "Foundation/TextCompare.h"
#include "Foundation/WideText.h"
#include "Tools/Calculator.h"

#include <cmath>

// Turns the raw bytes of settings files into lines of text and back, and reads numbers, tuples and
// booleans out of their values. 8-bit lines are read as bytes and then decoded by DecodeIniBytes,
// UTF-16 lines come out as text at once, and EncodeIniText gathers what is written in one byte
// buffer. The functions share no state but the position of the open file, which a line reader
// leaves just past the line end it consumed.
bool HasLineEnd(const char16_t* text) {
    return text && WideFindOneOf(text, kCrLf) >= 0;
}

bool ReadRestOfFile(std::FILE* file, std::string& bytes) {
    char chunk[8192];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    return !std::ferror(file);
}

// An empty line answers true with an empty text. Only an end of file before the first byte answers
// false, so a last line without a line end is still delivered.
bool ReadIniByteLine(std::FILE* file, std::string& line) {
    line.clear();
    int c = std::getc(file);
    if (c == EOF)
        return false;
    while (c != EOF && c != '\n' && c != '\r') {
        line.push_back(static_cast<char>(c));
        c = std::getc(file);
    }
    if (c == '\r') {
        const int next = std::getc(file);
        if (next != '\n' && next != EOF)
            std::ungetc(next, file);
    }
    return true;
}

namespace {

// One unit, or -1 at the end of the file (an odd last byte counts as the end).
int ReadUnit(std::FILE* file, bool bigEndian) {
    const int a = std::getc(file);
    if (a == EOF)
        return -1;
    const int b = std::getc(file);
    if (b == EOF)
        return -1;
    return bigEndian ? (a << 8) | b : (b << 8) | a;
}

} // namespace

bool ReadIniUtf16Line(std::FILE* file, bool bigEndian, String& line) {
    line.Clear();
    int c = ReadUnit(file, bigEndian);
    if (c < 0)
        return false;
    while (c >= 0 && c != '\n' && c != '\r') {
        // A 0 unit cannot live inside a terminated text; it ends nothing and is dropped.
        if (c != 0)
            line.AppendChar(static_cast<char16_t>(c));
        c = ReadUnit(file, bigEndian);
    }
    if (c == '\r') {
        const long at = std::ftell(file);
        // A lone CR ends the line too, so the unit after it belongs to the next line. Two bytes
        // were read, more than ungetc is sure to take back, hence the seek.
        if (ReadUnit(file, bigEndian) != '\n')
            std::fseek(file, at, SEEK_SET);
    }
    return true;
}

void DecodeIniBytes(const std::string& bytes, String& out) {
    try {
        out.FromUtf8(bytes.data(), static_cast<int>(bytes.size()));
    } catch (const StrException&) {
        out.Clear();
        for (unsigned char byte : bytes) {
            if (byte)
                out.AppendChar(SingleByteToWide(byte));
        }
    }
}

bool EncodeIniText(const String& text, int encoding, std::string& out) {
    if (encoding == kIniEncodingUtf16Le || encoding == kIniEncodingUtf16Be) {
        const bool big = encoding == kIniEncodingUtf16Be;
        for (int i = 0; i < text.Length(); ++i) {
            const char16_t c = text[i];
            out.push_back(static_cast<char>(big ? c >> 8 : c & 0xFF));
            out.push_back(static_cast<char>(big ? c & 0xFF : c >> 8));
        }
        return true;
    }
    if (text.IsEmpty())
        return true;
    try {
        BufferHolder utf8(&text);
        out.append(utf8.Get());
        return true;
    } catch (const StrException&) {
        return false;
    }
}

bool SplitIniTuple(const String& value, const char16_t* separators, int count, String* tokens) {
    int position = 0;
    for (int i = 0; i < count; ++i) {
        // Tokens cut before a failure stay in the array, so callers use it only after true.
        if (position < 0 || !value.NextToken(tokens[i], separators, position) || tokens[i].IsEmpty())
            return false;
    }
    return position < 0;
}

int32_t TruncateToInt32(double value) {
    // The negated test also catches NaN, which fails the comparison. Below the bound the 64-bit
    // conversion is defined, and its low 32 bits are kept: 4294967297.0 gives 1, -1.9 gives -1.
    if (!(std::fabs(value) < 9.2e18))
        return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(value)));
}

bool EvaluateTextNumber(String rest, int32_t* n) {
    if (!rest.IsEmpty())
        rest.ReplaceAll(u" ", u"");
    double number = 0;
    if (!EvaluateExpression(rest.Text(), &number, -1))
        return false;
    *n = TruncateToInt32(number);
    return *n != 0;
}

bool IniTextIsTrue(const String& value) {
    return value == u"1" || EqualsNoCase(value.Text(), u"TRUE", -1);
}
