// A frame that stands lower on the screen than its corner (here 40 pixels down, as under a title bar): the
// cone tool's sub-tool strip shows under the prompt bar, clear of the prompt, which reads whole.
#include "Acceptance/Driver/ConeScenario.h"

#include <filesystem>
#include <fstream>

using namespace Acceptance;

TEST_F(ConeScenario, SubToolStripClearOfPrompt) {
    std::filesystem::create_directories(UserSettingsFolder());
    std::ofstream(UserSettingsFolder() + "/MvPrefs.ini", std::ios::binary)
        << "[PalletPositions]\r\nFrameWin=0,40,1600,1160\r\nDrawWin=Maximized\r\nToolBar Popup=0,146\r\n";
    ASSERT_TRUE(StartCone(ConeMode::InABox));
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    ASSERT_EQ(frame.frame.top(), 40) << "the frame did not take its place from the preferences";
    ASSERT_EQ(SubToolCells().size(), 3u) << "the cone tool shows no strip of its three modes";
    TopWindow strip;
    for (const TopWindow& window : desktop.Windows())
        if (window.title == "Morvelta" && window.frame.height() < 60 &&
            window.frame.top() < frame.frame.top() + 160)
            strip = window;
    ASSERT_NE(strip.id, 0u);

    // The prompt, read where the bar shows it, and the strip's top compared with its bottom.
    const std::string prompt = "Cone: pick the first corner of the base";
    std::vector<TextLine> read;
    QRect line;
    // The bar's left part, right of the tool's icon: its name over its prompt.
    const QRect bar(frame.frame.left() + 76, frame.frame.top() + 20, 400, 80);
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = ReadText(desktop.Grab(bar), bar);
            return FindText(read, prompt, &line);
        },
        seconds(10)))
        << "the prompt bar reads:\n"
        << JoinText(read) << "\nthe strip lies at " << strip.frame.x() << "," << strip.frame.y() << " "
        << strip.frame.width() << "x" << strip.frame.height();
    if (!line.isNull()) {
        EXPECT_GE(strip.frame.top(), line.bottom())
            << "the strip's top at " << strip.frame.top() << " lies over the prompt, whose text ends at "
            << line.bottom();
    }
}
