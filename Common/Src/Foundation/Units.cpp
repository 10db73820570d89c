// Unit conversions, unit names and the formatting of lengths and angles.
#include "Foundation/Units.h"

#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/DimensionSettings.h"
#include "Drafting/PenTable.h"
#include "Drafting/TextMenus.h"
#include "Foundation/NumberText.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Shell/Prompt.h"

#include <cmath>

namespace {

// How a unit converts: imperial units by their inches per unit, metric units and points by their
// units per inch, so that every factor is the exact constant and conversions round-trip.
struct UnitFactor {
    double inchesPerUnit; // 0: see unitsPerInch
    double unitsPerInch;  // 0: not converted
};

// The field left at 0 tells Convert which way round the factor works. Codes without a factor, such
// as degrees, give two zeros, and their values pass through unconverted.
UnitFactor FactorOf(int16_t code) {
    switch (code) {
    case kUnitInch:
        return {1.0, 0.0};
    case kUnitFoot:
    case kUnitFeetInches:
        return {12.0, 0.0};
    case kUnitYard:
        return {36.0, 0.0};
    case kUnitMillimetre:
        return {0.0, kMillimetresPerInch};
    case kUnitCentimetre:
        return {0.0, kCentimetresPerInch};
    case kUnitMetre:
        return {0.0, kMetresPerInch};
    case kUnitDecimetre:
        return {0.0, kDecimetresPerInch};
    case kUnitPoint:
        return {0.0, 72.0};
    default:
        return {0.0, 0.0};
    }
}

// Inches per unit of the four metric units (k of the density factors).
double MetricInchesPerUnit(int16_t code) {
    switch (code) {
    case kUnitMillimetre:
        return 1.0 / kMillimetresPerInch;
    case kUnitCentimetre:
        return 1.0 / kCentimetresPerInch;
    case kUnitMetre:
        return kInchesPerMetre;
    case kUnitDecimetre:
        return 1.0 / kDecimetresPerInch;
    default:
        return 0.0;
    }
}

// Yards count as foot-based, so densities and inertia values for yards are worked out in feet.
bool IsFootLike(int16_t code) {
    return code == kUnitFoot || code == kUnitFeetInches || code == kUnitYard;
}

// Turns pounds per cubic inch into kilograms per cubic unit; k cubed is the number of cubic inches
// in one cubic unit. Only metric codes make sense here: others give 0, by which
// VolumeWeightFromUnit would divide.
double DensityFactor(int16_t code) {
    double k = MetricInchesPerUnit(code);
    return k * k * k * kKilogramsPerPound;
}

// Replaces the drawing-unit code by the unit actually set. It has to run before the switches on a
// unit code, which have no case for kUnitDrawing.
int16_t Resolve(int16_t code) {
    return code == kUnitDrawing ? GetDrawingUnit() : code;
}

// Name texts of forms 1 and 2 and of the area, volume and density names (0: none, shown as "???").
struct UnitNames {
    uint32_t form1, form2, area, volume, density;
};

// Row n - 1 belongs to unit code n, so the rows must stay in code order. Codes outside 1 to 10
// give null.
const UnitNames* NamesOf(int16_t code) {
    static const UnitNames kNames[] = {
        {StringNo(4078), StringNo(4079), StringNo(4091), StringNo(4097), StringNo(4103)}, // inch
        {StringNo(4076), StringNo(4077), StringNo(4090), StringNo(4096), StringNo(4102)}, // foot
        {StringNo(4074), StringNo(4075), StringNo(4090), StringNo(4096), StringNo(4102)}, // feet and inches
        {StringNo(4086), StringNo(4087), StringNo(4095), StringNo(4101), StringNo(4107)}, // millimetre
        {StringNo(4084), StringNo(4085), StringNo(4094), StringNo(4100), StringNo(4106)}, // centimetre
        {StringNo(4080), StringNo(4081), StringNo(4092), StringNo(4098), StringNo(4104)}, // metre
        {0, 0, 0, 0, 0},                                                                  // degree
        {StringNo(4079), StringNo(4079), StringNo(4090), StringNo(4096), StringNo(4102)}, // yard
        {StringNo(4082), StringNo(4083), StringNo(4093), StringNo(4099), StringNo(4105)}, // decimetre
        {StringNo(4088), StringNo(4089), 0, 0, 0},                                        // point
    };
    return code >= 1 && code <= 10 ? &kNames[code - 1] : nullptr;
}

String NumberedName(uint32_t number) {
    if (!number)
        return String(u"???");
    StringRef ref(number);
    return ref.GetString();
}

} // namespace

