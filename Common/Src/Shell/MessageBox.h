// The shell's message boxes.
#pragma once

#include <cstdint>

class String;

// Kind 1 a warning with OK; kind 2 a yes/no question answering 1 for yes, 0 for no.
int16_t ShowMessageBox(int kind, const String& text, const String& caption);
