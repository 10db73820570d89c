// Kernel primitives: each solid made through the kernel layer (with its handles and history) against the
// engine's own primitive call for the same solid.
#include "BenchSupport.h"

#include "Kernel/Api.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Ax2.hxx>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Times two ways of building five kinds of solid and checks that both give the same number of
// faces. Each entry of the case table in main pairs a kernel-layer maker with an engine maker,
// both taking an index that shifts most solids along x. For each entry, main first builds one
// solid per side to compare faces, then hands the two batch loops to the interleaved timer. A
// failed build aborts the run, while a missed count or goal only turns the exit code to 1.
constexpr int kSolids = 1000;
// No goal was set when the benchmark came: the 1.5 most of the others aim at.
constexpr double kGoal = 1.5;

// Our call for solid i, which must succeed; the body is deleted again.
void Ours(const std::function<outcome(int, BODY*&)>& make) {
    for (int i = 0; i < kSolids; ++i) {
        BODY* body = nullptr;
        if (!make(i, body).ok())
            std::abort();
        // Deletion falls inside the timed loop, as does the release of the engine's temporary
        // shape in Bare, so both sides pay for making and freeing.
        api_del_entity(body);
    }
}

void Bare(const std::function<TopoDS_Shape(int)>& make) {
    for (int i = 0; i < kSolids; ++i)
        if (make(i).IsNull())
            std::abort();
}

// gp_Dir normalises its arguments, so the direction carries no length and the engine calls take
// the height 2 separately.
gp_Ax2 Axes(int i) {
    return gp_Ax2(gp_Pnt(3.0 * i, 1, 2), gp_Dir(0.2, 0.3, 1));
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    // The axis scaled to length 2, since our call takes two end points instead of a height: 2 /
    // sqrt(1.13) is about 1.881, giving roughly (0.376, 0.564, 1.881).
    const SPAvector up = (2.0 / std::sqrt(0.04 + 0.09 + 1)) * SPAvector(0.2, 0.3, 1);
    struct Case {
        const char* name;
        std::function<outcome(int, BODY*&)> ours;
        std::function<TopoDS_Shape(int)> bare;
    } cases[] = {
        {"cone",
         [&](int i, BODY*& b) {
             return api_solid_cylinder_cone(SPAposition(3.0 * i, 1, 2), SPAposition(3.0 * i, 1, 2) + up, 1, 1,
                                            0.5, nullptr, b);
         },
         [](int i) { return BRepPrimAPI_MakeCone(Axes(i), 1, 0.5, 2).Shape(); }},
        {"cylinder",
         [&](int i, BODY*& b) {
             // A top radius equal to the base radius of 1 makes the cone call produce a cylinder.
             return api_solid_cylinder_cone(SPAposition(3.0 * i, 1, 2), SPAposition(3.0 * i, 1, 2) + up, 1, 1,
                                            1, nullptr, b);
         },
         [](int i) { return BRepPrimAPI_MakeCylinder(Axes(i), 1, 2).Shape(); }},
        {"box", [](int, BODY*& b) { return api_make_cuboid(1, 2, 3, b); },
         [](int) { return BRepPrimAPI_MakeBox(gp_Pnt(-0.5, -1, -1.5), 1, 2, 3).Shape(); }},
        {"sphere", [](int i, BODY*& b) { return api_solid_sphere(SPAposition(3.0 * i, 0, 0), 1, b); },
         [](int i) { return BRepPrimAPI_MakeSphere(gp_Pnt(3.0 * i, 0, 0), 1).Shape(); }},
        {"torus", [](int i, BODY*& b) { return api_solid_torus(SPAposition(3.0 * i, 0, 0), 2, 0.5, b); },
         [](int i) {
             return BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(3.0 * i, 0, 0), gp::DZ()), 2, 0.5).Shape();
         }},
    };
    bool met = true;
    for (const Case& c : cases) {
        // The same solid on both sides: as many faces.
        BODY* body = nullptr;
        if (!c.ours(0, body).ok())
            std::abort();
        ENTITY_LIST faces;
        api_get_faces(body, faces);
        api_del_entity(body);
        int bareFaces = 0;
        for (TopExp_Explorer f(c.bare(0), TopAbs_FACE); f.More(); f.Next())
            ++bareFaces;
        const std::string name = std::string("1,000 of ") + c.name;
        // The check stands before "&& met" so that it still runs after an earlier failure; the
        // timing below is ordered likewise.
        met = bench::SameCount((name + ", faces of one").c_str(), faces.count(), bareFaces) && met;
        met = bench::ReportGoal(name.c_str(),
                                bench::Interleaved(
                                    runs, [&] { Ours(c.ours); }, [&] { Bare(c.bare); }),
                                kGoal) &&
              met;
    }
    return met ? 0 : 1;
}
