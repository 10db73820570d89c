// On a drawing of a red 2-inch cube seen isometrically, the hole cell of the Solid Features flyout opens
// on its countersink, whose fields show the sink's diameter 1.5 and angle 45; the counterbore's show 1.5
// and 0.25. The simple hole then placed by a click on the top face and one at its middle is 1.0 across
// and 0.5 deep: saved, a hole of volume 8 - pi x 0.5 x 0.5 x 0.5 stands for the cube, radius 0.5 and
// depth 0.5 among its values; Edit > Undo gives the whole cube back.
#include "Acceptance/Driver/BlendScenario.h"

#include <algorithm>
#include <cmath>
#include <regex>

using namespace Acceptance;

namespace {

// The numbers the text holds, in order.
std::vector<double> NumbersIn(const std::string& text) {
    std::vector<double> numbers;
    static const std::regex number(R"(-?\d+(\.\d+)?)");
    for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it)
        numbers.push_back(std::stod(it->str()));
    return numbers;
}

bool HasNumber(const std::vector<double>& numbers, double wanted) {
    return std::any_of(numbers.begin(), numbers.end(),
                       [&](double n) { return std::fabs(n - wanted) < 1e-9; });
}

} // namespace

TEST_F(BlendScenario, HoleInCubeTop) {
    QRect hexagon;
    ASSERT_TRUE(OpenIsometricCube(&hexagon));
    ASSERT_TRUE(PickFeatureTool(FeatureCell(2), "face for the countersunk hole"));
    std::string read;
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = JoinWords(ReadPromptBar());
            const std::vector<double> numbers = NumbersIn(read);
            return Reads(read, "Sink diameter") && HasNumber(numbers, 1.5) && HasNumber(numbers, 45);
        },
        seconds(10)))
        << read;

    std::vector<QPoint> cells;
    ASSERT_TRUE(WaitUntil(
        [&] {
            cells = SubToolCells();
            return cells.size() == 3;
        },
        seconds(10)))
        << cells.size() << " sub-tools of the hole";
    ClickAt(cells[1]);
    ASSERT_TRUE(WaitForPrompt("face for the counterbored hole"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = JoinWords(ReadPromptBar());
            const std::vector<double> numbers = NumbersIn(read);
            return Reads(read, "Bore depth") && HasNumber(numbers, 1.5) && HasNumber(numbers, 0.25);
        },
        seconds(10)))
        << read;

    cells = SubToolCells();
    ASSERT_EQ(cells.size(), 3u);
    ClickAt(cells[0]);
    ASSERT_TRUE(WaitForPrompt("face for the simple hole"));
    // The top face lies over the bottom one: the click offers both, the nearest first.
    std::set<unsigned long> before = WindowIds();
    ClickAt(OnTopFace(hexagon) + QPoint(0, -hexagon.height() / 16));
    ASSERT_TRUE(ChooseFromPickList(before, "Face"));
    ASSERT_TRUE(WaitForPrompt("centre of the hole"));
    ClickAt(OnTopFace(hexagon));

    const double volume = 8 - 3.14159265358979323846 * 0.125;
    SolidVolume hole{};
    ASSERT_TRUE(WaitForSavedSolid(
        "holed", 212, [&](const SolidVolume& s) { return std::fabs(s.volume - volume) < 1e-4; }, &hole))
        << "no hole 1.0 across and 0.5 deep: " << hole.volume;
    EXPECT_EQ(hole.values[0], 0.5) << "radius";
    EXPECT_EQ(hole.values[1], 0.5) << "depth";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    std::vector<SolidVolume> solids;
    EXPECT_TRUE(WaitUntil(
        [&] {
            solids = SaveAndRead("undone");
            return CountSubtype(solids, 212) == 0 && CountSubtype(solids, 120) == 1;
        },
        seconds(20)))
        << "Undo did not give the cube back";
}
