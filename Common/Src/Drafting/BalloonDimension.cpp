// Balloons, datum feature and datum target symbols and leader notes.
#include "Drafting/BalloonDimension.h"

#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/DimensionLines.h"
#include "Drafting/PolylineDrawing.h"
#include "Drafting/Terminators.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"

#include <cmath>

namespace {

// The link kind by which the annotated object points at its balloon.
constexpr int kBalloonLinkKind = 11;
// Below this the shoulder counts as absent.
constexpr double kNoShoulder = 0.001;
// The entity state that makes every transform move the whole balloon.
constexpr uint32_t kStateMoveWhole = 0x40000000u;

Vec3 Lerp(double t, const Vec3& a, const Vec3& b) {
    return a + t * (b - a);
}

// The absolute value makes a negative length count as a shoulder too, so -5 passes and 0.0005 does
// not.
bool HasShoulder(const DimensionEntity& d) {
    return std::fabs(d.style.arrowLeader) >= kNoShoulder;
}

// The two box corners that ComputeLeader does not give.
void OtherCorners(const DimensionEntity& d, const Vec3& tl, const Vec3& br, Vec3& tr, Vec3& bl) {
    // Dropping one corner perpendicularly onto the horizontal edge through the other gives the
    // missing corner. With the text's X axis along (1, 0), tl (0, 10) and br (10, 0), tr becomes
    // (10, 10) and bl (0, 0).
    ProjectPointToLine(br, tl, tl + d.style.textXAxis, tr);
    ProjectPointToLine(tl, br, br + d.style.textXAxis, bl);
}

// The obround's corner points: the straight sides b-d (top) and e-f (bottom).
void ObroundSides(const Vec3& tl, const Vec3& tr, const Vec3& br, const Vec3& bl, Vec3 side[4]) {
    // The fractions make the rounds fit the box. For a side of 10 the straight sides run from 3 to
    // 7 across at heights 8 and 2, so the ends have radius 3 and reach the box's left and right
    // edges.
    const Vec3 i = Lerp(0.2, tl, bl), j = Lerp(0.2, tr, br), k = Lerp(0.8, tl, bl), l2 = Lerp(0.8, tr, br);
    side[0] = Lerp(0.3, i, j);
    side[1] = Lerp(0.7, i, j);
    side[2] = Lerp(0.3, k, l2);
    side[3] = Lerp(0.7, k, l2);
}

// The triangle's connector from the shoulder's end to the middle of the slanted side facing the leader;
// false when the subtype draws none.
bool TriangleConnector(const DimensionEntity& d, const Vec3 box[4], Vec3& a, Vec3& b) {
    const int subtype = d.attributes.subtype;
    if (d.pointCount < 2 || d.floatPointCount < 5 || (subtype != 86 && subtype != 87))
        return false;
    const Vec3 &tl = box[0], &tr = box[1], &br = box[2], &bl = box[3];
    // The sign of this cosine tells which way the leader runs along the text's X axis, and so
    // which slanted side it meets; exactly perpendicular counts as positive.
    const double c = Dot(UnitVector(d.points[1] - d.points[0]), d.style.textXAxis);
    a = FloatPoint(&d, 2);
    if (subtype == 86) {
        if (d.style.arrowLeader <= 0)
            return false;
        // Subtype 86 has its apex in the middle of the top edge. In a box of side 10 entered from
        // the left at (0, 5), the apex (5, 10) and bl (0, 0) give the target (2.5, 5), level with
        // the shoulder.
        const Vec3 m = Lerp(0.5, tl, tr);
        b = Lerp(0.5, m, c >= 0 ? bl : br);
        return true;
    }
    const Vec3 m = Lerp(0.5, br, bl);
    b = Lerp(0.5, m, c >= 0 ? tl : tr);
    return true;
}

// The divider of a divided frame, drawn on its own unless a shoulder already crosses the frame.
bool DividerSegment(const DimensionEntity& d, Vec3& a, Vec3& b) {
    const int subtype = d.attributes.subtype;
    if (d.floatPointCount < 5 || (subtype != 90 && subtype != 91) || d.style.arrowLeader >= 0.0001)
        return false;
    // Display points 3 and 4 are the box corners, so this is the frame's centre; the divider spans
    // one full frame size around it, along the text's X axis.
    const Vec3 c = Lerp(0.5, FloatPoint(&d, 3), FloatPoint(&d, 4));
    const Vec3 half = (d.style.firstOffset / 2) * d.style.textXAxis;
    a = c - half;
    b = c + half;
    return true;
}

} // namespace

