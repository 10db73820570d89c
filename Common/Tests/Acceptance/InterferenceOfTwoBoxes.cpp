// Two 2-inch boxes that overlap by 1 inch in x, both selected: Measure > Interference lists their common
// part in the results dialog and adds it as a solid of 4 cubic inches. With the keep box ticked, OK keeps
// it, and one Undo (named after the check) takes it away; OK with the box left clear takes it away at
// once; kept and saved, the solid is still there when the program starts again with the file.
#include "Acceptance/Driver/InterferenceScenario.h"

#include <QFile>

using namespace Acceptance;

TEST_F(InterferenceScenario, InterferenceOfTwoBoxes) {
    ASSERT_TRUE(StartWithSolids("TwoBoxesOverlap.mvu"));

    TopWindow report;
    std::vector<TextLine> text;
    ASSERT_TRUE(CheckInterference(&report, &text, "4.0000"));
    EXPECT_TRUE(FindText(text, "4.0000")) << "the report reads:\n" << JoinText(text);

    ASSERT_TRUE(Press(report, true));
    std::vector<SolidVolume> solids = Saved("checked.mvu");
    ASSERT_EQ(CountVolume(solids, 4), 1) << "no solid of 4 cubic inches among " << solids.size();
    for (const SolidVolume& solid : solids) {
        if (solid.subtype != 53 && std::fabs(solid.volume - 4) < 1e-3) {
            EXPECT_NEAR(solid.centroid[0], 0.5, 1e-3) << "the common part lies between the boxes' centres";
        }
    }

    // One step, named after the check, takes the solid away.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Interference"));
    // Undone, the step is the one Redo offers.
    std::vector<TextLine> edit;
    ASSERT_TRUE(WaitUntil(
        [&] {
            edit = OpenMenu("Edit");
            desktop.Key("Escape");
            return FindText(edit, "Redo Interference");
        },
        seconds(10)))
        << "after Undo the Edit menu reads:\n"
        << JoinText(edit);
    solids = Saved("undone.mvu");
    EXPECT_EQ(CountVolume(solids, 4), 0);
    EXPECT_EQ(CountVolume(solids, 8), 2);

    // OK with the keep box clear leaves nothing behind.
    ASSERT_TRUE(CheckInterference(&report, &text, "4.0000"));
    ASSERT_TRUE(Press(report, false));
    solids = Saved("cancelled.mvu");
    EXPECT_EQ(CountVolume(solids, 4), 0);

    // Kept again, saved, and the program started again with the file: the solid is there.
    ASSERT_TRUE(CheckInterference(&report, &text, "4.0000"));
    ASSERT_TRUE(Press(report, true));
    const std::string kept = FilesFolder() + "/kept.mvu";
    ASSERT_TRUE(SaveAs(kept));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";
    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(StartAndWait({kept}));
    ASSERT_TRUE(FindDrawingArea());
    solids = Saved("reopened.mvu");
    EXPECT_EQ(CountVolume(solids, 4), 1);
}
