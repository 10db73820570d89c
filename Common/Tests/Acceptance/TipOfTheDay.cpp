// The tip of the day at start-up with the next tip stored past the last one: the first tip shows, Next
// shows the second; clearing "show at start-up" and closing stores both, the next start shows no tip, and
// Help > Tip of the Day still shows the one after.
#include "Acceptance/Driver/Scenario.h"

#include <fstream>
#include <sstream>

using namespace Acceptance;

namespace {

std::string JoinedWithSpaces(const std::vector<TextLine>& lines) {
    std::string text;
    for (const TextLine& line : lines)
        text += line.text + " ";
    return text;
}

} // namespace

TEST_F(Scenario, TipOfTheDay) {
    // The shipped tips are 0 to 9.
    const std::string dialogs = UserSettingsFolder() + "/MvDialogs.ini";
    std::ofstream(dialogs, std::ios::binary) << "[Tip of the Day]\r\nTipsAtStatup=TRUE\r\nNxtTipId=10\r\n";
    ASSERT_GT(StartProgram(), 0);
    TopWindow tip;
    ASSERT_TRUE(WaitForWindow("Tip of the Day", &tip, seconds(40)));
    std::string read;
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = JoinedWithSpaces(ReadWindowText(tip));
            return Reads(read, "Hold Space and drag");
        },
        seconds(10)))
        << read;

    // Next, then the check box, then Close: the dialog's own layout within its client area.
    const QPoint at = tip.frame.topLeft();
    desktop.Click(at.x() + 289, at.y() + 211);
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = JoinedWithSpaces(ReadWindowText(tip));
            return Reads(read, "Hold Ctrl and drag");
        },
        seconds(10)))
        << read;
    desktop.Click(at.x() + 28, at.y() + 211);
    desktop.Click(at.x() + 369, at.y() + 211);
    EXPECT_TRUE(WaitUntil([&] { return !WindowIds().count(tip.id); }, seconds(5)));
    std::string settings;
    EXPECT_TRUE(WaitUntil(
        [&] {
            settings = ReadAll(dialogs);
            return settings.find("TipsAtStatup=FALSE") != std::string::npos &&
                   settings.find("NxtTipId=2") != std::string::npos;
        },
        seconds(5)))
        << settings;

    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode));
    ASSERT_TRUE(StartAndWait());
    // Start-up has ended once the tool bar shows; a tip would have come with it.
    TopWindow none;
    EXPECT_FALSE(WaitForWindow("Tip of the Day", &none, seconds(3)));

    ASSERT_TRUE(ChooseMenuItem("Help", "Tip of the Day"));
    ASSERT_TRUE(WaitForWindow("Tip of the Day", &tip));
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = JoinedWithSpaces(ReadWindowText(tip));
            return Reads(read, "Hold Shift and drag");
        },
        seconds(10)))
        << read;
}
