// Helpers shared by the string tests: a String as a standard string, and the code it throws.
#pragma once

#include "Foundation/String.h"

#include <functional>
#include <string>

inline std::u16string Str(const String& s) {
    return std::u16string(s.Text(), static_cast<size_t>(s.Length()));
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
