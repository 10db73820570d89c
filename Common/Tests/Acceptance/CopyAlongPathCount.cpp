// The upright line, selected, is copied along the level line with the path copy of the transformed-copy
// flyout: the path picked, a start point on the upright line and a reference direction along the path
// leave three upright copies; 4 typed into the prompt bar's count replaces them by four. The saved
// drawing shows four copies as long and as upright as the source, a third of the path apart from each
// other, the first to the last spanning the whole path.
#include "Acceptance/Driver/CornerScenario.h"

using namespace Acceptance;

namespace {

const std::vector<std::string> kPathFlyoutCells = {"XLATE_PATH", "XFORM_ALIGN", "XLATE_ARRAY", "WARP_STRETCH",
                                                   "WARP_TWIST"};

} // namespace

class PathCopyScenario : public CornerScenario {};

TEST_F(PathCopyScenario, CopyAlongPathCount) {
    ASSERT_TRUE(DrawCornerLines());
    // The upright line, drawn last, is the selection.
    ASSERT_TRUE(PickFromFlyout(kPathFlyoutCells, "XLATE_PATH"));
    ASSERT_TRUE(WaitForPrompt("curve to copy along")) << "the path cell did not start the path copy";
    ClickOn(level.At(0.5));
    ASSERT_TRUE(WaitForPrompt("onto the path"));
    ClickOn(upright.At(0.5));
    ASSERT_TRUE(WaitForPrompt("follows the path"));
    // The reference direction: along the level line, so the copies are not turned.
    const QPoint left(level.from.x(), level.from.y() + 60), right(level.to.x(), level.to.y() + 60);
    ClickOn(left);
    const QImage before = desktop.Grab();
    ClickOn(right);
    ASSERT_TRUE(WaitForScreen(
        "copied", [&](const QImage& s) { return CountChanged(before, s, Area()) > 100; }, seconds(10)))
        << "the direction's second point copied nothing";
    ASSERT_TRUE(WaitForPrompt("curve to copy along"));
    std::vector<Curve> curves;
    ASSERT_TRUE(SaveAndRead("three.mvu", &curves));
    EXPECT_EQ(Lines(curves).size(), 2u + 3u) << "not three copies";

    const QImage three = desktop.Grab();
    ASSERT_TRUE(TypeIntoField("Copies:", "4"));
    ASSERT_TRUE(WaitForScreen(
        "four copies", [&](const QImage& s) { return CountChanged(three, s, Area()) > 100; }, seconds(10)))
        << "the typed count changed nothing";
    ASSERT_TRUE(SaveAndRead("four.mvu", &curves));
    ASSERT_EQ(Lines(curves).size(), 2u + 4u) << "the typed count did not leave four copies";
    const std::vector<Curve> lines = Lines(curves);
    const Point step{(level.b[0] - level.a[0]) / 3, (level.b[1] - level.a[1]) / 3, 0};
    for (size_t k = 0; k < 4; ++k) {
        const Curve& copy = lines[2 + k];
        const Point a = copy.points.front(), b = copy.points.back();
        // As long and upright as the source.
        EXPECT_NEAR(b[0] - a[0], upright.b[0] - upright.a[0], 1e-5) << k;
        EXPECT_NEAR(b[1] - a[1], upright.b[1] - upright.a[1], 1e-5) << k;
        // A third of the path after the copy before.
        const Point first = lines[2].points.front();
        EXPECT_NEAR(a[0] - first[0], k * step[0], 1e-5) << k;
        EXPECT_NEAR(a[1] - first[1], k * step[1], 1e-5) << k;
    }
}
