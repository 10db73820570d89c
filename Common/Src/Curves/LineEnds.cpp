// The drag-constraint solver of the rubber-band line: tangent and perpendicular ends on curves.
#include "Curves/LineEnds.h"

#include "Curves/CurveEntity.h"
#include "Curves/CurveGeometry.h"
#include "Foundation/Geometry.h"
#include "Model/EntityKinds.h"
#include "Model/SnapManager.h"
#include "UserIo/InputContext.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstdlib>

LineEndRecord gLineEndA;
LineEndRecord gLineEndB;

namespace {

constexpr int16_t kMaxCandidates = 10;
constexpr int kMaxPasses = 10;
// A drag shorter than this (|dx| + |dy| in pixels) keeps the plain on-curve snap.
constexpr int32_t kDragSlack = 9;

Vec3 UnitOf(Vec3 v) {
    Vec3 unit{0, 0, 0};
    if (v.Length() > 0)
        v.Normalize(unit);
    return unit;
}

double SquaredDistance(const Vec3& p, const Vec3& q) {
    const Vec3 d = p - q;
    return Dot(d, d);
}

CurveEntity* CurveOf(DrawingEntity* entity) {
    if (!entity || entity->GetFamily() != 1)
        return nullptr;
    return dynamic_cast<CurveEntity*>(entity);
}

bool Constrained(int16_t kind) {
    return kind == kLineEndTangent || kind == kLineEndPerpendicular;
}

Vec3 ViewDirection() {
    if (!gCurrentView)
        return Vec3{0, 0, -1};
    if (gCurrentView->viewNormal.Length() > 0)
        return gCurrentView->viewNormal;
    return UnitOf(gCurrentView->ref - gCurrentView->eye);
}

// The point carried along the line of sight onto the plane through `onPlane` with the normal; a plane
// seen edge-on leaves it where it is.
Vec3 AlongViewOntoPlane(const Vec3& p, const Vec3& normal, const Vec3& onPlane) {
    const Vec3 direction = ViewDirection();
    if (normal.Length() == 0 || std::fabs(Dot(UnitOf(direction), UnitOf(normal))) < 1e-9)
        return p;
    Vec3 out;
    return IntersectLinePlane(out, p, direction, normal, onPlane);
}

// The point carried onto the curve's plane along the line of sight.
Vec3 OntoCurvePlane(CurveEntity* curve, const Vec3& p) {
    Vec3 normal{0, 0, 1}, origin{0, 0, 0};
    GetCurvePlane(curve, &normal, &origin);
    // Any point of the curve lies on its plane, whatever origin the plane search gives.
    Vec3 onCurve = origin;
    curve->Evaluate(1, 0, &onCurve, nullptr);
    return AlongViewOntoPlane(p, normal, onCurve);
}

void ScreenOf(const Vec3& p, int32_t* x, int32_t* y) {
    *x = *y = -1;
    if (gCurrentView)
        gCurrentView->WorldToScreen(p.x, p.y, p.z, x, y);
}

bool WithinAperture(int32_t x, int32_t y, const Vec3& p) {
    return gSnapManager && gSnapManager->IsWithinAperture(x, y, p);
}

// The foot of the perpendicular from the point on the curve; false when the nearest point is an end
// reached from beyond the curve.
bool PerpendicularFoot(CurveEntity* curve, const Vec3& from, Vec3* foot, double* parameter) {
    double t = 0;
    const bool found = curve->ClosestPoint(0, from, foot, nullptr, &t) != 0;
    if (parameter)
        *parameter = t;
    return found;
}

// The curve point of the constraint seen from the other end: the tangent point nearest to `near`, or
// the perpendicular foot. False when there is none.
bool ConstraintPoint(int16_t kind, CurveEntity* curve, const Vec3& from, const Vec3& near, Vec3* out) {
    if (kind == kLineEndTangent) {
        Vec3 candidates[kMaxCandidates];
        int16_t count = 0;
        curve->TangentPointsFrom(from, candidates, &count);
        if (count <= 0)
            return false;
        *out = ChooseConstraintPoint(near, count, candidates, curve);
        return true;
    }
    return PerpendicularFoot(curve, from, out, nullptr);
}

void FreeBoth(LineEndRecord& a, LineEndRecord& b) {
    a.kind = kLineEndFree;
    b.kind = kLineEndFree;
}

// Once the drag has left the pressed point, a first end merely on a curve becomes tangent or
// perpendicular by the drag's direction; the context keeps the kind for the rest of the input.
void CheckDragConstraint(InputContext* context, const Vec3& cursor) {
    if (context->lastSnapKind != kLineEndOnCurve)
        return;
    CurveEntity* curve = CurveOf(context->lastSnapEntity);
    if (!curve) {
        context->lastSnapKind = kLineEndFree;
        return;
    }
    int32_t x = 0, y = 0;
    ScreenOf(cursor, &x, &y);
    if (std::abs(x - context->lastPixelX) + std::abs(y - context->lastPixelY) < kDragSlack)
        return;
    context->lastSnapKind = ClassifyCurveEnd(curve, context->points[0], cursor);
}

// The second end takes a constraint only on another curve than the first end's.
void UpdateEndConstraint(const LineEndRecord& a, LineEndRecord& b) {
    CurveEntity* curve = CurveOf(b.entity);
    if (curve && b.entity != a.entity && b.kind == kLineEndOnCurve) {
        b.kind = ClassifyCurveEnd(curve, b.point, a.point);
        return;
    }
    b.kind = kLineEndFree;
    b.entity = nullptr;
}

void SolveOneConstrainedEnd(LineEndRecord& a, LineEndRecord& b, int32_t x, int32_t y) {
    if (!Constrained(a.kind)) {
        CurveEntity* curve = CurveOf(b.entity);
        if (!curve || !Constrained(b.kind)) {
            FreeBoth(a, b);
            return;
        }
        Vec3 moved = b.point;
        bool found = false;
        if (b.kind == kLineEndTangent) {
            Vec3 candidates[kMaxCandidates];
            int16_t count = 0;
            curve->TangentPointsFrom(a.point, candidates, &count);
            moved = ChooseConstraintPoint(b.point, count, candidates, curve);
            found = count > 0;
        } else {
            double t = 0;
            found = PerpendicularFoot(curve, a.point, &moved, &t);
            if (found && (t < 0 || t > 1))
                curve->Evaluate(1, t < 0 ? 0 : 1, &moved, nullptr);
        }
        if (!found || !WithinAperture(x, y, moved)) {
            FreeBoth(a, b);
            return;
        }
        b.point = moved;
        return;
    }
    CurveEntity* curve = CurveOf(a.entity);
    if (!curve || Constrained(b.kind)) {
        FreeBoth(a, b);
        return;
    }
    const Vec3 other = OntoCurvePlane(curve, b.point);
    Vec3 moved = a.point;
    bool found = false;
    if (a.kind == kLineEndTangent) {
        Vec3 candidates[kMaxCandidates];
        int16_t count = 0;
        curve->TangentPointsFrom(other, candidates, &count);
        if (count > 0)
            moved = ChooseConstraintPoint(a.point, count, candidates, curve);
        found = count > 0;
    } else {
        double t = 0;
        found = PerpendicularFoot(curve, other, &moved, &t);
        if (found && (t < 0 || t > 1))
            curve->Evaluate(1, t < 0 ? 0 : 1, &moved, nullptr);
    }
    if (!found) {
        FreeBoth(a, b);
        return;
    }
    a.point = moved;
    b.point = other;
}

// Both ends on curves: each end in turn is placed from the other until neither moves.
void SolveTwoConstrainedEnds(LineEndRecord& a, LineEndRecord& b, int32_t x, int32_t y) {
    const LineEndRecord savedA = a, savedB = b;
    CurveEntity* curveA = CurveOf(a.entity);
    CurveEntity* curveB = CurveOf(b.entity);
    bool solved = false;
    if (curveA && curveB) {
        b.point = OntoCurvePlane(curveB, b.point);
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            Vec3 nextB, nextA;
            if (!ConstraintPoint(b.kind, curveB, a.point, b.point, &nextB))
                break;
            const double dB = SquaredDistance(nextB, b.point);
            b.point = nextB;
            if (!ConstraintPoint(a.kind, curveA, b.point, a.point, &nextA))
                break;
            const double dA = SquaredDistance(nextA, a.point);
            a.point = nextA;
            if (dA + dB < 1e-6 || pass == kMaxPasses - 1) {
                solved = true;
                break;
            }
        }
    }
    if (solved && WithinAperture(x, y, b.point))
        return;
    a = savedA;
    b = savedB;
    b.kind = kLineEndFree;
    SolveOneConstrainedEnd(a, b, x, y);
}

