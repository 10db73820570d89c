// The animation, animation vector and camera up-vector pages of the Object Info dialog.
#include "Dialogs/AnimationPages.h"

#include "Dialogs/ColorLabel.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/Regeneration.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "Views/CameraAnimation.h"

namespace {

// AddEntity compares these with the entity's subtype byte, so each page takes keys of one subtype
// only.
constexpr uint8_t kAnimatedObject = 1;
constexpr uint8_t kAnimatedVector = 2;
constexpr uint8_t kAnimatedCamera = 5;
constexpr int32_t kRowHeight = 21;
constexpr int32_t kEditWidth = 60;
// Measured from the right edge: a label stops 66 units short of it and the edit starts at 60,
// which leaves 6 units between them.
constexpr int32_t kLabelGap = 66;
constexpr int32_t kVectorGap = 8;

// Value n (0 to 3) of a key: values 1 and 2 of every key, a camera's values 3 and 4.
double AnimationValue(const CameraAnimation* key, size_t n) {
    // The index is the order of the AddValueRow calls. SetAnimationValue has to keep the same
    // mapping, since Apply compares through this function and writes through that one.
    switch (n) {
    case 0:
        return key->fields.value1;
    case 1:
        return key->fields.value2;
    case 2:
        return key->fields.value5;
    default:
        return key->fields.value6;
    }
}

void SetAnimationValue(CameraAnimation* key, size_t n, double value) {
    switch (n) {
    case 0:
        key->SetValue1(value);
        break;
    case 1:
        key->SetValue2(value);
        break;
    case 2:
        key->SetValue5(value);
        break;
    default:
        key->SetValue6(value);
        break;
    }
}

// The key's own vector with each coordinate the user changed put in where it differs; whether any did.
bool ReplaceAnimationVector(Vec3& own, const Vec3& typed, const int32_t skip[3]) {
    // Pointers into `own`, so the caller's vector changes in place. With own (1, 2, 3), typed (9,
    // 2, 5) and skip {0, 0, 1}, only x is replaced: own becomes (9, 2, 3) and the result is true.
    double* coordinates[3] = {&own.x, &own.y, &own.z};
    const double values[3] = {typed.x, typed.y, typed.z};
    bool replaced = false;
    for (int i = 0; i < 3; ++i)
        if (!skip[i] && RealsDiffer(*coordinates[i], values[i])) {
            *coordinates[i] = values[i];
            replaced = true;
        }
    return replaced;
}

} // namespace

AnimationEditPage::AnimationEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : AnimationEditPage(dialog, kAnimationPageCode, title, flags, kAnimatedObject, 4580) {}

AnimationEditPage::AnimationEditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title,
                                     int32_t flags, uint8_t subtype, int32_t firstId)
    : EditPage(dialog, typeCode, title, flags), mSubtype(subtype) {
    // Without a tab area to lay the rows out in, the page makes none and takes nothing.
    mPlaced = PlaceInTab(mArea);
    // An unplaced page keeps mValues empty, and AddEntity refuses every key offered to it.
    if (!mPlaced)
        return;
    AddValueRow(firstId, 5593, 0);
    AddValueRow(firstId + 1, 5594, 33);
}

// `top` counts from the top of the tab area. The edit joins mValues, so its position there decides
// which value of the key it shows and writes.
NumberEdit* AnimationEditPage::AddValueRow(int32_t id, uint32_t label, int32_t top) {
    const int32_t L = mArea.left, T = mArea.top + top, W = mArea.right;
    AddPageLabel(*this, mOwner, -1, IntRect{L, T + 3, W - kLabelGap, T + 16}, label, 0);
    NumberEdit* edit = AddPageNumber(*this, mOwner, id, IntRect{W - kEditWidth, T, W, T + kRowHeight}, 0);
    mValues.push_back(edit);
    return edit;
}

void AnimationEditPage::AddVectorRow(PointFieldGroup& group, int32_t firstId, int32_t top, int16_t unit) {
    const int32_t L = mArea.left, T = mArea.top + top, W = mArea.right;
    // W is the right edge, not a width. With L = 0 and W = 196 each field is (196 - 16) / 3 = 60
    // wide and they start at 0, 68 and 136. The division can leave one or two units unused at the
    // right.
    const int32_t width = (W - L - 2 * kVectorGap) / 3;
    EditBox* edits[3] = {};
    for (int i = 0; i < 3; ++i) {
        const int32_t left = L + i * (width + kVectorGap);
        edits[i] =
            AddPageEdit(*this, mOwner, firstId + i, IntRect{left, T, left + width, T + kRowHeight}, unit);
    }
    group.xEdit = edits[0];
    group.yEdit = edits[1];
    group.zEdit = edits[2];
}

// A null entity or an inactive page changes nothing and just reports the present state; an
// unsuitable entity makes the page refuse.
bool AnimationEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    auto* key = dynamic_cast<CameraAnimation*>(entity);
    // Passing this test is what lets Apply cast the collected entities without checking them
    // again.
    if (!mPlaced || !key || entity->Kind() != kCameraAnimationKind || entity->attributes.subtype != mSubtype)
        return Refuse();
    for (size_t n = 0; n < mValues.size(); ++n)
        mValues[n]->AddValue(AnimationValue(key, n));
    CollectMore(key);
    AppendEntity(entity);
    return mActive != 0;
}

