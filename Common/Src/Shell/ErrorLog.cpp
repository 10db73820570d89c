// The message log.
#include "Shell/ErrorLog.h"

#include "Foundation/String.h"

#include <cstdio>

// Minimal until the message log is built: the line goes to the standard error output until the log
// window and file take it.
namespace {

void WriteLine(const char16_t* level, const String& message, const char16_t* source, int line) {
    String text;
    text.Format(u"%s: %s (%s, line %d)\n", level, message, source ? source : u"", line);
    for (int i = 0; i < text.Length(); ++i)
        std::fputc(text[i] < 0x80 ? static_cast<int>(text[i]) : '?', stderr);
}

} // namespace

void LogError(const String& message, const char16_t* source, int line) {
    WriteLine(u"error", message, source, line);
}

// Minimal until the message log is built: as LogError, at its own level.
void LogInfo(const String& message, const char16_t* source, int line) {
    WriteLine(u"info", message, source, line);
}

// Minimal until the message log is built: as LogError, at its own level.
void LogWarning(const String& message, const char16_t* source, int line) {
    WriteLine(u"warning", message, source, line);
}
