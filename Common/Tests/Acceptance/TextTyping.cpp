// Texts typed onto the drawing: with the Text tool, a click and "ab", Enter, "cd" make two texts, the
// second a line lower, where the caret stands whole as soon as Enter has ended the first; Ctrl+Enter
// instead makes one text of two lines, and Backspace right after it takes the line break back whole. Each
// text is one undo step. Saved, the file holds the typed strings, and opened again the drawing shows both
// pairs of lines.
#include "Acceptance/Driver/ConeScenario.h"
#include "Acceptance/TextLineBands.h"

using namespace Acceptance;

namespace {

// The caret after the typed letters: the column of the strip with the longest run of rows that differ from
// the empty drawing, for the caret stands a little taller than the letters; false when nothing differs.
bool FindCaret(const QImage& empty, const QImage& screen, const QRect& strip, QRect* caret) {
    int longest = 0;
    for (int x = strip.left(); x <= strip.right(); ++x) {
        int run = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            run = CountChanged(empty, screen, QRect(x, y, 1, 1)) > 0 ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                *caret = QRect(x, y - run + 1, 1, run);
            }
        }
    }
    return longest > 0;
}

} // namespace

TEST_F(ConeScenario, TextTyping) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");
    const int cy = area.top() + area.height() / 3;
    const int left = area.left() + area.width() / 10, right = area.left() + area.width() * 6 / 10;
    // The columns the letters take and the rows around the two lines.
    const QRect leftStrip(left, cy - area.height() / 4, area.width() / 3, area.height() / 2);
    const QRect rightStrip(right, cy - area.height() / 4, area.width() / 3, area.height() / 2);

    // Enter ends the text typed into the strip: the caret that stood after its last letter goes, for the
    // next text starts at the left. The caret is taken once it holds still after the letters.
    auto endWithEnter = [&](const QRect& strip, const std::string& what, QRect* seen = nullptr) {
        QRect caret, last;
        WaitForScreen(
            what + " typed",
            [&](const QImage& s) {
                const bool still = FindCaret(before, s, strip, &caret) && caret == last;
                last = caret;
                return still;
            },
            seconds(10));
        if (seen)
            *seen = caret;
        desktop.Key("Return");
        const bool ended = WaitForScreen(
            what + " ended",
            [&](const QImage& s) { return CountChanged(before, s, caret) < caret.height() / 3; },
            seconds(10));
        if (!ended)
            Note("Enter left the caret after \"" + what + "\" at " + std::to_string(caret.x()) + "," +
                 std::to_string(caret.y()) + ", " + std::to_string(caret.height()) + " rows");
        return ended;
    };

    // "ab", Enter, "cd": two texts, the second below the first.
    ASSERT_TRUE(PickFromFlyout({"TEXT"}, "TEXT"));
    ASSERT_TRUE(WaitForPrompt("text starts"));
    desktop.Glide(left, cy);
    desktop.Click(left, cy);
    ASSERT_TRUE(WaitForPrompt("Type the text"));
    desktop.Type("ab");
    QRect firstCaret;
    EXPECT_TRUE(endWithEnter(leftStrip, "ab", &firstCaret)) << "Enter did not end the text";
    // The next text's caret stands whole at the start of the line below: below the rows of the caret
    // after "ab" its upright stroke runs as many rows as that caret's, give or take 4 (the rows it shares
    // with the line above).
    const QRect below(leftStrip.left(), firstCaret.bottom() + 1, leftStrip.width(),
                      leftStrip.bottom() - firstCaret.bottom());
    QRect nextCaret;
    EXPECT_TRUE(WaitForScreen(
        "the caret on the next line",
        [&](const QImage& s) {
            return FindCaret(before, s, below, &nextCaret) && nextCaret.height() >= firstCaret.height() - 4;
        },
        seconds(10)))
        << "the caret on the next line runs " << nextCaret.height() << " rows, the one after \"ab\" "
        << firstCaret.height();
    desktop.Type("cd");
    EXPECT_TRUE(endWithEnter(leftStrip, "cd")) << "Enter did not end the second text";
    desktop.Key("Escape");
    std::vector<std::pair<int, int>> bands;
    EXPECT_TRUE(WaitForScreen(
        "two texts",
        [&](const QImage& s) {
            bands = ChangedBands(before, s, leftStrip);
            return bands.size() == 2;
        },
        seconds(10)))
        << "the typed lines show as " << bands.size() << " bands of rows";

    // Ctrl+Enter breaks the line inside one text; Backspace right after takes the break back whole.
    ASSERT_TRUE(WaitForPrompt("text starts"));
    desktop.Glide(right, cy);
    desktop.Click(right, cy);
    ASSERT_TRUE(WaitForPrompt("Type the text"));
    desktop.Type("ab");
    desktop.Key("Return", Control);
    desktop.Key("BackSpace");
    desktop.Key("Return", Control);
    desktop.Type("cd");
    EXPECT_TRUE(endWithEnter(rightStrip, "ab, cd")) << "Enter did not end the text of two lines";
    desktop.Key("Escape");
    EXPECT_TRUE(WaitForScreen(
        "one text of two lines",
        [&](const QImage& s) {
            bands = ChangedBands(before, s, rightStrip);
            return bands.size() == 2;
        },
        seconds(10)))
        << "the two-line text shows as " << bands.size() << " bands of rows";

    // One undo step takes the two-line text away whole; the next takes only "cd" of the first pair.
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "two-line text undone",
        [&](const QImage& s) {
            return ChangedBands(before, s, rightStrip).empty() &&
                   ChangedBands(before, s, leftStrip).size() == 2;
        },
        seconds(10)))
        << "Undo did not take exactly the two-line text away";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "second text undone", [&](const QImage& s) { return ChangedBands(before, s, leftStrip).size() == 1; },
        seconds(10)))
        << "Undo did not take exactly the second text away";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen(
        "both redone",
        [&](const QImage& s) {
            return ChangedBands(before, s, leftStrip).size() == 2 &&
                   ChangedBands(before, s, rightStrip).size() == 2;
        },
        seconds(10)))
        << "Redo did not bring the texts back";

    // On disk: "ab" and "cd" on their own, and "ab\Pcd" as one text.
    const std::string saved = FilesFolder() + "/texts.mvu";
    ASSERT_TRUE(SaveAs(saved));
    EXPECT_TRUE(FileHoldsWideText(saved, "ab\\Pcd")) << "no text with the line break in the saved file";
    EXPECT_TRUE(FileHoldsWideText(saved, "cd")) << "no \"cd\" in the saved file";
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr)) << "the program still runs after File > Exit";

    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForScreen(
        "reopened",
        [&](const QImage& s) {
            return ChangedBands(before, s, leftStrip).size() == 2 &&
                   ChangedBands(before, s, rightStrip).size() == 2;
        },
        seconds(20)))
        << "the reopened drawing does not show both pairs of lines";
}
