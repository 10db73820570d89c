// The model explorer's object tree rebuilt for a selection of 1,350 cones with two features each (a part
// row, the cone and both features for every one), against one wireframe redraw of the same drawing into a
// canvas of the window's size: the tree follows every selection change, so its rebuild must cost less than
// the redraw that the change brings anyway. Prints both and their ratio.
#include "BenchSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Dialogs/ModelExplorer.h"
#include "Dialogs/ObjectTreePane.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingPasses.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "Views/ViewRecord.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kCones = 1350;
constexpr double kGoal = 1.0;
constexpr int kPerRow = 45;
constexpr int kWidth = 1024, kHeight = 768;

// A cone at the grid place, and two holes after it in its history, the top one showing the cone's body.
SolidEntity* AddHistory(int i, uint16_t layer) {
    auto* cone = new SolidEntity;
    cone->attributes.subtype = 160;
    const Vec3 base{3.0 * (i % kPerRow), 3.0 * (i / kPerRow), 0};
    cone->SetPoints(&base, 1);
    cone->paramValues[0] = 1;
    cone->paramValues[1] = 1;
    cone->paramValues[2] = 0.5;
    cone->paramValues[3] = 2;
    cone->SetLayer(layer);
    if (cone->Regenerate() <= 0)
        std::abort();
    gDrawing->AddEntity(cone);
    SolidEntity* previous = cone;
    for (int k = 0; k < 2; ++k) {
        auto* hole = new HoleSolid(212, 0);
        hole->SetLayer(layer);
        CreateLink(previous, hole, 55, 0, kLinkOwned);
        previous->attributes.ownerState = 1;
        gDrawing->AddEntity(hole);
        previous = hole;
    }
    AcisCopyEntityTo(cone, previous, 0);
    previous->UpdateExtents(3);
    previous->attributes.selected = 1;
    return previous;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int runs = bench::Runs(argc, argv, 7);
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    LoadStringTable();
    AppState state;
    gAppState = &state;
    state.currentWindow = 0;
    PreferencesManager prefs;
    gPrefsManager = &prefs;
    gLayers = new LayerTree(true);
    const String layerName(u"Cones");
    const uint16_t layer = gLayers->CreateLayer(&layerName, kRootLayer, false);
    EntityList drawing;
    gDrawing = &drawing;
    SelectionSet selection(kCones, 10);
    gSelection = &selection;
    SYS_InitDialogClasses();
    SYS_RegisterWindowClasses();
    SYS_CreateFrameWindow();
    if (AcisStartModeller() != 1)
        std::abort();

    for (int i = 0; i < kCones; ++i) {
        PickRecord pick;
        pick.entity = AddHistory(i, layer);
        pick.redrawOnAdd = 0;
        selection.records[static_cast<size_t>(selection.recordCount++)] = pick;
    }

    ViewRecord view;
    view.SetScreenRect(0, 0, kWidth - 1, kHeight - 1);
    view.SetCamera(Vec3{67, 45, 100}, Vec3{67, 45, 0}, Vec3{0, 1, 0});
    view.SetViewWindow(Vec3{-70, -50, -1000}, Vec3{70, 50, 1000});
    gCurrentView = &view;
    SysDC* dc = SYS_CreateMemoryContext(kWidth, kHeight);

    // The explorer made, its object tree the page to show; the rebuild is what a selection change runs.
    ModelExplorerCommand(-6, 0);
    if (!gObjectTreePane)
        std::abort();
    gObjectTreePane->Rebuild(0);
    const int rows = gObjectTreePane->List()->Root().Count();
    std::printf("roots listed: %d of %d selected\n", rows, kCones);
    // Against what a redraw of the window draws: the unselected entities, then the selected ones on top.
    const bench::Timings timings = bench::Interleaved(
        runs, [&] { gObjectTreePane->Rebuild(0); },
        [&] {
            DrawingContextScope scope(dc);
            if (DrawEntities(4))
                DrawEntities(5);
        });
    const bool met =
        bench::ReportGoal("Object tree rebuild for 1,350 cones with two features each, against one redraw",
                          timings, kGoal) &&
        rows == kCones;

    ModelExplorerCommand(0, 0);
    SYS_DeleteMemoryContext(dc);
    gCurrentView = nullptr;
    drawing.Clear(true);
    AcisStopModeller();
    gSelection = nullptr;
    delete gLayers;
    gLayers = nullptr;
    SYS_DestroyFrameWindow();
    UnloadStringTable();
    return met ? 0 : 1;
}
