// Fifty parallel planes through a plate of some 200 faces (a block with a grid of round holes), sectioned
// as the plane-intersection command does it, section curves and their owners made, linked and recorded for
// undo in one group, against the engine's own section of the same shape by the same planes.
#include "BenchSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Platform/SysFolders.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceUtilsCommands.h"
#include "UserIo/UndoList.h"

#include "Kernel/Api.h"
#include "Kernel/KernelPrivate.h"

#include <BRepAlgoAPI_Section.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Pln.hxx>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kGoal = 1.3;
constexpr int kPlanes = 50;
// 14 x 14 holes: with the block's six sides and its holes' walls, some 200 faces.
constexpr int kCells = 14;
constexpr double kPitch = 2.0;
constexpr double kHole = 0.5;
constexpr double kThickness = 1.0;

BODY* Plate() {
    BODY* plate = nullptr;
    BODY* holes = nullptr;
    if (!api_make_cuboid(kCells * kPitch, kCells * kPitch, kThickness, plate).ok())
        std::abort();
    for (int r = 0; r < kCells; ++r)
        for (int c = 0; c < kCells; ++c) {
            const double x = (c - (kCells - 1) / 2.0) * kPitch, y = (r - (kCells - 1) / 2.0) * kPitch;
            BODY* hole = nullptr;
            if (!api_solid_cylinder_cone(SPAposition(x, y, -kThickness), SPAposition(x, y, kThickness), kHole,
                                         kHole, kHole, nullptr, hole)
                     .ok())
                std::abort();
            if (!holes)
                holes = hole;
            else if (!api_combine_body(hole, holes).ok())
                std::abort();
        }
    if (!api_subtract(holes, plate).ok())
        std::abort();
    return plate;
}

// The planes across the plate in x, each through the row of holes it meets at a slant of their centres.
double PlaneX(int i) {
    const double half = kCells * kPitch / 2;
    return -half + (i + 0.5) * (2 * half) / kPlanes;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 11);
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    AppState state;
    gAppState = &state;
    EntityList drawing;
    gDrawing = &drawing;
    UndoList undo;
    gUndoList = &undo;
    AcisStartModeller();

    auto* plate = new SolidEntity;
    plate->attributes.subtype = 16;
    AcisAttachBody(plate, Plate(), 1);
    drawing.AddEntity(plate);
    ENTITY_LIST faces;
    api_get_faces(plate->body, faces);
    DynArray planes, targets;
    targets.Append(plate);
    std::vector<gp_Pln> barePlanes;
    for (int i = 0; i < kPlanes; ++i) {
        auto* plane = new InfinitePlaneEntity;
        plane->attributes.subtype = 10;
        plane->normal = Vec3{1, 0, 0};
        const Vec3 origin{PlaneX(i), 0, 0};
        plane->SetPoints(&origin, 1);
        drawing.AddEntity(plane);
        planes.Append(plane);
        barePlanes.emplace_back(gp_Pnt(origin.x, 0, 0), gp_Dir(1, 0, 0));
    }
    const TopoDS_Shape& shape = ShapeOf(plate->body);

    long long ours = 0, bare = 0;
    const bench::Timings timings = bench::Interleaved(
        runs, [&] { ours = SectionWithPlanes(&planes, &targets, false); },
        [&] {
            bare = 0;
            for (const gp_Pln& plane : barePlanes) {
                BRepAlgoAPI_Section section(shape, plane, Standard_False);
                section.ComputePCurveOn1(Standard_True);
                section.Approximation(Standard_True);
                section.Build();
                for (TopExp_Explorer edge(section.Shape(), TopAbs_EDGE); edge.More(); edge.Next())
                    ++bare;
            }
        });
    std::printf("a plate of %d faces cut by %d planes\n", faces.count(), kPlanes);
    const bool same = bench::SameCount("section curves", ours, bare) && ours > 0;
    const bool fast = bench::ReportGoal("50 plane sections of a 200-face solid", timings, kGoal);

    undo.ClearAll();
    drawing.Clear(true);
    AcisStopModeller();
    gUndoList = nullptr;
    gDrawing = nullptr;
    gAppState = nullptr;
    return same && fast ? 0 : 1;
}
