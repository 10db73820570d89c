// The program's start-up, main loop and tear-down run in this process: the frame with one empty drawing
// window and its menus, a quit that a kept drawing cancels, and a start-up without its strings file.
#include "Model/AppState.h"
#include "Platform/QtFrame.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Platform/WindowRecord.h"
#include "Shell/Application.h"
#include "Shell/MenuBar.h"
#include "Views/WindowTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMainWindow>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

int CountDrawingRecords() {
    int count = 0;
    for (int slot = 0; slot < gWindowCount; ++slot)
        if (gWindows[slot] && gWindows[slot]->kind == kDrawingWindowKind)
            ++count;
    return count;
}

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        // Each run starts up as a new process does: a run before this one left the flag cleared, and the
        // steps would otherwise start while start-up still drains its messages.
        gStartupInProgress = 1;
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
    }
    // Runs the program; each step runs once the main loop turns (after the one before it), and the
    // program is asked to close when a step returns false or the steps are done.
    void Run(std::vector<std::function<void()>> steps) {
        size_t next = 0;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (!gStartupComplete || gStartupInProgress || !FrameWindow())
                return;
            // A window request a step made is handled by the main loop's next turn; on a loaded
            // machine this timer can fire first, and the next step must not look before then.
            if (gAppState && gAppState->windowRequest > 0)
                return;
            if (next < steps.size())
                steps[next++]();
            else if (FrameWindow())
                FrameWindow()->close();
        });
        driver.start(100);
        RunApplication();
        ranSteps = next;
    }
    size_t ranSteps = 0;
};

TEST_F(StartUpTest, OpensTheFrameWithOneEmptyDrawingWindowAndItsMenusAndClosesCleanly) {
    Run({[] {
        EXPECT_TRUE(FrameWindow()->isVisible());
        EXPECT_EQ(CountDrawingRecords(), 1);
        ASSERT_NE(gMainMenuBar, nullptr);
        EXPECT_NE(gSecondMenuBar, nullptr);
        ASSERT_NE(gAppState, nullptr);
        EXPECT_FALSE(gAppState->modified);
        EXPECT_EQ(gAppState->pendingGroup, 100);
        // Kept for whoever looks at a test run.
        const QString folder = QStringLiteral(MORVELTA_ARTIFACTS);
        QDir().mkpath(folder);
        EXPECT_TRUE(FrameWindow()->grab().save(folder + QStringLiteral("/StartedProgram.png")));
    }});
    EXPECT_EQ(ranSteps, 1u);
    EXPECT_FALSE(SYS_FrameExists());
    EXPECT_EQ(gAppState, nullptr);
    EXPECT_EQ(gMainMenuBar, nullptr);
    EXPECT_EQ(gWindowCount, 0);
}

TEST_F(StartUpTest, QuitWithUnsavedChangesAsksAndCancelKeepsTheProgramRunning) {
    Run({[] {
             SetDocumentModified(1);
             gAppState->modified = 1;
             SYS_ScriptBoxAnswer(SysButtonCancel);
             FrameWindow()->close();
         },
         [] {
             // The save question was asked, and the quit withdrawn: the drawing and the frame stay.
             EXPECT_EQ(SYS_LastScriptedBox().buttons, SysButtonsYesNoCancel);
             EXPECT_TRUE(SYS_FrameExists());
             EXPECT_EQ(CountDrawingRecords(), 1);
             EXPECT_EQ(gQuitRequested, 0);
             EXPECT_EQ(gAppState->windowRequest, 0);
             SYS_ScriptBoxAnswer(SysButtonNo);
         }});
    EXPECT_EQ(ranSteps, 2u);
    EXPECT_FALSE(SYS_FrameExists());
}

TEST_F(StartUpTest, AMissingStringsFileStopsBeforeTheFrameExists) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    SYS_OverrideBaseFolder(0, (empty.path() + "/").toStdU16String().c_str());
    SYS_ScriptBoxAnswer(SysButtonOk);
    RunApplication();
    EXPECT_FALSE(SYS_FrameExists());
    EXPECT_EQ(SYS_LastScriptedBox().text, String(u"Unable to load 'strings' file"));
    EXPECT_EQ(SYS_LastScriptedBox().caption, String(u"Installation problem!"));
    EXPECT_EQ(gAppState, nullptr);
}

} // namespace
