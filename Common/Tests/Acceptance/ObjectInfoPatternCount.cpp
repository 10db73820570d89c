// A drawing holding a row of three cones made by a linear pattern is opened and the middle cone, a copy
// the pattern made, double-clicked: Object Info shows the pattern's count 3 and spacing 5. A count of 4.9
// typed and applied makes a row of four (the saved pattern holds four cones' volume: the count was taken
// as the whole number 4); a count of 0 is refused with a box and changes nothing; Edit > Undo gives the row
// of three back.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

class PatternCountScenario : public ConeScenario {
protected:
    bool SavedRowVolume(const std::string& path, double* volume) {
        std::vector<SolidVolume> solids;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids))
            return false;
        for (const SolidVolume& solid : solids)
            if (solid.subtype == 57) {
                *volume = solid.volume;
                return true;
            }
        Note(path + " holds no pattern");
        return false;
    }
};

TEST_F(PatternCountScenario, ObjectInfoPatternCount) {
    const std::string drawing = FilesFolder() + "/row.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/PatternedCone.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect row;
    ASSERT_TRUE(WaitForScreen(
        "row shown",
        [&](const QImage& screen) {
            row = BoxOfReds(screen, Area());
            return row.width() > 60 && row.height() > 20;
        },
        seconds(10)));
    QImage still;
    ASSERT_TRUE(WaitForStillCone("row settled", &still));
    row = BoxOfReds(still, Area());

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select entities"));
    // The middle cone near its base, where it is widest: its faces are the pattern's own.
    const QPoint onCopy(row.center().x(), row.top() + row.height() / 6);
    desktop.Glide(onCopy.x(), onCopy.y());
    desktop.DoubleClick(onCopy.x(), onCopy.y());
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog)) << "a double click on the row opened no Object Info";
    double count = 0, spacing = 0;
    ASSERT_TRUE(WaitUntil([&] { return ReadBesideLabel(dialog, "Count X", &count); }, seconds(10)));
    EXPECT_EQ(count, 3);
    ASSERT_TRUE(ReadBesideLabel(dialog, "X offset", &spacing));
    EXPECT_EQ(spacing, 5);

    ASSERT_TRUE(TypeBesideLabel(dialog, "Count X", "4.9"));
    ClickObjectInfoApply(dialog);
    EXPECT_TRUE(
        WaitUntil([&] { return ReadBesideLabel(dialog, "Count X", &count) && count == 4; }, seconds(15)))
        << "after Apply the count reads " << count;
    double four = 0;
    ASSERT_TRUE(SavedRowVolume(FilesFolder() + "/four.mvu", &four));
    EXPECT_NEAR(four, 4 * ConeVolume(3), 1e-6);

    // A count of 0 makes no row: refused with a box, nothing written.
    ASSERT_TRUE(TypeBesideLabel(dialog, "Count X", "0"));
    ClickObjectInfoApply(dialog);
    TopWindow box;
    ASSERT_TRUE(WaitForWindow("Invalid Input", &box)) << "a count of 0 was not refused";
    EXPECT_TRUE(DismissBox(box));
    double refused = 0;
    ASSERT_TRUE(SavedRowVolume(FilesFolder() + "/refused.mvu", &refused));
    EXPECT_NEAR(refused, four, 1e-9);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(
        WaitUntil([&] { return ReadBesideLabel(dialog, "Count X", &count) && count == 3; }, seconds(15)))
        << "after Edit > Undo the count reads " << count;
    double undone = 0;
    ASSERT_TRUE(SavedRowVolume(FilesFolder() + "/undone.mvu", &undone));
    EXPECT_NEAR(undone, 3 * ConeVolume(3), 1e-6);
}
