// Lenient UTF-8 of the program's texts for the files it writes.
#include "Foundation/Utf8Text.h"

#include "Foundation/String.h"

#include <cstdint>

namespace {

void PutUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string Utf8OfText(const String& text, size_t limit) {
    std::string out;
    const int n = text.Length();
    for (int i = 0; i < n; ++i) {
        uint32_t c = text[i];
        int used = 1;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00);
            used = 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        std::string one;
        PutUtf8(one, c);
        if (limit != std::string::npos && out.size() + one.size() > limit)
            break;
        out += one;
        i += used - 1;
    }
    return out;
}

void WriteUtf8Line(std::FILE* file, const String& line, bool emptyAfter) {
    if (!file)
        return;
    std::string bytes = Utf8OfText(line);
    bytes += emptyAfter ? "\r\n\r\n" : "\r\n";
    std::fwrite(bytes.data(), 1, bytes.size(), file);
}
