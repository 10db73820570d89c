// A drawing holding a cone and a blind hole in its base face (the cone its parent, as the hole command
// leaves them) is opened: the hole shows. A click on it puts the cone's values on the prompt bar; a height
// typed there rebuilds the hole in the taller cone's base, and Undo brings it back as it was; saved, the
// program ended and started again with that file, the hole saves with the same volume and face ids.
// A drawing whose hole has its axis lying in the cone's base opens with the cone as it was, no box, and
// the hole without a body.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

// The hole: radius 0.5, depth 1.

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
    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still));
    std::vector<SolidVolume> solids;
    const std::string firstFile = FilesFolder() + "/hole-first.mvu";
    ASSERT_TRUE(SaveAs(firstFile));
    ASSERT_TRUE(ReadSolidVolumes(firstFile, &solids));
    const SolidVolume hole = Find(solids, 212);
    ASSERT_NEAR(hole.volume, ConeVolume(3) - kHoleVolume, 1e-4);
    ASSERT_FALSE(hole.faceIds.empty());

    // In the middle of its picture: the cone's side, the hole's face that the cone gave it.
    EXPECT_TRUE(TypeOnSolid(BoxOfReds(still, Area()).center(), "Height:", "5", still));
    const std::string tallerFile = FilesFolder() + "/hole-taller.mvu";
    ASSERT_TRUE(SaveAs(tallerFile));
    ASSERT_TRUE(ReadSolidVolumes(tallerFile, &solids));
    EXPECT_NEAR(Find(solids, 160).volume, ConeVolume(5), 1e-4);
    EXPECT_NEAR(Find(solids, 212).volume, ConeVolume(5) - kHoleVolume, 1e-4);

    EXPECT_TRUE(UndoConeChange(still));
    const std::string undoneFile = FilesFolder() + "/hole-undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    ASSERT_TRUE(ReadSolidVolumes(undoneFile, &solids));
    EXPECT_NEAR(Find(solids, 212).volume, hole.volume, 1e-6);
    ASSERT_TRUE(ExitProgram());

    ASSERT_TRUE(StartWithRedSolid(undoneFile, &still));
    const std::string reopenedFile = FilesFolder() + "/hole-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopenedFile));
    ASSERT_TRUE(ReadSolidVolumes(reopenedFile, &solids));
    const SolidVolume reopened = Find(solids, 212);
    EXPECT_NEAR(reopened.volume, hole.volume, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(reopened.centroid[i], hole.centroid[i], 1e-6);
    EXPECT_EQ(reopened.faceIds, hole.faceIds);
    ASSERT_TRUE(ExitProgram());

    // The hole's axis lies in the cone's base: nothing can be cut, nothing is said, the cone stays.
    const std::string aside = FilesFolder() + "/hole-aside.mvu";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/Solids/HoleAlongConeBase.mvu", QString::fromStdString(aside)));
    ASSERT_TRUE(StartWithRedSolid(aside, &still));
    // The tool bar may still be coming up on a busy machine: a box is a window that comes after it.
    TopWindow bar;
    ASSERT_TRUE(WaitUntil([&] { return FindToolBar(&bar); }, seconds(10)));
    const std::set<unsigned long> windows = WindowIds();
    // A loaded machine may show the rebuild's progress for a moment: that says nothing about the hole.
    TopWindow box;
    const bool said = WaitUntil(
        [&] {
            for (const TopWindow& w : desktop.Windows())
                if (!windows.count(w.id) && w.frame.width() > 40 && w.frame.height() > 40 &&
                    w.title != "Progress") {
                    box = w;
                    return true;
                }
            return false;
        },
        seconds(3));
    EXPECT_FALSE(said) << "a box \"" << box.title << "\"";
    const std::string asideFile = FilesFolder() + "/hole-aside-saved.mvu";
    ASSERT_TRUE(SaveAs(asideFile));
    ASSERT_TRUE(ReadSolidVolumes(asideFile, &solids));
    EXPECT_NEAR(Find(solids, 160).volume, ConeVolume(3), 1e-4);
    EXPECT_EQ(Find(solids, 212).volume, -1);
}
