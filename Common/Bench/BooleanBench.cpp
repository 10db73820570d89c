// Entity booleans and healing: unite, subtract and intersect of a plate with 100 and 400 cylinders
// (held by one tool solid), and the healing of 600 loose sheets into one body, against the engine's own
// boolean, and its sewing followed by its shape fixing, on the same shapes.
#include "BenchSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisSolBoolean.h"
#include "Foundation/DynArray.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"
#include "Kernel/Healing.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <ShapeFix_Shape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr double kPitch = 2.0;
constexpr double kRadius = 0.6;
constexpr double kThickness = 1.0;

int Side(int count) {
    return static_cast<int>(std::lround(std::sqrt(static_cast<double>(count))));
}

double Centre(int i, int side) {
    return (i - (side - 1) / 2.0) * kPitch;
}

BODY* OurPlate(int count) {
    const int side = Side(count);
    BODY* plate = nullptr;
    if (!api_make_cuboid(side * kPitch, side * kPitch, kThickness, plate).ok())
        std::abort();
    return plate;
}

BODY* OurCylinders(int count) {
    const int side = Side(count);
    BODY* all = nullptr;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            BODY* tool = nullptr;
            const SPAposition at(Centre(c, side), Centre(r, side), 0);
            if (!api_solid_cylinder_cone(at + SPAvector(0, 0, -kThickness), at + SPAvector(0, 0, kThickness),
                                         kRadius, kRadius, kRadius, nullptr, tool)
                     .ok())
                std::abort();
            if (!all)
                all = tool;
            else if (!api_combine_body(tool, all).ok())
                std::abort();
        }
    return all;
}

TopoDS_Shape BarePlate(int count) {
    const double half = Side(count) * kPitch / 2;
    return BRepPrimAPI_MakeBox(gp_Pnt(-half, -half, -kThickness / 2), 2 * half, 2 * half, kThickness).Shape();
}

TopoDS_Shape BareCylinders(int count) {
    const int side = Side(count);
    TopoDS_Compound all;
    BRep_Builder builder;
    builder.MakeCompound(all);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            builder.Add(all, BRepPrimAPI_MakeCylinder(
                                 gp_Ax2(gp_Pnt(Centre(c, side), Centre(r, side), -kThickness), gp::DZ()),
                                 kRadius, 2 * kThickness)
                                 .Shape());
    return all;
}

// 100 unit boxes apart, each as six loose faces: 600 sheets.
constexpr int kBoxes = 100;

void OurSheets(ENTITY_LIST& sheets) {
    for (int i = 0; i < kBoxes; ++i) {
        BODY* box = nullptr;
        if (!api_make_cuboid(1, 1, 1, box).ok())
            std::abort();
        api_apply_transf(box, translate_transf(SPAvector((i % 10) * 2.0, (i / 10) * 2.0, 0)));
        api_change_body_trans(box, nullptr, 0);
        ENTITY_LIST faces;
        api_get_faces(box, faces);
        for (int f = 0; f < faces.count(); ++f) {
            FACE* one[1] = {static_cast<FACE*>(faces[f])};
            BODY* sheet = nullptr;
            if (!api_sheet_from_ff(1, one, sheet).ok())
                std::abort();
            sheets.add(sheet);
        }
        api_del_entity(box);
    }
}

TopoDS_Shape BareSheets() {
    TopoDS_Compound all;
    BRep_Builder builder;
    builder.MakeCompound(all);
    for (int i = 0; i < kBoxes; ++i) {
        const TopoDS_Shape box =
            BRepPrimAPI_MakeBox(gp_Pnt((i % 10) * 2.0 - 0.5, (i / 10) * 2.0 - 0.5, -0.5), 1, 1, 1).Shape();
        // Each face copied on its own, as our sheets are: faces of one box share their edges, and the
        // engine would have nothing left to sew.
        for (TopExp_Explorer ex(box, TopAbs_FACE); ex.More(); ex.Next())
            builder.Add(all, BRepBuilderAPI_Copy(ex.Current()).Shape());
    }
    return all;
}

enum class Op { Unite, Subtract, Intersect };

void CompareBoolean(Op op, int count, int runs) {
    SolidEntity plate, tools;
    AcisAttachBody(&plate, OurPlate(count), 1);
    AcisAttachBody(&tools, OurCylinders(count), 1);
    const TopoDS_Shape barePlate = BarePlate(count), bareTools = BareCylinders(count);
    DynArray list;
    list.Append(&tools);
    const auto [ours, bare] = bench::MedianPair(
        runs,
        [&] {
            SolidEntity result;
            const int16_t made = op == Op::Unite      ? AcisUniteBodies(&plate, &list, &result)
                                 : op == Op::Subtract ? AcisSubtractEntities(&plate, &list, &result)
                                                      : AcisIntersectBodies(&plate, &tools, &result, 0);
            if (made != 1)
                std::abort();
        },
        [&] {
            TopoDS_Shape made = op == Op::Unite      ? BRepAlgoAPI_Fuse(barePlate, bareTools).Shape()
                                : op == Op::Subtract ? BRepAlgoAPI_Cut(barePlate, bareTools).Shape()
                                                     : BRepAlgoAPI_Common(barePlate, bareTools).Shape();
            if (made.IsNull())
                std::abort();
        });
    const char* name = op == Op::Unite ? "unite" : op == Op::Subtract ? "subtract" : "intersect";
    bench::Report((std::string(name) + " plate with " + std::to_string(count) + " cylinders").c_str(), ours,
                  bare);
}

void CompareHealing(int runs) {
    const TopoDS_Shape bare = BareSheets();
    // Healing joins copies of the sheets: the same sheets serve every run.
    ENTITY_LIST sheets;
    OurSheets(sheets);
    const auto [ours, engine] = bench::MedianPair(
        runs,
        [&] {
            ENTITY_LIST input, result;
            input.add(sheets);
            HealOptions options;
            options.stitchTolerance = 0.01;
            options.geometryTolerance = 0.03;
            if (AcisHealToSingleBody(input, result, &options) == 0)
                std::abort();
            api_del_entity(result[0]);
        },
        [&] {
            BRepBuilderAPI_Sewing sew(0.001);
            sew.SetMaxTolerance(0.01);
            sew.Add(bare);
            sew.Perform();
            // The tolerances healing gives the engine's fixing: its precision, and the geometry tolerance as
            // the largest it may give an edge.
            ShapeFix_Shape fix(sew.SewedShape());
            fix.SetPrecision(1e-5);
            fix.SetMaxTolerance(0.03);
            fix.Perform();
            if (fix.Shape().IsNull())
                std::abort();
        });
    bench::Report("heal 600 sheets", ours, engine);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 3);
    if (!api_start_modeller(0).ok())
        return 1;
    // A second argument "heal" runs only the healing comparison.
    if (argc < 3 || std::string(argv[2]) != "heal")
        for (int count : {100, 400})
            for (Op op : {Op::Unite, Op::Subtract, Op::Intersect})
                CompareBoolean(op, count, runs);
    CompareHealing(runs);
    api_stop_modeller();
    return 0;
}
