// The Object Info page of meshes built over curves: how many points each curve is divided into and, for
// meshes over several curves, by which method.
#pragma once

#include "Dialogs/EditPage.h"

#include <cstdint>

class ComboBox;
class EditBox;

constexpr int32_t kMeshCurvePageCode = 19;

// Meshes of subtypes 4 and 5 (kind 3), any number.
class MeshCcrvEditPage : public EditPage {
public:
    MeshCcrvEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    void Show(bool show, bool focus) override;
    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    int16_t mMethodDiffers = 0;
    int16_t mMethod = 0;
    int16_t mHasSubtype5 = 0;
    int16_t mCountDiffers = 0;
    int16_t mCount = 0;
    ComboBox* mMethodCombo = nullptr;
    EditBox* mCountEdit = nullptr;
};
