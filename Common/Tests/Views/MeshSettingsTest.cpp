// The Mesh Parameters dialog: typed values move their sliders, the count button waits for a change, the
// entity's own settings come back on request, and the facet counts of one cube and of several.
#include "Views/MeshSettings.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Model/EntityList.h"
#include "Platform/SysControls.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "UserIo/SliderControl.h"
#include "UserIo/ToolkitEvents.h"
#include "ViewTestSupport.h"
#include "Views/FacetSettings.h"

#include "Kernel/Api.h"

#include <cstdlib>
#include <string>

namespace {

// Runs the Mesh Parameters dialog without a user: Open, Type and Click build the events and hand
// them to DispatchEvent, and the tests then read sliders, button states and count labels. The
// fixture starts the modeller before it builds a cube and swaps gDrawing for its own list, so
// counting over all entities meets just the cubes added here. A dialog has to be opened before
// anything is typed or clicked.
class MeshSettingsTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // If the modeller does not start, the ASSERT ends SetUp and GoogleTest skips the test
        // body, while TearDown still runs.
        ASSERT_EQ(AcisStartModeller(), 1);
        savedDrawing_ = gDrawing;
        gDrawing = &drawing;
        cube = AddCube();
    }
    void TearDown() override {
        // The solids hold ACIS bodies, so they are cleared while the modeller is still running.
        drawing.Clear(true);
        gDrawing = savedDrawing_;
        AcisStopModeller();
        ViewFixture::TearDown();
    }

    SolidEntity* AddCube() {
        BODY* body = nullptr;
        EXPECT_TRUE(api_make_cuboid(10, 10, 10, body).ok());
        auto* solid = new SolidEntity;
        EXPECT_EQ(AcisAttachBody(solid, body, 0), 1);
        drawing.AddEntity(solid);
        return solid;
    }

    static void Open(MeshSettings& dialog) {
        DialogEvent opening(kEventDialogOpening);
        dialog.DispatchEvent(kDialogId, opening);
    }
    // The user types the text into the edit.
    static void Type(MeshSettings& dialog, int32_t edit, const char16_t* text) {
        // The text is set before the event is sent, because the dialog's handler has to find the
        // new value in the edit.
        dialog.SetControlText(edit, text);
        vekEventEdit changed(kEventTextChange, dialog.FindControl(edit));
        dialog.DispatchEvent(edit, changed);
    }
    static void Click(MeshSettings& dialog, int32_t button) {
        vekEvent click(kEventButtonClick, kGroupButton, dialog.FindControl(button));
        dialog.DispatchEvent(button, click);
    }
    static bool Enabled(MeshSettings& dialog, int32_t id) {
        return SYS_IsWindowEnabled(dialog.FindControl(id)->Window());
    }
    static long Count(MeshSettings& dialog, int32_t label) {
        String text;
        dialog.GetControlText(label, text);
        char utf8[64] = {};
        text.ToUtf8(utf8, int(sizeof utf8));
        // strtol stops at the first character that is not a digit, and a label without a number
        // counts as 0, which the lower bounds in the tests would catch.
        return std::strtol(utf8, nullptr, 10);
    }

    EntityList drawing;
    SolidEntity* cube = nullptr;

private:
    EntityList* savedDrawing_ = nullptr;
};

TEST_F(MeshSettingsTest, TypedNormalToleranceMovesItsSlider) {
    MeshSettings dialog(cube, 50, 50);
    Open(dialog);
    Type(dialog, kMeshNormalEdit, u"0.5");
    double value = -1;
    ASSERT_TRUE(static_cast<SliderControl*>(dialog.FindControl(kMeshNormalSlider))->GetValue(&value));
    // The slider stands on whole steps of 0.45, so it cannot hit 0.5 exactly; anything from 0.275
    // to 0.725 is accepted.
    EXPECT_NEAR(value, 0.5, 0.45 / 2 + 1e-9) << "within half a step of the 100-step range";
}

TEST_F(MeshSettingsTest, CountWaitsForAChangeAndOneEntityOrAllAreCounted) {
    MeshSettings one(cube, 50, 50);
    Open(one);
    // A value is typed first, because the count button works only after a change.
    Type(one, kMeshNormalEdit, u"5");
    EXPECT_TRUE(Enabled(one, kMeshCountButton));
    Click(one, kMeshCountButton);
    const long polygons = Count(one, kMeshFirstCount), nodes = Count(one, kMeshSecondCount);
    // A cuboid has 6 faces and 8 corners, which gives the lower bounds; the exact counts depend on
    // the faceting.
    EXPECT_GE(polygons, 6) << "a cube has at least one facet a face";
    EXPECT_GE(nodes, 8);
    EXPECT_FALSE(Enabled(one, kMeshCountButton)) << "nothing changed since the count";
    EXPECT_TRUE(Enabled(one, kIdOk));
    Type(one, kMeshNormalEdit, u"6");
    EXPECT_TRUE(Enabled(one, kMeshCountButton));

    // Over two such cubes both counts are totals.
    AddCube();
    MeshSettings all(cube, 50, 50);
    // Set before the dialog is opened, so that it opens already covering the whole drawing.
    all.SetAllEntities();
    Open(all);
    // The same tolerance of 5 as in the first dialog; with another value the cubes might be
    // faceted differently and the totals would not be exactly double.
    Type(all, kMeshNormalEdit, u"5");
    Click(all, kMeshCountButton);
    EXPECT_EQ(Count(all, kMeshFirstCount), 2 * polygons);
    EXPECT_EQ(Count(all, kMeshSecondCount), 2 * nodes);
}

TEST_F(MeshSettingsTest, NumberThatDoesNotParseDisablesOkAndCount) {
    MeshSettings dialog(cube, 50, 50);
    Open(dialog);
    Type(dialog, kMeshEdgeEdit, u"two");
    EXPECT_FALSE(Enabled(dialog, kIdOk));
    EXPECT_FALSE(Enabled(dialog, kMeshCountButton));
    // Without triangulation the aspect ratio is not asked for.
    Type(dialog, kMeshEdgeEdit, u"2");
    // The edge length is valid again at this point, so the state of OK depends on the empty aspect
    // ratio alone.
    Type(dialog, kMeshAspectEdit, u"");
    EXPECT_TRUE(Enabled(dialog, kIdOk));
}

TEST_F(MeshSettingsTest, RestoreButtonGivesBackTheEntitysSettings) {
    // The settings are read straight from the entity before the dialog exists, which gives values
    // to compare with that the dialog cannot have changed.
    FacetSettings own;
    GetFacetSettings(cube, own, nullptr);
    MeshSettings dialog(cube, 50, 50);
    Open(dialog);
    Type(dialog, kMeshNormalEdit, u"33");
    Type(dialog, kMeshEdgeEdit, u"7");
    // Both typed values, 33 and 7, have to be discarded; OK then accepts what the edits hold after
    // the restore.
    Click(dialog, kMeshRestoreButton);
    Click(dialog, kIdOk);
    EXPECT_NEAR(dialog.GetNormalTolerance(), own.normalTolerance, 1e-6);
    EXPECT_NEAR(dialog.GetMaxEdgeLength(), own.maxEdgeLength, 1e-6);
    EXPECT_EQ(dialog.GetSurfaceTolerance(), 0.0);
    EXPECT_EQ(dialog.GetIntSetting(), 0);
}

} // namespace
