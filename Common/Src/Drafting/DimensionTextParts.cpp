// The text parts of radial and length dimensions: dual-unit values, tolerances, stacked fractions,
// suffix and prefix, placed after the main text. The two families run the same steps by their own rules.
#include "Drafting/DimensionTextParts.h"

#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionFamilyHelpers.h"
#include "Drafting/DimensionValueText.h"
#include "Drafting/LinearDimensionHelpers.h"
#include "Drafting/RadialDimension.h"
#include "Drafting/TextEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"
#include "Foundation/Units.h"

namespace {

using namespace linear_helpers;
using namespace dimension_helpers;

// Text box flags that leave slots out.
constexpr int kBoxWithoutAffixes = 0x03;
constexpr int kBoxWithoutFractionAndAffixes = 0x0F;
constexpr int kBoxWithoutSecondLine = 0x10;

// Both ends of the range count. Every step below branches on this test: a radial dimension hangs
// its texts on the leader end, all others keep them centred on the text point.
bool IsRadialDimension(const DimensionEntity& d) {
    return d.attributes.subtype >= kDimRadialFirst && d.attributes.subtype <= kDimRadialLast;
}

// points[0] exists only once the text has a point, so a text without one goes through SetAnchor
// instead of being written to directly.
void WriteAnchor(TextEntity* text, const Vec3& at) {
    if (text->pointCount > 0)
        text->points[0] = at;
    else
        SetAnchor(text, at);
}

// With fewer than three points there is no text point, and the origin stands in for it.
Vec3 TextPoint(const DimensionEntity& d) {
    return d.pointCount >= 3 ? d.points[2] : Vec3{0, 0, 0};
}

// Whether a radial dimension's leader runs to the left of its curve point, so that its texts end at the
// leader end instead of starting there.
bool LeaderPointsLeft(const DimensionEntity& d) {
    if (d.pointCount < 3)
        return false;
    // The test is strict: a leader at right angles to the text axis counts as pointing right.
    return Dot(UnitOf(RadialDimension::GetLeaderEnd(d, 1) - d.points[1]), d.style.textXAxis) < 0;
}

// The direction a radial dimension's texts run from the leader end.
Vec3 RunDirection(const DimensionEntity& d) {
    // A zero direction gives a dot product of 0 in the callers, which they treat as running to the
    // right.
    if (d.pointCount < 3)
        return Vec3{0, 0, 0};
    if (d.style.textPlacement == 1)
        return UnitOf(d.points[2] - RadialDimension::GetElbow(d));
    return UnitOf(d.points[1] - d.points[0]);
}

} // namespace

bool HasLineBreak(const TextEntity* text) {
    // The break is the two characters backslash and P inside the text, not a newline character.
    const String s(text->GetText());
    return s.FindText(u"\\P") >= 0;
}

String DualUnitValue(DimensionEntity& d) {
    // FormatValue converts from inches, so the measurement goes in unchanged. A measurement of 1
    // in an inch dimension with two decimals gives "25.40", or "25.4" when trailing zeros are
    // dropped.
    const int16_t unit = IsMetricUnit(d.GetUnits(true)) ? kUnitInch : kUnitMillimetre;
    char16_t buffer[kValueTextChars];
    FormatValue(unit, false, d.GetMeasurement(), kValueLength, d.style.linearNumDec, buffer,
                d.style.dimLeadingZeros != 0, d.style.dimTrailingZeros != 0);
    String text;
    if (IsRadialDimension(d)) {
        const uint8_t subtype = d.attributes.subtype;
        text.AppendChar(subtype == kDimDiameter || subtype == kDimRadialLast ? u'\u00D8' : u'R');
    }
    String value(buffer);
    value.TrimLeft();
    text.Append(value);
    return text;
}

void AppendDualSideText(DimensionEntity& d) {
    const DimensionStyle& s = d.style;
    if (s.index != kStandardDualSide && s.textToleranceType != kToleranceDualSide)
        return;
    TextEntity* main = d.GetSubEntity(0);
    if (!main)
        return;
    // The bracket goes into slot 0 itself, not a slot of its own, so each call adds another one.
    // The main text has to be freshly built before this step.
    String text(main->GetText());
    text.AppendFormat(u" [%s]", DualUnitValue(d).Text());
    main->SetText(text.Text());
    main->Regenerate();
}

