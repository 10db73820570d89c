// UTF-8 lines of text reports and logs.
#include "Foundation/Utf8Lines.h"

#include "Foundation/String.h"

#include <cstdint>

std::string Utf8Lenient(const String& text) {
    std::string bytes;
    auto put = [&bytes](uint32_t c) {
        if (c < 0x80) {
            bytes += char(c);
        } else if (c < 0x800) {
            bytes += char(0xC0 | (c >> 6));
            bytes += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += char(0xE0 | (c >> 12));
            bytes += char(0x80 | ((c >> 6) & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        } else {
            bytes += char(0xF0 | (c >> 18));
            bytes += char(0x80 | ((c >> 12) & 0x3F));
            bytes += char(0x80 | ((c >> 6) & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        }
    };
    for (int i = 0; i < text.Length(); ++i) {
        const uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.Length() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            put(0x10000 + ((c - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            put(c >= 0xD800 && c < 0xE000 ? 0xFFFD : c);
        }
    }
    return bytes;
}

void WriteUtf8Line(std::FILE* file, const String& line, bool emptyAfter) {
    if (!file)
        return;
    std::string bytes = Utf8Lenient(line);
    bytes += emptyAfter ? "\r\n\r\n" : "\r\n";
    std::fwrite(bytes.data(), 1, bytes.size(), file);
}
