// The pattern command's kind along an edge, driven in a drawing window: a solid clicked as the source and
// the edge prompt, given clicks on nothing and then ended, builds no pattern and records nothing.
#include "CommandWindowFixture.h"

#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Solids/PatternCommand.h"

namespace {

class PatternEdgeCommandTest : public CommandWindowTest {
protected:
    void SetUp() override {
        CommandWindowTest::SetUp();
        gRenderOptions = &options;
        gSelection = &selection;
        prefs.selectionGroup->ambiguityPopup = 0;
        gLastSelectRequest = selection.defaultRequest;
        PatternCommand_InitDefaults();
    }
    void TearDown() override {
        selection.DeselectAll(false);
        gSelection = nullptr;
        gRenderOptions = nullptr;
        CommandWindowTest::TearDown();
    }

    SelectionSet selection;
};

} // namespace

TEST_F(PatternEdgeCommandTest, WithoutAnEdgeNothingIsBuilt) {
    // A 4-inch block whose right side runs down column 120 from row 55 to row 95.
    auto* block = new BlockSolid(Vec3{0, 0, 0}, 4, 4, 1);
    list.AddEntity(block);
    block->UpdateExtents(3);
    std::vector<std::pair<int, std::function<void()>>> steps;
    Click(steps, 120, 75);
    bool picked = false;
    steps.push_back({0, Until([this] { return selection.recordCount > 0; })});
    steps.push_back({0, [this, &picked] { picked = selection.Record(0).entity != nullptr; }});
    // A click on nothing is no edge, so the prompt still waits for one: had it gone on, the second click
    // would be the pattern's point and finish it. Escape then ends the prompt.
    Click(steps, 20, 20);
    Click(steps, 30, 20);
    steps.push_back({100, Escape()});
    Script(steps);
    PatternOnEdge();

    EXPECT_TRUE(picked) << "the block was taken as the source";
    EXPECT_EQ(gCommandState, 1);
    EXPECT_EQ(Count(), 1) << "only the block";
    EXPECT_EQ(Last(), block);
    EXPECT_EQ(block->attributes.ownerState, kOwnerFree);
    EXPECT_EQ(block->links, nullptr);
    EXPECT_EQ(undo.CountGroups(), 0);
}
