// The Object Info pages of lights: whether a light is on, its kind, intensity, decay and spot beam with
// its projected texture; and on a page of their own, its shadows.
#pragma once

#include "Dialogs/EditPage.h"
#include "Foundation/String.h"

#include <cstdint>

class CheckBox;
class ComboBox;
class MultiValueCheckBox;
class NumberEdit;
class SliderControl;

// Type codes of the pages.
constexpr int32_t kLightPageCode = 55;
constexpr int32_t kLightShadowPageCode = 98;

class LightEditPage : public EditPage {
public:
    LightEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    void Show(bool show, bool focus) override;
    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

    // Enables, shows and hides the controls by the light's state, kind and texture switch.
    void UpdateControls();
    // Lists the files of the textures folder in the combo, emptied first when asked; the number listed.
    static int32_t FillTextureList(ComboBox* combo, bool clear);

private:
    int16_t mKindFlag = 0;
    int16_t mKind = -1;
    int16_t mDecayFlag = 0;
    int16_t mDecay = -1;
    int16_t mOnFlag = 0;
    int16_t mOn = -1;
    int16_t mTextureOnFlag = 0;
    int16_t mTextureOn = 0;
    int16_t mTextureFlag = 0;
    String mTextureName;
    CheckBox* mOnBox = nullptr;
    ComboBox* mKindCombo = nullptr;
    NumberEdit* mIntensity = nullptr;
    ComboBox* mDecayCombo = nullptr;
    NumberEdit* mCone = nullptr;
    NumberEdit* mPenumbra = nullptr;
    NumberEdit* mExponent = nullptr;
    CheckBox* mTextureOnBox = nullptr;
    ComboBox* mTextureCombo = nullptr;
    int16_t mHasSpot = 0;
};

class LightShadowEditPage : public EditPage {
public:
    // The page's own title (string 5572) stands in place of the shared one.
    LightShadowEditPage(ObjectInfoDialog* dialog, int32_t flags);

    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

    // What the sliders show, and what is enabled, by the shadow switch and the type.
    void UpdateControls();

private:
    int16_t mTypeFlag = 0;
    int16_t mType = -1;
    int16_t mSoftnessFlag = 0;
    double mSoftness = -1.0;
    int16_t mResolutionFlag = 0;
    int32_t mResolution = -1;
    int16_t mSamplesFlag = 0;
    int32_t mSamples = -1;
    MultiValueCheckBox* mShadowBox = nullptr;
    ComboBox* mTypeCombo = nullptr;
    SliderControl* mSoftnessSlider = nullptr;
    SliderControl* mResolutionSlider = nullptr;
    SliderControl* mSamplesSlider = nullptr;
};
