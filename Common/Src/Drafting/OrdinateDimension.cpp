// Ordinate dimensions.
#include "Drafting/OrdinateDimension.h"

#include "Curves/LineEntity.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionLines.h"
#include "Drafting/DimensionTextParts.h"
#include "Drafting/DimensionValueText.h"
#include "Drafting/PolylineDrawing.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"

#include <cmath>

namespace {

// Lays out, draws, explodes, transforms and measures ordinate dimensions. Of the picked points,
// points[0] is the origin, points[1] the measured point and points[2] the end of the leader.
// FamilyUpdate builds the value text and lays out the texts around points[2]; FamilyRebuild then
// derives the four leader points, which FamilyDraw and FamilyExplode turn into lines. The texts
// must be in place before FamilyRebuild, because placements 3 and 4 run the leader along the text
// box. Subtype 96 has its leader along the style's Y axis and measures along X; subtype 97 is the
// reverse.
Vec3 Mid(const Vec3& a, const Vec3& b) {
    return 0.5 * (a + b);
}

Vec3 FootOnLine(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 out;
    ProjectPointToLine(p, a, b, out);
    return out;
}

// The axis the leader runs along.
const Vec3& LeaderAxis(const DimensionEntity& d) {
    return d.attributes.subtype == 96 ? d.style.textYAxis : d.style.textXAxis;
}

// Lu · the axis that tells the leader's side.
double LeaderSide(const DimensionEntity& d, const Vec3& lu) {
    return Dot(lu, LeaderAxis(d));
}

void MoveTexts(DimensionEntity& d, const Vec3& by) {
    d.MoveSubEntity(-1, by.x, by.y, by.z);
}

Vec3 TextOrigin(const TextEntity* text) {
    return text->pointCount > 0 ? text->points[0] : Vec3{0, 0, 0};
}

// Regenerates at once, so that a text box asked for afterwards belongs to the new position.
void PlaceText(TextEntity* text, const Vec3& at) {
    text->SetPoints(&at, 1);
    text->Regenerate();
}

void Corners(const TextEntity* text, Vec3 out[5]) {
    text->GetBoxCorners(0, TextOrigin(text), out);
}

// The text direction and angle of the placement.
void TextDirection(const DimensionEntity& d, Vec3& direction, float& angle) {
    // World X at angle 0 is the default; it also stays for subtype 98 and for placements outside 1
    // to 4.
    direction = Vec3{1, 0, 0};
    angle = 0;
    const uint8_t placement = d.style.textPlacement;
    const int subtype = d.attributes.subtype;
    if (placement == 1) {
        direction = d.style.textXAxis;
    } else if (placement >= 2 && placement <= 4) {
        if (subtype == 96) {
            direction = d.style.textYAxis;
            angle = 90;
        } else if (subtype == 97) {
            direction = d.style.textXAxis;
        }
    }
}

// Works in stages that each measure the boxes left by the stage before, so their order matters:
// fraction, angle, anchoring at p2, tolerances, suffix and prefix, and last the shift off the
// leader. In a box, corner 0 to 1 runs up the text and corner 0 to 3 along it, so 0-1 is the start
// edge and 2-3 the end edge.
void LayoutTexts(DimensionEntity& d, const Vec3& direction, float angle) {
    if (d.pointCount < 3)
        return;
    const Vec3 &p1 = d.points[1], &p2 = d.points[2];
    const Vec3 lu = UnitVector(p2 - p1);
    const double t = Dot(p2 - p1, direction);
    const uint8_t placement = d.style.textPlacement;
    const int subtype = d.attributes.subtype;
    TextEntity* value = d.GetSubEntity(0);
    Vec3 box[5];

    // A stacked fraction at the end of the whole number.
    TextEntity* numerator = d.GetSubEntity(3);
    TextEntity* denominator = d.GetSubEntity(4);
    if (d.IsStackedFraction() && numerator && denominator) {
        numerator->SetHeight(kFractionHeight * d.style.fontHeight, true);
        denominator->SetHeight(kFractionHeight * d.style.fontHeight, true);
        if (d.GetTextBox(0x0F, box)) {
            const Vec3 m = Mid(box[3], box[2]);
            const double h = numerator->GetHeight(nullptr, true);
            // Both parts start at the middle of the end edge, a tenth of their height off it. With
            // h = 2 the numerator's origin is 0.2 above the middle and the denominator's 2.2
            // below, which leaves 0.2 over a denominator 2 high.
            PlaceText(numerator, m + 0.1 * h * UnitVector(box[2] - box[3]));
            PlaceText(denominator, m + 1.1 * h * UnitVector(box[3] - box[2]));
        }
    }

    // The angle has to be settled before the box is taken below, since the anchor points come from
    // the turned box. Texts that already have the angle are not regenerated.
    for (int slot = 0; slot < 55; ++slot)
        if (TextEntity* text = d.GetSubEntity(slot))
            if (text->GetAngle() != angle) {
                text->SetAngle(angle);
                text->Regenerate();
            }
    if (d.GetTextBox(0x03, box)) {
        Vec3 q{0, 0, 0};
        if (placement == 1) {
            if (subtype == 96)
                q = Dot(lu, d.style.textYAxis) > 0 ? Mid(box[0], box[3]) : Mid(box[1], box[2]);
            else
                q = Dot(lu, d.style.textXAxis) > 0 ? Mid(box[0], box[1]) : Mid(box[2], box[3]);
        } else if (placement == 2) {
            q = t > 0 ? Mid(box[0], box[1]) : Mid(box[2], box[3]);
        }
        MoveTexts(d, p2 - q);
    }

    // Tolerances beside the value.
    const int16_t tolerance = d.style.textToleranceType;
    TextEntity* first = d.GetSubEntity(1);
    TextEntity* second = d.GetSubEntity(2);
    // Type 4 needs only the first tolerance text, type 3 needs both.
    if (value && first && (tolerance == 4 || (tolerance == 3 && second))) {
        const double s = LeaderSide(d, lu);
        Vec3 c[5];
        Corners(value, c);
        const Vec3 o = TextOrigin(value);
        const double h0 = value->GetHeight(nullptr, true);
        if (tolerance == 3) {
            const Vec3 up = UnitVector(c[1] - c[0]);
            // The two limits start at the value's lower end corner, 0.7 of its height above and
            // below the base line.
            PlaceText(first, c[3] + 0.7 * h0 * up);
            PlaceText(second, c[3] - 0.7 * h0 * up);
        } else {
            const Vec3 w = c[1] - c[0];
            // The value goes up by one box height and the tolerance down by one from the value's
            // old origin, so o must be read before either is placed.
            PlaceText(first, o - w);
            PlaceText(value, o + w);
        }
        // The tolerances have changed the box, so the anchor is worked out again from the new one
        // and the whole group brought back to p2.
        if (d.GetTextBox(0x03, box)) {
            Vec3 q;
            if (placement == 1)
                q = s > 0 ? Mid(box[0], box[3]) : Mid(box[1], box[2]);
            else
                q = s >= 0 ? Mid(box[0], box[1]) : Mid(box[2], box[3]);
            MoveTexts(d, p2 - q);
        }
    }

    // The suffix after the value, the prefix before it.
    TextEntity* suffix = d.GetSubEntity(5);
    if (suffix && value && d.GetTextBox(0x03, box)) {
        const double w5 = suffix->GetWidth();
        Vec3 c[5];
        Corners(value, c);
        // The foot on the end edge puts the suffix past the whole box, tolerances included, but
        // level with the value's own base line.
        const Vec3 e = FootOnLine(c[3], box[2], box[3]);
        suffix->SetAngle(value->GetAngle());
        PlaceText(suffix, e + 0.1 * UnitVector(c[3] - c[0]));
        // Placement 1 keeps the group centred on the leader, so everything moves back by half the
        // added width.
        if (placement == 1)
            MoveTexts(d, 0.5 * w5 * UnitVector(box[0] - box[3]));
    }
    TextEntity* prefix = d.GetSubEntity(6);
    if (prefix && value) {
        const double w6 = prefix->GetWidth();
        Vec3 c[5];
        Corners(value, c);
        prefix->SetAngle(value->GetAngle());
        // For a prefix 10 wide the origin lies 11 before the value, which leaves a gap of 1. The
        // group then moves forward by 5 in placement 1, or by 10 in the others, where the text
        // starts at the leader's end.
        PlaceText(prefix, c[0] + 1.1 * w6 * UnitVector(c[0] - c[3]));
        MoveTexts(d, (placement == 1 ? 0.5 * w6 : w6) * UnitVector(c[3] - c[0]));
    }

    // Over or under the leader's last line.
    if ((placement == 3 || placement == 4) && d.GetTextBox(0, box)) {
        const double s = LeaderSide(d, lu);
        // The foot keeps the text's position along the leader line, so r changes only its distance
        // from the line. With a box 3 high and an offset of 1, placement 3 puts the lower edge 1
        // above the line; placement 4 puts it 4 below, so that the upper edge is 1 below.
        const Vec3 a = FootOnLine(box[0], p2, p2 + direction);
        Vec3 r = placement == 3
                     ? a + d.style.textOffset * UnitVector(box[1] - box[0])
                     : a + (PointDistance(box[1], box[0]) + d.style.textOffset) * UnitVector(box[0] - box[1]);
        // A leader running against its axis has the text on its other side, one text length back.
        if (s < 0)
            r = r + (box[0] - box[3]);
        MoveTexts(d, r - box[0]);
    }
}

// Points, axes and texts transformed; a uniform scale also scales the sizes, but not the texts, which
// their own transform has scaled already.
void TransformAll(DimensionEntity& d, int mode, const ::Transform& transform) {
    TransformDimensionFrame(d, mode, transform);
    if (transform.GetKind() == kTransformScaling)
        d.ScaleSizes(transform.GetScale(), false, false);
}

} // namespace

