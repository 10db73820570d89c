// Moving the selection: nudges by the arrow keys, driven entities that refuse to move, copies for a
// copying drag, and the typed position of a marked vertex.
#include "Model/SelectTool.h"

#include "Curves/LineEntity.h"
#include "Dialogs/GeneralPrefs.h"
#include "DrawingWindowFixture.h"
#include "Foundation/DynArray.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysEvents.h"
#include "TestEntity.h"
#include "UserIo/DialogBase.h"
#include "UserIo/UndoList.h"

namespace {

class SelectToolTest : public DrawingWindowFixture {
protected:
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        // The list in use is kept so that TearDown can put it back; until then all undo recording
        // goes to this fixture's own list.
        savedUndo_ = gUndoList;
        gUndoList = &undo;
        // The unit for the expected moves: 1 for a plain arrow key, 10 with Shift.
        prefs.generalGroup->NudgeDistance = 1;
        prefs.generalGroup->AutoRegen = 1;
        gCopyOnDrag = 0;
        gCommandState = 0; // a move regenerates only while no command is pending
    }
    // These globals outlive the fixture and would carry over into the next test. The undo list is
    // emptied while it is still the current one and before the base fixture takes down its
    // drawing.
    void TearDown() override {
        state.shiftTime = 0;
        gCommandState = 0;
        gCopyOnDrag = 0;
        gQuickBarEntity = nullptr;
        undo.ClearAll();
        gUndoList = savedUndo_;
        SYS_EndScriptedAnswers();
        DrawingWindowFixture::TearDown();
    }
    LineEntity* Line(const Vec3& a, const Vec3& b) {
        const Vec3 ends[2] = {a, b};
        LineEntity* line = MakeLineEntity(ends, 2); // added to the drawing
        return line;
    }
    void Select(DrawingEntity* entity) { selection.SelectEntity(entity, false, 1, false); }

    UndoList undo;

private:
    UndoList* savedUndo_ = nullptr;
};