// Box-drawing line that FormatFeetInches puts between the feet and the inches.
char16_t gFeetInchSeparator = u'\u2500';

int16_t GetDrawingUnit() {
    // Falls back to inches as long as the preferences or their units group do not exist.
    if (gPrefsManager && gPrefsManager->unitsGroup)
        return gPrefsManager->unitsGroup->unit;
    return kUnitInch;
}

bool IsMetricUnit(int16_t code) {
    // Resolving first lets the drawing unit count as metric when the preference is a metric unit.
    code = Resolve(code);
    return code == kUnitMillimetre || code == kUnitCentimetre || code == kUnitMetre || code == kUnitDecimetre;
}

namespace {

// Converts a length (power 1), an area (2) or a volume (3) between inches and the unit. Points are
// a length unit only: their areas and volumes stay as they are.
double Convert(double value, int16_t code, int power, bool toUnit) {
    code = Resolve(code);
    // Tested after Resolve, so it also holds when points are the drawing unit.
    if (power > 1 && code == kUnitPoint)
        return value;
    UnitFactor f = FactorOf(code);
    double factor = f.inchesPerUnit ? f.inchesPerUnit : f.unitsPerInch;
    if (!factor)
        return value;
    // Imperial factors are inches per unit, the others units per inch.
    bool multiply = (f.inchesPerUnit != 0) != toUnit;
    // The factor is applied once per dimension: 288 square inches to feet is divided by 12 twice
    // and gives 2. One inch to points is multiplied by 72 once.
    for (int i = 0; i < power; ++i)
        value = multiply ? value * factor : value / factor;
    return value;
}

} // namespace

double InchesToUnit(double value, int16_t code) {
    return Convert(value, code, 1, true);
}
double UnitToInches(double value, int16_t code) {
    return Convert(value, code, 1, false);
}
double SquareInchesToUnit(double area, int16_t code) {
    return Convert(area, code, 2, true);
}
double SquareUnitToInches(double area, int16_t code) {
    return Convert(area, code, 2, false);
}
double CubicInchesToUnit(double volume, int16_t code) {
    return Convert(volume, code, 3, true);
}

// Each coordinate is read before its own slot is written, so out and point may be the same object.
void PointInchesToUnit(Vec3& out, const Vec3& point, int16_t code) {
    out.x = InchesToUnit(point.x, code);
    out.y = InchesToUnit(point.y, code);
    out.z = InchesToUnit(point.z, code);
}

void PointUnitToInches(Vec3& out, const Vec3& point, int16_t code) {
    out.x = UnitToInches(point.x, code);
    out.y = UnitToInches(point.y, code);
    out.z = UnitToInches(point.z, code);
}

// Takes pounds per cubic inch. Foot-based units use 12 * 12 * 12 = 1728, so 0.1 becomes 172.8 per
// cubic foot. Codes that are neither foot-based nor metric return the value unchanged.
double VolumeWeightToUnit(double density, int16_t code) {
    code = Resolve(code);
    if (IsFootLike(code))
        return density * 1728.0;
    return IsMetricUnit(code) ? density * DensityFactor(code) : density;
}

// Mirrors VolumeWeightToUnit branch for branch; change both together, or a density no longer
// survives the round trip.
double VolumeWeightFromUnit(double density, int16_t code) {
    code = Resolve(code);
    if (IsFootLike(code))
        return density / 1728.0;
    return IsMetricUnit(code) ? density / DensityFactor(code) : density;
}

// The value scales with length squared: 288 pound square inches become 288 / 144 = 2 pound square
// feet. The results fit the units that GetInertiaUnitName names.
double AreaWeightFromInches(double value, int16_t code) {
    code = Resolve(code);
    if (IsFootLike(code))
        return value / 144.0;
    if (!IsMetricUnit(code))
        return value;
    // Only metric codes get here, so k is not zero. One division turns pounds into kilograms, the
    // two by k turn square inches into square units.
    double k = MetricInchesPerUnit(code);
    return value / (kPoundsPerKilogram * k * k);
}

