// The Object Info page of measuring dimensions: the text with its prefix, "#" and suffix, the offsets and
// gaps (view-scaled), the tolerances, the unit, associativity, the zero flags and the tolerance text size.
#pragma once

#include "Dialogs/EditPage.h"
#include "Dialogs/PageFields.h"
#include "Foundation/String.h"

#include <cstdint>

class CheckBox;
class ComboBox;
class NumberEdit;

constexpr int32_t kDimensionPageCode = 47;

// Whether the dimension subtype is edited on the dimension page: centre marks, balloons, section lines
// and feature-control frames have pages of their own.
bool IsPageDimensionSubtype(int subtype);

class DimensionEditPage : public EditPage {
public:
    DimensionEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    int16_t mTextDiffers = 0;
    String mText;
    int16_t mUnitsDiffers = 0;
    int16_t mUnits = -1;
    PageFlagBox
        mFlags[5]; // associative, dimension leading and trailing zeros, tolerance leading and trailing
    NumberEdit* mLengths[7] = {};
    ComboBox* mUnitCombo = nullptr;
    NumberEdit* mTolSize = nullptr;
};
