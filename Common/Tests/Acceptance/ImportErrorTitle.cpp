// File > Import as "Text" of a file that holds binary data says so in a box titled by the import, "Text
// Import", not "Save Error"; OK closes it and the program goes on.
#include "Acceptance/Driver/Scenario.h"

#include <fstream>
#include <string>

using namespace Acceptance;

TEST_F(Scenario, ImportErrorTitle) {
    ASSERT_TRUE(StartAndWait());
    const std::string path = FilesFolder() + "/points.txt";
    std::ofstream(path, std::ios::binary) << std::string("0 0 0\n\0\x01\x02 3\n", 12);
    const std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(TransferThroughTable("Import", "Text", path));
    TopWindow box;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const TopWindow& window : desktop.Windows())
                if (!before.count(window.id) && window.title.find("Text Import") != std::string::npos) {
                    box = window;
                    return true;
                }
            return false;
        },
        seconds(10)))
        << "no box after the import";
    EXPECT_EQ(box.title, "Text Import");
    std::vector<TextLine> text;
    EXPECT_TRUE(WaitUntil(
        [&] {
            text = ReadWindowText(box);
            return FindText(text, "binary data", nullptr);
        },
        seconds(10)))
        << JoinText(text);
    EXPECT_TRUE(DismissBox(box));
    EXPECT_TRUE(Running(Program()));
}
