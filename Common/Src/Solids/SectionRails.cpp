// The sections of the profiles that rails steer: a profile between two rails (subtype 23), and a profile
// revolved about an axis and stretched to reach a rail as it goes round (subtype 68).
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisReports.h"
#include "AcisGEI/AcisWarp.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveGeometry.h"
#include "Curves/EllipseEntity.h"
#include "Curves/PointEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Shell/MessageBox.h"
#include "Solids/SectionHandlers.h"
#include "Solids/SurfaceEntity.h"

#include <cmath>

namespace {

constexpr int kRailCircleKind = 10;
constexpr int kRailEllipseKind = 13;
constexpr int kRailTwoRailLink = 45;
constexpr int kRailRevolveLink = 20;
constexpr double kRailTolerance = 0.005;
constexpr double kRailSamePoint = 1e-6;
constexpr double kRailOnProfile = 0.001;
constexpr double kRailOnEnd = 0.0001;
constexpr double kRailEndParameter = 0.999;
constexpr double kRailProfileReach = 0.01;
constexpr double kRailDegrees = 57.29577951308232;
constexpr uint32_t kTextProfileOffRails = StringNo(4395);
constexpr uint32_t kTextProfileOffRailsCaption = StringNo(4396);

Vec3 RailPointAt(CurveEntity* curve, double t, Vec3* tangent = nullptr) {
    Vec3 point{0, 0, 0}, along{0, 0, 0};
    curve->Evaluate(2, t, &point, &along);
    if (tangent)
        *tangent = along;
    return point;
}

// The point of the curve nearest the point and its parameter there.
Vec3 RailNearest(CurveEntity* curve, const Vec3& point, double* parameter = nullptr) {
    Vec3 nearest = point;
    double t = 0;
    curve->ClosestPoint(0, point, &nearest, nullptr, &t);
    if (parameter)
        *parameter = t;
    return nearest;
}

Transform RailMove(const Vec3& by) {
    Transform move;
    move.Translate(move, by.x, by.y, by.z);
    move.SetKind(kTransformTranslation);
    return move;
}

// The move of a point to the origin followed by a uniform scaling there, told as a scaling so that
// circles and ellipses scale their radii too.
Transform RailScaleFrom(const Vec3& from, double ratio) {
    Transform scale;
    for (int i = 0; i < 3; ++i)
        scale.m[i][i] = ratio;
    scale.m[3][0] = -ratio * from.x;
    scale.m[3][1] = -ratio * from.y;
    scale.m[3][2] = -ratio * from.z;
    scale.SetKind(kTransformScaling);
    scale.SetScale(ratio);
    return scale;
}

// The turn about a point that carries one direction onto another.
Transform RailTurnAbout(const Vec3& centre, const Vec3& from, const Vec3& to) {
    Transform turn;
    MultiplyTransforms(turn, RailMove(-1.0 * centre), SectionTurn(from, to));
    MultiplyTransforms(turn, turn, RailMove(centre));
    turn.SetKind(kTransformGeneral);
    return turn;
}

// --- Subtype 23: a profile between two rails ---

// The context's a and b are the rail flags of the check, c the surface's option A.
CurveEntity* TwoRailInput(SectionContext* context, int i) {
    return SectionCurveOf(context->inputs[i]);
}

bool IsFullCircle(CurveEntity* profile) {
    return profile->Kind() == kRailCircleKind && static_cast<CircleEntity*>(profile)->GetSweepAngle() == 360;
}

bool IsFullEllipse(CurveEntity* profile) {
    if (profile->Kind() != kRailEllipseKind)
        return false;
    auto* ellipse = static_cast<EllipseEntity*>(profile);
    return std::fabs(ellipse->GetEndAngle() - ellipse->GetStartAngle()) > 359.999;
}

// The full circle or ellipse across the rails: its diameter (the ellipse's major axis) from rail 1's point
// to the point of rail 2 nearest it, in the plane across rail 1; a point where the two meet.
DrawingEntity* RoundSectionBetween(CurveEntity* profile, const Vec3& p, const Vec3& tangent,
                                   CurveEntity* rail2) {
    const Vec3 q = RailNearest(rail2, p);
    if (PointDistance(p, q) <= kRailSamePoint)
        return new PointEntity(&p);
    const Vec3 across = SectionUnit(q - p);
    Vec3 normal = tangent - Dot(tangent, across) * across;
    if (normal.Length() == 0) {
        Vec3 other{0, 0, 0};
        MakePerpendicularAxes(across, normal, other);
    }
    normal = SectionUnit(normal);
    if (profile->Kind() == kRailCircleKind) {
        auto* circle = new CircleEntity;
        circle->attributes.subtype = kCircleDiameter;
        const Vec3 ends[2] = {p, q};
        circle->SetPoints(ends, 2);
        circle->SetNormal(normal);
        circle->SetXAxis(across);
        circle->SetSweepAngle(360);
        if (circle->Regenerate())
            return circle;
        circle->DeleteThis(1);
        return nullptr;
    }
    auto* ellipse = static_cast<EllipseEntity*>(profile);
    const double major = ellipse->GetMajorRadius();
    const double ratio = major > 0 ? ellipse->GetMinorRadius() / major : 1;
    Vec3 centre{0, 0, 0};
    LerpPoint(0.5, p, q, centre);
    auto* made =
        new EllipseEntity(centre, centre - p, normal, ratio, 0, 360, CurveEntity::DefaultResolutionLevel());
    if (made->Regenerate())
        return made;
    made->DeleteThis(1);
    return nullptr;
}

// A copy of the profile scaled about `from` by the ratio, its plane turned across rail 1 at `p`, moved there,
// and turned about `p` so that the direction of `aim` (a profile point) becomes the direction of `q`.
DrawingEntity* PlaceBetweenRails(CurveEntity* profile, const Vec3& from, double ratio,
                                 const Vec3& startTangent, const Vec3& tangent, const Vec3& p, const Vec3& q,
                                 const Vec3& aim) {
    Vec3 normal{0, 0, 0};
    if (!GetEntityNormal(profile, &normal))
        return nullptr;
    if (Dot(normal, startTangent) < 0)
        normal = -1.0 * normal;
    const Transform scale = RailScaleFrom(from, ratio);
    Transform place;
    MultiplyTransforms(place, SectionTurn(normal, tangent), RailMove(p));
    Vec3 moved{0, 0, 0}, placed{0, 0, 0};
    TransformPoint(moved, aim, scale);
    TransformPoint(placed, moved, place);
    if (PointDistance(placed, p) > kRailSamePoint && PointDistance(q, p) > kRailSamePoint)
        MultiplyTransforms(place, place, RailTurnAbout(p, placed - p, q - p));
    place.SetKind(kTransformGeneral);
    DrawingEntity* copy = profile->Duplicate(&scale);
    if (copy)
        copy->Transform(2, place, nullptr);
    return copy;
}

DrawingEntity* TwoRailSection(double t, SectionContext* context) {
    CurveEntity* rail1 = TwoRailInput(context, 0);
    CurveEntity* rail2 = TwoRailInput(context, 1);
    CurveEntity* profile = TwoRailInput(context, 2);
    if (!rail1 || !rail2 || !profile)
        return nullptr;
    const bool endsOnRails = context->c == 1;
    // With the surface's option A 1 a rail whose end the profile sits at is taken backwards.
    const double t1 = endsOnRails && context->a > 0.1 ? 1 - t : t;
    const double t2 = endsOnRails && context->b > 0.1 ? 1 - t : t;
    Vec3 tangent{0, 0, 0}, startTangent{0, 0, 0};
    const Vec3 p = RailPointAt(rail1, t1, &tangent);
    const Vec3 q = RailPointAt(rail2, t2);
    const Vec3 start1 = RailPointAt(rail1, endsOnRails && context->a > 0.1 ? 1 : 0, &startTangent);
    if (IsFullCircle(profile) || IsFullEllipse(profile))
        return RoundSectionBetween(profile, p, tangent, rail2);
    if (PointDistance(p, q) <= kRailSamePoint)
        return new PointEntity(&p);
    if (endsOnRails) {
        Vec3 s{0, 0, 0}, e{0, 0, 0};
        profile->Evaluate(1, 0, &s, nullptr);
        profile->Evaluate(1, 1, &e, nullptr);
        const double span = PointDistance(s, e);
        if (span <= kRailSamePoint)
            return nullptr;
        return PlaceBetweenRails(profile, s, PointDistance(p, q) / span, startTangent, tangent, p, q, e);
    }
    const Vec3 base2 = RailPointAt(rail2, 0);
    const double base = PointDistance(start1, base2);
    if (base <= kRailSamePoint)
        return nullptr;
    const Vec3 aim = RailNearest(profile, base2);
    DrawingEntity* section =
        PlaceBetweenRails(profile, start1, PointDistance(p, q) / base, startTangent, tangent, p, q, aim);
    // A copy that does not reach rail 2 is no section of the two.
    Vec3 s{0, 0, 0}, e{0, 0, 0};
    CurveEntity* placed = SectionCurveOf(section);
    if (placed && placed->Evaluate(1, 1, &e, nullptr) && placed->Evaluate(1, 0, &s, nullptr) &&
        (PointDistance(e, q) <= kRailProfileReach || PointDistance(s, q) <= kRailProfileReach))
        return section;
    if (section)
        section->DeleteThis(1);
    return nullptr;
}

// Both rails must touch the profile; which rail ends its ends sit at gives the flags. False when either
// rail misses it.
bool CheckTwoRails(CurveEntity* rail1, CurveEntity* rail2, CurveEntity* profile, double& a, double& b) {
    a = b = 0;
    if (IsFullCircle(profile))
        return true;
    Vec3 onA{0, 0, 0}, onB{0, 0, 0};
    double d1 = -1, d2 = -1;
    if (!AcisMinDistance(profile, rail1, &onA, &onB, &d1) ||
        !AcisMinDistance(profile, rail2, &onA, &onB, &d2) || d1 > kRailOnProfile || d2 > kRailOnProfile ||
        d1 < 0 || d2 < 0)
        return false;
    Vec3 s{0, 0, 0}, e{0, 0, 0};
    profile->Evaluate(1, 0, &s, nullptr);
    profile->Evaluate(1, 1, &e, nullptr);
    double sOn1 = 0, sOn2 = 0, eOn1 = 0, eOn2 = 0;
    const Vec3 s1 = RailNearest(rail1, s, &sOn1), s2 = RailNearest(rail2, s, &sOn2);
    const Vec3 e1 = RailNearest(rail1, e, &eOn1), e2 = RailNearest(rail2, e, &eOn2);
    auto atEnd = [](const Vec3& p, const Vec3& on, double parameter) {
        return PointDistance(p, on) <= kRailOnEnd && parameter > kRailEndParameter;
    };
    if (PointDistance(s, s1) >= kRailOnProfile) {
        a = atEnd(s, s2, sOn2) ? 1 : 0;
        b = atEnd(e, e1, eOn1) ? 1 : 0;
    } else {
        a = atEnd(s, s1, sOn1) ? 1 : 0;
        b = atEnd(e, e2, eOn2) ? 1 : 0;
    }
    return true;
}

// --- Subtype 68: a profile revolved about an axis, reaching a rail ---

// The axis of the polyline's first segment: a point and the unit direction; false without one.
bool RevolveAxis(DrawingEntity* polyline, Vec3& origin, Vec3& direction) {
    if (!polyline || !polyline->points || polyline->pointCount < 2)
        return false;
    origin = polyline->points[0];
    direction = SectionUnit(polyline->points[1] - polyline->points[0]);
    return direction.Length() > 0;
}

// A point's height along the axis and its distance from it, with the unit direction out to it.
struct AxisPlace {
    double height = 0;
    double radius = 0;
    Vec3 out{0, 0, 0};
};

AxisPlace PlaceOnAxis(const Vec3& point, const Vec3& origin, const Vec3& direction) {
    AxisPlace place;
    const Vec3 d = point - origin;
    place.height = Dot(d, direction);
    const Vec3 radial = d - place.height * direction;
    place.radius = radial.Length();
    place.out = SectionUnit(radial);
    return place;
}

// Of the profile's ends the one farther from the axis, which the rail steers; and the other.
void ProfileEnds(CurveEntity* profile, const Vec3& origin, const Vec3& direction, Vec3& reach, Vec3& anchor) {
    Vec3 s{0, 0, 0}, e{0, 0, 0};
    profile->Evaluate(1, 0, &s, nullptr);
    profile->Evaluate(1, 1, &e, nullptr);
    const bool endReaches =
        PlaceOnAxis(e, origin, direction).radius >= PlaceOnAxis(s, origin, direction).radius;
    reach = endReaches ? e : s;
    anchor = endReaches ? s : e;
}

// The angle (degrees, 0 to 360) of the point about the axis, from the reference direction.
double AngleAbout(const Vec3& point, const Vec3& origin, const Vec3& direction, const Vec3& reference) {
    const AxisPlace place = PlaceOnAxis(point, origin, direction);
    double angle =
        std::atan2(Dot(place.out, Cross(direction, reference)), Dot(place.out, reference)) * kRailDegrees;
    if (angle < 0)
        angle += 360;
    return angle;
}

// The stretch of the curve along the axis from `from` to `to`, the plane at `to` moved on by the distance;
// the curve itself when there is nothing to stretch, null when the kernel cannot. A failure here only
// leaves one section out, so it is not reported.
DrawingEntity* StretchedAlong(DrawingEntity* curve, const Vec3& from, const Vec3& to, double distance) {
    if (std::fabs(distance) < 1e-9 || PointDistance(from, to) < 1e-9)
        return curve;
    const Vec3 axis[2] = {from, to};
    const double distances[2] = {0, distance};
    DrawingEntity* stretched = nullptr;
    const int16_t reports = gAcisReportErrors;
    gAcisReportErrors = 0;
    AcisStretchEntity(curve, axis, distances, &stretched);
    gAcisReportErrors = reports;
    return stretched;
}

// The context's a is the angle (degrees, signed) the profile turns through from t = 0 to t = 1.
DrawingEntity* RailRevolveSection(double t, SectionContext* context) {
    CurveEntity* profile = SectionCurveOf(context->inputs[0]);
    CurveEntity* rail = SectionCurveOf(context->inputs[2]);
    Vec3 origin{0, 0, 0}, direction{0, 0, 0};
    if (!profile || !rail || !RevolveAxis(context->inputs[1], origin, direction))
        return nullptr;
    Vec3 reach{0, 0, 0}, anchor{0, 0, 0};
    ProfileEnds(profile, origin, direction, reach, anchor);
    const AxisPlace reaching = PlaceOnAxis(reach, origin, direction);
    const AxisPlace anchored = PlaceOnAxis(anchor, origin, direction);
    if (reaching.radius <= context->tolerance)
        return nullptr;
    const double angle = t * context->a;
    Transform turn;
    MakeRotationAboutLine(origin, direction, angle, turn);
    Vec3 out = reaching.out;
    RotateDirections(1, &out, turn);
    Vec3 turnedReach{0, 0, 0};
    TransformPoint(turnedReach, reach, turn);

    // Where the rail crosses the half plane of the axis at this angle.
    Vec3 crossings[10];
    int16_t count = 0;
    if (!SliceBodyWithPlane(rail, origin, SectionUnit(Cross(direction, out)), crossings, &count))
        return nullptr;
    const Vec3* crossing = nullptr;
    for (int i = 0; i < count; ++i)
        if (Dot(crossings[i] - origin, out) > context->tolerance &&
            (!crossing || PointDistance(crossings[i], turnedReach) < PointDistance(*crossing, turnedReach)))
            crossing = &crossings[i];
    if (!crossing)
        return nullptr;
    const double radius = Dot(*crossing - origin, out);
    const double height = Dot(*crossing - origin, direction);

    // Stretched out to the rail's distance from the axis, and along the axis to its height.
    const Vec3 foot = origin + reaching.height * direction;
    DrawingEntity* outward =
        StretchedAlong(profile, foot, foot + reaching.radius * reaching.out, radius - reaching.radius);
    if (!outward)
        return nullptr;
    DrawingEntity* shaped = outward;
    if (std::fabs(reaching.height - anchored.height) > context->tolerance) {
        const Vec3 low = origin + anchored.height * direction, high = origin + reaching.height * direction;
        const double along = (height - reaching.height) * (reaching.height > anchored.height ? 1 : -1);
        shaped = StretchedAlong(outward, low, high, along);
    }
    if (shaped != outward && outward != profile)
        outward->DeleteThis(1);
    if (!shaped)
        return nullptr;
    DrawingEntity* section = shaped == profile ? profile->Duplicate(nullptr) : shaped;
    if (!section)
        return nullptr;
    if (std::fabs(reaching.height - anchored.height) <= context->tolerance &&
        std::fabs(height - reaching.height) > 1e-9) {
        // A profile square to the axis has no height to stretch: it moves along the axis instead.
        section->Transform(2, RailMove((height - reaching.height) * direction), nullptr);
    }
    section->Transform(2, turn, nullptr);
    return section;
}

// The angle the profile turns through: once round when the rail is closed, the way the rail goes round;
// else to the rail's end, the way its middle lies.
double RevolveSweep(CurveEntity* profile, CurveEntity* rail, const Vec3& origin, const Vec3& direction) {
    Vec3 reach{0, 0, 0}, anchor{0, 0, 0};
    ProfileEnds(profile, origin, direction, reach, anchor);
    const Vec3 reference = PlaceOnAxis(reach, origin, direction).out;
    if (rail->IsClosed())
        return AngleAbout(RailPointAt(rail, 0.25), origin, direction, reference) <= 180 ? 360 : -360;
    const double end = AngleAbout(RailPointAt(rail, 1), origin, direction, reference);
    const double middle = AngleAbout(RailPointAt(rail, 0.5), origin, direction, reference);
    return middle < end ? end : end - 360;
}

} // namespace

