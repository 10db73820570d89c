// Closing the last drawing takes the tool bar away with it; Ctrl+N (File > New) brings both back, so the new
// drawing can be worked on at once.
#include "Acceptance/Driver/Scenario.h"

using namespace Acceptance;

TEST_F(Scenario, ToolBarAfterClose) {
    ASSERT_TRUE(StartAndWait());
    TopWindow bar;
    ASSERT_TRUE(FindToolBar(&bar));
    ASSERT_TRUE(ChooseMenuItem("File", "Close"));
    EXPECT_TRUE(WaitUntil([&] { return !FindToolBar(&bar); }, seconds(10)))
        << "the tool bar still shows with no drawing open";
    // With no drawing the frame's title no longer names one: the new drawing comes from the key.
    desktop.MoveTo(800, 600);
    desktop.Key("n", Control);
    EXPECT_TRUE(WaitUntil([&] { return FindToolBar(&bar); }, seconds(10)))
        << "the tool bar did not come back with the new drawing";
}
