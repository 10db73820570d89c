// A drawing holding a cone and a blind hole in its base face (the cone its parent, as the hole command
// leaves them) is opened: the hole shows. A click on it puts the cone's values on the prompt bar; a height
// typed there rebuilds the hole in the taller cone's base, and Undo brings it back as it was; saved, the
// program ended and started again with that file, the hole saves with the same volume and face ids.
// A drawing whose hole has its axis lying in the cone's base opens with the cone as it was, no box, and
// the hole without a body.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>
#include <QThread>

using namespace Acceptance;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The cone of base radius 2 of the height, pointed as the cone command makes it.
double ConeVolume(double height) {
    return kPi * height * 4 / 3;
}

// The hole: radius 0.5, depth 1.
constexpr double kHoleVolume = kPi * 0.25;

} // namespace

TEST_F(ConeScenario, HoleInConeBase) {
    auto Find = [](const std::vector<SolidVolume>& solids, int subtype) {
        for (const SolidVolume& s : solids)
            if (s.subtype == subtype)
                return s;
        return SolidVolume{0, -2, {0, 0, 0}};
    };
    const std::string drawing = FilesFolder() + "/hole.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/HoleInCone.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect first;
    ASSERT_TRUE(WaitForScreen(
        "hole shown",
        [&](const QImage& screen) {
            first = BoxOfReds(screen, Area());
            return first.width() > 40 && first.height() > 40;
        },
        seconds(10)));
    QImage still;
    ASSERT_TRUE(WaitForStillCone("hole settled", &still));
    first = BoxOfReds(still, Area());

    std::vector<SolidVolume> solids;
    const std::string firstFile = FilesFolder() + "/hole-first.mvu";
    ASSERT_TRUE(SaveAs(firstFile));
    ASSERT_TRUE(ReadSolidVolumes(firstFile, &solids));
    const SolidVolume hole = Find(solids, 212);
    ASSERT_NEAR(hole.volume, ConeVolume(3) - kHoleVolume, 1e-4);
    ASSERT_FALSE(hole.faceIds.empty());

    // In the middle of its picture: the cone's side, the hole's face that the cone gave it.
    const QPoint onHole = first.center();
    desktop.Glide(onHole.x(), onHole.y());
    desktop.Click(onHole.x(), onHole.y());
    ASSERT_TRUE(WaitForPrompt("Height:"));
    ASSERT_TRUE(TypeIntoField("Height:", "5"));
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the cone made taller",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(still, screen);
            return changed > 2000;
        },
        seconds(10)))
        << changed << " pixels changed";
    const std::string tallerFile = FilesFolder() + "/hole-taller.mvu";
    ASSERT_TRUE(SaveAs(tallerFile));
    ASSERT_TRUE(ReadSolidVolumes(tallerFile, &solids));
    EXPECT_NEAR(Find(solids, 160).volume, ConeVolume(5), 1e-4);
    EXPECT_NEAR(Find(solids, 212).volume, ConeVolume(5) - kHoleVolume, 1e-4);

    QThread::msleep(800);
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Change Cone"));
    EXPECT_TRUE(WaitForScreen(
        "the change undone", [&](const QImage& screen) { return ConeShapeChanged(still, screen) < 500; },
        seconds(10)))
        << "after Undo " << ConeShapeChanged(still, Look("undone"))
        << " pixels differ from the first picture";
    const std::string undoneFile = FilesFolder() + "/hole-undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    ASSERT_TRUE(ReadSolidVolumes(undoneFile, &solids));
    EXPECT_NEAR(Find(solids, 212).volume, hole.volume, 1e-6);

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
    const std::string reopenedFile = FilesFolder() + "/hole-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopenedFile));
    ASSERT_TRUE(ReadSolidVolumes(reopenedFile, &solids));
    const SolidVolume reopened = Find(solids, 212);
    EXPECT_NEAR(reopened.volume, hole.volume, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(reopened.centroid[i], hole.centroid[i], 1e-6);
    EXPECT_EQ(reopened.faceIds, hole.faceIds);
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";

    // The hole's axis lies in the cone's base: nothing can be cut, nothing is said, the cone stays.
    const std::string aside = FilesFolder() + "/hole-aside.mvu";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/Solids/HoleAlongConeBase.mvu", QString::fromStdString(aside)));
    ASSERT_TRUE(StartAndWait({aside}));
    ASSERT_TRUE(FindDrawingArea());
    const std::set<unsigned long> windows = WindowIds();
    ASSERT_TRUE(WaitForScreen(
        "the cone shown",
        [&](const QImage& screen) {
            const QRect cone = BoxOfReds(screen, Area());
            return cone.width() > 40 && cone.height() > 40;
        },
        seconds(10)));
    ASSERT_TRUE(WaitForStillCone("the cone settled", &still));
    TopWindow box;
    EXPECT_FALSE(WaitForNewWindow(windows, &box, seconds(3))) << "a box \"" << box.title << "\"";
    const std::string asideFile = FilesFolder() + "/hole-aside-saved.mvu";
    ASSERT_TRUE(SaveAs(asideFile));
    ASSERT_TRUE(ReadSolidVolumes(asideFile, &solids));
    EXPECT_NEAR(Find(solids, 160).volume, ConeVolume(3), 1e-4);
    EXPECT_EQ(Find(solids, 212).volume, -1);
}
