// The kernel's start and stop, the one error report, and Escape during long kernel operations.
#include "AcisGEI/AcisGei.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Model/AppState.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysCursors.h"
#include "Solids/SolidEntity.h"
#include "UserIo/DialogBase.h"

namespace {

using AcisGeiTest = AcisTest;

TEST_F(AcisGeiTest, StartAndStopAreIdempotent) {
    // The fixture started the kernel once already.
    EXPECT_EQ(AcisStartModeller(), 1);
    EXPECT_EQ(gAcisStarted, 1);
    FileInfo info;
    api_get_file_info(info);
    EXPECT_DOUBLE_EQ(info.units(), 25.4);

    EXPECT_EQ(AcisStopModeller(), 1);
    EXPECT_EQ(gAcisStarted, 0);
    EXPECT_EQ(AcisStopModeller(), 1);
    EXPECT_EQ(AcisStartModeller(), 1);
    EXPECT_EQ(gAcisStarted, 1);
}

TEST_F(AcisGeiTest, DeltaStateIsDeletedOnceThoughTheMainLoopAsksEveryTurn) {
    ASSERT_NE(gAcisDeltaState, nullptr);
    // Under the address sanitizer a second delete of the same state would stop the test.
    for (int turn = 0; turn < 3; ++turn) {
        DeleteKernelDeltaState();
        EXPECT_EQ(gAcisDeltaState, nullptr);
    }
}

TEST_F(AcisGeiTest, FailureWithAnEntityShowsOneBoxWithTheKernelsMessageAndTheName) {
    SolidEntity solid;
    solid.SetName(String(u"Bracket"));
    solid.attributes.ownerState = 0;
    state_->RegenerationSwitch() = 0;
    state_->toolCursorId = 7;
    outcome failed = api_unite(nullptr, nullptr);
    ASSERT_FALSE(failed.ok());

    // One answer only: a second box would stop the test instead of waiting.
    SYS_ScriptBoxAnswer(SysButtonOk);
    AcisReportError(failed, &solid);
    const SysShownBox& box = SYS_LastScriptedBox();
    String expected;
    expected.AssignNarrow(find_err_mess(failed.error_number()));
    expected.Append(u":Bracket");
    EXPECT_EQ(Text(box.text), Text(expected));
    EXPECT_EQ(Text(box.caption), Numbered(1));
    EXPECT_EQ(box.icon, SysIconWarning);
    EXPECT_EQ(gAcisReporting, 0);
    EXPECT_EQ(solid.attributes.ownerState, 0);
    // The switch is set after the box, not restored.
    EXPECT_EQ(state_->RegenerationSwitch(), 1);
}

TEST_F(AcisGeiTest, FailureWithoutEntityShowsOnlyTheKernelsMessage) {
    BODY* none = nullptr;
    outcome failed = api_make_cuboid(-1, 1, 1, none);
    ASSERT_FALSE(failed.ok());
    SYS_ScriptBoxAnswer(SysButtonOk);
    AcisReportError(failed, nullptr);
    String expected;
    expected.AssignNarrow(find_err_mess(failed.error_number()));
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), Text(expected));
}

TEST_F(AcisGeiTest, FailureWhileABoxIsUpOrReportsAreOffShowsNothing) {
    outcome failed(KERN_BOOLEAN_FAILED);
    // While a report is on screen (its box runs the event pump) a second failure is dropped: no box is
    // shown, so nothing waits for an answer that no script gave.
    gAcisReporting = 1;
    AcisReportError(failed, nullptr);
    gAcisReporting = 0;
    EXPECT_EQ(AcisEnableErrorReports(0), 0);
    AcisReportError(failed, nullptr);
    AcisEnableErrorReports(1);

    // The one answer is still there for the next report.
    SYS_ScriptBoxAnswer(SysButtonOk);
    AcisReportError(failed, nullptr);
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), std::u16string(u"the boolean operation failed"));
}

// ---- Interruption ----

int gKeyPolls = 0;
int32_t EscapeWaiting() {
    ++gKeyPolls;
    return 27;
}
// Escape pressed once: later polls find no key waiting.
int32_t EscapeOnce() {
    return gKeyPolls++ == 0 ? 27 : 126;
}
int32_t OtherKeyWaiting() {
    ++gKeyPolls;
    return 65;
}

