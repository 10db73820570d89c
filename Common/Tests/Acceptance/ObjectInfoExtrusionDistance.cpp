// A 4 x 3 rectangle of lines extruded along its normal by 1 (volume 12) is double-clicked with the Select
// tool: Object Info shows the extrusion's distance 1 on its Parameters tab; 2.5 typed there and applied
// rebuilds the extrusion, saved with the volume 4 x 3 x 2.5 = 30. Edit > Undo gives 12 back, Edit > Redo 30.
#include "Acceptance/Driver/ProfileScenario.h"

using namespace Acceptance;

namespace {

// Volumes on disk are compared to within a millionth of a cubic inch.
constexpr double kExtrusionVolumeTolerance = 1e-6;

} // namespace

TEST_F(ProfileScenario, ObjectInfoExtrusionDistance) {
    auto ExtrusionVolumeOf = [](const std::vector<SolidVolume>& solids) {
        for (const SolidVolume& s : solids)
            if (s.subtype == 4)
                return s.volume;
        return -1.0;
    };
    QRect inside;
    ASSERT_TRUE(ExtrudeRectangleAlongNormal(&inside));
    EXPECT_NEAR(ExtrusionVolumeOf(SavedSolids("extruded.mvu")), 12, kExtrusionVolumeTolerance);

    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(inside.center(), &dialog))
        << "a double click on the extrusion opened no Object Info";
    double distance = 0;
    ASSERT_TRUE(WaitUntil([&] { return ReadBesideLabel(dialog, "Distance", &distance); }, seconds(10)));
    EXPECT_NEAR(distance, 1, 1e-9) << "the tab shows the extrusion's distance";
    ASSERT_TRUE(TypeBesideLabel(dialog, "Distance", "2.5"));
    // Apply runs in the button's handler, before the save the next menu asks for.
    ClickObjectInfoApply(dialog);
    EXPECT_NEAR(ExtrusionVolumeOf(SavedSolids("applied.mvu")), 30, kExtrusionVolumeTolerance)
        << "the distance typed on the page did not reach the extrusion";

    // Edit > Undo and Redo run in the menu's handler, before the save the next menu asks for.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_NEAR(ExtrusionVolumeOf(SavedSolids("undone.mvu")), 12, kExtrusionVolumeTolerance)
        << "one Undo did not take the distance back";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_NEAR(ExtrusionVolumeOf(SavedSolids("redone.mvu")), 30, kExtrusionVolumeTolerance)
        << "Redo did not bring the distance back";
}
