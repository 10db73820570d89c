// Feature control frame dimensions: the frame's texts, their layout in rows and compartments, the anchor
// at the end of the landing, and the lines of the leader and the frame, drawn or exploded.
#include "Drafting/GdtDimension.h"

#include "Curves/LineEntity.h"
#include "Drafting/DimensionValueText.h"
#include "Drafting/GdtFrame.h"
#include "Drafting/PolylineDrawing.h"
#include "Drafting/Terminators.h"
#include "Drafting/TextEntity.h"
#include "Drafting/TextStyle.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/NumberText.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Platform/SysDraw.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Turns a dimension's GdtFrame into texts held in numbered slots, then measures and places them in
// compartments. FamilyUpdate sets the order: FamilyRebuild stores the leader's display points,
// BuildFrameText fills the slots, and LayoutFrame writes the origin, row height and column widths
// into the frame. ForEachFrameLine later derives the lines from those results and from which slots
// hold a text, for drawing and exploding alike. Slots 0 to 7 stand above the frame; each row then
// takes 19, the first from 8 and the second from 27.
constexpr int kRowSlots = 19;
// Points of the exploded all-around circle, the last repeating the first.
constexpr int kCirclePoints = 33;

SysDC* MeasuringDC() {
    // Created at the first call and reused from then on; FontHeightParts measures with it when
    // there is no current drawing context.
    static SysDC* dc = SYS_CreateMemoryContext(8, 8);
    return dc;
}

Vec3 UnitOrZero(const Vec3& v) {
    const double length = v.Length();
    // A near-zero vector yields zero instead of a division by almost nothing; ComputeAnchor then
    // gets a dot product of 0 and takes the positive side.
    return length > 1e-12 ? (1.0 / length) * v : Vec3{0, 0, 0};
}

// One number as the frame shows it: the dimension's unit and decimals with one pair of zero rules.
String Number(const DimensionEntity& d, double value, bool tolerancePair) {
    const DimensionStyle& s = d.style;
    char16_t buffer[kValueTextChars];
    const bool leading = tolerancePair ? s.tolLeadingZeros != 0 : s.dimLeadingZeros != 0;
    const bool trailing = tolerancePair ? s.tolTrailingZeros != 0 : s.dimTrailingZeros != 0;
    return String(
        FormatValue(d.GetUnits(true), false, value, kValueLength, s.linearNumDec, buffer, leading, trailing));
}

void PutText(DimensionEntity& d, int slot, const String& text) {
    d.SetSubText(slot, text.Text());
}

// A symbol in the GD&T font, a fifth larger than the dimension's texts. A symbol without a character
// leaves its slot empty, as a text that could not be made.
bool SetSymbol(DimensionEntity& d, int slot, int symbol) {
    // A negative symbol index stands for no symbol, which lets BuildFrameText pass on lookup
    // results unchecked.
    if (symbol < 0)
        return false;
    const String& glyph = GdtSymbolText(symbol);
    if (glyph.IsEmpty())
        return false;
    TextEntity* text = d.SetSubText(slot, glyph.Text());
    if (!text)
        return false;
    // PlaceText recognises symbols by this font and sets them at a different height, so a symbol
    // in another font would be placed as ordinary text.
    text->SetFont(uint16_t(GdtFontId()));
    text->SetPointSize(1.2 * text->GetPointSize(nullptr, true), true);
    return true;
}

String SignedNumber(const char16_t* sign, const String& number) {
    String text(sign);
    text.Append(number);
    return text;
}

Vec3 DisplayPoint(const DimensionEntity& d, int i) {
    Vec3 p{0, 0, 0};
    if (d.floatPoints && i < d.floatPointCount)
        p.FromFloats(d.floatPoints[i]);
    return p;
}

// The frame's lines in model space, each handed over as one polyline; the leader comes first with
// its arrowhead at its first point. Shared by drawing and explode so that the two never differ.
struct FrameLines {
    std::function<void(int count, const Vec3* points, bool leader)> polyline;
    std::function<void(const Vec3& centre, double length)> circle;
};

