// A 4 x 3 rectangle of lines extruded from the Solid Profiles flyout along its normal: fenced, it shows a
// shaded extrusion saved with volume 12; a distance of 3 typed on the prompt bar makes it 36 in one undo
// group (Edit > Undo gives 12 back, Redo 36 again); saved, and the program started again on that file, the
// solid and its owned profile surface are there, and a distance typed on the solid's fields rebuilds it.
#include "Acceptance/Driver/ProfileScenario.h"

using namespace Acceptance;

TEST_F(ProfileScenario, ExtrudeRectangle) {
    auto VolumeOfExtrusion = [](const std::vector<SolidVolume>& solids) {
        for (const SolidVolume& s : solids)
            if (s.subtype == 4)
                return s.volume;
        return -1.0;
    };
    QRect inside;
    ASSERT_TRUE(ExtrudeRectangleAlongNormal(&inside));

    std::vector<EntityContents> entities;
    std::vector<SolidVolume> solids = SavedSolids("extruded.mvu", &entities);
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_EQ(solids[0].subtype, 4);
    EXPECT_NEAR(solids[0].volume, 12, 1e-6);
    EXPECT_EQ(CountKind(entities, 15, 36), 1) << "the profile surface is kept with the extrusion";

    ASSERT_TRUE(TypeIntoField("Distance:", "3"));
    solids = SavedSolids("deeper.mvu");
    EXPECT_NEAR(VolumeOfExtrusion(solids), 36, 1e-6) << "the typed distance did not reach the extrusion";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Change Extrusion"));
    solids = SavedSolids("undone.mvu");
    EXPECT_NEAR(VolumeOfExtrusion(solids), 12, 1e-6) << "one Undo did not take the typed distance back";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Redo Change Extrusion"));
    const std::string redone = FilesFolder() + "/redone.mvu";
    ASSERT_TRUE(SaveAs(redone));
    ASSERT_TRUE(ReadSolidVolumes(redone, &solids));
    EXPECT_NEAR(VolumeOfExtrusion(solids), 36, 1e-6) << "Redo did not bring the distance back";

    ASSERT_TRUE(ExitProgram());
    ASSERT_TRUE(StartAndWait({redone}));
    ASSERT_TRUE(FindDrawingArea());
    QRect reopened;
    ASSERT_TRUE(WaitForScreen(
        "the extrusion reopened",
        [&](const QImage& s) {
            // The restart shows the drawing in its saved view: the solid is found where it now lies.
            reopened = FilledBox(s);
            return reopened.width() > 40 && reopened.height() > 30;
        },
        seconds(15)));
    solids = SavedSolids("reopened.mvu", &entities);
    EXPECT_NEAR(VolumeOfExtrusion(solids), 36, 1e-6);
    EXPECT_EQ(CountKind(entities, 15, 36), 1) << "the profile surface did not come back with the file";
    // The reopened extrusion takes a typed distance: it rebuilds from its profile.
    const QPoint onSolid = reopened.center();
    desktop.Glide(onSolid.x(), onSolid.y());
    desktop.Click(onSolid.x(), onSolid.y());
    ASSERT_TRUE(WaitForPrompt("Distance:"));
    ASSERT_TRUE(TypeIntoField("Distance:", "2"));
    solids = SavedSolids("rebuilt.mvu");
    EXPECT_NEAR(VolumeOfExtrusion(solids), 24, 1e-6) << "the reopened extrusion did not rebuild";
}
