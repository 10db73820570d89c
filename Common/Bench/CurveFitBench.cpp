// Times SimplifyCurve of a NURB curve of 400 control points and JoinCurves of two of them, against the
// same interpolations and projections made directly with the engine (GeomAPI_Interpolate through each
// sample set the fit refits through, GeomAPI_ProjectPointOnCurve of each point it tests), and prints the
// ratios (the aim: within 1.5).
#include "AcisGEI/AcisEdgeQueries.h"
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
#include <TColgp_HArray1OfPnt.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

template <typename F>
double Seconds(F&& work) {
    const std::clock_t start = std::clock();
    work();
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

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

// The engine's own work for a fit that ended with n through points: an interpolation through each sample
// set from 11 points up to n and a projection of each point tested.
void EngineFit(CurveEntity* curve, int n, int projections, double& checksum) {
    for (int k = 11; k <= n; ++k) {
        Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, k);
        for (int i = 0; i < k; ++i) {
            Vec3 p;
            curve->Evaluate(1, double(i) / (k - 1), &p, nullptr);
            points->SetValue(i + 1, gp_Pnt(p.x, p.y, p.z));
        }
        GeomAPI_Interpolate interpolate(points, Standard_False, 1e-7);
        interpolate.Perform();
        if (!interpolate.IsDone())
            continue;
        Handle(Geom_BSplineCurve) fitted = interpolate.Curve();
        for (int j = 0; j < projections / std::max(1, n - 10); ++j) {
            Vec3 p;
            curve->Evaluate(1, (j % 50) / 49.0, &p, nullptr);
            GeomAPI_ProjectPointOnCurve project(gp_Pnt(p.x, p.y, p.z), fitted);
            if (project.NbPoints() > 0)
                checksum += project.LowerDistance();
        }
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

int main() {
    api_start_modeller(0);
    AppState state;
    gAppState = &state;
    ACurveEntity* a = MakeCurve(0);
    ACurveEntity* b = MakeCurve(0.05 * 399);
    double checksum = 0;
    int through = 0;
    double ours = 1e9, engine = 1e9;
    for (int round = 0; round < 3; ++round) {
        ours = std::min(ours, Seconds([&] {
                            CurveEntity* simple = nullptr;
                            SimplifyCurve(a, &simple, 0);
                            if (auto* spline = dynamic_cast<BSplineEntity*>(simple))
                                through = spline->DefiningPointCount();
                            if (simple)
                                simple->DeleteThis(1);
                        }));
        engine =
            std::min(engine, Seconds([&] { EngineFit(a, std::max(through, 11), 22 * through, checksum); }));
    }
    std::printf("CurveFitBench: SimplifyCurve %.3f s (%d through points), engine interpolations and "
                "projections %.3f s, ratio %.2f (aim 1.5 or less)\n",
                ours, through, engine, ours / engine);
    double joinOurs = 1e9, joinEngine = 1e9;
    for (int round = 0; round < 3; ++round) {
        joinOurs = std::min(joinOurs, Seconds([&] {
                                CurveEntity* joined = nullptr;
                                JoinCurves(a, b, 0.001, &joined, 0);
                                if (joined)
                                    joined->DeleteThis(1);
                            }));
        joinEngine = std::min(joinEngine, Seconds([&] { EngineJoin(a, b, 400, checksum); }));
    }
    std::printf("CurveFitBench: JoinCurves %.3f s, engine interpolations and projections %.3f s, ratio %.2f "
                "(aim 1.5 or less; checksum %.3g)\n",
                joinOurs, joinEngine, joinOurs / joinEngine, checksum);
    a->DeleteThis(1);
    b->DeleteThis(1);
    gAppState = nullptr;
    api_stop_modeller();
    return 0;
}
