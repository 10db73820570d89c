// The cross-section curves of construction surfaces: the family of sections at fixed steps or placed
// adaptively against rails through the sections' ends, the dispatch to the subtypes' handlers, and the
// handlers that place one curve per section along a path (revolved profile, swept profile, tube, flange).
#include "Solids/SectionCurves.h"

#include "Curves/BSplineEntity.h"
#include "Curves/CircleConstructions.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/LineEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Shell/Progress.h"
#include "Solids/SectionHandlers.h"
#include "Solids/SurfaceEntity.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

constexpr int kSectionCurveFamily = 1;
constexpr int kSectionSurfaceKind = 15;
constexpr int kSectionRevolveLink = 20;
constexpr int kSectionPathLink = 44;
constexpr int kSectionSweepLink = 45;
constexpr int kSectionFlangeLink = 68;

constexpr double kSectionDefaultTolerance = 0.005;
constexpr double kSectionLeastSurfaceTolerance = 0.00001;
// Two section ends this close count as one point when the first rails are laid.
constexpr double kSectionSameEnd = 0.0001;
// A rail whose ends lie this close is closed, and its seam made smooth.
constexpr double kSectionClosedRail = 0.001;
constexpr int kSectionMostTries = 200;
constexpr int kSectionFixedSteps = 50;

bool SectionInterrupted() {
    return gAppState && gAppState->interruptCode == kErrorInterrupted;
}

// The start and end points of a section (mode 2 evaluations); false when either fails.
bool SectionEnds(DrawingEntity* section, Vec3& start, Vec3& end) {
    CurveEntity* curve = SectionCurveOf(section);
    Vec3 tangent{0, 0, 0};
    return curve && curve->Evaluate(2, 0, &start, &tangent) && curve->Evaluate(2, 1, &end, &tangent);
}

double SectionRailDistance(DrawingEntity* rail, const Vec3& point) {
    CurveEntity* curve = SectionCurveOf(rail);
    if (!curve)
        return 0;
    // A clamped answer still names the rail's nearest end, which is what is measured.
    Vec3 nearest = point;
    curve->ClosestPoint(0, point, &nearest, nullptr, nullptr);
    return PointDistance(point, nearest);
}

// A closed rail leaves and enters its seam along one direction.
void CloseRailEnds(DrawingEntity* rail) {
    auto* spline = dynamic_cast<BSplineEntity*>(rail);
    if (!spline || !spline->points || spline->slopeStart < 3 ||
        PointDistance(spline->points[0], spline->points[spline->slopeStart - 1]) > kSectionClosedRail)
        return;
    LaySeamSlopes(spline);
}

// The rail through the points, made or, when the set already has one, laid anew.
void LaySectionRail(DrawingEntity*& rail, const std::vector<Vec3>& points) {
    auto* spline = static_cast<BSplineEntity*>(rail);
    if (!MakeBSplineThroughPoints(points.data(), int32_t(points.size()), 1, &spline))
        spline = nullptr;
    rail = spline;
}

double SectionToleranceOf(const SectionSet* set) {
    return set->context ? set->context->tolerance : kSectionDefaultTolerance;
}

// Stores the section in parameter order; false (the caller keeps it) when its t falls in no gap.
bool InsertSection(double t, DrawingEntity* curve, SectionSet* set) {
    const int n = set->count;
    if (n >= kMostSections)
        return false;
    if ((n == 0 && t == 0) || (n == 1 && t == 0.5) || (n == 2 && t == 1)) {
        set->parameters[n] = t;
        set->sections[n + 1] = curve;
        set->count = int16_t(n + 1);
        return true;
    }
    for (int j = 0; j + 1 < n; ++j) {
        if (!(set->parameters[j] < t && t < set->parameters[j + 1]))
            continue;
        for (int k = n; k > j + 1; --k) {
            set->parameters[k] = set->parameters[k - 1];
            set->sections[k + 1] = set->sections[k];
        }
        set->parameters[j + 1] = t;
        set->sections[j + 2] = curve;
        set->count = int16_t(n + 1);
        return true;
    }
    return false;
}

// The outcome of offering a refined section: refused (the caller deletes it), kept, or kept although the
// rails could not be laid again (it belongs to the set, and the refinement stops there).
enum class Offered { Refused, Kept, KeptWithoutRails };

