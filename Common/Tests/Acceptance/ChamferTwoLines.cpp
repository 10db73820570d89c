// The chamfers of the Corner flyout on two lines drawn with the line tool that stop short of each other: a
// typed length and two clicks cut both lines at a length from their corner and join the cuts; a length
// typed then rebuilds the chamfer at it as one step ("Undo Chamfer Distance", which leaves the lines as
// drawn); a length of 0 is refused, and the next chamfer is cut at the length before.
// The angled chamfer with a length and an angle of 30 degrees cuts the first line at the length and meets
// the second at 30 degrees, so that it cuts it at the length times tan 60.
#include "Acceptance/Driver/CornerScenario.h"

#include <cstdio>

using namespace Acceptance;

namespace {

std::string ChamferLengthText(double length) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", length);
    return text;
}

} // namespace

TEST_F(CornerScenario, ChamferTwoLines) {
    ASSERT_TRUE(DrawCornerLines());
    const double reach = std::min(Length(level.a, level.b), Length(upright.a, upright.b));
    const std::string first = ChamferLengthText(0.3 * reach), second = ChamferLengthText(0.2 * reach);
    const QRect corner(upright.from.x() - 80, upright.from.y() - 40, 80, 80);

    ASSERT_TRUE(PickCornerTool(3));
    ASSERT_TRUE(WaitForPrompt("first curve to chamfer"));
    ASSERT_TRUE(TypeIntoField("Length", first));
    const QImage before = Look("lines before the chamfer");
    ClickOn(level.At(0.3));
    EXPECT_TRUE(WaitForPrompt("second curve to chamfer"));
    ClickOn(upright.At(0.3));
    QImage chamfered;
    EXPECT_TRUE(WaitForScreen(
        "the chamfer drawn", [&](const QImage& s) { return CountChanged(before, s, corner) > 20; },
        seconds(10), &chamfered))
        << "no chamfer showed at the corner";
    ASSERT_TRUE(TypeIntoField("Length", second));
    EXPECT_TRUE(WaitForScreen(
        "the chamfer rebuilt", [&](const QImage& s) { return CountChanged(chamfered, s, corner) > 10; },
        seconds(10)));
    std::vector<Curve> curves;
    ASSERT_TRUE(SaveAndRead("rebuilt.mvu", &curves));
    ExpectChamfer(curves, std::stod(second), std::stod(second));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Chamfer Distance"));
    ASSERT_TRUE(SaveAndRead("undone.mvu", &curves));
    ExpectWholeLines(curves);

    // A length of 0 is refused: the next chamfer is cut at the length typed before.
    ASSERT_TRUE(PickCornerTool(3));
    ASSERT_TRUE(WaitForPrompt("first curve to chamfer"));
    ASSERT_TRUE(TypeIntoField("Length", "0"));
    ClickOn(level.At(0.3));
    EXPECT_TRUE(WaitForPrompt("second curve to chamfer"));
    ClickOn(upright.At(0.3));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(SaveAndRead("refused.mvu", &curves));
    ExpectChamfer(curves, std::stod(second), std::stod(second));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Chamfer"));
    ASSERT_TRUE(SaveAndRead("refused-undone.mvu", &curves));
    ExpectWholeLines(curves);

    ASSERT_TRUE(PickCornerTool(4));
    ASSERT_TRUE(WaitForPrompt("along which the distance is taken"));
    ASSERT_TRUE(TypeIntoField("Length", first, "Tab"));
    ASSERT_TRUE(TypeIntoField("Angle:", "30"));
    ClickOn(level.At(0.3));
    ClickOn(upright.At(0.3));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(SaveAndRead("angled.mvu", &curves));
    ExpectChamfer(curves, std::stod(first), std::stod(first) * std::tan(60 * M_PI / 180));
}
