// The shell's message boxes: the platform's native box, and a box of the program's own look for
// longer texts.
#pragma once

#include <cstdint>

class DialogBase;
class String;

// The native box, modal over every window of the program: kinds 1 and 3 a warning with OK, 2 a yes/no
// question answering 1 for Yes and 0 for No, 4 information with OK; any other kind a warning captioned
// "Unknown Alert Option". Every kind but a question answered Yes gives 0.
int16_t ShowMessageBox(int kind, const String& text, const String& caption);

// The toolkit box without owner: the text over one button (OK) or, by the kind's low seven bits, two
// (2: OK and Cancel, 4: the two texts of a choice); bit 0x80 makes the second button the default. 1 when
// the first button was pressed; 0 for the second, for closing the box, and for a null text (nothing is
// shown). A null caption shows the default title. The running tool keeps running whatever the box's
// loop does to the command state.
int16_t ShowTextMessageBox(const char16_t* text, const char16_t* caption, int16_t kind);
// The same with an owner dialog.
int16_t ShowTextMessageBoxFor(DialogBase* owner, const char16_t* text, const char16_t* caption, int16_t kind);
