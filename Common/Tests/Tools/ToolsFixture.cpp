// The tool tests' fixture.
#include "ToolsFixture.h"

#include "Foundation/StringTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"

void ToolsFixture::SetUp() {
    DrawingWindowFixture::SetUp();
    ASSERT_TRUE(SYS_InitDialogClasses());
    // The dialogs belong to the frame, as in the running program.
    ASSERT_TRUE(SYS_RegisterWindowClasses());
    ASSERT_TRUE(SYS_CreateFrameWindow());
    String folder;
    folder.FromUtf8(MORVELTA_RESOURCES "/Strings");
    savedTable_ = gStringTable;
    // The shipped texts are loaded because tests compare message boxes with strings looked up by
    // number.
    gStringTable = new StringTable(u"Strings_English", folder);
    savedUndo_ = gUndoList;
    gUndoList = &undo;
    savedLayers_ = gLayers;
    gLayers = &layers;
    String work(u"Work");
    // Line() reads the work layer, so it has to be set before a test adds anything.
    layers.SetWorkLayer(layers.CreateLayer(&work, kRootLayer, false));
}

void ToolsFixture::TearDown() {
    // Ended first, so that an answer a test did not use cannot reach the next one.
    SYS_EndScriptedAnswers();
    SYS_DestroyFrameWindow();
    SYS_UnregisterWindowClasses();
    // Undo records refer to entities, so they are dropped before the base class takes down the
    // drawing.
    undo.ClearAll();
    gUndoList = savedUndo_;
    gLayers = savedLayers_;
    delete gStringTable;
    gStringTable = savedTable_;
    DrawingWindowFixture::TearDown();
}

LineStandIn* ToolsFixture::Line(double y, bool shown) {
    LineStandIn* line = AddLine(Vec3{20, y, 0}, Vec3{180, y, 0});
    line->SetLayer(layers.GetWorkLayer());
    line->attributes.displayed = shown ? 1 : 0;
    return line;
}
