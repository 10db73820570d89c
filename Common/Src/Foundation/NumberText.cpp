// Numbers and angles as text and back.
#include "Foundation/NumberText.h"

#include "Dialogs/PreferencesManager.h"
#include "Foundation/String.h"
#include "Tools/Calculator.h"

#include <cmath>

namespace {

// Converts reals, angles and fractions to text and back, with the number of places and the decimal
// comma taken from the preferences. Angles pass through SplitDegrees for their degrees, minutes
// and seconds both when written and after being read, and the list functions apply the
// single-angle ones item by item. The parsers report failure through their result, so callers must
// check it before using the value.
constexpr char16_t kDegreeSign = u'\u00B0';

void FormatFixed(double value, String* out, int trim, int decimals) {
    String format;
    format.Format(u"%%.%dlf", decimals);
    out->Format(format.Text(), value);
    // A run of trailing zeros becomes one zero, never leaving fewer than three characters.
    if (trim && decimals > 1) {
        // 3.0000 ends as 3.0 and 2.5000 as 2.50. With no decimals the zeros belong to the number:
        // trimming would turn 1000 into 100.
        int length = out->Length();
        while (length > 3 && (*out)[length - 1] == u'0' && (*out)[length - 2] == u'0')
            --length;
        out->Truncate(length);
    }
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// A whole number for a "%ld" directive; values beyond 32 bits are held at its ends instead of
// overflowing the conversion.
int32_t ToInt32(double value) {
    // Written as a negation so that NaN also takes this branch and becomes INT32_MIN; casting it
    // would be undefined.
    if (!(value > INT32_MIN))
        return value > 0 ? INT32_MAX : INT32_MIN;
    return value >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

} // namespace

int16_t PrefsDecimalDigits() {
    return gPrefsManager && gPrefsManager->unitsGroup ? gPrefsManager->unitsGroup->precision : 3;
}

bool PrefsCommaAsDecimal() {
    return gPrefsManager && gPrefsManager->numberEntryGroup &&
           gPrefsManager->numberEntryGroup->CommaAsDecimal;
}

// The precision has three forms: 0 takes the preference's places, a negative value asks for at
// least that many places, and 200 or more asks for significant digits. With a preference of 3, -5
// gives five places, -2 gives three, and 204 gives four significant digits.
const char16_t* FormatReal(double value, String* out, int trim, int16_t precision) {
    int p = precision;
    const bool significant = p >= 200;
    if (significant)
        p -= 200;
    const int places = PrefsDecimalDigits();
    if (p == 0)
        p = places;
    else if (p < 0)
        p = -p > places ? -p : places;

    bool done = false;
    if (significant) {
        String format;
        format.Format(u"%%#.%dg", p);
        out->Format(format.Text(), value);
        // Rounding can push a number into exponent form: 9999.6 with four digits becomes
        // 1.000e+04, and one digit more gives 9999.6. If an exponent still remains, the fixed
        // format below takes over.
        if (out->Find(u'e') >= 0 && std::fabs(value) > 1.0) {
            format.Format(u"%%#.%dg", p + 1);
            out->Format(format.Text(), value);
        }
        done = out->Find(u'e') >= 0;
    }
    if (!done)
        FormatFixed(value, out, trim, p);

    out->Trim();
    if (PrefsCommaAsDecimal())
        out->ReplaceAll(u".", u",");
    return out->IsEmpty() ? nullptr : out->Text();
}

const char16_t* FormatRealStatic(double value, int trim, int16_t precision) {
    // One string serves all calls, so the next call replaces the text; copy it first if both are
    // needed.
    static String text;
    return FormatReal(value, &text, trim, precision);
}

double SplitDegrees(double value, double* degrees, double* minutes, double* seconds, int* negative) {
    // Hundredths of a second, raised by 0.99 s so that seconds go up to the next whole second.
    const double h = 99.0 + std::floor(std::fabs(value) * 360000.0);
    const double d = std::floor(h / 360000.0);
    if (degrees)
        *degrees = d;
    if (minutes)
        *minutes = std::floor(std::fmod(h, 360000.0) / 6000.0);
    if (seconds)
        *seconds = std::floor(std::fmod(h, 6000.0) / 100.0);
    if (negative)
        *negative = value < -1e-8;
    return d;
}

const char16_t* FormatAngleDMS(double value, String* out, int flags) {
    // This flag says the value is in radians.
    if (flags & 0x8000)
        value *= 57.29577951308232;
    double d, m, s;
    int negative;
    SplitDegrees(value, &d, &m, &s, &negative);
    int show = flags & 3; // 2 (or 3) seconds, 1 minutes, 0 degrees only
    if (show & 2)
        show = 2;
    // Zero parts are dropped from the right only: 30° 0' 0" becomes 30°, while 30° 0' 5" keeps its
    // zero minutes.
    if (flags & 4) {
        if (show == 2 && s == 0)
            show = 1;
        if (show == 1 && m == 0)
            show = 0;
    }
    const char16_t* sign = negative ? u"-" : u"";
    const char16_t degreeSign[] = {kDegreeSign, 0};
    if (show == 2) {
        out->Format(u"%s%ld%s %ld' %ld\"", sign, ToInt32(d), degreeSign, ToInt32(m), ToInt32(s));
    } else if (show == 1) {
        // Seconds round into the minutes and may carry into the degrees: 12° 59' 40" becomes 13°
        // 0'.
        if (s >= 30 && ++m >= 60) {
            m = 0;
            ++d;
        }
        out->Format(u"%s%ld%s %ld'", sign, ToInt32(d), degreeSign, ToInt32(m));
    } else {
        // The seconds must round first, since they can tip the minutes over: 12° 29' 30" becomes
        // 13°.
        if (s >= 30)
            ++m;
        if (m >= 30)
            ++d;
        out->Format(u"%s%ld%s", sign, ToInt32(d), degreeSign);
    }
    return out->IsEmpty() ? nullptr : out->Text();
}

int ParseAngleDMS(const String& text, double* value, double* degrees, double* minutes, double* seconds) {
    if (text.IsEmpty())
        return 0;
    // The changes are made in a copy because the original text is still needed for the expression
    // evaluator.
    String copy = text;
    for (int i = 0; i < copy.Length(); ++i) {
        const char16_t c = copy[i];
        if (c == u',')
            copy.SetAt(i, u'.');
        else if (c == kDegreeSign)
            copy.SetAt(i, u'd');
        else if (c < 0x20 || c == 0x7F)
            copy.SetAt(i, u' ');
    }

    // Up to three numbers, each with an optional marker naming its part (0 degrees, 1 minutes,
    // 2 seconds); a number without a marker goes to the next part.
    double parts[3] = {0, 0, 0};
    // The part the next unmarked number goes to. In 30' 15 the mark sends 30 to the minutes, and
    // 15 then falls to the seconds.
    int part = 0;
    bool negative = false, error = false;
    const char16_t* p = copy.Text();
    for (int count = 0; count < 3 && !error; ++count) {
        while (IsBlank(*p))
            ++p;
        if (!*p)
            break;
        if (*p == u'-') {
            // The sign applies to the whole angle, so -10d 30' is -10.5, not -9.5.
            negative = true;
            ++p;
        }
        const char16_t* start = p;
        while (IsDigit(*p))
            ++p;
        if (*p == u'.') {
            ++p;
            while (IsDigit(*p))
                ++p;
        }
        if (p == start || (p == start + 1 && *start == u'.')) {
            error = true;
            break;
        }
        const double number = String(start, static_cast<int>(p - start), 0, 0).ToDouble();
        while (IsBlank(*p))
            ++p;
        const char16_t marker = *p;
        // A slash merely separates parts here, so 10/30 reads as 10 degrees 30 minutes, or 10.5,
        // and is not divided.
        if (marker == 0 || IsDigit(marker) || marker == u'/') {
            if (marker == u'/')
                ++p;
        } else if (marker == u'd' || marker == u'o') {
            // Degrees are refused once a part has been filled: in 10' 5d the next part is already
            // 2 when 5d is read.
            error = part > 0;
            part = 0;
            ++p;
        } else if (marker == u'\'' || marker == u'm') {
            error = part > 1;
            part = 1;
            ++p;
        } else if (marker == u'"' || marker == u's') {
            part = 2;
            ++p;
        } else {
            error = true;
        }
        if (error)
            break;
        // An unmarked number after the seconds, as in 5" 7, has no part left to go to.
        if (part > 2) {
            error = true;
            break;
        }
        parts[part++] = number;
    }
    // Text left after the three numbers is no angle either.
    while (IsBlank(*p))
        ++p;
    if (*p)
        error = true;

    double angle;
    if (!error) {
        angle = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
        if (negative)
            angle = -angle;
    } else if (!EvaluateExpression(text.Text(), &angle, -1)) {
        return 0;
    }
    *value = angle;
    SplitDegrees(angle, degrees, minutes, seconds, nullptr);
    return 1;
}

int FormatAngleList(const double* values, int count, String* out) {
    if (!values || count < 1)
        return 0;
    out->Clear();
    String angle;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out->Append(u";");
        FormatAngleDMS(values[i], &angle, 6);
        out->Append(angle);
    }
    return 1;
}

// An unreadable token is skipped and turns the result to 0, but the angles around it are still
// stored. Reading stops quietly after n values, and empty text gives 1 with a count of 0.
int ParseAngleList(const String& text, double* values, int n, int* count) {
    int stored = 0, ok = 1, position = 0;
    String token;
    while (stored < n && position >= 0 && text.NextToken(token, u";, ", position)) {
        double angle;
        if (ParseAngleDMS(token, &angle, nullptr, nullptr, nullptr))
            values[stored++] = angle;
        else
            ok = 0;
    }
    if (count)
        *count = stored;
    return ok;
}

// Halving is enough because the denominator is a power of two: 12/16 becomes 6/8, then 3/4.
void ReduceFraction(int32_t* numerator, int32_t* denominator) {
    while (*numerator > 1 && *numerator % 2 == 0) {
        *numerator /= 2;
        *denominator /= 2;
    }
}

void FormatStackedFraction(double value, int k, String* numerator, String* denominator, String* out) {
    numerator->Clear();
    denominator->Clear();
    out->Clear();
    if (k < 0 || k > 7 || !std::isfinite(value))
        return;
    int32_t b = 1 << k;
    const double scaled = (value - std::trunc(value)) * b;
    // Rounds to the nearest step: 2.4 in eighths gives 3.2, so 3/8, while 2.05 gives 0.4, so no
    // fraction. The whole part is not written with a fraction.
    int32_t f = static_cast<int32_t>(std::trunc(scaled >= 0 ? scaled + 0.5 : scaled - 0.5));
    if (f <= 0)
        return;
    // The fraction rounded up to a full unit: 2.97 in eighths gives 8 of 8, so the text is just 3.
    if (f == b) {
        const double rounded = std::trunc(value >= 0 ? value + 0.5 : value - 0.5);
        out->Format(u"%d", ToInt32(rounded));
        return;
    }
    ReduceFraction(&f, &b);
    // The space flag pads a one-digit numerator over a longer denominator, as in 3/16.
    numerator->Format(f < 10 && b >= 10 ? u"% d" : u"%d", f);
    denominator->Format(u"%d", b);
    const char16_t* marker = k <= 2 ? u"_ ^" : (k <= 5 ? u"__ ^" : u"___ ^");
    out->Format(u"%s^%s%s", numerator->Text(), marker, denominator->Text());
}

// Other characters also give 0, so a caller that must tell them from a real zero has to test for
// '0' itself.
int HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return 0;
}

