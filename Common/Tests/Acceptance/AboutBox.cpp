// Help > About with a splash settings file that makes the canvas 500 x 400: the About box is 500 x 459;
// hovering the add-on pack's picture frames it in pure blue, a click on it hands its link to the browser
// and the box stays; moving away removes the frame, and a click on the canvas closes the box.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <fstream>
#include <sstream>

using namespace Acceptance;

namespace {

const QRgb kLinkBlue = qRgb(0, 0, 255);

} // namespace

TEST_F(Scenario, AboutBox) {
    const std::string install = UseOwnInstallation({"Web"});
    ASSERT_FALSE(install.empty());
    const std::string opened = Folder() + "/opened.txt";
    const std::string browser = install + "/browser.sh";
    std::ofstream(browser) << "#!/bin/sh\necho \"$1\" >> '" << opened << "'\n";
    QFile::setPermissions(QString::fromStdString(browser), QFile::ReadOwner | QFile::ExeOwner);
    std::ofstream(install + "/Resources/Web/web.ini", std::ios::binary)
        << "[settings]\r\nbrowser=" << browser << "\r\n";
    std::ofstream(UserSettingsFolder() + "/MvSplash.ini", std::ios::binary) << "[Canvas]\r\nWdHt=500,400\r\n";
    ASSERT_TRUE(StartAndWait());

    const auto before = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("Help", "About"));
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(before, &box));
    EXPECT_EQ(box.frame.width(), 500);
    EXPECT_EQ(box.frame.height(), 459);

    // The pack's picture lies at (326, 320)-(454, 340) of the canvas.
    const QRect picture(box.frame.left() + 326, box.frame.top() + 320, 129, 21);
    const QRect around = picture.adjusted(-2, -2, 2, 2);
    desktop.Glide(picture.center().x(), picture.center().y());
    int blue = 0;
    EXPECT_TRUE(WaitForScreen(
        "the link framed",
        [&](const QImage& s) {
            blue = CountColour(s, around, kLinkBlue, 8);
            return blue > 200;
        },
        seconds(5)))
        << blue;

    desktop.Click(picture.center().x(), picture.center().y());
    std::string text;
    EXPECT_TRUE(WaitUntil(
        [&] {
            text = ReadAll(opened);
            return text.find("https://www.sailvane.example/") != std::string::npos;
        },
        seconds(10)))
        << text;
    EXPECT_TRUE(WindowIds().count(box.id)) << "the box stays after opening a link";

    desktop.Glide(box.frame.left() + 100, box.frame.top() + 100);
    EXPECT_TRUE(WaitForScreen(
        "the frame gone",
        [&](const QImage& s) {
            blue = CountColour(s, around, kLinkBlue, 8);
            return blue < 10;
        },
        seconds(5)))
        << blue;

    desktop.Click(box.frame.left() + 100, box.frame.top() + 100);
    EXPECT_TRUE(WaitUntil([&] { return !WindowIds().count(box.id); }, seconds(5)))
        << "a click on the canvas closes the box";
    EXPECT_TRUE(Running(Program()));
}
