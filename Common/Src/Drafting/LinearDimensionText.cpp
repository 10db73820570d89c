// Linear dimensions: where their texts go. The main value by placement and subtype, then what hangs off
// it: the stacked fraction, tolerances or limits, suffix and prefix, and the value in the other unit.
#include "Drafting/LinearDimension.h"

#include "Drafting/DimensionFamilyHelpers.h"
#include "Drafting/DimensionTextParts.h"
#include "Drafting/DimensionValueText.h"
#include "Drafting/LinearDimensionHelpers.h"
#include "Drafting/TextEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"

#include <cmath>

namespace {

using namespace linear_helpers;
using namespace dimension_helpers;

// The placement point, or for a dimension without one the middle of its dimension line.
Vec3 PlacementPoint(const DimensionEntity& d) {
    if (d.pointCount >= 3)
        return d.points[2];
    return Midpoint(d.dimensionLinePoints[0], d.dimensionLinePoints[1]);
}

// The measurement in the other unit family: inches beside metric, millimetres beside anything else.
String AlternateValue(DimensionEntity& d) {
    String text;
    text.AppendFormat(u"[%s]", DualUnitValue(d).Text());
    return text;
}

// The value goes into the main text itself, so it has to be there before PlaceValueText measures
// the width. Appending is not guarded against repetition: a second run on the same text would add
// a second bracket, so the main text must be freshly set before each layout.
void AppendDualValueUnlessTyped(DimensionEntity& d) {
    const DimensionStyle& s = d.style;
    if (!s.showMeasuredValue || (s.index != kStandardDualSide && s.textToleranceType != kToleranceDualSide))
        return;
    TextEntity* main = d.GetSubEntity(0);
    if (!main)
        return;
    String text(main->GetText());
    text.AppendChar(u' ');
    text.Append(AlternateValue(d));
    main->SetText(text.Text());
    // PlaceValueText measures this text next, and its size has to include the brackets by then.
    main->Regenerate();
}

// Measures the box first, then lets the placing function of the subtype turn that size into an
// anchor, which is the lower start corner of the text. The same function sets the texts' angle. A
// missing main text or box leaves all texts where they are.
void PlaceValueText(DimensionEntity& d) {
    TextEntity* main = d.GetSubEntity(0);
    if (!main)
        return;
    const Vec3 at = PlacementPoint(d);
    Vec3 box[5];
    if (!d.GetTextBox(0x1F, box))
        return;
    // The box is measured where the texts stand, so its size carries the rounding of their position: kept
    // to a 2^-32 of a unit, well below any size a text has, a regeneration places the text where the last
    // one did, and a drawing saves the same each time it is opened.
    const auto steady = [](double size) { return std::ldexp(std::round(std::ldexp(size, 32)), -32); };
    // Corners run lower start, upper start, upper end, lower end, so 0 to 3 is the width and 0 to
    // 1 the height. With the rounding, 10 and 10.0000000001 both give 10, as the difference is
    // less than half a step of about 2.3e-10.
    const double w = steady(PointDistance(box[0], box[3]));
    const double h = steady(PointDistance(box[0], box[1]));
    Vec3 anchor = at;
    switch (d.attributes.subtype) {
    case kDimHorizontal:
        anchor = LinearDimension::PlaceTextHorizontal(d, at, w, h);
        break;
    case kDimVertical:
        anchor = LinearDimension::PlaceTextVertical(d, at, w, h);
        break;
    case kDimLinearSmart:
    case kDimParallel:
        anchor = LinearDimension::PlaceTextAligned(d, at, w, h);
        break;
    default:
        break;
    }
    SetAnchor(main, anchor);
    // The fraction hangs off the main text, so it waits for the final anchor and angle.
    PlaceStackedFraction(d);
}

// Handles just two tolerance types: upper and lower values stacked after the main text, and limits
// as two lines, one above the other. Other types, or a missing text in a needed slot, change
// nothing.
void LayoutToleranceTexts(DimensionEntity& d) {
    TextEntity* main = d.GetSubEntity(0);
    TextEntity* first = d.GetSubEntity(1);
    TextEntity* second = d.GetSubEntity(2);
    const int16_t type = d.style.textToleranceType;
    if (type == kToleranceUpperLower && main && first && second) {
        double above = 0, below = 0;
        const double h1 = first->GetHeightParts(&above, &below, true);
        Vec3 k[5];
        OwnBox(main, k);
        const Vec3 r = Midpoint(k[2], k[3]);
        const Vec3 up = k[1] - k[0];
        // The two values lie either side of the middle of the main text's end edge. With h1 = 2
        // and below = 0 the first starts 0.2 above that middle and the second 2.2 under it, which
        // leaves 0.4 between them.
        SetAnchor(first, r + ScaledTo(up, 0.1 * h1));
        SetAnchor(second, r - ScaledTo(up, 1.1 * (h1 - below)));
        const Vec3 a0 = Anchor(main);
        Vec3 b[5];
        if (d.style.textPlacement == 3 && d.GetTextBox(3, b)) {
            // The lowest line of the stack comes onto the main text's base line.
            const Vec3 f = FootOn(Anchor(second), a0, a0 + (b[3] - b[0]));
            // Placement 3 stands above the line, and the second value hangs lower than the main
            // text. With a main text 2 high and the values above, it starts 1.2 under the base
            // line, so everything rises by 1.2 and keeps clear of the dimension line.
            MoveAll(d, f - Anchor(second));
        } else if (d.style.textPlacement == 4) {
            Vec3 j[5];
            OwnBox(first, j);
            const Vec3 g2 = a0 + up;
            const Vec3 f = FootOn(j[1], g2, g2 + (j[3] - j[0]));
            MoveAll(d, j[1] - f);
        }
        return;
    }
    if (type == kToleranceLimit1 && main && first) {
        Vec3 k[5];
        OwnBox(main, k);
        const Vec3 up = k[1] - k[0];
        const Vec3 a0 = Anchor(main);
        // Each text moves one main text height away from the old base line: at height 2 the base
        // lines end up 4 apart. Both use a0, read before either anchor changes.
        SetAnchor(first, a0 - up);
        SetAnchor(main, a0 + up);
        Vec3 b[5];
        // The pair is centred on the placement point, which overrides the side that the text
        // placement had chosen.
        if (d.GetTextBox(3, b))
            MoveAll(d, PlacementPoint(d) - Midpoint(b[0], b[2]));
    }
}

// Sets the suffix at the end of the text box and then moves everything back by half its width to
// keep the group centred. A box from -10 to 10 with a suffix 6 wide reaches 16, and the shift of 3
// makes it -13 to 13.
void PlaceLinearSuffix(DimensionEntity& d) {
    TextEntity* suffix = d.GetSubEntity(5);
    TextEntity* main = d.GetSubEntity(0);
    if (!suffix || !main)
        return;
    const double w5 = suffix->GetWidth();
    const double h5 = suffix->GetHeight(nullptr, true);
    Vec3 k[5], b[5];
    OwnBox(main, k);
    if (!d.GetTextBox(3, b))
        return;
    // Tolerances can pull the box's lower edge under the main text, so the corner is projected
    // onto the main base line.
    Vec3 a = FootOn(b[3], k[0], k[3]);
    // For limits there is no common base line; half the suffix height below the middle of the end
    // edge centres the suffix between the two lines.
    if (d.style.textToleranceType == kToleranceLimit1)
        a = Midpoint(b[2], b[3]) + ScaledTo(k[0] - k[1], h5 / 2);
    SetAnchor(suffix, a);
    suffix->SetAngle(main->GetAngle());
    // A suffix with a line break goes back by the main text's width instead of extending the line,
    // so the centring shift is skipped.
    if (HasLineBreak(suffix)) {
        const Vec3 back = k[0] - k[3];
        d.MoveSubEntity(5, back.x, back.y, back.z);
        return;
    }
    MoveAll(d, ScaledTo(b[0] - b[3], w5 / 2));
}

void PlaceLinearPrefix(DimensionEntity& d) {
    TextEntity* prefix = d.GetSubEntity(6);
    TextEntity* main = d.GetSubEntity(0);
    if (!prefix || !main)
        return;
    const double w6 = prefix->GetWidth();
    const double h6 = prefix->GetHeight(nullptr, true);
    Vec3 k[5], b[5];
    OwnBox(main, k);
    if (!d.GetTextBox(3, b))
        return;
    Vec3 a = FootOn(b[0], k[0], k[3]);
    if (d.style.textToleranceType == kToleranceLimit1)
        a = Midpoint(b[0], b[1]) + ScaledTo(k[0] - k[1], h6 / 2);
    // The extra 5 % is the gap to the value: a prefix 10 wide starts 10.5 before it. The shift
    // below then moves everything forward by 5.
    SetAnchor(prefix, a + ScaledTo(k[0] - k[3], 1.05 * w6));
    prefix->SetAngle(main->GetAngle());
    MoveAll(d, ScaledTo(b[3] - b[0], w6 / 2));
    if (HasLineBreak(prefix)) {
        const Vec3 back = k[0] - k[3];
        d.MoveSubEntity(6, back.x, back.y, back.z);
    }
}

void AddDualStackedText(DimensionEntity& d) {
    const DimensionStyle& s = d.style;
    if (s.index != kStandardDualStacked && s.textToleranceType != kToleranceDualStacked)
        return;
    // The slot starts with a blank, which is read back below and so stays in front of the
    // bracketed value.
    TextEntity* second = d.SetSubText(7, u" ");
    if (!second)
        return;
    // Without a main text the second line keeps angle 0.
    if (const TextEntity* main = d.GetSubEntity(0))
        second->SetAngle(main->GetAngle());
    String text(second->GetText());
    text.Append(AlternateValue(d));
    second->SetText(text.Text());
    Vec3 b[5];
    if (!d.GetTextBox(0x10, b))
        return;
    const double h7 = second->GetHeight(nullptr, true);
    const double w7 = second->GetWidth();
    // Centred under the lower edge of the box: a text 2.5 high and 20 wide starts 3 below that
    // edge and 10 before its middle, which leaves a gap of 0.5.
    const Vec3 c = Midpoint(b[0], b[3]) + ScaledTo(b[0] - b[1], 1.2 * h7) + ScaledTo(b[0] - b[3], w7 / 2);
    SetAnchor(second, c);
    Vec3 all[5];
    // The added line makes the group lopsided, so the box of the whole group is centred on the
    // placement point again, whatever the text placement.
    if (d.GetTextBox(0, all))
        MoveAll(d, PlacementPoint(d) - Midpoint(all[0], all[2]));
}

} // namespace

