// The sphere from the Solid Primitives flyout: one click in the drawing window makes a shaded sphere of the
// default size; Undo takes it away and Redo brings it back; saved, closed and opened again it shows alike.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFileInfo>

using namespace Acceptance;

TEST_F(ConeScenario, SphereOneClick) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT"}, "SPHERE_1PT"));
    ASSERT_TRUE(WaitForPrompt("Sphere by centre")) << "the sphere tool did not start in its first mode";

    // The work plane's axes are on the screen before any sphere.
    int axes = 0;
    ASSERT_TRUE(WaitForCone(
        "empty drawing", [](int) { return true; }, &axes));
    const QPoint centre = Area().center();
    desktop.Glide(centre.x(), centre.y());
    desktop.Click(centre.x(), centre.y());
    ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(10)))
        << "the drawing was not marked changed after the click";
    int sphere = 0;
    ASSERT_TRUE(WaitForCone(
        "sphere made", [&](int n) { return n >= axes + 1000; }, &sphere))
        << "the shaded sphere shows as " << sphere << " pixels";

    int now = 0;
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForCone(
        "sphere undone", [&](int n) { return n <= axes + 20; }, &now))
        << "after Undo " << now << " pixels of sphere remain";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForCone(
        "sphere redone", [&](int n) { return n > sphere * 8 / 10 && n < sphere * 12 / 10; }, &now))
        << "after Redo the sphere shows as " << now << " pixels, made it showed " << sphere;

    const std::string path = FilesFolder() + "/sphere.mvu";
    ASSERT_TRUE(SaveAs(path));
    EXPECT_GT(QFileInfo(QString::fromStdString(path)).size(), 100);
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";

    ASSERT_TRUE(StartAndWait({path}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForCone(
        "reopened", [&](int n) { return n > sphere * 8 / 10 && n < sphere * 12 / 10; }, &now))
        << "the reopened drawing shows " << now << " pixels of sphere, the saved one showed " << sphere;
}
