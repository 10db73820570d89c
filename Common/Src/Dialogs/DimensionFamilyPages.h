// The Object Info pages of the dimensions that the dimension page leaves out: balloons (shape, size,
// leader, texts), feature-control frames (leader, unit, zeros and the frame itself through the Feature
// Control dialog), section lines (label, offset, flip) and centre marks (size).
#pragma once

#include "Dialogs/EditPage.h"
#include "Dialogs/PageFields.h"
#include "Foundation/String.h"

#include <cstdint>
#include <memory>

class ComboBox;
class NumberEdit;
struct GdtFrame;

constexpr int32_t kBalloonPageCode = 72;
constexpr int32_t kCenterMarkPageCode = 73;
constexpr int32_t kSectionLinePageCode = 76;
constexpr int32_t kFeatureControlPageCode = 86;

class DimensionBalloonEditPage : public EditPage {
public:
    DimensionBalloonEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    void Show(bool show, bool focus) override;
    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    // The size row enabled when it applies, the second-text row shown for datum targets.
    void ShowRows();

    int16_t mShapeFlag = 0;
    uint8_t mShape = 255;
    int16_t mSizeApplies = 0;
    int16_t mText1Flag = 0;
    String mText1;
    int16_t mText2Flag = 0;
    String mText2;
    int16_t mHasSecondText = 0;
    PageFlagBox mAssociative;
    ComboBox* mShapeCombo = nullptr;
    NumberEdit* mSize = nullptr;
    NumberEdit* mLeader = nullptr;
};

class FeatureControlEditPage : public EditPage {
public:
    FeatureControlEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    ~FeatureControlEditPage() override;
    void Show(bool show, bool focus) override;
    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    // Runs the Feature Control dialog on the page's frame; on OK the frame is applied at once.
    void EditFrame();

    int16_t mFrameChanged = 0;
    std::unique_ptr<GdtFrame> mFrame;
    int16_t mUnitsDiffers = 0;
    int16_t mUnits = -1;
    PageFlagBox mZeros[4]; // dimension leading, trailing; tolerance leading, trailing
    NumberEdit* mLeader = nullptr;
    ComboBox* mUnitCombo = nullptr;
};

class DimensionSectionEditPage : public EditPage {
public:
    DimensionSectionEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    int16_t mTextDiffers = 0;
    String mText;
    int16_t mFlipFlag = 0;
    int16_t mFlipped = 0;
    bool mFlipShowsMixed = false;
    PageFlagBox mAssociative;
    CheckBox* mFlip = nullptr;
    NumberEdit* mOffset = nullptr;
};

class DimensionCenterEditPage : public EditPage {
public:
    DimensionCenterEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    NumberEdit* mSize = nullptr;
};
