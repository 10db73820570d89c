// What the tests share for reading the program's texts: a text narrowed to bytes, each character cut to
// its low eight bits, to compare with plain literals and print in failure messages; and plain literals
// widened to texts.
#pragma once

#include "Foundation/String.h"

#include <string>

inline std::string Narrow(const String& text) {
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += static_cast<char>(text[i]);
    return out;
}

// The same for a null-terminated text; a null text is empty.
inline std::string Narrow(const char16_t* text) {
    std::string out;
    for (; text && *text; ++text)
        out += static_cast<char>(*text);
    return out;
}

// The text with each character beyond ASCII shown as '?'.
inline std::string NarrowAscii(const String& text) {
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += text[i] < 128 ? static_cast<char>(text[i]) : '?';
    return out;
}

// A plain literal as a text, each byte one character.
inline String Wide(const std::string& text) {
    return String(std::u16string(text.begin(), text.end()).c_str());
}

// The same as a standard wide string.
inline std::u16string Widened(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}
