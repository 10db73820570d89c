// The group placement pages: three rows (position in the drawing's unit, plain scale factors, angles in
// degrees) of edits in columns across the tab.
#include "Dialogs/GroupPlacementPages.h"

#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Foundation/SafeMath.h"
#include "Model/EntityKinds.h"
#include "Model/GroupEntity.h"
#include "Model/Regeneration.h"
#include "UserIo/EditControls.h"

namespace {

constexpr int32_t kPlacementEditHeight = 21;
constexpr int32_t kPlacementRowPitch = kPlacementEditHeight + 31;
constexpr uint32_t kPlacementRowLabels[3] = {2543, 1009, 2229};

GroupEntity* PlacedGroup(DrawingEntity* entity, bool spatial) {
    if (!entity || entity->Kind() != kGroupKind || entity->attributes.subtype != (spatial ? 3 : 2))
        return nullptr;
    return dynamic_cast<GroupEntity*>(entity);
}

// Replaces each changed coordinate that differs from the group's own by 1e-8 or more; whether one did.
bool MergeChanged(const ChangedPoint& typed, Vec3& own, bool withZ) {
    bool replaced = false;
    const struct {
        int32_t skip;
        double value;
        double& into;
    } fields[] = {{typed.skipX, typed.point.x, own.x},
                  {typed.skipY, typed.point.y, own.y},
                  {withZ ? typed.skipZ : 1, typed.point.z, own.z}};
    for (const auto& field : fields)
        if (!field.skip && RealsDiffer(field.into, field.value)) {
            field.into = field.value;
            replaced = true;
        }
    return replaced;
}

} // namespace

GroupPlacementEditPage::GroupPlacementEditPage(ObjectInfoDialog* dialog, int32_t typeCode,
                                               const char16_t* title, int32_t flags, bool spatial,
                                               int32_t firstEditId)
    : EditPage(dialog, typeCode, title, flags), mSpatial(spatial) {
    mPosition.Init(0);
    mScale.Init(1);
    mRotation.Init(1);
    IntRect area{0, 6, 194, 0};
    if (!PlaceInTab(area))
        area = IntRect{0, 6, 194, 0};
    const int32_t column = (area.right - area.left - 16) / 3;
    PointFieldGroup* groups[3] = {&mPosition, &mScale, &mRotation};
    int32_t id = firstEditId;
    for (int row = 0; row < 3; ++row) {
        const int32_t top = area.top + row * kPlacementRowPitch;
        AddPageLabel(*this, dialog, -1, IntRect{area.left, top, area.right, top + 13},
                     kPlacementRowLabels[row], 0);
        // A flat group has no third scale factor, and one angle in a number edit of its own.
        const int columns = spatial || row == 0 ? 3 : row == 1 ? 2 : 1;
        DialogControl** edits[3] = {&groups[row]->xEdit, &groups[row]->yEdit, &groups[row]->zEdit};
        for (int c = 0; c < columns; ++c) {
            const int32_t left = area.left + c * (column + 8);
            const IntRect rect{left, top + 19, left + column, top + 19 + kPlacementEditHeight};
            if (!spatial && row == 2)
                mAngleEdit = AddPageNumber(*this, dialog, id++, rect, 0);
            else
                *edits[c] = AddPageEdit(*this, dialog, id++, rect, row == 0 ? -1 : 0);
        }
    }
}

void GroupPlacementEditPage::Reset() {
    EditPage::Reset();
    mPosition.Clear();
    mScale.Clear();
    mRotation.Clear();
}

bool GroupPlacementEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    GroupEntity* group = PlacedGroup(entity, mSpatial);
    if (!group)
        return Refuse();
    Vec3 origin, scale, rotation;
    group->GetInstanceOrigin(&origin);
    group->GetInstanceScale(&scale.x, &scale.y, &scale.z);
    group->GetInstanceRotation(&rotation.x, &rotation.y, &rotation.z);
    mPosition.Add(origin);
    mScale.Add(scale);
    if (mSpatial)
        mRotation.Add(rotation);
    else
        mAngleEdit->AddValue(rotation.x);
    AppendEntity(entity);
    return mActive != 0;
}

bool GroupPlacementEditPage::ShowValues() {
    const bool base = EditPage::ShowValues();
    const bool position = mPosition.Show();
    const bool scale = mScale.Show();
    const bool rotation = !mSpatial || mRotation.Show();
    return base && position && scale && rotation;
}

void GroupPlacementEditPage::Apply() {
    ChangedPoint position, scale, rotation;
    position.ReadFrom(mPosition);
    scale.ReadFrom(mScale);
    if (mSpatial) {
        rotation.ReadFrom(mRotation);
    } else {
        double angle = 0;
        rotation.any = mAngleEdit->GetValue(&angle);
        rotation.point.x = angle;
        rotation.skipX = rotation.any ? 0 : 1;
    }
    if (!position.any && !scale.any && !rotation.any)
        return;
    // A factor of 0 flattens the group, and its undoing would divide by it.
    const struct {
        int32_t skip;
        double value;
    } factors[] = {{scale.skipX, scale.point.x},
                   {scale.skipY, scale.point.y},
                   {mSpatial ? scale.skipZ : 1, scale.point.z}};
    for (const auto& factor : factors)
        if (!factor.skip && RefuseScale(*this, factor.value, true))
            return;
    for (DrawingEntity* entity : mEntities) {
        auto* group = static_cast<GroupEntity*>(entity);
        bool recorded = false;
        const auto record = [&] {
            if (!recorded)
                group->RecordUndo(7, 0);
            recorded = true;
        };
        int writes = 0;
        Vec3 origin;
        group->GetInstanceOrigin(&origin);
        if (position.any && MergeChanged(position, origin, true)) {
            record();
            group->SetInstanceOrigin(origin);
            ++writes;
        }
        Vec3 factorsNow;
        group->GetInstanceScale(&factorsNow.x, &factorsNow.y, &factorsNow.z);
        if (scale.any && MergeChanged(scale, factorsNow, mSpatial)) {
            record();
            group->SetInstanceScale(factorsNow.x, factorsNow.y, factorsNow.z);
            ++writes;
        }
        Vec3 angles;
        group->GetInstanceRotation(&angles.x, &angles.y, &angles.z);
        if (rotation.any && MergeChanged(rotation, angles, mSpatial)) {
            record();
            group->SetInstanceRotation(angles.x, angles.y, angles.z);
            ++writes;
        }
        if (writes > 0)
            MarkDependentsDirty(1, group, 1);
    }
}

GroupPlacement2DEditPage::GroupPlacement2DEditPage(ObjectInfoDialog* dialog, const char16_t* title,
                                                   int32_t flags)
    : GroupPlacementEditPage(dialog, kGroupPlacement2DPageCode, title, flags, false, 4540) {}

GroupPlacement3DEditPage::GroupPlacement3DEditPage(ObjectInfoDialog* dialog, const char16_t* title,
                                                   int32_t flags)
    : GroupPlacementEditPage(dialog, kGroupPlacement3DPageCode, title, flags, true, 4560) {}
