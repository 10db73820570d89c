// A drawing holding a cone and a drafted cut whose profile is an open arc (the cone and the arc its
// inputs, as the cut-out command leaves them) is opened: no cut can be made of an arc, and none is. Any
// box the program shows about it is answered; the drawing saved then holds the cone whole and the cut
// without a body: nothing half made.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

TEST_F(ConeScenario, DraftedCutUncoverable) {
    const std::string drawing = FilesFolder() + "/arc-cut.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/ConeArcCut.mvu", QString::fromStdString(drawing)));
    std::set<unsigned long> before = WindowIds();
    ASSERT_GT(StartProgram({drawing}), 0);
    // The frame, and perhaps a box saying that the profile cannot be covered: answered as it comes.
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame, seconds(40)));
    // Boxes are answered as they come; on a loaded machine one can come after the drawing shows, and
    // then holds up the first Save As. The frame is no box.
    before.insert(frame.id);
    auto answerBoxes = [&](seconds wait) {
        for (int boxes = 0; boxes < 3; ++boxes) {
            TopWindow box;
            if (!WaitForNewWindow(before, &box, wait))
                return;
            if (box.title.rfind("Morvelta", 0) == 0) {
                before.insert(box.id);
                continue;
            }
            Note("a box: " + box.title + "\n" + JoinText(ReadWindowText(box)));
            if (!DismissBox(box))
                return;
        }
    };
    answerBoxes(seconds(3));
    ASSERT_TRUE(FindDrawingArea());
    const std::string saved = FilesFolder() + "/arc-cut-saved.mvu";
    if (!SaveAs(saved)) {
        answerBoxes(seconds(5));
        ASSERT_TRUE(SaveAs(saved));
    }
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(saved, &solids));
    ASSERT_EQ(solids.size(), 2u);
    EXPECT_EQ(solids[0].subtype, 160);
    EXPECT_NEAR(solids[0].volume, 3.14159265358979323846 * 3 * (4 + 1 + 0.25) / 3, 0.01);
    EXPECT_EQ(solids[1].subtype, 218);
    EXPECT_EQ(solids[1].volume, -1);
}
