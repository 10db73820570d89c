// Times the hatch lines of a dashed two-family pattern over a 500-vertex wavy outline with 20 round
// islands (about 2,000 scan lines), against the same scan lines' crossings computed by IntersectCurves
// alone, and prints the ratio against its goal (within 1.5).
#include "BenchSupport.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveServices.h"
#include "Curves/LineEntity.h"
#include "Drafting/HatchPattern.h"
#include "Model/AppState.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kVertices = 500;
constexpr int kIslands = 20;
constexpr double kHeight = 0.0374;
constexpr double kGoal = 1.5;

HatchLineFamily Family(double rotation, const char16_t* dashes) {
    HatchLineFamily family;
    family.LayerHeight = kHeight;
    family.LayerRotation = rotation;
    family.SetDashSpec(dashes);
    return family;
}

// The crossings of every scan line the generation lays for the family, and nothing else.
int BareCrossings(HatchPattern& pattern, const HatchLineFamily& family, const DynArray& boundaries) {
    Vec3 a, b, d, e, c;
    pattern.FamilyAxes(family, a, b);
    pattern.BoundaryExtents(family, d, e, boundaries, &a, &b);
    pattern.FamilyCentre(family, c, &boundaries, &a, &b, &d, &e);
    const double reach = 0.6 * PointDistance(d, e);
    const double h = family.LayerHeight * pattern.scale;
    LineEntity scan;
    const Vec3 ends[2] = {c, c};
    scan.SetPoints(ends, 2);
    Vec3 found[50];
    int total = 0;
    for (double v = -1 - std::trunc(reach / h); v <= std::trunc(reach / h); v += 1) {
        const Vec3 p = c + (v * h) * b;
        scan.points[0] = p + reach * a;
        scan.points[1] = p - reach * a;
        for (int i = 0; i < boundaries.GetCount(); ++i) {
            int count = 0;
            IntersectCurves(&scan, static_cast<DrawingEntity*>(boundaries.At(i)), found, &count);
            total += count;
        }
    }
    return total;
}

} // namespace

int main(int argc, char** argv) {
    gAppState = new AppState;
    // The boundaries measure their boxes in a view, as in a drawing window.
    ViewRecord view;
    view.SetCamera(Vec3{0, 0, 10}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.SetScreenRect(0, 0, 800, 800);
    view.SetViewWindow(Vec3{-12, -12, -100}, Vec3{12, 12, 100});
    gCurrentView = &view;
    std::vector<Vec3> outline;
    for (int i = 0; i < kVertices; ++i) {
        const double t = 2 * M_PI * i / kVertices;
        const double r = 10 + std::sin(12 * t);
        outline.push_back(Vec3{r * std::cos(t), r * std::sin(t), 0});
    }
    outline.push_back(outline.front());
    std::vector<std::unique_ptr<DrawingEntity>> owned;
    owned.emplace_back(new LineEntity(outline.data(), int32_t(outline.size())));
    for (int i = 0; i < kIslands; ++i) {
        const double t = 2 * M_PI * i / kIslands;
        auto* island = new CircleEntity(Vec3{5.5 * std::cos(t), 5.5 * std::sin(t), 0}, 0.6, Vec3{0, 0, 1});
        island->Regenerate();
        owned.emplace_back(island);
    }
    DynArray boundaries;
    for (auto& entity : owned)
        boundaries.Append(entity.get());

    HatchPattern pattern;
    pattern.SetName(u"Bench");
    pattern.AddFamily(Family(30, u"0.5, 0.25"));
    pattern.AddFamily(Family(120, u"DASHED"));
    pattern.SetUpPlane(boundaries);

    // The dashed lines' end points and the scan lines' crossings: not the same count, the dashes cut the
    // lines between the crossings.
    int ourPoints = 0, bareCrossings = 0;
    const int runs = bench::Runs(argc, argv, 7);
    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            DynArray points(int(sizeof(Vec3)), 100);
            pattern.GenerateLines(boundaries, points);
            ourPoints = points.GetCount();
        },
        [&] {
            bareCrossings = 0;
            for (int k = 0; k < pattern.FamilyCount(); ++k)
                bareCrossings += BareCrossings(pattern, *pattern.Family(k), boundaries);
        });
    std::printf("dash end points %d, crossings %d\n", ourPoints, bareCrossings);
    const bool met = bench::ReportGoal(
        "HatchBench (HatchPattern::GenerateLines vs IntersectCurves on the same scan lines)", timings, kGoal);
    owned.clear();
    gCurrentView = nullptr;
    return met && ourPoints > 0 && bareCrossings > 0 ? 0 : 1;
}
