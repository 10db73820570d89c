// On a drawing of a red 2-inch cube seen isometrically, the deform cell of the Local Face flyout in its
// pressure mode and a click on the cube's top face make a deform feature (subtype 244) on that face: saved,
// it carries the pressure 500, the stiffnesses 2 and 2, the middle of the face (0.5, 0.5) and the
// resolution 70, and its pressed face gives it a volume other than the cube's 8. Typing 250 into the
// strength field changes the pressure and the volume; one Edit > Undo takes the typed value back.
#include "Acceptance/Driver/BlendScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(BlendScenario, DeformCubeTopFace) {
    QRect hexagon;
    ASSERT_TRUE(OpenIsometricCube(&hexagon));
    ASSERT_TRUE(PickFlyoutCell({"LOCAL_DRAFT", "LOCAL_MATCH", "LOCAL_MOVE", "LOCAL_OFFSET", "LOCAL_REMOVE",
                                "LOCAL_REPLACE", "SOLID_PARTLINE", "DEFORM_PRESSURE", "SOLID_PATTERN"},
                               7, 9) &&
                WaitForPrompt("Pick the face to deform by pressure"));
    const std::set<unsigned long> before = WindowIds();
    ClickAt(OnTopFace(hexagon));
    ASSERT_TRUE(ChooseFromPickList(before, "Face"));

    auto pressed = [](double pressure) {
        return [pressure](const SolidVolume& s) {
            return s.values[0] == pressure && s.volume > 0 && std::fabs(s.volume - 8) > 1e-3;
        };
    };
    SolidVolume deformed{};
    ASSERT_TRUE(WaitForSavedSolid("pressed", 244, pressed(500), &deformed))
        << "no pressed feature: pressure " << deformed.values[0] << ", volume " << deformed.volume;
    EXPECT_EQ(deformed.values[1], 2);
    EXPECT_EQ(deformed.values[2], 2);
    EXPECT_EQ(deformed.values[3], 0.5);
    EXPECT_EQ(deformed.values[4], 0.5);
    EXPECT_EQ(deformed.optionWords[0], 0) << "the pressure mode";
    EXPECT_EQ(deformed.optionWords[2], 70) << "the resolution";
    const double volume = deformed.volume;

    ASSERT_TRUE(TypeIntoField("Strength:", "250"));
    SolidVolume typed{};
    ASSERT_TRUE(WaitForSavedSolid("typed", 244, pressed(250), &typed))
        << "the typed 250 left pressure " << typed.values[0];
    EXPECT_GT(std::fabs(typed.volume - volume), 1e-6) << "the lower pressure pressed the face alike";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume undone{};
    EXPECT_TRUE(WaitForSavedSolid("undone", 244, pressed(500), &undone))
        << "Undo of the typed value left pressure " << undone.values[0];
    EXPECT_NEAR(undone.volume, volume, 1e-6);
}
