// Hidden lines of a part of some 200 faces: the kernel layer's precise computation against the engine's
// exact algorithm with its shape builder run directly, and the interactive one against the engine's
// polygonal algorithm on the same triangulation.
#include "BenchSupport.h"

#include "Kernel/Api.h"
#include "Kernel/HiddenLine.h"
#include "Kernel/PreciseHiddenLine.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <HLRAlgo_EdgeStatus.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <HLRBRep_PolyAlgo.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A plate drilled with a grid of holes: its sides and the walls of the holes make some 200 faces.
constexpr int kRows = 14;
// 14 by 14 holes give 196 walls, and the plate's own six faces bring the part to 202.
constexpr int kColumns = 14;
constexpr double kPitch = 2.0;
// Must stay below half of kPitch so that neighbouring holes never run into each other: 2.0 - 2 *
// 0.6 leaves 0.8 between them.
constexpr double kRadius = 0.6;
// No goal was set when the benchmark came: the 1.5 most of the others aim at.
constexpr double kGoal = 1.5;

// Base point of one drill, with the grid centred on the origin: for 14 columns x runs from (0 -
// 6.5) * 2 = -13 to +13. The z of -2 lets a drill 4 high reach from -2 to 2, past both faces of a
// plate lying between -1 and 1, so no drill face coincides with a plate face.
SPAposition HoleCentre(int r, int c) {
    return SPAposition((c - (kColumns - 1) / 2.0) * kPitch, (r - (kRows - 1) / 2.0) * kPitch, -2);
}

// The drill is the first argument of the subtraction and the plate the second, which holds the
// result for the next hole. The caller deletes the finished body with api_del_entity.
BODY* OurPart() {
    BODY* plate = nullptr;
    if (!api_make_cuboid(kColumns * kPitch, kRows * kPitch, 2, plate).ok())
        std::abort();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const SPAposition base = HoleCentre(r, c);
            BODY* drill = nullptr;
            if (!api_solid_cylinder_cone(base, base + SPAvector(0, 0, 4), kRadius, kRadius, kRadius, nullptr,
                                         drill)
                     .ok() ||
                !api_subtract(drill, plate).ok())
                std::abort();
        }
    }
    return plate;
}

// Drills the same grid hole by hole, as OurPart does, but here the cut takes the plate first and
// the tool second.
TopoDS_Shape BarePart() {
    TopoDS_Shape plate = BRepPrimAPI_MakeBox(gp_Pnt(-kColumns * kPitch / 2, -kRows * kPitch / 2, -1),
                                             kColumns * kPitch, kRows * kPitch, 2)
                             .Shape();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const SPAposition base = HoleCentre(r, c);
            const TopoDS_Shape drill =
                BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(base.x(), base.y(), base.z()), gp::DZ()), kRadius, 4)
                    .Shape();
            plate = BRepAlgoAPI_Cut(plate, drill).Shape();
        }
    }
    return plate;
}

const SPAposition kEye(30, -40, 25);
const SPAposition kTarget(0, 0, 0);

// A parallel projection whose axis points from the target back to the eye, here along (30, -40,
// 25). Its origin is fixed at the world origin, which matches kTarget only while that stays at
// zero; eye and target must differ, as gp_Dir rejects a zero vector.
HLRAlgo_Projector Projector() {
    const SPAvector sight = kEye - kTarget;
    return HLRAlgo_Projector(gp_Ax2(gp::Origin(), gp_Dir(sight.x(), sight.y(), sight.z())));
}

void OursPrecise(BODY* part) {
    ENTITY_LIST bodies, results;
    bodies.add(part);
    if (!api_phlv5_compute(bodies, nullptr, kEye, kTarget, 0, results, nullptr).ok() || results.count() == 0)
        std::abort();
    // Deleting the results belongs to the timed work and keeps them from piling up from run to
    // run.
    for (int i = 0; i < results.count(); ++i)
        api_del_entity(results[i]);
}

// The calls depend on their order: the shape and the projector must be in place before Update, and
// Hide must have run before the shape builder can tell visible edges from hidden ones.
void BarePrecise(const TopoDS_Shape& part) {
    Handle(HLRBRep_Algo) algo = new HLRBRep_Algo;
    algo->Add(part);
    algo->Projector(Projector());
    algo->Update();
    algo->Hide();
    HLRBRep_HLRToShape shapes(algo);
    // Each call builds its edges when asked, so all six are fetched: sharp edges, smooth edges and
    // outlines, visible and hidden. Only the visible sharp ones are checked, which a drilled plate
    // always has.
    const TopoDS_Shape all[] = {shapes.VCompound(),        shapes.HCompound(),
                                shapes.Rg1LineVCompound(), shapes.Rg1LineHCompound(),
                                shapes.OutLineVCompound(), shapes.OutLineHCompound()};
    if (all[0].IsNull())
        std::abort();
}

void OursInteractive(BODY* part) {
    ENTITY_LIST bodies, segments;
    bodies.add(part);
    if (!api_ihl_compute(bodies, nullptr, kEye, kTarget, 0, 0, 1, 1, 0, segments).ok() ||
        segments.count() == 0)
        std::abort();
}

// The same meshing of a copy as the kernel layer makes, then the polygonal algorithm.
void BareInteractive(const TopoDS_Shape& part) {
    // Geometry is copied but no triangulation, so every run meshes afresh; meshing the part itself
    // would leave its triangles on it and later runs would find them ready.
    const TopoDS_Shape copy = BRepBuilderAPI_Copy(part, Standard_True, Standard_False).Shape();
    Bnd_Box box;
    BRepBndLib::Add(copy, box);
    const double size = box.IsVoid() ? 1.0 : std::sqrt(box.SquareExtent());
    // The deflection follows the part's diagonal: about 39.7 for 28 x 28 x 2, so roughly 0.04,
    // with 0.2 radians as the angular limit. The mesh must exist before the polygonal algorithm,
    // which works from the triangles stored on the shape.
    BRepMesh_IncrementalMesh mesher(copy, 0.001 * size, Standard_False, 0.2);
    Handle(HLRBRep_PolyAlgo) algo = new HLRBRep_PolyAlgo;
    algo->Load(copy);
    algo->Projector(Projector());
    algo->Update();
    int pieces = 0;
    // The walk is part of the work measured: Hide finds the visible parts of the segment the loop
    // stands on, so stopping after Update would leave the hiding undone.
    for (algo->InitHide(); algo->MoreHide(); algo->NextHide()) {
        HLRAlgo_EdgeStatus status;
        TopoDS_Shape shape;
        Standard_Boolean reg1, regn, outline, internal;
        algo->Hide(status, shape, reg1, regn, outline, internal);
        ++pieces;
    }
    if (pieces == 0)
        std::abort();
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 5);
    BODY* ours = OurPart();
    const TopoDS_Shape bare = BarePart();
    int faces = 0;
    for (TopExp_Explorer e(bare, TopAbs_FACE); e.More(); e.Next())
        ++faces;
    std::printf("part of %d faces\n", faces);
    bool met = bench::ReportGoal("precise hidden lines",
                                 bench::Interleaved(
                                     runs, [&] { OursPrecise(ours); }, [&] { BarePrecise(bare); }),
                                 kGoal);
    // ReportGoal stands before met so that this comparison is run and printed even when the
    // precise one missed its goal.
    met = bench::ReportGoal("interactive hidden lines",
                            bench::Interleaved(
                                runs, [&] { OursInteractive(ours); }, [&] { BareInteractive(bare); }),
                            kGoal) &&
          met;
    api_del_entity(ours);
    return met ? 0 : 1;
}
