// The prompt bar: typed values converted between the drawing unit and inches at full precision, the
// decimal comma, bad and empty entries, keys, remembered sub-tools and options in "prompt.ini", prompt
// and hint lines, the progress window and the wait cursor.
#include "Shell/QuickBar.h"

#include "../Foundation/StringTestSupport.h"
#include "../Foundation/TextTestSupport.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Files/SystemFolders.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/SnapManager.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Platform/SysHelp.h"
#include "Platform/WindowRecord.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "UserIo/ButtonFaces.h"
#include "UserIo/Buttons.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/ToolIcons.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/CoordSystem.h"
#include "Views/WindowTable.h"
#include "Views/WorkPlanes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::u16string ControlText(DialogControl* control) {
    String text;
    control->GetText(text);
    return Str(text);
}

struct Received {
    int calls = 0;
    std::vector<std::u16string> texts;
    int16_t mode = -1;
};
Received gReceived;

void Receive(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    ++gReceived.calls;
    gReceived.texts.clear();
    for (int i = 0; i < kPromptFields; ++i)
        gReceived.texts.push_back(Str(texts[i]));
    gReceived.mode = mode;
}

class QuickBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES "/").c_str());
        ASSERT_TRUE(LoadStringTable());
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        SYS_RecordHelpPagesOnly(true);
        mRoot = fs::temp_directory_path() / ("quickbar-" + std::to_string(::getpid()));
        fs::remove_all(mRoot);
        fs::create_directories(mRoot);
        const std::string root = mRoot.string() + "/";
        SYS_OverrideBaseFolder(1, std::u16string(root.begin(), root.end()).c_str());
        mSavedPrefs = gPrefsManager;
        gPrefsManager = &mPrefs;
        mSavedState = gAppState;
        gAppState = &mState;
        mState.currentWindow = 0;
        gReceived = Received();
        gCommandState = 0;
    }
    void TearDown() override {
        delete gQuickBar;
        gQuickBar = nullptr;
        // The palettes' window records are the caller's to delete; removing one moves the later ones down.
        for (int guard = 0; gWindowCount > 0 && guard < kWindowPlaces; ++guard) {
            WindowRecord* record = gWindows[0];
            RemoveWindowRecord(record->windowNumber);
            delete record;
        }
        DestroyPopupPalettes();
        SYS_RecordHelpPagesOnly(false);
        gPrefsManager = mSavedPrefs;
        gAppState = mSavedState;
        gCommandState = 0;
        SYS_EndScriptedAnswers();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_OverrideBaseFolder(1, nullptr);
        fs::remove_all(mRoot);
    }
    QuickBar* Bar() {
        if (!gQuickBar)
            gQuickBar = new QuickBar();
        return gQuickBar;
    }
    // Defines the fields with the callback set, as a tool does.
    void Define(std::vector<uint8_t> types, std::vector<double> values) {
        Bar();
        std::vector<String> labels(2 * types.size(), String(u"L"));
        DefinePromptField(static_cast<int>(types.size()), labels.data(), values.data(), types.data(), 0);
        SetPromptCallback(Receive);
    }
    std::u16string Shown(int field) {
        String text;
        gQuickBar->Edit(field)->GetText(text);
        return Str(text);
    }
    void Type(int field, const char16_t* text) { gQuickBar->Edit(field)->SetText(text); }
    void WritePromptIni(const std::string& text) {
        String path;
        ASSERT_NE(GetFolderFilePath(3, u"prompt.ini", &path), nullptr);
        fs::path file(Narrow(path));
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string ReadPromptIni() {
        String path;
        GetFolderFilePath(3, u"prompt.ini", &path);
        std::ifstream in(Narrow(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path mRoot;
    PreferencesManager mPrefs;
    PreferencesManager* mSavedPrefs = nullptr;
    AppState mState;
    AppState* mSavedState = nullptr;
};

} // namespace

TEST_F(QuickBarTest, MillimetreLengthShowsConvertedAndHandsBackInchesAtFullPrecision) {
    mPrefs.unitsGroup->unit = kUnitMillimetre;
    Define({kFieldLength}, {1.0});
    EXPECT_EQ(Shown(0), u"25.4");

    // Untouched, the field hands back its exact value.
    AcceptPromptFields(0);
    ASSERT_EQ(gReceived.calls, 1);
    EXPECT_EQ(gReceived.texts[0], u"1");
    EXPECT_EQ(gReceived.mode, 0);

    Type(0, u"50");
    AcceptPromptFields(0);
    ASSERT_EQ(gReceived.calls, 2);
    const std::u16string text = gReceived.texts[0];
    const std::string narrow(text.begin(), text.end());
    EXPECT_NEAR(std::strtod(narrow.c_str(), nullptr), 50.0 / 25.4, 1e-15) << narrow;
    EXPECT_EQ(narrow.find('.'), 1u);
    EXPECT_GE(narrow.size(), 17u) << narrow; // 16 decimals, a trailing zero at most removed
}

TEST_F(QuickBarTest, ResettingClearsTheFieldsAndTheNextValueShowsAgain) {
    Define({kFieldLength, kFieldReal}, {1.5, 2.0});
    gQuickBar->ResetFields();
    EXPECT_EQ(Shown(0), u"");
    EXPECT_EQ(Shown(1), u"");
    gQuickBar->SetFieldValue(0, 1.5);
    EXPECT_EQ(Shown(0), u"1.5");
}

TEST_F(QuickBarTest, AnUntouchedRoundedFieldHandsOverItsStoredValue) {
    Define({kFieldLength, kFieldReal}, {1.0 / 3.0, 2.0 / 3.0});
    EXPECT_EQ(Shown(0), u"0.333");
    AcceptPromptFields(1);
    ASSERT_EQ(gReceived.calls, 1);
    EXPECT_EQ(gReceived.texts[0], u"0.3333333333333333");
    EXPECT_EQ(gReceived.texts[1], u"0.6666666666666666");
    EXPECT_EQ(gReceived.mode, 1);
    // A changed text is taken as typed.
    Type(0, u"0.334");
    AcceptPromptFields(0);
    EXPECT_EQ(gReceived.texts[0], u"0.334");
}

namespace {

// A tool's copy mode as the transform tools keep it: on while a Ctrl press is pending, off once the
// pump reports none.
int gCopyMode = 0;
int CopyModeHook(int) {
    gCopyMode = gAppState->ctrlTime == -1 ? 0 : gAppState->ctrlTime != 0 ? 1 : gCopyMode;
    return 0;
}
int gCopyModeAtCallback = -1;
void ReceiveCopyMode(const String*, const uint8_t*, uint8_t, int16_t) {
    gCopyModeAtCallback = gCopyMode;
}

} // namespace

TEST_F(QuickBarTest, ACtrlPressReleasedInAFieldIsOverWhenTheValueReachesTheTool) {
    Define({kFieldReal}, {3});
    SetPromptCallback(ReceiveCopyMode);
    mState.SetCtrlHook(CopyModeHook);
    // Ctrl+A in the field: the press was seen, its release not yet, and no key is held now.
    ASSERT_FALSE(SYS_IsKeyDown(VK_CONTROL));
    mState.ctrlTime = 299;
    CopyModeHook(0);
    ASSERT_EQ(gCopyMode, 1);
    AcceptPromptFields(0);
    EXPECT_EQ(gCopyModeAtCallback, 0) << "the typed value applied in the tool's copy mode";
    mState.SetCtrlHook(nullptr);
}

TEST_F(QuickBarTest, ValuesShowByTheirTypeAndReachTheToolAsPlainNumbers) {
    mPrefs.unitsGroup->decimalAngles = 0;
    Define({kFieldWhole, kFieldAngle, kFieldText}, {2.9, 30.5, 0});
    EXPECT_EQ(Shown(0), u"2");
    EXPECT_NE(Shown(1), u"30.5");
    EXPECT_EQ(Shown(1).rfind(u"30", 0), 0u);
    EXPECT_EQ(Shown(2), u"L"); // a text field's default text follows the labels
    AcceptPromptFields(0);
    ASSERT_EQ(gReceived.calls, 1);
    EXPECT_EQ(gReceived.texts[0], u"2");
    EXPECT_EQ(gReceived.texts[1], u"30.5");
    EXPECT_EQ(gReceived.texts[2], u"L");
    EXPECT_EQ(gReceived.texts[3], u"");
}

TEST_F(QuickBarTest, ADecimalCommaReadsAsAPointButArgumentCommasStay) {
    Define({kFieldReal}, {0});
    Type(0, u"2,5");
    AcceptPromptFields(0);
    ASSERT_EQ(gReceived.calls, 1);
    EXPECT_EQ(gReceived.texts[0], u"2.5");

    Type(0, u"2,5+1,25");
    AcceptPromptFields(0);
    ASSERT_EQ(gReceived.calls, 2);
    EXPECT_EQ(gReceived.texts[0], u"3.75");
}

TEST_F(QuickBarTest, ABadEntryIsReportedAndStaysInItsFieldForCorrection) {
    // Letters, nothing, a number too large for a double, a parenthesis that closes nothing, a division
    // by zero, and the same in a length field: the calculator's message, nothing handed on, the text
    // kept and the field given the focus.
    const struct {
        uint8_t type;
        const char16_t* text;
    } kCases[] = {{kFieldReal, u"abc+"}, {kFieldReal, u""},        {kFieldReal, u"1e999"},
                  {kFieldReal, u"2+3)"}, {kFieldReal, u"1/0"},     {kFieldLength, u"abc"},
                  {kFieldLength, u""},   {kFieldLength, u"-1e999"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(Narrow(String(c.text)));
        gReceived = Received();
        Define({kFieldReal, c.type}, {1.5, 2});
        gQuickBar->Label(1)->SetText(u"Height:");
        Type(1, c.text);
        SYS_ScriptBoxAnswer(SysButtonOk);
        AcceptPromptFields(0);
        EXPECT_EQ(gReceived.calls, 0);
        EXPECT_EQ(Str(SYS_LastScriptedBox().caption), Str(StringRef(948).GetString()));
        const std::u16string message = Str(SYS_LastScriptedBox().text);
        EXPECT_EQ(message.rfind(Str(StringRef(949).GetString()), 0), 0u) << Narrow(String(message.c_str()));
        EXPECT_NE(message.find(u"Height:"), std::u16string::npos) << "the message names the field";
        EXPECT_EQ(Shown(1), c.text) << "the typed text stays for correction";
        EXPECT_EQ(gQuickBar->focusAfterCallback, kPromptFields);
        SYS_EndScriptedAnswers();
    }
    String out;
    EXPECT_EQ(gQuickBar->GetValue(6, out), 0);
    EXPECT_EQ(Str(gPromptError), u"QBAR.GetValue: Invalid Index");
}

TEST_F(QuickBarTest, AFieldEmptiedWhileMovingOnIsReportedOnlyOnEnter) {
    Define({kFieldReal, kFieldReal}, {1.5, 2});
    gQuickBar->Label(0)->SetText(u"Emptied:");
    Type(0, u"");
    SYS_ScriptBoxAnswer(SysButtonOk);
    AcceptPromptFields(1);
    EXPECT_EQ(gReceived.calls, 0);
    EXPECT_EQ(Str(SYS_LastScriptedBox().text).find(u"Emptied:"), std::u16string::npos)
        << "no box while the user moves between fields";
    AcceptPromptFields(0);
    EXPECT_EQ(gReceived.calls, 0);
    EXPECT_NE(Str(SYS_LastScriptedBox().text).find(u"Emptied:"), std::u16string::npos);
    EXPECT_EQ(Shown(0), u"");
}

TEST_F(QuickBarTest, EscapeInAFieldEndsTheRunningTool) {
    Define({kFieldReal, kFieldReal}, {1.5, 2});
    vekEvent escape(kEventKeyDown, kGroupInput, gQuickBar->Edit(1));
    escape.detail = 5;
    gQuickBar->DispatchEvent(10007, escape);
    EXPECT_EQ(gCommandState, 1);
    EXPECT_EQ(gReceived.calls, 0) << "Escape hands nothing on";

    // Without a tool there is nothing to end.
    gCommandState = 0;
    SetPromptCallback(nullptr);
    vekEvent again(kEventKeyDown, kGroupInput, gQuickBar->Edit(1));
    again.detail = 5;
    gQuickBar->DispatchEvent(10007, again);
    EXPECT_EQ(gCommandState, 0);
}

TEST_F(QuickBarTest, ACallbackHandsAFieldBackToTheUserOnceItHasReturned) {
    Define({kFieldReal, kFieldReal, kFieldReal}, {1, 2, 3});
    SetPromptCallback([](const String*, const uint8_t*, uint8_t, int16_t) {
        FocusPromptField(2);
        // Still inside the call: the bar's own bookkeeping after it would take the focus away again.
        EXPECT_EQ(gQuickBar->focusAfterCallback, 2);
    });
    AcceptPromptFields(0);
    EXPECT_EQ(gQuickBar->focusAfterCallback, kPromptFields) << "taken up after the call";
    FocusPromptField(7); // no such field: nothing
    EXPECT_EQ(gQuickBar->focusAfterCallback, kPromptFields);
}

TEST_F(QuickBarTest, APointGroupWithoutItsOtherCoordinatesCallsNothing) {
    Define({kFieldPointX, kFieldReal}, {1, 2});
    AcceptPromptFields(0);
    EXPECT_EQ(gReceived.calls, 0);
    Define({5, 6, 7}, {1, 2, 3});
    AcceptPromptFields(0);
    ASSERT_EQ(gReceived.calls, 1);
    EXPECT_EQ(gReceived.texts[2], u"3");
}

TEST_F(QuickBarTest, KeysTypedInADrawingStartTheEntryInTheHighlightedField) {
    EXPECT_EQ(KeyToPromptField('5'), 0); // no bar yet
    Define({kFieldReal, kFieldReal, kFieldReal}, {0, 0, 0});
    SetActivePromptField(1);
    EXPECT_EQ(KeyToPromptField('A'), 0);
    EXPECT_EQ(KeyToPromptField('7'), 1);
    EXPECT_EQ(Shown(1), u"7");
    EXPECT_EQ(gQuickBar->lastFocused, 1);
    EXPECT_EQ(KeyToPromptField(9), 1);
    EXPECT_EQ(gQuickBar->activeField, 2);
    EXPECT_EQ(KeyToPromptField(9), 1);
    EXPECT_EQ(gQuickBar->activeField, 0); // wraps from the last defined field
    EXPECT_EQ(KeyToPromptField(13), 1);
    EXPECT_EQ(gReceived.calls, 1);
    EXPECT_EQ(gReceived.texts[1], u"7");

    SetPromptCallback(nullptr);
    EXPECT_EQ(KeyToPromptField('5'), 0);
    EXPECT_EQ(gQuickBar->fieldCount, 0);
    EXPECT_EQ(gQuickBar->values[0], kNoFieldValue);
}

TEST_F(QuickBarTest, DefiningEightFieldsDefinesSix) {
    Bar();
    std::vector<String> labels(16, String(u"L"));
    std::vector<double> values(8, 1.0);
    DefinePromptField(8, labels.data(), values.data(), nullptr, -1);
    EXPECT_EQ(gQuickBar->fieldCount, 6);
}

TEST_F(QuickBarTest, ARememberedSubToolStartsThatModeAndOneOutOfRangeIsIgnored) {
    WritePromptIni("[SubToolBar]\r\nSubToolBarDisplayed=1\r\n[coneuio]\r\nCurSubTool=2\r\n"
                   "[boxuio]\r\nCurSubTool=7\r\n");
    int16_t mode = -1;
    Bar()->SetCommandName(u"coneuio");
    gQuickBar->AddSubTool(u"A.bmp", u"First", 1);
    gQuickBar->AddSubTool(u"B.bmp", u"Second", 0);
    gQuickBar->AddSubTool(u"C.bmp", u"Third", 0);
    gQuickBar->ActivateSubTools(&mode);
    EXPECT_EQ(gQuickBar->GetCurrentSubTool(), 2);
    EXPECT_EQ(mode, 2);

    // Clicking another sub-tool restarts the mode and is remembered.
    PopupPalette* palette = QuickBar::SubToolPalette();
    ASSERT_NE(palette, nullptr);
    palette->SetCurrentTool(1, 0);
    gCommandState = 1;
    OnSubToolClicked(palette, 1);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(gQuickBar->CheckInterrupt(), 0);
    EXPECT_EQ(gCommandState, 0);
    EXPECT_NE(ReadPromptIni().find("CurSubTool=1"), std::string::npos);
    gQuickBar->EndCommand();
    EXPECT_EQ(gQuickBar->subTools.count, 0);

    gQuickBar->SetCommandName(u"boxuio");
    gQuickBar->AddSubTool(u"A.bmp", u"First", 0);
    gQuickBar->AddSubTool(u"B.bmp", u"Second", 1);
    gQuickBar->ActivateSubTools(&mode);
    EXPECT_EQ(gQuickBar->GetCurrentSubTool(), 1);
    EXPECT_EQ(mode, 1);
}

TEST_F(QuickBarTest, OptionMenusRememberTheirChoice) {
    WritePromptIni("[SubToolBar]\r\n[lineuio]\r\nCurMenuItem11=3\r\n");
    Bar()->SetCommandName(u"lineuio");
    gQuickBar->AddOptionMenu(1, 1, 11, u"tip");
    gQuickBar->AddOptionMenu(0, 2, 18, u"tip");
    gQuickBar->AddOptionMenu(0, 1, 30, u"tip"); // an empty list adds no menu
    gQuickBar->ActivateSubTools(nullptr);
    EXPECT_EQ(gQuickBar->menuCount, 2);
    EXPECT_EQ(GetPromptFieldChoice(0), 3);
    EXPECT_EQ(GetPromptFieldChoice(1), 2);
    EXPECT_EQ(GetPromptFieldChoice(3), 0);
    EXPECT_EQ(SetPromptFieldChoice(3, 1), 0);

    gQuickBar->OnOptionChosen(1, 0); // no restart
    EXPECT_EQ(gCommandState, 0);
    // Chosen by mouse while the tool waits for a point: the press was the drop-down's, and the tool wakes
    // to restart instead of waiting for the next input.
    gMouseButton = 1;
    gQuickBar->OnOptionChosen(0, 1); // restarts the mode
    EXPECT_EQ(gCommandState, 2);
    int32_t x = 0, y = 0;
    int16_t key = 0, button = -1, window = 0;
    SYS_GetEvent(&x, &y, &key, &button, &window, 1);
    EXPECT_EQ(button, 0);
    EXPECT_EQ(gQuickBar->CheckInterrupt(), 0);
    EXPECT_NE(ReadPromptIni().find("CurMenuItem11=2"), std::string::npos);
    EXPECT_NE(ReadPromptIni().find("CurMenuItem18=1"), std::string::npos);
}

TEST_F(QuickBarTest, NetworkUserFoldersKeepTheDefaults) {
    WritePromptIni("[SubToolBar]\r\nNetworkUserFolders=1\r\n[coneuio]\r\nCurSubTool=1\r\n");
    Bar()->SetCommandName(u"coneuio");
    gQuickBar->AddSubTool(u"A.bmp", u"First", 1);
    gQuickBar->AddSubTool(u"B.bmp", u"Second", 0);
    gQuickBar->ActivateSubTools(nullptr);
    EXPECT_EQ(gQuickBar->GetCurrentSubTool(), 0);
    gNetworkUserFolders = 0;
}

TEST_F(QuickBarTest, PromptsSplitIntoThePromptAndHintLines) {
    Bar()->Layout(1200);
    const auto line = ControlText;
    ShowPrompt(1, 0, String(u"Pick the centre. Then drag the radius"));
    EXPECT_EQ(line(gQuickBar->promptLine), u"Pick the centre");
    EXPECT_EQ(line(gQuickBar->hintLines[0]), u"Then drag the radius");
    EXPECT_EQ(line(gQuickBar->hintLines[1]), u"");

    ShowPrompt(4, 0, String(u"@;Offset 2.5 in;Hold Shift"));
    EXPECT_EQ(line(gQuickBar->promptLine), u"Offset 2.5 in");
    EXPECT_EQ(line(gQuickBar->hintLines[0]), u"Hold Shift");

    ShowPrompt(5, 0, String(u"ignored"));
    EXPECT_EQ(line(gQuickBar->promptLine), u"Pick the centre");
    EXPECT_EQ(Str(GetRememberedPrompt()), u"Pick the centre. Then drag the radius");

    // Without a current window nothing shows and nothing is remembered.
    mState.currentWindow = -1;
    ShowPrompt(1, 0, String(u"Other"));
    EXPECT_EQ(line(gQuickBar->promptLine), u"Pick the centre");
    EXPECT_EQ(Str(GetRememberedPrompt()), u"Pick the centre. Then drag the radius");
}

TEST_F(QuickBarTest, ProgressWithASmallTotalOpensNoWindow) {
    Bar();
    ShowProgress(String(u"Reading"), 4, 2);
    EXPECT_EQ(gQuickBar->progress, nullptr);
    mState.busyFeedback = 0;
    ShowProgress(String(u"Reading"), 10, 2);
    EXPECT_EQ(gQuickBar->progress, nullptr);
    mState.busyFeedback = 1;
    ShowProgress(String(u"Reading"), 5, 5);
    ASSERT_NE(gQuickBar->progress, nullptr);
    EXPECT_TRUE(gQuickBar->progress->IsOpen());
    EXPECT_EQ(gQuickBar->progress->Position1(), 100);
    EXPECT_EQ(Str(gQuickBar->progress->label1), u"Reading");
    EndProgress(1);
    EXPECT_EQ(gQuickBar->progress, nullptr);
}

// A long loop reports every step; the window follows each change of label, and the bar each move of at
// least its step at once (smaller moves wait for its interval), while steps that change neither leave the
// window as it is.
TEST_F(QuickBarTest, ProgressFollowsEveryChangeOfLabelAndPercentage) {
    Bar();
    mState.busyFeedback = 1;
    for (int step = 1; step <= 400; ++step)
        ShowProgress(String(u"Reading entities"), 400, step / 2);
    ASSERT_NE(gQuickBar->progress, nullptr);
    const int32_t half = gQuickBar->progress->Position1();
    EXPECT_GE(half, 41);
    EXPECT_LE(half, 50);
    EXPECT_EQ(Str(gQuickBar->progress->label1), u"Reading entities");
    ShowProgress(String(u"Reading links"), 400, 400);
    EXPECT_EQ(gQuickBar->progress->Position1(), 100);
    EXPECT_EQ(Str(gQuickBar->progress->label1), u"Reading links");
    ShowProgress(String(u"Reading links"), 400, 0);
    EXPECT_EQ(gQuickBar->progress->Position1(), 0);
    gQuickBar->progress->SetLabel1(u"Reading links", 1);
    EXPECT_EQ(Str(gQuickBar->progress->label1), u"Reading links");
    EndProgress(1);
}

TEST_F(QuickBarTest, TheWaitCursorStepsAtMostEveryThreeTicks) {
    mState.busyFeedback = 0;
    const uint8_t idle = gWaitCursorFrame;
    SpinWaitCursor();
    EXPECT_EQ(gWaitCursorFrame, idle);
    mState.busyFeedback = 1;

    auto waitTicks = [](uint32_t ticks) {
        const uint32_t start = SYS_GetTicks(nullptr);
        while (SYS_GetTicks(nullptr) - start < ticks)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    waitTicks(3);
    const uint8_t before = gWaitCursorFrame;
    const uint32_t first = SYS_GetTicks(nullptr);
    SpinWaitCursor();
    EXPECT_EQ(gWaitCursorFrame, (before % 12) + 1);
    // Calls within the same three ticks do not step again; a loaded machine may let the ticks pass
    // during the calls, and then there is nothing to check.
    const uint8_t stepped = gWaitCursorFrame;
    for (int i = 0; i < 10; ++i)
        SpinWaitCursor();
    if (SYS_GetTicks(nullptr) - first < 3) {
        EXPECT_EQ(gWaitCursorFrame, stepped);
    }

    // Twelve frames, then the first again.
    mState.toolCursorId = 317;
    for (int i = 0; i < 24; ++i) {
        waitTicks(3);
        SpinWaitCursor();
        EXPECT_GE(gWaitCursorFrame, 1);
        EXPECT_LE(gWaitCursorFrame, 12);
    }
    // The tool keeps its cursor for when the work is done.
    EXPECT_EQ(mState.toolCursorId, 317);
}

TEST_F(QuickBarTest, InCoordinateSystemModeAPointReachesTheToolInWorldCoordinates) {
    CoordSystem system;
    system.localOrigin = Vec3{1, 2, 3};
    system.localX = Vec3{0, 1, 0};
    system.localY = Vec3{-1, 0, 0};
    CoordSystem* saved = gCurrentCoordSystem;
    gCurrentCoordSystem = &system;
    Define({5, 6, 7, 8, 9, 10}, {1, 2, 3, 0, 0, 1});
    EXPECT_EQ(SetPromptCoordinateMode(2, 0), 1);
    SetPromptFieldValues(std::vector<double>{1, 2, 3, 0, 0, 1}.data(), nullptr);
    // The world point (1, 2, 3) is the system's origin.
    EXPECT_EQ(Shown(0), u"0");
    EXPECT_EQ(Shown(1), u"0");
    EXPECT_EQ(Shown(2), u"0");
    Type(0, u"1");
    AcceptPromptFields(0);
    ASSERT_EQ(gReceived.calls, 1);
    EXPECT_EQ(gReceived.texts[0], u"1");
    EXPECT_EQ(gReceived.texts[1], u"3");
    EXPECT_EQ(gReceived.texts[2], u"3");
    EXPECT_EQ(gReceived.texts[5], u"1"); // a vector is turned without the origin
    gCurrentCoordSystem = saved;
}

TEST_F(QuickBarTest, TheReadoutShowsAPointOnceAndResetsToTheOrigin) {
    Bar()->Layout(1200);
    auto readout = [](int i) {
        String text;
        gQuickBar->readouts[i]->GetText(text);
        return Str(text);
    };
    auto length = [](double v) {
        String text;
        FormatLength(v, kUnitDrawing, 3, 0, -1, text, true);
        return Str(text.Trim());
    };
    SnapManager snaps;
    SnapManager* saved = gSnapManager;
    gSnapManager = &snaps;
    snaps.current.point = Vec3{1.5, -2, 0};
    ShowCursorCoordinates(10, 40, 50, 0);
    EXPECT_EQ(readout(0), length(1.5));
    EXPECT_EQ(readout(1), length(-2));
    // The same pixel again shows nothing new unless forced.
    snaps.current.point = Vec3{4, 4, 4};
    ShowCursorCoordinates(10, 40, 50, 0);
    EXPECT_EQ(readout(0), length(1.5));
    ShowCursorCoordinates(10, 40, 50, 1);
    EXPECT_EQ(readout(0), length(4));
    ShowCursorCoordinates(2, 0, 0, 0);
    EXPECT_EQ(readout(2), length(0));
    gSnapManager = saved;
}

TEST_F(QuickBarTest, ModeZeroTakesTheNamedPlaneAsTheCoordinateSystem) {
    EntityList drawing;
    gDrawing = &drawing;
    CoordSystem current;
    CoordSystem* saved = gCurrentCoordSystem;
    gCurrentCoordSystem = &current;
    const String name = StringRef(4668).GetString();
    CoordSystem* plane = FindOrCreateCoordSystem(&name, kCoordSystemNamed, 0, true);
    ASSERT_NE(plane, nullptr);
    plane->localOrigin = Vec3{5, 0, 0};
    Define({5, 6, 7}, {5, 0, 0});
    EXPECT_EQ(SetPromptCoordinateMode(0, 0), 1);
    EXPECT_EQ(gQuickBar->coordinateMode, 2);
    EXPECT_EQ(current.worldOrigin.x, 5);
    EXPECT_EQ(current.attributes.entityId, plane->attributes.entityId);
    // The point at the plane's origin is typed as (0, 0, 0) and reaches the tool in world coordinates.
    for (int i = 0; i < 3; ++i)
        Type(i, u"0");
    AcceptPromptFields(0);
    ASSERT_EQ(gReceived.calls, 1);
    EXPECT_EQ(gReceived.texts[0], u"5");
    EXPECT_EQ(SetPromptCoordinateMode(1, 0), 2);
    gCurrentCoordSystem = saved;
    gDrawing = nullptr;
    drawing.Clear(true);
}

TEST_F(QuickBarTest, TheSubToolRowIsAPaletteWindowThatFollowsTheCommand) {
    WritePromptIni("[SubToolBar]\r\nSubToolBar=300,200\r\nSubToolBarDisplayed=1\r\n");
    ASSERT_NE(mPrefs.generalGroup, nullptr);
    mPrefs.generalGroup->SavePalletPos = 1;
    Bar();
    PopupPalette* palette = QuickBar::SubToolPalette();
    ASSERT_NE(palette, nullptr);
    ASSERT_GE(palette->windowNumber, 0);
    EXPECT_FALSE(palette->IsShown());

    // The command that started the tool is palette 40, cell 3.
    mState.pendingGroup = 40;
    mState.pendingItem = 3;
    int16_t mode = -1;
    gQuickBar->SetCommandName(u"coneuio");
    gQuickBar->AddSubTool(u"A.bmp", u"First", 1);
    gQuickBar->AddSubTool(u"B.bmp", u"Second", 0);
    gQuickBar->AddSubTool(u"C.bmp", u"Third", 0);
    gQuickBar->ActivateSubTools(&mode);
    EXPECT_TRUE(palette->IsShown());
    EXPECT_EQ(palette->cellCount, 3);
    EXPECT_EQ(palette->width, 102);
    EXPECT_EQ(palette->height, 34);
    EXPECT_EQ(palette->left, 300);
    EXPECT_EQ(palette->top, 200);
    EXPECT_STREQ(palette->cellBitmaps[1], "B.bmp");
    EXPECT_EQ(palette->selectedCell, 0);

    // A click on the third cell ends the wait, and the tool runs that mode of the same command.
    gCommandState = 0;
    EXPECT_EQ(HandlePaletteClick(palette->windowNumber, 2 * 34 + 17, 17), 1);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(gCommandState, 2);
    EXPECT_EQ(gQuickBar->CheckInterrupt(), 0);
    EXPECT_EQ(mState.pendingGroup, 40);
    EXPECT_EQ(mState.pendingItem, 3);
    EXPECT_NE(ReadPromptIni().find("CurSubTool=2"), std::string::npos);

    // The palette of the starting tool shows the sub-tool used.
    auto* tools = new PopupPalette(u"Cone Popup");
    tools->paletteNumber = 5;
    tools->columns = tools->rows = tools->cellCount = 1;
    tools->cellBitmaps[0] = "X.bmp";
    ASSERT_GE(RegisterPopupPalette(tools, 0), 0);
    gQuickBar->MirrorSubToolImage(5, 0, -1, -1);
    EXPECT_STREQ(tools->cellBitmaps[0], "C.bmp");

    // Ending the command hides the row and keeps its placement.
    gQuickBar->EndCommand();
    EXPECT_FALSE(palette->IsShown());
    EXPECT_NE(ReadPromptIni().find("SubToolBar=300,200"), std::string::npos);
    EXPECT_NE(ReadPromptIni().find("SubToolBarDisplayed=TRUE"), std::string::npos);

    // With the row closed, a press on the tool icon opens it next to the press until a sub-tool is
    // chosen; the row stays closed for the next command.
    gQuickBar->SetCommandName(u"coneuio");
    gQuickBar->AddSubTool(u"A.bmp", u"First", 1);
    gQuickBar->AddSubTool(u"B.bmp", u"Second", 0);
    gQuickBar->ActivateSubTools(&mode);
    HandlePaletteEvent(kSubToolPaletteId, 0, 0, 0); // the user closes the row
    EXPECT_FALSE(palette->IsShown());
    int32_t press[2] = {600, 400};
    vekEvent down(kEventMouseButton, kGroupInput, gQuickBar->toolIcon, press);
    down.state |= kStatePrimaryPress;
    gQuickBar->OnEvent(10018, down);
    EXPECT_TRUE(palette->IsShown());
    EXPECT_EQ(palette->left, 600 - 34);
    EXPECT_EQ(palette->top, 400);
    gCommandState = 0;
    EXPECT_EQ(HandlePaletteClick(palette->windowNumber, 34 + 17, 17), 1);
    EXPECT_EQ(mode, 1);
    EXPECT_FALSE(palette->IsShown());
    gQuickBar->EndCommand();
    EXPECT_EQ(gQuickBar->subToolBarShown, 0);

    // A command without sub-tools shows no row and mirrors nothing.
    tools->cellBitmaps[0] = "X.bmp";
    gQuickBar->SetCommandName(u"lineuio");
    gQuickBar->ActivateSubTools(nullptr);
    gQuickBar->MirrorSubToolImage(-1, -1, -1, -1);
    EXPECT_FALSE(palette->IsShown());
    EXPECT_STREQ(tools->cellBitmaps[0], "X.bmp");
}

TEST_F(QuickBarTest, ThePromptNamesTheToolOrItsSubToolInAFontThatFits) {
    auto* cones = new PopupPalette(u"Cone Popup");
    cones->paletteNumber = 7;
    cones->columns = cones->rows = cones->cellCount = 1;
    cones->cellBitmaps[0] = "CONE.bmp";
    cones->SetTool(0, u"cone", u"Cone [K]|Cone");
    ASSERT_GE(RegisterPopupPalette(cones, 0), 0);
    mState.pendingGroup = 7;
    mState.pendingItem = 0;
    Bar()->Layout(1200);
    const auto text = ControlText;
    ShowPrompt(1, 0, String(u"Pick the base centre"));
    EXPECT_EQ(text(gQuickBar->toolName), u"Cone");
    EXPECT_EQ(Str(gQuickBar->toolBitmap), u"CONE.bmp");
    EXPECT_EQ(gQuickBar->toolNamePoints, 18);
    EXPECT_FALSE(gQuickBar->helpButton->IsVisible());
    cones->cellHasHelp[0] = 1;
    ShowPrompt(1, 0, String(u"Pick the base centre"));
    EXPECT_TRUE(gQuickBar->helpButton->IsVisible());

    gQuickBar->SetCommandName(u"coneuio");
    gQuickBar->AddSubTool(u"CONE_1.bmp", u"One point [1]", 0);
    gQuickBar->AddSubTool(u"CONE_2.bmp", u"Two points [2]", 1);
    gQuickBar->ActivateSubTools(nullptr);
    ShowPrompt(1, 0, String(u"Pick the base centre"));
    EXPECT_EQ(text(gQuickBar->toolName), u"Two points");
    EXPECT_EQ(Str(gQuickBar->toolBitmap), u"CONE_2.bmp");

    // A long name shrinks its font down to 8 points and no further; a short one takes 18 again.
    gQuickBar->SetToolName(String(u"A very long tool name that no font size lets fit into the space"));
    EXPECT_EQ(gQuickBar->toolNamePoints, 8);
    gQuickBar->SetToolName(String(u"Cone"));
    EXPECT_EQ(gQuickBar->toolNamePoints, 18);
}

TEST_F(QuickBarTest, TheHintLinesFadeOutAndIn) {
    const RgbColor black{0, 0, 0}, grey{200, 100, 40};
    const struct {
        int32_t frame;
        RgbColor colour;
    } kFrames[] = {{0, black}, {1, {25, 12, 5}}, {4, {100, 50, 20}}, {6, {150, 75, 30}}, {7, grey}};
    for (const auto& f : kFrames) {
        const RgbColor c = HintFadeColour(black, grey, f.frame, 8);
        EXPECT_TRUE(c.Equals(f.colour))
            << f.frame << ": " << int(c.red) << "," << int(c.green) << "," << int(c.blue);
    }
    // Fading back towards a darker colour goes down channel by channel.
    EXPECT_TRUE(HintFadeColour(grey, black, 4, 8).Equals(RgbColor{100, 50, 20}));

    Bar()->Layout(1200);
    auto* hints = static_cast<AnimatedIconButton*>(gQuickBar->hintButton);
    ASSERT_EQ(hints->Count(), 8);
    // The switch shows the lit bulb while the hints are on, the dark one while they are off.
    SysDC* dc = SYS_CreateMemoryContext(21, 21);
    auto bulbIsLit = [dc, hints] {
        ButtonEvent draw(kEventButtonDraw, hints);
        draw.itemRect = IntRect{0, 0, 21, 21};
        DrawingContextScope scope(dc);
        gQuickBar->DispatchEvent(10022, draw);
        const int32_t p = SYS_GetContextPixel(dc, 11, 8);
        return ((p >> 16) & 255) > 200 && (p & 255) < 120;
    };
    auto lines = [](bool visible, const RgbColor& colour) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(gQuickBar->hintLines[i]->IsVisible(), visible) << i;
            EXPECT_TRUE(gQuickBar->hintColours[i].Equals(colour)) << i;
        }
    };
    EXPECT_TRUE(bulbIsLit());

    // A click switches the hints off: the frames run forwards, one step a timer tick, and the lines fade
    // out towards the face colour before they hide.
    vekEvent click(kEventButtonClick, kGroupButton, hints);
    gQuickBar->DispatchEvent(10022, click);
    EXPECT_TRUE(hints->IsRunning());
    EXPECT_FALSE(gQuickBar->hintsShown);
    for (int step = 0; step < 4; ++step)
        hints->Step();
    lines(true, HintFadeColour(gQuickBar->hintStartColour, gHintEndColour, 4, 8));
    while (hints->IsRunning())
        hints->Step();
    lines(false, gHintEndColour);
    EXPECT_FALSE(bulbIsLit());

    // Switched on again, the frames run backwards and the lines come back in their own colour.
    gQuickBar->ShowHints(true);
    EXPECT_TRUE(gQuickBar->hintsShown);
    lines(true, gHintEndColour);
    while (hints->IsRunning())
        hints->Step();
    lines(true, gQuickBar->hintStartColour);
    EXPECT_TRUE(bulbIsLit());
    SYS_DeleteMemoryContext(dc);
}

TEST_F(QuickBarTest, TheToolIconShowsTheToolAndMarksSeveralSubTools) {
    Bar()->Layout(1200);
    SysDC* dc = SYS_CreateMemoryContext(64, 64);
    ASSERT_NE(dc, nullptr);
    auto draw = [dc] {
        DrawingContextScope scope(dc);
        gQuickBar->DrawToolIcon();
    };
    auto isMarker = [dc](int x, int y) {
        const int32_t p = SYS_GetContextPixel(dc, x, y);
        return (p & 255) > 150 && ((p >> 16) & 255) < 60;
    };
    // The bar shows tools at 64 pixels: the shipped icons come in that size too.
    ASSERT_NE(gToolIcons.GetIcon("CIRCLE_1.bmp", 64), nullptr);
    gQuickBar->SetToolIcon(String(u"CIRCLE_1.bmp"));
    draw();
    // The tool's icon fills the control; without sub-tools there is no marker in the corner.
    int dark = 0;
    for (int y = 8; y < 56; ++y)
        for (int x = 8; x < 56; ++x)
            dark += ((SYS_GetContextPixel(dc, x, y) >> 16) & 255) < 90;
    EXPECT_GT(dark, 40);
    EXPECT_FALSE(isMarker(61, 61));

    gQuickBar->SetCommandName(u"coneuio");
    gQuickBar->AddSubTool(u"CONE_1.bmp", u"One", 1);
    draw();
    EXPECT_FALSE(isMarker(61, 61));
    gQuickBar->AddSubTool(u"CONE_2.bmp", u"Two", 0);
    draw();
    EXPECT_TRUE(isMarker(61, 61));
    EXPECT_FALSE(isMarker(54, 54)); // the marker's upper-left half is clear
    SYS_DeleteMemoryContext(dc);
}

TEST_F(QuickBarTest, OpeningTheBarSetsTheFaceColourAndPaintingDrawsTheSeparators) {
    gFaceColor = RgbColor{0, 0, 0};
    Bar();
    RgbColor face;
    SYS_GetSystemColor(8, &face);
    EXPECT_TRUE(gFaceColor.Equals(face));
    EXPECT_TRUE(gHintEndColour.Equals(face));

    SysDC* dc = SYS_CreateMemoryContext(1000, 75);
    {
        DrawingContextScope scope(dc);
        DialogEvent paint(kEventPaint);
        gQuickBar->OnEvent(kDialogId, paint);
    }
    RgbColor shadow;
    SYS_GetSystemColor(5, &shadow);
    const int32_t line = shadow.red * 65536 + shadow.green * 256 + shadow.blue;
    for (const int x : {75, 478, 921}) {
        EXPECT_EQ(SYS_GetContextPixel(dc, x, 30), line) << x;
        EXPECT_EQ(SYS_GetContextPixel(dc, x, 2), 0xFFFFFF) << x; // 5 pixels short of the edge
    }
    EXPECT_EQ(SYS_GetContextPixel(dc, 300, 30), 0xFFFFFF);
    SYS_DeleteMemoryContext(dc);
}

TEST_F(QuickBarTest, ThePromptEntityIsHeldUntilReleasedAndAskedForWhilePickable) {
    Bar();
    CoordSystem entity; // any entity; this one is free-standing
    entity.attributes.ownerState = 0;
    entity.attributes.displayed = 1;
    entity.attributes.erased = 0;
    AttachPromptEntity(&entity);
    EXPECT_EQ(GetPromptEntity(1), &entity);
    // An entity that can no longer be picked is not handed to a tool that checks.
    entity.attributes.erased = 1;
    EXPECT_EQ(GetPromptEntity(0), &entity);
    EXPECT_EQ(GetPromptEntity(1), nullptr);
    entity.attributes.erased = 0;

    // Without auto-release the entity stays through the release; with it, it goes.
    SetPromptEntityAutoRelease(0);
    HighlightPromptEntity(0);
    EXPECT_EQ(GetPromptEntity(0), &entity);
    SetPromptEntityAutoRelease(1);
    HighlightPromptEntity(0);
    EXPECT_EQ(GetPromptEntity(0), nullptr);

    // Ending input detaches it too.
    Define({kFieldReal}, {1});
    AttachPromptEntity(&entity);
    SetPromptCallback(nullptr);
    EXPECT_EQ(GetPromptEntity(0), nullptr);
    EXPECT_EQ(gQuickBar->fieldCount, 0);
    EXPECT_EQ(gQuickBar->values[0], kNoFieldValue);
}

TEST_F(QuickBarTest, ATextFieldTurnedNumericKeepsItsNumberAndTheObjectNameHidesWhenEmpty) {
    Define({kFieldText, kFieldReal}, {0, 1});
    Type(0, u"12.5");
    EXPECT_EQ(SetPromptFieldType(0, kFieldLength), 1);
    EXPECT_EQ(gQuickBar->values[0], 12.5);
    EXPECT_EQ(Shown(0), u"12.5"); // the shown text is not rewritten
    EXPECT_EQ(SetPromptFieldType(0, 14), 0);
    EXPECT_EQ(SetPromptFieldType(2, kFieldReal), 0); // not defined
    EXPECT_EQ(gQuickBar->types[0], kFieldLength);

    gQuickBar->Layout(1200);
    SetPromptObjectName(u"Cone 3");
    EXPECT_TRUE(gQuickBar->objectName->IsVisible());
    EXPECT_EQ(ControlText(gQuickBar->objectName), u"Cone 3");
    SetPromptObjectName(u"");
    EXPECT_FALSE(gQuickBar->objectName->IsVisible());
}
