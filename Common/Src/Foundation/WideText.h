// Small functions on plain terminated UTF-16 arrays, and the one character case mapping that
// every case-insensitive comparison of the program uses.
#pragma once

#include <cstdint>

// Upper and lower case of one unit: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic.
// The same in every locale, so that names compare alike on every machine.
char16_t WideCharUpper(char16_t c);
char16_t WideCharLower(char16_t c);

// Units before the terminator; 0 for a null text.
int WideLength(const char16_t* text);

// -1, 0, 1 by ordinal comparison of the units; a prefix of the other text is smaller.
int WideCompare(const char16_t* a, const char16_t* b);
// The same on upper-cased units.
int WideCompareNoCase(const char16_t* a, const char16_t* b);
// The two above, as sort comparators.
int CompareStrings(const char16_t* a, const char16_t* b);
int CompareStringsNoCase(const char16_t* a, const char16_t* b);

// Change the case of at most n units in place, stopping at the terminator.
void UpperCaseWideN(char16_t* text, int n);
void LowerCaseWideN(char16_t* text, int n);

// First occurrence of the unit, or null; the terminator is never found.
const char16_t* FindWideChar(const char16_t* text, char16_t c);
// Last occurrence, or null.
const char16_t* FindLastWideChar(const char16_t* text, char16_t c);
// First occurrence among the first n units, or null.
const char16_t* FindWideCharN(const char16_t* text, char16_t c, int n);
// First byte of an 8-bit text equal to the unit (the terminator for 0); units of 256 and above
// are never found.
const char* FindNarrowChar(const char* text, char16_t c);
// Leading units of text that belong to set.
int WideSpan(const char16_t* text, const char16_t* set);
// Index of the first unit of text that belongs to set, or -1.
int WideFindOneOf(const char16_t* text, const char16_t* set);
