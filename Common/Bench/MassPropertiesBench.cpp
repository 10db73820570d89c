// Mass properties of a part of some 500 curved and flat faces: the kernel layer's full mass properties of
// a solid entity against the engine's own volume integration with its principal properties, at a relative
// accuracy of 0.001, on the same part.
#include "BenchSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Compound.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A plate with a grid of holes, each ringed by a half-sunk torus as a rounded lip: the walls of the holes,
// the lips and the plate's sides make some 500 faces, most of them curved as blends are.
constexpr int kCells = 13;
constexpr double kPitch = 3.0;
constexpr double kHole = 0.6;
constexpr double kLipMajor = 1.0;
constexpr double kLipMinor = 0.3;
constexpr double kThickness = 2.0;

SPAposition CellCentre(int r, int c) {
    return SPAposition((c - (kCells - 1) / 2.0) * kPitch, (r - (kCells - 1) / 2.0) * kPitch, 0);
}

// All the cells' tools of one kind as one body, so that one boolean applies them.
BODY* Tools(bool lips) {
    BODY* all = nullptr;
    for (int r = 0; r < kCells; ++r)
        for (int c = 0; c < kCells; ++c) {
            const SPAposition centre = CellCentre(r, c);
            BODY* tool = nullptr;
            const outcome made =
                lips ? api_solid_torus(centre + SPAvector(0, 0, kThickness / 2), kLipMajor, kLipMinor, tool)
                     : api_solid_cylinder_cone(centre + SPAvector(0, 0, -kThickness),
                                               centre + SPAvector(0, 0, kThickness), kHole, kHole, kHole,
                                               nullptr, tool);
            if (!made.ok())
                std::abort();
            if (!all)
                all = tool;
            else if (!api_combine_body(tool, all).ok())
                std::abort();
        }
    return all;
}

BODY* OurPart() {
    BODY* plate = nullptr;
    if (!api_make_cuboid(kCells * kPitch, kCells * kPitch, kThickness, plate).ok() ||
        !api_unite(Tools(true), plate).ok() || !api_subtract(Tools(false), plate).ok())
        std::abort();
    return plate;
}

TopoDS_Shape BareTools(bool lips) {
    TopoDS_Compound all;
    BRep_Builder builder;
    builder.MakeCompound(all);
    for (int r = 0; r < kCells; ++r)
        for (int c = 0; c < kCells; ++c) {
            const SPAposition p = CellCentre(r, c);
            if (lips)
                builder.Add(all, BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(p.x(), p.y(), kThickness / 2), gp::DZ()),
                                                       kLipMajor, kLipMinor)
                                     .Shape());
            else
                builder.Add(all, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(p.x(), p.y(), -kThickness), gp::DZ()),
                                                          kHole, 2 * kThickness)
                                     .Shape());
        }
    return all;
}

TopoDS_Shape BarePart() {
    const double half = kCells * kPitch / 2;
    TopoDS_Shape plate =
        BRepPrimAPI_MakeBox(gp_Pnt(-half, -half, -kThickness / 2), 2 * half, 2 * half, kThickness).Shape();
    plate = BRepAlgoAPI_Fuse(plate, BareTools(true)).Shape();
    return BRepAlgoAPI_Cut(plate, BareTools(false)).Shape();
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    if (!api_start_modeller(0).ok())
        return 1;
    SolidEntity solid;
    AcisAttachBody(&solid, OurPart(), 1);
    const TopoDS_Shape bare = BarePart();
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(bare, TopAbs_FACE, faces);
    std::printf("part of %d faces\n", faces.Extent());

    MassProperties ours{};
    const double oursTime = bench::Median(runs, [&] {
        if (!AcisGetMassProperties(&solid, &ours))
            std::abort();
    });
    double moments[3] = {0, 0, 0};
    GProp_GProps props;
    const double bareTime = bench::Median(runs, [&] {
        props = GProp_GProps();
        BRepGProp::VolumeProperties(bare, props, 0.001);
        props.PrincipalProperties().Moments(moments[0], moments[1], moments[2]);
    });
    std::printf("volume: ours %.6f, bare %.6f\n", ours.volume, props.Mass());
    bench::Report("mass properties of the part", oursTime, bareTime);
    return 0;
}
