// The menus read as the commands they run: no two items of the Edit menu read alike, File has its
// Preferences item where Edit no longer claims one, and after a cone the Edit menu's first two items say
// what Undo and Redo will do.
#include "Acceptance/Driver/ConeScenario.h"

#include <map>

using namespace Acceptance;

TEST_F(ConeScenario, MenuTexts) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);

    const std::vector<TextLine> edit = OpenMenu("Edit");
    ASSERT_FALSE(edit.empty());
    std::map<std::string, int> seen;
    for (const TextLine& line : edit)
        if (!Simplified(line.text).empty())
            ++seen[Simplified(line.text)];
    for (const auto& [text, count] : seen)
        EXPECT_EQ(count, 1) << "\"" << text << "\" shows " << count << " times in the Edit menu:\n"
                            << JoinText(edit);
    EXPECT_TRUE(FindText(edit, "Undo Create Cone", nullptr)) << "the Edit menu reads:\n" << JoinText(edit);
    EXPECT_FALSE(FindText(edit, "Preferences", nullptr)) << "the Edit menu reads:\n" << JoinText(edit);
    desktop.Key("Escape");

    const std::vector<TextLine> file = OpenMenu("File");
    EXPECT_TRUE(FindText(file, "Preferences", nullptr)) << "the File menu reads:\n" << JoinText(file);
    EXPECT_FALSE(FindText(file, "Page Setup", nullptr)) << "the File menu reads:\n" << JoinText(file);
    desktop.Key("Escape");

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    int undone = 0;
    ASSERT_TRUE(WaitForCone(
        "undone", [&](int n) { return n < cone / 10; }, &undone))
        << undone;
    const std::vector<TextLine> after = OpenMenu("Edit");
    EXPECT_TRUE(FindText(after, "Redo Create Cone", nullptr)) << "the Edit menu reads:\n" << JoinText(after);
    desktop.Key("Escape");
}
