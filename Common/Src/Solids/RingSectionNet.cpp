// The ring-section net surface: cross sections of a closed ring of curves, placed depth first until the net
// through the ring and the sections follows every new section within the tolerance.
#include "Solids/RingSectionNet.h"

#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisNet.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/PointEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Shell/Progress.h"
#include "Solids/SectionHandlers.h"
#include "Solids/SurfaceEntity.h"

#include <vector>

namespace {

constexpr double kRingTolerance = 0.001;
// Neighbouring ring points this close make the section a point.
constexpr double kRingSamePoint = 0.00001;
constexpr int kRingMostTries = 200;
constexpr int16_t kRingMostSections = 199;

// The outcome of offering a refined section: refused (the caller deletes it), kept, or kept although the
// net could not be built again (it belongs to the state, and the refinement stops there).
enum class RingOffer { Refused, Kept, KeptWithoutNet };

// The section at 0 or 1, tried again moved inwards by a tenth of the tolerance while none comes.
DrawingEntity* FetchRingSection(double t, RingSectionState& state) {
    const double step = 0.1 * state.context->tolerance;
    double at = t;
    for (int i = 0; i < kRingMostTries; ++i) {
        if (DrawingEntity* section = state.sectionFunction(at, state.context))
            return section;
        if (t == 0)
            at += step;
        else if (t == 1)
            at -= step;
    }
    return nullptr;
}

// Stores the section in parameter order; false (the caller keeps it) when its t falls in no gap.
bool InsertRingSection(double t, DrawingEntity* section, RingSectionState& state) {
    const int n = state.count;
    if (n >= kRingMostSections)
        return false;
    if (n < 2) {
        state.parameters[n] = t;
        state.sections[n] = section;
        state.count = int16_t(n + 1);
        return true;
    }
    for (int j = 0; j + 1 < n; ++j) {
        if (!(state.parameters[j] < t && t < state.parameters[j + 1]))
            continue;
        for (int k = n; k > j + 1; --k) {
            state.parameters[k] = state.parameters[k - 1];
            state.sections[k] = state.sections[k - 1];
        }
        state.parameters[j + 1] = t;
        state.sections[j + 1] = section;
        state.count = int16_t(n + 1);
        return true;
    }
    return false;
}

// The net through the ring curves and the held sections into the surface; reported when it fails.
bool RebuildRingSurface(RingSectionState& state) {
    DynArray ring, sections;
    for (int i = 0; i < state.context->ringCurves->GetCount(); ++i)
        ring.Append(state.context->ringCurves->At(i));
    for (int i = 0; i < state.count; ++i)
        sections.Append(state.sections[i]);
    if (!state.surface)
        state.surface = new SurfaceEntity;
    return AcisNetSurface(&ring, &sections, state.surface, 1) == 1;
}

RingOffer AddRingSection(double t, DrawingEntity* section, RingSectionState& state) {
    if (state.count >= kRingMostSections)
        return RingOffer::Refused;
    for (int i = 0; i < state.count; ++i)
        if (state.parameters[i] == t)
            return RingOffer::Refused;
    if (!InsertRingSection(t, section, state))
        return RingOffer::Refused;
    return RebuildRingSurface(state) ? RingOffer::Kept : RingOffer::KeptWithoutNet;
}

// How far the point lies from the faces of the surface.
double DistanceToNet(SurfaceEntity* surface, const Vec3& point) {
    const double at[3] = {point.x, point.y, point.z};
    Vec3 closest{0, 0, 0}, du{0, 0, 0}, dv{0, 0, 0};
    AcisClosestPointOnFace(surface, at, -1, &closest, &du, &dv);
    return PointDistance(point, closest);
}

void RefineRingSurface(double t, double step, RingSectionState& state) {
    SpinWaitCursor();
    if (t < 0 || t > 1 || !state.sectionFunction || !state.firstRingCurve[0] || !state.firstRingCurve[1])
        return;
    DrawingEntity* section = state.sectionFunction(t, state.context);
    CurveEntity* curve = SectionCurveOf(section);
    if (!curve) {
        if (section)
            section->DeleteThis(1);
        return;
    }
    Vec3 p{0, 0, 0}, q{0, 0, 0};
    curve->Evaluate(1, 0.33, &p, nullptr);
    curve->Evaluate(1, 0.66, &q, nullptr);
    const double tolerance = state.context->tolerance;
    if (DistanceToNet(state.surface, p) <= tolerance && DistanceToNet(state.surface, q) <= tolerance) {
        section->DeleteThis(1);
        return;
    }
    const RingOffer offer = AddRingSection(t, section, state);
    if (offer == RingOffer::Refused)
        section->DeleteThis(1);
    if (offer != RingOffer::Kept)
        return;
    RefineRingSurface(t - step, step / 2, state);
    RefineRingSurface(t + step, step / 2, state);
}

} // namespace

