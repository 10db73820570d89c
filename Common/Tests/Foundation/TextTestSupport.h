// What the tests share for reading the program's texts: a text narrowed to bytes, each character cut to
// its low eight bits, to compare with plain literals and print in failure messages.
#pragma once

#include "Foundation/String.h"

#include <string>

inline std::string Narrow(const String& text) {
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += static_cast<char>(text[i]);
    return out;
}
