// Comparing, replacing and copying texts: whole or first-n comparisons with and without case,
// bounded copies into fixed buffers, and in-place replacement of characters and texts.
#pragma once

#include <cstdint>

class String;

// 1 when the texts are equal: n > 0 the first n characters (a shorter text up to its terminator),
// n < 0 the whole texts. 0 for n = 0 or a null text.
int WideEqualsN(const char16_t* a, const char16_t* b, int n);

// As WideEqualsN, comparing upper-cased characters.
int EqualsNoCase(const char16_t* a, const char16_t* b, int n);

// Index of the first occurrence of pattern in an 8-bit text; 0xFFFF when absent or the text is empty.
uint16_t FindSubstringIndex(const char* text, const char* pattern);

// out = text with the first occurrence of find replaced (every one when `all`), case-sensitive;
// 1 when something was replaced. An empty find replaces nothing.
int CopyReplace(const char16_t* text, String* out, const char16_t* find, const char16_t* replacement,
                int all);

// Replaces the first occurrence of c (every one when `all`) by newC; 1 when c occurs.
int ReplaceChar(String* text, char16_t c, char16_t newC, int all);

// Changes case into destination (null: in place): mode 2 lower, 3 a capital at the start and after
// white space and lower elsewhere, any other upper. A P right after a backslash keeps its case, so
// the paragraph code \P of text markup survives. Returns the text changed.
char16_t* ChangeCaseWide(char16_t* source, char16_t* destination, int mode);

// Copies at most n - 1 characters and always terminates; 0 for a null pointer or n = 0.
int CopyWideN(char16_t* destination, const char16_t* source, int n);

// Appends source behind destination's text within a buffer of n characters, always terminated;
// 1 when there was room, 0 when destination already holds n - 1 characters or for a null pointer.
int AppendWideN(char16_t* destination, const char16_t* source, int n);

// Copy and append for when either pointer may be null (then nothing happens and the result is 0);
// bounded by the destination's size in characters like CopyWideN and AppendWideN.
int SafeWideCopy(char16_t* destination, const char16_t* source, int size);
int SafeWideCat(char16_t* destination, const char16_t* source, int size);

// Ordinal comparison: negative, 0 or positive.
int WideCompareOrdinal(const char16_t* a, const char16_t* b);
