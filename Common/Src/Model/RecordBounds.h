// The end of a kind's sized record while it is read, so that text lengths stored inside the record are
// checked against the bytes the record really has before anything is read or sized by them.
#pragma once

#include <cstdint>
#include <cstdio>

class RecordBounds {
public:
    // Reads the record length; false when it is not positive or runs past the end of the file.
    bool Begin(FILE* file, int16_t encoding);
    // Bytes of the record left from the reading position; 0 at or past its end.
    long Remaining(FILE* file) const;
    // Whether the reading position has not run past the record's end.
    bool Holds(FILE* file) const;
    // Looks at the 16-bit length of the counted text that follows, without reading it: false when it is
    // negative or the text cannot fit in the rest of the record. (A text file shows a wrong length by
    // the reads that follow it.)
    bool CountedTextFits(FILE* file, int16_t encoding) const;

private:
    long end_ = 0;
};

// Logs that a record of the kind could not be read as stored and why; answers 100, so that the drawing
// reader keeps the record as it was stored.
int16_t DamagedRecord(const char16_t* kind, const char16_t* why);
