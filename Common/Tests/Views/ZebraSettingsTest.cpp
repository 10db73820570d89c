// The stripe cylinder: which band a ray lands in, the rays that miss it, and the values it refuses.
#include "Views/ZebraSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A ray from the axis along the horizontal direction at `degrees` about the Y axis from +X.
Vec3 DirectionAt(double degrees) {
    const double a = degrees * std::acos(-1.0) / 180.0;
    return Vec3{std::cos(a), 0, -std::sin(a)};
}

TEST(ZebraSettings, BandFollowsTheAngleOfTheHit) {
    struct Case {
        double degrees;
        bool light;
    };
    // Eight stripes give 45-degree periods, the first half of each dark.
    const Case cases[] = {{22.4, false}, {22.6, true}, {44.0, true}, {46.0, false}, {337.6, true}};
    for (const Case& c : cases) {
        ZebraSettings zebra;
        zebra.PrepareView();
        double t = -1;
        Vec3 hit{0, 0, 0};
        const RgbColor colour = zebra.StripeColour(Vec3{0, 5, 0}, DirectionAt(c.degrees), &t, &hit, 0);
        EXPECT_TRUE(colour.Equals(c.light ? zebra.lightColour : zebra.darkColour)) << c.degrees;
        EXPECT_NEAR(t, c.degrees / 360.0, 1e-9) << c.degrees;
        // From inside, the hit is the exit point ahead of the ray, on the cylinder.
        EXPECT_NEAR(std::hypot(hit.x, hit.z), 50.0, 1e-9) << c.degrees;
        EXPECT_GT(hit.x * DirectionAt(c.degrees).x + hit.z * DirectionAt(c.degrees).z, 0) << c.degrees;
    }
}

TEST(ZebraSettings, RayAlongTheAxisMissesAndTakesTheLightColour) {
    ZebraSettings zebra;
    zebra.PrepareView();
    double t = -1;
    Vec3 hit{1, 1, 1};
    const RgbColor colour = zebra.StripeColour(Vec3{3, 0, 4}, Vec3{0, 1, 0}, &t, &hit, 0);
    EXPECT_TRUE(colour.Equals(zebra.lightColour));
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(hit.x, 0.0);
    EXPECT_EQ(hit.y, 0.0);
    EXPECT_EQ(hit.z, 0.0);
}

TEST(ZebraSettings, OtherAxesTurnTheCylinder) {
    // About Z the reference direction is +X; a ray along Z itself misses.
    ZebraSettings zebra;
    zebra.SetAxis(2);
    zebra.PrepareView();
    double t = 0;
    const double a = 22.6 * std::acos(-1.0) / 180.0;
    EXPECT_TRUE(zebra.StripeColour(Vec3{0, 0, 7}, Vec3{std::cos(a), std::sin(a), 0}, &t, nullptr, 0)
                    .Equals(zebra.lightColour));
    EXPECT_NEAR(t, 22.6 / 360.0, 1e-9);
    zebra.StripeColour(Vec3{0, 0, 7}, Vec3{0, 0, 1}, &t, nullptr, 0);
    EXPECT_EQ(t, 0.0);
}

TEST(ZebraSettings, RefusedValuesChangeNothing) {
    ZebraSettings zebra;
    zebra.SetStripeCount(1);
    zebra.SetRadius(0.00005);
    zebra.SetAxis(3);
    zebra.SetDarkFraction(1.0);
    EXPECT_EQ(zebra.stripeCount, 8);
    EXPECT_EQ(zebra.radius, 50.0);
    EXPECT_EQ(zebra.axis, 1);
    EXPECT_EQ(zebra.darkFraction, 0.5);
    zebra.SetStripeCount(2);
    zebra.SetRadius(0.0002);
    EXPECT_EQ(zebra.stripeCount, 2);
    EXPECT_EQ(zebra.radius, 0.0002);
}

} // namespace
