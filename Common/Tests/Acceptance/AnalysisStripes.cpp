// Measure > Analysis Display > Zebra Stripes over a selected cone paints it in dark and light stripes;
// choosing another tool (the cone) ends the display: the stripes go and the prompt bar asks for the cone.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

namespace {

// The stripe cylinder's two band colours.
const QRgb kDarkBand = qRgb(20, 20, 20);
const QRgb kLightBand = qRgb(190, 190, 190);

int Band(const QImage& screen, const QRect& area, QRgb colour) {
    return CountColour(screen, area, colour, 6);
}

} // namespace

TEST_F(ConeScenario, AnalysisStripes) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    const QImage shaded = Look("shaded cone");
    const int darkBefore = Band(shaded, Area(), kDarkBand), lightBefore = Band(shaded, Area(), kLightBand);

    // The cone is selected with the Select tool by a click on it.
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    desktop.Click(Area().center().x(), Area().center().y());
    ASSERT_TRUE(ChooseSubMenuItem("Measure", "Analysis Display", "Zebra Stripes"));
    int dark = 0, light = 0;
    EXPECT_TRUE(WaitForScreen(
        "stripes",
        [&](const QImage& screen) {
            dark = Band(screen, Area(), kDarkBand);
            light = Band(screen, Area(), kLightBand);
            return dark > darkBefore + 300 && light > lightBefore + 300;
        },
        seconds(30)))
        << "the stripes show " << dark << " dark and " << light << " light pixels; the shaded cone had "
        << darkBefore << " and " << lightBefore;

    ASSERT_TRUE(WaitForPrompt("stripes"));

    // Another tool ends the display.
    ASSERT_TRUE(PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT", "CONEUIO_2PT", "CONEUIO_1PT"}, "CONEUIO_3PT"));
    EXPECT_TRUE(WaitForScreen(
        "stripes gone",
        [&](const QImage& screen) {
            dark = Band(screen, Area(), kDarkBand);
            light = Band(screen, Area(), kLightBand);
            return dark < darkBefore + 300 && light < lightBefore + 300;
        },
        seconds(30)))
        << "after another tool the stripes still show " << dark << " dark and " << light
        << " light pixels; the shaded cone had " << darkBefore << " and " << lightBefore;
    EXPECT_TRUE(WaitForPrompt("Cone"));
}
