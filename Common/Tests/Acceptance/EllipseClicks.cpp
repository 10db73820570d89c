// An ellipse by clicks: from the Ellipse flyout, a click at the centre and one at a corner of the box make
// an ellipse through the box's sides. It is one undo step that Edit > Undo takes away and Edit > Redo
// brings back; saved and opened again, the drawing shows it as it was left.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFileInfo>

using namespace Acceptance;

TEST_F(ConeScenario, EllipseClicks) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");

    const int cx = area.left() + area.width() / 2, cy = area.top() + area.height() / 2;
    const int a = area.height() / 4, b = area.height() / 8;
    const std::vector<QRect> outline = OutlineBoxes(cx, cy, a, b, {40, 140, 220, 320});
    const int all = int(outline.size());

    ASSERT_TRUE(PickFromFlyout({"ELLIPSE_CENTER"}, "ELLIPSE_CENTER"));
    ASSERT_TRUE(WaitForPrompt("centre of the ellipse"));
    desktop.Glide(cx, cy);
    desktop.Click(cx, cy);
    desktop.WaitOutDoubleClick();
    ASSERT_TRUE(WaitForPrompt("corner"));
    desktop.Glide(cx + a, cy - b);
    desktop.Click(cx + a, cy - b);
    ASSERT_TRUE(WaitForScreen(
        "centre ellipse", [&](const QImage& s) { return BoxesChanged(before, s, outline) == all; },
        seconds(10)))
        << "no ellipse about the first click with its box through the second";

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "ellipse undone", [&](const QImage& s) { return BoxesChanged(before, s, outline) == 0; },
        seconds(10)))
        << "Undo did not take the ellipse away in one step";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen(
        "ellipse redone", [&](const QImage& s) { return BoxesChanged(before, s, outline) == all; },
        seconds(10)))
        << "Redo did not bring the ellipse back";

    const std::string saved = FilesFolder() + "/ellipse.mvu";
    ASSERT_TRUE(SaveAs(saved));
    EXPECT_GT(QFileInfo(QString::fromStdString(saved)).size(), 0);
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForScreen(
        "ellipse reopened", [&](const QImage& s) { return BoxesChanged(before, s, outline) == all; },
        seconds(15)))
        << "the reopened drawing does not show the ellipse";
}