uint32_t WideToULong(const char16_t* text, const char16_t** end, int base) {
    const char16_t* p = text;
    // Set before any checks, so that input without digits reports nothing consumed.
    if (end)
        *end = text;
    if (!text || base < 0 || base == 1 || base > 36)
        return 0;
    while (*p == u' ' || (*p >= u'\t' && *p <= u'\r'))
        ++p;
    bool negative = false;
    if (*p == u'+' || *p == u'-')
        negative = *p++ == u'-';
    const bool hexPrefix = p[0] == u'0' && (p[1] == u'x' || p[1] == u'X');
    // Without a hex digit after it the prefix is not taken: 0xg reads as 0 and ends at the x.
    const bool hexDigitFollows = hexPrefix && (HexDigitValue(p[2]) > 0 || p[2] == u'0');
    if ((base == 0 || base == 16) && hexDigitFollows) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = p[0] == u'0' ? 8 : 10;
    }
    uint64_t value = 0;
    bool overflow = false, any = false;
    for (;; ++p) {
        int digit;
        if (*p >= u'0' && *p <= u'9')
            digit = *p - u'0';
        else if (*p >= u'a' && *p <= u'z')
            digit = *p - u'a' + 10;
        else if (*p >= u'A' && *p <= u'Z')
            digit = *p - u'A' + 10;
        else
            break;
        if (digit >= base)
            break;
        any = true;
        value = value * base + digit;
        // Holding the value at the 32-bit limit keeps the 64-bit product from overflowing, while
        // the loop still moves past the remaining digits.
        if (value > 0xFFFFFFFFu) {
            overflow = true;
            value = 0xFFFFFFFFu;
        }
    }
    if (!any)
        return 0;
    if (end)
        *end = p;
    if (overflow)
        return 0xFFFFFFFFu;
    const uint32_t result = static_cast<uint32_t>(value);
    // A minus wraps around as in strtoul, so -1 gives 4294967295.
    return negative ? 0u - result : result;
}

bool ReadFileNumber(const String& text, double lowest, double highest, double* value) {
    String trimmed(text);
    trimmed.Trim();
    int failed = 1;
    const double number = trimmed.IsEmpty() ? 0.0 : trimmed.ToDouble(&failed);
    // NaN would pass both range comparisons, so finiteness is tested separately. Empty text fails
    // because the flag starts at 1.
    if (failed || !std::isfinite(number) || number < lowest || number > highest)
        return false;
    if (value)
        *value = number;
    return true;
}
