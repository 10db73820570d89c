// The deformable-surface, patch-method, cover-flattening and spline-information pages.
#include "Dialogs/SurfaceInfoPages.h"

#include "AcisGEI/AcisSplineSurface.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/Regeneration.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePointGrid.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/SliderControl.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Edits the stored parameters of three kinds of surface and displays the spline data of a fourth.
// AddEntity refuses an entity of the wrong subtype and gathers the values of the others, so that
// differing ones can be shown as mixed. Apply reads the controls and tests the input before it
// touches an entity; then, for each surface it changes, it records undo, writes the value and
// marks dependents dirty, in that order. The static casts in Apply rely on AddEntity having let in
// only surfaces. The spline page has no Apply and fills its labels while the entity is being
// added.
constexpr int kInfoSurfaceKind = 15;
constexpr int kRefinementRow = 3;
constexpr uint32_t kRationalText = 3043;

// Kind, subtype and C++ type must all agree; a null entity or a mismatch gives null. The pages
// turn that null into Refuse, which keeps the later static casts over mEntities valid.
SurfaceEntity* InfoSurface(DrawingEntity* entity, int subtype) {
    if (!entity || entity->Kind() != kInfoSurfaceKind || entity->attributes.subtype != subtype)
        return nullptr;
    return dynamic_cast<SurfaceEntity*>(entity);
}

void RefuseInfoValue(ObjectInfoDialog* owner, uint32_t text) {
    if (owner)
        owner->MessageBox(1, StringRef(text).GetText(), StringRef(kPageRefusalCaption).GetText());
}

// The fields of a deformable surface each row shows: P1, P2, P3 and P6.
constexpr int kRowParam[4] = {0, 1, 2, 5};

// A refinement kept as a whole number that fits 16 bits, cut toward zero.
double WholeRefinement(double typed) {
    // Truncation comes before the limits: 7.9 becomes 7, and 40000 becomes 32767, the largest
    // value 16 bits can hold.
    const double whole = std::trunc(typed);
    constexpr double high = std::numeric_limits<int16_t>::max();
    constexpr double low = std::numeric_limits<int16_t>::min();
    return whole > high ? high : whole < low ? low : whole;
}

} // namespace

// --- Deformable surfaces ---

DeformableSurfaceEditPage::DeformableSurfaceEditPage(ObjectInfoDialog* dialog, const char16_t* title,
                                                     int32_t flags)
    : EditPage(dialog, kDeformableSurfacePageCode, title, flags) {
    // A slider id of 0 means the row gets no slider. Its mRows entry then keeps a null slider,
    // which ShowValues and OnCommand test before use.
    const struct {
        uint32_t label;
        int32_t labelId, editId, sliderId;
    } rows[4] = {
        {2477, 4050, 4051, 0}, {2478, 4053, 4054, 4055}, {2479, 4056, 4057, 4058}, {2111, 4059, 4060, 4061}};
    for (int i = 0; i < 4; ++i) {
        // Rows are 25 apart, so row 2 starts at 51 and ends at 74. An edit with a slider stops at
        // 132 to leave room for the slider at 134; without one it reaches 162.
        const int32_t top = 1 + 25 * i;
        AddPageLabel(*this, dialog, rows[i].labelId, {2, top + 3, 77, top + 16}, rows[i].label, 0);
        const int32_t right = rows[i].sliderId ? 132 : 162;
        mRows[i].edit = AddPageNumber(*this, dialog, rows[i].editId, {82, top, right, top + 23}, 0);
        if (!rows[i].sliderId)
            continue;
        auto* slider = new SliderControl(dialog, rows[i].sliderId, 0, IntRect{134, top, 194, top + 23});
        slider->SetRealRange(0, 100, 100, 10);
        slider->SetLineStep(1);
        slider->SetPageStep(10);
        AddControl(slider, false);
        mRows[i].slider = slider;
    }
    mBoundary = new CheckBox(dialog, 4062, 0x1, StringRef(2480).GetText(), IntRect{2, 104, 197, 117});
    AddControl(mBoundary, false);
}

// Clears the flags of the previous selection. mBoundaryShown needs no reset, because the first
// surface added overwrites it.
void DeformableSurfaceEditPage::Reset() {
    EditPage::Reset();
    for (Row& row : mRows)
        row.syncing = 0;
    mBoundaryDiffers = 0;
}

bool DeformableSurfaceEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SurfaceEntity* surface = InfoSurface(entity, 58);
    if (!surface)
        return Refuse();
    for (int i = 0; i < 4; ++i)
        mRows[i].edit->AddValue(surface->paramValues[kRowParam[i]]);
    // Any nonzero option counts as 1, so stored values of 1 and 2 do not make the box mixed.
    const int16_t boundary = surface->optionB != 0 ? 1 : 0;
    // The first surface sets the value that later ones are compared with, so this test has to run
    // before AppendEntity fills the list.
    if (mEntities.empty())
        mBoundaryShown = boundary;
    else if (boundary != mBoundaryShown)
        mBoundaryDiffers = 1;
    AppendEntity(entity);
    return mActive != 0;
}

