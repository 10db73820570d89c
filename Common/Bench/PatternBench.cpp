// Patterns: a 10 x 10 pattern of a hole's face on a plate, and a 100-copy pattern of a whole body, against
// the engine's own cut and fuse of the same transformed tools with the same shape; and the whole feature
// rebuild (the pattern and its pass through the temporary file) against the same bare boolean, also for a
// 10 x 10 linear pattern of a whole 1-inch cube as the pattern command records it.
#include "BenchSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"

#include "Kernel/Api.h"
#include "Kernel/Patterns.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Trsf.hxx>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>

namespace {

constexpr int kSide = 10;
constexpr double kHolePitch = 10.0;
constexpr double kHoleRadius = 1.0;
constexpr double kThickness = 2.0;
constexpr double kPegPitch = 1.0;
constexpr double kPegRadius = 0.6;
// No goal was set when the benchmark came: the 1.5 most of the others aim at.
constexpr double kGoal = 1.5;
constexpr double kCubePitch = 2.0;
constexpr double kCubeGoal = 1.3;

// The tools moved to every place of a side x side grid of the pitch but the first (the seed's own).
TopTools_ListOfShape MovedTools(const TopoDS_Shape& tool, double pitch) {
    TopTools_ListOfShape tools;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            if (i == 0 && j == 0)
                continue;
            gp_Trsf move;
            move.SetTranslation(gp_Vec(i * pitch, j * pitch, 0));
            tools.Append(tool.Moved(TopLoc_Location(move)));
        }
    return tools;
}

TopoDS_Shape BareHole() {
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(5, 5, 0), gp::DZ()), kHoleRadius, kThickness).Shape();
}

TopoDS_Shape BarePlateWithHole() {
    const TopoDS_Shape plate =
        BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), kSide * kHolePitch, kSide * kHolePitch, kThickness).Shape();
    return BRepAlgoAPI_Cut(plate, BareHole()).Shape();
}

TopoDS_Shape BarePeg() {
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, 0), gp::DZ()), kPegRadius, 1).Shape();
}

// The cuboid is made about the origin: the hole is drilled where the plate moved to the bare one's place
// has it, at (5, 5), so that the pattern's copies fall on the plate as the bare tools do.
BODY* OurPlateWithHole() {
    BODY* plate = nullptr;
    BODY* hole = nullptr;
    const double side = kSide * kHolePitch;
    if (!api_make_cuboid(side, side, kThickness, plate).ok() ||
        !api_solid_cylinder_cone(SPAposition(5 - side / 2, 5 - side / 2, -kThickness / 2),
                                 SPAposition(5 - side / 2, 5 - side / 2, kThickness / 2), kHoleRadius,
                                 kHoleRadius, kHoleRadius, nullptr, hole)
             .ok() ||
        !api_subtract(hole, plate).ok())
        std::abort();
    api_apply_transf(plate, translate_transf(SPAvector(side / 2, side / 2, kThickness / 2)));
    api_change_body_trans(plate, nullptr, 0);
    return plate;
}

BODY* OurPeg() {
    BODY* peg = nullptr;
    if (!api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 1), kPegRadius, kPegRadius,
                                 kPegRadius, nullptr, peg)
             .ok())
        std::abort();
    return peg;
}

TopoDS_Shape BareCube() {
    return BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 1, 1, 1).Shape();
}

// The cuboid is made about the origin: moved to the bare cube's place.
BODY* OurCube() {
    BODY* cube = nullptr;
    if (!api_make_cuboid(1, 1, 1, cube).ok())
        std::abort();
    api_apply_transf(cube, translate_transf(SPAvector(0.5, 0.5, 0.5)));
    api_change_body_trans(cube, nullptr, 0);
    return cube;
}

FACE* HoleFace(BODY* plate) {
    ENTITY_LIST faces;
    api_get_faces(plate, faces);
    for (int i = 0; i < faces.count(); ++i)
        if (static_cast<FACE*>(faces[i])->geometry()->identity(2) == CONE_TYPE)
            return static_cast<FACE*>(faces[i]);
    std::abort();
}

// The grid pattern applied to a copy of the seed (to its hole face when asked); the copy is deleted. The
// faces of the body made.
int OurPattern(BODY* seed, double pitch, bool hole) {
    BODY* copy = nullptr;
    pattern* pat = nullptr;
    ENTITY_LIST made;
    if (!api_copy_body(seed, copy).ok() ||
        !api_pattern_create_linear(pat, SPAvector(pitch, 0, 0), kSide, SPAvector(0, pitch, 0), kSide,
                                   SPAvector(), 1)
             .ok() ||
        !api_pattern_apply_to_entity(hole ? static_cast<ENTITY*>(HoleFace(copy)) : copy, pat, 0, made).ok())
        std::abort();
    api_pattern_destroy(pat);
    ENTITY_LIST faces;
    api_get_faces(copy, faces);
    api_del_entity(copy);
    return faces.count();
}

