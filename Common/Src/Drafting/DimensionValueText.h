// The value texts of a dimension: the measured number in the dimension's unit with its decimals and zero
// rules, the fraction and stacked-fraction forms, the tolerance forms, and the number a user typed.
#pragma once

#include <cstdint>

class DimensionEntity;
class String;
class TextEntity;

// The diameter sign of dimension texts.
constexpr char16_t kDiameterSign = u'\u00D8';

// Kinds of value.
constexpr int kValueLength = 1;
constexpr int kValueAngle = 2;
// A formatted value or a text part holds at most 255 characters and the terminator.
constexpr int kValueTextChars = 256;

// One number as a dimension shows it, written into a buffer of kValueTextChars characters, which is
// answered. Decimals outside 1-6 give none; for an angle 0-2 give degrees, minutes and seconds and 3-6
// give decimal degrees with decimals - 2 places. Any other kind gives an empty text.
const char16_t* FormatValue(int16_t unit, bool withUnitMark, double value, int kind, int decimals,
                            char16_t* buffer, bool keepLeadingZero, bool keepTrailingZeros);
// The zero rules on a formatted number: a leading zero goes, then the trailing zeros after a point; a
// text left as a lone point becomes "0" in a metric unit and ".0" in any other.
void ZeroSuppress(int16_t unit, bool keepLeadingZero, bool keepTrailingZeros, String& text);
// The whole part and the fraction in 2^power-ths of a value; with feetInches a whole of 12 or more is
// written in feet and inches. A fraction that rounds to a whole leaves numerator and denominator empty
// and gives the rounded whole.
void FormatStackedValue(double value, int power, String& whole, String& numerator, String& denominator,
                        bool feetInches);
// Splits a dimension text at its last "#": value "#" with the text before and after it; a text without
// "#" is all value.
void SplitAtPlaceholder(const char16_t* text, String& value, String& prefix, String& suffix);

// Rebuilds the value texts (slots 0-4) from the measurement, when the dimension shows its measured value.
void BuildValueText(DimensionEntity& dimension);
// The number typed into the main text (DimFlags 0x20), in inches; the measurement when nothing readable
// was typed. *textOut, when asked, receives the main text (possibly null).
double ParseDimensionValue(DimensionEntity& dimension, TextEntity** textOut, bool halveDiameter);
