// File > Preferences opens the Preferences dialog; clicking a page's name in its list shows that page's
// settings beside the list, and only that page's: Snaps shows its hit radius, Units its angle choice,
// and the Up key in the list moves on to the page above.
#include "Acceptance/Driver/Scenario.h"

using namespace Acceptance;

namespace {

bool Shows(const std::vector<TextLine>& lines, const std::string& words) {
    return FindText(lines, words);
}

} // namespace

TEST_F(Scenario, PreferencesPages) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(ChooseMenuItem("File", "Preferences"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Preferences", &dialog));
    // The page list is the dialog's left column, the shown page the area right of it.
    const QRect& frame = dialog.frame;
    const QRect listArea(frame.left(), frame.top(), 190, frame.height());
    const QRect pageArea(frame.left() + 175, frame.top() + 30, 250, frame.height() - 30);
    // Waits until the list shows the page's name (the menu that opened the dialog has gone), then
    // clicks it.
    auto clickEntry = [&](const std::string& name) {
        QRect box;
        std::vector<TextLine> entries;
        if (!WaitForScreen(
                "list before " + name,
                [&](const QImage& s) {
                    entries = ReadText(s, listArea, true);
                    return FindText(entries, name, &box);
                },
                seconds(10))) {
            Note("no list entry " + name + " in:\n" + JoinText(entries));
            return false;
        }
        desktop.Click(box.center().x(), box.center().y());
        return true;
    };
    auto waitForPage = [&](const std::string& label, const std::string& shows, const std::string& hides) {
        std::vector<TextLine> page;
        const bool seen = WaitForScreen(
            label,
            [&](const QImage& s) {
                page = ReadText(s, pageArea);
                return Shows(page, shows) && !Shows(page, hides);
            },
            seconds(10));
        if (!seen)
            Note(label + ": the page area reads:\n" + JoinText(page));
        return seen;
    };

    ASSERT_TRUE(clickEntry("Snaps"));
    EXPECT_TRUE(waitForPage("the Snaps page", "Hit radius", "decimal degrees"));
    ASSERT_TRUE(clickEntry("Units"));
    EXPECT_TRUE(waitForPage("the Units page", "decimal degrees", "Hit radius"));

    // The list keeps the keyboard after the click: Up moves to the page above Units, whose settings
    // replace the Units page's.
    desktop.Key("Up");
    std::vector<TextLine> page;
    EXPECT_TRUE(WaitForScreen(
        "the page above Units",
        [&](const QImage& s) {
            page = ReadText(s, pageArea);
            return !page.empty() && !Shows(page, "decimal degrees");
        },
        seconds(10)))
        << JoinText(page);

    desktop.Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !desktop.FindWindow("Preferences"); }, seconds(10)));
}