// The faces of the shape made.
int Bare(bool cut, const TopoDS_Shape& seed, const TopTools_ListOfShape& tools) {
    TopTools_ListOfShape args;
    args.Append(seed);
    TopoDS_Shape result;
    if (cut) {
        BRepAlgoAPI_Cut algo;
        algo.SetArguments(args);
        algo.SetTools(tools);
        algo.Build();
        result = algo.Shape();
    } else {
        BRepAlgoAPI_Fuse algo;
        algo.SetArguments(args);
        algo.SetTools(tools);
        algo.Build();
        result = algo.Shape();
    }
    if (result.IsNull())
        std::abort();
    int faces = 0;
    for (TopExp_Explorer f(result, TopAbs_FACE); f.More(); f.Next())
        ++faces;
    return faces;
}

// The pattern feature's rebuild through the solid regeneration: seed, pattern and the file pass. With
// `recorded` the feature holds what the pattern command stores: its directions as long as the spacings and
// the Ctrl flag 0.
bool CompareFeature(BODY* seedBody, double pitch, bool hole, const TopoDS_Shape& bareSeed,
                    const TopTools_ListOfShape& tools, const char* name, int runs, double goal = kGoal,
                    bool recorded = false) {
    SolidEntity seed, feature;
    AcisAttachBody(&seed, seedBody, 1);
    feature.attributes.subtype = 57;
    feature.optionWords[0] = kSide;
    feature.optionWords[1] = kSide;
    feature.optionWords[2] = 1;
    feature.paramValues[0] = pitch;
    feature.paramValues[1] = pitch;
    feature.xAxis = Vec3{recorded ? pitch : 1, 0, 0};
    feature.yAxis = Vec3{0, recorded ? pitch : 1, 0};
    if (recorded) {
        feature.paramValues[2] = pitch;
        feature.optionWords[3] = 0;
    }
    feature.refId1 = hole ? AcisGetId(HoleFace(seedBody)) : -1;
    CreateLink(&seed, &feature, 130, 1, kLinkDependent);
    int bareFaces = 0;
    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            if (RegenerateFeature(&feature) != 1)
                std::abort();
        },
        [&] { bareFaces = Bare(hole, bareSeed, tools); });
    ENTITY_LIST faces;
    if (BODY* body = static_cast<BODY*>(AcisGetEntity(&feature)))
        api_get_faces(body, faces);
    const bool same = bench::SameCount((std::string(name) + ", faces").c_str(), faces.count(), bareFaces);
    const bool met = bench::ReportGoal(name, timings, goal);
    UnlinkPair(&seed, &feature);
    return met && same;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 3);
    if (!api_start_modeller(0).ok())
        return 1;
    const TopoDS_Shape barePlate = BarePlateWithHole();
    const TopTools_ListOfShape holeTools = MovedTools(BareHole(), kHolePitch);
    const TopoDS_Shape barePeg = BarePeg();
    const TopTools_ListOfShape pegTools = MovedTools(barePeg, kPegPitch);

    bool met = true;
    int ourFaces = 0, bareFaces = 0;
    BODY* plate = OurPlateWithHole();
    const bench::Timings holes = bench::Interleaved(
        runs, [&] { ourFaces = OurPattern(plate, kHolePitch, true); },
        [&] { bareFaces = Bare(true, barePlate, holeTools); });
    met = bench::SameCount("10 x 10 pattern of a hole face, faces", ourFaces, bareFaces) && met;
    met = bench::ReportGoal("10 x 10 pattern of a hole face on a plate", holes, kGoal) && met;
    BODY* peg = OurPeg();
    const bench::Timings pegs = bench::Interleaved(
        runs, [&] { ourFaces = OurPattern(peg, kPegPitch, false); },
        [&] { bareFaces = Bare(false, barePeg, pegTools); });
    met = bench::SameCount("100-copy body pattern, faces", ourFaces, bareFaces) && met;
    met = bench::ReportGoal("100-copy body pattern", pegs, kGoal) && met;

    met =
        CompareFeature(plate, kHolePitch, true, barePlate, holeTools, "hole pattern feature rebuilt", runs) &&
        met;
    met =
        CompareFeature(peg, kPegPitch, false, barePeg, pegTools, "body pattern feature rebuilt", runs) && met;
    const TopoDS_Shape bareCube = BareCube();
    met =
        CompareFeature(OurCube(), kCubePitch, false, bareCube, MovedTools(bareCube, kCubePitch),
                       "10 x 10 pattern of a whole cube as the command records it", runs, kCubeGoal, true) &&
        met;
    api_stop_modeller();
    return met ? 0 : 1;
}
