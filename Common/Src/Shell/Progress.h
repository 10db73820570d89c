// Progress feedback of long operations.
#pragma once

#include <cstdint>

class String;

// Shown only while the application state's busy-feedback switch is on.
void ShowProgress(const String& text, int32_t total, int32_t count);
void EndProgress(int force);

// Advances the animated wait cursor, at most every 3/60 s, while the busy-feedback switch is on.
void SpinWaitCursor();
