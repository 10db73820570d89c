// A text in a box: with the box tool two clicks give the box and the words are typed in place. Escape
// leaves nothing behind; words typed and finished by choosing another tool stay in the box, and the saved
// file holds them.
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
    auto clickBox = [&] {
        for (const QPoint& corner : {box.topLeft(), box.bottomRight()}) {
            desktop.Glide(corner.x(), corner.y());
            desktop.Click(corner.x(), corner.y());
            std::this_thread::sleep_for(milliseconds(500));
        }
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
    EXPECT_TRUE(WaitForScreen(
        "boxed", [&](const QImage& s) { return CountChanged(before, s, inside) > 20; }, seconds(10)))
        << "no words in the box";

    const std::string saved = FilesFolder() + "/box.mvu";
    ASSERT_TRUE(SaveAs(saved));
    EXPECT_TRUE(FileHoldsWideText(saved, "boxed words")) << "the box text is not in the saved file";
    EXPECT_FALSE(FileHoldsWideText(saved, "xy")) << "the escaped words were saved";
}