OrdinateDimension::OrdinateDimension() {
    attributes.subtype = 96;
    style.textNormal = Vec3{0, 0, 1};
    style.textXAxis = Vec3{1, 0, 0};
    style.textYAxis = Vec3{0, 1, 0};
}

OrdinateDimension::OrdinateDimension(const DimensionStyle& source) {
    attributes.subtype = 96;
    // The record as a whole: a style from the table or the defaults carries no texts of its own.
    style = source;
    SetAssociative((style.dimFlags & kDimFlagAssociative) != 0);
}

// Returns 1 in every case, also when LayoutTexts leaves early for want of three points. The text
// is built and styled first because the layout measures it.
int16_t OrdinateDimension::FamilyUpdate(DimensionEntity& d, int) {
    BuildValueText(d);
    Vec3 direction;
    float angle = 0;
    TextDirection(d, direction, angle);
    d.SetTextAngle(angle);
    d.RefreshTextStyle();
    LayoutTexts(d, direction, angle);
    return 1;
}

void OrdinateDimension::FamilyRebuild(DimensionEntity& d, int) {
    if (!d.points || d.pointCount < 3)
        return;
    const Vec3& axis = LeaderAxis(d);
    const Vec3 &p1 = d.points[1], &p2 = d.points[2];
    const double t = Dot(p2 - p1, axis);
    const Vec3 g = d.style.extensionGap * axis;
    const Vec3 k = 0.25 * std::fabs(t) * axis;
    // The outer legs run along the axis, each a quarter of t long, and the middle leg takes up any
    // sideways offset. With t = 20 and a gap of 1 the points lie at 1, 6, 14 and 19 along the axis
    // from p1; a negative t mirrors them.
    const double sigma = t > 0 ? 1 : -1;
    Vec3 leader[4];
    leader[0] = p1 + sigma * g;
    leader[1] = leader[0] + sigma * k;
    leader[3] = p2 - sigma * g;
    leader[2] = leader[3] - sigma * k;
    Vec3 box[5];
    const uint8_t placement = d.style.textPlacement;
    // Over or under the text the last leg runs on to the text's far end.
    if ((placement == 3 || placement == 4) && d.GetTextBox(0, box))
        leader[3] = FootOnLine(t > 0 ? box[3] : box[0], p2, p2 + k);
    d.SetFloatPoints(leader, 1, 4);
}