void ForEachFrameLine(DimensionEntity& d, const FrameLines& out) {
    const GdtFrame* frame = GdtDimension::FrameOf(d);
    if (!frame || d.floatPointCount < 3)
        return;
    // The three display points are the start of the leader, its elbow and the far end of the
    // landing, as FamilyRebuild stores them.
    const Vec3 p0 = DisplayPoint(d, 0), p1 = DisplayPoint(d, 1), p2 = DisplayPoint(d, 2);
    if (frame->showLeader) {
        const Vec3 leader[2] = {p0, p1};
        out.polyline(2, leader, true);
        const Vec3 landing[2] = {p1, p2};
        out.polyline(2, landing, false);
        if (frame->showAllAround)
            out.circle(p1, 0.5 * frame->rowHeight);
    }
    // Missing columns, and rows beyond the frame's count, add 0, so each sum is the row's own
    // length and the two rows may end at different places.
    double w[2] = {0, 0};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c)
            w[r] += GdtDimension::ColumnWidth(d, c, r);
    bool composite = false;
    const int rows = GdtFrameRowCount(*frame, &composite);
    if (rows < 1)
        return;
    const Vec3& X = d.style.textXAxis;
    const Vec3& Y = d.style.textYAxis;
    const double H = frame->rowHeight;
    const Vec3 O = frame->origin;
    if (rows == 1) {
        // The outline runs from the lower left corner round the rectangle and repeats its first
        // point to close.
        const Vec3 outline[5] = {O - H * Y, O, O + w[0] * X, O + w[0] * X - H * Y, O - H * Y};
        out.polyline(5, outline, false);
    } else {
        // The outline starts where the middle line meets the left edge and steps at the right when
        // the rows differ in length. With H 2 and widths 10 and 7 it runs (0,-2), (0,0), (10,0),
        // (10,-2), (7,-2), (7,-4), (0,-4), (0,-2).
        const Vec3 outline[8] = {O - H * Y,
                                 O,
                                 O + w[0] * X,
                                 O + w[0] * X - H * Y,
                                 O + w[1] * X - H * Y,
                                 O + w[1] * X - 2 * H * Y,
                                 O - 2 * H * Y,
                                 O - H * Y};
        out.polyline(8, outline, false);
        // In a composite frame one symbol spans both rows, so the dividing line starts to the
        // right of its compartment. It ends at the shorter row, because the outline already draws
        // the rest of the step.
        const double g = composite ? GdtDimension::ColumnWidth(d, 0, 0) : 0.0;
        const Vec3 between[2] = {O - H * Y + g * X, O - H * Y + std::min(w[0], w[1]) * X};
        out.polyline(2, between, false);
    }
    const double c0 = GdtDimension::ColumnWidth(d, 0, 0);
    const Vec3 symbolLine[2] = {O + c0 * X, O + c0 * X - rows * H * Y};
    out.polyline(2, symbolLine, false);
    // The dividers are added from left to right. With a symbol width of 6, a tolerance column of
    // 10 and datum widths of 4 and 5, they fall at 16, 20 and 25 when all three datum columns are
    // present. The first absent column ends the row.
    const double x1 = c0 + GdtDimension::ColumnWidth(d, 1, 0);
    for (int r = 0; r < rows; ++r) {
        if (!GdtDimension::HasColumn(d, 2, r))
            continue;
        auto across = [&](double x) {
            const Vec3 line[2] = {O + x * X - r * H * Y, O + x * X - (r + 1) * H * Y};
            out.polyline(2, line, false);
        };
        across(x1);
        if (!GdtDimension::HasColumn(d, 3, r))
            continue;
        const double x2 = x1 + GdtDimension::ColumnWidth(d, 2, r);
        across(x2);
        if (GdtDimension::HasColumn(d, 4, r))
            across(x2 + GdtDimension::ColumnWidth(d, 3, r));
    }
}

} // namespace