void PlaceDualStackedText(DimensionEntity& d) {
    const DimensionStyle& s = d.style;
    if (s.index != kStandardDualStacked && s.textToleranceType != kToleranceDualStacked)
        return;
    const bool left = IsRadialDimension(d) && LeaderPointsLeft(d);
    // Starting from a single blank discards the previous value, so repeated runs do not pile up
    // brackets.
    TextEntity* second = d.SetSubText(7, u" ");
    if (!second)
        return;
    if (const TextEntity* main = d.GetSubEntity(0))
        second->SetAngle(main->GetAngle());
    String text(second->GetText());
    text.AppendFormat(u"[%s]", DualUnitValue(d).Text());
    second->SetText(text.Text());
    Vec3 k[5];
    // The second line is left out of this box because it is about to be placed against it.
    if (!d.GetTextBox(kBoxWithoutSecondLine, k))
        return;
    const double h7 = second->GetHeight(nullptr, true);
    const double w7 = second->GetWidth();
    // Corners run lower left, upper left, upper right, lower right. From the middle of the bottom
    // edge the anchor goes 1.2 text heights down and half a width back: a height of 2 and a width
    // of 10 give 2.4 down and 5 back, which centres the line.
    SetAnchor(second, Midpoint(k[0], k[3]) + ScaledTo(k[0] - k[1], 1.2 * h7) + ScaledTo(k[0] - k[3], w7 / 2));
    second->Regenerate();
    Vec3 all[5];
    // Measured again, now with the second line in it, so that the whole group is aligned and not
    // just the value.
    if (!d.GetTextBox(0, all))
        return;
    if (!IsRadialDimension(d))
        MoveAll(d, TextPoint(d) - Midpoint(all[0], all[2]));
    else
        MoveAll(d, TextPoint(d) - (left ? Midpoint(all[2], all[3]) : Midpoint(all[0], all[1])));
}

void PlaceToleranceTexts(DimensionEntity& d) {
    const int16_t type = d.style.textToleranceType;
    if (type != kToleranceUpperLower && type != kToleranceLimit1)
        return;
    TextEntity* main = d.GetSubEntity(0);
    TextEntity* upper = d.GetSubEntity(1);
    TextEntity* lower = d.GetSubEntity(2);
    // The limit form needs only slots 0 and 1; the lower text in slot 2 is required for the upper
    // and lower form alone.
    if (!main || !upper || (type == kToleranceUpperLower && !lower))
        return;
    const bool radial = IsRadialDimension(d);
    const Vec3 leaderEnd = radial ? RadialDimension::GetLeaderEnd(d, 1) : Vec3{0, 0, 0};
    Vec3 b[5];
    OwnBox(main, b);
    const Vec3 up = b[1] - b[0];
    if (type == kToleranceLimit1) {
        // The old anchor is kept because both texts are placed from it: the low value one box
        // height below, the high value one above. With a height of 2 they end up at -2 and +2.
        const Vec3 a0 = Anchor(main);
        WriteAnchor(upper, a0 - up);
        WriteAnchor(main, a0 + up);
    } else if (radial) {
        double above = 0, below = 0;
        const double h = upper->GetHeightParts(&above, &below, true);
        const Vec3 m = Midpoint(b[2], b[3]);
        SetAnchor(upper, m + ScaledTo(up, 0.1 * h));
        SetAnchor(lower, m - ScaledTo(up, 1.1 * above));
    } else {
        // Both tolerances start at the lower right corner of the value, 0.7 of its height up and
        // down.
        const double h0 = main->GetHeight(nullptr, true);
        SetAnchor(upper, b[3] + ScaledTo(up, 0.7 * h0));
        SetAnchor(lower, b[3] - ScaledTo(up, 0.7 * h0));
    }
    Vec3 k[5];
    if (!d.GetTextBox(kBoxWithoutAffixes, k))
        return;
    if (!radial) {
        MoveAll(d, TextPoint(d) - Midpoint(k[0], k[2]));
        return;
    }
    const bool left = Dot(UnitOf(leaderEnd - d.points[1]), d.style.textXAxis) < 0;
    // The edge nearest the leader is put on its end: the right edge when the leader points left,
    // otherwise the left edge.
    MoveAll(d, leaderEnd - (left ? Midpoint(k[2], k[3]) : Midpoint(k[0], k[1])));
    const uint8_t placement = d.style.textPlacement;
    if (placement != 3 && placement != 4)
        return;
    Vec3 all[5];
    // Placement 4 drops the group by its full height, affixes included, and placement 3 raises it
    // by as much.
    if (d.GetTextBox(0, all))
        MoveAll(d, placement == 4 ? all[0] - all[1] : all[1] - all[0]);
}

