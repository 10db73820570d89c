// A fixture for dialogs over a drawing: the preference tests' scratch folders and strings, the frame
// window, and an empty drawing with its layers and application state of its own.
#pragma once

#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "PrefsTestSupport.h"

class DrawingDialogTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        savedState = gAppState;
        gAppState = &state;
        gLayers = new LayerTree(true);
        gDrawing = &drawing;
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        drawing.Clear(true);
        gDrawing = nullptr;
        delete gLayers;
        gLayers = nullptr;
        gAppState = savedState;
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }

    AppState state;
    AppState* savedState = nullptr;
    EntityList drawing;
};
