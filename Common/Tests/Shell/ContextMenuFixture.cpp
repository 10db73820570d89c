// The drawing-window fixture of the context-menu and view-command tests.
#include "ContextMenuFixture.h"

#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Dialogs/ModelExplorer.h"
#include "Foundation/StringTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/CommandState.h"
#include "Shell/MenuBar.h"

#include <string>

// Points the program's global pointers at the fixture's own members for the length of one test and
// puts the earlier ones back afterwards. SetUp saves these pointers before replacing them, then
// opens a canvas window and aims the view at it, so menu code that works through the globals finds
// the test's drawing. AddLine and AddArc fill that drawing, PixelOf turns its points into click
// positions, and Item looks up entries of the popup built from it. A derived fixture with its own
// SetUp has to call this one first, since drawing and layers must be in place before anything is
// added.
void ContextMenuFixture::SetUp() {
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES "/").c_str());
    ASSERT_TRUE(LoadStringTable());
    // The entity menu lists the layers as the model explorer's layers pane does, which needs its window.
    ASSERT_TRUE(SYS_InitDialogClasses());
    ASSERT_TRUE(SYS_RegisterWindowClasses());
    ASSERT_TRUE(SYS_CreateFrameWindow());
    savedDrawing_ = gDrawing, savedState_ = gAppState, savedOptions_ = gRenderOptions;
    savedPrefs_ = gPrefsManager, savedSelection_ = gSelection, savedLayers_ = gLayers;
    savedUndo_ = gUndoList, savedView_ = gWindowView;
    gDrawing = &list;
    gAppState = &state;
    gRenderOptions = &options;
    gPrefsManager = &prefs;
    gSelection = &selection;
    gLayers = &layers;
    gUndoList = &undo;
    gLastSelectRequest = selection.defaultRequest;
    gCommandState = 0;

    SYS_ClearWindowTable();
    window = SYS_CreateCanvasWindow(0, 0, 200, 200);
    // A failed ASSERT leaves SetUp at once, yet GoogleTest still runs TearDown, which therefore
    // tests window before destroying it.
    ASSERT_GE(window, 0);
    SYS_SetDrawingContext(SYS_GetWindowContext(window));
    state.currentWindow = static_cast<int16_t>(window);
    view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    view.SetScreenRect(0, 0, 200, 200);
    // View window and screen rectangle are both 200 by 200, so the point 100, 100, 0 falls in the
    // middle of the window.
    view.SetViewWindow(Vec3{0, 0, 0}, Vec3{200, 200, 0});
    gWindowView = gCurrentView = &view;
}

void ContextMenuFixture::TearDown() {
    ModelExplorerCommand(0, 0);
    SYS_DestroyFrameWindow();
    SYS_UnregisterWindowClasses();
    // The undo list and the drawing are emptied while the globals still point at the fixture's
    // members.
    undo.ClearAll();
    list.Clear(true);
    gWindowView = savedView_;
    // No earlier value was saved for this one. It is cleared so that it does not go on pointing at
    // the member view, which dies with the fixture.
    gCurrentView = nullptr;
    if (window >= 0)
        SYS_DestroyWindowNumber(window);
    SYS_SetDrawingContext(nullptr);
    gDrawing = savedDrawing_, gAppState = savedState_, gRenderOptions = savedOptions_;
    gPrefsManager = savedPrefs_, gSelection = savedSelection_, gLayers = savedLayers_;
    gUndoList = savedUndo_;
    gCommandState = 0;
    SYS_EndScriptedAnswers();
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}

LineEntity* ContextMenuFixture::AddLine(const Vec3& a, const Vec3& b) {
    const Vec3 ends[2] = {a, b};
    LineEntity* line = MakeLineEntity(ends, 2); // added to the drawing
    line->SetLayer(layers.GetWorkLayer());
    line->UpdateExtents(17);
    return line;
}

// The arc lies parallel to the xy plane, its normal along z. The angles are degrees, so 0 and 360
// make a full circle.
CircleEntity* ContextMenuFixture::AddArc(const Vec3& centre, double radius, double start, double end) {
    auto* arc = new CircleEntity(centre, Vec3{0, 0, 1}, Vec3{1, 0, 0}, radius, start, end);
    list.AddEntity(arc);
    arc->SetLayer(layers.GetWorkLayer());
    arc->UpdateExtents(17);
    return arc;
}

void ContextMenuFixture::PixelOf(const Vec3& point, int32_t* x, int32_t* y) const {
    view.WorldToScreen(point.x, point.y, point.z, x, y);
}

MenuItem* ContextMenuFixture::Item(const PopupMenu& popup, int16_t group, int16_t n) {
    // A command number holds the group above the low byte and the item in it: group 3, item 5 is 3
    // * 256 + 5 = 773. An item number of 256 or more would run into the next group.
    return popup.menu->FindItem(group * 256 + n);
}
