// File > Preferences, then the Grid page, whose labels need more room than the dialog was laid out with:
// the dialog shows at the width of its widest page from the start, so turning to Grid leaves it as wide
// as it opened (no tolerance), and the buttons' texts ("Revert Page") still read whole inside it.
#include "Acceptance/Driver/Scenario.h"

using namespace Acceptance;

TEST_F(Scenario, PreferencesGridPageWidth) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(ChooseMenuItem("File", "Preferences"));
    TopWindow opened;
    ASSERT_TRUE(WaitForWindow("Preferences", &opened));
    const QRect listArea(opened.frame.left(), opened.frame.top(), 190, opened.frame.height());
    QRect entry;
    std::vector<TextLine> entries;
    ASSERT_TRUE(WaitForScreen(
        "the Grid entry in the page list",
        [&](const QImage& s) {
            entries = ReadText(s, listArea, true);
            return FindText(entries, "Grid", &entry);
        },
        seconds(10)))
        << JoinText(entries);
    desktop.Click(entry.center().x(), entry.center().y());

    TopWindow turned;
    std::vector<TextLine> lines;
    ASSERT_TRUE(WaitForScreen(
        "the Grid page with its divisions",
        [&](const QImage& s) {
            if (!desktop.FindWindow("Preferences", &turned))
                return false;
            lines = ReadText(s, turned.frame);
            return FindText(lines, "Divisions X:") && FindText(lines, "Divisions Y:");
        },
        seconds(10)))
        << JoinText(lines);
    EXPECT_EQ(turned.frame.width(), opened.frame.width());
    EXPECT_EQ(turned.frame.left(), opened.frame.left());
    QRect revert;
    EXPECT_TRUE(FindText(lines, "Revert Page", &revert)) << JoinText(lines);
    EXPECT_LE(revert.right(), turned.frame.right());

    desktop.Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !desktop.FindWindow("Preferences"); }, seconds(10)));
}