Vec3 LinearDimension::PlaceTextHorizontal(DimensionEntity& d, const Vec3& at, double w, double h) {
    const DimensionStyle& s = d.style;
    const Vec3 &x = s.textXAxis, &y = s.textYAxis;
    const Vec3 t0 = at - ScaledTo(x, w / 2);
    const double lift = IsStacked(d) ? kFractionLift * h : 0.0;
    Vec3 anchor = t0;
    switch (s.textPlacement) {
    case 1:
    case 2:
    case kPlacementScreenAligned:
        anchor = t0 - ScaledTo(y, h / 2);
        break;
    case 3:
        anchor = t0 + ScaledTo(y, s.textOffset) + ScaledTo(y, lift);
        break;
    case 4:
        anchor = t0 - ScaledTo(y, h) - ScaledTo(y, s.textOffset) - ScaledTo(y, lift);
        break;
    default:
        break;
    }
    d.SetTextAngle(0);
    return anchor;
}

Vec3 LinearDimension::PlaceTextVertical(DimensionEntity& d, const Vec3& at, double w, double h) {
    const DimensionStyle& s = d.style;
    const Vec3 &x = s.textXAxis, &y = s.textYAxis;
    const double lift = IsStacked(d) ? kFractionLift * h : 0.0;
    switch (s.textPlacement) {
    case 1:
    case kPlacementScreenAligned:
        d.SetTextAngle(0);
        return at - ScaledTo(y, h / 2) - ScaledTo(x, w / 2);
    case 2:
        d.SetTextAngle(90);
        return at - ScaledTo(y, w / 2) + ScaledTo(x, h / 2);
    case 3:
        d.SetTextAngle(90);
        return at - ScaledTo(x, s.textOffset) - ScaledTo(y, w / 2) - ScaledTo(x, lift);
    case 4:
        d.SetTextAngle(90);
        return at + ScaledTo(x, s.textOffset) + ScaledTo(x, h) - ScaledTo(y, w / 2) + ScaledTo(x, lift);
    default:
        // An unknown placement starts the text half its width before L along the line, as the
        // horizontal family does along its own line, and leaves the angle as it is.
        return at - ScaledTo(y, w / 2);
    }
}

