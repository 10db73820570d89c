// A drawing holding a red 2 inch cube is opened; the cube double-clicked with the Select tool shows its
// display tab, whose U iso-line field shows the cube's own count. A U count of 5 and a V count of -3 typed
// and applied: the tab, filled again, still offers the transparency box, and the saved cube holds 5 U lines
// and its V count as it was, for a negative count is no count. Edit > Undo gives the first U count back on
// disk.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

class IsoLineCountScenario : public ConeScenario {
protected:
    // The saved drawing's one solid; false (with a note) when the file holds none.
    bool SavedCube(const std::string& name, SolidVolume* cube) {
        const std::string path = FilesFolder() + "/" + name + ".mvu";
        std::vector<SolidVolume> solids;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids))
            return false;
        if (solids.size() != 1) {
            Note(path + " holds " + std::to_string(solids.size()) + " solids, not the cube alone");
            return false;
        }
        *cube = solids.front();
        return true;
    }
};

TEST_F(IsoLineCountScenario, ObjectInfoIsoLineCount) {
    const std::string drawing = FilesFolder() + "/cube.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/RedCube.mvu", QString::fromStdString(drawing)));
    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still));
    const QRect box = BoxOfReds(still, Area());
    SolidVolume made;
    ASSERT_TRUE(SavedCube("made", &made));
    ASSERT_GE(made.isoU, 0);
    ASSERT_NE(made.isoU, 5) << "the fixture's cube has the count the scenario types";

    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(box.center(), &dialog))
        << "a double click on the cube opened no Object Info";
    std::vector<TextLine> lines;
    QRect tab;
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(dialog.frame), dialog.frame, true);
            return FindText(lines, "Display", &tab);
        },
        seconds(10)))
        << JoinWords(lines);
    desktop.Click(tab.center().x(), tab.center().y());
    // The two count fields share a row: the U field is found by its label, the V field is the next one
    // (Tab), whose label reads too much like the first to be found by its words. The U count of 5 on disk
    // shows that the -3 went past it.
    double u = -1;
    ASSERT_TRUE(WaitUntil([&] { return ReadBesideLabel(dialog, "Iso lines U", &u); }, seconds(10)))
        << JoinWords(ReadText(desktop.Grab(dialog.frame), dialog.frame, true));
    EXPECT_EQ(u, made.isoU) << "the U count shown";
    ASSERT_TRUE(TypeBesideLabel(dialog, "Iso lines U", "5"));
    desktop.Key("Tab");
    desktop.Key("a", Control);
    desktop.Type("-3");
    Look("the counts typed");
    ClickObjectInfoApply(dialog);

    // The tab filled again after Apply keeps its transparency box.
    EXPECT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(dialog.frame), dialog.frame, true);
            return FindText(lines, "Transparent") && FindText(lines, "Iso");
        },
        seconds(10)))
        << JoinWords(lines);
    SolidVolume applied;
    ASSERT_TRUE(SavedCube("applied", &applied));
    EXPECT_EQ(applied.isoU, 5) << "the saved U count";
    EXPECT_EQ(applied.isoV, made.isoV) << "a V count of -3 changed the cube's";
    EXPECT_EQ(applied.style, made.style);
    EXPECT_EQ(applied.transparent, made.transparent);
    EXPECT_NEAR(applied.volume, 8, 1e-6);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume undone;
    ASSERT_TRUE(SavedCube("undone", &undone));
    EXPECT_EQ(undone.isoU, made.isoU) << "after Undo the saved U count";
    EXPECT_EQ(undone.isoV, made.isoV);
}
