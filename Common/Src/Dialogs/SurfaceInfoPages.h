// The Object Info pages of deformable surfaces (pressure, resistances, refinement, boundary constraint),
// n-sided patches (the build method), cover surfaces (the flattening) and of surfaces made from a
// kernel body (the spline degrees and control-point counts of their first face, read only).
#pragma once

#include "Dialogs/EditPage.h"

#include <cstdint>

class CheckBox;
class NumberEdit;
class RadioButton;
class SliderControl;

constexpr int32_t kDeformableSurfacePageCode = 87;
constexpr int32_t kPatchMethodPageCode = 88;
constexpr int32_t kCoverFlatteningPageCode = 89;
constexpr int32_t kSplineInfoPageCode = 83;

// The refusals of a flattening outside 0 to 1 and of a negative refinement.
constexpr uint32_t kFlatteningRefused = 5986;
constexpr uint32_t kRefinementRefused = 5987;

// Deformable surfaces (58): each resistance and the refinement has a slider that follows its edit.
class DeformableSurfaceEditPage : public EditPage {
public:
    DeformableSurfaceEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    struct Row {
        NumberEdit* edit = nullptr;
        SliderControl* slider = nullptr; // none for the pressure
        int16_t syncing = 0;             // the edit's next text change came from the slider
    };
    Row mRows[4]; // pressure, stretch, bend, refinement
    CheckBox* mBoundary = nullptr;
    int16_t mBoundaryShown = 0;
    int16_t mBoundaryDiffers = 0;
    bool mBoundaryShowsMixed = false;
};

// N-sided patches (62): one of two build methods.
class PatchMethodEditPage : public EditPage {
public:
    PatchMethodEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    RadioButton* mMethods[2] = {};
    int16_t mMethodDiffers = 0;
    int16_t mMethod = 0;
};

// Cover surfaces (63): the flattening factor.
class CoverFlatteningEditPage : public EditPage {
public:
    CoverFlatteningEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    NumberEdit* mEdit = nullptr;
};

// One surface made from a kernel body (225): what the kernel gives of its first face as a spline.
class SplineInfoEditPage : public EditPage {
public:
    SplineInfoEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool AddEntity(DrawingEntity* entity) override;
};
