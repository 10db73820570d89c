// The value texts of a dimension: numbers with their decimals and zero rules, fractions, tolerances, the
// "#" placeholder of the dimension text, and reading back a number the user typed.
#include "Drafting/DimensionValueText.h"

#include "Foundation/NumberText.h"
#include "Foundation/String.h"
#include "Foundation/Units.h"

#include <cmath>
#include <string>

namespace {

constexpr char16_t kDegreeSign = u'\u00B0';

// Whole numbers as the dimension texts write them; " % d" puts a blank where a sign would go.
String Whole(long long value, bool blankForSign = false) {
    std::string digits = std::to_string(value);
    if (blankForSign && value >= 0)
        digits.insert(0, 1, ' ');
    String out;
    for (char c : digits)
        out.AppendChar(char16_t(c));
    return out;
}

// Rounds half away from zero.
long long RoundHalfAway(double value) {
    return static_cast<long long>(std::round(value));
}

// A length in a unit as the dimension value asks for it: exactly `decimals` places (one for a zero
// value), the unit's mark in form 3, and the drawing's decimal comma. The shared length formatter is not
// used because it shortens runs of trailing zeros and reads 0 decimals as the preference's, and the
// dimension's own zero rules decide both.
void FormatUnitValue(double value, int16_t unit, int16_t markForm, int decimals, String& out) {
    out.Clear();
    if (std::fabs(value) < 1e-8)
        decimals = 1;
    if (unit == kUnitFeetInches) {
        FormatFeetInches(value, out, int16_t(decimals));
    } else if (unit == kUnitDegree) {
        out.Format(u"%.*f", int32_t(decimals), value);
        out.AppendChar(kDegreeSign);
    } else {
        out.Format(u"%.*f", int32_t(decimals), InchesToUnit(value, unit));
        if (markForm == 3) {
            String mark;
            GetUnitName(unit, 3, mark, true);
            out.Append(mark);
        }
    }
    if (PrefsCommaAsDecimal()) {
        int dot = out.Find(u'.');
        if (dot >= 0)
            out.SetAt(dot, u',');
    }
}

} // namespace

void ZeroSuppress(int16_t unit, bool keepLeadingZero, bool keepTrailingZeros, String& text) {
    if (text.IsEmpty())
        return;
    if (!keepLeadingZero) {
        if (text[0] == u'0')
            text.Delete(0);
        else if (text.Length() > 1 && text[0] == u'-' && text[1] == u'0')
            text.Delete(1);
    }
    if (!keepTrailingZeros && text.Find(u'.') >= 0) {
        int i = text.Length() - 1;
        if (i >= 0 && text[i] == kDegreeSign)
            --i;
        while (i > 0 && text[i] == u'0') {
            text.Delete(i);
            --i;
        }
    }
    if (text.Length() == 1 && text[0] == u'.') {
        text.Clear();
        text.Append(IsMetricUnit(unit) ? u"0" : u".0");
    }
}

const char16_t* FormatValue(int16_t unit, bool withUnitMark, double value, int kind, int decimals,
                            char16_t* buffer, bool keepLeadingZero, bool keepTrailingZeros) {
    if (!buffer)
        return nullptr;
    buffer[0] = 0;
    if (unit == kUnitDrawing)
        unit = GetDrawingUnit();
    const int d = decimals >= 1 && decimals <= 6 ? decimals : 0;
    int16_t markForm = withUnitMark || unit == kUnitFeetInches ? 3 : 0;
    if (unit == kUnitFeetInches && !withUnitMark && value < 12)
        markForm = 0;

    String text;
    bool zeroRules = false;
    if (kind == kValueLength) {
        FormatUnitValue(value, unit, markForm, d, text);
        zeroRules = true;
    } else if (kind == kValueAngle) {
        if (d <= 2) {
            int flags = d == 0 ? 0 : d == 1 ? 1 : 2;
            if (!keepTrailingZeros)
                flags |= 4;
            FormatAngleDMS(value, &text, flags);
        } else {
            FormatUnitValue(value, kUnitDegree, 0, d - 2, text);
            zeroRules = true;
        }
    }
    text.TrimLeft();
    if (zeroRules)
        ZeroSuppress(unit, keepLeadingZero, keepTrailingZeros, text);
    int n = text.Length() < kValueTextChars - 1 ? text.Length() : kValueTextChars - 1;
    for (int i = 0; i < n; ++i)
        buffer[i] = text[i];
    buffer[n] = 0;
    return buffer;
}

void FormatStackedValue(double value, int power, String& whole, String& numerator, String& denominator,
                        bool feetInches) {
    whole.Clear();
    numerator.Clear();
    denominator.Clear();
    long long w = static_cast<long long>(std::trunc(value));
    if (value - double(w) > 0.99999) {
        ++w;
        value = double(RoundHalfAway(value));
    }
    if (w >= 1) {
        if (w < 12 || !feetInches) {
            whole = Whole(w);
        } else {
            whole = Whole(w / 12);
            whole.AppendChar(u'\'');
            if (w % 12 != 0) {
                whole.AppendChar(u' ');
                whole.Append(Whole(w % 12));
            }
        }
    }

    // A fraction that rounds up to a whole leaves no fraction: the rounded value below is that whole.
    if (power >= 0 && power <= 7) {
        int32_t d = int32_t(1) << power;
        long long n = RoundHalfAway((value - std::trunc(value)) * d);
        if (n > 0 && n != d) {
            int32_t num = int32_t(n);
            ReduceFraction(&num, &d);
            numerator = Whole(num, !(num > 9 || d < 11));
            denominator = Whole(d);
        }
    }
    if (numerator.IsEmpty() && (!feetInches || value < 12))
        whole = Whole(RoundHalfAway(value));
}

void SplitAtPlaceholder(const char16_t* text, String& value, String& prefix, String& suffix) {
    value.Clear();
    value.Append(u"#");
    prefix.Clear();
    suffix.Clear();
    String all(text ? text : u"");
    int hash = all.IsEmpty() ? -1 : all.ReverseFind(u'#');
    if (hash < 0) {
        value = all;
        return;
    }
    prefix = all.Mid(0, hash);
    suffix = all.Mid(hash + 1, all.Length() - hash - 1);
}
