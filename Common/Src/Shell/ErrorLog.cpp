// The message log.
#include "Shell/ErrorLog.h"

#include "Foundation/String.h"

#include <cstdio>

// Minimal until the message log is built: the line goes to the standard error output until the log
// window and file take it.
void LogError(const String& message, const char16_t* source, int line) {
    String text;
    text.Format(u"error: %s (%s, line %d)\n", message, source ? source : u"", line);
    for (int i = 0; i < text.Length(); ++i)
        std::fputc(text[i] < 0x80 ? static_cast<int>(text[i]) : '?', stderr);
}
