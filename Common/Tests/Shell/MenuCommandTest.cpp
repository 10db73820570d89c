// Immediate menu commands: the dispatch by command group between the two calls of the menu-command
// hook, the File items that hand work to the main loop, the save question about entities waiting for
// regeneration, the Edit menu's pick option, and how a tool ends.
#include "Shell/MenuCommand.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EditCommands.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Shell/CommandState.h"
#include "Shell/FileMenu.h"
#include "Shell/MenuBar.h"
#include "Shell/MenuBuilders.h"
#include "Shell/ToolTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::vector<int>> gHookCalls;
int RecordingHook(int group, int item, int flags) {
    gHookCalls.push_back({group, item, flags});
    return 0;
}

class MenuCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES "/").c_str());
        ASSERT_TRUE(LoadStringTable());
        gAppState = new AppState();
        gSelection = new SelectionSet();
        gDrawing = &drawing;
        gCommandState = 0;
        gHookCalls.clear();
    }
    void TearDown() override {
        gDrawing = nullptr;
        delete gSelection;
        gSelection = nullptr;
        delete gAppState;
        gAppState = nullptr;
        delete gMainMenuBar;
        delete gSecondMenuBar;
        gMainMenuBar = gSecondMenuBar = nullptr;
        gCommandState = 0;
        SYS_EndScriptedAnswers();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
    }
    EntityList drawing;
};

} // namespace

TEST_F(MenuCommandTest, GroupsWithAHandlerAnswerOneBetweenTheHookCalls) {
    gAppState->SetMenuHook(RecordingHook);
    // Groups the dispatcher leaves to the frame's default processing, and groups it handles (with items
    // whose handlers do nothing here).
    for (int16_t group : {114, 120, 128, 131, 142, 212, 999})
        EXPECT_EQ(MenuCommand(group, 1), 0) << group;
    for (int16_t group : {132, 134, 135, 136, 137, 138, 139, 141, 166, 182, 183, 204, 208})
        EXPECT_EQ(MenuCommand(group, 99), 1) << group;
    ASSERT_EQ(gHookCalls.size(), 2u * 20);
    EXPECT_EQ(gHookCalls[0], (std::vector<int>{114, 1, 1}));
    EXPECT_EQ(gHookCalls[1], (std::vector<int>{114, 1, 0}));
    EXPECT_EQ(gHookCalls.back(), (std::vector<int>{208, 99, 0}));
    EXPECT_EQ(gCommandState, 0);
}

TEST_F(MenuCommandTest, CloseAndExitLeaveTheWindowRequestToTheMainLoopAndEndTheTool) {
    EXPECT_EQ(MenuCommand(129, 4), 1);
    EXPECT_EQ(gAppState->windowRequest, 1);
    EXPECT_EQ(gCommandState, 1);
    gCommandState = 0;
    MenuCommand(129, 25);
    EXPECT_EQ(gAppState->windowRequest, 2);
    EXPECT_EQ(gCommandState, 1);
}

TEST_F(MenuCommandTest, SavingWithEntitiesWaitingForRegenerationAsksFirst) {
    // Nothing waits: no question.
    EXPECT_EQ(ConfirmSaveWithPendingUpdates(), 1);

    auto* erased = new DrawingEntity;
    erased->attributes.kind = 27;
    erased->attributes.dirty = 1;
    erased->attributes.erased = 1;
    drawing.AddEntity(erased);
    EXPECT_EQ(ConfirmSaveWithPendingUpdates(), 1) << "an erased entity does not count";

    auto* waiting = new DrawingEntity;
    waiting->attributes.kind = 27;
    waiting->attributes.dirty = 1;
    drawing.AddEntity(waiting);
    SYS_ScriptBoxAnswer(SysButtonYes);
    EXPECT_EQ(ConfirmSaveWithPendingUpdates(), 1);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(3240).GetString());
    EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(3241).GetString());
    EXPECT_EQ(SYS_LastScriptedBox().buttons, SysButtonsYesNo);

    // No cancels Save and Save As: had they gone on, their file dialog would have had no scripted answer.
    SYS_ScriptBoxAnswer(SysButtonNo);
    SYS_ScriptBoxAnswer(SysButtonNo);
    MenuCommand(129, 5);
    MenuCommand(129, 6);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(3240).GetString());
}

TEST_F(MenuCommandTest, EditPickOptionToggles) {
    BuildMenuBars();
    ASSERT_EQ(gSelection->PickOption, 1);
    MenuCommand(130, 12);
    EXPECT_EQ(gSelection->PickOption, 0);
    MenuCommand(130, 12);
    EXPECT_EQ(gSelection->PickOption, 1);
    // The pick option does not end the running tool.
    EXPECT_EQ(gCommandState, 0);
}

TEST_F(MenuCommandTest, LinkEntitiesStaysDisabledWhenTheSelectionEnablesTheOtherItems) {
    BuildMenuBars();
    auto* picked = new DrawingEntity;
    picked->attributes.kind = 27;
    picked->attributes.selected = 1;
    drawing.AddEntity(picked);
    EnableSelectionItems(1);
    EXPECT_TRUE(gMainMenuBar->menus->FindItem(130 * 256 + 17)->IsEnabled()); // Reverse Direction
    EXPECT_FALSE(gMainMenuBar->menus->FindItem(130 * 256 + 27)->IsEnabled());
}

TEST_F(MenuCommandTest, EndingAToolPostsTheSelectToolAndEndsTheLoop) {
    gAppState->PostCommand(100, 6);
    EndToolCommand();
    EXPECT_EQ(gAppState->pendingGroup, 100);
    EXPECT_EQ(gAppState->pendingItem, 1);
    EXPECT_EQ(gCommandState, 1);
}
