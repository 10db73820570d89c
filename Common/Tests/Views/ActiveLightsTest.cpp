// The active-light list, the headlight and the software lighting formula.
#include "Views/ActiveLights.h"

#include "ViewTestSupport.h"
#include "Views/LightEntity.h"

#include <cmath>

namespace {

// Tests the list of active lights, the headlight and the lit colour against a drawing and a view
// that belong to the fixture. A light that a test adds goes only into the drawing, so
// BuildActiveLightList has to run before gActiveLights reflects it. The list holds pointers to the
// drawing's own entities, with built-in lights filling the gaps, and LightVectorAt and
// ComputeLitColour are then checked on that list.
class ActiveLightsTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        savedDrawing_ = gDrawing;
        gDrawing = &drawing;
        Aim(view, Vec3{3, -4, 5}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
        gCurrentView = &view;
    }
    // The drawing is emptied while gDrawing still points at it, and the saved pointer goes back
    // before the base class tears down.
    void TearDown() override {
        drawing.Clear(true);
        gDrawing = savedDrawing_;
        ViewFixture::TearDown();
    }
    LightEntity* Add(uint8_t kind, double intensity) {
        auto* light = new LightEntity(kind, Vec3{0, 0, 10}, Vec3{0, 0, -1}, intensity);
        drawing.AddEntity(light);
        return light;
    }

    EntityList drawing;
    ViewRecord view;

private:
    EntityList* savedDrawing_ = nullptr;
};

TEST_F(ActiveLightsTest, BuiltInLightsStandInForMissingSorts) {
    BuildActiveLightList(0, 1.0, 1);
    ASSERT_EQ(gActiveLightCount, 2);
    EXPECT_EQ(gActiveLights[0]->attributes.subtype, kLightAmbient);
    EXPECT_EQ(gActiveLights[0]->intensity, 0.2);
    EXPECT_EQ(gActiveLights[1]->attributes.subtype, kLightDistant);
    EXPECT_EQ(gActiveLights[1]->intensity, 1.0);

    // A drawn ambient light displaces only the built-in ambient one; the built-in distant light
    // stays, so the count is still 2.
    LightEntity* ambient = Add(kLightAmbient, 0.4);
    BuildActiveLightList(0, 1.0, 1);
    ASSERT_EQ(gActiveLightCount, 2);
    EXPECT_EQ(gActiveLights[0], ambient);
    EXPECT_EQ(gActiveLights[1]->attributes.subtype, kLightDistant);

    LightEntity* spot = Add(kLightSpot, 0.9);
    spot->attributes.displayed = 0;
    ambient->attributes.displayed = 0;
    BuildActiveLightList(0, 1.0, 1);
    ASSERT_EQ(gActiveLightCount, 2) << "a hidden ambient light still lights, a hidden spot does not";
    EXPECT_EQ(gActiveLights[0], ambient);

    // With the ambient light disabled and the spot shown, the spot comes first and a built-in
    // ambient light follows it.
    spot->attributes.displayed = 1;
    ambient->enabled = 0;
    BuildActiveLightList(0, 1.0, 1);
    ASSERT_EQ(gActiveLightCount, 2);
    EXPECT_EQ(gActiveLights[0], spot);
    EXPECT_EQ(gActiveLights[1]->attributes.subtype, kLightAmbient);
    EXPECT_NE(gActiveLights[1], ambient);
}

TEST_F(ActiveLightsTest, HeadlightTurnsMoreWhenLookingAlongAnAxis) {
    Vec3 position, direction;
    Aim(view, Vec3{0, 0, 10}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    PlaceHeadlight(position, direction);
    EXPECT_EQ(position.z, 10);
    // The view looks down -z, so -direction.z is the cosine of the angle between the headlight and
    // the line of sight.
    EXPECT_NEAR(std::acos(-direction.z) * 180 / M_PI, 40.0, 1e-9);
    EXPECT_NEAR(direction.y, 0.0, 1e-12) << "turned about the up axis";

    // This line of sight lies between the x and y axes, and the turn drops from 40 to 15 degrees.
    Aim(view, Vec3{3, -4, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    PlaceHeadlight(position, direction);
    EXPECT_NEAR(std::acos(Dot(direction, view.viewNormal)) * 180 / M_PI, 15.0, 1e-9);
}

TEST_F(ActiveLightsTest, LitColourOfPointsAwayFromEveryLight) {
    Add(kLightDistant, 1.0); // shines down -z
    BuildActiveLightList(0, 1.0, 1);
    ASSERT_EQ(gActiveLightCount, 2);
    const double grey[3] = {0.5, 0.5, 0.5};
    double out[3];
    // A face turned towards -z gets the light from behind, and the viewer sees no reflection.
    ComputeLitColour(Vec3{0, 0, 0}, Vec3{0, 0, -1}, Vec3{1, 0, 0}, grey, out);
    for (double c : out)
        EXPECT_NEAR(c, 0.5 * 127 / 255, 1e-12);
}

TEST_F(ActiveLightsTest, FullReflectionAddsTheWholeLightAndWhiteBecomesNinetenths) {
    LightEntity* light = Add(kLightDistant, 0.25);
    light->SetColor(RgbColor{255, 0, 0});
    BuildActiveLightList(0, 1.0, 1);
    // A black surface reflects no diffuse or ambient light, so only the specular term is left:
    // 0.25 in red, nothing in green.
    const double black[3] = {0, 0, 0};
    double out[3];
    // Light along the normal, viewer along the reflected ray: the specular term is a x I x Lc.
    ComputeLitColour(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, 1}, black, out);
    EXPECT_NEAR(out[0], 0.25, 1e-12);
    EXPECT_EQ(out[1], 0.0);

    const double white[3] = {1, 1, 1};
    // Colour and intensity change without a rebuild, because the list points at this same entity.
    light->SetColor(RgbColor{255, 255, 255});
    light->intensity = 1;
    ComputeLitColour(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, 1}, white, out);
    EXPECT_EQ(out[0], 0.9);
    EXPECT_EQ(out[2], 0.9);
}

TEST_F(ActiveLightsTest, LightOfUnknownKindContributesNothing) {
    LightEntity* odd = Add(kLightDistant, 1.0);
    odd->attributes.subtype = 3;
    BuildActiveLightList(0, 1.0, 1);
    // The vector starts non-zero so that the zero length below must come from LightVectorAt
    // writing it.
    Vec3 l{7, 7, 7};
    EXPECT_EQ(LightVectorAt(0, Vec3{0, 0, 0}, l), 0.0);
    EXPECT_EQ(l.Length(), 0.0);
    const double grey[3] = {0.5, 0.5, 0.5};
    double out[3];
    ComputeLitColour(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, 1}, grey, out);
    for (double c : out)
        EXPECT_NEAR(c, 0.5 * 127 / 255, 1e-12) << "only the built-in ambient light counts";
}

} // namespace
