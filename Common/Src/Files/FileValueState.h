// State shared by the text and binary halves of the file value layer (not for use outside it).
#pragma once

#include <cstddef>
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

// Moves a position in bytes held in memory as fseek moves one in a file (whence SEEK_SET, SEEK_CUR or
// SEEK_END, where the end is `size`); false for a position before the start. `offset` becomes the new
// position.
bool SeekInMemory(size_t& position, size_t size, long long& offset, int whence);
// A value that was read but cannot be taken: a read failure and a refusal.
void NoteRefusedValue();

} // namespace file_values
