// The sections of the blends between two bodies along a spine: in the plane across the spine at t, a conic
// or a straight line from the first body's point to the second's, its shape set by an apex and a rho
// curve (subtypes 15, 16, 17, 26, 56, 59, 61 and 65).
#include "AcisGEI/AcisPick.h"
#include "Curves/ConicEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveGeometry.h"
#include "Curves/LineEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/SectionHandlers.h"
#include "Solids/SurfaceEntity.h"

#include <cmath>

namespace {

constexpr int kBlendLink = 18;
constexpr int kBlendOffsetLink = 107;
constexpr int kBlendMostCrossings = 10;
// The tangent lines of a blend meet when they pass this close.
constexpr double kBlendLinesMeet = 0.0001;
constexpr double kBlendOffsetTolerance = 0.001;
// The rho of a blend that has no rho curve, unless its second value holds one.
constexpr double kBlendDefaultRho = 0.707;

// The plane across the spine at t: its point and unit normal.
bool SpinePlane(DrawingEntity* spine, double t, Vec3& point, Vec3& normal) {
    CurveEntity* curve = SectionCurveOf(spine);
    Vec3 tangent{0, 0, 0};
    if (!curve || !curve->Evaluate(2, t, &point, &tangent))
        return false;
    normal = SectionUnit(tangent);
    return normal.Length() > 0;
}

// Where the curve crosses the plane, the crossing nearest the point.
bool NearestCrossing(DrawingEntity* curve, const Vec3& point, const Vec3& normal, Vec3& out) {
    Vec3 crossings[kBlendMostCrossings];
    int16_t count = 0;
    if (!SectionCurveOf(curve) || !SliceBodyWithPlane(curve, point, normal, crossings, &count) || count <= 0)
        return false;
    NearestPointIndex(point, crossings, count, out);
    return true;
}

// The rho that the rho curve's height at t carries (its z in hundredths).
double RhoAt(DrawingEntity* rhoCurve, double t) {
    CurveEntity* curve = SectionCurveOf(rhoCurve);
    Vec3 point{0, 0, 0};
    if (!curve || !curve->Evaluate(1, t, &point, nullptr))
        return kBlendDefaultRho;
    return 0.01 * point.z;
}

// The straight line from d1 to d2 when the apex lies on it, else the conic with the apex and rho; none when
// the two ends lie within the tolerance.
DrawingEntity* ConicOrLine(const Vec3& d1, const Vec3& d2, const Vec3& apex, double rho, double tolerance) {
    if (PointDistance(d1, d2) <= tolerance)
        return nullptr;
    if (ArePointsCollinear(d1, apex, d2))
        return new LineEntity(d1, d2);
    const Vec3 points[3] = {d1, d2, apex};
    // A section is never drawn: it is freed once the surface is skinned through it.
    return MakeConicRho(points, rho, true);
}

// Where the line through a along u meets the line through b along v; false when they do not meet.
bool MeetOfLines(const Vec3& a, const Vec3& u, const Vec3& b, const Vec3& v, Vec3& out) {
    const Vec3 pair[4] = {a, a + u, b, b + v};
    double parameters[2] = {0, 0};
    if (!IntersectSegments(pair, out, parameters, 0, 1))
        return false;
    // Solved in one coordinate plane: the second line must pass through the point too.
    const Vec3 onSecond = b + parameters[1] * v;
    return PointDistance(out, onSecond) <= kBlendLinesMeet;
}

// 15, 16: the inputs are body A, body B, the rho curve, the apex body and the spine.
DrawingEntity* ConicBlendSection(double t, SectionContext* context) {
    Vec3 point{0, 0, 0}, normal{0, 0, 0}, d1{0, 0, 0}, d2{0, 0, 0}, apex{0, 0, 0};
    if (!SpinePlane(context->inputs[4], t, point, normal) ||
        !NearestCrossing(context->inputs[0], point, normal, d1) ||
        !NearestCrossing(context->inputs[1], point, normal, d2) ||
        !NearestCrossing(context->inputs[3], point, normal, apex))
        return nullptr;
    return ConicOrLine(d1, d2, apex, RhoAt(context->inputs[2], t), context->tolerance);
}

// 26: body A, body B, the rho curve and the spine; the apex where the line from A's point along the
// spine plane's first axis meets the line from B's point along its second.
DrawingEntity* SquareConicBlendSection(double t, SectionContext* context) {
    Vec3 point{0, 0, 0}, normal{0, 0, 0}, d1{0, 0, 0}, d2{0, 0, 0};
    if (!SpinePlane(context->inputs[3], t, point, normal) ||
        !NearestCrossing(context->inputs[0], point, normal, d1) ||
        !NearestCrossing(context->inputs[1], point, normal, d2))
        return nullptr;
    Vec3 first{0, 0, 0}, second{0, 0, 0}, apex{0, 0, 0};
    MakePerpendicularAxes(normal, first, second);
    if (!MeetOfLines(d1, first, d2, second, apex))
        return nullptr;
    return ConicOrLine(d1, d2, apex, RhoAt(context->inputs[2], t), context->tolerance);
}

// 65: body A, body B, an input not used here, and the spine; the straight line between the bodies.
DrawingEntity* RuledBlendSection(double t, SectionContext* context) {
    Vec3 point{0, 0, 0}, normal{0, 0, 0}, d1{0, 0, 0}, d2{0, 0, 0};
    if (!SpinePlane(context->inputs[3], t, point, normal) ||
        !NearestCrossing(context->inputs[0], point, normal, d1) ||
        !NearestCrossing(context->inputs[1], point, normal, d2) ||
        PointDistance(d1, d2) <= context->tolerance)
        return nullptr;
    return new LineEntity(d1, d2);
}

// The section between the two points, each leaving along its surface across the plane's normal.
DrawingEntity* TangentBlendSection(const Vec3& d1, const Vec3& n1, const Vec3& d2, const Vec3& n2,
                                   const Vec3& planeNormal, double rho, double tolerance) {
    if (PointDistance(d1, d2) <= tolerance)
        return nullptr;
    Vec3 apex{0, 0, 0};
    if (!MeetOfLines(d1, Cross(planeNormal, n1), d2, Cross(planeNormal, n2), apex))
        return nullptr;
    return ConicOrLine(d1, d2, apex, rho, tolerance);
}

// 56: surface A, surface B, the rho curve and the spine; the points on the edges of A and B that the
// values a and b name.
DrawingEntity* EdgeConicBlendSection(double t, SectionContext* context) {
    auto* a = static_cast<SurfaceEntity*>(context->inputs[0]);
    auto* b = static_cast<SurfaceEntity*>(context->inputs[1]);
    CurveEntity* edgeA = FindEdgeCurveById(a, int32_t(context->a));
    CurveEntity* edgeB = FindEdgeCurveById(b, int32_t(context->b));
    Vec3 point{0, 0, 0}, normal{0, 0, 0}, d1{0, 0, 0}, d2{0, 0, 0}, on{0, 0, 0}, n1{0, 0, 0}, n2{0, 0, 0};
    if (!edgeA || !edgeB || !SpinePlane(context->inputs[3], t, point, normal) ||
        !NearestCrossing(edgeA, point, normal, d1) || !NearestCrossing(edgeB, point, normal, d2) ||
        !SurfaceNormalAt(a, d1, &on, &n1) || !SurfaceNormalAt(b, d2, &on, &n2))
        return nullptr;
    return TangentBlendSection(d1, n1, d2, n2, normal, RhoAt(context->inputs[2], t), context->tolerance);
}

// 59: two curves on the bodies, the two surfaces that give the normals, the rho curve and the spine.
DrawingEntity* CurveConicBlendSection(double t, SectionContext* context) {
    Vec3 point{0, 0, 0}, normal{0, 0, 0}, d1{0, 0, 0}, d2{0, 0, 0}, on{0, 0, 0}, n1{0, 0, 0}, n2{0, 0, 0};
    if (!SpinePlane(context->inputs[5], t, point, normal) ||
        !NearestCrossing(context->inputs[0], point, normal, d1) ||
        !NearestCrossing(context->inputs[1], point, normal, d2) ||
        !SurfaceNormalAt(context->inputs[2], d1, &on, &n1) ||
        !SurfaceNormalAt(context->inputs[3], d2, &on, &n2))
        return nullptr;
    return TangentBlendSection(d1, n1, d2, n2, normal, RhoAt(context->inputs[4], t), context->tolerance);
}

// The point of the body's face under the point, moved along the face's normal by the offset, and the
// normal; false when the face is not there.
bool OffsetFacePoint(DrawingEntity* body, int32_t faceId, const Vec3& near, double offset, Vec3& point,
                     Vec3& normal) {
    Vec3 on{0, 0, 0};
    double u = 0, v = 0;
    int32_t face = faceId;
    if (!AcisPickEntity(body, near, on, &u, &v, &face) ||
        !AcisEvalEntityFace(body, face, u, v, point, normal))
        return false;
    point = point + offset * normal;
    return true;
}

// 61: the curve and the bodies A and B; a is the offset, b and c the faces of A and B.
DrawingEntity* OffsetFaceBlendSection(double t, SectionContext* context) {
    CurveEntity* curve = SectionCurveOf(context->inputs[0]);
    Vec3 p{0, 0, 0}, d1{0, 0, 0}, d2{0, 0, 0}, n1{0, 0, 0}, n2{0, 0, 0}, plane{0, 0, 0};
    if (!curve || !curve->Evaluate(1, t, &p, nullptr) ||
        !OffsetFacePoint(context->inputs[1], int32_t(context->b), p, context->a, d1, n1) ||
        !OffsetFacePoint(context->inputs[2], int32_t(context->c), p, context->a, d2, n2))
        return nullptr;
    PlaneNormalFrom3Points(plane, p, d1, d2);
    if (plane.Length() == 0)
        return nullptr;
    return TangentBlendSection(d1, n1, d2, n2, SectionUnit(plane), kBlendDefaultRho, context->tolerance);
}

// 17: four curves and the spine; the conic from the first curve's point to the second's, the fourth's
// point its apex and the third's its shoulder.
DrawingEntity* FourCurveConicSection(double t, SectionContext* context) {
    Vec3 point{0, 0, 0}, normal{0, 0, 0}, p[4];
    if (!SpinePlane(context->inputs[4], t, point, normal))
        return nullptr;
    for (int i = 0; i < 4; ++i)
        if (!NearestCrossing(context->inputs[i], point, normal, p[i]))
            return nullptr;
    if (PointDistance(p[0], p[1]) <= context->tolerance)
        return nullptr;
    const Vec3 points[4] = {p[0], p[1], p[3], p[2]};
    return MakeConicFromFourPoints(points, true);
}

int16_t RunBlend(SurfaceEntity* surface, SectionSet* set, int inputs, SectionFunction function,
                 SectionMode mode = SectionMode::Fixed50) {
    SectionContext context{};
    context.tolerance = SectionTolerance(surface);
    return RunSectionHandler(surface, set, context, kBlendLink, inputs, function, mode);
}

} // namespace

