// Conversions between the program's UTF-16 texts and Qt's strings; for the platform layer's sources only.
#pragma once

#include "Foundation/String.h"

#include <QString>

// The text as a QString; an empty one for null.
inline QString ToQString(const char16_t* text) {
    return text ? QString::fromUtf16(text) : QString();
}

inline QString ToQString(const String& text) {
    return QString::fromUtf16(text.Text(), text.Length());
}

inline String ToString(const QString& text) {
    return String(reinterpret_cast<const char16_t*>(text.utf16()), int(text.size()), 0, 0);
}

// Sets an optional out text.
inline void SetText(String* out, const char16_t* text) {
    if (out)
        *out = text;
}
