// The shell's message boxes.
#pragma once

#include <cstdint>

class String;

// The native box, modal over every window of the program: kinds 1 and 3 a warning with OK, 2 a yes/no
// question answering 1 for Yes and 0 for No, 4 information with OK; any other kind a warning captioned
// "Unknown Alert Option". Every kind but a question answered Yes gives 0.
int16_t ShowMessageBox(int kind, const String& text, const String& caption);
