// The rebuild of a conic blend surface through its fixed 50-step family of section conics (the sections cut
// from the blend's curves, made, skinned and freed) against building the same 51 conic wires from the same
// curves and skinning them with the engine's own calls alone; and the adaptive ring-section net of a
// six-curve nose, which must stay under the 199-section cap.
#include "BenchSupport.h"

#include "AcisGEI/AcisGei.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Platform/SysFolders.h"
#include "Solids/RingSectionNet.h"
#include "Solids/SectionCurves.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <GeomAPI_IntCS.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Wire.hxx>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kGoal = 1.3;
constexpr int kSteps = 50;
constexpr double kRho = 0.707;

// The blend's section at x: from (x, 0, 0) to (x, 3, 3) with its apex at (x, 0, 3).
Vec3 StartAt(double x) {
    return Vec3{x, 0, 0};
}
Vec3 EndAt(double x) {
    return Vec3{x, 3, 3};
}
Vec3 ApexAt(double x) {
    return Vec3{x, 0, 3};
}

gp_Pnt Pnt(const Vec3& p) {
    return gp_Pnt(p.x, p.y, p.z);
}

// Where the plane across x cuts the curve, as the engine finds it.
gp_Pnt Cut(const Handle(Geom_Curve) & curve, double x) {
    Handle(Geom_Plane) plane = new Geom_Plane(gp_Pnt(x, 0, 0), gp_Dir(1, 0, 0));
    GeomAPI_IntCS crossing(curve, plane);
    return crossing.IsDone() && crossing.NbPoints() > 0 ? crossing.Point(1) : gp_Pnt(x, 0, 0);
}

// The same conic from the same curves with the engine alone: the bodies' and the apex curve's points cut
// by the plane across x, the apex weighted by rho / (1 - rho) in a rational quadratic.
TopoDS_Wire BareConic(const Handle(Geom_Curve) curves[3], double x) {
    TColgp_Array1OfPnt poles(1, 3);
    poles(1) = Cut(curves[0], x);
    poles(2) = Cut(curves[2], x);
    poles(3) = Cut(curves[1], x);
    TColStd_Array1OfReal weights(1, 3);
    weights(1) = weights(3) = 1;
    weights(2) = kRho / (1 - kRho);
    TColStd_Array1OfReal knots(1, 2);
    knots(1) = 0;
    knots(2) = 1;
    TColStd_Array1OfInteger mults(1, 2);
    mults(1) = mults(2) = 3;
    Handle(Geom_BSplineCurve) conic = new Geom_BSplineCurve(poles, weights, knots, mults, 2);
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(conic).Edge()).Wire();
}

LineEntity* Added(EntityList& drawing, const Vec3& a, const Vec3& b) {
    auto* line = new LineEntity(a, b);
    drawing.AddEntity(line);
    return line;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 11);
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    AppState state;
    gAppState = &state;
    EntityList drawing;
    gDrawing = &drawing;
    AcisStartModeller();

    // The conic blend (subtype 15): the bodies' curves and the apex curve run along x past the spine.
    auto* blend = new SurfaceEntity;
    blend->attributes.subtype = 15;
    blend->paramValues[6] = 0.001;
    for (LineEntity* input :
         {Added(drawing, StartAt(-1), StartAt(11)), Added(drawing, EndAt(-1), EndAt(11)),
          Added(drawing, Vec3{0, 0, 100 * kRho}, Vec3{10, 0, 100 * kRho}),
          Added(drawing, ApexAt(-1), ApexAt(11)), Added(drawing, Vec3{0, 1, 1}, Vec3{10, 1, 1})})
        CreateLink(input, blend, 18, 0, 0);
    drawing.AddEntity(blend);

    const Handle(Geom_Curve) bareCurves[3] = {new Geom_Line(Pnt(StartAt(0)), gp_Dir(1, 0, 0)),
                                              new Geom_Line(Pnt(EndAt(0)), gp_Dir(1, 0, 0)),
                                              new Geom_Line(Pnt(ApexAt(0)), gp_Dir(1, 0, 0))};
    int made = 0, bareFaces = 0;
    TopoDS_Shape bareSkin;
    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            if (blend->Regenerate() == 1 && blend->body)
                ++made;
        },
        [&] {
            BRepOffsetAPI_ThruSections thru(Standard_False, Standard_False, 1e-6);
            thru.CheckCompatibility(Standard_False);
            thru.SetParType(Approx_Centripetal);
            for (int k = 0; k <= kSteps; ++k)
                thru.AddWire(BareConic(bareCurves, 10.0 * k / kSteps));
            thru.Build();
            bareSkin = thru.IsDone() ? thru.Shape() : TopoDS_Shape();
        });
    for (TopExp_Explorer face(bareSkin, TopAbs_FACE); face.More(); face.Next())
        ++bareFaces;
    SectionSet set{};
    DecomposeEntityCurves(blend, &set);
    const int sections = set.count;
    FreeSections(&set);
    ENTITY_LIST faces;
    if (blend->body)
        api_get_faces(blend->body, faces);
    // Both sides skin the same number of sections into the same number of faces.
    std::printf("%d sections in the family (bare %d), %d of %d rebuilds made, faces %d (bare %d)\n", sections,
                kSteps + 1, made, runs + 1, faces.count(), bareFaces);
    const bool same =
        made == runs + 1 && sections == kSteps + 1 && faces.count() == bareFaces && bareFaces > 0;
    const bool fast = bench::ReportGoal("a 50-step conic blend, sections and skin", timings, kGoal);

    // A nose of six curves from one point, not round: the ring's sections are placed until the net follows
    // them.
    DynArray ring;
    for (int i = 0; i < 6; ++i) {
        const double a = 2 * kPi * i / 6;
        std::vector<Vec3> points;
        for (int k = 0; k <= 12; ++k) {
            const double s = k / 12.0, r = std::sqrt(s) * (1 + 0.3 * std::cos(2 * a));
            points.push_back(Vec3{6 * s, r * std::cos(a), 0.8 * r * std::sin(a)});
        }
        BSplineEntity* curve = nullptr;
        MakeBSplineThroughPoints(points.data(), int32_t(points.size()), 1, &curve);
        drawing.AddEntity(curve);
        ring.Append(curve);
    }
    ring.Append(ring.At(0));
    RingSectionState record{};
    int16_t built = 0;
    const double ringTime = bench::Median(1, [&] {
        SurfaceEntity surface;
        built = MakeRingSectionSurface(&ring, &surface, &record);
    });
    std::printf("the six-curve nose: net %s through %d sections in %.1f ms; goal: fewer than 199\n",
                built ? "made" : "not made", int(record.count), 1e3 * ringTime);

    drawing.Clear(true);
    AcisStopModeller();
    gDrawing = nullptr;
    gAppState = nullptr;
    const bool met = same && fast && built && record.count < 199;
    return met ? 0 : 1;
}