GdtDimension::GdtDimension(const DimensionStyle& source) {
    const GdtFrame* given = source.gdtFrameSlot;
    style = source;
    // The record's texts stay the record's: this dimension builds its own at regeneration.
    for (DrawingEntity*& slot : style.textSlots)
        slot = nullptr;
    // The frame is copied so that later layouts write into this dimension's own frame, not the
    // source's. A source without a frame gives a default one.
    style.gdtFrameSlot = given ? new GdtFrame(*given) : new GdtFrame;
    attributes.subtype = kDimGdtFrame;
}

GdtFrame* GdtDimension::FrameOf(const DimensionEntity& dimension) {
    return dimension.style.gdtFrameSlot;
}

void GdtDimension::FontHeightParts(const DimensionEntity& dimension, double* above, double* below) {
    const double height = dimension.style.fontHeight;
    int32_t ascent = 0, descent = 0;
    {
        // The measuring context is brought in just for this block, and only when nothing is being
        // drawn.
        DrawingContextScope scope(gCurrentDC ? nullptr : MeasuringDC());
        SYS_SelectFont(dimension.style.fontId, TextHeightToPixels(height), dimension.style.fontStyle & 7,
                       0.0);
        SYS_GetTextMetrics(&ascent, &descent);
    }
    // Without metrics the whole height stands above the baseline.
    const double up = ascent + descent > 0 ? height * ascent / double(ascent + descent) : height;
    if (above)
        *above = up;
    if (below)
        *below = height - up;
}

Vec3 GdtDimension::ComputeAnchor(const DimensionEntity& dimension, double* side) {
    const DimensionStyle& s = dimension.style;
    // With fewer than two points there is no leader direction: side is 0 and the anchor is the
    // single point, or the zero point.
    if (dimension.pointCount < 2) {
        if (side)
            *side = 0;
        return dimension.pointCount > 0 ? dimension.points[0] : Vec3{0, 0, 0};
    }
    const Vec3 p0 = dimension.points[0], p1 = dimension.points[1];
    // The sign tells on which side of the elbow the landing runs. With the text axis (1,0) and a
    // landing of 2, a leader from (0,0) to (5,3) anchors at (7,3), and one to (-5,3) at (-7,3). A
    // leader square to the axis counts as positive.
    const double along = Dot(UnitOrZero(p1 - p0), s.textXAxis);
    if (side)
        *side = along;
    const double leader = dimension.GetArrowLeader(true);
    return along >= 0 ? p1 + leader * s.textXAxis : p1 - leader * s.textXAxis;
}

double GdtDimension::PlaceText(DimensionEntity& dimension, int slot, Vec3& pen, double minimumWidth,
                               double* width) {
    TextEntity* text = dimension.GetSubEntity(slot);
    // An absent text leaves the pen and the width output untouched, even when a minimum width is
    // given, so callers set the width to 0 beforehand.
    if (!text)
        return 0;
    double a = 0;
    text->GetHeightParts(&a, nullptr, true);
    const int32_t gdtFont = GdtFontId();
    // The pen marks the vertical middle of the text. Ordinary text gets its point half its height
    // above the baseline below the pen, a GD&T symbol just 0.35 of that height.
    const double c = gdtFont != 0 && text->GetFont() == gdtFont ? 0.15 * a : 0.0;
    const Vec3 at = pen - (0.5 * a - c) * dimension.style.textYAxis;
    text->SetPoints(&at, 1);
    text->Regenerate();
    const double w = text->GetWidth();
    // The pen moves by at least the minimum width, while the width output reports the true width,
    // from which LayoutFrame centres a symbol in its compartment.
    const double advance = std::max(w, minimumWidth);
    pen = pen + advance * dimension.style.textXAxis;
    if (width)
        *width = w;
    return advance;
}

void GdtDimension::ShiftText(DimensionEntity& dimension, int slot, double dx, double dy) {
    TextEntity* text = dimension.GetSubEntity(slot);
    if (!text || text->pointCount < 1)
        return;
    // Moves a text that PlaceText has already set, without moving any pen, so the texts that
    // follow keep their places.
    const Vec3 at = text->points[0] + dx * dimension.style.textXAxis + dy * dimension.style.textYAxis;
    text->SetPoints(&at, 1);
    text->Regenerate();
}

