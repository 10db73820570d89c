// The light tools: a point light picked from the Light Popup and placed by one click shows its symbol,
// Edit > Undo takes it away and Edit > Redo brings it back, and it is saved with the drawing and read back.
// A spot light whose two points coincide is refused with a warning and leaves nothing.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

namespace {

class LightScenario : public ConeScenario {
protected:
    // The three light tools share one icon: the user tells them by their place in the flyout (distant,
    // spot, point), held open from the tool bar's light cell.
    bool PickLightTool(int index) {
        TopWindow bar;
        QPoint cell;
        if (!FindToolBar(&bar) || !FindIcon(desktop.Grab(), bar.frame, "LIGHT_POINT", &cell))
            return false;
        const std::set<unsigned long> before = WindowIds();
        desktop.MoveTo(cell.x(), cell.y());
        desktop.Press();
        TopWindow flyout;
        const bool opened = WaitUntil(
            [&] {
                for (const TopWindow& window : desktop.Windows())
                    if (!before.count(window.id) && window.frame.width() > window.frame.height()) {
                        flyout = window;
                        return true;
                    }
                return false;
            },
            seconds(5));
        if (!opened || !WaitForScreen(
                           "light flyout",
                           [&](const QImage& screen) {
                               QPoint icon;
                               return FindIcon(screen, flyout.frame, "LIGHT_POINT", &icon, false);
                           },
                           seconds(5))) {
            desktop.Release();
            Note("no light flyout opened from the held press");
            return false;
        }
        // Cells of the flyout are equal, side by side, inside a one-pixel frame.
        const int width = (flyout.frame.width() - 2) / 3;
        const QPoint target(flyout.frame.left() + 1 + width * index + width / 2, flyout.frame.center().y());
        desktop.Glide(target.x(), target.y());
        desktop.Release();
        return true;
    }
};

} // namespace

TEST_F(LightScenario, PlaceLights) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    int empty = 0;
    WaitForCone(
        "empty drawing", [](int n) { return n > 0; }, &empty);

    ASSERT_TRUE(PickLightTool(2));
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
    ASSERT_TRUE(PickLightTool(1));
    ASSERT_TRUE(WaitForPrompt("spot light's position"));
    const QPoint spot = Area().center() + QPoint(-200, 150);
    const std::set<unsigned long> before = WindowIds();
    desktop.Click(spot.x(), spot.y());
    // The user reads the prompt before the second click, which then is no double click.
    ASSERT_TRUE(WaitForPrompt("point it aims at"));
    desktop.Click(spot.x(), spot.y());
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(before, &box)) << "two coinciding points gave no warning";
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
