// The message log: error-level lines that name the source and line that reported them.
#pragma once

class String;

// Writes an error-level line to the message log.
void LogError(const String& message, const char16_t* source, int line);
// Information and warning lines; the source may be null and the line -1.
void LogInfo(const String& message, const char16_t* source, int line);
void LogWarning(const String& message, const char16_t* source, int line);
