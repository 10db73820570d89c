// Angular dimensions.
#include "Drafting/AngularDimension.h"

#include "Curves/LineEntity.h"
#include "Drafting/DimensionFamilyHelpers.h"
#include "Drafting/DimensionValueText.h"
#include "Drafting/LinearDimensionHelpers.h"
#include "Drafting/PolylineDrawing.h"
#include "Drafting/Terminators.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using namespace dimension_helpers;
using linear_helpers::Midpoint;

// These bits share style.dimFlags with the associative flag. FromTwoLines clears the four together
// before it records a new orientation, and GetMeasureNormal reads kAngleFlipped back.
constexpr uint16_t kAngleFlipped = 0x0800;
constexpr uint16_t kLinesSwapped = 0x1000;
constexpr uint16_t kSecondReversed = 0x2000;
constexpr uint16_t kFirstReversed = 0x4000;
// An end this close to the vertex gives no direction: the line's continuation beyond the vertex does.
constexpr double kRayEndTolerance = 0.001;
// FamilyRebuild asks for 120 points or fewer for the main arc. A recorded count above this limit
// makes ArcCount return 0, and then nothing is drawn or exploded.
constexpr int kArcPointsMax = 240;

bool IsTwoPointLine(const DrawingEntity* e) {
    return e && e->Kind() == kLineKind && e->pointCount == 2 && e->points;
}

// p must hold four points: p[0] and p[1] on the first line, p[2] and p[3] on the second.
bool VertexOf(const Vec3* p, Vec3& vertex) {
    const Vec3 pair[4] = {p[0], p[1], p[2], p[3]};
    return IntersectSegments(pair, vertex, nullptr, 0, 1) != 0;
}

// The rays' second points: the line's far end, or its continuation when that end is the vertex.
void RaysOf(const Vec3* p, const Vec3& v, Vec3& a, Vec3& b) {
    // With p[0] = (10, 0) and p[1] = v = (0, 0), the ray's second point becomes (-10, 0). This is
    // how a line whose two points were swapped by FromTwoLines comes to point to the other side of
    // the vertex.
    a = PointDistance(p[1], v) > kRayEndTolerance ? p[1] : v + (p[1] - p[0]);
    b = PointDistance(p[3], v) > kRayEndTolerance ? p[3] : v + (p[3] - p[2]);
}

Vec3 RotatedAbout(const Vec3& p, const Vec3& centre, const Vec3& axis, double degrees) {
    ::Transform turn;
    MakeRotationAboutLine(centre, axis, degrees, turn);
    Vec3 out;
    TransformPoint(out, p, turn);
    return out;
}

// count points from start turned step by step about the axis through centre, appended to out.
void AppendArc(std::vector<Vec3>& out, Vec3 start, const Vec3& centre, const Vec3& axis, double sweep,
               int count) {
    // count points span count - 1 steps, so the last point lands on the full sweep: 90 degrees in
    // 30 points gives 29 steps of about 3.1 degrees. count must be at least 2.
    const double step = sweep / double(count - 1);
    ::Transform turn;
    MakeRotationAboutLine(centre, axis, step, turn);
    for (int i = 0; i < count; ++i) {
        // start is taken by value because FamilyRebuild passes arc.back(), an element of this same
        // vector, which a growing push_back could invalidate.
        out.push_back(start);
        Vec3 next;
        TransformPoint(next, start, turn);
        start = next;
    }
}

// Looks for the two characters \P. Reading c[1] stays inside the string because c[0] is not the
// terminator, and a null text gives false.
bool HasParagraph(const TextEntity* text) {
    for (const char16_t* c = text->GetText(); c && c[0]; ++c)
        if (c[0] == u'\\' && c[1] == u'P')
            return true;
    return false;
}

