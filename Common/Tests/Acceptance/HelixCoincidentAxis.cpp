// A helix whose two axis points are one point: the helix tool says so in a box captioned "Helix" and
// adds nothing, and goes on asking for an axis; the saved drawing holds no curve.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, HelixCoincidentAxis) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QPoint at = Area().center() + QPoint(Area().width() / 5, -Area().height() / 5);
    ASSERT_TRUE(PickFlyoutCell(SplineFlyoutCells(), 5, kSplineFlyoutCount));
    ASSERT_TRUE(WaitForPrompt("helix axis"));
    const std::set<unsigned long> windows = WindowIds();
    desktop.Glide(at.x(), at.y());
    desktop.Click(at.x(), at.y());
    // Two clicks on one spot are two points only once the double-click interval has passed.
    desktop.WaitOutDoubleClick();
    desktop.Click(at.x(), at.y());
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(windows, &box)) << "no box says that the axis points coincide";
    EXPECT_NE(box.title.find("Helix"), std::string::npos) << box.title;
    const std::vector<TextLine> text = ReadWindowText(box);
    EXPECT_TRUE(FindText(text, "same place")) << JoinText(text);
    EXPECT_TRUE(DismissBox(box));
    ASSERT_TRUE(WaitForPrompt("helix axis")) << "the helix tool did not go on after the box";

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string saved = FilesFolder() + "/nohelix.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(saved, &curves));
    EXPECT_TRUE(curves.empty()) << "coincident axis points added " << curves.size() << " curves";
}
