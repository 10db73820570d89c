// Numbers and angles as text and back: reals with the user's decimal places and separator, angles
// in degrees, minutes and seconds, and stacked fractions for text markup.
#pragma once

#include <cstdint>

class String;

// The two preferences that steer how numbers are shown, read at each call so that a change shows at
// once: the decimal places (DisplayDecimalDigits, 3 before the preferences exist) and whether a
// comma is the decimal separator (CommaAsDecimal).
int16_t PrefsDecimalDigits();
bool PrefsCommaAsDecimal();

// Formats a real into out and returns out's text, or null when it is empty. Precision code p:
// 1 to 199 that many decimals; 0 the preference's decimal places; below 0 at least -p decimals,
// more when the preference asks for more; 200 + n, n significant digits (the exponent form kept
// only where fixed notation would need one). `trim` shortens a run of trailing zeros to one zero.
// A decimal comma is used when the number-entry preference asks for it.
const char16_t* FormatReal(double value, String* out, int trim, int16_t precision);

// FormatReal into one shared text, valid until the next call.
const char16_t* FormatRealStatic(double value, int trim, int16_t precision);

// Splits the magnitude of an angle in degrees into whole degrees, minutes and seconds (seconds
// rounded up to the next whole second unless whole already); each output may be null. `negative`
// is set for a value below 0 by more than 1e-8. Returns the degrees.
double SplitDegrees(double value, double* degrees, double* minutes, double* seconds, int* negative);

// An angle as text: flags 1 show minutes, 2 minutes and seconds, 4 leave out trailing parts that
// are zero, 0x8000 the value is in radians. Returns out's text, or null when it is empty.
const char16_t* FormatAngleDMS(double value, String* out, int flags);

// Reads an angle in decimal degrees or in degrees, minutes and seconds (12d30'15", 12°30, -12 30);
// any other text is handed to the calculator. 1 on success with the value and its parts (each
// output may be null); 0 with the outputs unchanged.
int ParseAngleDMS(const String& text, double* value, double* degrees, double* minutes, double* seconds);

// Each angle by FormatAngleDMS with flags 6, joined by ";". 0 for a null array or a count below 1.
int FormatAngleList(const double* values, int count, String* out);

// Reads up to n angles separated by ";", "," or blanks into values; 1 when every token was an angle
// (a token that is not is skipped and makes the result 0).
int ParseAngleList(const String& text, double* values, int n, int* count);

// The fractional part of value in 2^k-ths (k from 0 to 7) as stacked-fraction markup: numerator,
// "^", an underline marker, denominator; a fraction that rounds to a whole gives the rounded value.
// All three outputs stay empty for k outside 0 to 7 or a fraction that rounds to nothing.
void FormatStackedFraction(double value, int k, String* numerator, String* denominator, String* out);

// Halves both while the numerator is even and above 1.
void ReduceFraction(int32_t* numerator, int32_t* denominator);

// 0 to 15 for 0-9, A-F and a-f; 0 for anything else.
int HexDigitValue(char16_t c);

// An unsigned 32-bit number in the given base (0: chosen by a 0x or 0 prefix), after white space
// and an optional sign; saturates at 0xFFFFFFFF. *end, when given, receives the first character
// not read (the text itself when no digit was).
uint32_t WideToULong(const char16_t* text, const char16_t** end, int base);

// A number written in a file the program reads (a line-type file, a settings file): the whole text,
// blanks around it allowed, in decimal notation, finite and within [lowest, highest]. False for
// anything else, with *value unchanged. Every reader of numbers in such files goes through here, so a
// value no arithmetic can use never gets further than this.
bool ReadFileNumber(const String& text, double lowest, double highest, double* value);
