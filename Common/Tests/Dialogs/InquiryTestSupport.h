// The inquiry dialogs' tests: the shipped texts, a preferences manager for the drawing's unit and
// precision, dialog windows over a frame, and the user's typing and clicks.
#pragma once

#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "PrefsTestSupport.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"

#include <string>

class InquiryTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        ASSERT_EQ(CreatePreferencesManager(), 1);
        SetUnit(1);
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        DeletePreferencesManager();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }

public:
    static void SetUnit(int16_t unit) { gPrefsManager->unitsGroup->unit = unit; }
    static void Open(DialogBase& dialog) {
        DialogEvent opened(kEventDialogOpening);
        dialog.DispatchEvent(kDialogId, opened);
    }
    static void Click(DialogBase& dialog, int32_t id, int16_t reason = kEventButtonClick) {
        ButtonEvent click(reason, dialog.FindControl(id));
        dialog.DispatchEvent(id, click);
    }
    // The text as the user's typing leaves it, with its change event.
    static void Type(DialogBase& dialog, int32_t id, const char16_t* text) {
        DialogControl* edit = dialog.FindControl(id);
        ASSERT_NE(edit, nullptr);
        edit->SetMarkProgramText(0);
        edit->SetText(text);
        edit->SetMarkProgramText(1);
    }
    static std::string Shown(DialogBase& dialog, int32_t id) {
        String text;
        dialog.GetControlText(id, text);
        return Narrow(text);
    }
    static bool Enabled(DialogBase& dialog, int32_t id) {
        return SYS_IsWindowEnabled(dialog.FindControl(id)->Window());
    }
    // The dialog that shows the window, among those alive.
    static DialogBase* DialogOf(SysWindow* window) {
        for (DialogBase* dialog : gDialogs)
            if (dialog && dialog->Window() == window)
                return dialog;
        return nullptr;
    }
};