bool DeformableSurfaceEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    // A slider moves only when its edit yields a number; otherwise it keeps its position.
    for (Row& row : mRows) {
        double value = 0;
        if (row.slider && row.edit->GetDouble(&value))
            row.slider->SetValue(value);
    }
    // -1 equals neither 0 nor 1, so whichever state the user settles on counts as a change in
    // Apply.
    if (mBoundaryDiffers)
        mBoundaryShown = -1;
    mBoundaryShowsMixed = mBoundaryDiffers != 0;
    mBoundary->SetCheck(mBoundaryDiffers ? -1 : mBoundaryShown);
    return true;
}

// Keeps each slider and its edit in step in both directions. The syncing flag breaks the loop: a
// slider move writes the edit, and the text change that follows is swallowed instead of moving the
// slider again.
void DeformableSurfaceEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id == mBoundary->Id() && event.reason == kEventCheckClick) {
        SettleThreeStateClick(mBoundary, mBoundaryShowsMixed);
        event.handled = 1;
        return;
    }
    for (Row& row : mRows) {
        if (!row.slider)
            continue;
        // This is a range test on the event reasons, so it depends on the slider events being
        // numbered consecutively between these two.
        if (id == row.slider->Id() && event.reason >= kEventSliderValChange &&
            event.reason <= kEventSliderPageRightDown) {
            double value = 0;
            row.slider->GetValue(&value);
            // Raised before SetDouble so that it is already set if the text change arrives during
            // that call.
            row.syncing = 1;
            row.edit->SetDouble(value, kDefaultFormat, kDefaultFormat, kDefaultFormat);
            event.handled = 1;
            return;
        }
        if (id == row.edit->Id() && event.reason == kEventTextChange) {
            double value = 0;
            if (row.syncing)
                row.syncing = 0;
            else if (row.edit->GetDouble(&value))
                row.slider->SetValue(value);
            event.handled = 1;
            return;
        }
    }
}

// Reads all the controls first, then refuses or writes. A refused refinement therefore also holds
// back the other rows and the boundary option, and no undo is recorded.
void DeformableSurfaceEditPage::Apply() {
    double values[4] = {};
    bool changed[4] = {};
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        changed[i] = mRows[i].edit->GetValue(&values[i]);
        any = any || changed[i];
    }
    // A box left mixed keeps each surface's constraint.
    const int16_t boundary = mBoundary->IsChecked() ? 1 : 0;
    const bool boundaryChanged = !mBoundary->IsIndeterminate() && boundary != mBoundaryShown;
    if (!any && !boundaryChanged)
        return;
    // A negative refinement would split the face into fewer than two elements.
    if (changed[kRefinementRow] && values[kRefinementRow] < 0) {
        RefuseInfoValue(mOwner, kRefinementRefused);
        return;
    }
    for (DrawingEntity* entity : mEntities) {
        auto* surface = static_cast<SurfaceEntity*>(entity);
        surface->RecordUndo(7, 0);
        // Only changed rows are written, so each surface keeps its own value in a row the user
        // left alone. A typed refinement of 12.8 is stored as 12.
        for (int i = 0; i < 4; ++i)
            if (changed[i])
                surface->paramValues[kRowParam[i]] =
                    i == kRefinementRow ? WholeRefinement(values[i]) : values[i];
        if (boundaryChanged)
            surface->optionB = boundary;
        MarkDependentsDirty(1, surface, 1);
    }
    // Called only once the values are written, with the result unused; the refusal above returns
    // before reaching it.
    for (Row& row : mRows) {
        double value = 0;
        row.edit->GetChangedValue(&value);
    }
    if (boundaryChanged)
        mBoundaryShown = boundary;
}

// --- Patch methods ---

PatchMethodEditPage::PatchMethodEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kPatchMethodPageCode, title, flags) {
    AddControl(new GroupBox(dialog, -1, 0, IntRect{5, 5, 190, 70}, StringRef(5047).GetText()), false);
    mMethods[0] = new RadioButton(dialog, 4100, 0, StringRef(5048).GetText(), IntRect{10, 25, 185, 40});
    mMethods[1] = new RadioButton(dialog, 4101, 0, StringRef(5049).GetText(), IntRect{10, 45, 185, 60});
    AddControl(mMethods[0], false);
    AddControl(mMethods[1], false);
}

void PatchMethodEditPage::Reset() {
    EditPage::Reset();
    mMethodDiffers = 0;
}

bool PatchMethodEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SurfaceEntity* surface = InfoSurface(entity, 62);
    if (!surface)
        return Refuse();
    // The first surface supplies the method to compare with. With stored methods 0, 0 and 1, the
    // third one sets mMethodDiffers and ShowValues then checks neither button.
    if (mEntities.empty())
        mMethod = surface->optionA;
    else if (surface->optionA != mMethod)
        mMethodDiffers = 1;
    AppendEntity(entity);
    return mActive != 0;
}

