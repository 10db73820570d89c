// A mate regenerated on a part of some 2,000 faces (a plate drilled with a grid of holes): the assembly
// constraint's copy, centroid, turn and move of the part, against the engine's own copy, volume
// integration for the centroid and one transform of the same shape.
#include "BenchSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Foundation/DynArray.h"
#include "Model/EntityLink.h"
#include "Solids/AssemblyConstraint.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Trsf.hxx>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kCells = 45; // 2,025 holes, one wall face each, and the plate's six faces
constexpr double kPitch = 1.0;
constexpr double kHole = 0.3;
constexpr double kThickness = 1.0;
constexpr double kSide = kCells * kPitch;
// No goal was set when the benchmark came: the 1.5 most of the others aim at.
constexpr double kGoal = 1.5;

double CellX(int c) {
    return (c + 0.5) * kPitch - kSide / 2;
}

BODY* OurPart() {
    BODY* plate = nullptr;
    if (!api_make_cuboid(kSide, kSide, kThickness, plate).ok())
        std::abort();
    BODY* holes = nullptr;
    for (int r = 0; r < kCells; ++r)
        for (int c = 0; c < kCells; ++c) {
            BODY* tool = nullptr;
            if (!api_solid_cylinder_cone(SPAposition(CellX(c), CellX(r), -kThickness),
                                         SPAposition(CellX(c), CellX(r), 2 * kThickness), kHole, kHole, kHole,
                                         nullptr, tool)
                     .ok())
                std::abort();
            if (!holes)
                holes = tool;
            else if (!api_combine_body(tool, holes).ok())
                std::abort();
        }
    if (!api_subtract(holes, plate).ok())
        std::abort();
    return plate;
}

TopoDS_Shape BarePart() {
    TopoDS_Compound holes;
    BRep_Builder builder;
    builder.MakeCompound(holes);
    for (int r = 0; r < kCells; ++r)
        for (int c = 0; c < kCells; ++c)
            builder.Add(holes,
                        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(CellX(c), CellX(r), -kThickness), gp::DZ()),
                                                 kHole, 3 * kThickness)
                            .Shape());
    const TopoDS_Shape plate =
        BRepPrimAPI_MakeBox(gp_Pnt(-kSide / 2, -kSide / 2, -kThickness / 2), kSide, kSide, kThickness)
            .Shape();
    return BRepAlgoAPI_Cut(plate, holes).Shape();
}

// The id of the entity's planar face whose normal at its middle is the direction.
int32_t FaceFacing(SolidEntity* solid, const Vec3& direction) {
    DynArray ids(sizeof(int32_t), 10);
    AcisCollectIds(solid, kIdFaces, &ids);
    for (int i = 0; i < ids.GetCount(); ++i) {
        const int32_t id = *static_cast<const int32_t*>(ids.At(i));
        Vec3 point, normal;
        if (AcisEvalEntityFace(solid, id, 1000.5, 1000.5, point, normal) && Dot(normal, direction) > 0.9999)
            return id;
    }
    std::abort();
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    if (!api_start_modeller(0).ok())
        return 1;
    // The drilled plate is the moving part; a block is the fixed one. The plate's side is mated onto the
    // block's top, so the placement turns the part as well as moving it.
    SolidEntity moving, fixed;
    AcisAttachBody(&moving, OurPart(), 1);
    BODY* block = nullptr;
    if (!api_make_cuboid(4, 4, 4, block).ok())
        return 1;
    AcisAttachBody(&fixed, block, 1);
    AssemblyConstraint mate;
    mate.SetKind(kConstraintMate);
    CreateLink(&moving, &mate, kLinkConstraint, 0, kLinkOwned);
    CreateLink(&fixed, &mate, kLinkConstraint, 0, kLinkDependent);
    mate.SetFirstReference(FaceFacing(&moving, Vec3{1, 0, 0}), 1000.5, 1000.5);
    mate.SetSecondReference(FaceFacing(&fixed, Vec3{0, 0, 1}), 1000.5, 1000.5);
    mate.SetOffset(0.5);

    const TopoDS_Shape bare = BarePart();
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(bare, TopAbs_FACE, faces);
    std::printf("part of %d faces\n", faces.Extent());

    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            if (mate.Recompute() != 1)
                std::abort();
        },
        [&] {
            const TopoDS_Shape copy = BRepBuilderAPI_Copy(bare).Shape();
            GProp_GProps props;
            BRepGProp::VolumeProperties(copy, props, 0.001);
            gp_Trsf turn;
            turn.SetRotation(gp_Ax1(props.CentreOfMass(), gp::DY()), -M_PI / 2);
            gp_Trsf move;
            move.SetTranslation(gp_Vec(1, 2, 3));
            const TopoDS_Shape placed = BRepBuilderAPI_Transform(copy, move * turn, false).Shape();
            if (placed.IsNull())
                std::abort();
        });
    const bool met = bench::ReportGoal("mate regenerated on the drilled plate", timings, kGoal);
    // Detach the kernel bodies before the entities go, as the drawing does.
    mate.DetachLinks(false, false);
    return met ? 0 : 1;
}