Vec3 LinearDimension::PlaceTextAligned(DimensionEntity& d, const Vec3& at, double w, double h) {
    const DimensionStyle& s = d.style;
    const Vec3 &x = s.textXAxis, &y = s.textYAxis;
    const Vec3 e = d.dimensionLinePoints[1] - d.dimensionLinePoints[0];
    Vec3 p = Cross(e, s.textNormal);
    Vec3 u;
    Vec3(e).Normalize(u);
    // The text reads from left to right, or upwards on a vertical line.
    const double ux = Dot(u, x);
    // A line drawn from (10,0) to (0,0) gives u = (-1,0), which turns to (1,0), so the text is not
    // upside down. The tolerance keeps a nearly vertical line from flipping on rounding noise.
    if (ux < 0 || (ux < 0.0001 && Dot(u, y) < 0))
        u = -1.0 * u;
    const double angle = AngleAtVertex(x, Vec3{0, 0, 0}, u, s.textNormal);
    const double py = Dot(p, y);
    // p must point to the text's upper side: up, or to the left on a vertical line, which matches
    // text reading upwards. It keeps the length of the dimension line, which does no harm because
    // ScaledTo sets the length where p is used.
    if (py < 0 || (py < 0.0001 && Dot(p, x) > 0))
        p = -1.0 * p;
    switch (s.textPlacement) {
    case 1:
    case kPlacementScreenAligned:
        d.SetTextAngle(0);
        return at - ScaledTo(x, w / 2) - ScaledTo(y, h / 2);
    case 2:
        d.SetTextAngle(float(angle));
        return at - ScaledTo(u, w / 2) - ScaledTo(p, h / 2);
    case 3:
        d.SetTextAngle(float(angle));
        return at - ScaledTo(u, w / 2) + ScaledTo(p, s.textOffset);
    case 4:
        d.SetTextAngle(float(angle));
        return at - ScaledTo(u, w / 2) - ScaledTo(p, s.textOffset) - ScaledTo(p, h);
    default:
        return at;
    }
}

// The order matters because each step measures what the earlier ones left. The tolerances hang off
// the placed value, the suffix follows their box, the stacked line goes under that, and the prefix
// comes last and shifts the group once more.
int16_t LinearDimension::LayoutTexts(DimensionEntity& d) {
    AppendDualValueUnlessTyped(d);
    PlaceValueText(d);
    LayoutToleranceTexts(d);
    PlaceLinearSuffix(d);
    AddDualStackedText(d);
    PlaceLinearPrefix(d);
    // Slots may be empty. The steps above moved and turned texts, so those present are regenerated
    // once all positions are final.
    for (int i = 0; i < kDimensionTextSlots; ++i)
        if (TextEntity* text = d.GetSubEntity(i))
            text->Regenerate();
    return 1;
}
