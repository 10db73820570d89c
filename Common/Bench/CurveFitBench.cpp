// Times SimplifyCurve of a NURB curve of 400 control points and JoinCurves of two of them, against the
// same interpolations and projections made directly with the engine (GeomAPI_Interpolate through each
// sample set the fit refits through, GeomAPI_ProjectPointOnCurve of each point it projects), and prints
// the ratios against their goal (within 1.5). The work of the simplification is counted on the same fit run
// through the public fit, so that the engine side does what the fit did, no more.
#include "AcisGEI/AcisEdgeQueries.h"
#include "BenchSupport.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/NurbDataClass.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"

#include "Kernel/Api.h"

#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Curve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kGoal = 1.5;

// A NURB curve of 400 control points on a slow wave, shifted along x.
ACurveEntity* MakeCurve(double shift) {
    std::vector<Vec3> control;
    for (int i = 0; i < 400; ++i)
        control.push_back(Vec3{shift + 0.05 * i, std::sin(i * 0.05), 0.01 * std::cos(i * 0.11)});
    BSplineEntity spline(control.data(), int32_t(control.size()), 3);
    spline.Regenerate();
    NurbDataClass data;
    AcisEdgeToNurbData(&spline, &data, 0);
    auto* curve = new ACurveEntity(data);
    curve->EnsureNurbData();
    curve->Regenerate();
    return curve;
}

// What SimplifyCurve asks of the engine for a curve: the points of its first approximation (each the
// projection of a control point onto the curve), the through points it ends with (one refit through all
// samples per sample added) and the function values it tests (each projected onto the fitted B-spline).
struct FitWork {
    int first = 0;
    int final = 0;
    int tested = 0;
};

struct CountedCurve {
    CurveEntity* curve;
    int calls;
};

int16_t CountingEvaluate(double t, void* data, Vec3* point, Vec3* tangent) {
    auto* counted = static_cast<CountedCurve*>(data);
    ++counted->calls;
    return counted->curve->Evaluate(2, t, point, tangent);
}

// The simplification's fit made again through the public fit, counting its work.
FitWork CountFitWork(CurveEntity* curve) {
    FitWork work;
    NurbDataClass record;
    if (!AcisEdgeToNurbData(curve, &record, 1))
        return work;
    std::vector<Vec3> nearest(size_t(record.controlPointCount));
    for (int32_t i = 0; i < record.controlPointCount; ++i) {
        nearest[size_t(i)] = record.controlPoints[i];
        curve->ClosestPoint(0, record.controlPoints[i], &nearest[size_t(i)], nullptr, nullptr);
    }
    nearest.erase(std::unique(nearest.begin(), nearest.end(),
                              [](const Vec3& p, const Vec3& q) { return (p - q).Length() < 1e-9; }),
                  nearest.end());
    FitContext fit;
    fit.capacity = 450;
    fit.tolerance = 0.001;
    fit.endSlopes = true;
    MakeBSplineThroughPoints(nearest.data(), int32_t(nearest.size()), 1, &fit.spline);
    work.first = int(nearest.size());
    CountedCurve counted{curve, 0};
    fit.evaluate = CountingEvaluate;
    fit.data = &counted;
    FitByWindows(fit);
    work.final = fit.spline ? fit.spline->DefiningPointCount() : work.first;
    work.tested = counted.calls;
    if (fit.spline)
        fit.spline->DeleteThis(1);
    return work;
}

// The engine's curve of a NURB record.
Handle(Geom_BSplineCurve) EngineCurve(const NurbDataClass& record) {
    const int n = record.controlPointCount;
    TColgp_Array1OfPnt poles(1, n);
    TColStd_Array1OfReal weights(1, n);
    for (int i = 0; i < n; ++i) {
        poles.SetValue(
            i + 1, gp_Pnt(record.controlPoints[i].x, record.controlPoints[i].y, record.controlPoints[i].z));
        weights.SetValue(i + 1, record.weights ? record.weights[i] : 1.0);
    }
    std::vector<double> knots;
    std::vector<int> multiplicities;
    for (int i = 0; i < record.knotCount; ++i) {
        if (!knots.empty() && std::fabs(record.knots[i] - knots.back()) < 1e-12) {
            ++multiplicities.back();
        } else {
            knots.push_back(record.knots[i]);
            multiplicities.push_back(1);
        }
    }
    TColStd_Array1OfReal knotArray(1, int(knots.size()));
    TColStd_Array1OfInteger multiplicityArray(1, int(knots.size()));
    for (size_t i = 0; i < knots.size(); ++i) {
        knotArray.SetValue(int(i) + 1, knots[i]);
        multiplicityArray.SetValue(int(i) + 1, multiplicities[i]);
    }
    return new Geom_BSplineCurve(poles, weights, knotArray, multiplicityArray, record.degree);
}

