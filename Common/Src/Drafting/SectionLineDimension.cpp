// Section lines.
#include "Drafting/SectionLineDimension.h"

#include "Curves/LineEntity.h"
#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionLines.h"
#include "Drafting/LinearDimensionHelpers.h"
#include "Drafting/PolylineDrawing.h"
#include "Drafting/Terminators.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "Views/AuxView.h"

#include <cmath>
#include <initializer_list>

namespace {

// The link kind from the section line to the view it defines.
constexpr int kSectionViewLinkKind = 95;
// A longer label would not fit the view's caption.
constexpr int kCaptionLetterChars = 3;

// The insertion point of a letter w wide and h high at the defining point.
Vec3 LetterPoint(const DimensionEntity& d, const Vec3& at, double w, double h, bool againstX) {
    // The two axis-aligned subtypes apply the reversed flag through sign; the default branch gets
    // it from LegVector, whose result already points the other way.
    const DimensionStyle& s = d.style;
    const bool reversed = SectionLineDimension::IsReversed(d);
    const double sign = reversed ? -1 : 1;
    const double offset = s.firstOffset;
    switch (d.attributes.subtype) {
    case 100: {
        // The insertion point lies at one end of the letter, so its width counts when the text
        // runs from there back toward the line. With offset 0.5 and w 0.2, unreversed steps back
        // 0.7 along X and the letter fills 0.7 to 0.5; reversed, it starts at 0.5 on the other
        // side.
        const double along = !reversed || againstX ? sign * (offset + w) : sign * offset;
        return at - along * s.textXAxis - 0.5 * h * s.textYAxis;
    }
    case 99: {
        // Unreversed, the letter hangs below the tip and its full height must be cleared;
        // reversed, it stands on the tip and a small gap is enough.
        const double g = reversed ? 0.12 * h : 1.2 * h;
        return at - sign * (g + offset) * s.textYAxis - 0.5 * w * s.textXAxis;
    }
    default: {
        Vec3 leg;
        if (!SectionLineDimension::LegVector(d, leg))
            return at;
        const Vec3 u = UnitVector(leg);
        const double alongX = Dot(u, s.textXAxis), alongY = Dot(u, s.textYAxis);
        // The centre of the letter's box beyond the leg's tip.
        const Vec3 centreOffset = 0.5 * w * s.textXAxis + 0.5 * h * s.textYAxis;
        // Along a text axis the gap is a tenth of the offset, whatever the letter's size.
        if (std::fabs(alongX) > 0.999 || std::fabs(alongY) > 0.999)
            return at - 1.1 * offset * u - centreOffset;
        // On a slanted leg this is the extent of the letter's box along the leg. With u = (0.6,
        // 0.8), w 2 and h 3 it is 1.2 + 2.4 = 3.6, so the box centre goes 1.8 beyond the tip.
        const double reach = std::fabs(alongX) * w + std::fabs(alongY) * h;
        return at - (offset + 0.5 * reach) * u - centreOffset;
    }
    }
}

} // namespace

SectionLineDimension::SectionLineDimension(const DimensionStyle& source) {
    attributes.subtype = 100;
    // The record as a whole: a style from the table or the defaults carries no texts of its own.
    style = source;
    // Must follow the style copy, because the flag lives in a style field that the copy has just
    // overwritten.
    SetReversed(*this, false);
    AssignDimensionLayer(this);
}

bool SectionLineDimension::LegVector(const DimensionEntity& d, Vec3& leg) {
    // A negative length turns the leg round, which is how reversal reaches the display points and
    // the letters of subtype 101.
    const double length = IsReversed(d) ? -d.style.firstOffset : d.style.firstOffset;
    switch (d.attributes.subtype) {
    case 99:
        leg = linear_helpers::ScaledTo(d.style.textYAxis, length);
        return true;
    case 100:
        leg = linear_helpers::ScaledTo(d.style.textXAxis, length);
        return true;
    case 101: {
        if (d.pointCount < 3)
            return false;
        // The leg is square to the cutting line within the text plane. For points (0,0) and (4,0)
        // with ordinary axes the product points to -Y, so the tips, found by subtracting the leg,
        // lie on the +Y side. Swapping the two points swaps the side.
        const Vec3 normal = Cross(d.style.textXAxis, d.style.textYAxis);
        leg = linear_helpers::ScaledTo(Cross(d.points[2] - d.points[0], normal), length);
        return true;
    }
    default:
        return false;
    }
}

void SectionLineDimension::PlaceLetters(DimensionEntity& d) {
    TextEntity* first = d.GetSubEntity(0);
    TextEntity* second = d.GetSubEntity(1);
    if (!first || !second || d.pointCount < 3)
        return;
    // The angle is cleared before measuring, so that width, height and box corners belong to the
    // unrotated letter.
    for (TextEntity* letter : {first, second})
        if (letter->GetAngle() != 0)
            letter->SetAngle(0);
    // The first letter's size and running direction place both letters.
    const double w = first->GetWidth();
    const double h = first->GetHeight(nullptr, true);
    Vec3 box[5];
    first->GetBoxCorners(0, first->pointCount > 0 ? first->points[0] : Vec3{0, 0, 0}, box);
    const bool againstX = Dot(box[3] - box[0], d.style.textXAxis) < 0;
    const Vec3 at0 = LetterPoint(d, d.points[0], w, h, againstX);
    const Vec3 at2 = LetterPoint(d, d.points[2], w, h, againstX);
    first->SetPoints(&at0, 1);
    first->Regenerate();
    second->SetPoints(&at2, 1);
    second->Regenerate();
}

