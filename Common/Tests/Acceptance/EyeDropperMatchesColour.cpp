// The eye dropper of the Select flyout: a click on the orange line takes it as the source, a click on the
// magenta line gives that line the orange line's properties, so that no magenta is left; Edit > Undo
// brings the magenta line back.
#include "Acceptance/Driver/SelectLinesScenario.h"

using namespace Acceptance;

TEST_F(SelectLinesScenario, EyeDropperMatchesColour) {
    QImage before;
    ASSERT_TRUE(OpenSelectLines(&before));
    const QRect orange = BoxOfColour(before, Area(), kOrange, 30);
    const QRect magenta = BoxOfColour(before, Area(), kMagenta, 30);
    ASSERT_TRUE(orange.isValid() && magenta.isValid());
    const int magentaPixels = CountColour(before, Area(), kMagenta);
    const int orangePixels = CountColour(before, Area(), kOrange);

    ASSERT_TRUE(PickFromFlyout({"SELECT_DEEP", "SELECT_EYEDROP", "SELECT_TAPE_MEASURE"}, "SELECT_EYEDROP"));
    ASSERT_TRUE(WaitForPrompt("properties are to be copied"));
    desktop.Glide(orange.center().x(), orange.center().y());
    desktop.Click(orange.center().x(), orange.center().y());
    ASSERT_TRUE(WaitForPrompt("entities to change"))
        << "the click did not take the orange line as the source";
    desktop.Glide(magenta.center().x(), magenta.center().y());
    desktop.Click(magenta.center().x(), magenta.center().y());
    EXPECT_TRUE(Expect("the magenta line made orange", [&](const QImage& s) {
        return CountColour(s, Area(), kMagenta) < magentaPixels / 20 &&
               CountColour(s, Area(), kOrange) > orangePixels + magentaPixels / 2;
    }));

    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("Select entities")) << "Escape did not end the eye dropper";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    // Escape ended the eye dropper: the select tool shows the line Undo gave back as selected until a
    // click on nothing.
    ASSERT_TRUE(WaitForPrompt("Select entities"));
    desktop.Glide(Area().left() + 20, Area().bottom() - 20);
    desktop.Click(Area().left() + 20, Area().bottom() - 20);
    EXPECT_TRUE(Expect("the magenta line back", [&](const QImage& s) {
        return CountColour(s, Area(), kMagenta) > magentaPixels * 8 / 10;
    }));
}
