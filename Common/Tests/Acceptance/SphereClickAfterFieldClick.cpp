// A click in the drawing makes one sphere at the click, also after the user clicked once on the
// prompt bar's Diameter field and pressed Ctrl+A there: no second sphere shows up at the cursor's
// last place in the drawing, and the saved drawing holds that one sphere.
#include "Acceptance/Driver/ConeScenario.h"

#include <fstream>

using namespace Acceptance;

TEST_F(ConeScenario, SphereClickAfterFieldClick) {
    // The user closes the tip of the day: the frame is then not the active window, and the first click
    // on a field of the prompt bar activates it, the field not taking the keys.
    std::ofstream(UserSettingsFolder() + "/MvDialogs.ini", std::ios::binary)
        << "[Tip of the Day]\r\nTipsAtStatup=TRUE\r\n";
    ASSERT_GT(StartProgram(), 0);
    TopWindow tip;
    ASSERT_TRUE(WaitForWindow("Tip of the Day", &tip, seconds(40)));
    ASSERT_TRUE(WaitUntil([&] { return !ReadWindowText(tip).empty(); }, seconds(10)));
    desktop.Click(tip.frame.left() + 369, tip.frame.top() + 211);
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(tip.id); }, seconds(5)))
        << "the tip of the day did not close";
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT"}, "SPHERE_1PT"));
    ASSERT_TRUE(WaitForPrompt("Sphere by centre")) << "the sphere tool did not start in its first mode";

    QRect label;
    ASSERT_TRUE(WaitUntil([&] { return FindText(ReadPromptBar(), "Diameter", &label); }, seconds(10)))
        << "the prompt bar shows no Diameter field:\n"
        << JoinText(ReadPromptBar());
    // Two places well apart, clear of the work plane's axes through the middle.
    const QPoint centre = Area().center();
    const QPoint left = centre + QPoint(-260, 160);
    const QPoint right = centre + QPoint(260, -160);
    const QImage empty = Look("empty drawing");

    // The cursor rests in the drawing on the left, then goes straight to the field.
    desktop.Glide(left.x(), left.y());
    const QPoint field(label.left() + 8, label.bottom() + 14);
    desktop.MoveTo(field.x(), field.y());
    desktop.Click(field.x(), field.y());
    desktop.Key("a", Control);
    Look("after Ctrl+A in the field");

    desktop.Glide(right.x(), right.y());
    desktop.Click(right.x(), right.y());
    ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(10)))
        << "the drawing was not marked changed after the click";

    // A sphere of the default size shows as a disc of some thousand pixels about its centre.
    auto around = [](QPoint at) { return QRect(at - QPoint(60, 60), QSize(121, 121)); };
    int atClick = 0, atRest = 0;
    EXPECT_TRUE(WaitForScreen(
        "sphere at the click",
        [&](const QImage& screen) {
            atClick = CountChanged(empty, screen, around(right));
            return atClick >= 800;
        },
        seconds(10)))
        << "the click made no sphere where it was: " << atClick << " pixels changed there";
    const QImage after = Look("after the click");
    atRest = CountChanged(empty, after, around(left));
    EXPECT_LT(atRest, 50) << "a second solid shows where the cursor last rested before it went to the field ("
                          << atRest << " pixels changed there)";

    const std::string path = FilesFolder() + "/one-sphere.mvu";
    ASSERT_TRUE(SaveAs(path));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(path, &solids));
    ASSERT_EQ(solids.size(), 1u) << "one click made " << solids.size() << " solids";
    // The sphere of the default diameter 1: pi / 6 cubic inches.
    EXPECT_NEAR(solids[0].volume, 3.14159265358979 / 6, 1e-3);
}
