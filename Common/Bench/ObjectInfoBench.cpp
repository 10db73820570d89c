// The Object Info dialog refilled for a select-all of 20,000 lines, against one redraw of the same
// drawing into a canvas of the window's size: the dialog follows every selection change, so its
// refill must cost less than the redraw that the change brings anyway. Prints both and their ratio.
#include "BenchSupport.h"

#include "Curves/LineEntity.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingPasses.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFrame.h"
#include "Views/ViewRecord.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr int kLines = 20000;
constexpr int kWidth = 1024, kHeight = 768;
constexpr double kGoal = 1.0;

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int runs = bench::Runs(argc, argv, 7);
    AppState state;
    gAppState = &state;
    PreferencesManager prefs;
    gPrefsManager = &prefs;
    gLayers = new LayerTree(true);
    EntityList drawing;
    gDrawing = &drawing;
    SYS_InitDialogClasses();
    SYS_RegisterWindowClasses();
    SYS_CreateFrameWindow();

    // A grid of short lines, every one selected as a select-all leaves them.
    SelectionSet selection(kLines, 10);
    for (int i = 0; i < kLines; ++i) {
        const double x = i % 200, y = i / 200;
        const Vec3 ends[2] = {Vec3{x, y, 0}, Vec3{x + 0.8, y + 0.5, 0}};
        LineEntity* line = MakeLineEntity(ends, 2);
        line->attributes.selected = 1;
        PickRecord pick;
        pick.entity = line;
        pick.redrawOnAdd = 0;
        selection.records[static_cast<size_t>(selection.recordCount++)] = pick;
    }

    ViewRecord view;
    view.SetScreenRect(0, 0, kWidth - 1, kHeight - 1);
    view.SetCamera(Vec3{100, 50, 100}, Vec3{100, 50, 0}, Vec3{0, 1, 0});
    view.SetViewWindow(Vec3{-105, -55, -1000}, Vec3{105, 55, 1000});
    gCurrentView = &view;
    SysDC* dc = SYS_CreateMemoryContext(kWidth, kHeight);

    auto* dialog = new ObjectInfoDialog;
    dialog->RunModal();
    // Against what a redraw of the window draws: the unselected entities, then the selected ones on top.
    const bench::Timings timings = bench::Interleaved(
        runs, [&] { dialog->FillPages(&selection); },
        [&] {
            DrawingContextScope scope(dc);
            if (DrawEntities(4))
                DrawEntities(5);
        });
    const bool met =
        bench::ReportGoal("Object Info refill of 20,000 lines, against one redraw", timings, kGoal);

    delete dialog;
    SYS_DeleteMemoryContext(dc);
    gCurrentView = nullptr;
    drawing.Clear(true);
    delete gLayers;
    gLayers = nullptr;
    SYS_DestroyFrameWindow();
    return met ? 0 : 1;
}