// Works from the picked points and the style, not the display points, so LayoutText can call it
// before FamilyRebuild has run. The output pointers are optional. A missing second point falls
// back to the first.
Vec3 BalloonDimension::ComputeLeader(const DimensionEntity& d, double* cosine, Vec3* topLeft,
                                     Vec3* bottomRight) {
    const Vec3 p0 = d.pointCount > 0 ? d.points[0] : Vec3{0, 0, 0};
    const Vec3 p1 = d.pointCount > 1 ? d.points[1] : p0;
    const Vec3& x = d.style.textXAxis;
    const Vec3& y = d.style.textYAxis;
    const Vec3 direction = UnitVector(p1 - p0);
    const double cos = Dot(direction, x), sin = Dot(direction, y);
    const double s = d.style.firstOffset, r = s / 2;
    const int subtype = d.attributes.subtype;
    const bool shoulder = HasShoulder(d);
    Vec3 v, tl, br;
    // Without a shoulder, round frames are centred along the leader's own direction, so that the
    // outline touches its end at any angle. Other frames attach at the middle of a box side.
    if (!shoulder && (subtype == 84 || subtype == 90 || subtype == 89)) {
        v = p1;
        Vec3 c = p1 + r * direction;
        if (subtype == 89) {
            // An obround's end round has radius 0.3 s and its centre lies 0.2 s from the frame's
            // centre. Going 0.3 s along the leader and then 0.2 s sideways puts p1 on that round;
            // a perpendicular leader skips the sideways step and meets the middle of a straight
            // side.
            c = p1 + 0.3 * s * direction;
            if (!IsZeroReal(cos))
                c = c + (cos > 0 ? 0.2 * s : -0.2 * s) * x;
        }
        tl = c - r * x + r * y;
        br = c + r * x - r * y;
    } else {
        const double leader = d.style.arrowLeader;
        v = cos >= 0 ? p1 + leader * x : p1 - leader * x;
        // With a shoulder, a cosine of zero or more puts the frame to the right. Without one, just
        // an exactly rightward leader does; other leaders with a cosine of zero or more get the
        // frame above or below, by the sign of the sine. For s = 10, a shoulder of 4 and p1 (20,
        // 0), V is (24, 0) and the box runs from (24, 5) to (34, -5).
        const bool right = (cos == 1.0 && sin == 0.0) || (cos >= 0 && shoulder);
        if (right) {
            tl = v + r * y;
            br = v + s * x - r * y;
        } else if (cos < 0) {
            tl = v - s * x + r * y;
            br = v - r * y;
        } else if (sin >= 0) {
            tl = v - r * x + s * y;
            br = v + r * x;
        } else {
            tl = v - r * x;
            br = v + r * x - s * y;
        }
    }
    if (cosine)
        *cosine = cos;
    if (topLeft)
        *topLeft = tl;
    if (bottomRight)
        *bottomRight = br;
    return v;
}

