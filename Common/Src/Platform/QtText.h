// Conversions between the program's UTF-16 texts and Qt's strings; for the platform layer's sources only.
#pragma once

#include <QString>

// The text as a QString; an empty one for null.
inline QString ToQString(const char16_t* text) {
    return text ? QString::fromUtf16(text) : QString();
}