double GdtDimension::DecimalWidth(TextEntity* text) {
    if (!text)
        return 0;
    // The text is cut to its part up to the decimal separator, measured and then restored: "12.34"
    // is measured as "12.". A number without a separator gets one appended, so "5" is measured as
    // "5." and still lines up.
    const char16_t separator = PrefsCommaAsDecimal() ? u',' : u'.';
    const String whole(text->GetText());
    String head;
    int i = 0;
    for (; i < whole.Length() && whole[i] != separator; ++i)
        head.AppendChar(whole[i]);
    head.AppendChar(separator);
    text->SetText(head.Text());
    const double width = text->GetWidth();
    text->SetText(whole.Text());
    return width;
}

double GdtDimension::TextWidth(const DimensionEntity& dimension, int slot) {
    const TextEntity* text = dimension.GetSubEntity(slot);
    return text ? text->GetWidth() : 0.0;
}

bool GdtDimension::HasColumn(const DimensionEntity& dimension, int column, int row) {
    const GdtFrame* frame = FrameOf(dimension);
    if (!frame || row < 0 || row >= GdtFrameRowCount(*frame, nullptr))
        return false;
    auto any = [&](int first, int last) {
        for (int slot = first; slot <= last; ++slot)
            if (dimension.GetSubEntity(slot))
                return true;
        return false;
    };
    const int base = kRowSlots * row;
    // Slot 8 is asked for either row, because the second row of a composite frame has no symbol of
    // its own yet lies beside the shared one.
    if (column == 0)
        return dimension.GetSubEntity(8) != nullptr;
    if (column == 1)
        return any(9 + base, 14 + base);
    if (column >= 2 && column <= 4) {
        // Each datum takes four slots: letter, modifier, second letter, second modifier. Column 3
        // of row 1 starts at 15 + 19 + 4 = 38 and ends at 41.
        const int first = 15 + base + 4 * (column - 2);
        return any(first, first + 3);
    }
    return false;
}

double GdtDimension::ColumnWidth(const DimensionEntity& dimension, int column, int row) {
    // The frame stores one width per column for both rows; a row that lacks the column answers 0
    // instead.
    const GdtFrame* frame = FrameOf(dimension);
    if (!frame || !HasColumn(dimension, column, row))
        return 0;
    if (column == 0)
        return frame->symbolWidth;
    if (column == 1)
        return frame->toleranceWidth + frame->modifierWidth + frame->projectedWidth;
    return frame->datumWidths[column - 2];
}

