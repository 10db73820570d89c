// Fairing a circle from the Spline flyout's fair cell: the tool asks whether to convert the circle to a
// NURB curve; No leaves the circle as it was, with nothing to undo. Judged on the saved drawing and the
// Edit menu.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>
#include <thread>

using namespace Acceptance;

// The circle is saved and read back once before the refused fairing and once after it, and the two
// readings are compared.
TEST_F(ConeScenario, FairCircleRefused) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    // A sixth of the height as radius makes the circle a third of the area high, so it fits round
    // the centre.
    const int r = area.height() / 6;
    const QPoint centre = area.center();

    ASSERT_TRUE(PickFromFlyout({"CIRCLE_1"}, "CIRCLE_1"));
    ASSERT_TRUE(WaitForPrompt("centre"));
    desktop.Glide(centre.x(), centre.y());
    desktop.Click(centre.x(), centre.y());
    ASSERT_TRUE(WaitForPrompt("point on the circle"));
    desktop.Glide(centre.x() + r, centre.y());
    desktop.Click(centre.x() + r, centre.y());
    // The first prompt coming back shows that the second click completed the circle, before the
    // tool is changed.
    ASSERT_TRUE(WaitForPrompt("centre"));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string drawn = FilesFolder() + "/circle.mvu";
    ASSERT_TRUE(SaveAs(drawn));
    std::vector<Curve> circle;
    ASSERT_TRUE(ReadCurves(drawn, &circle));
    ASSERT_EQ(circle.size(), 1u) << "the clicks did not make one circle";

    ASSERT_TRUE(PickFlyoutCell(SplineFlyoutCells(), 10, kSplineFlyoutCount));
    ASSERT_TRUE(WaitForPrompt("curve to fair"));
    // Taken before the click: a box already open when the ids are read would not count as new.
    const std::set<unsigned long> windows = WindowIds();
    // The circle's leftmost point, since its radius was drawn as r; the centre itself is not on
    // the curve.
    desktop.Glide(centre.x() - r, centre.y());
    desktop.Click(centre.x() - r, centre.y());
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(windows, &box)) << "fairing a circle asked nothing";
    const std::vector<TextLine> text = ReadWindowText(box);
    EXPECT_TRUE(FindText(text, "Convert")) << JoinText(text);
    // Escape answers No.
    desktop.Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return WindowIds().count(box.id) == 0; }, seconds(10)))
        << "the question stayed open";
    // After the refusal the tool is still active and asks for a curve again.
    ASSERT_TRUE(WaitForPrompt("curve to fair"));

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string saved = FilesFolder() + "/refused.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> after;
    ASSERT_TRUE(ReadCurves(saved, &after));
    ASSERT_EQ(after.size(), 1u) << "refusing the conversion changed the curves";
    EXPECT_EQ(after[0].kind, circle[0].kind);
    // Equal counts are required before the loop, which indexes both lists by the same i.
    ASSERT_EQ(after[0].points.size(), circle[0].points.size());
    for (size_t i = 0; i < after[0].points.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(after[0].points[i][k], circle[0].points[i][k], 1e-9) << "point " << i;
    // The menu's lines are read while it is open; Escape then closes it without choosing an item.
    const std::vector<TextLine> edit = OpenMenu("Edit");
    desktop.Key("Escape");
    EXPECT_FALSE(FindText(edit, "Fair")) << "a refused fair left a step to undo:\n" << JoinText(edit);
}
