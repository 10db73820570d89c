// Offset by value from the Trim flyout: the two lines of a corner, fenced, are offset by the distance
// (1 inch) to the side of a click inside the corner, as one chain whose corner is closed. A distance of 2
// typed then replaces those copies by copies at 2 in one new undo step: Edit > Undo Offset takes the new
// copies away and leaves none, Edit > Redo brings them back. Saved, the drawing holds the corner and its
// copy at 2 inside it, meeting at (13, 7).
#include "Acceptance/Driver/TrimScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(TrimScenario, OffsetCornerByValue) {
    QImage shown;
    ASSERT_TRUE(OpenTrimDrawing("TrimOffset.mvu", &shown));
    // The corner: (5, 5) to (15, 5), then up to (15, 15).
    TakeScale(shown, 10, 5, 5);
    const QRect atOne = Box(6, 5.8, 12, 6.2), atTwo = Box(6, 6.8, 12, 7.2);
    const QRgb paper = CommonColour(shown, Window());
    // The copies show in the current colour, selected or not: whatever is not paper.
    auto ink = [&](const QImage& s, const QRect& r) { return CountOtherThan(s, r, paper); };

    ASSERT_TRUE(PickFlyoutCell(TrimCellIcons(), 5, 7));
    ASSERT_TRUE(WaitForPrompt("offset by the distance"));
    Drag(At(4, 4), At(16, 16));
    ASSERT_TRUE(WaitForPrompt("side to offset to"));
    ClickAt(10, 10);
    // One copy along y = 6 and one along x = 14.
    EXPECT_TRUE(WaitForScreen(
        "copies at 1",
        [&](const QImage& s) { return ink(s, atOne) > 20 && ink(s, Box(13.8, 7, 14.2, 13)) > 20; },
        seconds(10)))
        << "no copies 1 inch inside the corner";

    ASSERT_TRUE(TypeIntoField("Distance:", "2"));
    EXPECT_TRUE(WaitForScreen(
        "copies at 2", [&](const QImage& s) { return ink(s, atTwo) > 20 && ink(s, atOne) == 0; },
        seconds(10)))
        << "the typed distance did not replace the copies";

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Offset"));
    EXPECT_TRUE(WaitForScreen(
        "no copies", [&](const QImage& s) { return ink(s, atTwo) == 0 && ink(s, atOne) == 0; }, seconds(10)))
        << "one undo step did not leave the corner without copies";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Redo"));

    const std::string saved = FilesFolder() + "/offset.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(saved, &curves));
    std::vector<Curve> copies;
    for (Curve c : curves) {
        for (auto& p : c.points)
            p[0] -= kShift, p[1] -= kShift;
        const bool original =
            (std::abs(c.points.front()[1] - 5) < 1e-9 && std::abs(c.points.back()[1] - 5) < 1e-9) ||
            (std::abs(c.points.front()[0] - 15) < 1e-9 && std::abs(c.points.back()[0] - 15) < 1e-9);
        if (!original)
            copies.push_back(c);
    }
    ASSERT_EQ(copies.size(), 2u) << "one copy of each line, " << curves.size() << " curves in all";
    int along = 0, up = 0;
    for (const Curve& c : copies) {
        const auto& a = c.points.front();
        const auto& b = c.points.back();
        if (std::abs(a[1] - 7) < 1e-6 && std::abs(b[1] - 7) < 1e-6) {
            ++along;
            EXPECT_NEAR(std::min(a[0], b[0]), 5, 1e-6);
            EXPECT_NEAR(std::max(a[0], b[0]), 13, 1e-6) << "the corner is closed at x = 13";
        } else if (std::abs(a[0] - 13) < 1e-6 && std::abs(b[0] - 13) < 1e-6) {
            ++up;
            EXPECT_NEAR(std::min(a[1], b[1]), 7, 1e-6) << "the corner is closed at y = 7";
            EXPECT_NEAR(std::max(a[1], b[1]), 15, 1e-6);
        }
    }
    EXPECT_EQ(along, 1);
    EXPECT_EQ(up, 1);
}