void GetUnitName(int16_t code, int16_t form, String& out, bool trim) {
    code = Resolve(code);
    out.Clear();
    switch (code) {
    case kUnitDegree:
        out.AppendChar(u'\u00B0');
        break;
    case kUnitYard:
        out = NumberedName(StringNo(4079));
        break;
    case kUnitInch:
    case kUnitFoot:
    case kUnitFeetInches:
    case kUnitMillimetre:
    case kUnitCentimetre:
    case kUnitMetre:
    case kUnitDecimetre:
    case kUnitPoint: {
        // Forms 1 and 2 come from the string table. Form 3 is a sign for inch, foot and
        // feet-inches and the form 2 text for the rest. Another form leaves out empty.
        const UnitNames* names = NamesOf(code);
        if (form == 1)
            out = NumberedName(names->form1);
        else if (form == 2)
            out = NumberedName(names->form2);
        else if (form == 3 && code == kUnitInch)
            out = u"\"";
        else if (form == 3 && code == kUnitFoot)
            out = u"'";
        else if (form == 3 && code == kUnitFeetInches)
            out = u" ' ";
        else if (form == 3)
            out = NumberedName(names->form2);
        break;
    }
    default:
        out = NumberedName(StringNo(4079));
        break;
    }
    // Cuts the right end only, so the feet-and-inches sign keeps its leading blank and still
    // differs from the plain foot sign.
    if (trim)
        out.TrimRight();
}

// Compares the text with the names GetUnitName builds, signs first, then forms 2 and 1. Returns 1
// at the first match, or 0 with *code unchanged. code may be null when only the answer matters.
int16_t ParseUnitName(const String& text, int16_t* code) {
    // The order decides which unit wins when two share a name. Yard is not listed, so it is never
    // the result.
    static const int16_t kOrder[] = {kUnitFeetInches, kUnitFoot,       kUnitInch,  kUnitMetre, kUnitDecimetre,
                                     kUnitCentimetre, kUnitMillimetre, kUnitPoint, kUnitDegree};
    String wanted = text;
    wanted.TrimRight();
    String name;
    for (int16_t form = 3; form >= 1; --form) {
        for (int16_t candidate : kOrder) {
            GetUnitName(candidate, form, name, true);
            // Without the empty test, blank text, which trims to nothing, would match a unit whose
            // name is empty.
            if (!name.IsEmpty() && name.Equals(wanted)) {
                if (code)
                    *code = candidate;
                return 1;
            }
        }
    }
    return 0;
}

String GetAreaUnitName(int16_t code) {
    const UnitNames* names = NamesOf(Resolve(code));
    return NumberedName(names ? names->area : 0);
}

String GetVolumeUnitName(int16_t code) {
    const UnitNames* names = NamesOf(Resolve(code));
    return NumberedName(names ? names->volume : 0);
}

String GetDensityUnitName(int16_t code) {
    const UnitNames* names = NamesOf(Resolve(code));
    return NumberedName(names ? names->density : 0);
}

String GetInertiaUnitName(int16_t code) {
    code = Resolve(code);
    // Pound square feet for every foot-based unit, kilogram square units for the metric ones.
    const int16_t length = IsFootLike(code) ? int16_t(kUnitFoot) : code;
    if (length != kUnitInch && length != kUnitFoot && !IsMetricUnit(length))
        return String(u"???");
    String unit;
    GetUnitName(length, 2, unit, true);
    String out;
    // The 2 after the second %s marks the square. The temporary strings live until the end of the
    // full expression, so their Text() pointers hold during the call.
    out.Format(u"%s-%s2", StringRef(IsMetricUnit(length) ? 3772 : 3773).GetString().Text(), unit.Text());
    return out;
}

// value is in inches, except for degrees, where it is printed as given. The result is 1 in every
// case.
int16_t FormatLength(double value, int16_t code, int16_t form, int16_t width, int16_t precision, String& out,
                     bool trimName) {
    out.Clear();
    code = Resolve(code);
    // Placed before the switch so that feet and inches get the preference too; there the number is
    // a fraction code, not a count of decimals.
    if (precision < 0)
        precision = PrefsDecimalDigits();
    switch (code) {
    case kUnitInch:
    case kUnitFoot:
    case kUnitMillimetre:
    case kUnitCentimetre:
    case kUnitMetre:
    case kUnitDecimetre:
    case kUnitPoint: {
        String name;
        GetUnitName(code, form, name, trimName);
        FormatReal(InchesToUnit(value, code), &out, 1, precision);
        // Width covers the number alone, as the name is appended after the padding: "12.50" at
        // width 7 gets two blanks. A number that is already wide enough gets none.
        int blanks = width - out.Length();
        if (blanks > 30)
            blanks = 30;
        for (int i = 0; i < blanks; ++i)
            out.Insert(u" ", 0);
        out.Append(name);
        break;
    }
    case kUnitFeetInches:
        // form, width and trimName play no part here, since FormatFeetInches writes its own marks.
        FormatFeetInches(value, out, precision);
        break;
    case kUnitDegree:
        out.Format(u"%*.*f", static_cast<int32_t>(width), static_cast<int32_t>(precision), value);
        out.AppendChar(u'\u00B0');
        break;
    default:
        break;
    }
    return 1;
}

