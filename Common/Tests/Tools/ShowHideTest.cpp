// The show and hide commands: which entities each one touches, the one undo step of each, the faded
// ghosts of the show command (drawn in their ghost colour while the entities themselves keep theirs),
// and the parent traversal.
#include "Tools/ShowHide.h"

#include "Foundation/StringTable.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "ToolsFixture.h"

#include <vector>

namespace {

// Adds a switched-off layer to the tool fixture, so that an entity can be kept from view by its
// layer as well as by its own displayed flag.
class ShowHideTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        String off(u"Off");
        // Made after the base SetUp, which creates the work layer that Line() uses; a test moves
        // an entity onto this one with SetLayer.
        hiddenLayer = layers.CreateLayer(&off, kRootLayer, false);
        layers.SetLayerVisible(hiddenLayer, false);
    }
    void TearDown() override {
        // Ghosting lasts beyond the call that starts it, so it is ended here while the drawing's
        // entities still exist.
        GhostHiddenEntities(0);
        ToolsFixture::TearDown();
    }
    // One flag for each entity in list order, erased ones included, so two results compare only
    // while the list holds the same entities.
    std::vector<uint8_t> Shown() const {
        std::vector<uint8_t> flags;
        for (EntityListNode* node = list.head; node; node = node->next)
            flags.push_back(node->entity->attributes.displayed);
        return flags;
    }

    uint16_t hiddenLayer = 0;
};

} // namespace

TEST(GhostColorTest, FadesEachComponentAFifthOfTheWayFromTheBackground) {
    struct Case {
        RgbColor color, background, ghost;
    };
    // Each component is background + (color - background) / 5. In the last row blue is 30 + (7 -
    // 30) / 5 = 25.4, stored as 25; cutting the step of -4.6 to -4 would give 26 instead.
    const Case cases[] = {
        {{0, 0, 255}, {255, 255, 255}, {204, 204, 255}},
        {{255, 0, 0}, {0, 0, 0}, {51, 0, 0}},
        {{100, 200, 7}, {10, 20, 30}, {28, 56, 25}},
    };
    for (const Case& c : cases) {
        const RgbColor ghost = GhostColorOf(c.color, c.background);
        EXPECT_EQ(ghost.red, c.ghost.red);
        EXPECT_EQ(ghost.green, c.ghost.green);
        EXPECT_EQ(ghost.blue, c.ghost.blue);
    }
}

TEST_F(ShowHideTest, ShowAllSkipsHiddenLayersErasedEntitiesAndGroupMembersInOneUndoStep) {
    // All four lines start hidden, and the last three each have one reason to be passed over, so
    // the count of 1 stands for this line alone.
    LineStandIn* plain = Line(20, false);
    LineStandIn* onHiddenLayer = Line(40, false);
    onHiddenLayer->SetLayer(hiddenLayer);
    LineStandIn* erased = Line(60, false);
    erased->attributes.erased = kErasedUndoable;
    LineStandIn* member = Line(80, false);
    member->attributes.ownerState = kOwnerGroupMember;

    EXPECT_EQ(CountHiddenEntities(), 1);
    ShowAllCommand();
    EXPECT_EQ(plain->attributes.displayed, 1);
    EXPECT_EQ(onHiddenLayer->attributes.displayed, 0);
    EXPECT_EQ(erased->attributes.displayed, 0);
    EXPECT_EQ(member->attributes.displayed, 0);
    ASSERT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_EQ(plain->attributes.displayed, 0);
}

TEST_F(ShowHideTest, InvertTwiceChangesNothingAndEachInvertIsOneUndoStep) {
    Line(20);
    Line(40, false);
    Line(60);
    const std::vector<uint8_t> before = Shown();
    InvertShownCommand();
    EXPECT_EQ(Shown(), (std::vector<uint8_t>{0, 1, 0}));
    InvertShownCommand();
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(undo.CountGroups(), 2);
    // Takes back the second invert only, which leaves the state after the first.
    undo.Undo(1, 0);
    EXPECT_EQ(Shown(), (std::vector<uint8_t>{0, 1, 0}));
}

TEST_F(ShowHideTest, HideTakesTheSelectionAtOnceAndUndoShowsItAgain) {
    LineStandIn* kept = Line(20);
    LineStandIn* hidden = Line(60);
    selection.SelectEntity(hidden, false, 1, false);
    HideCommand();
    EXPECT_EQ(hidden->attributes.displayed, 0);
    // Hiding also drops the entity from the selection, so no later command acts on something out
    // of sight.
    EXPECT_EQ(hidden->attributes.selected, 0);
    EXPECT_EQ(kept->attributes.displayed, 1);
    ASSERT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_EQ(hidden->attributes.displayed, 1);
}

TEST_F(ShowHideTest, GhostsDrawFadedWhileTheEntityKeepsItsOwnColourAndNothingIsRecorded) {
    LineStandIn* line = Line(100, false);
    ASSERT_EQ(GhostHiddenEntities(1), 1);
    EXPECT_EQ(line->attributes.displayed, 1) << "a ghost can be picked";
    EXPECT_EQ(line->attributes.lineAttributes.color.blue, 255);
    EXPECT_EQ(line->attributes.lineAttributes.color.red, 0);
    ASSERT_NE(EntityGhostColor(line), nullptr);
    // The line crosses the window at height 100, so the pixel at (100, 100) lies on it. Blue faded
    // towards white gives 204, 204, 255, which is 0xCCCCFF.
    line->Draw(kDrawNormal);
    EXPECT_EQ(PixelAt(100, 100), 0xCCCCFF) << "drawn in the faded colour";
    EXPECT_EQ(undo.CountGroups(), 0);

    GhostHiddenEntities(0);
    EXPECT_EQ(line->attributes.displayed, 0);
    EXPECT_EQ(EntityGhostColor(line), nullptr);
}

TEST_F(ShowHideTest, ShowWithNothingHiddenWarnsAndChangesNothing) {
    Line(20);
    // The answer is queued first because the message box opens and closes inside ShowCommand.
    SYS_ScriptBoxAnswer(SysButtonOk);
    ShowCommand();
    EXPECT_TRUE(SYS_LastScriptedBox().text == StringRef(StringNo(4551)).GetString());
    EXPECT_EQ(undo.CountGroups(), 0);
}

TEST_F(ShowHideTest, ShowParentsFollowsLinksOnceEvenRoundACycle) {
    LineStandIn* child = Line(20);
    LineStandIn* parent = Line(40, false);
    LineStandIn* grandparent = Line(60, false);
    LineStandIn* unrelated = Line(80, false);
    // A link made by the parent to the child puts the child at its end 2; the cycle closes on the child.
    ASSERT_TRUE(CreateLink(parent, child, 5, 0, 0));
    ASSERT_TRUE(CreateLink(grandparent, parent, 5, 0, 0));
    // Climbing from the child passes the parent and the grandparent and arrives at the child
    // again; a walk that did not notice this would not end.
    ASSERT_TRUE(CreateLink(child, grandparent, 5, 0, 0));
    selection.SelectEntity(child, false, 1, false);
    ShowParentCommand();
    EXPECT_EQ(parent->attributes.displayed, 1);
    EXPECT_EQ(grandparent->attributes.displayed, 1);
    EXPECT_EQ(unrelated->attributes.displayed, 0);
    // Both ancestors come into view under a single undo group.
    EXPECT_EQ(undo.CountGroups(), 1);
}
