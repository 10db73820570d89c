// A drawing holding a cone and a shell made from it with its base open (the cone its input, as the shell
// command leaves them) is opened: the shell shows. A click on the cone's face puts the cone's values on
// the prompt bar; a height typed there rebuilds the shell round the taller cone, and Undo brings it back
// as it was; saved, the program ended and started again with that file, the shell saves the same again.
// A height lower than the wall is thick leaves no room for the shell: one warning (and the note that the
// history stopped there), and the shell stays.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

TEST_F(ConeScenario, ShelledConeFollowsHeight) {
    const std::string drawing = FilesFolder() + "/shell.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/ShelledCone.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect first;
    ASSERT_TRUE(WaitForScreen(
        "shell shown",
        [&](const QImage& screen) {
            first = BoxOfReds(screen, Area());
            return first.width() > 40 && first.height() > 40;
        },
        seconds(10)));
    QImage still;
    ASSERT_TRUE(WaitForStillCone("shell settled", &still));
    first = BoxOfReds(still, Area());

    auto shellOf = [](const std::vector<SolidVolume>& solids, int subtype) {
        for (const SolidVolume& s : solids)
            if (s.subtype == subtype)
                return s;
        return SolidVolume{0, -1, {0, 0, 0}};
    };
    const std::string firstFile = FilesFolder() + "/shell-first.mvu";
    ASSERT_TRUE(SaveAs(firstFile));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(firstFile, &solids));
    const SolidVolume shell = shellOf(solids, 230);
    // A thin wall: much less than the cone, yet a wall all round.
    ASSERT_GT(shell.volume, 1);
    ASSERT_LT(shell.volume, ConeVolume(3) / 2);

    // Half-way along the cone, in the middle of its picture: the shell's outer face, the cone's own.
    const QPoint onCone = first.center();
    desktop.Glide(onCone.x(), onCone.y());
    desktop.Click(onCone.x(), onCone.y());
    ASSERT_TRUE(WaitForPrompt("Height:"));
    ASSERT_TRUE(TypeIntoField("Height:", "5"));
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the shell made taller",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(still, screen);
            return changed > 2000;
        },
        seconds(10)))
        << changed << " pixels changed";
    const std::string tallerFile = FilesFolder() + "/shell-taller.mvu";
    ASSERT_TRUE(SaveAs(tallerFile));
    ASSERT_TRUE(ReadSolidVolumes(tallerFile, &solids));
    const double tallerCone = shellOf(solids, 160).volume;
    EXPECT_GT(tallerCone, ConeVolume(3) + 1);
    const SolidVolume taller = shellOf(solids, 230);
    EXPECT_GT(taller.volume, shell.volume + 0.1);
    EXPECT_LT(taller.volume, tallerCone / 2);

    ASSERT_TRUE(WaitForUndoOffered("Undo Change Cone"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Change Cone"));
    EXPECT_TRUE(WaitForScreen(
        "the change undone", [&](const QImage& screen) { return ConeShapeChanged(still, screen) < 500; },
        seconds(10)))
        << "after Undo " << ConeShapeChanged(still, Look("undone"))
        << " pixels differ from the first picture";
    const std::string undoneFile = FilesFolder() + "/shell-undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    ASSERT_TRUE(ReadSolidVolumes(undoneFile, &solids));
    EXPECT_NEAR(shellOf(solids, 230).volume, shell.volume, 1e-6);

    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";
    EXPECT_EQ(exitCode, 0);

    ASSERT_TRUE(StartAndWait({undoneFile}));
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(WaitForScreen(
        "reopened",
        [&](const QImage& screen) {
            const QRect again = BoxOfReds(screen, Area());
            return again.width() > 40 && again.height() > 40;
        },
        seconds(10)));
    ASSERT_TRUE(WaitForStillCone("reopened settled", &still));
    const std::string reopenedFile = FilesFolder() + "/shell-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopenedFile));
    ASSERT_TRUE(ReadSolidVolumes(reopenedFile, &solids));
    const SolidVolume reopened = shellOf(solids, 230);
    EXPECT_NEAR(reopened.volume, shell.volume, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(reopened.centroid[i], shell.centroid[i], 1e-6);

    // Lower than the wall is thick: the cone changes, the shell cannot follow and says so once.
    const std::set<unsigned long> windows = WindowIds();
    const QRect box = BoxOfReds(still, Area());
    desktop.Glide(box.center().x(), box.center().y());
    desktop.Click(box.center().x(), box.center().y());
    ASSERT_TRUE(WaitForPrompt("Height:"));
    ASSERT_TRUE(TypeIntoField("Height:", "0.1"));
    TopWindow warning;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const TopWindow& window : desktop.Windows())
                if (!windows.count(window.id) && window.title.find("Kernel") != std::string::npos) {
                    warning = window;
                    return true;
                }
            return false;
        },
        seconds(15)))
        << "no warning for a wall thicker than the cone is high";
    Note("the warning: " + JoinText(ReadWindowText(warning)));
    EXPECT_TRUE(DismissBox(warning));
    std::set<unsigned long> seen = windows;
    seen.insert(warning.id);
    // The regeneration of the history stops at the shell and says so; nothing more.
    TopWindow next;
    if (WaitForNewWindow(seen, &next, seconds(3))) {
        const std::string text = JoinText(ReadWindowText(next));
        Note("then: " + text);
        EXPECT_NE(text.find("history"), std::string::npos) << "a second warning \"" << text << "\"";
        EXPECT_TRUE(DismissBox(next));
        seen.insert(next.id);
    }
    TopWindow third;
    EXPECT_FALSE(WaitForNewWindow(seen, &third, seconds(2))) << "another box \"" << third.title << "\"";
    const std::string lowFile = FilesFolder() + "/shell-low.mvu";
    ASSERT_TRUE(SaveAs(lowFile));
    ASSERT_TRUE(ReadSolidVolumes(lowFile, &solids));
    EXPECT_LT(shellOf(solids, 160).volume, ConeVolume(0.2));
    EXPECT_NEAR(shellOf(solids, 230).volume, shell.volume, 1e-6);
}
