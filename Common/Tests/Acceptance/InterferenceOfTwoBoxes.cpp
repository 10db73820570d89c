// Two 2-inch boxes that overlap by 1 inch in x, both selected: Measure > Interference reports their
// common part and adds it as a solid of 4 cubic inches, which one Undo (named after the check) takes
// away; the report cancelled takes it away at once; accepted, the solid is saved and still there when the
// program starts again with the file. Two boxes that only touch give one line saying so and no solid.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

namespace {

class InterferenceScenario : public ConeScenario {
protected:
    // The drawing's solids as the program saves it now.
    std::vector<SolidVolume> Saved(const std::string& name) {
        std::vector<SolidVolume> solids;
        const std::string path = FilesFolder() + "/" + name;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids))
            Note("the drawing could not be saved as " + name);
        return solids;
    }
    // Edit > Select All, then Measure > Interference: the report box, read.
    bool CheckInterference(TopWindow* report, std::vector<TextLine>* text) {
        if (!ChooseMenuItem("Edit", "Select All"))
            return false;
        std::this_thread::sleep_for(milliseconds(500));
        const std::set<unsigned long> before = WindowIds();
        if (!ChooseMenuItem("Measure", "Interference"))
            return false;
        if (!WaitForNewWindow(before, report, seconds(20))) {
            Note("Measure > Interference showed no report");
            return false;
        }
        *text = ReadWindowText(*report);
        return true;
    }
    // Closes the report with its OK (true) or Cancel button; whether it went. The box is the program's own
    // text box, its buttons side by side under the text (client pixels: the window has no frame here).
    bool Press(const TopWindow& report, bool ok) {
        const QPoint button = report.frame.topLeft() + (ok ? QPoint(86, 103) : QPoint(170, 103));
        desktop.Glide(button.x(), button.y());
        desktop.Click(button.x(), button.y());
        return WaitUntil([&] { return !WindowIds().count(report.id); }, seconds(5));
    }
    // The solids of the volume, leaving out the result solids (subtype 53) that carry their bodies.
    static int CountVolume(const std::vector<SolidVolume>& solids, double volume) {
        int n = 0;
        for (const SolidVolume& solid : solids)
            n += solid.subtype != 53 && std::fabs(solid.volume - volume) < 1e-3;
        return n;
    }
};

} // namespace

TEST_F(InterferenceScenario, InterferenceOfTwoBoxes) {
    const std::string overlap = FilesFolder() + "/overlap.mvu";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/Solids/TwoBoxesOverlap.mvu", QString::fromStdString(overlap)));
    ASSERT_TRUE(StartAndWait({overlap}));
    ASSERT_TRUE(FindDrawingArea());

    TopWindow report;
    std::vector<TextLine> text;
    ASSERT_TRUE(CheckInterference(&report, &text));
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
    std::this_thread::sleep_for(seconds(1));
    solids = Saved("undone.mvu");
    EXPECT_EQ(CountVolume(solids, 4), 0);
    EXPECT_EQ(CountVolume(solids, 8), 2);

    // Cancelling the report leaves nothing behind.
    ASSERT_TRUE(CheckInterference(&report, &text));
    ASSERT_TRUE(Press(report, false));
    solids = Saved("cancelled.mvu");
    EXPECT_EQ(CountVolume(solids, 4), 0);

    // Accepted again, saved, and the program started again with the file: the solid is there.
    ASSERT_TRUE(CheckInterference(&report, &text));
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

    // Boxes that only touch: one line that says so, and no solid.
    const std::string touch = FilesFolder() + "/touch.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/TwoBoxesTouch.mvu", QString::fromStdString(touch)));
    ASSERT_TRUE(OpenFile(touch));
    std::this_thread::sleep_for(seconds(1));
    ASSERT_TRUE(CheckInterference(&report, &text));
    EXPECT_TRUE(FindText(text, "touch")) << "the report reads:\n" << JoinText(text);
    EXPECT_FALSE(FindText(text, "4.0000")) << "the report reads:\n" << JoinText(text);
    ASSERT_TRUE(Press(report, false));
    solids = Saved("touching.mvu");
    EXPECT_EQ(CountVolume(solids, 8), 2);
    EXPECT_EQ(CountVolume(solids, 4) + CountVolume(solids, 0), 0);
}
