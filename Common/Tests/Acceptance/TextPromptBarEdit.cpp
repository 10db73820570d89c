// A text while it is typed and afterwards: the mouse wheel zooms in by 1.25 about the text's point while
// the letters are typed, and the text stays where it was placed, growing with the view; finished, it reads
// as typed; picked afterwards with the select tool, the text shows its string on the prompt bar, and a
// string typed there replaces it, as the drawing window and the saved file show.
#include "Acceptance/Driver/ConeScenario.h"

#include <algorithm>
#include <cstdlib>

using namespace Acceptance;

namespace {

// The box of the region's coloured pixels (the text's letters; the grey caret and the world axes' ends
// are left out by keeping clear of them); empty when there are none.
QRect LetterBox(const QImage& screen, const QRect& region) {
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = screen.pixel(x, y);
            const int high = std::max({qRed(p), qGreen(p), qBlue(p)});
            const int low = std::min({qRed(p), qGreen(p), qBlue(p)});
            if (high - low > 60)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The lines read in the region joined by blanks, letter for letter.
std::string ReadExactly(Desktop& desktop, const QRect& region) {
    std::string words;
    for (const TextLine& line : ReadText(desktop.Grab(region), region))
        words += (words.empty() ? "" : " ") + line.text;
    return words;
}

} // namespace

TEST_F(ConeScenario, TextPromptBarEdit) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QPoint at(area.left() + area.width() / 10, area.top() + area.height() / 3);
    // The letters grow to the right of and above the point; the strip keeps clear of the world axes.
    const QRect strip(at.x() - 20, area.top() + 10, area.width() * 3 / 10, at.y() + 40 - area.top());

    // The whole line of the text, to be read: the strip on to the window's right.
    const QRect line(strip.left(), strip.top(), area.right() - 10 - strip.left(), strip.height());

    ASSERT_TRUE(PickFromFlyout({"TEXT"}, "TEXT"));
    ASSERT_TRUE(WaitForPrompt("text starts"));
    desktop.Glide(at.x(), at.y());
    desktop.Click(at.x(), at.y());
    ASSERT_TRUE(WaitForPrompt("Type the text"));
    desktop.Type("Hello");
    QRect typed;
    ASSERT_TRUE(WaitForScreen(
        "typed",
        [&](const QImage& s) {
            typed = LetterBox(s, strip);
            return typed.width() > 20;
        },
        seconds(10)));

    // A wheel turn towards the user zooms in by 1.25 about the cursor, which rests on the text's point.
    desktop.Click(at.x(), at.y(), WheelTowards);
    QRect zoomed;
    EXPECT_TRUE(WaitForScreen(
        "zoomed while typing",
        [&](const QImage& s) {
            zoomed = LetterBox(s, strip);
            return zoomed.height() > typed.height() * 115 / 100;
        },
        seconds(10)))
        << "the text was " << typed.height() << " pixels high and is " << zoomed.height()
        << " after the zoom";
    // As wide as 1.25 times the letters were, within 2 pixels a side.
    EXPECT_NEAR(zoomed.width(), typed.width() * 1.25, 4)
        << "the letters were " << typed.width() << " pixels wide and are " << zoomed.width();
    EXPECT_LT(std::abs(zoomed.left() - typed.left()), 4)
        << "the text's left end moved from " << typed.left() << " to " << zoomed.left();
    EXPECT_LT(std::abs(zoomed.bottom() - typed.bottom()), 6)
        << "the text's foot moved from " << typed.bottom() << " to " << zoomed.bottom();
    desktop.Type(" you");
    desktop.Key("Return");
    std::string read;
    auto readsAs = [&](const std::string& words) {
        return WaitUntil(
            [&] {
                read = ReadExactly(desktop, line);
                return read == words;
            },
            seconds(10));
    };
    // The finished text is read once the select tool has taken the next text's caret away: standing at the
    // start of the line below, it reaches up beside the text's first letter, and the reader took the line
    // for capitals.
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    EXPECT_TRUE(readsAs("Hello you")) << "the finished text reads " << read;

    // Picked with the select tool, the text offers its string; the typed string replaces it.
    const QRect shown = LetterBox(Look("the finished text"), strip);
    ASSERT_FALSE(shown.isEmpty());
    desktop.Glide(shown.left() + shown.width() / 4, shown.center().y());
    desktop.Click(shown.left() + shown.width() / 4, shown.center().y());
    std::string offered;
    EXPECT_TRUE(WaitUntil(
        [&] {
            offered = JoinWords(ReadPromptBar());
            return offered.find("Hello you") != std::string::npos;
        },
        seconds(10)))
        << "the prompt bar does not offer the text's string: " << offered;
    ASSERT_TRUE(WaitUntil([&] { return TypeIntoField("Text:", "Hi there"); }, seconds(10)))
        << "the picked text offers no string field on the prompt bar";
    EXPECT_TRUE(readsAs("Hi there")) << "the edited text reads " << read;

    const std::string saved = FilesFolder() + "/edited.mvu";
    ASSERT_TRUE(SaveAs(saved));
    EXPECT_TRUE(FileHoldsWideText(saved, "Hi there")) << "the typed string is not in the saved file";
    EXPECT_FALSE(FileHoldsWideText(saved, "Hello you")) << "the old string is still in the saved file";
}
