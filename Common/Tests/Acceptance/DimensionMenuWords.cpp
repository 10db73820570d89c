// The Dimension menu says what its items do: the item that asks for the layer of new dimensions reads
// "Dimension Layer..." and opens the layer chooser that asks so; the Options sub-menu names the two
// extension lines it switches; the Tolerance sub-menu names its four text placements and shows a picture
// on each of its seven tolerance displays (seven separate pictures below the texts).
#include "Acceptance/Driver/Scenario.h"

using namespace Acceptance;

namespace {

class DimensionMenuScenario : public Scenario {
protected:
    // Opens the Dimension menu's sub-menu by its entry and reads it; its place in `where`.
    std::vector<TextLine> OpenSubMenu(const std::string& entry, QRect* where, QImage* shown) {
        const std::vector<TextLine> items = OpenMenu("Dimension");
        const TextLine* line = FindLine(items, entry);
        if (!line) {
            Note("the Dimension menu reads:\n" + JoinText(items));
            return {};
        }
        const std::set<unsigned long> before = WindowIds();
        const QImage under = desktop.Grab();
        desktop.MoveTo(line->box.left() + 6, line->box.center().y());
        desktop.Click(line->box.left() + 6, line->box.center().y());
        TopWindow sub;
        if (!WaitForNewWindow(before, &sub, seconds(5))) {
            Note("no sub-menu opened from \"" + entry + "\"");
            return {};
        }
        WaitUntilPainted(sub.frame, under);
        *shown = desktop.Grab();
        Keep("sub-menu " + entry, *shown);
        *where = sub.frame;
        return ReadText(*shown, sub.frame);
    }
    void CloseMenus() {
        desktop.Key("Escape");
        desktop.Key("Escape");
    }
};

} // namespace

TEST_F(DimensionMenuScenario, DimensionMenuWords) {
    ASSERT_TRUE(StartAndWait());
    const std::vector<TextLine> menu = OpenMenu("Dimension");
    EXPECT_TRUE(FindText(menu, "Dimension Layer...", nullptr)) << JoinText(menu);
    EXPECT_FALSE(FindText(menu, "Dimension Settings", nullptr)) << JoinText(menu);
    desktop.Key("Escape");

    QRect where;
    QImage shown;
    const std::vector<TextLine> options = OpenSubMenu("Options", &where, &shown);
    EXPECT_TRUE(FindText(options, "First Extension Line", nullptr)) << JoinText(options);
    EXPECT_TRUE(FindText(options, "Second Extension Line", nullptr)) << JoinText(options);
    CloseMenus();

    const std::vector<TextLine> tolerance = OpenSubMenu("Tolerance", &where, &shown);
    int lastText = where.top();
    for (const char* words :
         {"Text Horizontal", "Text Breaking the Line", "Text Over the Line", "Text Under the Line"}) {
        QRect box;
        EXPECT_TRUE(FindText(tolerance, words, &box)) << words << " not in:\n" << JoinText(tolerance);
        lastText = std::max(lastText, box.bottom());
    }
    CloseMenus();
    // Below the texts, rows with dark ink; gaps of up to 3 rows belong to one picture.
    int pictures = 0, gap = 1000;
    for (int y = lastText + 4; y < where.bottom() - 2; ++y) {
        bool ink = false;
        for (int x = where.left() + 2; x < where.right() - 2 && !ink; ++x) {
            const QRgb c = shown.pixel(x, y);
            ink = qRed(c) < 110 && qGreen(c) < 110 && qBlue(c) < 140;
        }
        if (ink && gap > 3)
            ++pictures;
        gap = ink ? 0 : gap + 1;
    }
    EXPECT_EQ(pictures, 7) << "the tolerance displays show " << pictures << " pictures";

    const std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("Dimension", "Dimension Layer..."));
    TopWindow chooser;
    ASSERT_TRUE(WaitForNewWindow(before, &chooser)) << "Dimension Layer... opened no window";
    std::vector<TextLine> asked;
    EXPECT_TRUE(WaitUntil(
        [&] {
            asked = ReadWindowText(chooser);
            return chooser.title.find("Layer of new dimensions") != std::string::npos ||
                   FindText(asked, "Layer of new dimensions", nullptr);
        },
        seconds(10)))
        << chooser.title << ": " << JoinText(asked);
    desktop.Key("Escape");
}
