// The set-up of the curve tool tests: the shipped strings, the window classes, an application state, a
// drawing, an undo list and a prompt bar of their own.
#pragma once

#include "Curves/LineTools.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Platform/WindowRecord.h"
#include "Shell/QuickBar.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/UndoList.h"
#include "Views/WindowTable.h"

#include <gtest/gtest.h>

#include <string>

class ToolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES u"/").c_str());
        ASSERT_TRUE(LoadStringTable());
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        savedState = gAppState;
        gAppState = &state;
        savedDrawing = gDrawing;
        gDrawing = &drawing;
        savedUndo = gUndoList;
        gUndoList = &undo;
        gQuickBar = new QuickBar();
        gLastLine = nullptr;
        gCentreLineMode = false;
        gCommandState = 0;
    }
    void TearDown() override {
        delete gQuickBar;
        gQuickBar = nullptr;
        for (int guard = 0; gWindowCount > 0 && guard < kWindowPlaces; ++guard) {
            WindowRecord* record = gWindows[0];
            RemoveWindowRecord(record->windowNumber);
            delete record;
        }
        DestroyPopupPalettes();
        undo.ClearAll();
        drawing.Clear(true);
        gLastLine = nullptr;
        gCentreLineMode = false;
        gCommandState = 0;
        gUndoList = savedUndo;
        gDrawing = savedDrawing;
        gAppState = savedState;
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
    }
    static void ExpectPoint(const Vec3& p, const Vec3& q) {
        EXPECT_NEAR(p.x, q.x, 1e-9);
        EXPECT_NEAR(p.y, q.y, 1e-9);
        EXPECT_NEAR(p.z, q.z, 1e-9);
    }

    AppState state;
    EntityList drawing;
    UndoList undo;
    AppState* savedState = nullptr;
    EntityList* savedDrawing = nullptr;
    UndoList* savedUndo = nullptr;
};
