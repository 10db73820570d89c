// The pattern feature of a 1-inch cube: a linear 3 x 3 x 1 whole-body pattern at spacing 2 and its volume,
// the Ctrl flag it keeps, the counts and spacings refused before they reach the kernel, and the fill
// function that shows no fields for a pattern from points.
#include "SolidFixture.h"

#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Platform/SysSound.h"
#include "Solids/PatternCommand.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"
#include "UserIo/UndoList.h"

namespace {

// The pattern builder takes its counts and spacings from globals, so SetUp gives them known values
// before each test: 3 x 3 x 1 at spacing 2.
class PatternCommandTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        for (int i = 0; i < 3; ++i)
            gPatternLinearSpacings[i] = 2;
        gPatternLinearCounts[0] = 3;
        gPatternLinearCounts[1] = 3;
        gPatternLinearCounts[2] = 1;
        gPatternCtrlFlag = 0;
        cube = new BlockSolid(Vec3{0.5, 0.5, 0}, 1, 1, 1);
        drawing.AddEntity(cube);
    }
    // The undo list is emptied while the drawing still stands, and the base class takes the
    // drawing down last.
    void TearDown() override {
        gEditedPattern = nullptr;
        undo.ClearAll();
        gUndoList = nullptr;
        SolidTest::TearDown();
    }

    UndoList undo;
    SolidEntity* cube = nullptr;
};

} // namespace

TEST_F(PatternCommandTest, LinearWholeBodyPatternOfNineCubesInOneUndoGroup) {
    SolidEntity* pattern = BuildLinearPattern(cube, -1);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->attributes.subtype, 57);
    EXPECT_EQ(pattern->refId1, -1);
    EXPECT_EQ(pattern->optionWords[3], 0);
    // The cubes have side 1 and stand 2 apart, so none overlap and the volume is 3 * 3 * 1 = 9.
    EXPECT_NEAR(BodyVolume(pattern), 9, 1e-6);
    DrawingEntity* source = nullptr;
    FindLinkedFrom(pattern->links, 130, 1, &source);
    EXPECT_EQ(source, cube);
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    // Undo marks the pattern as erased but does not delete it, so the pointer can still be read.
    EXPECT_TRUE(pattern->IsErased());
}

TEST_F(PatternCommandTest, CtrlPressedDuringThePickIsKeptAsTheFlag) {
    ASSERT_NE(gAppState, nullptr);
    // Any time other than 0 stands for a pressed key; the figure itself does not matter.
    gAppState->ctrlTime = 1234;
    PatternCtrlHook(0);
    EXPECT_EQ(gPatternCtrlFlag, 1);
    SolidEntity* pattern = BuildLinearPattern(cube, -1);
    ASSERT_NE(pattern, nullptr);
    // The builder copies the flag into the feature, so a later change of the global leaves this
    // pattern as it was.
    EXPECT_EQ(pattern->optionWords[3], 1);
    gAppState->ctrlTime = 0;
    PatternCtrlHook(0);
    EXPECT_EQ(gPatternCtrlFlag, 0) << "Ctrl released";
}

TEST_F(PatternCommandTest, UnfitCountsAndSpacingsBeepAndBuildNothing) {
    const struct {
        int16_t counts[3];
        double spacing;
    } cases[] = {{{0, 3, 1}, 2}, {{101, 100, 1}, 2}, {{3, 3, 1}, 0}};
    // A count of zero, 101 x 100 = 10100 copies, and a spacing of 0 that would put every copy on
    // the same spot.
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) {
            gPatternLinearCounts[i] = c.counts[i];
            gPatternLinearSpacings[i] = c.spacing;
        }
        // The counter runs on through the cases, so each refusal is measured as one more beep than
        // before it.
        const int beeps = SYS_BeepCount();
        EXPECT_EQ(BuildLinearPattern(cube, -1), nullptr) << c.counts[0] << " x " << c.counts[1];
        EXPECT_EQ(SYS_BeepCount(), beeps + 1);
    }
    EXPECT_EQ(undo.CountGroups(), 0);
}

TEST_F(PatternCommandTest, PointsPatternOnThePromptBarHasNoFields) {
    // This feature is a local, so gEditedPattern outlives it for a moment; TearDown sets the
    // pointer to null.
    PatternFeatureSolid points;
    points.attributes.subtype = 64;
    const int16_t countBefore = gPatternCountD;
    PatternCommand_Edit(&points);
    EXPECT_EQ(gEditedPattern, &points);
    // Typing into the edge kind's field cannot reach a pattern of another kind.
    const String typed[1] = {String(u"7")};
    // The edited pattern has subtype 64, so the typed 7 must not land in its first option word.
    PatternOnEdgeFields(typed, nullptr, 0, 0);
    EXPECT_EQ(points.optionWords[0], 0);
    // Puts the global count back, so nothing typed here carries over to other tests.
    gPatternCountD = countBefore;
}