int16_t DecomposeTwoRailProfile(SurfaceEntity* surface, SectionSet* set) {
    SectionContext context{};
    DrawingEntity* inputs[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 3; ++i)
        if (!FindLinkedFrom(surface->links, kRailTwoRailLink, i + 1, &inputs[i]) || !inputs[i])
            return 0;
    CurveEntity* rail1 = SectionCurveOf(inputs[0]);
    CurveEntity* rail2 = SectionCurveOf(inputs[1]);
    CurveEntity* profile = SectionCurveOf(inputs[2]);
    if (!rail1 || !rail2 || !profile || !CheckTwoRails(rail1, rail2, profile, context.a, context.b)) {
        ShowMessageBox(1, StringRef(kTextProfileOffRails).GetString(),
                       StringRef(kTextProfileOffRailsCaption).GetString());
        return 0;
    }
    context.c = surface->optionA;
    context.tolerance = kRailTolerance;
    return RunSectionHandler(surface, set, context, kRailTwoRailLink, 3, TwoRailSection, SectionMode::Caller);
}

int16_t DecomposeRailRevolve(SurfaceEntity* surface, SectionSet* set) {
    DrawingEntity* inputs[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 3; ++i)
        if (!FindLinkedFrom(surface->links, kRailRevolveLink, i + 1, &inputs[i]) ||
            !SectionCurveOf(inputs[i]))
            return 0;
    Vec3 origin{0, 0, 0}, direction{0, 0, 0};
    if (!RevolveAxis(inputs[1], origin, direction))
        return 0;
    CurveEntity* rail = SectionCurveOf(inputs[2]);
    SectionContext context{};
    context.a = RevolveSweep(SectionCurveOf(inputs[0]), rail, origin, direction);
    context.tolerance = kRailTolerance;
    const int16_t result = RunSectionHandler(surface, set, context, kRailRevolveLink, 3, RailRevolveSection,
                                             SectionMode::Fixed50);
    // A closed rail closes the skin: the last section is the first again.
    const bool closed = rail->IsClosed();
    surface->optionB = closed ? 2 : 0;
    if (closed && set->count > 0) {
        if (set->sections[set->count])
            set->sections[set->count]->DeleteThis(1);
        set->sections[set->count] = nullptr;
        --set->count;
    }
    return result;
}