Offered AddRefinedSection(double t, DrawingEntity* curve, SectionSet* set) {
    if (set->count >= kMostSections)
        return Offered::Refused;
    for (int i = 0; i < set->count; ++i)
        if (std::fabs(set->parameters[i] - t) <= kLeastSectionGap)
            return Offered::Refused;
    if (!InsertSection(t, curve, set))
        return Offered::Refused;
    std::vector<Vec3> starts, ends;
    for (int i = 1; i <= set->count; ++i) {
        Vec3 start{0, 0, 0}, end{0, 0, 0};
        if (!SectionEnds(set->sections[i], start, end))
            return Offered::KeptWithoutRails;
        starts.push_back(start);
        ends.push_back(end);
    }
    // Only the rails that exist are laid again: a family whose starts meet in one point has no first rail.
    if (set->rail1) {
        LaySectionRail(set->rail1, starts);
        CloseRailEnds(set->rail1);
    }
    if (set->rail2) {
        LaySectionRail(set->rail2, ends);
        CloseRailEnds(set->rail2);
    }
    return Offered::Kept;
}

bool RefineSections(double t, double h, SectionSet* set) {
    if (SectionInterrupted() || t < 0 || t > 1 || !set->sectionFunction || (!set->rail1 && !set->rail2))
        return false;
    SpinWaitCursor();
    DrawingEntity* section = set->sectionFunction(t, set->context);
    if (!section)
        return false;
    Vec3 start{0, 0, 0}, end{0, 0, 0};
    if (!SectionEnds(section, start, end)) {
        section->DeleteThis(1);
        return false;
    }
    const double tolerance = SectionToleranceOf(set);
    const bool needed = (set->rail1 && SectionRailDistance(set->rail1, start) > tolerance) ||
                        (set->rail2 && SectionRailDistance(set->rail2, end) > tolerance);
    const Offered offered = needed ? AddRefinedSection(t, section, set) : Offered::Refused;
    if (offered == Offered::Refused) {
        section->DeleteThis(1);
        return false;
    }
    if (offered == Offered::Kept) {
        RefineSections(t - h, h / 2, set);
        RefineSections(t + h, h / 2, set);
    }
    return true;
}

// The section at t, or, after a failure, at t moved inwards by a tenth of the tolerance (from 0 upwards,
// from 1 and from the middle downwards), up to 200 tries.
DrawingEntity* MakeSectionWithRetry(double t, SectionSet* set) {
    const double step = 0.1 * SectionToleranceOf(set);
    double at = t;
    for (int i = 0; i < kSectionMostTries; ++i) {
        if (DrawingEntity* section = set->sectionFunction(at, set->context))
            return section;
        if (t == 0)
            at += step;
        else if (t == 1 || t == 0.5)
            at -= step;
    }
    return nullptr;
}

void DeleteSectionEntities(std::initializer_list<DrawingEntity*> entities) {
    for (DrawingEntity* entity : entities)
        if (entity)
            entity->DeleteThis(1);
}

// --- The handlers of the profiles placed along a path ---

CurveEntity* SectionInput(SectionContext* context, int i) {
    return SectionCurveOf(context->inputs[i]);
}

// 24: the profile point at t revolved about the axis by the sweep angle; none where the point lies on the
// axis.
DrawingEntity* RevolvedProfileSection(double t, SectionContext* context) {
    CurveEntity* profile = SectionInput(context, 0);
    CurveEntity* axis = SectionInput(context, 1);
    if (!profile || !axis)
        return nullptr;
    Vec3 p{0, 0, 0}, tangent{0, 0, 0};
    if (!profile->Evaluate(1, t, &p, &tangent))
        return nullptr;
    Vec3 foot = p, direction{0, 0, 0};
    // The axis is the whole line, also beyond the ends of the curve that shows it.
    axis->ClosestPoint(1, p, &foot, &direction, nullptr);
    if (PointDistance(p, foot) <= context->tolerance || direction.Length() == 0)
        return nullptr;
    double sweep = context->a;
    if (sweep < 0) {
        direction = -1.0 * direction;
        sweep = -sweep;
    }
    direction = SectionUnit(direction);
    Vec3 reference{0, 0, 0}, other{0, 0, 0};
    MakePerpendicularAxes(direction, reference, other);
    const Vec3 points[2] = {foot, p};
    return MakeCircleEntity(points, &direction, &reference, sweep,
                            uint8_t(CurveEntity::DefaultResolutionLevel()));
}