void GdtDimension::BuildFrameText(DimensionEntity& d) {
    // A slot that holds a text makes its column exist for HasColumn, so leftovers from an earlier
    // build would keep compartments that the frame no longer has.
    for (int slot = 0; slot < kDimensionTextSlots; ++slot)
        d.DeleteSubEntity(slot);
    GdtFrame& f = *FrameOf(d);
    if (!f.frameOnly) {
        if (f.featureCount > 1) {
            String count;
            count.Format(u"%dX ", int(f.featureCount));
            PutText(d, 0, count);
        }
        if (f.featureSymbol >= 1 && f.featureSymbol <= 11)
            SetSymbol(d, 1, GdtFeatureSymbolIndex(f.featureSymbol));
        // LayoutFrame switches on the same tolerance types to place these slots, so a type added
        // here needs its case there too.
        switch (f.toleranceType) {
        case 1:
            PutText(d, 2, Number(d, f.nominalValue, false));
            break;
        case 2:
            PutText(d, 2, Number(d, f.nominalValue, false));
            PutText(d, 3, SignedNumber(u"\u00B1", Number(d, f.upperValue, true)));
            break;
        case 3:
            PutText(d, 2, Number(d, f.nominalValue, false));
            PutText(d, 3, SignedNumber(u"+", Number(d, f.upperValue, true)));
            PutText(d, 4, SignedNumber(u"-", Number(d, f.lowerValue, true)));
            break;
        case 4:
            // The two limits are sizes in themselves, so they follow the dimension's zero rules,
            // not the tolerance's.
            PutText(d, 3, Number(d, f.upperValue, false));
            PutText(d, 4, Number(d, f.lowerValue, false));
            break;
        case 5:
            PutText(d, 3, Number(d, f.upperValue, false));
            PutText(d, 4, SignedNumber(u" - ", Number(d, f.lowerValue, false)));
            break;
        default:
            break;
        }
        static const char16_t* const kSuffixes[] = {u" MIN", u" MAX", u" AVG", u" THRU"};
        if (f.valueSuffix >= 1 && f.valueSuffix <= 4)
            d.SetSubText(5, kSuffixes[f.valueSuffix - 1]);
        SetSymbol(d, 6, GdtValueModifierSymbolIndex(f.valueModifier));
        if (f.isReference)
            d.SetSubText(7, u" REF");
    }
    bool composite = false;
    const int rows = GdtFrameRowCount(f, &composite);
    for (int r = 0; r < rows; ++r) {
        const GdtCompartment& row = f.rows[r];
        const int base = kRowSlots * r;
        // The second row of a composite frame takes its characteristic from the first, so slot 27
        // stays empty and the row's own characteristic is not tested. In other rows a
        // characteristic of -1 leaves the whole row without texts.
        if (r == 0 || !composite) {
            if (row.characteristic == -1)
                continue;
            SetSymbol(d, 8 + base, GdtCharacteristicSymbolIndex(row.characteristic));
        }
        if (row.diameterZone == 1)
            SetSymbol(d, 9 + base, kGdtDiameter);
        String tolerance = Number(d, row.tolerance, true);
        // For a tolerance shown as 0.1, kind 1 with a length shown as 25 reads "0.1 / 25", and
        // kind 2 with a width shown as 10 reads "0.1 / 25 X 10".
        if (row.unitBasis.kind == 1 || row.unitBasis.kind == 2) {
            tolerance.Append(u" / ");
            tolerance.Append(Number(d, row.unitBasis.length, false));
            if (row.unitBasis.kind == 2) {
                tolerance.Append(u" X ");
                tolerance.Append(Number(d, row.unitBasis.width, false));
            }
        }
        PutText(d, 10 + base, tolerance);
        SetSymbol(d, 11 + base, GdtMaterialModifierSymbolIndex(row.materialModifier));
        SetSymbol(d, 12 + base, GdtZoneModifierSymbolIndex(row.zoneModifier));
        // The height is written only when its symbol could be made, so it does not stand alone.
        if (row.projectedZone == 1 && SetSymbol(d, 13 + base, kGdtProjTolZone))
            PutText(d, 14 + base, Number(d, row.projectedHeight, true));
        for (int i = 0; i < 3; ++i) {
            const GdtDatumRef& datum = row.datums[i];
            // The first unused datum ends the row. This keeps the datum columns without gaps,
            // which the divider lines and the width loop in LayoutFrame depend on.
            if (datum.kind == -1)
                break;
            const int first = 15 + base + 4 * i;
            PutText(d, first, datum.letter);
            SetSymbol(d, first + 1, GdtMaterialModifierSymbolIndex(datum.modifier));
            if (datum.kind == 2) {
                PutText(d, first + 2, SignedNumber(u" - ", datum.secondLetter));
                SetSymbol(d, first + 3, GdtMaterialModifierSymbolIndex(datum.secondModifier));
            }
        }
    }
}

