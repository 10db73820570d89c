// Helpers shared by the string tests: a String (or a numbered text) as a standard string, and the code it
// throws.
#pragma once

#include "Foundation/String.h"
#include "Foundation/StringTable.h"

#include <functional>
#include <string>

inline std::u16string Str(const String& s) {
    return std::u16string(s.Text(), static_cast<size_t>(s.Length()));
}

// The text up to its first null character as a standard string.
inline std::u16string Utf16(const String& text) {
    return std::u16string(text.Text());
}

// The numbered text as a standard string.
inline std::u16string NumberedStr(uint32_t number) {
    return Str(StringRef(number).GetString());
}

// The code of the StrException that the action throws; 0 when it throws none.
inline int ThrownCode(const std::function<void()>& action) {
    try {
        action();
    } catch (const StrException& e) {
        return e.code;
    }
    return 0;
}
