// The interference check over 20 solids that all overlap one another (190 pairs): for every pair the
// kernel layer's intersection of two solid entities with its touch test, the face count of the common
// part and its mass properties, against the engine's own common of the two shapes and its volume
// integration, on the same shapes, with the same object and tool and the same integration as the kernel
// layer's.
//
// What the bare side leaves out, and the check cannot: it copies neither solid (the check must leave the
// selected solids as they were, so it works on copies that the common uses up), moves no tool into the
// blank's placement (our solids keep their placements), builds no section (the touch test that tells
// two solids that only touch from two apart, which the common alone cannot), and binds no handles to
// its result.
#include "BenchSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisSolBoolean.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <GProp_GProps.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kSolids = 20;
// No goal was set when the benchmark came: the 1.5 most of the others aim at.
constexpr double kGoal = 1.5;

// Solid i: a box for even i, an upright cylinder for odd i, each a little further along a diagonal, so
// that every pair overlaps and half the pairs meet curved faces.
gp_Pnt Corner(int i) {
    return gp_Pnt(0.07 * i, 0.05 * i, 0.03 * i);
}

BODY* OurSolid(int i) {
    const gp_Pnt p = Corner(i);
    BODY* body = nullptr;
    const outcome made = i % 2 == 0 ? api_make_cuboid(2, 2, 2, body)
                                    : api_solid_cylinder_cone(SPAposition(0, 0, -1), SPAposition(0, 0, 1), 1,
                                                              1, 1, nullptr, body);
    if (!made.ok() ||
        !api_apply_transf(body, translate_transf(SPAvector(p.X() + 1, p.Y() + 1, p.Z() + 1))).ok())
        std::abort();
    return body;
}

TopoDS_Shape BareSolid(int i) {
    const gp_Pnt p = Corner(i);
    if (i % 2 == 0)
        return BRepPrimAPI_MakeBox(p, 2, 2, 2).Shape();
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(p.X() + 1, p.Y() + 1, p.Z()), gp::DZ()), 1, 2).Shape();
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 3);
    if (!api_start_modeller(0).ok())
        return 1;
    std::vector<std::unique_ptr<SolidEntity>> solids;
    std::vector<TopoDS_Shape> shapes;
    for (int i = 0; i < kSolids; ++i) {
        solids.push_back(std::make_unique<SolidEntity>());
        AcisAttachBody(solids.back().get(), OurSolid(i), 1);
        shapes.push_back(BareSolid(i));
    }

    double oursTotal = 0, bareTotal = 0;
    int pairs = 0;
    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            oursTotal = 0;
            pairs = 0;
            for (int i = 0; i < kSolids; ++i)
                for (int j = i + 1; j < kSolids; ++j) {
                    SolidEntity common;
                    common.attributes.subtype = 202;
                    if (AcisIntersectBodies(solids[i].get(), solids[j].get(), &common, 0) != 1)
                        std::abort();
                    int32_t faces = 0, edges = 0;
                    AcisCountFacesAndEdges(&common, &faces, &edges);
                    MassProperties properties{};
                    if (faces == 0 || !AcisGetMassProperties(&common, &properties))
                        std::abort();
                    oursTotal += properties.volume;
                    ++pairs;
                }
        },
        [&] {
            bareTotal = 0;
            for (int i = 0; i < kSolids; ++i)
                for (int j = i + 1; j < kSolids; ++j) {
                    // The second solid is the blank, as in the check.
                    BRepAlgoAPI_Common common(shapes[j], shapes[i]);
                    if (!common.IsDone())
                        std::abort();
                    GProp_GProps props;
                    BRepGProp::VolumeProperties(common.Shape(), props);
                    bareTotal += props.Mass();
                }
        });
    std::printf("%d pairs, volumes %.4f and %.4f\n", pairs, oursTotal, bareTotal);
    // Every pair on both sides, with the same common volume.
    const bool same = pairs == kSolids * (kSolids - 1) / 2 &&
                      std::abs(oursTotal - bareTotal) <= 1e-6 * std::max(1.0, std::abs(bareTotal));
    const bool met = bench::ReportGoal("interference check of 20 solids", timings, kGoal);
    api_stop_modeller();
    return met && same ? 0 : 1;
}