// Text boxes here run from corner 0 up to 1, along to 2 and down to 3, so q[1] - q[0] is the
// text's height and q[3] - q[0] its width, both in the text's own direction.
void PlaceToleranceTextsOf(DimensionEntity& d) {
    TextEntity* t0 = d.GetSubEntity(0);
    TextEntity* t1 = d.GetSubEntity(1);
    TextEntity* t2 = d.GetSubEntity(2);
    const DimensionStyle& s = d.style;
    if (s.textToleranceType == kToleranceUpperLower && t0 && t1 && t2) {
        Vec3 q[5];
        OwnBox(t0, q);
        const Vec3 up = UnitOf(q[1] - q[0]);
        const Vec3 m = Midpoint(q[2], q[3]);
        double above = 0, below = 0;
        const double h1 = t1->GetHeightParts(&above, &below, true);
        // m is the middle of the main text's right edge. With h1 = 2 and above = 2, the upper text
        // is anchored 0.2 over that middle and the lower one 2.2 beneath it.
        SetAnchor(t1, m + (0.1 * h1) * up);
        SetAnchor(t2, m - (1.1 * above) * up);
        const Vec3 k = Anchor(t0);
        if (s.textPlacement == 3) {
            Vec3 b[5];
            if (d.GetTextBox(3, b)) {
                // The lower text hangs under the main text, so the group is shifted until the
                // lower anchor lies on the line where the main text's anchor was. k holds that
                // anchor from before the shift.
                Vec3 foot;
                ProjectPointToLine(Anchor(t2), k, k + (b[3] - b[0]), foot);
                MoveAll(d, foot - Anchor(t2));
            }
        } else if (s.textPlacement == 4) {
            Vec3 c[5];
            OwnBox(t1, c);
            const Vec3 u = q[1] - q[0];
            Vec3 foot;
            ProjectPointToLine(c[1], k + u, k + u + (c[3] - c[0]), foot);
            MoveAll(d, c[1] - foot);
        }
    } else if (s.textToleranceType == kToleranceLimit1 && t0 && t1) {
        Vec3 q[5];
        OwnBox(t0, q);
        const Vec3 u = q[1] - q[0];
        // k is read before either anchor changes, so both texts are offset from the same point:
        // one box height down for t1, one up for t0, which leaves the anchors two heights apart.
        const Vec3 k = Anchor(t0);
        SetAnchor(t1, k - u);
        SetAnchor(t0, k + u);
    }
}

void PlaceTrailingTextOf(DimensionEntity& d) {
    TextEntity* t5 = d.GetSubEntity(5);
    TextEntity* t0 = d.GetSubEntity(0);
    if (!t5 || !t0)
        return;
    Vec3 q[5];
    OwnBox(t0, q);
    SetAnchor(t5, q[3]);
    t5->SetAngle(t0->GetAngle());
    // The trailing text starts at the main text's end, so going back half its width keeps the pair
    // centred where the main text was. A trailing width of 4 moves the group by 2.
    MoveAll(d, (t5->GetWidth() / 2) * UnitOf(q[0] - q[3]));
    // q[0] - q[3] is the main text's width taken backwards, so a trailing text with a paragraph
    // break starts flush with the main text's beginning instead of after its end. Only the
    // difference of corners is used, so it stays right although q was read before the shift.
    if (HasParagraph(t5))
        SetAnchor(t5, Anchor(t5) + (q[0] - q[3]));
}

void PlaceLeadingTextOf(DimensionEntity& d) {
    TextEntity* t6 = d.GetSubEntity(6);
    TextEntity* t0 = d.GetSubEntity(0);
    if (!t6 || !t0)
        return;
    Vec3 q[5];
    OwnBox(t0, q);
    const double w6 = t6->GetWidth();
    const Vec3 along = UnitOf(q[3] - q[0]);
    SetAnchor(t6, q[0] - w6 * along);
    // Mirrors the trailing case: the leading text takes its whole width before the main text, and
    // half of that width forward recentres the pair.
    MoveAll(d, (w6 / 2) * along);
    if (HasParagraph(t6))
        SetAnchor(t6, Anchor(t6) + (q[0] - q[3]));
}

