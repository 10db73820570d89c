// The message log's entries for error, warning and information lines.
#include "Shell/ErrorLog.h"

#include "Foundation/String.h"
#include "Shell/MessageLog.h"

void LogError(const String& message, const char16_t* source, int line) {
    LogMessage(kLogError, message.Text(), source, line);
}

void LogInfo(const String& message, const char16_t* source, int line) {
    LogMessage(kLogInfo, message.Text(), source, line);
}

void LogWarning(const String& message, const char16_t* source, int line) {
    LogMessage(kLogWarning, message.Text(), source, line);
}
