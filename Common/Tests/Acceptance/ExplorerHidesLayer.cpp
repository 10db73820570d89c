// Window > Model Explorer opens the explorer; on its Layers tab the user makes another layer the work
// layer and clicks the visibility cell of the cone's layer: the cone goes in one step, and Edit > Undo
// brings it back. Left open at the quit, the explorer opens again at the next start.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, ExplorerHidesLayer) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    ASSERT_TRUE(ChooseMenuItem("Window", "Model Explorer"));
    TopWindow explorer;
    ASSERT_TRUE(WaitForWindow("Model Explorer", &explorer)) << "no explorer from the Window menu";

    // The tab, then the rows of the three layers a new drawing has; the cone lies on the work layer,
    // the last of them.
    std::vector<TextLine> lines;
    const TextLine* tab = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(explorer.frame), explorer.frame, true);
            tab = FindLine(lines, "Layers");
            return tab != nullptr;
        },
        seconds(10)))
        << Joined(lines);
    desktop.Click(tab->box.center().x(), tab->box.center().y());
    const TextLine* first = nullptr;
    const TextLine* coneLayer = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(explorer.frame), explorer.frame, true);
            first = FindLine(lines, "Reference");
            coneLayer = nullptr;
            // The work layer's automatic name, "Layer" and a number; not the tab's "Layers".
            for (const TextLine& line : lines)
                if (Simplified(line.text).rfind("layer", 0) == 0 && Simplified(line.text) != "layers")
                    coneLayer = &line;
            return first && coneLayer && coneLayer->box.top() > first->box.top();
        },
        seconds(10)))
        << Joined(lines);
    Note("explorer read: " + Joined(lines));
    // A row: 48 pixels of work and visibility cells, a 23-pixel expander, then the name.
    const int labelLeft = first->box.left() - 3;
    const int workX = labelLeft - 71 + 12;
    const int visibilityX = labelLeft - 71 + 36;
    desktop.Click(workX, first->box.center().y());
    // The explorer stands over the drawing window and part of the cone: its own pixels count with the
    // visible part of the cone's from here on.
    int shown = 0;
    EXPECT_TRUE(WaitForCone(
        "work layer changed", [&](int n) { return n > cone / 2; }, &shown))
        << "making another layer the work layer hid the cone: " << shown << " of " << cone;

    desktop.Click(visibilityX, coneLayer->box.center().y());
    int hidden = 0;
    EXPECT_TRUE(WaitForCone(
        "layer hidden", [&](int n) { return n < shown * 6 / 10; }, &hidden))
        << "after the click on the visibility cell " << hidden << " pixels show, " << shown
        << " with the cone";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    int undone = 0;
    EXPECT_TRUE(WaitForCone(
        "undone", [&](int n) { return n > shown * 9 / 10; }, &undone))
        << "after Edit > Undo " << undone << " pixels show, " << shown << " with the cone";

    const std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    TopWindow question;
    if (WaitForNewWindow(before, &question, seconds(5)))
        desktop.Key("n", Alt);
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program did not end";

    ASSERT_TRUE(StartAndWait());
    EXPECT_TRUE(WaitForWindow("Model Explorer", nullptr)) << "the explorer left open did not open again";
    Look("started again");
}