// 31: a copy of the profile, its start at the path's point at t and its plane across the path's tangent.
DrawingEntity* SweptProfileSection(double t, SectionContext* context) {
    CurveEntity* profile = SectionInput(context, 0);
    CurveEntity* path = SectionInput(context, 1);
    if (!profile || !path)
        return nullptr;
    Vec3 start{0, 0, 0}, normal{0, 0, 0}, at{0, 0, 0}, tangent{0, 0, 0}, unused{0, 0, 0};
    if (!profile->Evaluate(1, 0, &start, &unused) || !path->Evaluate(2, t, &at, &tangent) ||
        !GetEntityNormal(profile, &normal))
        return nullptr;
    Transform place;
    place.Translate(place, -start.x, -start.y, -start.z);
    place.SetKind(kTransformTranslation);
    MultiplyTransforms(place, place, SectionTurn(normal, tangent));
    Transform move;
    move.Translate(move, at.x, at.y, at.z);
    MultiplyTransforms(place, place, move);
    place.SetKind(kTransformGeneral);
    DrawingEntity* copy = profile->Duplicate(nullptr);
    if (copy)
        copy->Transform(2, place, nullptr);
    return copy;
}

// 32: the circle of the radius about the path's point at t, across the path.
DrawingEntity* TubeSection(double t, SectionContext* context) {
    CurveEntity* path = SectionInput(context, 0);
    Vec3 centre{0, 0, 0}, tangent{0, 0, 0};
    if (!path || !path->Evaluate(2, t, &centre, &tangent) || tangent.Length() == 0 || context->a <= 0)
        return nullptr;
    const Vec3 axis = SectionUnit(tangent);
    Vec3 across{0, 0, 0}, other{0, 0, 0};
    MakePerpendicularAxes(axis, across, other);
    auto* circle = new CircleEntity;
    circle->attributes.subtype = kCircleCentrePoint;
    const Vec3 points[2] = {centre, centre + context->a * across};
    circle->SetPoints(points, 2);
    circle->SetNormal(axis);
    circle->SetXAxis(across);
    circle->SetSweepAngle(360);
    if (!circle->Regenerate()) {
        circle->DeleteThis(1);
        return nullptr;
    }
    return circle;
}

// 27: a straight flange from the surface under the curve's point, across the guide's tangent, of the
// length; none where it would be shorter than the least length kept in the tolerance.
DrawingEntity* FlangeSection(double t, SectionContext* context) {
    CurveEntity* curve = SectionInput(context, 0);
    CurveEntity* guide = SectionInput(context, 2);
    Vec3 p{0, 0, 0}, unused{0, 0, 0}, g{0, 0, 0}, tangent{0, 0, 0};
    if (!curve || !guide || !curve->Evaluate(1, t, &p, &unused) || !guide->Evaluate(2, t, &g, &tangent))
        return nullptr;
    Vec3 q{0, 0, 0}, normal{0, 0, 0};
    if (!SurfaceNormalAt(context->inputs[1], p, &q, &normal))
        return nullptr;
    Vec3 v{0, 0, 0};
    ScaleToLength(v, Cross(tangent, normal), context->a);
    if (v.Length() < context->tolerance || v.Length() == 0)
        return nullptr;
    return new LineEntity(q, q + v);
}

int16_t DecomposeRevolvedProfile(SurfaceEntity* surface, SectionSet* set) {
    SectionContext context{};
    context.a = surface->paramValues[0];
    context.tolerance = kSectionDefaultTolerance;
    return RunSectionHandler(surface, set, context, kSectionRevolveLink, 2, RevolvedProfileSection,
                             SectionMode::Adaptive);
}

int16_t DecomposeSweptProfile(SurfaceEntity* surface, SectionSet* set) {
    SectionContext context{};
    context.tolerance = kSectionDefaultTolerance;
    DrawingEntity* profile = nullptr;
    DrawingEntity* path = nullptr;
    FindLinkedFrom(surface->links, kSectionSweepLink, 1, &profile);
    FindLinkedFrom(surface->links, kSectionSweepLink, 2, &path);
    if (!SectionCurveOf(profile) || !SectionCurveOf(path))
        return 0;
    return RunSectionHandler(surface, set, context, kSectionSweepLink, 2, SweptProfileSection,
                             SectionMode::Adaptive);
}