void BalloonDimension::LayoutText(DimensionEntity& d) {
    TextEntity* text0 = d.GetSubEntity(0);
    // Without its two points a balloon has no frame to place its texts in: they stay where they are.
    if (!text0 || d.pointCount < 2)
        return;
    TextEntity* text1 = d.GetSubEntity(1);
    const int subtype = d.attributes.subtype;
    // A divided frame is laid out with both texts or not at all; this check also protects the use
    // of text1 in the switch.
    if ((subtype == 90 || subtype == 91) && !text1)
        return;
    double cos = 0;
    Vec3 tl, br;
    const Vec3 v = ComputeLeader(d, &cos, &tl, &br);
    const Vec3 c = Lerp(0.5, tl, br);
    const Vec3& x = d.style.textXAxis;
    const Vec3& y = d.style.textYAxis;
    const double s = d.style.firstOffset;
    const double w0 = text0->GetWidth();
    double above = 0, below = 0;
    const double h = text0->GetHeightParts(&above, &below, true);
    Vec3 at0;
    switch (subtype) {
    case 85:
    case 89:
        // The height part above is centred alone here; the part below does not shift the text.
        at0 = c - (w0 / 2) * x - (above / 2) * y;
        break;
    case 88:
        at0 = v + (cos >= 0 ? s / 2 : -s / 2) * x - (w0 / 2) * x - (h / 2) * y;
        break;
    case 90:
    case 91: {
        // The two texts are offset from the divider at the frame's centre. With both heights 10,
        // the upper text's point lies 1 above the centre and the lower one's 9 below, each centred
        // by its own width.
        at0 = c - (w0 / 2) * x + 0.1 * h * y;
        const double w1 = text1->GetWidth();
        const double h1 = text1->GetHeight(nullptr, true);
        const Vec3 at1 = c - (w1 / 2) * x - 0.9 * h1 * y;
        text1->SetPoints(&at1, 1);
        break;
    }
    case kDimNote:
        // The gap to the leader is a twentieth of the text width on either side. A width of 40
        // starts 2 past V when the leader runs right, and 42 before V when it runs left, so the
        // text stops 2 short of it.
        at0 = cos >= 0 ? v + 0.05 * w0 * x - 0.46 * h * y : v - 1.05 * w0 * x - 0.46 * h * y;
        break;
    default:
        at0 = c - (w0 / 2) * x - (h / 2) * y;
        break;
    }
    // The point must be set before the text regenerates, so that it is rebuilt at its new place.
    text0->SetPoints(&at0, 1);
    text0->Regenerate();
    if (text1)
        text1->Regenerate();
}

// Reads the box corners stored by FamilyRebuild, so a changed point or style shows here after the
// next rebuild. Each non-empty outline repeats its first point at the end or samples a full
// circle.
int BalloonDimension::FrameOutline(const DimensionEntity& d, Vec3 out[64]) {
    if (d.floatPointCount < 5)
        return 0;
    const Vec3 tl = FloatPoint(&d, 3), br = FloatPoint(&d, 4), c = Lerp(0.5, tl, br);
    Vec3 tr, bl;
    OtherCorners(d, tl, br, tr, bl);
    switch (d.attributes.subtype) {
    case 84:
    case 90:
        // The centre-to-corner distance is half the diagonal; times the root of one half it is
        // half the side. A box of side 10 gives 7.07 and then a radius of 5, the inscribed circle.
        SampleCirclePoints(c, PointDistance(tl, c) * 0.7071068123730965, &d.style.textNormal, 32, out);
        return 32;
    case 85:
    case 91:
        out[0] = tl, out[1] = tr, out[2] = br, out[3] = bl, out[4] = tl;
        return 5;
    case 86: {
        const Vec3 m = Lerp(0.5, tl, tr);
        out[0] = m, out[1] = br, out[2] = bl, out[3] = m;
        return 4;
    }
    case 87: {
        const Vec3 m = Lerp(0.5, br, bl);
        out[0] = tl, out[1] = tr, out[2] = m, out[3] = tl;
        return 4;
    }
    case 88: {
        const Vec3 corners[5] = {tl, tr, br, bl, tl};
        for (int i = 0; i < 4; ++i) {
            // Two points at the thirds of each side give the octagon's eight corners; the step
            // from one side's second point to the next side's first cuts the box corner. A side of
            // 9 is divided at 3 and 6.
            out[2 * i] = Lerp(1.0 / 3, corners[i], corners[i + 1]);
            out[2 * i + 1] = Lerp(2.0 / 3, corners[i], corners[i + 1]);
        }
        out[8] = out[0];
        return 9;
    }
    case 89: {
        Vec3 side[4];
        ObroundSides(tl, tr, br, bl, side);
        // Top side b-d, the end round from d to f, bottom side f-e, the end round from e back to b.
        out[0] = side[0];
        const Vec3 rightCentre = Lerp(0.5, side[1], side[3]), leftCentre = Lerp(0.5, side[0], side[2]);
        // FamilyDraw relies on these positions: 1 to 20 hold the right round and 21 to 40 the left
        // one, so 20 to 21 is the bottom side. Changing the sample count means changing both
        // methods.
        SampleArcPoints(&rightCentre, side[1], 20, -180, d.style.textNormal, out + 1);
        SampleArcPoints(&leftCentre, side[2], 20, -180, d.style.textNormal, out + 21);
        out[41] = side[0];
        return 42;
    }
    default:
        return 0;
    }
}

