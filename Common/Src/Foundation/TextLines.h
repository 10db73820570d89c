// Reading text files line by line (8-bit, single-byte code page, UTF-16) and splitting texts into
// tokens. A carriage return, a line feed or both end a line; the line end is not stored.
#pragma once

#include <cstdio>

class String;

// One line of 8-bit characters widened through the single-byte code page. 1 when a line was read
// (also a last line without a line end); 0 and an empty out when the file is already at its end.
int ReadWideLine(std::FILE* file, String* out);

// One line of bytes into a buffer of `size` bytes, always terminated. A longer line is delivered in
// pieces of size - 1 bytes, the next call continuing inside it. 0 (buffer emptied) at the end.
int ReadNarrowLine(std::FILE* file, char* buffer, int size);

// The same for UTF-16 units of two bytes in the given byte order, into a buffer of `size` units.
int ReadUtf16Line(std::FILE* file, char16_t* buffer, int size, bool bigEndian);

// A real in C notation at the start of an 8-bit text (white space first), read whole; *end receives the
// first character not taken, or the start of the text when no digit was (as WideStrToDouble).
double NarrowStrToDouble(const char* text, const char** end);

// The non-empty tokens of text between delimiter characters, at most 20; returns their count.
int SplitText(const String& text, String parts[20], int* count, const char16_t* delimiters);
int SplitWideText(const char16_t* text, String parts[20], int* count, const char16_t* delimiters);
