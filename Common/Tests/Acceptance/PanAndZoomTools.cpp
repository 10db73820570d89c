// The view tools on a shaded cone: the pan moves the cone with the mouse, a zoom-drag event zooms one step
// however far the mouse went, a click of the zoom-in tool doubles the cone's size about the point, Ctrl
// held reverses the click zoom (and says so on the prompt bar), and the scale field sets the size.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

class PanZoomScenario : public ConeScenario {
protected:
    // The prompt bar's words in one line.
    std::string Prompt() { return JoinWords(ReadPromptBar()); }
    // The field's small label may take a second look to read.
    bool TypeScale(const std::string& value) {
        return WaitUntil([&] { return TypeIntoField("Scale:", value); }, seconds(10));
    }
};

} // namespace

TEST_F(PanZoomScenario, PanAndZoomTools) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    const QPointF start = InkCentroid(Look("the cone"), Area());

    // The pan: a drag of 60 pixels to the right takes the cone 60 pixels to the right.
    ASSERT_TRUE(PickFromFlyout({"VIEW_PAN", "VIEW_ZOOM", "VIEW_ROTATE"}, "VIEW_PAN"));
    ASSERT_TRUE(WaitForPrompt("pan the view"));
    const QPoint middle = Area().center();
    desktop.MoveTo(middle.x(), middle.y() + 40);
    desktop.Press();
    desktop.Glide(middle.x() + 60, middle.y() + 40, 6);
    desktop.Release();
    QPointF panned;
    EXPECT_TRUE(WaitForScreen(
        "panned",
        [&](const QImage& screen) {
            panned = InkCentroid(screen, Area());
            return std::abs(panned.x() - start.x() - 60) < 3 && std::abs(panned.y() - start.y()) < 3;
        },
        seconds(10)))
        << "after a pan of 60 pixels to the right the cone moved by (" << panned.x() - start.x() << ", "
        << panned.y() - start.y() << ")";

    // The zoom drag: one event a pixel to the left zooms in by one step, as does one of 50 pixels.
    ASSERT_TRUE(PickFromFlyout({"VIEW_PAN", "VIEW_ZOOM", "VIEW_ROTATE"}, "VIEW_ZOOM"));
    ASSERT_TRUE(WaitForPrompt("zoom in, right"));
    for (int distance : {1, 50}) {
        int before = 0, after = 0;
        // Counted once the last step's picture has settled: two looks in a row alike.
        int last = -1;
        WaitForCone(
            "before a zoom step",
            [&](int n) {
                const bool still = n > 0 && n == last;
                last = n;
                return still;
            },
            &before);
        // Each drag starts elsewhere, after the double-click interval of the last one's press.
        desktop.WaitOutDoubleClick();
        const int y = middle.y() + 150 + distance;
        desktop.MoveTo(middle.x(), y);
        desktop.Press();
        desktop.Glide(middle.x() - distance, y, 1);
        desktop.Release();
        // 5 % off the width and the height: the cone covers 1 / 0.95^2 as many pixels.
        EXPECT_TRUE(WaitForCone(
            "one zoom step of " + std::to_string(distance),
            [&](int n) { return n > before * 105 / 100 && n < before * 117 / 100; }, &after))
            << "one zoom-drag event of " << distance << " pixels took the cone from " << before << " to "
            << after << " pixels";
    }

    // A click of the zoom-in tool: twice the size, four times the pixels.
    ASSERT_TRUE(PickFromFlyout({"VIEW_ZOOM_UP", "VIEW_ZOOM_DOWN"}, "VIEW_ZOOM_UP"));
    ASSERT_TRUE(WaitForPrompt("box to zoom in"));
    int base = 0, zoomed = 0, back = 0;
    WaitForCone(
        "before the zoom click", [](int n) { return n > 0; }, &base);
    const QPointF at = InkCentroid(Look("before the zoom click"), Area());
    desktop.Click(int(at.x()), int(at.y()));
    EXPECT_TRUE(WaitForCone(
        "zoomed in", [&](int n) { return n > base * 3 && n < base * 5; }, &zoomed))
        << "a zoom-in click took the cone from " << base << " to " << zoomed << " pixels";

    // Ctrl held: the prompt says the click zooms out, and it does.
    desktop.KeyDown("Control_L");
    EXPECT_TRUE(WaitForPrompt("Zoom out while Ctrl")) << "with Ctrl held the prompt bar reads: " << Prompt();
    const QPointF centre = InkCentroid(Look("Ctrl held"), Area());
    desktop.Click(int(centre.x()), int(centre.y()));
    EXPECT_TRUE(WaitForCone(
        "zoomed out with Ctrl", [&](int n) { return n > zoomed / 5 && n < zoomed / 3; }, &back))
        << "a click with Ctrl held took the cone from " << zoomed << " to " << back << " pixels";
    desktop.KeyUp("Control_L");

    // The scale field: 0.5 is half the size of 1, a quarter of the pixels; -2 is taken as 2.
    int full = 0, half = 0, twice = 0;
    ASSERT_TRUE(TypeScale("1"));
    WaitForCone(
        "scale 1", [](int n) { return n > 0; }, &full);
    ASSERT_TRUE(TypeScale("0.5"));
    EXPECT_TRUE(WaitForCone(
        "scale 0.5", [&](int n) { return n > full / 5 && n < full / 3; }, &half))
        << "at scale 1 the cone showed " << full << " pixels, at scale 0.5 " << half;
    ASSERT_TRUE(TypeScale("-0.25"));
    EXPECT_TRUE(WaitForCone(
        "scale -0.25", [&](int n) { return n > half / 5 && n < half / 3; }, &twice))
        << "at scale 0.5 the cone showed " << half << " pixels, at -0.25 (taken as 0.25) " << twice;
}
