// The angular tool on a fresh drawing of a level line, a slanted line to the right of it and a circle
// above, all drawn with their tools: the level line and then the circle picked make a box that says an
// angular dimension measures two lines ("Angular Dimension"), and nothing is made; the level line and then
// the slanted line picked make one angular dimension whose value, saved and read back, is the angle
// between the two lines on the side of the clicks, within a hundredth of a degree of the angle of the
// lines as saved. Undo takes the dimension away.
#include "Acceptance/Driver/CornerScenario.h"
#include "Acceptance/Driver/DimensionToolScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

constexpr int kAngularSubtype = 83;
// The dimension reader writes four decimals.
constexpr double kAngleOnDisk = 0.01;

} // namespace

class AngularToolScenario : public CornerScenario {
protected:
    bool DimensionsOnDisk(const std::string& name, std::vector<Dimension>* dimensions) {
        const std::string path = FilesFolder() + "/" + name;
        return SaveAs(path) && ReadDimensions(path, dimensions);
    }
};

TEST_F(AngularToolScenario, AngularDimensionTool) {
    ASSERT_TRUE(StartAndWait() && FindDrawingArea());
    const QRect area = Area();
    auto at = [&](double fx, double fy) {
        return QPoint(area.left() + int(area.width() * fx), area.top() + int(area.height() * fy));
    };
    DrawnLine level, slanted;
    level.from = at(0.15, 0.75);
    level.to = at(0.45, 0.75);
    slanted.from = at(0.55, 0.70);
    slanted.to = at(0.75, 0.35);
    std::vector<DrawnLine*> lines{&level, &slanted};
    ASSERT_TRUE(DrawLines(lines));

    // The circle about a point above the level line.
    const QPoint centre = at(0.25, 0.35);
    const int radius = area.height() / 10;
    ASSERT_TRUE(PickFromFlyout({"CIRCLE_1"}, "CIRCLE_1"));
    ASSERT_TRUE(WaitForPrompt("centre"));
    const QImage noCircle = Look("before the circle");
    ClickOn(centre);
    ClickOn(QPoint(centre.x() + radius, centre.y()));
    const QRect rim(centre.x() - 3, centre.y() - radius - 3, 7, 7);
    ASSERT_TRUE(WaitForScreen(
        "the circle drawn", [&](const QImage& s) { return CountChanged(noCircle, s, rim) > 2; },
        seconds(10)));

    ASSERT_TRUE(PickFromFlyout(DimensionToolScenario::DimensionCellIcons(), "DIM_ANGULAR"));
    ASSERT_TRUE(WaitForPrompt("first line of the angle"));

    // A line and a circle: the box, and no dimension.
    const std::set<unsigned long> windows = WindowIds();
    ClickOn(level.At(0.5));
    ASSERT_TRUE(WaitForPrompt("second line of the angle"));
    ClickOn(QPoint(centre.x() - radius, centre.y()));
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(windows, &box)) << "no box refused the circle";
    EXPECT_NE(box.title.find("Angular Dimension"), std::string::npos) << "the box is captioned " << box.title;
    const std::vector<TextLine> text = ReadWindowText(box);
    EXPECT_TRUE(FindText(text, "Pick two lines")) << "the box reads:\n" << JoinText(text);
    ASSERT_TRUE(DismissBox(box));
    std::vector<Dimension> dimensions;
    ASSERT_TRUE(WaitForPrompt("first line of the angle"));
    ASSERT_TRUE(DimensionsOnDisk("refused.mvu", &dimensions));
    EXPECT_TRUE(dimensions.empty()) << "a dimension was made of a line and a circle";

    // The two lines: the angle on the side of the clicks, the obtuse one between the level line's ray to
    // the left and the slanted line's ray up and to the right.
    ASSERT_TRUE(WaitForPrompt("first line of the angle"));
    ClickOn(level.At(0.7));
    ASSERT_TRUE(WaitForPrompt("second line of the angle"));
    ClickOn(slanted.At(0.5));
    double expected = 0;
    ASSERT_TRUE(AngleAtCrossing(level, slanted, &expected));
    ASSERT_GT(expected, 95.0) << "the drawn lines do not make the obtuse angle the scenario means";
    ASSERT_TRUE(WaitForPrompt("first line of the angle"));
    ASSERT_TRUE(DimensionsOnDisk("angle.mvu", &dimensions));
    ASSERT_EQ(dimensions.size(), 1u);
    EXPECT_EQ(dimensions[0].subtype, kAngularSubtype);
    EXPECT_NEAR(dimensions[0].value, expected, kAngleOnDisk) << "the angle between the lines as saved";

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(DimensionsOnDisk("undone.mvu", &dimensions));
    EXPECT_TRUE(dimensions.empty()) << "Undo left the angular dimension";
}
