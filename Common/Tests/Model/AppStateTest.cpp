// The application state: defaults, pending command, tool-window flags, colours and hook scopes.
#include "Model/AppState.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"

#include <gtest/gtest.h>

namespace {

// Checks the application state's defaults and the rules of its setters, mostly on an AppState
// local to the test. HookA and HookB return different numbers, so a result shows which one is
// installed. The hook scopes take no state argument and work through gAppState, so their test
// points that global at its local state and puts the old pointer back at the end. The text
// defaults travel through the preferences file from one AppState to another.
int HookA(int) {
    return 1;
}
int HookB(int) {
    return 2;
}

} // namespace

TEST(AppState, DefaultsAndPostCommand) {
    AppState state;
    EXPECT_EQ(state.currentWindow, -1);
    EXPECT_EQ(state.associative, 1);
    EXPECT_EQ(state.escapeAllowed, 1);
    EXPECT_EQ(state.scratchCapacity, 4000);
    EXPECT_NE(state.scratchPoints, nullptr);
    EXPECT_NE(state.editList, nullptr);
    // The answer is the command being replaced, packed as command * 65536 + second value: first
    // the default 100 and 3 (6553603), then the 130 and 25 just posted.
    EXPECT_EQ(state.PostCommand(130, 25), 100 * 65536 + 3);
    EXPECT_EQ(state.PostCommand(100, 1), 130 * 65536 + 25);
}

TEST(AppState, ResolutionDefaultsAndNames) {
    AppState state;
    EXPECT_EQ(state.curveResolutions[3], 4.5);
    EXPECT_EQ(state.facetResolutions[4], 7.0);
    EXPECT_EQ(std::u16string(ResolutionLevelName(4)), u"SUPER_FINE");
    EXPECT_EQ(ResolutionLevelName(0), nullptr);
    EXPECT_EQ(ResolutionLevelName(6), nullptr);
}

TEST(AppState, AuxWindowKinds) {
    AppState state;
    EXPECT_EQ(state.GetAuxWindowId(0), -1);
    EXPECT_EQ(state.GetAuxWindowId(23), -1);
    EXPECT_EQ(state.SetAuxWindowShown(23, 1), 0);
    EXPECT_EQ(state.SetAuxWindowShown(8, 1), 1);
    // Shown counts only for a kind with a window id other than 0.
    EXPECT_EQ(state.IsAuxWindowShown(8), 1);
    // Kinds count from 1 and the arrays from 0, so kind 8 sits at index 7.
    state.auxWindowIds[7] = 0;
    EXPECT_EQ(state.IsAuxWindowShown(8), 0);
    state.auxWindowIds[4] = 17;
    // Id 17 at index 4 belongs to kind 5; 0, which is no kind, means not found.
    EXPECT_EQ(state.FindAuxWindowKind(17), 5);
    EXPECT_EQ(state.FindAuxWindowKind(99), 0);
    EXPECT_EQ(state.ClearAuxWindowShown(8), 1);
    EXPECT_EQ(state.auxWindowShown[7], 0);
}

TEST(AppState, CurrentColorKeepsPenWhenUnchanged) {
    AppState state;
    state.lineAttributes.penIndex = 4;
    EXPECT_FALSE(state.SetCurrentColor(state.lineAttributes.color));
    EXPECT_EQ(state.lineAttributes.penIndex, 4);
    RgbColor blue;
    blue.blue = 200;
    EXPECT_TRUE(state.SetCurrentColor(blue));
    // A real change of colour drops the pen index to 0, while setting the same colour left it at
    // 4.
    EXPECT_EQ(state.lineAttributes.penIndex, 0);
    EXPECT_TRUE(state.SetFillColor(blue));
    EXPECT_FALSE(state.SetFillColor(blue));
}

TEST(AppState, HooksAnswerZeroWithoutHook) {
    AppState state;
    EXPECT_EQ(state.CallShiftHook(0), 0);
    state.SetShiftHook(HookB);
    EXPECT_EQ(state.CallShiftHook(0), 2);
    EXPECT_EQ(state.CallMenuHook(1, 2, 3), 0);
}

TEST(AppState, NestedHookScopesRestoreInReverseOrder) {
    AppState state;
    AppState* saved = gAppState;
    gAppState = &state;
    state.SetCtrlHook(HookA);
    {
        CtrlHookScope outer(HookB);
        CtrlHookScope inner(nullptr);
        EXPECT_EQ(state.GetCtrlHook(), nullptr);
        // The inner scope goes first: HookB comes back, then HookA. The other way round, inner
        // would leave HookB installed at the end.
        inner.Restore();
        EXPECT_EQ(state.GetCtrlHook(), &HookB);
        outer.Restore();
    }
    EXPECT_EQ(state.GetCtrlHook(), &HookA);
    // An empty scope installs later and remembers what it replaced then.
    ShiftHookScope later;
    state.SetShiftHook(HookA);
    later.Install(HookB);
    // A second Install changes the hook but not what is remembered, so Restore brings back HookA
    // and not HookB.
    later.Install(nullptr);
    later.Restore();
    EXPECT_EQ(state.GetShiftHook(), &HookA);
    gAppState = saved;
}

TEST(AppState, TextDefaultsGoThroughThePreferencesFile) {
    // The tests' own home folder (set by the test run) holds the user's settings folder.
    ASSERT_TRUE(CreateFolderOfKind(3, nullptr));
    String path;
    ASSERT_NE(GetSystemFilePath(3, 0, &path), nullptr);
    AppState state;
    ASSERT_TRUE(state.SetTextFontStyle(3));
    ASSERT_TRUE(state.SetTextHeight(0.1875, true));
    EXPECT_EQ(IniGetShort(u"DefaultText", u"TextFontStyle", 0, nullptr, path.Text()), 3);
    EXPECT_EQ(IniGetReal(u"DefaultText", u"TextFontHeight", 0, path.Text()), 0.1875);
    AppState later;
    later.LoadTextDefaults();
    EXPECT_EQ(later.GetTextFontStyle(), 3);
    IniPutString(u"DefaultText", nullptr, nullptr, path.Text());
}

TEST(AppState, DefaultDimensionText) {
    AppState state;
    state.SetDefaultDimTextHeight(0.25);
    EXPECT_EQ(state.ScaleByDefaultDimTextHeight(2.0), 0.5);
    state.SetDefaultDimFontStyle(2);
    EXPECT_EQ(state.GetDefaultDimFontStyle(), 2);
}

TEST(AppState, FrameCaptureTimerIsMadeOnce) {
    EXPECT_TRUE(CreateFrameCaptureTimer());
    // A repeated create answers true again, and a repeated destroy has to cope with no timer left.
    EXPECT_TRUE(CreateFrameCaptureTimer());
    DestroyFrameCaptureTimer();
    DestroyFrameCaptureTimer();
}