const char16_t* SectionLineDimension::CaptionLetter(const DimensionEntity& d, DrawingEntity** view) {
    *view = nullptr;
    // Depends on the null set above: a line without a linked view must leave *view null for the
    // test below.
    FindLinkedTo(d.links, kSectionViewLinkKind, 1, view);
    const TextEntity* label = d.GetSubEntity(0);
    const char16_t* text = label ? label->GetText() : nullptr;
    if (!*view || !text)
        return nullptr;
    int length = 0;
    while (text[length])
        ++length;
    // "A-A" passes with three characters, "A1-B" with four does not.
    return length <= kCaptionLetterChars ? text : nullptr;
}

// A missing view or letter is no failure; the result is 1 in either case.
int16_t SectionLineDimension::FamilyUpdate(DimensionEntity& d, int) {
    PlaceLetters(d);
    DrawingEntity* view = nullptr;
    if (const char16_t* letter = CaptionLetter(d, &view))
        SetAuxViewCaptionLetter(view, letter);
    return 1;
}

void SectionLineDimension::FamilyRebuild(DimensionEntity& d, int) {
    Vec3 leg;
    if (d.pointCount < 3 || !LegVector(d, leg))
        return;
    // Order is tip, defining point, defining point, tip. FamilyDraw and FamilyExplode rely on it.
    // On the early return above, the previous display points stay.
    const Vec3 display[4] = {d.points[0] - leg, d.points[0], d.points[2], d.points[2] - leg};
    d.SetFloatPoints(display, 1, 4);
}

void SectionLineDimension::FamilyDraw(DimensionEntity& d, int mode) {
    if (d.floatPointCount < 4)
        return;
    const DimensionStyle& s = d.style;
    Vec3 line[4];
    for (int i = 0; i < 4; ++i)
        line[i] = FloatPoint(&d, i);
    const int arrow = d.GetArrowType();
    // The tips are points 0 and 3, so the second call runs backwards through the polyline.
    DrawTerminator(line[0], line[1], s.textNormal, s.arrowLength, s.arrowHeight, arrow, std::abs(mode));
    DrawTerminator(line[3], line[2], s.textNormal, s.arrowLength, s.arrowHeight, arrow, std::abs(mode));
    DrawPolyline(4, line, &d.attributes.lineAttributes, 2);
}

int32_t SectionLineDimension::FamilyExplode(DimensionEntity& d, DynArray& list) {
    if (d.floatPointCount < 4)
        return 0;
    // The flag tells at which end the arrow sits: the first leg starts at its tip, the last one
    // ends there.
    LineEntity* first = ExplodedArrowLine(d, FloatPoint(&d, 0), FloatPoint(&d, 1), true);
    LineEntity* last = ExplodedArrowLine(d, FloatPoint(&d, 2), FloatPoint(&d, 3), false);
    DrawingEntity* parts[3] = {first, last, ExplodedDimensionLine(d, FloatPoint(&d, 1), FloatPoint(&d, 2))};
    for (DrawingEntity*& part : parts)
        list.AppendPointer(part);
    return 3;
}

void SectionLineDimension::FamilyTransform(DimensionEntity& d, int mode, const ::Transform& transform) {
    // Without a proper subset of marked vertices the whole dimension is transformed.
    if (d.pointCount == 0 || d.vertexMarkCount == 3 || d.vertexMarkCount == 0)
        mode = 2;
    bool slid = false;
    if (mode == 1) {
        const int32_t vertex = d.vertexMarks[0].vertex;
        // A vertex move takes just the translation row of the matrix.
        const Vec3 offset{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
        if (vertex == 1) {
            mode = 2;
        } else if ((vertex == 0 || vertex == 2) && d.pointCount >= 3) {
            // An end slides along the cutting line, which keeps its direction.
            Vec3 onLine;
            // With ends (0,0) and (10,0), dragging vertex 2 by (2,5) gives (12,0): the part across
            // the line is dropped.
            ProjectPointToLine(d.points[vertex] + offset, d.points[0], d.points[2], onLine);
            d.points[vertex] = onLine;
            slid = true;
        }
    }
    if (mode == 2 || mode == 3) {
        TransformDimensionFrame(d, mode, transform);
    }
    if (slid) {
        // The erased flag is raised for the regeneration and then put back to its former value,
        // and this path ends before dependents are marked.
        const uint8_t erased = d.attributes.erased;
        d.attributes.erased = 1;
        d.Regenerate();
        d.attributes.erased = erased;
        return;
    }
    d.Regenerate();
    if (mode != 3)
        MarkDependentsDirty(0, &d, 0);
}

// A section line has no length or angle to report.
double SectionLineDimension::FamilyMeasurement(DimensionEntity&) {
    return 0;
}