bool PatchMethodEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    if (mMethodDiffers)
        mMethod = -1;
    mMethods[0]->SetCheck(mMethod == 0);
    mMethods[1]->SetCheck(mMethod == 1);
    return true;
}

void PatchMethodEditPage::Apply() {
    // The index of the checked button is the value stored in optionA. With neither checked the
    // value is -1, and the mixed selection is left as it is.
    const int16_t value = mMethods[0]->IsChecked() ? 0 : mMethods[1]->IsChecked() ? 1 : -1;
    if (value == mMethod || value < 0)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* surface = static_cast<SurfaceEntity*>(entity);
        // A surface that already has the method gets no undo record and is not marked dirty.
        if (surface->optionA == value)
            continue;
        surface->RecordUndo(7, 0);
        surface->optionA = value;
        MarkDependentsDirty(1, surface, 1);
    }
    mMethod = value;
}

// --- Cover surfaces ---

CoverFlatteningEditPage::CoverFlatteningEditPage(ObjectInfoDialog* dialog, const char16_t* title,
                                                 int32_t flags)
    : EditPage(dialog, kCoverFlatteningPageCode, title, flags) {
    AddPageLabel(*this, dialog, 4150, {2, 4, 77, 17}, 1503, 0);
    mEdit = AddPageNumber(*this, dialog, 4151, {82, 1, 162, 24}, 0);
    // The field holds 0.65 until the factors of the selected surfaces are added.
    mEdit->SetValue(0.65);
}

bool CoverFlatteningEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SurfaceEntity* surface = InfoSurface(entity, 63);
    if (!surface)
        return Refuse();
    mEdit->AddValue(surface->paramValues[0]);
    AppendEntity(entity);
    return mActive != 0;
}

// The limits themselves are accepted: 0 and 1 are written, while 1.2 is refused before any surface
// changes. GetChangedValue follows only after a successful write.
void CoverFlatteningEditPage::Apply() {
    double value = 0;
    if (!mEdit->GetValue(&value))
        return;
    // The build would use its own 0.65 for a factor outside 0 to 1, so such a factor is refused.
    if (value < 0 || value > 1) {
        RefuseInfoValue(mOwner, kFlatteningRefused);
        return;
    }
    for (DrawingEntity* entity : mEntities) {
        auto* surface = static_cast<SurfaceEntity*>(entity);
        surface->RecordUndo(7, 0);
        surface->paramValues[0] = value;
        MarkDependentsDirty(1, surface, 1);
    }
    mEdit->GetChangedValue(&value);
}

// --- Spline information ---

SplineInfoEditPage::SplineInfoEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kSplineInfoPageCode, title, flags) {
    auto label = [&](int32_t id, const IntRect& rect, const char16_t* text) {
        AddControl(new Label(dialog, id, 0, rect, text), false);
    };
    AddControl(new GroupBox(dialog, 3850, 0, IntRect{0, 4, 194, 64}, StringRef(3044).GetText()), false);
    label(3851, {3, 24, 23, 37}, u"U");
    label(3852, {28, 24, 43, 37}, u"");
    label(3853, {48, 24, 191, 37}, u"");
    label(3854, {3, 44, 23, 57}, u"V");
    label(3855, {28, 44, 43, 57}, u"");
    label(3856, {48, 44, 191, 57}, u"");
    AddControl(new GroupBox(dialog, 3857, 0, IntRect{0, 69, 194, 129}, StringRef(3045).GetText()), false);
    label(3858, {3, 89, 23, 102}, u"U");
    label(3859, {28, 89, 43, 102}, u"");
    label(3860, {3, 109, 23, 122}, u"V");
    label(3861, {28, 109, 43, 122}, u"");
}

// Accepts a single entity and writes the labels directly, since there are no values to merge. If
// the kernel yields no spline, the labels are left as they are and the entity is still accepted.
bool SplineInfoEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    // One body surface and nothing else.
    if (!mEntities.empty() || !InfoSurface(entity, 225))
        return Refuse();
    SurfacePointGrid grid;
    grid.Clear();
    if (AcisDumpSplineSurface(entity, &grid) && mOwner) {
        auto number = [&](int32_t id, long value) {
            String text;
            text.Format(u"%ld", value);
            mOwner->SetControlText(id, text.Text());
        };
        number(3852, grid.degreeU);
        number(3855, grid.degreeV);
        mOwner->SetControlText(3853, grid.rationalU ? StringRef(kRationalText).GetText() : u"");
        mOwner->SetControlText(3856, grid.rationalV ? StringRef(kRationalText).GetText() : u"");
        number(3859, grid.countU);
        number(3861, grid.countV);
    }
    // Freed outside the condition, so the grid is released whether or not the dump succeeded.
    grid.Free();
    AppendEntity(entity);
    return mActive != 0;
}
