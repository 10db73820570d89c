// The GD&T tool, which the Dimension flyout does not show, reached by a key: F7 bound to the Dimension
// category's "GD&T Frame" in the Short Cut Manager starts it with the pointer over the drawing. Its
// third sub-tool asks for a leader's two points and opens the Feature Control dialog; Cancel makes
// nothing and the tool asks for the points again; its OK button ("Apply") places the frame, which one Undo
// takes away whole and Redo brings back. The saved drawing holds that one frame.
#include "Acceptance/Driver/DimensionToolScenario.h"

using namespace Acceptance;

namespace {

constexpr int kFrameReach = 70;

} // namespace

class GdtFrameScenario : public DimensionToolScenario {};

TEST_F(GdtFrameScenario, GdtFrameByKey) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    ASSERT_TRUE(StartFrameTool());

    const QImage empty = Look("empty");
    // Both points clear of the middle of the screen, where the dialog opens over the drawing.
    const QPoint start(area.left() + area.width() * 5 / 8, area.top() + area.height() / 3);
    const QPoint place(area.left() + area.width() * 3 / 4, area.top() + area.height() / 6);

    // Cancel: nothing is placed and the points are asked again.
    TopWindow dialog;
    ASSERT_TRUE(OpenFeatureControl(start, place, &dialog));
    ASSERT_TRUE(CloseWith(dialog, "Cancel"));
    EXPECT_TRUE(WaitForPrompt("Feature control frame: click where the leader starts"));
    desktop.Glide(area.left() + 20, area.bottom() - 20);
    EXPECT_FALSE(WaitForScreen(
        "nothing placed on Cancel",
        [&](const QImage& s) { return InkNear(empty, s, place, kFrameReach) > 60; }, seconds(3)))
        << "Cancel left something where the frame would go";

    // The dialog's OK button, which reads "Apply": the frame is placed.
    ASSERT_TRUE(OpenFeatureControl(start, place, &dialog));
    ASSERT_TRUE(CloseWith(dialog, "Apply"));
    desktop.Glide(area.left() + 20, area.bottom() - 20);
    QImage placed;
    ASSERT_TRUE(WaitForScreen(
        "the frame placed", [&](const QImage& s) { return InkNear(empty, s, place, kFrameReach) > 60; },
        seconds(10), &placed))
        << "OK placed no frame";
    const int frameInk = InkNear(empty, placed, place, kFrameReach);

    // One undo step takes the whole frame away; Redo brings it back.
    ASSERT_TRUE(ChooseSelectTool());
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the frame undone",
        [&](const QImage& s) { return InkNear(empty, s, place, kFrameReach) < frameInk / 10 + 5; },
        seconds(10)))
        << "one Undo did not take the whole frame away";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the frame redone",
        [&](const QImage& s) { return InkNear(empty, s, place, kFrameReach) > frameInk / 2; }, seconds(10)))
        << "Redo did not bring the frame back";

    std::vector<Dimension> dimensions;
    ASSERT_TRUE(SaveAndRead(FilesFolder() + "/frame.mvu", &dimensions));
    ASSERT_EQ(dimensions.size(), 1u) << "Cancel and OK made other than one dimension";
    EXPECT_EQ(dimensions[0].subtype, 104);
}