// Brings one reference point of the group's box onto the location, points[4]. It works from the
// box as it now stands, so it has to follow the steps that add or shift texts. With fewer than
// five points there is no location and the texts stay where they are.
void PlaceTextGroupOf(DimensionEntity& d) {
    Vec3 b[5];
    if (d.pointCount < 5 || !d.GetTextBox(1, b))
        return;
    const Vec3& p4 = d.points[4];
    const double w = PointDistance(b[0], b[3]);
    Vec3 from, to = p4;
    switch (d.style.textPlacement) {
    // Placement 2 centres the box on the location. Placement 3 takes a point half a height below
    // the bottom edge and 4 one half a height above the top edge, so a box 2 high clears the
    // location by 1 on its upper or lower side.
    case 2:
        from = Midpoint(b[0], b[2]);
        break;
    case 3:
        from = Midpoint(b[0], b[3]) - 0.5 * (b[1] - b[0]);
        break;
    case 4:
        from = Midpoint(b[1], b[2]) + 0.5 * (b[1] - b[0]);
        break;
    default:
        // Otherwise the middle of the left edge goes half the box's width before the location
        // along the style's x axis: with w = 6 the box begins 3 before it.
        from = Midpoint(b[0], b[1]);
        to = p4 - (w / 2) * d.style.textXAxis;
        break;
    }
    MoveAll(d, to - from);
}

// The number of main-arc points the geometry recorded; 0 for a record that holds none that can be drawn.
int ArcCount(const DimensionEntity& d) {
    // FamilyRebuild keeps the count in a coordinate, as a double. The negated range test also
    // turns away NaN, and the checks are made before the conversion to int. A count that passes
    // lies between 2 and floatPointCount, so callers may index n - 1 and n - 2.
    const double n = d.dimensionLinePoints[0].x;
    if (!(n >= 2 && n <= kArcPointsMax) || n > double(d.floatPointCount) || !d.floatPoints)
        return 0;
    return int(n);
}

void DrawArcRun(const Vec3f* points, int from, int count, const LineAttributes* look) {
    std::vector<Vec3> run;
    for (int i = from; i < from + count; ++i)
        run.push_back(Widened(points[i]));
    DrawPolyline(int(run.size()), run.data(), look, 2);
}

} // namespace

AngularDimension::AngularDimension() {
    attributes.subtype = kDimAngular;
}

AngularDimension::AngularDimension(const DimensionStyle& source) {
    attributes.subtype = kDimAngular;
    style = source;
    // Reads the copied style, so it has to come after the assignment.
    SetAssociative((style.dimFlags & kDimFlagAssociative) != 0);
}

bool AngularDimension::GetVertex(const DimensionEntity& d, Vec3& vertex) {
    return d.pointCount >= 4 && d.points && VertexOf(d.points, vertex);
}

Vec3 AngularDimension::GetMeasureNormal(const DimensionEntity& d) {
    // Turning the normal round reverses the sense in which angles are counted, so a turn of 270
    // degrees from ray A to ray B becomes one of 90.
    const Vec3 m = UnitOf(d.style.textNormal);
    return (d.style.dimFlags & kAngleFlipped) ? -1.0 * m : m;
}

double AngularDimension::GetAngle(const DimensionEntity& d, Vec3* out) {
    Vec3 v;
    if (!GetVertex(d, v))
        return 0;
    Vec3 a, b;
    RaysOf(d.points, v, a, b);
    if (out) {
        for (int32_t i = 0; i < d.pointCount; ++i)
            out[i] = d.points[i];
        // Of the copied points only out[1] and out[3] change: they become the ray points, which
        // differ from the picked ones where a picked end lies at the vertex.
        out[0] = d.points[0];
        out[1] = a;
        out[2] = d.points[2];
        out[3] = b;
    }
    const double angle = AngleAtVertex(a, v, b, GetMeasureNormal(d));
    // The smaller of the two turns is reported: 270 gives 90.
    return angle > 180 ? 360 - angle : angle;
}