void DrawEndMarker(int mode, const LineEndRecord& end) {
    if (!gSnapManager || end.kind == 0)
        return;
    if (end.kind == kLineEndTangent)
        gSnapManager->DrawSnapMarker(mode, end.screenX, end.screenY, SnapTangent);
    else if (end.kind == kLineEndPerpendicular)
        gSnapManager->DrawSnapMarker(mode, end.screenX, end.screenY, SnapPerpendicular);
}

} // namespace

void ResetLineEnd(LineEndRecord& end) {
    end = LineEndRecord();
}

void EnableTangentSnaps(bool on) {
    if (!gSnapManager)
        return;
    for (int mode : {SnapAlignment, SnapTangent})
        gSnapManager->SetModeFlag(-mode, on && gSnapManager->IsModeOn(mode), false);
}

int16_t ClassifyCurveEnd(CurveEntity* curve, const Vec3& p, const Vec3& q) {
    if (!curve)
        return kLineEndFree;
    Vec3 normal{0, 0, 1}, onPlane = p;
    const bool straight = curve->Kind() == kLineKind && curve->points && curve->pointCount >= 2;
    if (straight) {
        const Vec3& p0 = curve->points[0];
        normal = UnitOf(Cross(curve->points[1] - p0, q - p0));
        onPlane = p0;
    } else {
        GetCurvePlane(curve, &normal, nullptr);
    }
    const Vec3 seen = AlongViewOntoPlane(q, normal, onPlane);
    Vec3 nearest, tangent{0, 0, 0};
    curve->ClosestPoint(0, p, &nearest, &tangent, nullptr);
    const double along = std::fabs(Dot(UnitOf(tangent), UnitOf(seen - p)));
    if (along >= 0.707)
        return straight ? kLineEndFree : kLineEndTangent;
    return kLineEndPerpendicular;
}

