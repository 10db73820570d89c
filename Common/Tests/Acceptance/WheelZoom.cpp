// The mouse wheel over a drawing window zooms its view about the cursor: a turn towards the user makes
// the shaded cone 1.25 times as large, a turn away 0.75 times, and the point under the cursor stays.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(ConeScenario, WheelZoom) {
    ASSERT_GT(MakeShadedCone(), 0);
    int base = 0;
    WaitForCone(
        "before the wheel", [](int n) { return n > 0; }, &base);
    // The cursor rests on the cone's middle; a zoom about it keeps the cone's middle there.
    const QPointF middle = InkCentroid(Look("before the wheel"), Area());
    const QPoint at(int(std::lround(middle.x())), int(std::lround(middle.y())));
    desktop.MoveTo(at.x(), at.y());

    int larger = 0;
    desktop.Click(at.x(), at.y(), WheelTowards);
    // 1.25 in width and height: 1.5625 times the pixels.
    EXPECT_TRUE(WaitForCone(
        "zoomed in by the wheel", [&](int n) { return n > base * 140 / 100 && n < base * 175 / 100; },
        &larger))
        << "a wheel turn towards the user took the cone from " << base << " to " << larger << " pixels";
    const QPointF kept = InkCentroid(Look("zoomed in by the wheel"), Area());
    EXPECT_LT(std::hypot(kept.x() - middle.x(), kept.y() - middle.y()), 4.0)
        << "the cone's middle moved from (" << middle.x() << ", " << middle.y() << ") to (" << kept.x()
        << ", " << kept.y() << ")";

    int smaller = 0;
    desktop.Click(at.x(), at.y(), WheelAway);
    // 0.75 of 1.25 in width and height: 0.879 times the first pixel count.
    EXPECT_TRUE(WaitForCone(
        "zoomed out by the wheel", [&](int n) { return n > base * 78 / 100 && n < base * 97 / 100; },
        &smaller))
        << "a wheel turn away from the user took the cone from " << larger << " to " << smaller
        << " pixels (first " << base << ")";
}
