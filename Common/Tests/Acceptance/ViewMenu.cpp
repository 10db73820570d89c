// The View menu names every standard view once, under its own name, and checks the view the window
// shows (its title says which). Choosing the views lands with the View commands; until then the texts.
#include "Acceptance/Driver/Scenario.h"

using namespace Acceptance;

TEST_F(Scenario, ViewMenu) {
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    EXPECT_NE(frame.title.find("--Top]"), std::string::npos) << frame.title;
    QRect menu;
    const std::vector<TextLine> items = OpenMenu("View", &menu);
    ASSERT_FALSE(items.empty());
    const QImage screen = Look("View menu");
    for (const char* view : {"Top", "Front", "Right", "Left", "Back", "Bottom", "Isometric"}) {
        int count = 0;
        for (const TextLine& line : items) {
            const std::string words = Simplified(line.text);
            // The name and its shortcut, with the check mark read or not.
            count += Reads(line.text, view) && words.size() <= Simplified(view).size() + 8 ? 1 : 0;
        }
        EXPECT_EQ(count, 1) << "\"" << view << "\" shows " << count
                            << " times in the View menu, which reads:\n"
                            << JoinText(items);
    }
    // The check mark stands left of the view's name: dark pixels in the menu's margin on its line.
    auto markInk = [&](const char* view) {
        QRect line;
        if (!FindText(items, view, &line))
            return -1;
        const QRect margin(menu.left() + 2, line.top() - 2, 22, line.height() + 4);
        return CountColour(screen, margin, qRgb(0, 0, 0), 90);
    };
    const int top = markInk("Top");
    EXPECT_GT(top, markInk("Front") + 8) << "the View menu does not check Top, the view the window shows";
    EXPECT_GT(top, markInk("Bottom") + 8) << "the View menu does not check Top, the view the window shows";
    desktop.Key("Escape");
}
