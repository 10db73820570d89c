// The Wireframe display command has no key of its own: the user gives it "j" in the Short Cut Manager,
// and then "j" over a shaded cone shows its wireframe outline, and "j" again shades it again.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, WireframeKey) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());

    std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("File", "Shortcuts"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForNewWindow(before, &dialog));
    std::vector<TextLine> text;
    // Whether the dialog comes to read the words, within ten seconds; where they stand.
    auto reads = [&](const std::string& words, QRect* box) {
        const bool found = WaitUntil(
            [&] {
                text = ReadWindowText(dialog);
                return FindText(text, words, box);
            },
            seconds(10));
        if (!found)
            Note("the Short Cut Manager never read \"" + words + "\"; it read:\n" + JoinText(text));
        return found;
    };
    // The dialog's client origin, from the "Keys only" check box's words at (432, 274) in its layout.
    QRect keysOnly;
    ASSERT_TRUE(reads("Keys only", &keysOnly));
    const QPoint origin(keysOnly.left() - 432, keysOnly.center().y() - 274);
    auto clickAt = [&](int x, int y) { desktop.Click(origin.x() + x, origin.y() + y); };

    // The categories are listed by name: Display is near the top.
    clickAt(80, 80);
    desktop.Key("Home");
    QRect display;
    ASSERT_TRUE(reads("Display", &display));
    desktop.Click(display.left() + 10, display.center().y());
    QRect wireframe;
    ASSERT_TRUE(reads("Wireframe", &wireframe));
    // The line read may run on from the category list: the command list starts at x = 170.
    desktop.Click(origin.x() + 200, wireframe.center().y());
    clickAt(326, 208);
    desktop.Key("a", Control);
    desktop.Type("j");
    clickAt(458, 99);
    EXPECT_TRUE(reads("Wireframe --> j", nullptr)) << "the command list does not show the key";
    clickAt(458, 23);
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(5))) << "OK left the dialog";

    const int shaded = MakeShadedCone();
    ASSERT_GT(shaded, 0);
    const QPoint aside = Area().center() + QPoint(Area().width() / 4, Area().height() / 4);
    desktop.MoveTo(aside.x(), aside.y());
    desktop.Type("j");
    int shown = 0;
    EXPECT_TRUE(WaitForCone(
        "wireframe by the key", [&](int n) { return n >= 150 && n < shaded / 2; }, &shown))
        << "after j the cone shows as " << shown << " pixels, shaded as " << shaded;
    desktop.Type("j");
    EXPECT_TRUE(WaitForCone(
        "shaded by the key again", [&](int n) { return n > shaded * 8 / 10; }, &shown))
        << "after j again the cone shows as " << shown << " pixels, shaded as " << shaded;
}