// Compares x and y only; z is not looked at.
void ExpectPoint(const Vec3& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

TEST_F(SelectToolTest, ArrowKeysNudgeByTheDistanceEachInItsOwnGroup) {
    struct Case {
        int16_t key;
        bool shift;
        double dx, dy;
    };
    const Case cases[] = {
        {kEventArrowLeft + 1, false, 1, 0},  // Right
        {kEventArrowLeft, false, -1, 0},     // Left
        {kEventArrowLeft + 2, false, 0, 1},  // Up
        {kEventArrowLeft + 3, true, 0, -10}, // Shift+Down
        {kEventArrowLeft + 1, true, 10, 0},  // Shift+Right
    };
    for (const Case& c : cases) {
        LineEntity* line = Line(Vec3{10, 10, 0}, Vec3{20, 10, 0});
        Select(line);
        // Any value other than zero stands for a held Shift key, which makes the step ten times as
        // long.
        state.shiftTime = c.shift ? 7 : 0;
        // Counted anew in each round, so the check is for one more group whatever the earlier
        // rounds left behind.
        const int32_t groups = undo.CountGroups();
        SelectToolKey(c.key, 0);
        ExpectPoint(line->points[0], 10 + c.dx, 10 + c.dy);
        ExpectPoint(line->points[1], 20 + c.dx, 10 + c.dy);
        EXPECT_EQ(undo.CountGroups(), groups + 1) << "key " << c.key;
        undo.Undo(1, 0);
        ExpectPoint(line->points[0], 10, 10);
        // The lines of earlier rounds stay in the drawing; if they stayed selected, the next key
        // would move them too.
        selection.DeselectAll(false);
    }
}

TEST_F(SelectToolTest, ANudgeWithoutDistanceOrKeyRecordsNothing) {
    LineEntity* line = Line(Vec3{10, 10, 0}, Vec3{20, 10, 0});
    Select(line);
    DynArray moved;
    moved.Append(line);
    // Neither 126 nor 40 is taken as an arrow key, so the answer is 0 and nothing moves.
    EXPECT_EQ(NudgeEntities(&moved, 126), 0);
    EXPECT_EQ(NudgeEntities(&moved, 40), 0);
    // From here on the key is a valid one and the missing distance alone prevents the move.
    prefs.generalGroup->NudgeDistance = 0;
    EXPECT_EQ(NudgeEntities(&moved, kEventArrowLeft), 0);
    EXPECT_EQ(undo.CountGroups(), 0);
    ExpectPoint(line->points[0], 10, 10);
}

TEST_F(SelectToolTest, ADrivenCurveIsNeitherNudgedNorCollectedAndTheUserIsToldOnce) {
    TestEntity* driver = new TestEntity;
    list.AddEntity(driver);
    LineEntity* driven = Line(Vec3{10, 10, 0}, Vec3{20, 10, 0});
    LineEntity* free = Line(Vec3{10, 30, 0}, Vec3{20, 30, 0});
    // Makes driven a dependent of driver; free has no maker and could be moved by itself.
    ASSERT_TRUE(CreateLink(driver, driven, 3, 1, 1));
    Select(free);
    Select(driven);
    // Exactly one answer: a second box would stop the test.
    SYS_ScriptBoxAnswer(SysButtonOk);
    SelectToolKey(kEventArrowLeft + 1, 0);
    EXPECT_EQ(SYS_LastScriptedBox().buttons, SysButtonsOk);
    EXPECT_EQ(SYS_LastScriptedBox().icon, SysIconWarning);
    ExpectPoint(driven->points[0], 10, 10);
    // One driven entity in the selection holds back the whole nudge, so the free line stays where
    // it is as well.
    ExpectPoint(free->points[0], 10, 30);
    EXPECT_EQ(undo.CountGroups(), 0);

    // A copying drag makes no such test.
    gCopyOnDrag = 1;
    DynArray collected;
    CollectMovableSelection(&collected, 0);
    // Both lines are collected now, the driven one included.
    EXPECT_EQ(collected.GetCount(), 2);
}

TEST_F(SelectToolTest, ANudgeWhoseRegenerationFailsIsTakenBackWithoutAGroup) {
    LineEntity* line = Line(Vec3{10, 10, 0}, Vec3{20, 10, 0});
    TestEntity* dependent = new TestEntity;
    list.AddEntity(dependent);
    dependent->failRegenerate = true;
    // The line itself can move; it is the regeneration of its dependent afterwards that fails.
    // This relies on SetUp, which turns AutoRegen on and leaves no command pending.
    ASSERT_TRUE(CreateLink(line, dependent, 3, 1, 1));
    Select(line);
    SelectToolKey(kEventArrowLeft + 2, 0);
    ExpectPoint(line->points[0], 10, 10);
    EXPECT_EQ(undo.CountGroups(), 0);
    // The move taken back must not be left for redo either, or the user could bring back the state
    // that failed.
    EXPECT_EQ(undo.redoHead, nullptr);
}

TEST_F(SelectToolTest, AMoveLeavesTheSelectionRecordsAsTheyAre) {
    LineEntity* line = Line(Vec3{10, 10, 0}, Vec3{20, 10, 0});
    line->attributes.selected = 1; // selected without a record
    ASSERT_EQ(selection.recordCount, 0);
    DynArray moved;
    moved.Append(line);
    // Moving by way of deselecting and selecting again would add a record here or lose the flag,
    // so both are checked after the move.
    ASSERT_EQ(NudgeEntities(&moved, kEventArrowLeft + 1), 1);
    EXPECT_EQ(selection.recordCount, 0);
    EXPECT_EQ(line->attributes.selected, 1);
}

TEST_F(SelectToolTest, DragCopiesReplaceTheSelectionAndUndoRemovesThem) {
    LineEntity* line = Line(Vec3{10, 10, 0}, Vec3{20, 10, 0});
    Select(line);
    DynArray originals, copies;
    originals.Append(line);
    // The copying is enclosed in one group, so the single Undo step below takes back all of it.
    BeginUndo(u"drag");
    DuplicateForDrag(&originals, &copies);
    EndUndo();
    ASSERT_EQ(copies.GetCount(), 1);
    auto* copy = static_cast<DrawingEntity*>(copies.At(0));
    ASSERT_NE(copy, line);
    EXPECT_EQ(line->attributes.selected, 0);
    EXPECT_EQ(copy->attributes.selected, 1);
    EXPECT_NE(list.FindNode(copy), nullptr);
    undo.Undo(1, 0);
    // Undo marks the copy as erased and does not free it, so the pointer can still be used here.
    EXPECT_TRUE(copy->IsErased());
    EXPECT_FALSE(line->IsErased());
}

TEST_F(SelectToolTest, TypedGripCoordinatesMoveTheMarkedVertexByTheDifference) {
    LineEntity* line = Line(Vec3{10, 10, 0}, Vec3{20, 10, 0});
    // Index 1 is the line's second end, at (20, 10).
    const int32_t vertex = 1;
    line->SetVertexMarks(1, &vertex, 1);
    gQuickBarEntity = line;
    // Takes the position of the marked vertex into gGripPoint, the point from which the typed
    // position is measured: (25, 13) less (20, 10) moves the vertex by (5, 3).
    ShowGripCoordinates(line);
    ExpectPoint(gGripPoint, 20, 10);
    const String typed[3] = {String(u"25"), String(u"13"), String(u"0")};
    OnGripPromptInput(typed, nullptr, 0, 1); // moving between fields changes nothing
    ExpectPoint(line->points[1], 20, 10);
    // The last argument 0 applies the typed values, where 1 above left the line alone.
    OnGripPromptInput(typed, nullptr, 0, 0);
    // The marked vertex takes the typed position; the other end stays.
    ExpectPoint(line->points[0], 10, 10);
    ExpectPoint(line->points[1], 25, 13);
    ASSERT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    ExpectPoint(line->points[1], 20, 10);
}

TEST_F(SelectToolTest, ATypedGripPositionWhoseRegenerationFailsIsTakenBack) {
    LineEntity* line = Line(Vec3{10, 10, 0}, Vec3{20, 10, 0});
    TestEntity* dependent = new TestEntity;
    list.AddEntity(dependent);
    dependent->failRegenerate = true;
    ASSERT_TRUE(CreateLink(line, dependent, 3, 1, 1));
    const int32_t vertex = 0;
    line->SetVertexMarks(1, &vertex, 1);
    gQuickBarEntity = line;
    ShowGripCoordinates(line);
    SYS_ScriptBoxAnswer(SysButtonOk); // the regeneration's failure report, if it shows one
    // Typing the origin would move the first end by (-10, -10), far enough for the checks below to
    // notice a move that was not taken back.
    const String typed[3] = {String(u"0"), String(u"0"), String(u"0")};
    OnGripPromptInput(typed, nullptr, 0, 0);
    ExpectPoint(line->points[0], 10, 10);
    ExpectPoint(line->points[1], 20, 10);
    EXPECT_EQ(undo.CountGroups(), 0);
}

} // namespace