int16_t FormatAngleValue(double value, int16_t code, int16_t form, int16_t precision, String& out,
                         bool trimName) {
    // A value this close to zero is shown with one decimal, whatever precision was asked for.
    if (std::fabs(value) < 1e-8)
        precision = 1;
    FormatLength(value, code, form, 7, precision, out, trimName);
    if (PrefsCommaAsDecimal()) {
        int dot = out.Find(u'.');
        if (dot >= 0)
            out.SetAt(dot, u',');
    }
    return 1;
}

// Code n stands for a finest fraction of 1 / 2^n: 3 gives 8, 4 gives 16, and 0 gives 1, so whole
// inches only. Codes outside 0 to 8 give defaultValue, after -1 has been replaced by the
// preference.
int32_t FractionDenominator(int16_t code, int32_t* denominator, int32_t defaultValue) {
    if (code == -1)
        code = PrefsDecimalDigits();
    int32_t d = code >= 0 && code <= 8 ? int32_t(1) << code : defaultValue;
    if (denominator)
        *denominator = d;
    return d;
}

// denominator goes in as the finest fraction and comes out as the one to print: 5.375 with 16
// gives 6/16, reduced to 3/8. The whole part, and the carry when the fraction rounds up to 1, are
// left to the caller.
int32_t RoundToFraction(double value, int32_t* denominator, int32_t* numerator, bool reduce) {
    double scaled = (value - std::trunc(value)) * *denominator;
    int32_t n = static_cast<int32_t>(std::round(scaled)); // half away from zero
    // Negative input ends here as well. Zero in both outputs means there is no fraction to print.
    if (n < 1 || n == *denominator) {
        *numerator = 0;
        *denominator = 0;
        return 0;
    }
    *numerator = n;
    if (reduce)
        ReduceFraction(numerator, denominator);
    return *denominator;
}

// For 30.5 at code 4, whole is 30, which splits into 2 feet and 6 inches; the remaining 0.5 is
// 8/16, printed as 1/2 after the 6.
void FormatFeetInches(double value, String& out, int16_t fractionCode) {
    out.Clear();
    bool negative = value < 0;
    double magnitude = std::fabs(value);
    int32_t whole = static_cast<int32_t>(std::trunc(magnitude));
    int32_t denominator = FractionDenominator(fractionCode, nullptr, 128);
    // Half the smallest fraction: a value closer than this to a whole inch shows no fraction.
    double tolerance = 0.5 / denominator;
    // Returns before the sign is added, so a tiny negative length does not read as minus zero.
    if (magnitude < tolerance) {
        out = u"0\"";
        return;
    }
    // A fraction that rounds up to a whole inch carries into the inches (and maybe the feet).
    if (1.0 - (magnitude - whole) <= tolerance) {
        // At sixteenths, 11.98 lacks 0.02, less than 1/32, and becomes 12, printed as 1'.
        // magnitude is rounded along with whole, so that taking off the feet cannot leave it
        // negative.
        ++whole;
        magnitude = std::round(magnitude);
    }
    int32_t feet = 0, inches = whole;
    if (whole >= 12) {
        feet = whole / 12;
        inches = whole % 12;
        magnitude -= feet * 12.0;
    }
    if (feet)
        out.Format(u"%d'", feet);
    // Zero inches are left out together with the separator: 24 reads 2' and 24.5 reads 2' 1/2".
    if (inches) {
        if (!out.IsEmpty())
            out.AppendChar(gFeetInchSeparator);
        out.AppendInt(inches);
    }
    int32_t numerator = 0;
    RoundToFraction(magnitude, &denominator, &numerator, true);
    if (numerator) {
        if (!out.IsEmpty())
            out.AppendChar(u' ');
        out.AppendFormat(u"%d/%d", numerator, denominator);
    }
    if (inches || numerator)
        out.AppendChar(u'"');
    if (negative)
        out.Insert(u"-", 0);
}

void InitFeetInchSeparator() {
    // A blank served only one old Windows release; every system this program runs on takes U+2500.
    gFeetInchSeparator = u'\u2500';
}

// Stores no unit itself, so the new one must already be in the preferences, where GetDrawingUnit
// reads it.
void RefreshAfterUnitChange() {
    ReloadPenTable();
    RefreshTextSizeMenu();
    OnDrawingUnitChanged();
    RefreshObjectInfo(1);
    ShowCursorCoordinates(2, 0, 0, 0);
}
