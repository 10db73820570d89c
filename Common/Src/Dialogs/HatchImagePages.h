// The Object Info pages of hatches (pattern scale and rotation) and raster images (whether the picture
// is stretched over its frame).
#pragma once

#include "Dialogs/EditPage.h"

#include <cstdint>

class CheckBox;
class NumberEdit;

constexpr int32_t kHatchPageCode = 75;
constexpr int32_t kImagePageCode = 64;

class HatchEditPage : public EditPage {
public:
    HatchEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool AddEntity(DrawingEntity* entity) override;
    // A scale of 0 or below is refused with a box; an open Cross Hatch palette follows a change.
    void Apply() override;

private:
    NumberEdit* mScaleEdit = nullptr;
    NumberEdit* mRotationEdit = nullptr;
};

class ImageEditPage : public EditPage {
public:
    ImageEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool ShowValues() override;
    void Reset() override;
    // A click on the box only checks or unchecks it: a mixed box becomes unchecked.
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    int16_t mStretchDiffers = 0;
    uint8_t mStretch = 0; // 255 while the images differ
    // Whether the box still shows the images' mixed state, which only they can give it.
    bool mShowsMixed = false;
    CheckBox* mStretchBox = nullptr;
};
