// A click in the drawing makes one sphere at the click, also after the user clicked once on the prompt
// bar's Diameter field and then pressed Ctrl+A, or typed a diameter and Tab: no other sphere shows up
// where the cursor last rested in the drawing, and the saved drawing holds the one sphere of the
// diameter the field held.
#include "Acceptance/Driver/ConeScenario.h"

#include <fstream>
#include <functional>

using namespace Acceptance;

TEST_F(ConeScenario, SphereClickAfterFieldClick) {
    // One start of the program: the keys pressed after the one click on the field, the file to save
    // and the diameter the sphere must have.
    auto clickAfterField = [&](const std::function<void()>& keys, const std::string& path, double diameter) {
        // The user closes the tip of the day: the frame is then not the active window, and the first
        // click on a field of the prompt bar activates it and leaves the field with the keys.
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
        const QPoint rest = centre + QPoint(-260, 160);
        const QPoint click = centre + QPoint(260, -160);
        const QImage empty = Look("empty drawing");
        // The cursor rests in the drawing, then goes straight to the field.
        desktop.Glide(rest.x(), rest.y());
        const QPoint field(label.left() + 8, label.bottom() + 14);
        desktop.MoveTo(field.x(), field.y());
        desktop.Click(field.x(), field.y());
        keys();
        Look("after the keys");
        desktop.Glide(click.x(), click.y());
        desktop.Click(click.x(), click.y());
        ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(10)))
            << "the drawing was not marked changed after the click";

        // A sphere of diameter 1 shows as a disc of some thousand pixels about its centre.
        auto around = [](QPoint at) { return QRect(at - QPoint(60, 60), QSize(121, 121)); };
        int atClick = 0;
        EXPECT_TRUE(WaitForScreen(
            "sphere at the click",
            [&](const QImage& screen) {
                atClick = CountChanged(empty, screen, around(click));
                return atClick >= 800;
            },
            seconds(10)))
            << "the click made no sphere where it was: " << atClick << " pixels changed there";
        const int atRest = CountChanged(empty, Look("after the click"), around(rest));
        EXPECT_LT(atRest, 50)
            << "a second solid shows where the cursor last rested before it went to the field (" << atRest
            << " pixels changed there)";

        ASSERT_TRUE(SaveAs(path));
        std::vector<SolidVolume> solids;
        ASSERT_TRUE(ReadSolidVolumes(path, &solids));
        ASSERT_EQ(solids.size(), 1u) << "one click made " << solids.size() << " solids";
        EXPECT_NEAR(solids[0].volume, 3.14159265358979 / 6 * diameter * diameter * diameter, 1e-3)
            << "the sphere is not of diameter " << diameter;
    };

    clickAfterField([&] { desktop.Key("a", Control); }, FilesFolder() + "/after-select-all.mvu", 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ExitProgram());
    // Typed into the field in place of what it held and moved on with Tab, the diameter applies to the
    // click's sphere.
    clickAfterField(
        [&] {
            desktop.Key("End");
            for (int i = 0; i < 8; ++i)
                desktop.Key("BackSpace");
            desktop.Type("2");
            desktop.Key("Tab");
        },
        FilesFolder() + "/after-typed-diameter.mvu", 2);
}
