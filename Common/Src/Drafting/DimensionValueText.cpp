// The value texts of a dimension: numbers with their decimals and zero rules, fractions, tolerances, the
// "#" placeholder of the dimension text, and reading back a number the user typed.
#include "Drafting/DimensionValueText.h"

#include "Drafting/DimensionEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/NumberText.h"
#include "Foundation/String.h"
#include "Foundation/TextCompare.h"
#include "Foundation/TextLines.h"
#include "Foundation/Units.h"
#include "Tools/Calculator.h"

#include <cmath>
#include <string>

namespace {

constexpr char16_t kDegreeSign = u'\u00B0';

// Whole numbers as the dimension texts write them; " % d" puts a blank where a sign would go.
String Whole(long long value, bool blankForSign = false) {
    // The digits and minus sign of a whole number are plain ASCII, so each char can be widened as
    // it is. With the blank asked for, 7 becomes " 7" and -7 stays "-7".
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
    // Anything this close to zero is written with one decimal, so 0 at three decimals gives "0.0"
    // in a plain length unit, which ZeroSuppress then shortens.
    if (std::fabs(value) < 1e-8)
        decimals = 1;
    if (unit == kUnitFeetInches) {
        FormatFeetInches(value, out, int16_t(decimals));
    } else if (unit == kUnitDegree) {
        // Angles are already in degrees and are written without conversion; the plain lengths
        // below are held in inches and go through InchesToUnit.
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
    // Done last, because the number is formatted with a point and the swap works on the finished
    // text.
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
    // Only one zero is taken off, at the front or after a minus sign: "0.5" becomes ".5" and
    // "-0.5" becomes "-.5".
    if (!keepLeadingZero) {
        if (text[0] == u'0')
            text.Delete(0);
        else if (text.Length() > 1 && text[0] == u'-' && text[1] == u'0')
            text.Delete(1);
    }
    // Zeros are removed only behind a decimal point, so "100" keeps its own. The degree sign is
    // stepped over first: "30.50" with the sign becomes "30.5" with the sign.
    if (!keepTrailingZeros && text.Find(u'.') >= 0) {
        int i = text.Length() - 1;
        if (i >= 0 && text[i] == kDegreeSign)
            --i;
        while (i > 0 && text[i] == u'0') {
            text.Delete(i);
            --i;
        }
    }
    // Zero can lose every digit: "0.0" becomes ".0" and then ".". A metric unit then shows "0",
    // the others ".0".
    if (text.Length() == 1 && text[0] == u'.') {
        text.Clear();
        text.Append(IsMetricUnit(unit) ? u"0" : u".0");
    }
}

const char16_t* FormatValue(int16_t unit, bool withUnitMark, double value, int kind, int decimals,
                            char16_t* buffer, bool keepLeadingZero, bool keepTrailingZeros) {
    if (!buffer)
        return nullptr;
    // Emptied before any choice is made, so a kind that is neither length nor angle yields an
    // empty text.
    buffer[0] = 0;
    if (unit == kUnitDrawing)
        unit = GetDrawingUnit();
    // Counts outside 1 to 6 are treated as 0 decimals.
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
        // For angles the count selects a form as well as a precision: 0 to 2 go to FormatAngleDMS
        // as its flags, with 4 added when trailing zeros are dropped. From 3 up the angle is
        // written in decimal degrees with two places fewer, so 3 gives one decimal and 6 gives
        // four.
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
    // Leading blanks must go first, because ZeroSuppress looks for the zero at the very first
    // character.
    text.TrimLeft();
    if (zeroRules)
        ZeroSuppress(unit, keepLeadingZero, keepTrailingZeros, text);
    // The buffer has to hold kValueTextChars characters; a longer text is cut so that the closing
    // zero still fits.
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
    // A value a hair under a whole number is taken as that number: 2.999995 becomes 3 with no
    // fraction, instead of 2 and a remainder.
    if (value - double(w) > 0.99999) {
        ++w;
        value = double(RoundHalfAway(value));
    }
    // Below 1 the whole part stays empty for now, so 0.5 reads "1/2" and not "0 1/2".
    if (w >= 1) {
        if (w < 12 || !feetInches) {
            whole = Whole(w);
        } else {
            // In feet and inches 30 becomes 2' 6, while 24 becomes 2' with no inches after it.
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
        // The decimals setting acts as a power of two here: 4 means sixteenths. For 2.3 the
        // remainder 0.3 times 16 is 4.8, which rounds to 5 and gives 5/16; for 2.5 it is 8/16,
        // reduced to 1/2.
        int32_t d = int32_t(1) << power;
        long long n = RoundHalfAway((value - std::trunc(value)) * d);
        if (n > 0 && n != d) {
            int32_t num = int32_t(n);
            ReduceFraction(&num, &d);
            // A numerator of one digit over a denominator of two or more gets a blank in front, so
            // " 5" lines up over "16"; "1" over "2" needs none.
            numerator = Whole(num, !(num > 9 || d < 11));
            denominator = Whole(d);
        }
    }
    // With no fraction left the whole number is rounded from the full value: 2.98 in sixteenths
    // rounds up to 16/16, so "3" replaces the "2" set above. A small value such as 0.01 gets its
    // "0" here.
    if (numerator.IsEmpty() && (!feetInches || value < 12))
        whole = Whole(RoundHalfAway(value));
}

void SplitAtPlaceholder(const char16_t* text, String& value, String& prefix, String& suffix) {
    value.Clear();
    value.Append(u"#");
    prefix.Clear();
    suffix.Clear();
    String all(text ? text : u"");
    // The last "#" is the placeholder, so earlier ones stay as text: "#1 #" has the prefix "#1 ".
    // "2x # TYP" splits into "2x ", "#" and " TYP".
    int hash = all.IsEmpty() ? -1 : all.ReverseFind(u'#');
    if (hash < 0) {
        // Without a placeholder the whole text is the value, which SetText takes as a sign that
        // the measurement is not shown.
        value = all;
        return;
    }
    prefix = all.Mid(0, hash);
    suffix = all.Mid(hash + 1, all.Length() - hash - 1);
}

// --- The value texts of a dimension ---

namespace {

constexpr char16_t kPlusMinus = u'\u00B1';

// A text part as a slot holds it: at most 255 characters.
String Cut(const String& text) {
    return text.Length() < kValueTextChars ? text : text.Mid(0, kValueTextChars - 1);
}

int ValueKind(const DimensionEntity& dimension) {
    return dimension.attributes.subtype == kDimAngular ? kValueAngle : kValueLength;
}

// An angle has no length unit. The inch given for it reaches only the zero rules of FormatValue,
// as the angle itself is formatted in degrees.
int16_t ValueUnit(const DimensionEntity& dimension) {
    return dimension.attributes.subtype == kDimAngular ? int16_t(kUnitInch) : dimension.GetUnits(true);
}

bool FeetInches(const DimensionEntity& dimension) {
    const int16_t unit = dimension.GetUnits(true);
    return unit == kUnitFoot || unit == kUnitFeetInches;
}

// Tolerances use their own decimals and zero switches from the style, not those of the main value.
String Tolerance(const DimensionEntity& dimension, double value) {
    const DimensionStyle& s = dimension.style;
    char16_t buffer[kValueTextChars];
    return String(FormatValue(ValueUnit(dimension), false, value, ValueKind(dimension), s.linearTol, buffer,
                              s.tolLeadingZeros != 0, s.tolTrailingZeros != 0));
}

bool HorizontalParts(const DimensionEntity& dimension) {
    return dimension.style.textPlacement == 1 && !(dimension.style.dimFlags & 0x02);
}

// Leaves the text with a single point, so that points[0] can be read when boxes are measured. The
// horizontal form also resets the angle and the subtype.
void PlaceAtOrigin(TextEntity* text, bool horizontal) {
    if (!text)
        return;
    const Vec3 origin{0, 0, 0};
    text->SetPoints(&origin, 1);
    if (horizontal) {
        text->attributes.subtype = kTextPlatform;
        text->SetAngle(0);
    }
}

void BuildFraction(DimensionEntity& dimension, double value) {
    String whole, numerator, denominator;
    const bool feetInches = FeetInches(dimension);
    FormatStackedValue(value, dimension.style.linearNumDec, whole, numerator, denominator, feetInches);
    String text = whole;
    // Joins the parts on one line: 30.5 in feet and inches reads 2' 6 1/2", and 2.5 in inches
    // reads "2 1/2" with a trailing blank. Without a numerator only the whole part is written.
    if (!numerator.IsEmpty()) {
        if (!whole.IsEmpty())
            text.AppendChar(u' ');
        text.Append(numerator);
        text.AppendChar(u'/');
        text.Append(denominator);
        text.AppendChar(feetInches ? u'"' : u' ');
    }
    TextEntity* main = dimension.GetSubEntityOrCreate(0, u"");
    if (!main)
        return;
    main->SetText(Cut(text).Text());
    PlaceAtOrigin(main, HorizontalParts(dimension));
    main->Regenerate();
}

void BuildStacked(DimensionEntity& dimension, double value) {
    const bool feetInches = FeetInches(dimension);
    // Slot 0 holds the whole part, 3 the numerator and 4 the denominator, the same slots that
    // PlaceStackedFraction arranges later.
    TextEntity* parts[3] = {dimension.GetSubEntityOrCreate(0, u""), dimension.GetSubEntityOrCreate(3, u""),
                            dimension.GetSubEntityOrCreate(4, u"")};
    if (!parts[0] || !parts[1] || !parts[2])
        return;
    String whole, numerator, denominator;
    FormatStackedValue(value, dimension.style.linearNumDec, whole, numerator, denominator, feetInches);
    if (feetInches)
        numerator.AppendChar(u'"');
    parts[0]->SetText(Cut(whole).Text());
    parts[1]->SetText(Cut(numerator).Text());
    parts[2]->SetText(Cut(denominator).Text());
    // The factor equals kFractionHeight, which PlaceStackedFraction applies to the same two slots;
    // the two have to stay equal or the height will depend on which ran last.
    parts[1]->SetHeight(dimension.style.fontHeight * 0.6666, true);
    parts[2]->SetHeight(dimension.style.fontHeight * 0.6666, true);
    for (TextEntity* part : parts) {
        PlaceAtOrigin(part, HorizontalParts(dimension));
        part->Regenerate();
    }
}

void BuildMainValue(DimensionEntity& dimension) {
    TextEntity* main = dimension.GetSubEntityOrCreate(0, u"");
    if (!main || !dimension.style.showMeasuredValue)
        return;
    const double value = dimension.GetMeasurement();
    const DimensionStyle& s = dimension.style;
    // The order decides: a one-line fraction wins over the stacked form, which tolerance type 9
    // also selects, and decimals are what remains.
    if (s.IsFraction()) {
        BuildFraction(dimension, value);
    } else if (dimension.IsStackedFraction() || s.textToleranceType == 9) {
        BuildStacked(dimension, value);
    } else {
        char16_t buffer[kValueTextChars];
        main->SetText(FormatValue(ValueUnit(dimension), false, value, ValueKind(dimension), s.linearNumDec,
                                  buffer, s.dimLeadingZeros != 0, s.dimTrailingZeros != 0));
    }
    // BuildUpperLower measures slot 0 from its first point and gives up without one, so the main
    // value always leaves here with a point.
    PlaceAtOrigin(dimension.GetSubEntity(0), false);
}

String Signed(const DimensionEntity& dimension, double tolerance, bool upper) {
    // A zero tolerance takes the sign of its side, "+" above and "-" below. The number is
    // formatted without its sign, so -0.01 reads "-0.01" and not "--0.01".
    String text(tolerance < 0 ? u"-" : tolerance > 0 ? u"+" : upper ? u"+" : u"-");
    text.Append(Tolerance(dimension, tolerance < 0 ? -tolerance : tolerance));
    return text;
}

// t is not limited to 0 to 1; a larger value goes on past `to`, which the lower tolerance relies
// on.
Vec3 Along(const Vec3& from, const Vec3& to, double t) {
    return from + t * (to - from);
}

void BuildUpperLower(DimensionEntity& dimension) {
    TextEntity* upper = dimension.GetSubEntityOrCreate(1, u"");
    TextEntity* lower = dimension.GetSubEntityOrCreate(2, u"");
    if (!upper || !lower)
        return;
    upper->SetText(Cut(Signed(dimension, dimension.style.upperTolerance, true)).Text());
    lower->SetText(Cut(Signed(dimension, dimension.style.lowerTolerance, false)).Text());
    TextEntity* main = dimension.GetSubEntity(0);
    if (!main || main->pointCount < 1)
        return;
    Vec3 box[5];
    main->GetBoxCorners(0, main->points[0], box);
    // Both points lie on the line of the value's right edge. For a box 2 high the upper text
    // starts 1.5 above the bottom corner, and the lower one, 1.35 heights down from the top,
    // starts 0.7 below it.
    const Vec3 upperPoint = Along(box[3], box[2], 0.75);
    const Vec3 lowerPoint = Along(box[2], box[3], 1.35);
    upper->SetPoints(&upperPoint, 1);
    lower->SetPoints(&lowerPoint, 1);
}

void BuildLimit1(DimensionEntity& dimension) {
    TextEntity* high = dimension.GetSubEntityOrCreate(0, u"");
    TextEntity* low = dimension.GetSubEntityOrCreate(1, u"");
    if (!high || !low)
        return;
    const double value = dimension.GetMeasurement();
    // Both limits are added, since the lower tolerance carries its own sign: 10 with +0.02 and
    // -0.01 gives 10.02 and 9.99. The high limit takes over slot 0, so no separate main value is
    // built in this form.
    high->SetText(Cut(Tolerance(dimension, value + dimension.style.upperTolerance)).Text());
    low->SetText(Cut(Tolerance(dimension, value + dimension.style.lowerTolerance)).Text());
    PlaceAtOrigin(high, false);
    Vec3 box[5];
    high->GetBoxCorners(0, high->points[0], box);
    const Vec3 lowPoint = high->points[0] + (box[2] - box[3]);
    low->SetPoints(&lowPoint, 1);
}

void BuildLimit2(DimensionEntity& dimension) {
    TextEntity* main = dimension.GetSubEntity(0);
    if (!main)
        return;
    const double value = dimension.GetMeasurement();
    // Both limits share slot 0, as in "10.02 - 9.99", so slots 1 and 2 are not needed. Unlike the
    // other builders this one does not create slot 0.
    String text = Tolerance(dimension, value + dimension.style.upperTolerance);
    text.Append(u" - ");
    text.Append(Tolerance(dimension, value + dimension.style.lowerTolerance));
    main->SetText(Cut(text).Text());
    PlaceAtOrigin(main, false);
}

} // namespace

void BuildValueText(DimensionEntity& dimension) {
    DimensionStyle& s = dimension.style;
    // A text typed over the measurement is left exactly as it is, with its positions.
    if (!s.showMeasuredValue)
        return;
    // Fraction slots from an earlier style would otherwise remain visible. Tolerance type 9 also
    // stacks, but BuildStacked creates the slots again.
    if (!dimension.IsStackedFraction()) {
        dimension.DeleteSubEntity(3);
        dimension.DeleteSubEntity(4);
    }
    // The second-line value is dropped on each rebuild; PlaceDualStackedText makes it anew when
    // the style asks for it.
    dimension.DeleteSubEntity(7);
    for (int i = 0; i < kDimensionTextSlots; ++i) {
        TextEntity* text = dimension.GetSubEntity(i);
        if (!text)
            continue;
        const Vec3 origin{0, 0, 0};
        // Old positions and angles are cleared before building, because the builders measure text
        // boxes and need them in the axes of the style.
        text->SetPoints(&origin, 1);
        text->SetAngle(0);
        text->data.xAxis = s.textXAxis;
        text->data.yAxis = s.textYAxis;
        text->data.normal = s.textNormal;
    }
    // Each form deletes the tolerance slots it does not use, so nothing is left over from a
    // previous form. A type outside 1 to 11 changes no text.
    switch (s.textToleranceType) {
    case 2:
        BuildMainValue(dimension);
        if (TextEntity* main = dimension.GetSubEntity(0)) {
            // Appends to the value just built, as in "10 ±0.02", so BuildMainValue has to come
            // first. Only the upper tolerance is shown.
            String text(main->GetText());
            text.AppendChar(u' ');
            text.AppendChar(kPlusMinus);
            text.Append(Tolerance(dimension, s.upperTolerance));
            main->SetText(Cut(text).Text());
        }
        dimension.DeleteSubEntity(1);
        dimension.DeleteSubEntity(2);
        break;
    case 3:
        BuildMainValue(dimension);
        BuildUpperLower(dimension);
        break;
    case 4:
        // The limit form keeps slot 1 for its low value, so only slot 2 is removed.
        BuildLimit1(dimension);
        dimension.DeleteSubEntity(2);
        break;
    case 5:
        BuildLimit2(dimension);
        dimension.DeleteSubEntity(1);
        dimension.DeleteSubEntity(2);
        break;
    case 1:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
        BuildMainValue(dimension);
        dimension.DeleteSubEntity(1);
        dimension.DeleteSubEntity(2);
        break;
    default:
        break;
    }
}

const char16_t* DimensionEntity::GetText(char16_t* buffer) const {
    if (!buffer)
        return nullptr;
    const int subtype = attributes.subtype;
    auto slotText = [this](int slot) -> const char16_t* {
        const TextEntity* text = GetSubEntity(slot);
        return text ? text->GetText() : u"";
    };
    String text;
    if ((subtype >= kDimBalloonCircle && subtype <= 89) ||
        (subtype >= kDimSectionFirst && subtype <= kDimNote)) {
        text.Append(slotText(0));
    } else if (subtype == kDimDatumTarget || subtype == kDimBalloonSplitSquare) {
        text.Append(slotText(0));
        text.AppendChar(u'|');
        text.Append(slotText(1));
    } else {
        // Put together as prefix, value, suffix, the order in which SetText takes them apart. A
        // measured value is returned as "#" and not as its number, so writing the text back keeps
        // the dimension measured.
        text.Append(slotText(6));
        text.Append(style.showMeasuredValue ? u"#" : slotText(0));
        text.Append(slotText(5));
    }
    // The caller's buffer must have room for kValueTextChars characters.
    CopyWideN(buffer, text.Text(), kValueTextChars);
    return buffer;
}

void DimensionEntity::SetText(const char16_t* text) {
    if (!text)
        return;
    const int subtype = attributes.subtype;
    // Cut before it is split, so each part is sure to fit its slot.
    const String all = Cut(String(text));
    if ((subtype >= kDimBalloonCircle && subtype <= 89) || subtype == kDimNote ||
        subtype == kDimDetailCallout) {
        SetSubText(0, all.Text());
    } else if (subtype == kDimDatumTarget || subtype == kDimBalloonSplitSquare) {
        // The first bar divides the text: "A|B" fills slot 0 with "A" and slot 1 with "B". Without
        // a bar slot 1 keeps what it had.
        const int bar = all.Find(u'|');
        if (bar < 0) {
            SetSubText(0, all.Text());
        } else {
            SetSubText(0, all.Mid(0, bar).Text());
            SetSubText(1, all.Mid(bar + 1, all.Length() - bar - 1).Text());
        }
    } else if (subtype >= kDimSectionFirst && subtype <= kDimSectionLast) {
        // The section subtypes hold the same text in both slots, so reading slot 0 alone is enough
        // in GetText.
        SetSubText(0, all.Text());
        SetSubText(1, all.Text());
    } else {
        String value, prefix, suffix;
        SplitAtPlaceholder(all.Text(), value, prefix, suffix);
        // The placeholder alone decides whether the dimension shows its measurement. Slot 0 then
        // holds "#" until BuildValueText writes the number.
        style.showMeasuredValue = value.Find(u'#') >= 0 ? 1 : 0;
        SetSubText(0, value.Text());
        SetSubText(6, prefix.IsEmpty() ? nullptr : prefix.Text());
        SetSubText(5, suffix.IsEmpty() ? nullptr : suffix.Text());
    }
}

double ParseDimensionValue(DimensionEntity& dimension, TextEntity** textOut, bool halveDiameter) {
    const double measured = dimension.GetMeasurement();
    TextEntity* main = dimension.GetSubEntity(0);
    // Set before any return, so the caller gets the main text, or null, even when the measured
    // value is the answer.
    if (textOut)
        *textOut = main;
    // Only a dimension marked as typed is read from its text; all others answer with the
    // measurement.
    if (!(dimension.style.dimFlags & kDimFlagTypedValue) || !main)
        return measured;
    String typed(main->GetText());
    for (int i = 0; i < typed.Length(); ++i)
        if (typed[i] == u'R' || typed[i] == kDiameterSign)
            typed.SetAt(i, u' ');
    String lines[20];
    int count = 0;
    SplitText(typed, lines, &count, u"\r\n");
    // A text with no lines counts as 0, whereas lines without a usable number fall back to the
    // measurement at the end.
    if (count == 0)
        return 0.0;
    for (int i = 0; i < count; ++i) {
        String kept;
        for (int k = 0; k < lines[i].Length(); ++k) {
            const char16_t c = lines[i][k];
            // Units and words are dropped and the characters of an expression kept: "25.4 mm" is
            // evaluated as "25.4" and "3/4 in" as "3/4".
            if ((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u',' || c == u'/' ||
                c == u'*')
                kept.AppendChar(c);
        }
        double value = 0;
        // The first line that gives a number wins; a line such as "TYP" is passed over and the
        // next one tried.
        if (kept.IsEmpty() || !EvaluateExpression(kept.Text(), &value, kUnitInch))
            continue;
        // The user types in the drawing's unit while lengths are held in inches: 12.7 in a
        // millimetre drawing becomes 0.5. Angles are taken as they are.
        if (dimension.attributes.subtype != kDimAngular)
            value = UnitToInches(value, GetDrawingUnit());
        // Turns a typed diameter into a radius when the caller asks, so that 0.5 becomes 0.25. A
        // measured value returned from this function is never halved.
        if (halveDiameter &&
            (dimension.attributes.subtype == kDimDiameter || dimension.attributes.subtype == kDimRadialLast))
            value *= 0.5;
        return value;
    }
    return measured;
}
