// A text in a box: with the box tool two clicks give the box and the words are typed in place. Escape
// leaves nothing behind; words typed and finished by choosing another tool stay in the box, read there on
// the screen, and the saved file holds them.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, TextInBox) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");
    // Clear of the world axes in the middle, which the erased outline would nick.
    const QRect box(area.left() + area.width() / 8, area.top() + area.height() / 6, area.width() / 4,
                    area.height() / 4);
    // Inside the box, clear of its outline.
    const QRect inside = box.adjusted(4, 4, -4, -4);
    // Two opposite corners, then the edit box opens over them.
    // The second once the box follows the pointer from the first: its top edge drawn.
    auto clickBox = [&] {
        const QImage open = Look("before the box");
        desktop.Glide(box.left(), box.top());
        desktop.Click(box.left(), box.top());
        desktop.Glide(box.right(), box.bottom());
        const QRect top(box.left() + 8, box.top() - 2, box.width() - 16, 5);
        if (!WaitForScreen(
                "the box follows",
                [&](const QImage& s) { return CountChanged(open, s, top) > top.width() / 2; }, seconds(10)))
            return false;
        desktop.Click(box.right(), box.bottom());
        return WaitForPrompt("Type the text");
    };

    // Escape in the edit box: no text, and the outline goes away again.
    ASSERT_TRUE(PickFromFlyout({"TEXT"}, "TEXT_BOX"));
    ASSERT_TRUE(WaitForPrompt("box for the text"));
    ASSERT_TRUE(clickBox());
    desktop.Type("xy");
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("box for the text"));
    // The cursor out of the way of the box.
    desktop.Glide(area.right() - 20, area.bottom() - 20);
    EXPECT_TRUE(WaitForScreen(
        // The typed words would change hundreds of pixels; a stray dot of the closed edit box is no text.
        "escaped", [&](const QImage& s) { return CountChanged(before, s, box.adjusted(-3, -3, 3, 3)) < 10; },
        seconds(10)))
        << "the escaped box edit left something on the drawing";

    // Typed and ended by choosing the selection tool: the words stay in the box.
    ASSERT_TRUE(clickBox());
    desktop.Type("boxed words");
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    // The words read inside the box letter for letter, on one line or wrapped at the box's width, the
    // second below the first.
    std::vector<TextLine> read;
    std::string words;
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = ReadText(desktop.Grab(inside), inside);
            words.clear();
            for (size_t i = 0; i < read.size(); ++i) {
                if (i > 0 && read[i].box.top() < read[i - 1].box.bottom() - 2)
                    return false;
                words += (i > 0 ? " " : "") + read[i].text;
            }
            return words == "boxed words";
        },
        seconds(10)))
        << "the box reads: " << JoinText(read);

    const std::string saved = FilesFolder() + "/box.mvu";
    ASSERT_TRUE(SaveAs(saved));
    EXPECT_TRUE(FileHoldsWideText(saved, "boxed words")) << "the box text is not in the saved file";
    EXPECT_FALSE(FileHoldsWideText(saved, "xy")) << "the escaped words were saved";
}
