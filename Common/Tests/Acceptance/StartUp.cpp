// Start-up as a user meets it: the frame shows its menu bar, the prompt bar asks to select, and the main
// tool bar shows the Select tool as the current one. How fast it starts is not judged here: a busy machine
// (every other scenario running at once) can take several times as long as an idle one.
#include "Acceptance/Driver/Scenario.h"

using namespace Acceptance;

TEST_F(Scenario, StartUp) {
    ASSERT_GT(StartProgram(), 0);
    TopWindow frame, bar;
    // Shown means mapped and painted: the menu bar's strip carries text, the tool bar its icons.
    const bool shown = WaitForScreen(
        "started",
        [&](const QImage& screen) {
            if (!desktop.FindWindow("Morvelta - [", &frame) || !FindToolBar(&bar))
                return false;
            const QRect menuBar(frame.frame.x(), frame.frame.y(), 400, 20);
            return CountColour(screen, menuBar, qRgb(0, 0, 0), 60) > 100 &&
                   CountColour(screen, bar.frame, qRgb(30, 40, 60), 50) > 200;
        },
        seconds(60));
    ASSERT_TRUE(shown) << "no painted frame and tool bar";

    const QImage screen = Look("shown");
    const QRect menuBar(frame.frame.x(), frame.frame.y(), 600, 24);
    const std::vector<TextLine> menus = ReadText(screen, menuBar);
    for (const char* title : {"File", "Edit", "View"})
        EXPECT_TRUE(FindText(menus, title)) << title << " is missing from the menu bar, which reads:\n"
                                            << JoinText(menus);

    // The prompt bar names the Select tool's prompt.
    const QRect promptBar(frame.frame.x() + bar.frame.width(), frame.frame.y() + 20, 500, 80);
    const std::vector<TextLine> prompt = ReadText(screen, promptBar);
    EXPECT_TRUE(FindText(prompt, "Select entities")) << "the prompt bar reads:\n" << JoinText(prompt);

    // The Select cell is drawn as the current one: highlighted like a pressed button.
    QPoint select;
    ASSERT_TRUE(FindIcon(screen, bar.frame, "SELECT_TOOL", &select));
    const QRect cell(select.x() - 14, select.y() - 14, 28, 28);
    EXPECT_GT(CountColour(screen, cell, qRgb(210, 228, 248), 14), 40)
        << "the Select cell at " << select.x() << "," << select.y() << " does not show as the current tool";
}
