// The trackball's settings box: with the zone face, the View Rotation Options dialog takes a new step
// angle of 15 and rotation about the model's axes, and the user's preferences keep them once the program
// ends; started again, the settings box offers the step of 15, read on the screen.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <filesystem>

using namespace Acceptance;

namespace {

// The preferences file that holds the trackball's section.
std::string FindTrackballSettings(const std::string& home) {
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home, error)) {
        if (!entry.is_regular_file())
            continue;
        QFile file(QString::fromStdString(entry.path().string()));
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("[Trackball]"))
            return entry.path().string();
    }
    return std::string();
}

} // namespace

TEST_F(Scenario, ViewRotationOptions) {
    ASSERT_TRUE(StartAndWait());
    TopWindow ball, dialog;
    // Window > Trackball, then its settings box from the zone face (the mode box's click turns the face;
    // `turn` is false once the face is kept from before).
    auto openOptions = [&](bool turn) {
        // A trackball shown when the program ended shows again at the start; the menu item would hide it.
        const bool shown = WaitForWindow("Trackball", &ball, seconds(2));
        if (!shown && (!ChooseMenuItem("Window", "Trackball") || !WaitForWindow("Trackball", &ball))) {
            Note("the trackball window does not show");
            return false;
        }
        // Client pixels of the 100 x 125 window: its border is as wide on every side, the caption above.
        const int border = (ball.frame.width() - 100) / 2;
        auto at = [&](int x, int y) {
            return QPoint(ball.frame.left() + border + x, ball.frame.bottom() + 1 - border - 125 + y);
        };
        const QRect ballArea(at(10, 10), at(90, 95));
        const QImage sphere = Look("the sphere face");
        QPoint p = at(92, 7);
        if (turn) {
            desktop.Click(p.x(), p.y());
            if (!WaitForScreen(
                    "the zone face",
                    [&](const QImage& screen) { return CountChanged(sphere, screen, ballArea) > 300; },
                    seconds(10)))
                return false;
        }
        const std::set<unsigned long> before = WindowIds();
        p = at(7, 7);
        desktop.Click(p.x(), p.y());
        if (!WaitForNewWindow(before, &dialog)) {
            Note("the settings box opened no dialog");
            return false;
        }
        return dialog.title.find("View Rotation Options") != std::string::npos;
    };
    ASSERT_TRUE(openOptions(true)) << dialog.title;
    // Client pixels: the dialog's window has no frame of its own here.
    auto in = [&](int x, int y) { return QPoint(dialog.frame.left() + x, dialog.frame.top() + y); };
    const std::vector<TextLine> text = ReadWindowText(dialog);
    EXPECT_TRUE(FindText(text, "Step Angle")) << "the zone face offers the step: " << JoinText(text);
    QPoint p;
    p = in(209, 30); // the step's field
    desktop.Click(p.x(), p.y());
    desktop.Key("a", Control);
    desktop.Type("15");
    p = in(26, 30); // rotation about the model's axes
    desktop.Click(p.x(), p.y());
    Look("step and model set");
    p = in(69, 137); // OK
    desktop.Click(p.x(), p.y());
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("View Rotation Options"); }, seconds(5)))
        << "OK did not close the dialog";

    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode));
    const std::string path = FindTrackballSettings(Folder() + "/home");
    ASSERT_FALSE(path.empty()) << "no preferences file holds the trackball's settings";
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string settings = file.readAll().toStdString();
    EXPECT_NE(settings.find("UIMode=VCR\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("RotationType=MODEL\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("StepAngle=15.0"), std::string::npos) << settings;

    // Started again, the settings box offers the kept step, read as a number.
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(openOptions(false)) << dialog.title;
    // The step's field beside its label, read as a number.
    double step = 0;
    EXPECT_TRUE(
        WaitUntil([&] { return ReadBesideLabel(dialog, "Step Angle", &step) && step == 15; }, seconds(5)))
        << "the settings box offers a step of " << step << " after the new start";
    Look("the kept step");
    desktop.Key("Escape");
}
