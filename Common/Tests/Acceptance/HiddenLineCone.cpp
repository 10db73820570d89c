// The hidden-line display modes: a cone made in a box and shown with its hidden lines removed, then with
// them dimmed, is drawn as lines; back in wireframe it is drawn as lines again.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, HiddenLineCone) {
    const int shaded = MakeShadedCone();
    ASSERT_GT(shaded, 0);
    ASSERT_TRUE(ChooseDisplayMode("PROMPT_HIDDEN"));
    int hidden = 0;
    EXPECT_TRUE(WaitForCone(
        "hidden lines removed", [&](int n) { return n >= 150 && n < shaded / 2; }, &hidden))
        << "with hidden lines removed the cone shows as " << hidden << " pixels, shaded as " << shaded;
    ASSERT_TRUE(ChooseDisplayMode("PROMPT_HIDDEN_DIM"));
    int dimmed = 0;
    EXPECT_TRUE(WaitForCone(
        "hidden lines dimmed", [&](int n) { return n >= 150 && n < shaded / 2; }, &dimmed))
        << "with hidden lines dimmed the cone shows as " << dimmed << " pixels, with them removed as "
        << hidden;
    ASSERT_TRUE(ChooseDisplayMode("PROMPT_WIREFRAME"));
    int wireframe = 0;
    EXPECT_TRUE(WaitForCone(
        "wireframe", [&](int n) { return n >= 150 && n < shaded / 2; }, &wireframe))
        << "the wireframe cone shows as " << wireframe << " pixels";
}
