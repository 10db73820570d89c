// Ctrl+Q while the cone tool waits for its first point ends the program, without a question for the
// unchanged drawing.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, ExitKeyWhileCommand) {
    ASSERT_TRUE(StartCone(ConeMode::InABox));
    const std::set<unsigned long> before = WindowIds();
    desktop.MoveTo(Area().center().x(), Area().center().y());
    desktop.Key("q", Control);
    int exitCode = -1;
    const bool ended = WaitForExit(Program(), seconds(15), &exitCode);
    TopWindow box;
    if (!ended && WaitForNewWindow(before, &box, milliseconds(100)))
        ADD_FAILURE() << "Ctrl+Q asked \"" << box.title << "\" instead of ending";
    ASSERT_TRUE(ended) << "the program still runs 15 s after Ctrl+Q";
    EXPECT_EQ(exitCode, 0);
}
