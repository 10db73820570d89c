// The operation frame: resolutions after a retry, binding or reporting a result once, the interrupt
// mark, kernel-side arrays and the units of restored kernel data.
#include "AcisGEI/AcisFrame.h"

#include "AcisGEI/AcisBodyFile.h"
#include "AcisGEI/AcisGei.h"
#include "AcisTestSupport.h"
#include "Model/AppState.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"

#include <cstdio>

namespace {

using AcisFrameTest = AcisTest;

TEST_F(AcisFrameTest, ARetryPutsTheResolutionsBackWhateverItsOutcome) {
    const double resabs = SPAresabs, resfit = SPAresfit;
    double seen = 0;
    outcome failed = AcisRetryAtResolution(0.001, [&] {
        seen = SPAresabs;
        return outcome(KERN_BOOLEAN_FAILED);
    });
    EXPECT_EQ(seen, 0.001);
    EXPECT_EQ(failed.error_number(), KERN_BOOLEAN_FAILED);
    EXPECT_EQ(SPAresabs, resabs);

    EXPECT_TRUE(AcisRetryAtResolution(0.0001, [] { return outcome(0); }).ok());
    EXPECT_EQ(SPAresabs, resabs);

    // A kernel error raised through the retry leaves it with the resolutions restored as well.
    try {
        AcisResolutionScope scope(0.0005, 0.005);
        EXPECT_EQ(SPAresfit, 0.005);
        sys_error(KERN_FAILED);
    } catch (const acis_exception&) {
    }
    EXPECT_EQ(SPAresabs, resabs);
    EXPECT_EQ(SPAresfit, resfit);
}

TEST_F(AcisFrameTest, ASuccessBindsAndAFailureIsReportedWithoutBinding) {
    SolidEntity solid;
    EXPECT_EQ(AcisBindOrReport(outcome(0), &solid, BoxAt(0, 0, 0, 1, 1, 1)), 1);
    BODY* bound = solid.body;
    ASSERT_NE(bound, nullptr);

    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisBindOrReport(outcome(KERN_BOOLEAN_FAILED), &solid, BoxAt(0, 0, 0, 2, 2, 2)), 0);
    EXPECT_EQ(solid.body, bound);
    String expected;
    expected.AssignNarrow(find_err_mess(KERN_BOOLEAN_FAILED));
    expected.AppendFormat(u":%s", solid.GetNameText());
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), Text(expected));

    // A call the user stopped: a failure without a box. Scripting stays on with no answer left, so that
    // a box would stop the test.
    EXPECT_EQ(AcisBindOrReport(outcome(KERN_INTERRUPTED), &solid, nullptr), 0);
    EXPECT_EQ(solid.body, bound);

    // Kernel reports switched off: the failure is still a failure, with no box.
    AcisEnableErrorReports(0);
    EXPECT_EQ(AcisBindOrReport(outcome(KERN_FAILED), &solid, nullptr), 0);
    EXPECT_EQ(solid.body, bound);
}

TEST_F(AcisFrameTest, AnApiBlockUndoesItsChangesWhenAnErrorIsRaisedInside) {
    struct Case {
        const char* name;
        bool unite;           // the block's one kernel call
        err_mess_type raised; // 0: nothing raised
        err_mess_type start;  // the operation's own outcome before the block
        err_mess_type own;    // ... and after it
        double volume;        // of the blank after the block
    };
    const Case cases[] = {
        {"all went well", true, 0, 0, 0, 15},
        {"a raised error leaves the last call's outcome", true, KERN_NO_GEOMETRY, 0, 0, 8},
        {"an outcome that starts failed stays failed", false, KERN_NO_GEOMETRY, 1, 1, 8},
        {"an interrupt ends the operation", true, KERN_INTERRUPTED, 0, KERN_INTERRUPTED, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BODY* blank = BoxAt(0, 0, 0, 2, 2, 2);
        outcome own(c.start);
        const outcome block = AcisApiBlock(own, [&] {
            if (c.unite)
                own = api_unite(BoxAt(1, 1, 1, 2, 2, 2), blank);
            if (c.raised)
                sys_error(c.raised);
        });
        EXPECT_EQ(block.error_number(), c.raised);
        EXPECT_EQ(own.error_number(), c.own);
        EXPECT_NEAR(Volume(blank), c.volume, 1e-6);
        api_del_entity(blank);
    }
}

TEST_F(AcisFrameTest, TheInterruptMarkIsTheConfirmedEscape) {
    EXPECT_FALSE(AcisInterruptMarked());
    gAppState->errorCode = kErrorInterrupted;
    EXPECT_TRUE(AcisInterruptMarked());
    gAppState->errorCode = 0;
    EXPECT_FALSE(AcisInterruptMarked());
}

TEST_F(AcisFrameTest, AKernelArrayStartsEmptyAndIsGivenBack) {
    AcisKernelArray<BODY*> bodies(200, gAcisSolTag, __LINE__);
    ASSERT_NE(bodies.get(), nullptr);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(bodies[i], nullptr);
}

TEST_F(AcisFrameTest, RestoredKernelDataReadsBackItsUnits) {
    AcisSetFileUnits(25.4);
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ENTITY_LIST saved;
    saved.add(box);
    ASSERT_TRUE(api_save_entity_list(file, 1, saved).ok());

    // The units asked for are those of the data restored, not of the next save.
    AcisSetFileUnits(1.0);
    std::rewind(file);
    ENTITY_LIST restored;
    ASSERT_TRUE(api_restore_entity_list(file, 1, restored).ok());
    std::fclose(file);
    EXPECT_EQ(AcisGetFileUnits(), 25.4);

    for (int i = 0; i < restored.count(); ++i)
        api_del_entity(restored[i]);
    api_del_entity(box);
    AcisSetFileUnits(25.4);
}

} // namespace