int16_t BalloonDimension::FamilyUpdate(DimensionEntity& d, int) {
    return FamilyUpdateFromLink(d);
}

// Stores five display points in a fixed order: leader tip, elbow, end of the last segment, then
// the two box corners. Drawing and exploding read them by index and first check that five exist.
// The early return leaves earlier display points untouched.
void BalloonDimension::FamilyRebuild(DimensionEntity& d, int) {
    // Without a leader's two points there is nothing to draw but the texts.
    if (!d.points || d.pointCount < 2)
        return;
    double cos = 0;
    Vec3 tl, br;
    const Vec3 v = ComputeLeader(d, &cos, &tl, &br);
    const Vec3 p0 = d.pointCount > 0 ? d.points[0] : Vec3{0, 0, 0};
    const Vec3 p1 = d.pointCount > 1 ? d.points[1] : p0;
    Vec3 end = v;
    const int subtype = d.attributes.subtype;
    if (subtype == 90 || subtype == 91) {
        // With a shoulder the line through V crosses the frame at mid-height and divides it.
        const double s = d.style.firstOffset;
        // With V at (24, 0), s = 10 and a rightward leader, the line ends at (34, 0), the frame's
        // far side. Without a positive shoulder it stops at the elbow and DividerSegment supplies
        // the divider.
        end = d.style.arrowLeader <= 0 ? p1
              : cos >= 0               ? v + s * d.style.textXAxis
                                       : v - s * d.style.textXAxis;
    }
    const Vec3 display[5] = {p0, p1, end, tl, br};
    d.SetFloatPoints(display, 1, 5);
}

void BalloonDimension::FamilyDraw(DimensionEntity& d, int mode) {
    if (d.floatPointCount < 5)
        return;
    const LineAttributes* look = &d.attributes.lineAttributes;
    const DimensionStyle& s = d.style;
    const Vec3 fp0 = FloatPoint(&d, 0), fp1 = FloatPoint(&d, 1), fp2 = FloatPoint(&d, 2);
    DrawDimensionSegment(fp1, fp0, look);
    DrawTerminator(fp0, fp1, s.textNormal, s.arrowLength, s.arrowHeight, d.GetArrowType(), std::abs(mode));
    DrawDimensionSegment(fp1, fp2, look);
    const int subtype = d.attributes.subtype;
    // A note has no frame, so it is finished once the leader, its terminator and the last segment
    // are drawn.
    if (subtype == kDimNote)
        return;
    const Vec3 tl = FloatPoint(&d, 3), br = FloatPoint(&d, 4);
    Vec3 box[4] = {tl, {}, br, {}};
    OtherCorners(d, tl, br, box[1], box[3]);
    Vec3 a, b;
    if (TriangleConnector(d, box, a, b))
        DrawDimensionSegment(a, b, look);
    Vec3 outline[64];
    const int n = FrameOutline(d, outline);
    if (subtype == 89) {
        // The sides and the two rounded ends, each drawn on its own.
        DrawDimensionSegment(outline[0], outline[1], look);
        DrawPolyline(20, outline + 1, look, 2);
        DrawDimensionSegment(outline[20], outline[21], look);
        DrawPolyline(20, outline + 21, look, 2);
    } else if (n > 0) {
        DrawPolyline(n, outline, look, 2);
    }
    if (DividerSegment(d, a, b))
        DrawDimensionSegment(a, b, look);
}