bool AngularDimension::ReadLinkedLines(const DimensionEntity& d, Vec3* points) {
    // Without links the caller's coordinates stand, so this counts as success. With links, points
    // is written only after both lines have passed the test, and a failure leaves it as it was.
    if (!d.links)
        return true;
    DrawingEntity* first = nullptr;
    DrawingEntity* second = nullptr;
    FindLinkedFrom(d.links, kLinkAngularRadial, 1, &first);
    FindLinkedFrom(d.links, kLinkAngularRadial, 2, &second);
    first = MeasuredObject(d, first, 0);
    second = MeasuredObject(d, second, 1);
    if (!IsTwoPointLine(first) || !IsTwoPointLine(second))
        return false;
    points[0] = first->points[0];
    points[1] = first->points[1];
    points[2] = second->points[0];
    points[3] = second->points[1];
    return true;
}

bool AngularDimension::FromTwoLines(DimensionEntity& d, DrawingEntity* line1, DrawingEntity* line2,
                                    const Vec3& pick, Vec3* p, bool record) {
    if (!line1 || !line2)
        return false;
    // For entities of another kind nothing is copied, so p must already hold four usable points on
    // entry. Linked lines, where there are links, then replace whatever p held.
    if (line1->Kind() == kLineKind && line2->Kind() == kLineKind && line1->pointCount >= 2 &&
        line2->pointCount >= 2) {
        p[0] = line1->points[0];
        p[1] = line1->points[1];
        p[2] = line2->points[0];
        p[3] = line2->points[1];
    }
    Vec3 read[4] = {p[0], p[1], p[2], p[3]};
    if (!ReadLinkedLines(d, read))
        return false;
    DimensionStyle& s = d.style;
    const Vec3 normal = s.textNormal;
    // The first point fixes the plane and the other three are projected into it along the text
    // normal, so lines lying at different heights can still meet in a vertex.
    p[0] = read[0];
    for (int i = 1; i < 4; ++i)
        ProjectPointToPlane(p[i], read[i], normal, p[0]);
    Vec3 v;
    if (!VertexOf(p, v))
        return false;
    // Cleared only once a vertex is known, so a failed call leaves the recorded orientation alone.
    if (record)
        s.dimFlags &= uint16_t(~(kAngleFlipped | kLinesSwapped | kSecondReversed | kFirstReversed));
    Vec3 n = UnitOf(Cross(UnitOf(p[1] - p[0]), UnitOf(p[3] - p[2])));
    // Puts the lines in order so that the turn from the first to the second is positive about the
    // text normal. The side tests below count on this order.
    if (Dot(n, normal) < 0) {
        std::swap(p[0], p[2]);
        std::swap(p[1], p[3]);
        if (record)
            s.dimFlags |= kLinesSwapped;
    }
    const double s1 = Dot(pick - p[1], UnitOf(Cross(p[0] - p[1], normal)));
    const double s2 = Dot(pick - p[3], UnitOf(Cross(p[2] - p[3], normal)));
    uint16_t reversed = 0;
    if (s1 > 0 && s2 > 0)
        reversed = kFirstReversed;
    else if (s1 < 0 && s2 > 0)
        reversed = kFirstReversed | kSecondReversed;
    else if (s1 < 0 && s2 < 0)
        reversed = kSecondReversed;
    if (reversed & kFirstReversed)
        std::swap(p[0], p[1]);
    if (reversed & kSecondReversed)
        std::swap(p[2], p[3]);
    if (!record)
        return true;
    s.dimFlags |= reversed;
    // Computed again because reversing just one of the lines turns the cross product round;
    // reversing both leaves it as it was.
    n = UnitOf(Cross(UnitOf(p[1] - p[0]), UnitOf(p[3] - p[2])));
    if (Dot(n, normal) < 0)
        s.dimFlags |= kAngleFlipped;
    return true;
}

