// Escape ends the cone tool where it stands, also with the focus in a prompt-bar field: the corner
// picked before it is forgotten, so two more clicks do not finish a cone, and the select tool's prompt
// is back.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, EscapeInField) {
    ASSERT_TRUE(StartCone(ConeMode::InABox));
    ASSERT_TRUE(FindDrawingArea());
    const QPoint centre = Area().center();
    auto click = [&](QPoint at) {
        desktop.Glide(at.x(), at.y());
        desktop.Click(at.x(), at.y());
    };
    click(centre - QPoint(120, 120));
    // Escape with the focus in a field, after the first corner.
    ASSERT_TRUE(TypeIntoField("Height:", "2", "Escape"));
    click(centre + QPoint(120, 120));
    click(centre + QPoint(120, 0));
    EXPECT_FALSE(WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(3)))
        << "the corner picked before Escape still counted: two clicks after it made a cone";
    EXPECT_TRUE(WaitForPrompt("Select entities")) << "Escape in the field did not end the cone tool";
}
