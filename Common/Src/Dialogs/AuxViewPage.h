// The Object Info page of auxiliary, section and detail views: the factor by which a view draws the
// model.
#pragma once

#include "Dialogs/EditPage.h"

#include <cstdint>

class NumberEdit;

constexpr int32_t kAuxViewPageCode = 77;

class AuxViewEditPage : public EditPage {
public:
    AuxViewEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool AddEntity(DrawingEntity* entity) override;
    // A scale of 0 or below is refused with a box and changes no view.
    void Apply() override;

private:
    NumberEdit* mScaleEdit = nullptr;
};
