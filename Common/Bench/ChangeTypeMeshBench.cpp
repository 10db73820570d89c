// Change Type of 50 cones into meshes, the Mesh Parameters dialog answered once and its values kept for
// the rest, against the engine's own mesher called directly on the same 50 cones with the same tolerances.
// The cones are kept, so each is meshed twice on both sides: once for its mesh and once more for its own
// display, each time from a clean shape, as the kernel layer leaves no triangles on a body it has faceted.
#include "BenchSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Foundation/DynArray.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Solids/SolidEntity.h"
#include "Tools/ChangeType.h"
#include "UserIo/DialogBase.h"
#include "UserIo/UndoList.h"
#include "Views/FacetSettings.h"

#include "Kernel/Api.h"

#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepTools.hxx>
#include <Bnd_Box.hxx>
#include <gp_Ax2.hxx>

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kCones = 50;
constexpr double kGoal = 1.2;

// The deflection the default refinement gives a body: 0.002 of its box's diagonal.
double DefaultDeflection(const TopoDS_Shape& shape) {
    Bnd_Box box;
    BRepBndLib::Add(shape, box, Standard_False);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    return 0.002 * std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) + (z1 - z0) * (z1 - z0));
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int runs = bench::Runs(argc, argv, 5);
    // The program's own resources, as the program finds them: a cursor whose image is missing is looked
    // for on disk again at every faceting.
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    AppState state;
    gAppState = &state;
    gLayers = new LayerTree(true);
    UndoList undo;
    gUndoList = &undo;
    EntityList drawing;
    gDrawing = &drawing;
    SelectionSet selection;
    gSelection = &selection;
    SYS_InitDialogClasses();
    SYS_RegisterWindowClasses();
    SYS_CreateFrameWindow();
    AcisStartModeller();

    DynArray cones;
    std::vector<TopoDS_Shape> engine;
    for (int i = 0; i < kCones; ++i) {
        BODY* cone = nullptr;
        const double x = 3.0 * (i % 10), y = 3.0 * (i / 10);
        if (!api_solid_cylinder_cone(SPAposition(x, y, 0), SPAposition(x, y, 2), 1, 1, 0.5, nullptr, cone)
                 .ok())
            return 1;
        auto* solid = new SolidEntity;
        if (AcisAttachBody(solid, cone, 0) != 1)
            return 1;
        drawing.AddEntity(solid);
        cones.Append(solid);
        engine.push_back(BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(x, y, 0), gp::DZ()), 1.0, 0.5, 2.0).Shape());
    }
    // The tolerances the dialog offers for the first cone are its own display tolerances; without its
    // triangulate setting the surface tolerance gives way to the default deflection.
    FacetSettings settings;
    int16_t grid = 0;
    static_cast<SolidEntity*>(cones.At(0))->FacetSettingsNow(settings, grid);
    const double deflection = DefaultDeflection(engine.front());
    const double normal = settings.normalTolerance > 0 ? std::min(settings.normalTolerance, 90.0) : 15.0;
    const double angle = normal * M_PI / 180;

    const bench::Timings timings = bench::Interleaved(
        runs,
        [&] {
            // OK to the Mesh Parameters dialog, Yes to keeping its values for the other 49.
            SYS_ScriptDialogAnswer(kIdOk);
            SYS_ScriptBoxAnswer(SysButtonYes);
            ConvertToMeshes(&cones, false);
            SYS_EndScriptedAnswers();
        },
        [&] {
            for (const TopoDS_Shape& shape : engine)
                for (int pass = 0; pass < 2; ++pass) {
                    BRepTools::Clean(shape);
                    BRepMesh_IncrementalMesh(shape, deflection, Standard_False, angle);
                }
        });
    const bool met = bench::ReportGoal("Change Type of 50 cones into meshes", timings, kGoal);
    undo.ClearAll();
    drawing.Clear(true);
    gDrawing = nullptr;
    gUndoList = nullptr;
    gSelection = nullptr;
    AcisStopModeller();
    gAppState = nullptr;
    return met ? 0 : 1;
}