Handle(Geom_BSplineCurve) Interpolate(CurveEntity* curve, int k) {
    Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, k);
    for (int i = 0; i < k; ++i) {
        Vec3 p;
        curve->Evaluate(1, double(i) / (k - 1), &p, nullptr);
        points->SetValue(i + 1, gp_Pnt(p.x, p.y, p.z));
    }
    GeomAPI_Interpolate interpolate(points, Standard_False, 1e-7);
    interpolate.Perform();
    return interpolate.IsDone() ? interpolate.Curve() : Handle(Geom_BSplineCurve)();
}

// The engine's own work for the counted fit: the control points projected onto the curve, an
// interpolation through each sample set from the first approximation to the last, and the tested points
// projected onto the last one.
void EngineFit(CurveEntity* curve, const NurbDataClass& record, const FitWork& work, double& checksum) {
    Handle(Geom_BSplineCurve) source = EngineCurve(record);
    for (int i = 0; i < record.controlPointCount; ++i) {
        const Vec3& c = record.controlPoints[i];
        GeomAPI_ProjectPointOnCurve project(gp_Pnt(c.x, c.y, c.z), source);
        if (project.NbPoints() > 0)
            checksum += project.LowerDistance();
    }
    Handle(Geom_BSplineCurve) fitted;
    for (int k = work.first; k <= std::max(work.first, work.final); ++k)
        fitted = Interpolate(curve, k);
    if (fitted.IsNull())
        return;
    for (int j = 0; j < work.tested; ++j) {
        Vec3 p;
        curve->Evaluate(1, (j % 50) / 49.0, &p, nullptr);
        GeomAPI_ProjectPointOnCurve project(gp_Pnt(p.x, p.y, p.z), fitted);
        if (project.NbPoints() > 0)
            checksum += project.LowerDistance();
    }
}

// The engine's own work for a join of two curves: one interpolation through their samples in order, and
// the projections of the 50 test points.
void EngineJoin(CurveEntity* a, CurveEntity* b, int samples, double& checksum) {
    Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, 2 * samples - 1);
    for (int i = 0; i < 2 * samples - 1; ++i) {
        Vec3 p;
        CurveEntity* curve = i < samples ? a : b;
        curve->Evaluate(1, i < samples ? double(i) / (samples - 1) : double(i - samples + 1) / (samples - 1),
                        &p, nullptr);
        points->SetValue(i + 1, gp_Pnt(p.x, p.y, p.z));
    }
    GeomAPI_Interpolate interpolate(points, Standard_False, 1e-7);
    interpolate.Perform();
    if (!interpolate.IsDone())
        return;
    Handle(Geom_BSplineCurve) joined = interpolate.Curve();
    for (int j = 0; j < 50; ++j) {
        Vec3 p;
        (j < 25 ? a : b)->Evaluate(1, (j % 25) / 24.0, &p, nullptr);
        GeomAPI_ProjectPointOnCurve project(gp_Pnt(p.x, p.y, p.z), joined);
        if (project.NbPoints() > 0)
            checksum += project.LowerDistance();
    }
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 3);
    api_start_modeller(0);
    AppState state;
    gAppState = &state;
    ACurveEntity* a = MakeCurve(0);
    ACurveEntity* b = MakeCurve(0.05 * 399);
    double checksum = 0;
    int through = 0;
    const FitWork work = CountFitWork(a);
    NurbDataClass record;
    AcisEdgeToNurbData(a, &record, 1);
    const bench::Timings simplify = bench::Interleaved(
        runs,
        [&] {
            CurveEntity* simple = nullptr;
            SimplifyCurve(a, &simple, 0);
            if (auto* spline = dynamic_cast<BSplineEntity*>(simple))
                through = spline->DefiningPointCount();
            if (simple)
                simple->DeleteThis(1);
        },
        [&] { EngineFit(a, record, work, checksum); });
    std::printf("SimplifyCurve: %d through points; %d in the first approximation, %d values tested\n",
                through, work.first, work.tested);
    bool met = bench::ReportGoal(
        "CurveFitBench: SimplifyCurve, against the engine's interpolations and projections", simplify, kGoal);
    bool kernelJoin = false;
    const bench::Timings join = bench::Interleaved(
        runs,
        [&] {
            CurveEntity* joined = nullptr;
            JoinCurves(a, b, 0.001, &joined, 0);
            kernelJoin = joined && joined->Kind() == 16;
            if (joined)
                joined->DeleteThis(1);
        },
        [&] { EngineJoin(a, b, 400, checksum); });
    std::printf("JoinCurves: %s (checksum %.3g)\n", kernelJoin ? "the kernel's join" : "the fit", checksum);
    met = bench::ReportGoal("CurveFitBench: JoinCurves, against the engine's interpolations and projections",
                            join, kGoal) &&
          met;
    a->DeleteThis(1);
    b->DeleteThis(1);
    gAppState = nullptr;
    api_stop_modeller();
    return met ? 0 : 1;
}