DrawingEntity* RingSectionAt(double t, RingContext* context) {
    if (!context || !context->ringCurves)
        return nullptr;
    const int n = context->ringCurves->GetCount();
    std::vector<Vec3> points(size_t(n), Vec3{0, 0, 0});
    for (int i = 0; i < n; ++i) {
        CurveEntity* curve = SectionCurveOf(static_cast<DrawingEntity*>(context->ringCurves->At(i)));
        if (!curve || !curve->Evaluate(1, t, &points[size_t(i)], nullptr))
            return nullptr;
    }
    for (int i = 0; i + 1 < n; ++i)
        if (PointDistance(points[size_t(i)], points[size_t(i + 1)]) < kRingSamePoint)
            return new PointEntity(&points[size_t(i)]);
    BSplineEntity* section = nullptr;
    if (!MakeBSplineThroughPoints(points.data(), n, 1, &section) || !section)
        return nullptr;
    // The ring repeats its first curve, so the section ends where it starts: one direction across the seam.
    LaySeamSlopes(section);
    return section;
}

int16_t MakeRingSectionSurface(DynArray* ringCurves, SurfaceEntity* surface, RingSectionState* record) {
    if (!ringCurves || ringCurves->GetCount() < 2)
        return 0;
    RingContext context{ringCurves, kRingTolerance};
    RingSectionState state{};
    state.surface = surface;
    state.context = &context;
    state.sectionFunction = RingSectionAt;
    state.firstRingCurve[0] = state.firstRingCurve[1] = static_cast<DrawingEntity*>(ringCurves->At(0));
    SpinWaitCursor();

    DrawingEntity* first = FetchRingSection(0, state);
    DrawingEntity* last = FetchRingSection(1, state);
    DrawingEntity* third = RingSectionAt(1.0 / 3, &context);
    DrawingEntity* twoThirds = RingSectionAt(2.0 / 3, &context);
    int16_t result = 0;
    const double at[4] = {0, 1, 1.0 / 3, 2.0 / 3};
    DrawingEntity* made[4] = {first, last, third, twoThirds};
    if (first && last) {
        for (int i = 0; i < 4; ++i)
            if (made[i] && !InsertRingSection(at[i], made[i], state))
                made[i]->DeleteThis(1);
        // Without a first net there is nothing to measure the sections against.
        if (RebuildRingSurface(state)) {
            RefineRingSurface(0.5, 0.25, state);
            result = 1;
        }
    } else {
        for (DrawingEntity* section : made)
            if (section)
                section->DeleteThis(1);
    }
    // The sections are not the drawing's.
    for (int i = 0; i < state.count; ++i) {
        state.sections[i]->DeleteThis(1);
        state.sections[i] = nullptr;
    }
    if (state.surface != surface)
        state.surface->DeleteThis(1);
    state.surface = surface;
    state.context = nullptr;
    if (record)
        *record = state;
    return result;
}
