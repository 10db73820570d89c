// Entity booleans and healing. The subtraction and union of a plate and 64, 100 and 400 cylinder solids,
// each its own tool, regenerated as the Subtract and Unite commands leave them, against one boolean of the
// engine with the same tools in a list (goal: at most 1.2 times); the intersection of the plate with all
// the cylinders held by one tool solid against the engine's common of the same two shapes; and the
// healing of 600 loose sheets into one body, against the engine's sewing followed by its shape fixing.
#include "BenchSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "AcisGEI/AcisSolBoolean.h"
#include "Foundation/DynArray.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Platform/SysFolders.h"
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
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Compound.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

BODY* OurCylinder(int r, int c, int side) {
    BODY* tool = nullptr;
    const SPAposition at(Centre(c, side), Centre(r, side), 0);
    if (!api_solid_cylinder_cone(at + SPAvector(0, 0, -kThickness), at + SPAvector(0, 0, kThickness), kRadius,
                                 kRadius, kRadius, nullptr, tool)
             .ok())
        std::abort();
    return tool;
}

// Every cylinder in one body.
BODY* OurCylinders(int count) {
    const int side = Side(count);
    BODY* all = nullptr;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            BODY* tool = OurCylinder(r, c, side);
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

std::vector<TopoDS_Shape> BareCylinderList(int count) {
    const int side = Side(count);
    std::vector<TopoDS_Shape> all;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            all.push_back(BRepPrimAPI_MakeCylinder(
                              gp_Ax2(gp_Pnt(Centre(c, side), Centre(r, side), -kThickness), gp::DZ()),
                              kRadius, 2 * kThickness)
                              .Shape());
    return all;
}

TopoDS_Shape BareCylinders(int count) {
    TopoDS_Compound all;
    BRep_Builder builder;
    builder.MakeCompound(all);
    for (const TopoDS_Shape& cylinder : BareCylinderList(count))
        builder.Add(all, cylinder);
    return all;
}

int BareFaces(const TopoDS_Shape& shape) {
    int faces = 0;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next())
        ++faces;
    return faces;
}

int OurFaces(BODY* body) {
    ENTITY_LIST faces;
    if (body)
        api_get_faces(body, faces);
    return faces.count();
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

constexpr double kManyToolsGoal = 1.2;

// The union (subtype 200) or subtraction (201) of the plate and each cylinder as a solid of the drawing,
// rebuilt as the regeneration rebuilds what the Unite and Subtract commands make, against the engine's
// boolean of the plate with the cylinders as its list of tools. True when within the goal and alike.
bool CompareManyTools(bool unite, int count, int runs) {
    EntityList& drawing = *gDrawing;
    auto* plate = new SolidEntity;
    plate->attributes.subtype = 16;
    AcisAttachBody(plate, OurPlate(count), 1);
    drawing.AddEntity(plate);
    auto* combined = new SolidEntity;
    combined->attributes.subtype = unite ? 200 : 201;
    drawing.AddEntity(combined);
    const int kind = unite ? 49 : 50;
    CreateLink(plate, combined, kind, 0, 0);
    const int side = Side(count);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            auto* cylinder = new SolidEntity;
            cylinder->attributes.subtype = 16;
            AcisAttachBody(cylinder, OurCylinder(r, c, side), 1);
            drawing.AddEntity(cylinder);
            CreateLink(cylinder, combined, kind, 0, 0);
        }
    TopTools_ListOfShape barePlate, bareTools;
    barePlate.Append(BarePlate(count));
    for (const TopoDS_Shape& cylinder : BareCylinderList(count))
        bareTools.Append(cylinder);
    int made = 0;
    TopoDS_Shape bareResult;
    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            if (combined->Regenerate() > 0 && combined->body)
                ++made;
        },
        [&] {
            std::unique_ptr<BRepAlgoAPI_BooleanOperation> op;
            if (unite)
                op = std::make_unique<BRepAlgoAPI_Fuse>();
            else
                op = std::make_unique<BRepAlgoAPI_Cut>();
            op->SetArguments(barePlate);
            op->SetTools(bareTools);
            op->Build();
            bareResult = op->IsDone() ? op->Shape() : TopoDS_Shape();
        });
    const int ourFaces = OurFaces(combined->body), bareFaces = BareFaces(bareResult);
    std::printf("%d of %d rebuilds made, faces %d (bare %d)\n", made, runs + 1, ourFaces, bareFaces);
    const bool same = made == runs + 1 && ourFaces == bareFaces && bareFaces > 0;
    const std::string name = std::string(unite ? "unite" : "subtract") + " plate with " +
                             std::to_string(count) + " cylinder solids";
    const bool fast = bench::ReportGoal(name.c_str(), timings, kManyToolsGoal);
    drawing.Clear(true);
    return same && fast;
}

// The plate's intersection with one solid holding every cylinder: one boolean of two bodies on both sides.
void CompareIntersection(int count, int runs) {
    SolidEntity plate, tools;
    AcisAttachBody(&plate, OurPlate(count), 1);
    AcisAttachBody(&tools, OurCylinders(count), 1);
    const TopoDS_Shape barePlate = BarePlate(count), bareTools = BareCylinders(count);
    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            SolidEntity result;
            if (AcisIntersectBodies(&plate, &tools, &result, 0) != 1)
                std::abort();
        },
        [&] {
            if (BRepAlgoAPI_Common(barePlate, bareTools).Shape().IsNull())
                std::abort();
        });
    bench::Report(("intersect plate with " + std::to_string(count) + " cylinders in one solid").c_str(),
                  timings.oursMedian, timings.bareMedian);
}

void CompareHealing(int runs) {
    const TopoDS_Shape bare = BareSheets();
    // Healing joins copies of the sheets: the same sheets serve every run.
    ENTITY_LIST sheets;
    OurSheets(sheets);
    const bench::Timings timings = bench::Interleaved(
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
    bench::Report("heal 600 sheets", timings.oursMedian, timings.bareMedian);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    AppState state;
    gAppState = &state;
    EntityList drawing;
    gDrawing = &drawing;
    if (!AcisStartModeller())
        return 1;
    bool met = true;
    // A second argument "heal" runs only the healing comparison.
    if (argc < 3 || std::string(argv[2]) != "heal")
        for (int count : {64, 100, 400}) {
            for (bool unite : {false, true})
                met = CompareManyTools(unite, count, runs) && met;
            CompareIntersection(count, runs);
        }
    CompareHealing(runs);
    drawing.Clear(true);
    AcisStopModeller();
    gDrawing = nullptr;
    gAppState = nullptr;
    return met ? 0 : 1;
}