void OrdinateDimension::FamilyDraw(DimensionEntity& d, int) {
    if (d.floatPointCount < 4)
        return;
    const LineAttributes* look = &d.attributes.lineAttributes;
    Vec3 leader[4];
    for (int i = 0; i < 4; ++i)
        leader[i] = FloatPoint(&d, i);
    DrawPolyline(4, leader, look, 2);
    const int16_t tolerance = d.style.textToleranceType;
    Vec3 box[5];
    // Type 6 draws a line through all five box points, type 7 only the lower edge.
    if ((tolerance == 6 || tolerance == 7) && d.GetTextBox(0x20, box)) {
        if (tolerance == 6)
            DrawPolyline(5, box, look, 2);
        else
            DrawDimensionSegment(box[3], box[0], look);
    }
}

int32_t OrdinateDimension::FamilyExplode(DimensionEntity& d, DynArray& list) {
    if (d.floatPointCount < 4)
        FamilyRebuild(d, 1);
    // The rebuild gives no points when fewer than three were picked, so the count is checked again
    // before any line is made.
    if (d.floatPointCount < 4)
        return 0;
    for (int i = 0; i < 3; ++i) {
        DrawingEntity* line = ExplodedDimensionLine(d, FloatPoint(&d, i), FloatPoint(&d, i + 1));
        list.AppendPointer(line);
    }
    return 3;
}

