// The prompt bar names its fields by what they hold: the cone in a box asks for its corner (X, Y, Z), the
// box's extent (dX, dY) and its height, and Move for the offset (dX, dY, dZ); no field is labelled a
// spacing.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, PromptFieldLabels) {
    ASSERT_TRUE(StartCone(ConeMode::InABox));
    std::string read;
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = JoinWords(ReadPromptBar());
            return Reads(read, "X offset") && Reads(read, "Y offset") && Reads(read, "Height");
        },
        seconds(10)))
        << "the cone in a box's prompt bar reads: " << read;
    EXPECT_EQ(Simplified(read).find("spacing"), std::string::npos) << read;

    ASSERT_TRUE(PickFromFlyout({"XLATE_MOVE", "ROTATE_3PTS", "ROTATE_ANGLE", "XFORM_SCALE", "XFORM_MIRROR"},
                               "XLATE_MOVE"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = JoinWords(ReadPromptBar());
            return Reads(read, "X offset") && Reads(read, "Y offset") && Reads(read, "Z offset");
        },
        seconds(10)))
        << "Move's prompt bar reads: " << read;
    EXPECT_EQ(Simplified(read).find("spacing"), std::string::npos) << read;
}