void AngularDimension::PlaceDefaultLocation(DimensionEntity& d) {
    Vec3 v;
    if (!GetVertex(d, v))
        return;
    const double a = GetAngle(d);
    const double l = std::max(PointDistance(v, d.points[1]), PointDistance(v, d.points[3]));
    // The arc's radius reaches past the farther line end: with ends 30 and 50 from the vertex, a
    // gap of 2 and an offset of 10 it is 62.
    const Vec3 start = v + (l + d.style.extensionGap + d.style.firstOffset) * UnitOf(d.points[1] - v);
    const Vec3 at = RotatedAbout(start, v, d.style.textNormal, a / 2);
    // Location and inside point start out equal; StoreInsidePoint later replaces the second.
    Vec3 six[6] = {d.points[0], d.points[1], d.points[2], d.points[3], at, at};
    d.SetPoints(six, 6);
}

void AngularDimension::LayoutTexts(DimensionEntity& d) {
    const DimensionStyle& s = d.style;
    float angle = 0;
    Vec3 v;
    const uint8_t placement = s.textPlacement;
    if ((placement == 2 || placement == 3 || placement == 4) && d.pointCount >= 5 && GetVertex(d, v)) {
        // The text follows the arc's tangent at the location. With the normal +z, a location
        // straight above the vertex gives a tangent along +x, hence 0 degrees when the text axis
        // is +x too.
        const Vec3 tangent = Cross(UnitOf(d.points[4] - v), s.textNormal);
        angle = float(AngleAtVertex(s.textXAxis, Vec3{0, 0, 0}, tangent, s.textNormal));
    }
    // The angle comes first because the steps after it measure the texts' boxes. The group is
    // placed last, since the tolerance, trailing and leading steps each may shift it.
    d.SetTextAngle(angle);
    PlaceToleranceTextsOf(d);
    PlaceTrailingTextOf(d);
    PlaceLeadingTextOf(d);
    PlaceTextGroupOf(d);
}

int16_t AngularDimension::FamilyUpdate(DimensionEntity& d, int fromLinks) {
    if (fromLinks && d.pointCount >= 4) {
        DrawingEntity* first = nullptr;
        DrawingEntity* second = nullptr;
        FindLinkedFrom(d.links, kLinkAngularRadial, 1, &first);
        FindLinkedFrom(d.links, kLinkAngularRadial, 2, &second);
        if (first && second && d.pointCount > 4) {
            // The lines are oriented on a copy, so d.points changes only when FromTwoLines
            // succeeds. The pick is the inside point, or the location if there is no sixth point.
            // Passing false for record keeps the style's orientation flags.
            std::vector<Vec3> copy(d.points, d.points + d.pointCount);
            if (FromTwoLines(d, first, second, d.points[5 < d.pointCount ? 5 : 4], copy.data(), false))
                d.SetPoints(copy.data(), d.pointCount);
        }
        for (int32_t i = 1; i < d.pointCount; ++i)
            ProjectPointToPlane(d.points[i], d.points[i], d.style.textNormal, d.points[0]);
        const int16_t index = d.style.GetIndex();
        if (index == 8 || index == 9 || index == 10)
            d.style.SetIndex(1);
        // Has to precede LayoutTexts, which cannot place the group without points[4].
        if (d.pointCount == 4)
            PlaceDefaultLocation(d);
    }
    // The layout measures the texts, so their content and style must be up to date first.
    BuildValueText(d);
    d.RefreshTextStyle();
    LayoutTexts(d);
    return 1;
}