int16_t DecomposeTube(SurfaceEntity* surface, SectionSet* set) {
    SectionContext context{};
    context.a = surface->paramValues[0];
    context.tolerance = kSectionDefaultTolerance;
    return RunSectionHandler(surface, set, context, kSectionPathLink, 1, TubeSection, SectionMode::Adaptive);
}

int16_t DecomposeFlange(SurfaceEntity* surface, SectionSet* set) {
    SectionContext context{};
    context.a = surface->paramValues[0];
    context.b = surface->optionA;
    context.tolerance = surface->paramValues[1];
    return RunSectionHandler(surface, set, context, kSectionFlangeLink, 3, FlangeSection,
                             SectionMode::Adaptive);
}

} // namespace

void LaySeamSlopes(BSplineEntity* spline) {
    if (!spline || !spline->points || spline->slopeStart < 3 || spline->slopeStart + 1 >= spline->pointCount)
        return;
    Vec3* p = spline->points;
    const int n = spline->slopeStart;
    const Vec3 across = p[1] - p[n - 2];
    spline->hasSlopeStatus = true;
    spline->slopeStatus[0] = spline->slopeStatus[1] = 1;
    p[n] = p[0] + across;
    p[n + 1] = p[n - 1] + across;
    spline->Regenerate();
}

Vec3 SectionUnit(const Vec3& v) {
    Vec3 copy = v, out{0, 0, 0};
    return copy.Normalize(out);
}

// Opposite directions turn half a turn: a mirror would reverse the curve's own sense.
Transform SectionTurn(const Vec3& from, const Vec3& to) {
    Transform turn;
    const Vec3 u = SectionUnit(from), v = SectionUnit(to);
    if (Cross(u, v).Length() < 1e-6 && Dot(u, v) < 0) {
        Vec3 across{0, 0, 0}, other{0, 0, 0};
        MakePerpendicularAxes(u, across, other);
        MakeRotationAboutLine(Vec3{0, 0, 0}, across, 180, turn);
        return turn;
    }
    turn.SetRotationBetween(u, v);
    return turn;
}

CurveEntity* SectionCurveOf(DrawingEntity* entity) {
    return entity && entity->GetFamily() == kSectionCurveFamily ? static_cast<CurveEntity*>(entity) : nullptr;
}

double SectionTolerance(SurfaceEntity* surface) {
    if (surface && surface->Kind() == kSectionSurfaceKind &&
        surface->paramValues[6] >= kSectionLeastSurfaceTolerance)
        return surface->paramValues[6];
    return kSectionDefaultTolerance;
}

CurveEntity* FindEdgeCurveById(SurfaceEntity* surface, int32_t id) {
    if (!surface)
        return nullptr;
    if (surface->edgeCurves.GetCount() == 0)
        surface->RegenGeometry(1, 0, 0);
    // No match is no edge: the last edge looked at is not the one the id names.
    for (int i = 0; i < surface->edgeCurves.GetCount(); ++i) {
        CurveEntity* curve = SectionCurveOf(*static_cast<DrawingEntity**>(surface->edgeCurves.At(i)));
        if (curve && curve->edgeId == id)
            return curve;
    }
    return nullptr;
}

bool SurfaceNormalAt(DrawingEntity* entity, const Vec3& point, Vec3* onSurface, Vec3* normal) {
    if (!entity || entity->Kind() != kSectionSurfaceKind)
        return false;
    return SurfaceEntity::PointUnderCursor(static_cast<SurfaceEntity*>(entity), point, onSurface, normal) !=
           0;
}

int16_t RunSectionHandler(SurfaceEntity* surface, SectionSet* set, SectionContext& context, int linkKind,
                          int inputCount, SectionFunction function, SectionMode mode) {
    set->context = &context;
    set->rail1 = set->rail2 = nullptr;
    for (int i = 0; i < inputCount && i < 6; ++i) {
        context.inputs[i] = nullptr;
        FindLinkedFrom(surface->links, linkKind, i + 1, &context.inputs[i]);
        if (!context.inputs[i])
            return 0;
    }
    set->sectionFunction = function;
    if (mode == SectionMode::Adaptive) {
        set->fixedMode = 0;
    } else if (mode == SectionMode::Fixed50) {
        set->fixedMode = 1;
        set->fixedCount = kSectionFixedSteps;
    }
    GenerateSections(set);
    DeleteSectionEntities({set->rail1, set->rail2});
    set->rail1 = set->rail2 = nullptr;
    // The context lives on the handler's stack.
    set->context = nullptr;
    return 1;
}

