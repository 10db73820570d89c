// The hatch and image pages: a hatch's raw pattern scale (without its view's factor) and rotation, and
// an image's stretch flag.
#include "Dialogs/HatchImagePages.h"

#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/HatchPalette.h"
#include "Drafting/RasterMarkerEntity.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Model/Regeneration.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/ToolkitEvents.h"

// --- Hatches ---

HatchEditPage::HatchEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kHatchPageCode, title, flags) {
    AddPageLabel(*this, dialog, 3450, {5, 7, 62, 20}, 873);
    mScaleEdit = AddPageNumber(*this, dialog, 3451, {68, 2, 194, 25}, 0);
    AddPageLabel(*this, dialog, 3452, {5, 33, 62, 46}, 2229);
    mRotationEdit = AddPageNumber(*this, dialog, 3453, {68, 28, 194, 51}, 0, true);
}

bool HatchEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    auto* hatch = entity->Kind() == kHatchKind ? dynamic_cast<HatchEntity*>(entity) : nullptr;
    if (!hatch)
        return Refuse();
    mScaleEdit->AddValue(hatch->GetScale(true));
    mRotationEdit->AddValue(hatch->GetRotation());
    AppendEntity(entity);
    return mActive != 0;
}

void HatchEditPage::Apply() {
    double scale = 0, rotation = 0;
    const bool scaleChanged = mScaleEdit->GetValue(&scale);
    const bool rotationChanged = mRotationEdit->GetValue(&rotation);
    if (!scaleChanged && !rotationChanged)
        return;
    // Every length of the pattern is multiplied by its scale when it is drawn: 0 or below is never
    // stored.
    if (scaleChanged && RefuseScale(*this, scale, false))
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* hatch = static_cast<HatchEntity*>(entity);
        hatch->RecordUndo(7, 0);
        if (scaleChanged && RealsDiffer(hatch->GetScale(true), scale))
            hatch->SetScale(scale, true);
        if (rotationChanged)
            hatch->SetRotation(rotation);
        MarkDependentsDirty(1, hatch, 1);
    }
    UpdateCrossHatchPalette(1);
}

// --- Images ---

ImageEditPage::ImageEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kImagePageCode, title, flags) {
    mStretchBox = new CheckBox(dialog, 2901, 0x1, StringRef(2207).GetText(), IntRect{14, 21, 190, 37});
    AddControl(mStretchBox, false);
}

void ImageEditPage::Reset() {
    EditPage::Reset();
    mStretchDiffers = 0;
    mShowsMixed = false;
}

bool ImageEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    auto* image = entity->Kind() == kRasterMarkerKind ? dynamic_cast<RasterMarkerEntity*>(entity) : nullptr;
    if (!image)
        return Refuse();
    const uint8_t stretched = image->stretched != 0 ? 1 : 0;
    if (mEntities.empty())
        mStretch = stretched;
    else if (stretched != mStretch)
        mStretchDiffers = 1;
    AppendEntity(entity);
    return mActive != 0;
}

bool ImageEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    mShowsMixed = mStretchDiffers != 0;
    if (mShowsMixed)
        mStretch = 255;
    mStretchBox->SetCheck(mShowsMixed ? -1 : mStretch);
    return true;
}

void ImageEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id != 2901 || event.reason != kEventCheckClick)
        return;
    SettleThreeStateClick(mStretchBox, mShowsMixed);
    event.handled = 1;
}

void ImageEditPage::Apply() {
    if (mStretchBox->IsChecked() && mStretch != 1)
        mStretch = 1;
    else if (mStretchBox->IsUnchecked() && mStretch != 0)
        mStretch = 0;
    else
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* image = static_cast<RasterMarkerEntity*>(entity);
        image->RecordUndo(7, 0);
        image->stretched = mStretch;
        MarkDependentsDirty(1, image, 1);
    }
}