void AngularDimension::FamilyRebuild(DimensionEntity& d, int) {
    Vec3 v;
    if (d.pointCount < 5 || !GetVertex(d, v))
        return;
    Vec3 a, b;
    RaysOf(d.points, v, a, b);
    const double angle = GetAngle(d);
    int n = 30;
    if (angle > 90)
        n = 60;
    if (angle > 180)
        n = 90;
    if (angle > 270)
        n = 120;
    const Vec3 m = GetMeasureNormal(d);
    const Vec3& p4 = d.points[4];
    const double r = PointDistance(p4, v);
    std::vector<Vec3> arc;
    arc.reserve(2 * n);
    AppendArc(arc, v + r * UnitOf(a - d.points[0]), v, m, angle, n);
    // dimensionLinePoints[0] serves as a record for drawing and exploding: x is the main arc's
    // point count, y is 0 without an extension arc, 1 for one beyond the second ray and 2 for one
    // before the first.
    d.dimensionLinePoints[0].x = n;
    d.dimensionLinePoints[0].y = 0.0;
    const double inside = AngleAtVertex(a, v, p4, m);
    // With an angle of 60, a location at 100 degrees gets an arc from the second ray over the
    // remaining 40. One at 300 gets an arc from the location over 60 degrees to the first ray. At
    // exactly 180 there is none.
    if (inside > angle && inside != 180) {
        if (inside < 180) {
            d.dimensionLinePoints[0].y = 1.0;
            AppendArc(arc, arc.back(), v, m, AngleAtVertex(b, v, p4, m), n);
        } else {
            d.dimensionLinePoints[0].y = 2.0;
            AppendArc(arc, p4, v, m, AngleAtVertex(p4, v, a, m), n);
        }
    }
    d.SetFloatPoints(arc.data(), 1, int32_t(arc.size()));
    const Vec3 e1 = UnitOf(a - v), e2 = UnitOf(b - v);
    const double gap = d.style.extensionGap, over = d.style.extensionOver;
    // With the line's end 30 from the vertex, a gap of 2, r = 50 and an overshoot of 3, the
    // extension line runs from 32 to 53.
    d.extensionLinePoints[0] = d.points[1] + gap * e1;
    d.extensionLinePoints[1] = v + (r + over) * e1;
    d.extensionLinePoints[2] = d.points[3] + gap * e2;
    d.extensionLinePoints[3] = v + (r + over) * e2;
}

int AngularDimension::ArrowBaseIndex(const Vec3f* points, int n, double length) {
    double walked = 0;
    for (int i = 0; i + 1 < n; ++i) {
        // With segments of 1 and a length of 2.5, the sum first exceeds the length at 3, in
        // segment 2, so 2 is returned.
        walked += PointDistance(Widened(points[i]), Widened(points[i + 1]));
        if (walked > length)
            return i;
    }
    return 1;
}

void AngularDimension::FamilyDraw(DimensionEntity& d, int mode) {
    const int total = int(d.floatPointCount);
    const int n = ArcCount(d);
    if (n == 0)
        return;
    const DimensionStyle& s = d.style;
    const LineAttributes* look = &d.attributes.lineAttributes;
    DrawArcRun(d.floatPoints, 0, n, look);
    // The arc's points are evenly spaced, so the index found from the start serves the far end as
    // n - 1 - k. The limit of n - 1 keeps both indices inside the main arc.
    const int k = std::min(ArrowBaseIndex(d.floatPoints, n, s.arrowLength), n - 1);
    const int pen = std::abs(mode);
    const int arrow = d.GetArrowType();
    DrawTerminator(Widened(d.floatPoints[0]), Widened(d.floatPoints[k]), s.textNormal, s.arrowLength,
                   s.arrowHeight, arrow, pen);
    DrawTerminator(Widened(d.floatPoints[n - 1]), Widened(d.floatPoints[n - 1 - k]), s.textNormal,
                   s.arrowLength, s.arrowHeight, arrow, pen);
    if (d.dimensionLinePoints[0].y != 0.0 && total > n)
        DrawArcRun(d.floatPoints, n, total - n, look);
    // Comes after the arcs so that they are interrupted behind the texts, and before the extension
    // lines and the frame, which are drawn over the result.
    if (s.textPlacement == 1 || s.textPlacement == 2)
        ClearBehindTexts(d);
    if (s.witnessStart) {
        Vec3 line[2] = {d.extensionLinePoints[0], d.extensionLinePoints[1]};
        DrawPolyline(2, line, look, 2);
    }
    if (s.witnessEnd) {
        Vec3 line[2] = {d.extensionLinePoints[2], d.extensionLinePoints[3]};
        DrawPolyline(2, line, look, 2);
    }
    Vec3 box[5];
    if ((s.textToleranceType == 6 || s.textToleranceType == 7) && d.GetTextBox(0x20, box)) {
        // Type 6 draws the whole box as a closed outline of five points, type 7 just its bottom
        // edge.
        if (s.textToleranceType == 6) {
            DrawPolyline(5, box, look, 2);
        } else {
            Vec3 under[2] = {box[3], box[0]};
            DrawPolyline(2, under, look, 2);
        }
    }
}

