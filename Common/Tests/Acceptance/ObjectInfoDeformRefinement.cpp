// A drawing holding a cone whose base is pressed out by a deformed-face feature (pressure 600, weights
// 100, refinement 20) is opened, the feature selected with Edit > Select All and Object Info opened from
// the Window menu: its page shows the pressure 600, the stretch weight 100 and the refinement 20. A
// refinement of 12.9 typed and applied is stored as the whole number 12 (read back from the saved file);
// -3 typed and applied is not written, the refinement stays 12.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

class DeformRefinementScenario : public ConeScenario {
protected:
    // The saved refinement (the deformed face's option word D); -1 when the file holds no such solid.
    int SavedRefinement(const std::string& path) {
        std::vector<SolidVolume> solids;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids))
            return -1;
        for (const SolidVolume& solid : solids)
            if (solid.subtype == 244)
                return solid.optionWords[2];
        Note(path + " holds no deformed face");
        return -1;
    }
};

TEST_F(DeformRefinementScenario, ObjectInfoDeformRefinement) {
    const std::string drawing = FilesFolder() + "/deform.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/DeformCone.mvu", QString::fromStdString(drawing)));
    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still));
    EXPECT_EQ(SavedRefinement(FilesFolder() + "/made.mvu"), 20);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(ChooseMenuItem("Window", "Object Info"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog)) << "no Object Info window from the Window menu";
    double pressure = 0, stretch = 0, refinement = 0;
    ASSERT_TRUE(WaitUntil([&] { return ReadBesideLabel(dialog, "Pressure", &pressure); }, seconds(10)));
    EXPECT_EQ(pressure, 600);
    ASSERT_TRUE(ReadBesideLabel(dialog, "Stretch weight", &stretch));
    EXPECT_EQ(stretch, 100);
    ASSERT_TRUE(ReadBesideLabel(dialog, "Resolution", &refinement));
    EXPECT_EQ(refinement, 20);

    ASSERT_TRUE(TypeBesideLabel(dialog, "Resolution", "12.9"));
    ClickObjectInfoApply(dialog);
    EXPECT_TRUE(WaitUntil(
        [&] { return ReadBesideLabel(dialog, "Resolution", &refinement) && refinement == 12; }, seconds(15)))
        << "after Apply the refinement reads " << refinement;
    EXPECT_EQ(SavedRefinement(FilesFolder() + "/twelve.mvu"), 12);

    ASSERT_TRUE(TypeBesideLabel(dialog, "Resolution", "-3"));
    ClickObjectInfoApply(dialog);
    EXPECT_TRUE(WaitUntil(
        [&] { return ReadBesideLabel(dialog, "Resolution", &refinement) && refinement == 12; }, seconds(15)))
        << "after a refinement of -3 the field reads " << refinement;
    EXPECT_EQ(SavedRefinement(FilesFolder() + "/refused.mvu"), 12);
}