void GdtDimension::LayoutFrame(DimensionEntity& d, const Vec3& anchor, double side) {
    GdtFrame& f = *FrameOf(d);
    const Vec3& X = d.style.textXAxis;
    const Vec3& Y = d.style.textYAxis;
    double ha = 0, hb = 0;
    FontHeightParts(d, &ha, &hb);
    // The drop from the anchor to the top of the frame: the lower half of the text plus its
    // descent. With ha 8 and hb 2 it is 6, and a stacked pair adds another 4.
    double v = 0.5 * ha + hb;
    double L = 0;
    if (!f.frameOnly) {
        Vec3 pen = anchor + (d.style.fontHeight / 3) * X;
        PlaceText(d, 0, pen, 0, nullptr);
        PlaceText(d, 1, pen, 0, nullptr);
        auto stack = [&]() {
            TextEntity* upper = d.GetSubEntity(3);
            TextEntity* lower = d.GetSubEntity(4);
            if (upper && lower) {
                const double d3 = DecimalWidth(upper), d4 = DecimalWidth(lower);
                // The number with the narrower part before the separator starts further right,
                // which brings both separators under each other: with 12 and 8 the lower one is
                // shifted by 4.
                const double m = std::max(d3, d4);
                Vec3 top = pen + (m - d3) * X + (0.5 * ha) * Y;
                Vec3 bottom = pen + (m - d4) * X - (0.5 * ha) * Y;
                double w3 = 0, w4 = 0;
                PlaceText(d, 3, top, 0, &w3);
                PlaceText(d, 4, bottom, 0, &w4);
                pen = pen + std::max(w3, w4) * X;
            } else {
                PlaceText(d, 3, pen, 0, nullptr);
                PlaceText(d, 4, pen, 0, nullptr);
            }
            v += 0.5 * ha;
        };
        switch (f.toleranceType) {
        case 1:
            PlaceText(d, 2, pen, 0, nullptr);
            break;
        case 2:
            PlaceText(d, 2, pen, 0, nullptr);
            PlaceText(d, 3, pen, 0, nullptr);
            break;
        case 3:
            PlaceText(d, 2, pen, 0, nullptr);
            stack();
            break;
        case 4:
            stack();
            break;
        case 5:
            PlaceText(d, 3, pen, 0, nullptr);
            PlaceText(d, 4, pen, 0, nullptr);
            break;
        default:
            break;
        }
        for (int slot = 5; slot <= 7; ++slot)
            PlaceText(d, slot, pen, 0, nullptr);
        // The length includes the gap of a third of the font height before the first text, since
        // it is measured from the anchor.
        L = PointDistance(anchor, pen);
    }
    f.origin = Vec3{0, 0, 0};
    f.symbolWidth = f.toleranceWidth = f.modifierWidth = f.projectedWidth = f.rowHeight = 0;
    // These must be cleared first, because the datum loop stops at the first empty column and
    // would leave old widths behind it.
    f.datumWidths[0] = f.datumWidths[1] = f.datumWidths[2] = 0;
    bool composite = false;
    const int rows = GdtFrameRowCount(f, &composite);
    // Below feature text the frame hangs by v. Standing alone, it is raised so that the anchor
    // meets the middle of the first row, or the line between the rows of a composite frame.
    if (!f.frameOnly)
        f.origin = anchor - v * Y;
    else
        f.origin = anchor + (composite ? 2 * ha : ha) * Y;
    f.rowHeight = 2 * ha;
    f.symbolWidth = 1.5 * f.rowHeight;
    auto width = [&](int slot) { return TextWidth(d, slot); };
    // Slots 28 and 29 are the second row's counterparts of 9 and 10. Taking the wider row for each
    // compartment keeps the columns of both rows aligned.
    f.toleranceWidth = std::max(width(9) + width(10), width(28) + width(29)) + 0.5 * ha;
    f.modifierWidth = std::max(width(11) + width(12), width(30) + width(31)) + 0.25 * ha;
    double projected = 0;
    if (f.rows[0].projectedZone == 1)
        projected = width(13) + width(14) + 0.25 * ha;
    if (f.rows[1].projectedZone == 1)
        projected = std::max(projected, width(32) + width(33) + 0.25 * ha);
    f.projectedWidth = projected;
    for (int i = 0; i < 3; ++i) {
        double s[2] = {0, 0};
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 4; ++k)
                s[r] += width(15 + kRowSlots * r + 4 * i + k);
        // A datum column counts when either row has something in it; the first one empty in both
        // ends the frame.
        if (s[0] <= 0 && s[1] <= 0)
            break;
        f.datumWidths[i] = std::max(s[0], s[1]) + ha;
    }
    const double T = f.symbolWidth + f.toleranceWidth + f.modifierWidth + f.projectedWidth +
                     f.datumWidths[0] + f.datumWidths[1] + f.datumWidths[2];
    const double W = std::max(L, T);
    // When the leader points against the text axis, everything moves back by the wider of text and
    // frame: a text of 30 over a frame of 50 moves by 50. Just slots 0 to 7 need shifting, as the
    // frame's own texts are placed later from the moved origin.
    if (W > 0 && side < 0) {
        for (int slot = 0; slot <= 7; ++slot)
            ShiftText(d, slot, -W, 0);
        f.origin = f.origin - W * X;
    }
    // The row height is 2 * ha, so ha below the origin is the middle of the first row.
    Vec3 pen = f.origin - ha * Y;
    for (int r = 0; r < rows; ++r) {
        const int base = kRowSlots * r;
        double symbolWidth = 0;
        PlaceText(d, 8 + base, pen, f.symbolWidth, &symbolWidth);
        // From here mark follows the compartment edges by their stored widths, and the pen is set
        // back to it for each compartment, so the texts' own widths do not push later columns out
        // of line.
        Vec3 mark = pen;
        // PlaceText has set the symbol at the left edge; half of the unused width centres it.
        ShiftText(d, 8 + base, (f.symbolWidth - symbolWidth) / 2, 0);
        // The shared symbol drops by half a row, onto the line between the two rows.
        if (composite && r == 0)
            ShiftText(d, 8, 0, -ha);
        PlaceText(d, 9 + base, pen, 0, nullptr);
        ShiftText(d, 9 + base, 0.25 * ha, 0);
        PlaceText(d, 10 + base, pen, 0, nullptr);
        ShiftText(d, 10 + base, 0.25 * ha, 0);
        mark = mark + f.toleranceWidth * X;
        pen = mark;
        PlaceText(d, 11 + base, pen, 0, nullptr);
        PlaceText(d, 12 + base, pen, 0, nullptr);
        mark = mark + f.modifierWidth * X;
        pen = mark;
        PlaceText(d, 13 + base, pen, 0, nullptr);
        PlaceText(d, 14 + base, pen, 0, nullptr);
        const int datumStarts[3] = {15, 19, 23};
        // The extra 0.5 * ha insets the first datum and carries on to the others. Each datum width
        // includes ha, so about half of it remains on either side of the text.
        const double before[3] = {f.projectedWidth + 0.5 * ha, f.datumWidths[0], f.datumWidths[1]};
        for (int i = 0; i < 3; ++i) {
            mark = mark + before[i] * X;
            pen = mark;
            for (int k = 0; k < 4; ++k)
                PlaceText(d, datumStarts[i] + base + k, pen, 0, nullptr);
        }
        // The second row's middle lies 3 * ha below the origin; with ha 8 the rows are centred at
        // 8 and 24. In a composite frame the empty symbol slot does not move the pen, so it is set
        // past the symbol compartment here.
        pen = f.origin - (ha + f.rowHeight) * Y;
        if (composite)
            pen = pen + f.symbolWidth * X;
    }
}

