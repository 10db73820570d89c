// The Shade Options command: what it stores, when it redraws, the shaded mode it remembers, the live
// transparency preview that Cancel takes back, and the alpha that start-up takes from the saved intensity.
#include "Views/ShadeOptions.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysGL.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/SliderControl.h"
#include "UserIo/ToolkitEvents.h"
#include "ViewTestSupport.h"

#include <cstdio>
#include <functional>

namespace {

// Drives the shade options command through its real dialog and checks the render options, the
// OpenGL alpha and the number of redraws it leaves behind. Run scripts the answer first and then
// starts the command, so a test's callback works on the open dialog before the chosen button
// closes it. CountRedraw is hooked into the state and counts in gRedraws, which SetUp zeroes and
// which a test looping over cases must zero again. Expected alphas follow the intensity on a scale
// to 255, with 20 percent giving 50, 35 giving 89 and 100 giving 254.
int gRedraws = 0;

int CountRedraw(int) {
    ++gRedraws;
    return 0;
}

// Finds the dialog object behind a window by walking gDialogs, where slots may be null. A window
// with no dialog gives nullptr, which Run turns into a test failure.
DialogBase* DialogOf(SysWindow* window) {
    for (DialogBase* dialog : gDialogs)
        if (dialog && dialog->Window() == window)
            return dialog;
    return nullptr;
}

class ShadeOptionsTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        Aim(view, Vec3{0, 0, 10}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        // The global points into this fixture, so it holds only as long as the test object does.
        gCurrentView = &view;
        gRedraws = 0;
        state.SetRedrawHook(CountRedraw);
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        state.SetRedrawHook(nullptr);
        ViewFixture::TearDown();
    }

    // Runs the command; the user does `act` in the open dialog, then presses the button.
    void Run(int32_t button, std::function<void(DialogBase&)> act) {
        bool shown = false;
        // The answer has to be in place before the command starts, because the callback runs from
        // inside the command while the dialog is up.
        SYS_ScriptDialogAnswer(button, [&](SysWindow* window) {
            DialogBase* dialog = DialogOf(window);
            // A failed ASSERT leaves only this lambda, not the test; shown then stays false and
            // the check after the command fails as well.
            ASSERT_NE(dialog, nullptr);
            shown = true;
            act(*dialog);
        });
        ShadeOptionsCommand();
        EXPECT_TRUE(shown);
    }

    static void Choose(DialogBase& dialog, int32_t combo, uint8_t mode) {
        // Modes count from 1 and combo rows from 0, so mode 1 is row 0.
        static_cast<ComboBox*>(dialog.FindControl(combo))->NativeSelectIndex(mode - 1);
    }

    ViewRecord view;
};