bool GenerateSections(SectionSet* set) {
    if (!set || !set->sectionFunction)
        return false;
    set->count = 0;
    // An earlier answer to the interrupt question is not an answer for this family.
    if (gAppState && gAppState->interruptCode == kErrorInterrupted)
        gAppState->interruptCode = 0;
    SpinWaitCursor();
    DrawingEntity* first = MakeSectionWithRetry(0, set);
    DrawingEntity* middle = first ? MakeSectionWithRetry(0.5, set) : nullptr;
    DrawingEntity* last = middle ? MakeSectionWithRetry(1, set) : nullptr;
    Vec3 starts[3], ends[3];
    if (!last || !SectionEnds(first, starts[0], ends[0]) || !SectionEnds(middle, starts[1], ends[1]) ||
        !SectionEnds(last, starts[2], ends[2])) {
        DeleteSectionEntities({first, middle, last});
        return false;
    }
    if (PointDistance(starts[0], starts[1]) > kSectionSameEnd)
        LaySectionRail(set->rail1, std::vector<Vec3>(starts, starts + 3));
    if (PointDistance(ends[0], ends[1]) > kSectionSameEnd)
        LaySectionRail(set->rail2, std::vector<Vec3>(ends, ends + 3));
    if (SectionInterrupted() || (!set->rail1 && !set->rail2)) {
        DeleteSectionEntities({first, middle, last});
        return false;
    }
    InsertSection(0, first, set);
    InsertSection(0.5, middle, set);
    InsertSection(1, last, set);

    if (set->fixedMode == 1) {
        const int n = set->fixedCount;
        for (int k = 1; k < n; ++k) {
            const double t = double(k) / n;
            DrawingEntity* section = set->sectionFunction(t, set->context);
            if (section && !InsertSection(t, section, set))
                section->DeleteThis(1);
        }
        return false;
    }

    if (!SectionInterrupted())
        RefineSections(0.5, 0.25, set);
    for (int k = 1; k <= 4 && !SectionInterrupted(); ++k)
        RefineSections(0.2 * k, 0.1, set);
    for (int k = 1; k <= 8 && !SectionInterrupted(); ++k)
        RefineSections(0.12 * k, 0.06, set);
    if (SectionInterrupted()) {
        FreeSections(set);
        return false;
    }
    return true;
}

int16_t DecomposeEntityCurves(SurfaceEntity* surface, SectionSet* set) {
    if (!set)
        return 0;
    set->count = 0;
    if (!surface)
        return 0;
    int16_t result = 1;
    switch (surface->attributes.subtype) {
    case 15:
    case 16:
        result = DecomposeConicBlend(surface, set);
        break;
    case 17:
        result = DecomposeFourCurveConic(surface, set);
        break;
    case 23:
        result = DecomposeTwoRailProfile(surface, set);
        break;
    case 24:
        result = DecomposeRevolvedProfile(surface, set);
        break;
    case 26:
        result = DecomposeSquareConicBlend(surface, set);
        break;
    case 27:
        result = DecomposeFlange(surface, set);
        break;
    case 31:
        result = DecomposeSweptProfile(surface, set);
        break;
    case 32:
        result = DecomposeTube(surface, set);
        break;
    case 56:
        result = DecomposeEdgeConicBlend(surface, set);
        break;
    case 59:
        result = DecomposeCurveConicBlend(surface, set);
        break;
    case 61:
        result = DecomposeOffsetFaceBlend(surface, set);
        break;
    case 65:
        result = DecomposeRuledBlend(surface, set);
        break;
    case 68:
        result = DecomposeRailRevolve(surface, set);
        break;
    default:
        break;
    }
    // The sections belong to the surface's rebuild, not to the drawing.
    for (int i = 1; i <= set->count && i < 200; ++i)
        if (set->sections[i])
            set->sections[i]->attributes.ownerState = 1;
    return result;
}

int16_t FreeSections(SectionSet* set) {
    if (!set)
        return 1;
    for (int i = 1; i <= set->count && i < 200; ++i) {
        if (set->sections[i])
            set->sections[i]->DeleteThis(1);
        set->sections[i] = nullptr;
    }
    DeleteSectionEntities({set->rail1, set->rail2});
    set->rail1 = set->rail2 = nullptr;
    set->count = 0;
    return 1;
}
