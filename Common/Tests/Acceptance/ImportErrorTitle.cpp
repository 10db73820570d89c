// File > Import of a text file, whose translator this version lacks, says so in a box titled
// "Import Error", not "Save Error"; OK closes it and the program goes on.
#include "Acceptance/Driver/Scenario.h"

#include <fstream>

using namespace Acceptance;

TEST_F(Scenario, ImportErrorTitle) {
    ASSERT_TRUE(StartAndWait());
    const std::string path = FilesFolder() + "/points.txt";
    std::ofstream(path, std::ios::binary) << "0 0 0\n1 2 3\n";
    const std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(TransferThroughTable("Import", "Text", path));
    TopWindow box;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const TopWindow& window : desktop.Windows())
                if (!before.count(window.id) && window.title.find("Error") != std::string::npos) {
                    box = window;
                    return true;
                }
            return false;
        },
        seconds(10)))
        << "no error box after the import";
    EXPECT_EQ(box.title, "Import Error");
    std::vector<TextLine> text;
    EXPECT_TRUE(WaitUntil(
        [&] {
            text = ReadWindowText(box);
            return FindText(text, "not available", nullptr);
        },
        seconds(10)))
        << JoinText(text);
    EXPECT_TRUE(DismissBox(box));
    EXPECT_TRUE(Running(Program()));
}