Vec3 ChooseConstraintPoint(const Vec3& reference, int16_t count, const Vec3* candidates, CurveEntity* curve) {
    if (count <= 0 || !candidates) {
        Vec3 end = reference;
        if (!curve)
            return end;
        double t = 0;
        curve->ClosestPoint(0, reference, nullptr, nullptr, &t);
        curve->Evaluate(1, t >= 0.5 ? 1 : 0, &end, nullptr);
        return end;
    }
    if (count == 1)
        return candidates[0];
    double best = 1e12;
    Vec3 chosen = candidates[0];
    for (int16_t i = 0; i < count; ++i) {
        const double d = PointDistance(candidates[i], reference);
        if (d < best) {
            best = d;
            chosen = candidates[i];
        }
    }
    return chosen;
}

void DrawEndMarkers(const LineEndRecord& oldA, const LineEndRecord& oldB, const LineEndRecord* newA,
                    const LineEndRecord* newB) {
    for (const LineEndRecord* old : {&oldA, &oldB})
        if (old->kind != kLineEndUnset)
            DrawEndMarker(0, *old);
    for (const LineEndRecord* end : {newA, newB})
        if (end)
            DrawEndMarker(1, *end);
}

void EraseLineEndMarkers() {
    DrawEndMarkers(gLineEndA, gLineEndB, nullptr, nullptr);
    ResetLineEnd(gLineEndA);
    ResetLineEnd(gLineEndB);
}

int16_t ResolveLineEnds(InputContext* context, int16_t phase, const Vec3& cursor, Vec3 ends[2]) {
    if (!context || !context->points || context->count < 1 || (phase != 2 && phase != 3) ||
        !context->lastSnapEntity)
        return 0;
    const int16_t firstKind = context->lastSnapKind;
    if (firstKind != kLineEndOnCurve && !Constrained(firstKind))
        return 0;
    CheckDragConstraint(context, cursor);

    LineEndRecord a;
    a.point = context->points[0];
    a.screenX = context->lastPixelX;
    a.screenY = context->lastPixelY;
    a.kind = context->lastSnapKind;
    a.entity = context->lastSnapEntity;
    LineEndRecord b;
    b.point = cursor;
    ScreenOf(cursor, &b.screenX, &b.screenY);
    if (gSnapManager) {
        b.kind = gSnapManager->GetSnapKind();
        b.entity = gSnapManager->GetSecondSnappedEntity();
    }
    UpdateEndConstraint(a, b);
    // An end that is neither tangent nor perpendicular is free from here on.
    if (!Constrained(a.kind))
        a.kind = kLineEndFree;

    const int32_t cursorX = b.screenX, cursorY = b.screenY;
    if (Constrained(a.kind) && Constrained(b.kind)) {
        EnableTangentSnaps(false);
        SolveTwoConstrainedEnds(a, b, cursorX, cursorY);
    } else if (Constrained(a.kind) || Constrained(b.kind)) {
        EnableTangentSnaps(false);
        SolveOneConstrainedEnd(a, b, cursorX, cursorY);
    }
    // The markers stand where the ends came to rest, not where the press was.
    ScreenOf(a.point, &a.screenX, &a.screenY);
    ScreenOf(b.point, &b.screenX, &b.screenY);
    DrawEndMarkers(gLineEndA, gLineEndB, &a, &b);
    gLineEndA = a;
    gLineEndB = b;

    ends[0] = a.point;
    ends[1] = b.point;
    context->points[0] = a.point;
    if (context->count >= 2)
        context->points[1] = b.point;
    return 1;
}