int16_t DecomposeConicBlend(SurfaceEntity* surface, SectionSet* set) {
    return RunBlend(surface, set, 5, ConicBlendSection);
}

int16_t DecomposeSquareConicBlend(SurfaceEntity* surface, SectionSet* set) {
    return RunBlend(surface, set, 4, SquareConicBlendSection);
}

int16_t DecomposeRuledBlend(SurfaceEntity* surface, SectionSet* set) {
    return RunBlend(surface, set, 4, RuledBlendSection);
}

int16_t DecomposeEdgeConicBlend(SurfaceEntity* surface, SectionSet* set) {
    SectionContext context{};
    context.a = surface->paramValues[2];
    context.b = surface->paramValues[3];
    context.tolerance = SectionTolerance(surface);
    DrawingEntity* a = nullptr;
    DrawingEntity* b = nullptr;
    FindLinkedFrom(surface->links, kBlendLink, 1, &a);
    FindLinkedFrom(surface->links, kBlendLink, 2, &b);
    // The edges are read off surfaces only.
    if ((a && a->Kind() != surface->Kind()) || (b && b->Kind() != surface->Kind()))
        return 0;
    return RunSectionHandler(surface, set, context, kBlendLink, 4, EdgeConicBlendSection,
                             SectionMode::Fixed50);
}

int16_t DecomposeCurveConicBlend(SurfaceEntity* surface, SectionSet* set) {
    return RunBlend(surface, set, 6, CurveConicBlendSection);
}

int16_t DecomposeOffsetFaceBlend(SurfaceEntity* surface, SectionSet* set) {
    SectionContext context{};
    context.a = surface->paramValues[0];
    context.b = surface->paramValues[2];
    context.c = surface->paramValues[3];
    context.tolerance = kBlendOffsetTolerance;
    return RunSectionHandler(surface, set, context, kBlendOffsetLink, 3, OffsetFaceBlendSection,
                             SectionMode::Adaptive);
}

int16_t DecomposeFourCurveConic(SurfaceEntity* surface, SectionSet* set) {
    return RunBlend(surface, set, 5, FourCurveConicSection, SectionMode::Adaptive);
}