void PlaceStackedFraction(DimensionEntity& d) {
    const bool radial = IsRadialDimension(d);
    // Only the length family leaves the stacked-fraction tolerance form out.
    if (!(d.attributes.subtype == kDimLength ? d.IsStackedFraction() : IsStacked(d)))
        return;
    TextEntity* numerator = d.GetSubEntity(3);
    TextEntity* denominator = d.GetSubEntity(4);
    if (!numerator || !denominator)
        return;
    // The heights are set before anything is measured, since the offsets below depend on them.
    numerator->SetHeight(d.style.fontHeight * kFractionHeight, true);
    denominator->SetHeight(d.style.fontHeight * kFractionHeight, true);
    if (!radial && !numerator->GetText()[0])
        return;
    Vec3 k[5];
    if (!d.GetTextBox(kBoxWithoutFractionAndAffixes, k))
        return;
    const Vec3 m = Midpoint(k[3], k[2]);
    double h = numerator->GetHeight(nullptr, true);
    if (!radial) {
        Vec3 own[5];
        OwnBox(numerator, own);
        h = PointDistance(own[0], own[1]);
    }
    // The numerator stands 0.1 of its height above the middle of the right edge and the
    // denominator starts 1.1 below it. With a height of 2 that is +0.2 and -2.2, leaving a gap of
    // about 0.4 between them.
    SetAnchor(numerator, m + ScaledTo(k[2] - k[3], 0.1 * h));
    SetAnchor(denominator, m + ScaledTo(k[3] - k[2], 1.1 * h));
    numerator->Regenerate();
    denominator->Regenerate();
    if (radial)
        return;
    // Back by half the numerator's length, so that the whole group stays centred.
    const Vec3 start = Midpoint(k[0], k[1]);
    const Vec3 c = Midpoint(m, start);
    Vec3 own[5];
    OwnBox(numerator, own);
    const Vec3 j1 = FootOn(Midpoint(own[0], own[3]), c, start);
    const Vec3 j2 = FootOn(Anchor(numerator), c, start);
    // Both feet lie on the centre line of the group, so their difference is pure movement along
    // the text: a numerator 4 long moves everything back by 2.
    MoveAll(d, j2 - j1);
}

void PlaceSuffixText(DimensionEntity& d) {
    TextEntity* suffix = d.GetSubEntity(5);
    TextEntity* main = d.GetSubEntity(0);
    if (!suffix || !main)
        return;
    const double w5 = suffix->GetWidth();
    const double h5 = suffix->GetHeight(nullptr, true);
    Vec3 b[5], k[5];
    OwnBox(main, b);
    if (!d.GetTextBox(kBoxWithoutAffixes, k))
        return;
    // Limits have two lines, so the suffix is centred on the right edge. Otherwise it goes on the
    // value's own baseline, which tolerances or a fraction reaching below the value would miss if
    // the box corner were used directly.
    const Vec3 at = d.style.textToleranceType == kToleranceLimit1
                        ? Midpoint(k[2], k[3]) + ScaledTo(b[0] - b[1], h5 / 2)
                        : FootOn(k[3], b[0], b[3]);
    WriteAnchor(suffix, at);
    suffix->SetAngle(main->GetAngle());
    if (!IsRadialDimension(d)) {
        // The suffix lengthened the group on the right only; moving back half its width centres it
        // again.
        MoveAll(d, ScaledTo(k[0] - k[3], w5 / 2));
        return;
    }
    // A suffix brought in with a paragraph break stands on its own line under the value.
    if (HasLineBreak(suffix)) {
        const Vec3 back = b[0] - b[3];
        d.MoveSubEntity(5, back.x, back.y, back.z);
        return;
    }
    // Texts that end at the leader must move back by the whole suffix width, or the suffix would
    // run over the leader end.
    if (Dot(RunDirection(d), d.style.textXAxis) < 0)
        MoveAll(d, ScaledTo(k[0] - k[3], w5));
    else
        suffix->Regenerate();
}

void PlacePrefixText(DimensionEntity& d) {
    TextEntity* prefix = d.GetSubEntity(6);
    TextEntity* main = d.GetSubEntity(0);
    if (!prefix || !main)
        return;
    const double w6 = prefix->GetWidth();
    const double h6 = prefix->GetHeight(nullptr, true);
    const bool limits = d.style.textToleranceType == kToleranceLimit1;
    Vec3 b[5], k[5];
    OwnBox(main, b);
    if (!d.GetTextBox(kBoxWithoutAffixes, k))
        return;
    if (!IsRadialDimension(d)) {
        const Vec3 at =
            limits ? Midpoint(k[0], k[1]) + ScaledTo(b[0] - b[1], h6 / 2) : FootOn(k[0], b[0], b[3]);
        // The factor 1.05 leaves a gap of a twentieth of the prefix width before the value.
        WriteAnchor(prefix, at + ScaledTo(b[0] - b[3], 1.05 * w6));
        prefix->SetAngle(main->GetAngle());
        MoveAll(d, ScaledTo(k[3] - k[0], w6 / 2));
        return;
    }
    const double h0 = PointDistance(b[1], b[0]);
    Vec3 at;
    if (limits) {
        at = Midpoint(k[0], k[1]) + ScaledTo(b[0] - b[1], h0 / 2);
    } else {
        // A value that is all fraction leaves a little room before the fraction.
        if (IsStacked(d) && !main->GetText()[0])
            k[0] = k[0] - ScaledTo(b[3] - b[0], 0.1 * h0);
        at = FootOn(k[0], b[0], b[3]);
    }
    prefix->SetAngle(main->GetAngle());
    SetAnchor(prefix, at - ScaledTo(b[3] - b[0], 1.05 * w6));
    prefix->Regenerate();
    // Texts that start at the leader move on by the room the prefix took, so the prefix now starts
    // there. Texts running left already grow away from the leader and stay.
    if (Dot(RunDirection(d), d.style.textXAxis) >= 0)
        MoveAll(d, ScaledTo(b[3] - b[0], 1.05 * w6));
}
