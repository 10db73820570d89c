// A drawing holding two overlapping cones and the union solid made from them is opened: the union shows.
// A click on the left cone's face puts that cone's values on the prompt bar; a smaller diameter typed
// there shrinks the left end of the union, and Undo brings the union back as it was. Saved under another
// name, the program ended and started again with that file, the drawing shows the
// same union, rebuilt from its cones, in the view it was saved in.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace Acceptance;

namespace {

double Aspect(const QRect& box) {
    return box.height() > 0 ? double(box.width()) / box.height() : 0;
}

} // namespace

TEST_F(ConeScenario, UnionOfTwoCones) {
    const std::string drawing = FilesFolder() + "/union.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/TwoConesUnion.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    int shown = 0;
    ASSERT_TRUE(WaitForCone(
        "union shown", [](int n) { return n > 5000; }, &shown))
        << shown;
    QImage still;
    ASSERT_TRUE(WaitForStillCone("union settled", &still));
    int firstPixels = 0;
    const QRect first = BoxOfReds(still, Area(), 15, &firstPixels);
    // Two cones side by side, overlapping: wider than high (the view may cut the union at its edges).
    ASSERT_GT(Aspect(first), 1.5) << first.width() << " x " << first.height();

    // Left of where the right cone begins, half-way down the union's pixels in that column: only the left
    // cone's face is there.
    const int column = first.left() + first.width() / 7;
    const QRect run = BoxOfReds(still, QRect(column, first.top(), 1, first.height()));
    ASSERT_TRUE(run.isValid());
    const QPoint onLeftCone(column, run.center().y());
    desktop.Glide(onLeftCone.x(), onLeftCone.y());
    desktop.Click(onLeftCone.x(), onLeftCone.y());
    ASSERT_TRUE(WaitForPrompt("Diameter:"));
    ASSERT_TRUE(TypeIntoField("Diameter:", "2"));
    QRect smaller;
    int smallerPixels = 0;
    EXPECT_TRUE(WaitForScreen(
        "the left cone made smaller",
        [&](const QImage& screen) {
            smaller = BoxOfReds(screen, Area(), 15, &smallerPixels);
            // Half the left cone's diameter takes a good part of the union's pixels; the right cone stays.
            return smallerPixels < firstPixels * 9 / 10 && smaller.left() > first.left() + 10 &&
                   std::abs(smaller.right() - first.right()) <= 3;
        },
        seconds(10)))
        << "the union spans " << smaller.left() << " to " << smaller.right() << " in " << smallerPixels
        << " pixels, at first " << first.left() << " to " << first.right() << " in " << firstPixels;
    // One step, which the Edit menu's Undo item names (the prompt bar's field has the keys now).
    ASSERT_TRUE(WaitForUndoOffered("Undo Change Cone"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Change Cone"));
    QRect undone;
    int undonePixels = 0;
    EXPECT_TRUE(WaitForScreen(
        "the change undone",
        [&](const QImage& screen) {
            undone = BoxOfReds(screen, Area(), 15, &undonePixels);
            return std::abs(undone.left() - first.left()) <= 3 &&
                   std::abs(undone.right() - first.right()) <= 3 &&
                   std::abs(undonePixels - firstPixels) < firstPixels / 50;
        },
        seconds(10)))
        << "after Undo the union spans " << undone.left() << " to " << undone.right() << " in "
        << undonePixels << " pixels, at first " << first.left() << " to " << first.right() << " in "
        << firstPixels;

    const std::string saved = FilesFolder() + "/union-saved.mvu";
    ASSERT_TRUE(SaveAs(saved));
    EXPECT_GT(QFileInfo(QString::fromStdString(saved)).size(), 1000);
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";
    EXPECT_EQ(exitCode, 0);

    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    // The same union in the view it was saved in: where it showed before the save, within 3 pixels each
    // way and 2 % of its pixels.
    QRect again;
    int againPixels = 0;
    EXPECT_TRUE(WaitForScreen(
        "reopened",
        [&](const QImage& screen) {
            again = BoxOfReds(screen, Area(), 15, &againPixels);
            return std::abs(again.left() - undone.left()) <= 3 &&
                   std::abs(again.right() - undone.right()) <= 3 &&
                   std::abs(again.top() - undone.top()) <= 3 &&
                   std::abs(again.bottom() - undone.bottom()) <= 3 &&
                   std::abs(againPixels - undonePixels) < undonePixels / 50;
        },
        seconds(10)))
        << "the reopened union spans " << again.left() << "," << again.top() << " to " << again.right() << ","
        << again.bottom() << " in " << againPixels << " pixels, before the save " << undone.left() << ","
        << undone.top() << " to " << undone.right() << "," << undone.bottom() << " in " << undonePixels;
}