int32_t AngularDimension::FamilyExplode(DimensionEntity& d, DynArray& list) {
    const int total = int(d.floatPointCount);
    const int n = ArcCount(d);
    if (n == 0)
        return 0;
    int32_t added = 0;
    auto append = [&](DrawingEntity* entity) {
        list.AppendPointer(entity);
        ++added;
    };
    auto appendRun = [&](int from, int count) {
        std::vector<Vec3> run;
        for (int i = from; i < from + count; ++i)
            run.push_back(Widened(d.floatPoints[i]));
        // Nothing here deletes the new entities; their pointers leave through list.
        auto* line = new LineEntity(run.data(), int32_t(run.size()));
        CopyEntityProperties(&d, line);
        append(line);
    };
    appendRun(0, n);
    // The arrowed pieces repeat the first and last arc segments, each given from the arc's end
    // inwards.
    append(ExplodedLine(d, Widened(d.floatPoints[0]), Widened(d.floatPoints[1]), true));
    append(ExplodedLine(d, Widened(d.floatPoints[n - 1]), Widened(d.floatPoints[n - 2]), true));
    if (d.style.witnessStart)
        append(ExplodedLine(d, d.extensionLinePoints[0], d.extensionLinePoints[1], false));
    if (d.style.witnessEnd)
        append(ExplodedLine(d, d.extensionLinePoints[2], d.extensionLinePoints[3], false));
    // The extension arc is part of the drawing as shown: an exported drawing must keep it.
    if (d.dimensionLinePoints[0].y != 0.0 && total > n)
        appendRun(n, total - n);
    return added;
}

void AngularDimension::FamilyTransform(DimensionEntity& d, int mode, const ::Transform& transform) {
    // Marking every vertex amounts to moving the whole dimension, so it is handled as mode 2, even
    // if mode 3 was asked for.
    if (d.vertexMarkCount == d.pointCount || d.attributes.TestStateBits(kStateTransformWhole, false))
        mode = 2;
    if (mode == 1) {
        // Mode 1 uses the matrix's translation row alone; rotation and scale are ignored.
        const Vec3 offset{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
        if (!d.vertexMarks) {
            if (d.pointCount > 4)
                d.points[4] = d.points[4] + offset;
        } else {
            for (int32_t i = 0; i < d.vertexMarkCount; ++i) {
                const int32_t k = d.vertexMarks[i].vertex;
                // Marks that name a point the dimension does not have are passed over.
                if (k >= 0 && k < d.pointCount)
                    d.points[k] = d.points[k] + offset;
            }
        }
    } else if (mode == 2 || mode == 3) {
        TransformPointsAxesAndTexts(d, mode, transform);
    }
    // The arcs, extension lines and texts derive from the points, so they are rebuilt after the
    // move.
    d.Regenerate();
    if (mode != 3)
        MarkDependentsDirty(0, &d, 0);
}

double AngularDimension::FamilyMeasurement(DimensionEntity& d) {
    return GetAngle(d);
}

void AngularDimension::StoreInsidePoint(DimensionEntity& d) {
    // Needs the arc points from an earlier FamilyRebuild. Point 6 of a 30-point arc over 90
    // degrees lies about 18.6 degrees from the first ray, well inside the angle, which makes it a
    // good pick for FamilyUpdate.
    if (d.pointCount >= 6 && d.floatPoints && d.floatPointCount > 6)
        d.points[5] = Widened(d.floatPoints[6]);
}