// Works in two passes: the controls are read once, then each key is compared with what was typed.
// Only fields the user changed are written, so keys that differ elsewhere keep their own values.
void AnimationEditPage::Apply() {
    std::vector<double> typed(mValues.size(), 0);
    std::vector<bool> changed(mValues.size(), false);
    bool any = false;
    for (size_t n = 0; n < mValues.size(); ++n) {
        double value = 0;
        changed[n] = mValues[n]->GetValue(&value);
        typed[n] = value;
        any = any || changed[n];
    }
    // ReadMore stands first because `||` would otherwise skip it once a value had changed, and
    // WriteMore would then work from stale input.
    any = ReadMore() || any;
    if (!any)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* key = static_cast<CameraAnimation*>(entity);
        bool written = false;
        // A key that already has every typed value is left alone, without undo.
        const FirstWrite first = [&] {
            // Undo has to be recorded before the key's first change, and once per key however many
            // fields follow.
            if (!written)
                key->RecordUndo(7, 0);
            written = true;
        };
        for (size_t n = 0; n < mValues.size(); ++n)
            if (changed[n] && RealsDiffer(AnimationValue(key, n), typed[n])) {
                first();
                SetAnimationValue(key, n, typed[n]);
            }
        WriteMore(key, first);
        // Comes after all writes to the key, so its dependents are marked once and only if
        // something changed.
        if (written)
            MarkDependentsDirty(1, key, 1);
    }
}

// --- Vector ---

AnimationVectorEditPage::AnimationVectorEditPage(ObjectInfoDialog* dialog, const char16_t* title,
                                                 int32_t flags)
    : AnimationEditPage(dialog, kAnimationVectorPageCode, title, flags, kAnimatedVector, 4600) {
    // Set up ahead of the early return, because Reset clears the group on an unplaced page too.
    mVector.Init(1);
    if (!mPlaced)
        return;
    AddPageLabel(*this, dialog, -1, IntRect{mArea.left, mArea.top + 75, mArea.right, mArea.top + 88}, 2229,
                 0);
    // Takes ids 4602 to 4604, following the two value rows at 4600 and 4601.
    AddVectorRow(mVector, 4602, 94, 0);
}

void AnimationVectorEditPage::Reset() {
    AnimationEditPage::Reset();
    mVector.Clear();
}

bool AnimationVectorEditPage::ShowValues() {
    return AnimationEditPage::ShowValues() && mVector.Show();
}

void AnimationVectorEditPage::CollectMore(CameraAnimation* key) {
    Vec3 vector;
    key->GetTriple1(vector.x, vector.y, vector.z);
    mVector.Add(vector);
}

// The typed vector and skip flags stay in members, since WriteMore needs them for each key in
// turn.
bool AnimationVectorEditPage::ReadMore() {
    return mVector.Read(&mTyped, &mSkip[0], &mSkip[1], &mSkip[2]);
}

void AnimationVectorEditPage::WriteMore(CameraAnimation* key, const FirstWrite& first) {
    Vec3 own;
    // Starts from this key's own vector, so coordinates the user left alone survive the write of
    // the whole triple.
    key->GetTriple1(own.x, own.y, own.z);
    if (!ReplaceAnimationVector(own, mTyped, mSkip))
        return;
    first();
    key->SetTriple1(own.x, own.y, own.z);
}

// --- Camera ---

UpVectorEditPage::UpVectorEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : AnimationEditPage(dialog, kUpVectorPageCode, title, flags, kAnimatedCamera, 4620) {
    mUp.Init(0);
    if (!mPlaced)
        return;
    // The base constructor has already added rows 0 and 1, so these become 2 and 3, which map to
    // value5 and value6.
    AddValueRow(4622, 5599, 72);
    AddValueRow(4623, 5600, 105);
    const int32_t L = mArea.left, T = mArea.top, W = mArea.right;
    AddControl(new ColorLabel(dialog, -1, 0, IntRect{L, T + 141, W, T + 154}, u"Up Vector"), false);
    AddVectorRow(mUp, 4624, 160, -1);
    // Created only on a placed page; CollectMore uses it unchecked, relying on AddEntity to refuse
    // keys otherwise.
    mSwitch =
        new MultiValueCheckBox(dialog, 4627, 0, StringRef(4201).GetText(), IntRect{L, T + 193, W, T + 206});
    AddControl(mSwitch, false);
}

void UpVectorEditPage::Reset() {
    AnimationEditPage::Reset();
    mUp.Clear();
}

bool UpVectorEditPage::ShowValues() {
    return AnimationEditPage::ShowValues() && mUp.Show();
}

void UpVectorEditPage::CollectMore(CameraAnimation* key) {
    Vec3 up;
    key->GetUpVector(up);
    mUp.Add(up);
    mSwitch->AddValue(key->fields.flag);
}

bool UpVectorEditPage::ReadMore() {
    // Both controls are read before the results are combined, so a changed vector can't keep the
    // check box from being read.
    const bool vector = mUp.Read(&mTyped, &mSkip[0], &mSkip[1], &mSkip[2]);
    mSwitchChanged = mSwitch->GetChanged(&mSwitchValue);
    return vector || mSwitchChanged;
}

void UpVectorEditPage::WriteMore(CameraAnimation* key, const FirstWrite& first) {
    Vec3 own;
    key->GetUpVector(own);
    if (ReplaceAnimationVector(own, mTyped, mSkip)) {
        first();
        key->SetUpVector(own);
    }
    if (mSwitchChanged && key->fields.flag != mSwitchValue) {
        // Does nothing if the vector above, or a value in Apply, has already recorded the undo for
        // this key.
        first();
        key->fields.flag = mSwitchValue;
    }
}
