// State shared by the text and binary halves of the file value layer (not for use outside it).
#pragma once

#include <cstdint>

namespace file_values {

// Nesting depth of text value groups: one counter for the whole program, since only one text file is
// written or read through groups at a time.
extern uint16_t gTextDepth;
// Blanks the writer put between the last value read and a line value that may follow it on the same
// line (the separator behind a value, or the indentation behind a group's label line).
extern int gPendingBlanks;
extern int16_t gBinaryCharWidth;

void NoteReadFailure();
// A value that was read but cannot be taken: a read failure and a refusal.
void NoteRefusedValue();

} // namespace file_values
