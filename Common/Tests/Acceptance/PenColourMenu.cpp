// A blue and a green line, both selected, take red from Attributes > Pen Colour in one step: the saved
// drawing holds two red lines, and one Undo gives each its own colour back. With nothing selected the
// colour chosen is the one new lines take: a line drawn next is saved in green.
#include "Acceptance/Driver/TwoLinesScenario.h"

using namespace Acceptance;

namespace {

template <typename Curve>
std::array<int, 3> ColourOf(const Curve& curve) {
    return {curve.colour[0], curve.colour[1], curve.colour[2]};
}

} // namespace

TEST_F(TwoLinesScenario, PenColourMenu) {
    ASSERT_TRUE(OpenTwoLines());
    std::vector<Curve> before;
    ASSERT_TRUE(SaveAs(FilesFolder() + "/before.mvu"));
    ASSERT_TRUE(ReadCurves(FilesFolder() + "/before.mvu", &before));
    ASSERT_EQ(before.size(), 2u);
    ASSERT_NE(ColourOf(before[0]), ColourOf(before[1]));

    ASSERT_TRUE(SelectBothLines());
    // With entities selected the menu's title reads "Selected Attributes".
    ASSERT_TRUE(ChooseSubMenuItem("Attributes", "Pen Colour", "Red"));
    std::vector<Curve> red;
    ASSERT_TRUE(SaveAs(FilesFolder() + "/red.mvu"));
    ASSERT_TRUE(ReadCurves(FilesFolder() + "/red.mvu", &red));
    ASSERT_EQ(red.size(), 2u);
    for (const Curve& line : red)
        EXPECT_EQ(ColourOf(line), (std::array<int, 3>{255, 0, 0}));

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    std::vector<Curve> undone;
    ASSERT_TRUE(SaveAs(FilesFolder() + "/undone.mvu"));
    ASSERT_TRUE(ReadCurves(FilesFolder() + "/undone.mvu", &undone));
    ASSERT_EQ(undone.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(ColourOf(undone[i]), ColourOf(before[i])) << "line " << i;

    // Nothing selected: the colour goes to the lines still to be drawn.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Deselect All"));
    // The menu's title goes back to "Attributes" with the selection.
    ASSERT_TRUE(WaitForScreen(
        "the lines deselected", [&](const QImage& s) { return BothLinesShown(s); }, seconds(10)));
    ASSERT_TRUE(ChooseSubMenuItem("Attributes", "Pen Colour", "Green"));
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    const QRect area = Area();
    const QPoint from(area.left() + area.width() / 4, area.top() + area.height() * 3 / 4);
    const QPoint to(area.left() + area.width() / 2, area.top() + area.height() * 3 / 4);
    const QImage empty = Look("before the new line");
    for (const QPoint& p : {from, to}) {
        desktop.Glide(p.x(), p.y());
        desktop.Click(p.x(), p.y());
    }
    const QRect band(from.x() + 20, from.y() - 4, to.x() - from.x() - 40, 9);
    ASSERT_TRUE(WaitForScreen(
        "the new line drawn", [&](const QImage& s) { return CountChanged(empty, s, band) > 10; },
        seconds(10)));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    std::vector<Curve> drawn;
    ASSERT_TRUE(SaveAs(FilesFolder() + "/drawn.mvu"));
    ASSERT_TRUE(ReadCurves(FilesFolder() + "/drawn.mvu", &drawn));
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(ColourOf(drawn[2]), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(ColourOf(drawn[0]), ColourOf(before[0]));
}