int32_t BalloonDimension::FamilyExplode(DimensionEntity& d, DynArray& list) {
    // An entity that has not been rebuilt gets its display points now; if its picked points are
    // missing too, nothing is appended.
    if (d.floatPointCount < 5)
        FamilyRebuild(d, 1);
    if (d.floatPointCount < 5)
        return 0;
    int32_t added = 0;
    // Appending and counting go together so that the returned number matches the entries added to
    // the list. A subtype 86 balloon with a positive shoulder adds four: arrow line, shoulder,
    // outline and connector.
    auto append = [&](DrawingEntity* entity) {
        list.AppendPointer(entity);
        ++added;
    };
    append(ExplodedArrowLine(d, FloatPoint(&d, 0), FloatPoint(&d, 1), true));
    append(ExplodedDimensionLine(d, FloatPoint(&d, 1), FloatPoint(&d, 2)));
    // The frame too, as a closed polyline, and the lines drawn with it, so that a drawing exported in
    // plain entities keeps what the balloon shows.
    Vec3 outline[64];
    const int n = FrameOutline(d, outline);
    if (n > 1)
        append(ExplodedDimensionPolyline(d, outline, n));
    Vec3 box[4] = {FloatPoint(&d, 3), {}, FloatPoint(&d, 4), {}};
    OtherCorners(d, box[0], box[2], box[1], box[3]);
    Vec3 a, b;
    if (TriangleConnector(d, box, a, b))
        append(ExplodedDimensionLine(d, a, b));
    if (DividerSegment(d, a, b))
        append(ExplodedDimensionLine(d, a, b));
    return added;
}

void BalloonDimension::FamilyTransform(DimensionEntity& d, int mode, const ::Transform& transform) {
    // When as many vertices are marked as there are points, a vertex move is a move of the whole,
    // so the texts and axes must go along.
    if (d.vertexMarkCount == d.pointCount || d.attributes.TestStateBits(kStateMoveWhole, false))
        mode = 2;
    if (mode == 1) {
        // A vertex move uses just the translation row of the matrix. Without marks the elbow,
        // point 1, moves, which shifts the frame while the tip stays.
        const Vec3 offset{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
        if (!d.vertexMarks)
            OffsetPoint(d, 1, offset);
        else
            for (int32_t i = 0; i < d.vertexMarkCount; ++i)
                OffsetPoint(d, d.vertexMarks[i].vertex, offset);
    } else if (mode == 2 || mode == 3) {
        if (d.pointCount > 0)
            TransformPoints(d.pointCount, d.points, transform);
        // The axes turn with the points because ComputeLeader measures the leader's angle against
        // them and builds the box along them.
        RotateDirections(1, &d.style.textNormal, transform);
        RotateDirections(1, &d.style.textXAxis, transform);
        RotateDirections(1, &d.style.textYAxis, transform);
        for (DrawingEntity* text : d.style.textSlots)
            if (text)
                text->Transform(mode, transform, nullptr);
    }
    d.Regenerate();
    // Mode 3 transforms like mode 2 but leaves the dependents unmarked.
    if (mode != 3)
        MarkDependentsDirty(0, &d, 0);
}

void BalloonDimension::OffsetPoint(DimensionEntity& d, int index, const Vec3& vector) {
    // Vertex marks supply the index, so one outside the point array is ignored.
    if (!d.points || index < 0 || index >= d.pointCount)
        return;
    d.points[index] = d.points[index] + vector;
}

double BalloonDimension::FamilyMeasurement(DimensionEntity&) {
    // These symbols measure nothing, so the value is a constant zero.
    return 0;
}

int16_t BalloonDimension::FamilyUpdateFromLink(DimensionEntity& d) {
    DrawingEntity* object = nullptr;
    FindLinkedFrom(d.links, kBalloonLinkKind, 1, &object);
    if (object && object->GetFamily() == 1 && d.pointCount >= 2) {
        // The search starts from the present tip, which also preloads the result.
        Vec3 nearest = d.points[0];
        // A point beyond the curve's ends answers the nearer end, which is where the leader belongs.
        static_cast<CurveEntity*>(object)->ClosestPoint(0, d.points[0], &nearest, nullptr, nullptr);
        // The arm must be taken before the tip is overwritten; it keeps the leader's length and
        // direction. Points (0, 0) and (20, 10) with a nearest point of (3, 1) become (3, 1) and
        // (23, 11).
        const Vec3 arm = d.points[1] - d.points[0];
        d.points[0] = nearest;
        d.points[1] = nearest + arm;
    }
    // Runs with or without a linked object, since the texts also depend on the style and on points
    // moved by hand.
    LayoutText(d);
    return 1;
}
