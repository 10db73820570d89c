// A drawing of a cone with two holes in its base, the second made after the first, is opened and the solid
// clicked; in the model explorer's object tree the user edits the history from the holes' row menus.
// Move After on the second hole onto the first is refused (it comes directly after it); Move After on the
// first hole onto the second makes the narrow hole first (saved volumes), and one Undo puts the history
// back. Relocate on the top hole with coordinates typed on the prompt bar moves it (the saved solid's
// centre of mass), and coordinates away from the solid are refused with a box and move nothing. Delete
// Feature on the top hole leaves the cone with the wide hole.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <algorithm>

using namespace Acceptance;

namespace {

// The cone: base radius 2, pointed, 3 high; the wide hole: radius 0.5, 1 deep, in the middle of the base;
// the narrow one: radius 0.3, 0.3 deep, at (-1, 0, -1).
constexpr double kWide = kPi * 0.25;
constexpr double kNarrow = kPi * 0.09 * 0.3;

// The labels of the hole rows, top to bottom, read word by word, each text cut to the hole's number
// ("Hole_18"; the reader may take the underscore for a blank, the number then a word of its own).
std::vector<TextLine> HoleRows(const std::vector<TextLine>& words) {
    auto digitsOf = [](const std::string& text) {
        std::string digits;
        for (char c : text)
            if (c >= '0' && c <= '9')
                digits += c;
        return digits;
    };
    std::vector<TextLine> holes;
    for (const TextLine& word : words) {
        if (Simplified(word.text).rfind("hole", 0) != 0)
            continue;
        TextLine hole = word;
        hole.text = digitsOf(word.text);
        for (const TextLine& next : words)
            if (hole.text.empty() && next.box.left() > word.box.right() &&
                std::abs(next.box.center().y() - word.box.center().y()) < 6)
                hole.text = digitsOf(next.text);
        holes.push_back(hole);
    }
    std::sort(holes.begin(), holes.end(),
              [](const TextLine& a, const TextLine& b) { return a.box.top() < b.box.top(); });
    return holes;
}

} // namespace

