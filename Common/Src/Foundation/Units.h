// Units of length and angle: conversions between the stored inches and the user's unit, unit names,
// and lengths formatted in decimal units, feet and inches with fractions, and degrees.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

struct Vec3;

// Unit codes; -1 in any argument means the drawing's unit.
enum UnitCode : int16_t {
    kUnitDrawing = -1,
    kUnitInch = 1,
    kUnitFoot = 2,
    kUnitFeetInches = 3,
    kUnitMillimetre = 4,
    kUnitCentimetre = 5,
    kUnitMetre = 6,
    kUnitDegree = 7,
    kUnitYard = 8,
    kUnitDecimetre = 9,
    kUnitPoint = 10,
};

constexpr double kFeetPerInch = 1.0 / 12.0;
constexpr double kYardsPerInch = 1.0 / 36.0;
constexpr double kInchesPerMetre = 39.37007874015748;
constexpr double kMetresPerInch = 0.0254;
constexpr double kDecimetresPerInch = 0.254;
constexpr double kCentimetresPerInch = 2.54;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kInchesPerPoint = 1.0 / 72.0;
constexpr double kPoundsPerKilogram = 2.2046226218487757;
constexpr double kKilogramsPerPound = 0.45359237;

// The units preferences' unit, or inch before the preferences exist.
int16_t GetDrawingUnit();
// True for millimetre, centimetre, metre and decimetre.
bool IsMetricUnit(int16_t code);

// Value divided (multiplied) by the unit's inches; codes without a factor return the value.
double InchesToUnit(double value, int16_t code);
double UnitToInches(double value, int16_t code);
// Areas and volumes with the square and cube of the factor; points and unknown codes unchanged.
double SquareInchesToUnit(double area, int16_t code);
double SquareUnitToInches(double area, int16_t code);
double CubicInchesToUnit(double volume, int16_t code);
void PointInchesToUnit(Vec3& out, const Vec3& point, int16_t code);
void PointUnitToInches(Vec3& out, const Vec3& point, int16_t code);
// A density in pounds per cubic inch to (from) pounds per cubic foot or kilograms per cubic unit.
double VolumeWeightToUnit(double density, int16_t code);
double VolumeWeightFromUnit(double density, int16_t code);
// A weight per square inch to pounds per square foot or kilograms per square unit.
double AreaWeightFromInches(double value, int16_t code);

// The unit's name in form 1 (full), 2 (abbreviation) or 3 (mark), right-trimmed when trim is set.
void GetUnitName(int16_t code, int16_t form, String& out, bool trim);
// 1 and the code when the text (right-trimmed) is the name of a unit in any form.
int16_t ParseUnitName(const String& text, int16_t* code);
String GetAreaUnitName(int16_t code);
String GetVolumeUnitName(int16_t code);
String GetDensityUnitName(int16_t code);
// The mass-times-area unit that AreaWeightFromInches gives ("lb-in2", "lb-ft2", "kg-mm2" ...); "???"
// for codes without one.
String GetInertiaUnitName(int16_t code);

// A length in inches shown in the unit: the number right-aligned in `width` (at most 30 blanks) with
// `precision` decimals (negative: the preference's) and the name in `form` directly after it. Feet and
// inches take the precision as fraction code; degrees are not converted; yards give an empty text.
int16_t FormatLength(double value, int16_t code, int16_t form, int16_t width, int16_t precision, String& out,
                     bool trimName);
// FormatLength with width 7 (precision 1 for a zero value), with the comma preference applied.
int16_t FormatAngleValue(double value, int16_t code, int16_t form, int16_t precision, String& out,
                         bool trimName);
// Feet, separator, inches and a reduced fraction of 1 / 2^fractionCode, e.g. 2'<sep>6 1/2".
void FormatFeetInches(double value, String& out, int16_t fractionCode);
// 2^code for codes 0 to 8; -1 takes the preference's decimal places as the code; others the default.
int32_t FractionDenominator(int16_t code, int32_t* denominator, int32_t defaultValue);
// The fractional part of value in 1/denominator, rounded; with reduce, the fraction is reduced.
// Returns the (reduced) denominator, or 0 (and 0/0) when the fraction rounds to 0 or to 1.
int32_t RoundToFraction(double value, int32_t* denominator, int32_t* numerator, bool reduce);

// The character between feet and inches in formatted lengths (U+2500 on the systems the program runs
// on); the calculator reads it back as a blank.
extern char16_t gFeetInchSeparator;
// Chooses the separator; start-up calls it before any length is formatted.
void InitFeetInchSeparator();

// The units preferences call this when the drawing's unit changed.
void RefreshAfterUnitChange();
