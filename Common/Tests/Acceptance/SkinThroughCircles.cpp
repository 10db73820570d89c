// A drawing holding three circles (radii 1, 2, 1) and the solid skin made through them is opened: the
// skin shows, wider in its middle than at its ends. Saved under another name it holds a closed solid of
// the skin's volume; the program ended and started again with that file, the drawing shows the same skin
// and saves the same volume again. A click on the middle circle puts its values on the prompt bar; a radius
// of 1 typed there makes the skin the cylinder through three equal circles, and Undo brings the swelling
// back.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

TEST_F(ConeScenario, SkinThroughCircles) {
    const std::string drawing = FilesFolder() + "/skin.mvu";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/Solids/SkinThroughCircles.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect first;
    ASSERT_TRUE(WaitForScreen(
        "skin shown",
        [&](const QImage& screen) {
            first = BoxOfReds(screen, Area());
            return first.width() > 40 && first.height() > 40;
        },
        seconds(10)));
    QImage still;
    ASSERT_TRUE(WaitForStillCone("skin settled", &still));
    first = BoxOfReds(still, Area());
    // The middle circle is twice the ends': the skin's picture is widest half-way along it.
    const QRect middleRow = BoxOfReds(still, QRect(first.left(), first.center().y(), first.width(), 1));
    const QRect endRow = BoxOfReds(still, QRect(first.left(), first.top() + 2, first.width(), 1));
    EXPECT_GT(middleRow.width(), endRow.width() + 10)
        << "middle " << middleRow.width() << ", end " << endRow.width();

    auto skinOf = [](const std::vector<SolidVolume>& solids) {
        for (const SolidVolume& s : solids)
            if (s.subtype == 224)
                return s;
        return SolidVolume{0, -1, {0, 0, 0}};
    };
    const std::string savedFile = FilesFolder() + "/skin-saved.mvu";
    ASSERT_TRUE(SaveAs(savedFile));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(savedFile, &solids));
    const SolidVolume skin = skinOf(solids);
    // A closed solid swelling from radius 1 to 2 and back over a length of 3.
    EXPECT_GT(skin.volume, 3 * kPi * 1.5);
    EXPECT_LT(skin.volume, 3 * kPi * 4);

    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";
    EXPECT_EQ(exitCode, 0);

    ASSERT_TRUE(StartAndWait({savedFile}));
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(WaitForScreen(
        "reopened",
        [&](const QImage& screen) {
            const QRect again = BoxOfReds(screen, Area());
            return again.width() > 40 && again.height() > 40;
        },
        seconds(10)));
    ASSERT_TRUE(WaitForStillCone("reopened settled", &still));
    const QRect again = BoxOfReds(still, Area());
    // The saved view may be zoomed otherwise: the same shape, as wide for its height.
    EXPECT_NEAR(double(again.width()) / again.height(), double(first.width()) / first.height(), 0.1);
    const std::string reopenedFile = FilesFolder() + "/skin-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopenedFile));
    ASSERT_TRUE(ReadSolidVolumes(reopenedFile, &solids));
    const SolidVolume reopened = skinOf(solids);
    EXPECT_NEAR(reopened.volume, skin.volume, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(reopened.centroid[i], skin.centroid[i], 1e-6);

    // The middle circle crosses the skin's picture half-way along it: a click there offers the skin and the
    // circle, and the circle is chosen.
    const std::set<unsigned long> before = WindowIds();
    desktop.Glide(again.center().x(), again.center().y());
    desktop.Click(again.center().x(), again.center().y());
    ASSERT_TRUE(ChooseFromPickList(before, "Arc"))
        << "no Arc on a Pick Object list for the skin and the circle";
    ASSERT_TRUE(WaitForPrompt("Radius:") && TypeIntoField("Radius:", "1"));
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the skin made a cylinder",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(still, screen);
            return changed > 2000;
        },
        seconds(10)))
        << changed << " pixels changed";
    const std::string cylinderFile = FilesFolder() + "/skin-cylinder.mvu";
    ASSERT_TRUE(SaveAs(cylinderFile));
    ASSERT_TRUE(ReadSolidVolumes(cylinderFile, &solids));
    EXPECT_NEAR(skinOf(solids).volume, 3 * kPi, 0.01) << "not the cylinder of radius 1 and length 3";

    ASSERT_TRUE(WaitForUndoOffered("Undo Change Circle"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Change Circle"));
    EXPECT_TRUE(WaitForScreen(
        "the change undone", [&](const QImage& screen) { return ConeShapeChanged(still, screen) < 500; },
        seconds(10)))
        << "after Undo " << ConeShapeChanged(still, Look("undone"))
        << " pixels differ from the first picture";
    const std::string undoneFile = FilesFolder() + "/skin-undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    ASSERT_TRUE(ReadSolidVolumes(undoneFile, &solids));
    EXPECT_NEAR(skinOf(solids).volume, skin.volume, 1e-6);
}
