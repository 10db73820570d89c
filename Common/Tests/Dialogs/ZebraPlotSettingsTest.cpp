// The stripe settings dialog: the cylinder radius for the chosen axis, the stripe counts the record
// takes, and a dragged slider that only reaches the plot after its value change and the next tick.
#include "Dialogs/AnalysisPlotDialogs.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "Foundation/DynArray.h"
#include "Model/AppState.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "PrefsTestSupport.h"
#include "Solids/SolidEntity.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/ZebraSettings.h"

#include "Kernel/Api.h"

#include <cmath>
#include <memory>

namespace {

class ZebraPlotSettingsTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_EQ(AcisStartModeller(), 1);
        savedState = gAppState;
        gAppState = &state;
        BODY* body = nullptr;
        ASSERT_TRUE(api_make_cuboid(10, 4, 2, body).ok());
        solid = new SolidEntity;
        ASSERT_EQ(AcisAttachBody(solid, body, 0), 1);
        solid->UpdateExtents(3);
        DrawingEntity* entity = solid;
        entities.Append(&entity);
        dialog =
            std::make_unique<ZebraPlotSettingsDialog>(u"Stripes", &settings, &entities, 0, kDialogNoOwner);
        DialogEvent open(kEventDialogOpening);
        dialog->DispatchEvent(kDialogId, open);
    }
    void TearDown() override {
        dialog.reset();
        delete solid;
        AcisStopModeller();
        gAppState = savedState;
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }
    void Type(int32_t id, const char16_t* text) {
        DialogControl* edit = dialog->FindControl(id);
        ASSERT_NE(edit, nullptr);
        edit->SetMarkProgramText(0);
        edit->SetText(text);
        edit->SetMarkProgramText(1);
    }
    void ClickRadio(int32_t id) {
        vekEvent click(kEventRadioClick, kGroupRadio, dialog->FindControl(id));
        dialog->DispatchEvent(id, click);
    }
    void Slide(int32_t id, int16_t reason, double value) {
        DialogControl* slider = dialog->FindControl(id);
        vekEventSlider event(reason, slider, slider->Window(), int16_t(value), value);
        dialog->DispatchEvent(id, event);
    }

    AppState state;
    AppState* savedState = nullptr;
    ZebraSettings settings;
    SolidEntity* solid = nullptr;
    DynArray entities{int(sizeof(DrawingEntity*)), 0};
    std::unique_ptr<ZebraPlotSettingsDialog> dialog;
};

TEST_F(ZebraPlotSettingsTest, TheFirstTickAppliesTheCylinderOfTheRecordsAxisAndTheXAxisWrapsThePartsSection) {
    dialog->Refresh();
    EXPECT_NEAR(settings.radius, 1.5 * std::sqrt(5.0 * 5 + 1 * 1), 1e-9) << "the Y axis of a fresh record";
    ClickRadio(104);
    dialog->Refresh();
    EXPECT_EQ(settings.axis, 0);
    EXPECT_NEAR(settings.radius, 3.354, 5e-4);
}

TEST_F(ZebraPlotSettingsTest, StripeCountsTheRecordRefusesAreNotApplied) {
    struct Case {
        const char16_t* text;
        int16_t applied;
    };
    const Case cases[] = {{u"1", 8}, {u"-12", 12}, {u"0", 12}, {u"5", 5}};
    for (const Case& c : cases) {
        Type(102, c.text);
        dialog->Refresh();
        EXPECT_EQ(settings.stripeCount, c.applied) << c.applied;
    }
    EXPECT_EQ(dialog->StripeCount(), 5);
}

TEST_F(ZebraPlotSettingsTest, ADraggedSliderReachesThePlotOnlyAfterItsValueChangeAndATick) {
    dialog->Refresh();
    const RgbColor before = settings.darkColour;
    Slide(113, kEventSliderValDrag, 100);
    EXPECT_EQ(dialog->Colour(1).red, 100) << "the swatch follows the thumb";
    EXPECT_FALSE(dialog->RefreshTimer().IsActive()) << "no tick while the thumb is held";
    dialog->Refresh();
    EXPECT_EQ(settings.darkColour.red, before.red);
    Slide(113, kEventSliderValChange, 100);
    EXPECT_TRUE(dialog->RefreshTimer().IsActive());
    EXPECT_EQ(settings.darkColour.red, before.red) << "applied on the tick, not at once";
    dialog->Refresh();
    EXPECT_EQ(settings.darkColour.red, 100);
}

TEST_F(ZebraPlotSettingsTest, ClosingEndsTheCommand) {
    gCommandState = 0;
    DialogEvent close(kEventCloseRequest);
    dialog->DispatchEvent(kDialogId, close);
    EXPECT_EQ(gCommandState, 1);
    gCommandState = 0;
}

} // namespace
