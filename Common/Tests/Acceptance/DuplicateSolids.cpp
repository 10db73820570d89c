// The cone's context menu offers Copy Body and Duplicate Solids. Duplicate Solids adds a second cone made
// the same way in the same place: a right click there then asks which of the two solids is meant, one of
// them hidden leaves the other on the screen, and a second Hide takes the last one away.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

namespace {

class DuplicateScenario : public ConeScenario {
protected:
    // Clicks the menu item read in the menu; false, with a note, when the menu has no such item.
    bool ChooseItem(const std::vector<TextLine>& items, const std::string& words) {
        QRect item;
        if (!FindText(items, words, &item)) {
            Note("the menu has no " + words + "; it reads:\n" + JoinText(items));
            return false;
        }
        desktop.Click(item.center().x(), item.center().y());
        return true;
    }
};

} // namespace

TEST_F(DuplicateScenario, DuplicateSolids) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    const QPoint centre = Area().center();
    QRect frame;
    std::vector<TextLine> items = RightClickMenu(centre, &frame);
    EXPECT_TRUE(FindText(items, "Copy Body")) << JoinText(items);
    ASSERT_TRUE(ChooseItem(items, "Duplicate Solids"));

    // Two solids under the cursor now: the right click asks which one.
    items = RightClickMenu(centre, &frame);
    std::vector<QRect> solids;
    for (const TextLine& line : items)
        if (Reads(line.text, "Result Solid"))
            solids.push_back(line.box);
    ASSERT_EQ(solids.size(), 2u) << "the right click on the duplicated cone reads:\n" << JoinText(items);
    const std::set<unsigned long> before = WindowIds();
    desktop.Click(solids[0].center().x(), solids[0].center().y());
    TopWindow menu;
    ASSERT_TRUE(WaitForNewWindow(before, &menu)) << "choosing a solid opened no menu";
    ASSERT_TRUE(WaitUntil(
        [&] {
            items = ReadWindowText(menu);
            return FindText(items, "Hide");
        },
        seconds(10)))
        << "the solid's menu reads:\n"
        << JoinText(items);
    ASSERT_TRUE(ChooseItem(items, "Hide"));
    int shown = 0;
    EXPECT_FALSE(WaitForCone(
        "one cone hidden", [&](int n) { return n < cone / 2; }, &shown, seconds(3)))
        << "Hide took both cones";
    EXPECT_GT(shown, cone * 8 / 10) << "the cone left shows as " << shown << " pixels of " << cone;

    // One solid left: its menu opens at once, and Hide takes the last cone.
    items = RightClickMenu(centre, &frame);
    ASSERT_TRUE(ChooseItem(items, "Hide"));
    EXPECT_TRUE(WaitForCone(
        "both cones hidden", [&](int n) { return n < cone / 10; }, &shown))
        << "after the second Hide the cone still shows as " << shown << " pixels of " << cone;
}