TEST_F(ShadeOptionsTest, StoresTheChoiceRedrawsOnlyForWhatShowsAndRemembersShadedModes) {
    struct Case {
        int32_t combo;
        uint8_t mode;
        bool redraws;
        uint8_t rememberedShaded;
    };
    const Case cases[] = {
        {kShadeDynamicCombo, kModeGouraud, false, kModePhongEdges}, // the dynamic mode alone: no redraw
        {kShadeNowCombo, kModeFlat, false, kModePhongEdges},
        {kShadeStaticCombo, kModeHidden, true, kModePhongEdges}, // hidden is not a shaded mode
        {kShadeStaticCombo, kModeFlat, true, kModeFlat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // Each case starts from the same modes, since the previous one stored its own. Every
        // starting mode differs from the one chosen for its combo, so a choice that was not stored
        // shows up.
        options.StaticMode = options.UserShadedStaticMode = kModePhongEdges;
        options.DynamicMode = kModePhong;
        options.NowMode = kModeGouraud;
        gRedraws = 0;
        Run(kIdOk, [&](DialogBase& dialog) { Choose(dialog, c.combo, c.mode); });
        const uint8_t stored = c.combo == kShadeStaticCombo    ? options.StaticMode
                               : c.combo == kShadeDynamicCombo ? options.DynamicMode
                                                               : options.NowMode;
        EXPECT_EQ(stored, c.mode);
        EXPECT_EQ(gRedraws > 0, c.redraws);
        EXPECT_EQ(options.UserShadedStaticMode, c.rememberedShaded);
    }
}

TEST_F(ShadeOptionsTest, SwitchesAndCullingAreStoredAndRedraw) {
    options.FacetEdges = 0;
    state.backFaceCull = 0;
    Run(kIdOk, [](DialogBase& dialog) {
        // SetCheck acts on the control only; the option and the culling state are expected to
        // change once OK is pressed.
        static_cast<CheckBox*>(dialog.FindControl(108))->SetCheck(1);
        static_cast<CheckBox*>(dialog.FindControl(kShadeCulling))->SetCheck(1);
    });
    EXPECT_EQ(options.FacetEdges, 1);
    EXPECT_EQ(state.backFaceCull, 1);
    EXPECT_GT(gRedraws, 0);
}

TEST_F(ShadeOptionsTest, SliderPreviewsTheAlphaAndCancelPutsItBack) {
    options.TransparencyIntensity = 20.0f;
    int previewAlpha = -1;
    Run(kIdCancel, [&](DialogBase& dialog) {
        auto* slider = static_cast<SliderControl*>(dialog.FindControl(kShadeIntensitySlider));
        // The drag event carries a slider position, not a percentage, so 100 is converted by the
        // slider itself before the event is sent.
        vekEventSlider drag(kEventSliderValDrag, slider, slider->Window(),
                            int16_t(slider->ValueToPosition(100)), 0);
        dialog.DispatchEvent(kShadeIntensitySlider, drag);
        // Read while the dialog is still open, because Cancel has put the alpha back by the time
        // Run returns.
        previewAlpha = SYS_GLGetAlpha();
    });
    EXPECT_EQ(previewAlpha, 254) << "100 percent while dragging";
    EXPECT_GT(gRedraws, 0) << "the preview is drawn";
    EXPECT_FLOAT_EQ(options.TransparencyIntensity, 20.0f);
    // 50 is the alpha of the untouched 20 percent, so the preview's 254 is gone.
    EXPECT_EQ(SYS_GLGetAlpha(), 50);
}

TEST_F(ShadeOptionsTest, NewIntensityOnOkSetsTheAlpha) {
    options.TransparencyIntensity = 20.0f;
    Run(kIdOk, [](DialogBase& dialog) {
        // No drag event is sent here, so the new alpha has to come from OK and not from the
        // preview.
        static_cast<SliderControl*>(dialog.FindControl(kShadeIntensitySlider))->SetValue(35);
    });
    EXPECT_FLOAT_EQ(options.TransparencyIntensity, 35.0f);
    EXPECT_EQ(SYS_GLGetAlpha(), 89);
}

TEST_F(ShadeOptionsTest, IntensityIsOffWhileTransparencyIs) {
    options.UseTransparency = 0;
    // Both start as true, so a callback that never ran could not pass for disabled controls.
    bool sliderEnabled = true, labelEnabled = true;
    Run(kIdCancel, [&](DialogBase& dialog) {
        sliderEnabled = SYS_IsWindowEnabled(dialog.FindControl(kShadeIntensitySlider)->Window());
        labelEnabled = SYS_IsWindowEnabled(dialog.FindControl(kShadeIntensityLabel)->Window());
    });
    EXPECT_FALSE(sliderEnabled);
    EXPECT_FALSE(labelEnabled);
}

TEST_F(ShadeOptionsTest, StartUpBlendsWithTheSavedIntensity) {
    // The folder must exist before the preferences file can be written into it.
    ASSERT_TRUE(CreateFolderOfKind(3, nullptr));
    String path;
    ASSERT_NE(GetSystemFilePath(3, 6, &path), nullptr);
    ASSERT_TRUE(IniPutString(u"RenderOptions", u"TransparencyIntensity", u"35.5", path.Text()));
    // An opacity of 50 is set first, so that the alpha of 90 can only come from constructing the
    // options.
    SYS_GLSetOpacity(50.0f);
    {
        RenderOptions started;
        // 35.5 percent of 255 is 90.5, which is expected as 90.
        EXPECT_EQ(SYS_GLGetAlpha(), 90);
    }
}

} // namespace