TEST_F(AcisGeiTest, KeyboardIsPolledOnEvery75thCall) {
    gKeyPolls = 0;
    AcisSetKeySource(OtherKeyWaiting);
    gAcisInterruptCountdown = 75;
    for (int call = 1; call <= 74; ++call)
        AcisInterruptChecker(nullptr);
    EXPECT_EQ(gKeyPolls, 0);
    AcisInterruptChecker(nullptr);
    EXPECT_EQ(gKeyPolls, 1);
    for (int call = 1; call <= 150; ++call)
        AcisInterruptChecker(nullptr);
    EXPECT_EQ(gKeyPolls, 3);
}

TEST_F(AcisGeiTest, EscapeIsNotLookedAtInsideAGuard) {
    gKeyPolls = 0;
    AcisSetKeySource(EscapeWaiting);
    {
        AcisInterruptGuard guard;
        guard.Suspend(0);
        {
            AcisInterruptGuard inner;
            inner.Suspend(0);
        }
        EXPECT_EQ(state_->escapeAllowed, 0);
        gAcisInterruptCountdown = 1;
        AcisInterruptChecker(nullptr);
        EXPECT_EQ(gKeyPolls, 0);
    }
    EXPECT_EQ(state_->escapeAllowed, 1);
}

TEST_F(AcisGeiTest, EscapeAnsweredYesFailsTheOperationAndEndsTheTool) {
    BODY* blank = BoxAt(0, 0, 0, 2, 2, 2);
    BODY* tool = BoxAt(1, 1, 1, 2, 2, 2);
    AcisSetKeySource(EscapeWaiting);
    gKeyPolls = 0;
    gAcisInterruptCountdown = 1; // the next call is the 75th
    SYS_ScriptBoxAnswer(SysButtonYes);

    outcome result = api_unite(tool, blank);

    EXPECT_EQ(gKeyPolls, 1);
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), Numbered(14));
    EXPECT_EQ(Text(SYS_LastScriptedBox().caption), Numbered(15));
    EXPECT_EQ(SYS_LastScriptedBox().buttons, SysButtonsYesNo);
    EXPECT_EQ(result.error_number(), spabase_errorbase_errmod.message_code(12));
    EXPECT_EQ(state_->errorCode, 333);
    EXPECT_EQ(state_->interruptCode, 333);
    EXPECT_EQ(gCommandState, 1);
    EXPECT_EQ(state_->RegenerationSwitch(), 1);
    EXPECT_NEAR(Volume(blank), 8, 1e-9);
    // The word stays until the next kernel operation polls.
    AcisSetKeySource(nullptr);
    AcisInterruptChecker(nullptr);
    EXPECT_EQ(state_->errorCode, 0);
    EXPECT_EQ(state_->interruptCode, 333);
    api_del_entity(blank);
    api_del_entity(tool);
}

TEST_F(AcisGeiTest, EscapeAnsweredNoLetsTheOperationFinish) {
    BODY* blank = BoxAt(0, 0, 0, 2, 2, 2);
    BODY* tool = BoxAt(1, 1, 1, 2, 2, 2);
    AcisSetKeySource(EscapeOnce);
    gKeyPolls = 0;
    gAcisInterruptCountdown = 1;
    gCommandState = 0;
    SYS_ScriptBoxAnswer(SysButtonNo);

    outcome result = api_unite(tool, blank);

    EXPECT_TRUE(result.ok());
    EXPECT_EQ(state_->errorCode, 0);
    EXPECT_EQ(gCommandState, 0);
    EXPECT_NEAR(Volume(blank), 15, 1e-6);
    api_del_entity(blank);
}

// ---- Scope objects ----

TEST_F(AcisGeiTest, CursorKeeperPutsTheCursorBack) {
    SetCursorHandle(nullptr); // shows the arrow, and makes the platform's application for the cursors
    SysCursor* tool = SYS_LoadCursorByCode(257);
    SysCursor* other = SYS_LoadCursorByCode(100);
    SetCursorHandle(tool);
    {
        CursorKeeper keeper(GetCursorHandle());
        SetCursorHandle(other);
        EXPECT_EQ(GetCursorHandle(), other);
    }
    EXPECT_EQ(GetCursorHandle(), tool);
    SetCursorHandle(nullptr);
    SYS_DestroyCursor(tool);
    SYS_DestroyCursor(other);
}

} // namespace
