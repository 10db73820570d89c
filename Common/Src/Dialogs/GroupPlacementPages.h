// The Object Info pages of placed groups: where a group of subtype 2 (flat) or 3 (spatial) sits, how it
// is scaled and how it is turned, each change carried out by the group itself.
#pragma once

#include "Dialogs/EditPage.h"

#include <cstdint>

class NumberEdit;

constexpr int32_t kGroupPlacement2DPageCode = 109;
constexpr int32_t kGroupPlacement3DPageCode = 110;

class GroupPlacementEditPage : public EditPage {
public:
    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    // One undo record per group before its first change; position, then scale, then rotation. A scale
    // factor of 0 is refused with a box and changes no group.
    void Apply() override;

protected:
    GroupPlacementEditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title, int32_t flags,
                           bool spatial, int32_t firstEditId);

private:
    bool mSpatial;
    PointFieldGroup mPosition;
    PointFieldGroup mScale;
    PointFieldGroup mRotation;        // spatial groups
    NumberEdit* mAngleEdit = nullptr; // flat groups
};

class GroupPlacement2DEditPage : public GroupPlacementEditPage {
public:
    GroupPlacement2DEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
};

class GroupPlacement3DEditPage : public GroupPlacementEditPage {
public:
    GroupPlacement3DEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
};