void OrdinateDimension::FamilyTransform(DimensionEntity& d, int mode, const ::Transform& transform) {
    FamilyOwnTransform(d, mode, transform);
}

// Also updates the points: a chain origin gets its measured point set on its origin and so gives
// 0, and a linked dimension takes over the first point of its chain's origin, which lets it follow
// when that one moves.
double OrdinateDimension::FamilyMeasurement(DimensionEntity& d) {
    if (d.pointCount < 2)
        return 0;
    if (d.style.dimFlags & kDimFlagChainOrigin) {
        d.points[1] = d.points[0];
    } else {
        DrawingEntity* origin = nullptr;
        FindLinkedFrom(d.links, kChainLinkKind, 1, &origin);
        if (origin && origin->pointCount > 0)
            d.points[0] = origin->points[0];
    }
    // Measures across the leader. For subtype 96 with origin (10, 5) and point (35, 40) the foot
    // is (35, 5) and the result 25; subtype 97 gives 35. The result is a distance, so it has no
    // sign.
    const Vec3 m = d.attributes.subtype == 97 ? d.style.textYAxis : d.style.textXAxis;
    const Vec3 f = FootOnLine(d.points[1], d.points[0], d.points[0] + m);
    return PointDistance(f, d.points[0]);
}

DimensionEntity* OrdinateDimension::FamilyDuplicate(DimensionEntity& dimension,
                                                    const ::Transform* transform) {
    // The copy dispatches by its subtype as the original does, so it moves as a chain of its own.
    return dimension.DuplicateGeneric(transform);
}

// With marked vertices, mode 1 moves just those points, by the translation row of the matrix
// alone, and modes 2 and 3 transform the whole dimension. Without marks the whole is transformed
// as mode 2, whatever mode was passed. Regenerating at the end brings texts and leader after the
// points.
void OrdinateDimension::FamilyOwnTransform(DimensionEntity& d, int mode, const ::Transform& transform) {
    if (d.vertexMarkCount > 0 && d.points) {
        if (mode == 1) {
            const Vec3 offset{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
            for (int32_t i = 0; i < d.vertexMarkCount; ++i) {
                const int32_t v = d.vertexMarks[i].vertex;
                if (v >= 0 && v < d.pointCount)
                    d.points[v] = d.points[v] + offset;
            }
        } else if (mode == 2 || mode == 3) {
            TransformAll(d, mode, transform);
        }
    } else {
        TransformAll(d, 2, transform);
    }
    d.Regenerate();
}