int16_t GdtDimension::FamilyUpdate(DimensionEntity& dimension, int) {
    GdtFrame* frame = FrameOf(dimension);
    if (!frame)
        return 0;
    // The texts and the layout both read the type from the frame, so the style's value has to be
    // copied before either runs.
    frame->toleranceType = dimension.style.textToleranceType;
    FamilyRebuild(dimension, 1);
    double side = 0;
    const Vec3 anchor = ComputeAnchor(dimension, &side);
    // The texts must exist before the layout, which takes all column widths from them.
    BuildFrameText(dimension);
    LayoutFrame(dimension, anchor, side);
    return 1;
}

void GdtDimension::FamilyRebuild(DimensionEntity& dimension, int) {
    if (dimension.pointCount < 2)
        return;
    // The third point is the same anchor from which the layout starts, so the landing ends where
    // the text or frame begins. With fewer than two points the display points are left as they
    // were.
    const Vec3 points[3] = {dimension.points[0], dimension.points[1], ComputeAnchor(dimension, nullptr)};
    dimension.SetFloatPoints(points, 6, 3);
}

void GdtDimension::FamilyDraw(DimensionEntity& dimension, int mode) {
    // A frame read from a file has no layout yet (the file does not keep it): lay it out before the
    // first drawing.
    if (const GdtFrame* frame = FrameOf(dimension))
        if (frame->rowHeight <= 0 && dimension.pointCount >= 2)
            FamilyUpdate(dimension, 1);
    const int pen = std::abs(mode);
    const LineAttributes* look = &dimension.attributes.lineAttributes;
    const DimensionStyle& s = dimension.style;
    FrameLines lines;
    lines.polyline = [&](int count, const Vec3* points, bool leader) {
        // Eight points is the longest polyline ForEachFrameLine hands over, the outline of two
        // rows; a longer one would need a larger buffer.
        Vec3 copy[8];
        std::copy(points, points + count, copy);
        DrawPolyline(count, copy, look, 2);
        // The arrowhead sits at the leader's first point, with the elbow giving its direction.
        if (leader)
            DrawTerminator(points[0], points[1], s.textNormal, s.arrowLength, s.arrowHeight,
                           dimension.GetArrowType(), pen);
    };
    lines.circle = [&](const Vec3& centre, double length) {
        DrawTerminator(centre, DisplayPoint(dimension, 0), s.textNormal, length, 0, kTerminatorFrameCircle,
                       pen);
    };
    ForEachFrameLine(dimension, lines);
}

