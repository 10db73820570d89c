// The Object Info page of the data every entity has: name, resolution, colour, control points, layer,
// line type, width and arrows, and the pick-guard and view-scale states.
#pragma once

#include "Dialogs/EditPage.h"
#include "Foundation/String.h"
#include "Model/RgbColor.h"

#include <cstdint>
#include <vector>

class CheckBox;
class ComboBox;
class EditBox;

// Control ids of the page.
enum EntDataControl : int32_t {
    kEntDataName = 200,
    kEntDataResolution = 201,
    kEntDataColour = 202,
    kEntDataControlPoints = 203,
    kEntDataLayer = 204,
    kEntDataPickGuard = 206,
    kEntDataViewScale = 207,
    kEntDataLineType = 208,
    kEntDataWidth = 209,
    kEntDataStartArrow = 210,
    kEntDataEndArrow = 211,
};

class EntDataEditPage : public EditPage {
public:
    struct WidthChoice {
        int16_t decimals;
        float width; // 1 or more: pixels; negative: a physical width in inches
    };
    struct ColourChoice {
        RgbColor colour;
        int32_t paletteIndex;
    };

    EntDataEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    void Show(bool show, bool focus) override;
    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void RefreshValues() override { FillLayers(); }
    void Apply() override;

    // Adds a width unless it is neither pixels nor physical, or is there already.
    void AddWidth(float width, int16_t decimals);
    const std::vector<WidthChoice>& WidthChoices() const { return mWidths; }
    const std::vector<ColourChoice>& ColourChoices() const { return mColours; }
    bool HasLineAttributes() const { return mHasLineAttributes != 0; }
    // The list position of an arrow byte, and the byte of a list position.
    static int32_t ArrowPosition(uint8_t arrow);
    static uint8_t ArrowOfPosition(int32_t position);
    // Resolution level 1-5 to its list position and back.
    static int32_t ResolutionPosition(int level);
    static int ResolutionOfPosition(int32_t position);

private:
    void FillLayers();
    void ListColours();
    void AddColour(const RgbColor& colour);

    std::vector<WidthChoice> mWidths;
    std::vector<ColourChoice> mColours;
    int16_t mHasLineAttributes = 0;
    int16_t mHasViewScale = 0;
    int16_t mNameDiffers = 0;
    String mName;
    int16_t mResolutionDiffers = 0;
    uint8_t mResolution = 0;
    int16_t mControlPointsDiffers = 0;
    int16_t mControlPoints = 0;
    int16_t mLineTypeDiffers = 0;
    uint8_t mLineType = 0;
    int16_t mStartArrowDiffers = 0;
    uint8_t mStartArrow = 0;
    int16_t mEndArrowDiffers = 0;
    uint8_t mEndArrow = 0;
    int16_t mColourDiffers = 0;
    RgbColor mColour{0, 0, 0};
    RgbColor mEditedColour{0, 0, 0};
    int32_t mColourIndex = -1;
    int32_t mShownColourIndex = -1;
    int16_t mWidthDiffers = 0;
    float mLineWidth = 0;
    int16_t mLayerDiffers = 0;
    int32_t mLayer = 0;
    int16_t mPickGuardDiffers = 0;
    int16_t mPickGuard = 0;
    int16_t mViewScaleDiffers = 0;
    int16_t mViewScaled = 0;

    EditBox* mNameEdit = nullptr;
    ComboBox* mResolutionCombo = nullptr;
    ComboBox* mColourCombo = nullptr;
    ComboBox* mControlPointsCombo = nullptr;
    ComboBox* mLayerCombo = nullptr;
    ComboBox* mLineTypeCombo = nullptr;
    ComboBox* mWidthCombo = nullptr;
    ComboBox* mStartArrowCombo = nullptr;
    ComboBox* mEndArrowCombo = nullptr;
    CheckBox* mPickGuardBox = nullptr;
    CheckBox* mViewScaleBox = nullptr;
};
