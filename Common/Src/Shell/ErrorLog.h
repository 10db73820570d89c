// The message log's error, warning and information lines, naming the source and number that reported them.
#pragma once

class String;

// Writes an error-level line to the message log (which pops up for it when the settings made one).
void LogError(const String& message, const char16_t* source, int line);
// Information and warning lines; the source may be null and the line -1.
void LogInfo(const String& message, const char16_t* source, int line);
void LogWarning(const String& message, const char16_t* source, int line);