TEST_F(ConeScenario, ObjectTreeHistoryEdits) {
    const std::string drawing = FilesFolder() + "/holes.mvu";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/Solids/TwoHolesInCone.mvu", QString::fromStdString(drawing)));
    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still));
    const QRect cone = BoxOfReds(still, Area());
    desktop.Glide(cone.center().x(), cone.center().y());
    desktop.Click(cone.center().x(), cone.center().y());
    ASSERT_TRUE(ChooseMenuItem("Window", "Model Explorer"));
    TopWindow explorer;
    ASSERT_TRUE(WaitForWindow("Model Explorer", &explorer));
    QPoint part;
    ASSERT_TRUE(WaitUntil([&] { return FindIcon(desktop.Grab(), explorer.frame, "DE_PART", &part, false); },
                          seconds(10)));
    desktop.Click(part.x() - 24, part.y());

    // The two hole rows, read again after every change of the history.
    std::vector<TextLine> holes;
    auto readHoles = [&](const std::string& when, const std::string& first = "") {
        std::vector<TextLine> words;
        const bool read = WaitUntil(
            [&] {
                words = ReadText(desktop.Grab(), explorer.frame, true);
                holes = HoleRows(words);
                return holes.size() == 2 && (first.empty() || holes[0].text == first);
            },
            seconds(10));
        if (!read) {
            Note(when + ": the tree reads " + JoinText(words));
            Look(when);
        }
        return read;
    };
    auto save = [&](const std::string& name, std::vector<SolidVolume>* solids) {
        const std::string path = FilesFolder() + "/" + name;
        return SaveAs(path) && ReadSolidVolumes(path, solids);
    };
    auto chooseFromRowMenu = [&](const TextLine& row, const std::string& item) {
        QRect frame, entry;
        const std::vector<TextLine> items = RightClickMenu(row.box.center(), &frame);
        if (!FindText(items, item, &entry)) {
            Note("the row menu reads " + JoinText(items));
            return false;
        }
        desktop.Click(entry.center().x(), entry.center().y());
        return true;
    };
    auto typeCoordinates = [&](const std::string& x, const std::string& y, const std::string& z) {
        EXPECT_TRUE(TypeIntoField("X:", x, "Tab"));
        desktop.Type(y);
        desktop.Key("Tab");
        desktop.Type(z);
        desktop.Key("Return");
    };
    ASSERT_TRUE(readHoles("expanded"));
    const std::string wideName = holes[0].text, narrowName = holes[1].text;

    // The narrow hole already comes directly after the wide one.
    ASSERT_TRUE(chooseFromRowMenu(holes[1], "Move After"));
    EXPECT_TRUE(WaitForPrompt("after which")) << "no prompt for the feature to come after";
    // The windows are taken once the tool asks, when the row menu has gone: the menu still closing is
    // new too and must not be taken for the refusal.
    std::set<unsigned long> before = WindowIds();
    desktop.Click(holes[0].box.center().x(), holes[0].box.center().y());
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(before, &box)) << "no refusal";
    EXPECT_TRUE(Reads(JoinWords(ReadWindowText(box)), "already comes directly after"));
    EXPECT_TRUE(DismissBox(box));

    // The wide hole after the narrow one: the narrow hole is made first, the wide one on top of it.
    ASSERT_TRUE(readHoles("after the refusal"));
    ASSERT_TRUE(chooseFromRowMenu(holes[0], "Move After"));
    EXPECT_TRUE(WaitForPrompt("after which"));
    desktop.Click(holes[1].box.center().x(), holes[1].box.center().y());
    EXPECT_TRUE(readHoles("after the move", narrowName)) << "the tree lists the narrow hole first now";
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(save("moved.mvu", &solids));
    ASSERT_EQ(solids.size(), 3u);
    EXPECT_NEAR(solids[1].volume, kConeVolume - kWide - kNarrow, 1e-4) << "the wide hole is the top";
    EXPECT_NEAR(solids[2].volume, kConeVolume - kNarrow, 1e-4) << "the narrow hole comes first";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Move Feature"));
    ASSERT_TRUE(save("unmoved.mvu", &solids));
    EXPECT_NEAR(solids[1].volume, kConeVolume - kWide, 1e-4);
    EXPECT_NEAR(solids[2].volume, kConeVolume - kWide - kNarrow, 1e-4);

    // The narrow hole, on top again, moved to (1, 0, 0.5) by typed coordinates.
    ASSERT_TRUE(readHoles("after the undo", wideName));
    const double remaining = kConeVolume - kWide - kNarrow;
    EXPECT_NEAR(solids[2].centroid[0], kNarrow / remaining, 1e-4) << "the narrow hole lies at x = -1";
    ASSERT_TRUE(chooseFromRowMenu(holes[1], "Relocate"));
    ASSERT_TRUE(WaitForPrompt("new place of the hole"));
    // The three fields hold the hole's place; from X the Tab key goes on to Y and Z.
    typeCoordinates("1", "0", "0.5");
    ASSERT_TRUE(save("relocated.mvu", &solids));
    EXPECT_NEAR(solids[2].centroid[0], -kNarrow / remaining, 1e-4) << "the narrow hole lies at x = 1";
    EXPECT_NEAR(solids[2].volume, remaining, 1e-4);
    EXPECT_NEAR(solids[2].centroid[2], -0.5 * kNarrow / remaining, 1e-4) << "the narrow hole lies at z = 0.5";

    // Coordinates away from the solid: no face lies under them.
    ASSERT_TRUE(readHoles("after the relocation"));
    ASSERT_TRUE(chooseFromRowMenu(holes[1], "Relocate"));
    ASSERT_TRUE(WaitForPrompt("new place of the hole"));
    before = WindowIds();
    typeCoordinates("40", "40", "40");
    ASSERT_TRUE(WaitForNewWindow(before, &box)) << "no refusal of a point away from the solid";
    EXPECT_TRUE(Reads(JoinWords(ReadWindowText(box)), "No face of the solid lies under that point"));
    EXPECT_TRUE(DismissBox(box));
    const double relocatedX = solids[2].centroid[0];
    ASSERT_TRUE(save("refused.mvu", &solids));
    EXPECT_NEAR(solids[2].centroid[0], relocatedX, 1e-9) << "the refused relocation moved the hole";

    // The top hole deleted: the cone with the wide hole is left. (The refusal left the rows in place.)
    ASSERT_TRUE(chooseFromRowMenu(holes[1], "Delete Feature"));
    ASSERT_TRUE(save("deleted.mvu", &solids));
    ASSERT_EQ(solids.size(), 2u) << "the deleted hole is saved no more";
    EXPECT_NEAR(solids[1].volume, kConeVolume - kWide, 1e-4);
}
