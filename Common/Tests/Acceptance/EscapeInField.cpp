// Escape ends the cone tool where it stands, also with the focus in a prompt-bar field: the corner
// picked before it is forgotten, so two more clicks do not finish a cone, and the select tool's prompt
// is back. The cone tool picked again then makes a cone of three clicks: the clicks were taken, not lost.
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

    // The program takes clicks all along (the drawing unchanged so far): the cone tool picked again makes
    // a cone of three clicks, which marks the drawing changed.
    ASSERT_TRUE(PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT", "CONEUIO_2PT", "CONEUIO_1PT"}, "CONEUIO_3PT"));
    ASSERT_TRUE(ChooseConeMode(ConeMode::InABox));
    ASSERT_TRUE(ClickCone(ConeMode::InABox)) << "the cone tool picked again made no cone";
}