int32_t GdtDimension::FamilyExplode(DimensionEntity& dimension, DynArray& list) {
    const DimensionStyle& s = dimension.style;
    int32_t added = 0;
    auto append = [&](LineEntity* line) {
        // The properties are copied first, so that the arrow settings made afterwards on the
        // leader are not overwritten by the dimension's.
        CopyEntityProperties(&dimension, line);
        DrawingEntity* entity = line;
        list.AppendPointer(entity);
        ++added;
        return line;
    };
    FrameLines lines;
    lines.polyline = [&](int count, const Vec3* points, bool leader) {
        LineEntity* line = append(new LineEntity(points, count));
        if (!leader)
            return;
        LineAttributes& a = line->attributes.lineAttributes;
        a.SetStartArrow(dimension.GetArrowType());
        a.SetStartArrowFlag(true);
        a.SetArrowLength(float(s.arrowLength));
        a.SetArrowWidth(float(s.arrowHeight));
    };
    // The circle as the frame-circle terminator draws it: about the elbow, half the length across.
    lines.circle = [&](const Vec3& centre, double length) {
        // The 33 points make 32 chords of 11.25 degrees. A row height of 16 hands over a length of
        // 8 and so gives a radius of 4.
        Vec3 circle[kCirclePoints];
        for (int i = 0; i < kCirclePoints; ++i) {
            const double a = 2 * kPi * i / (kCirclePoints - 1);
            circle[i] = centre + (0.5 * length) * (std::cos(a) * s.textXAxis + std::sin(a) * s.textYAxis);
        }
        // Copying the first point closes the circle exactly, where the rounded sine and cosine of
        // a full turn might leave a tiny gap.
        circle[kCirclePoints - 1] = circle[0];
        append(new LineEntity(circle, kCirclePoints));
    };
    // The sizes come from an earlier layout, as none is made here. Just the lines go into the list
    // and the count, not the texts.
    ForEachFrameLine(dimension, lines);
    return added;
}

void GdtDimension::FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform) {
    dimension.TransformGeneric(mode, transform);
}

double GdtDimension::FamilyMeasurement(DimensionEntity&) {
    // The nominal value shown is entered in the frame, not measured from the points.
    return 0;
}
