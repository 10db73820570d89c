// Bad values typed into a prompt-bar field (letters, a number too large for a double, nothing) leave the
// cone as it was and show the calculator's message, once each; the program goes on running.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, BadPromptInput) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    const QImage before = Look("the cone before bad input");
    for (const char* text : {"abc", "1e999", ""}) {
        const std::set<unsigned long> windows = WindowIds();
        ASSERT_TRUE(TypeIntoField("Height:", text));
        // After the message about the value before, one click in the field is enough, as for a user.
        EXPECT_EQ(fieldClicks, 1) << "the height field took the keys for \"" << text << "\" only after "
                                  << fieldClicks << " clicks";
        TopWindow box;
        const bool shown = WaitForNewWindow(windows, &box, seconds(5));
        EXPECT_TRUE(shown) << "no message for \"" << text << "\" typed as the height";
        if (shown) {
            const std::vector<TextLine> message = ReadWindowText(box);
            Keep(std::string("message for ") + text, desktop.Grab());
            Note("\"" + std::string(text) + "\" gave \"" + box.title + "\":\n" + JoinText(message));
            EXPECT_FALSE(message.empty()) << "the box for \"" << text << "\" says nothing";
            EXPECT_TRUE(DismissBox(box)) << "the box for " << text << " does not close";
            TopWindow second;
            EXPECT_FALSE(WaitForNewWindow(windows, &second, seconds(1)))
                << "a second box \"" << second.title << "\" followed for \"" << text << "\"";
        }
        // The cone keeps its place and size (its edges may be drawn again in another colour).
        int changed = 0, now = 0;
        const bool same = WaitForScreen(
            std::string("after ") + text,
            [&](const QImage& screen) {
                changed = ConeShapeChanged(before, screen);
                now = ConePixels(screen);
                return changed < cone / 10;
            },
            seconds(5));
        EXPECT_TRUE(same) << "\"" << text << "\" changed " << changed
                          << " pixels of the cone's outline; the cone shows as " << now
                          << " pixels, before as " << cone;
        ASSERT_TRUE(Running(Program()));
    }
}
