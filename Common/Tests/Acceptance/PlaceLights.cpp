// The light tools: a point light picked from the Light Popup and placed by one click shows its symbol,
// Edit > Undo takes it away and Edit > Redo brings it back, and it is saved with the drawing and read back.
// A spot light whose two points coincide is refused with a warning and leaves nothing.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

namespace {

class LightScenario : public ConeScenario {
protected:
    // The tool bar's light cell shows the light tool chosen last; its flyout holds all three.
    bool PickLightTool(const std::string& icon) {
        return PickFromFlyout({"LIGHT_DISTANT", "LIGHT_SPOT", "LIGHT_POINT"}, icon);
    }
};

} // namespace

TEST_F(LightScenario, PlaceLights) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    int empty = 0;
    WaitForCone(
        "empty drawing", [](int n) { return n > 0; }, &empty);

    ASSERT_TRUE(PickLightTool("LIGHT_POINT"));
    ASSERT_TRUE(WaitForPrompt("point light's position"));
    const QPoint place = Area().center() + QPoint(180, -120);
    desktop.Click(place.x(), place.y());
    int placed = 0;
    ASSERT_TRUE(WaitForCone(
        "point light placed", [&](int n) { return n > empty + 40; }, &placed))
        << "a placed point light shows nothing: " << placed << " pixels drawn, " << empty << " before";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    int undone = 0;
    EXPECT_TRUE(WaitForCone(
        "undone", [&](int n) { return n < empty + 10; }, &undone))
        << "after Edit > Undo the light still shows: " << undone << " pixels, " << empty << " without it";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    int redone = 0;
    EXPECT_TRUE(WaitForCone(
        "redone", [&](int n) { return n > empty + 40; }, &redone))
        << "after Edit > Redo the light shows as " << redone << " pixels, " << placed << " when placed";

    // Two clicks on one spot for the spot light: a warning, and no second light.
    ASSERT_TRUE(PickLightTool("LIGHT_SPOT"));
    ASSERT_TRUE(WaitForPrompt("spot light's position"));
    const QPoint spot = Area().center() + QPoint(-200, 150);
    const std::set<unsigned long> before = WindowIds();
    desktop.Click(spot.x(), spot.y());
    // The user reads the prompt before the second click, which then is no double click: two quick
    // presses on one spot are one.
    ASSERT_TRUE(WaitForPrompt("point it aims at"));
    desktop.WaitOutDoubleClick();
    desktop.Click(spot.x(), spot.y());
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(before, &box)) << "two coinciding points gave no warning";
    EXPECT_NE(box.title.find("Invalid Input"), std::string::npos) << "the warning's caption: " << box.title;
    const std::vector<TextLine> message = ReadWindowText(box);
    EXPECT_TRUE(FindText(message, "points coincide")) << "the warning reads:\n" << JoinText(message);
    EXPECT_TRUE(DismissBox(box));
    int afterRefusal = 0;
    EXPECT_TRUE(WaitForCone(
        "no spot light", [&](int n) { return n < redone + 10; }, &afterRefusal))
        << "the refused spot light left " << afterRefusal - redone << " pixels";

    const std::string path = FilesFolder() + "/light.mvu";
    ASSERT_TRUE(SaveAs(path));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode));
    ASSERT_TRUE(StartAndWait({path}));
    ASSERT_TRUE(FindDrawingArea());
    int reopened = 0;
    EXPECT_TRUE(WaitForCone(
        "reopened", [&](int n) { return n > empty + 40; }, &reopened))
        << "the reopened drawing shows " << reopened << " pixels, an empty one " << empty;
}
