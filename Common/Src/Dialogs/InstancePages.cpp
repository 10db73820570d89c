// The translation, scaling, mirror and rotation instance pages of the Object Info dialog.
#include "Dialogs/InstancePages.h"

#include "Dialogs/ColorLabel.h"
#include "Dialogs/ObjectInfo.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/DrawingEntity.h"
#include "Model/Regeneration.h"
#include "Model/TransformedCopy.h"
#include "UserIo/EditControls.h"
#include "UserIo/UndoList.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kInstanceSolidKind = 4;
constexpr int kInstanceSurfaceKind = 15;
constexpr int kLabelRight = 62;
constexpr int kLabelHeight = 13;
constexpr int kEditLeft = 68;
constexpr int kEditRight = 194;
constexpr int kEditHeight = 23;
// The text of the refused zero scale factor and of the refused zero direction.
constexpr uint32_t kZeroFactorText = 2387;
constexpr uint32_t kZeroDirectionText = 2389;
constexpr uint32_t kRefusalCaption = 2388;

bool IsInstance(const DrawingEntity* entity) {
    const int subtype = entity->attributes.subtype;
    return (entity->Kind() == kInstanceSolidKind && subtype == kSolidCopySubtype) ||
           (entity->Kind() == kInstanceSurfaceKind && subtype == kSurfaceCopySubtype);
}

// A transform's three diagonal entries: the factors a scaling instance is rebuilt with.
void InstanceFactors(const Transform& frame, double factors[3]) {
    for (int i = 0; i < 3; ++i)
        factors[i] = frame.m[i][i];
}

} // namespace

InstanceEditPage::InstanceEditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title,
                                   int32_t flags, int16_t transformKind)
    : EditPage(dialog, typeCode, title, flags), mTransformKind(transformKind) {}

NumberEdit* InstanceEditPage::AddRow(int32_t labelId, uint32_t text, int32_t labelLeft, int32_t labelTop,
                                     int32_t editId, int32_t editTop, int16_t unit, bool angle) {
    AddControl(new ColorLabel(mOwner, labelId, 4,
                              IntRect{labelLeft, labelTop, kLabelRight, labelTop + kLabelHeight},
                              StringRef(text).GetText()),
               false);
    auto* edit = new NumberEdit(mOwner, editId, 0, 0,
                                IntRect{kEditLeft, editTop, kEditRight, editTop + kEditHeight}, unit);
    edit->SetAngleField(angle);
    AddControl(edit, false);
    return edit;
}

bool InstanceEditPage::ShowValues() {
    return EditPage::ShowValues() && mEntities.size() == 1;
}

void InstanceEditPage::Reset() {
    EditPage::Reset();
    mFrame.SetIdentity();
}

bool InstanceEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    // The page edits one instance: a second entity, even another instance of the kind, takes the tab away.
    Transform frame;
    if (!mEntities.empty() || !IsInstance(entity) ||
        GetCopyTransformKind(entity, &frame, nullptr) != mTransformKind)
        return Refuse();
    mFrame = frame;
    ShowFrame();
    AppendEntity(entity);
    return mActive != 0;
}

void InstanceEditPage::Apply() {
    if (mEntities.size() != 1)
        return;
    DrawingEntity* instance = mEntities.front();
    const Transform shown = mFrame;
    if (!EditFrame()) {
        mFrame = shown;
        return;
    }
    // The transform lives on the link to the source, which the instance's own undo item leaves out.
    instance->RecordUndo(7, 0);
    if (gUndoList)
        gUndoList->RecordLinks(instance);
    UpdateCopyTransform(instance, mFrame);
    MarkDependentsDirty(1, instance, 1);
}

bool InstanceEditPage::ReadLength(NumberEdit* edit, double* inches) {
    double value = 0;
    if (!edit->GetValue(&value))
        return false;
    *inches = UnitToInches(value, -1);
    return true;
}

bool InstanceEditPage::ReadPoint(NumberEdit* const edits[3], Vec3& point) {
    double* coordinates[3] = {&point.x, &point.y, &point.z};
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        double value = 0;
        if (ReadLength(edits[i], &value)) {
            *coordinates[i] = value;
            any = true;
        }
    }
    return any;
}

void InstanceEditPage::ShowPoint(NumberEdit* const edits[3], const Vec3& point) {
    Vec3 shown;
    PointInchesToUnit(shown, point, -1);
    edits[0]->AddValue(shown.x);
    edits[1]->AddValue(shown.y);
    edits[2]->AddValue(shown.z);
}

bool InstanceEditPage::EditPointAndDirection(NumberEdit* const point[3], NumberEdit* const direction[3],
                                             bool changed) {
    Vec3 origin = mFrame.origin, axis = mFrame.xAxis;
    const bool pointChanged = ReadPoint(point, origin);
    const bool directionChanged = ReadPoint(direction, axis);
    if (!changed && !pointChanged && !directionChanged)
        return false;
    // A zero direction gives no plane to mirror in and no line to turn about.
    if (axis.Length() < kRealTolerance) {
        RefuseInput(kZeroDirectionText);
        return false;
    }
    mFrame.SetOrigin(origin);
    mFrame.SetXAxis(axis);
    return true;
}

void InstanceEditPage::RefuseInput(uint32_t text) {
    if (mOwner)
        mOwner->MessageBox(1, StringRef(text).GetText(), StringRef(kRefusalCaption).GetText());
}

// --- Translation ---

InstanceTransEditPage::InstanceTransEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : InstanceEditPage(dialog, kInstanceTransPageCode, title, flags, kTransformTranslation) {
    mOffset[0] = AddRow(2150, 2233, 8, 14, 2151, 11, -1);
    mOffset[1] = AddRow(2152, 151, 8, 37, 2153, 34, -1);
    mOffset[2] = AddRow(2154, 152, 8, 60, 2155, 57, -1);
}

void InstanceTransEditPage::ShowFrame() {
    ShowPoint(mOffset, mFrame.origin);
}

bool InstanceTransEditPage::EditFrame() {
    const Vec3 current = mFrame.origin;
    Vec3 next = current;
    if (!ReadPoint(mOffset, next))
        return false;
    // A translation by the change: composed with the stored one, the instance moves by the new vector.
    const Vec3 change = next - current;
    Transform delta;
    delta.Translate(delta, change.x, change.y, change.z);
    delta.SetKind(kTransformTranslation);
    delta.SetOrigin(change);
    mFrame = delta;
    return true;
}

// --- Scaling ---

InstanceScaleEditPage::InstanceScaleEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : InstanceEditPage(dialog, kInstanceScalePageCode, title, flags, kTransformScaling) {
    mFactor[0] = AddRow(2200, 1243, 5, 15, 2201, 11, 0);
    mFactor[1] = AddRow(2202, 135, 5, 38, 2203, 34, 0);
    mFactor[2] = AddRow(2204, 136, 5, 61, 2205, 57, 0);
    mCentre[0] = AddRow(2206, 2230, 8, 101, 2207, 97, -1);
    mCentre[1] = AddRow(2208, 135, 8, 123, 2209, 120, -1);
    mCentre[2] = AddRow(2210, 136, 8, 146, 2211, 143, -1);
}

void InstanceScaleEditPage::ShowFrame() {
    double factors[3];
    InstanceFactors(mFrame, factors);
    // The instance is rebuilt with one uniform factor when its three agree (as its regeneration decides):
    // then one row stands for all three.
    mUniform = std::fabs(factors[0] - factors[1]) < 1e-6 && std::fabs(factors[1] - factors[2]) < 1e-6 ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        mFactor[i]->AddValue(factors[i]);
    ShowPoint(mCentre, mFrame.origin);
}

void InstanceScaleEditPage::Show(bool show, bool focus) {
    InstanceEditPage::Show(show, focus);
    if (!show || !mDialog)
        return;
    mDialog->SetControlText(2200, StringRef(mUniform ? 873 : 1243).GetText());
    for (int32_t id : {2202, 2203, 2204, 2205})
        mDialog->ShowControl(id, !mUniform);
}

bool InstanceScaleEditPage::EditFrame() {
    double current[3], next[3];
    InstanceFactors(mFrame, current);
    std::copy(current, current + 3, next);
    bool factorChanged = false, invalid = false;
    const int rows = mUniform ? 1 : 3;
    for (int i = 0; i < rows && !invalid; ++i) {
        double value = 0;
        if (!mFactor[i]->GetValue(&value))
            continue;
        if (IsZeroReal(value)) {
            invalid = true;
            break;
        }
        next[i] = value;
        factorChanged = true;
    }
    if (invalid) {
        RefuseInput(kZeroFactorText);
        return false;
    }
    if (mUniform)
        next[1] = next[2] = next[0];
    Vec3 centre = mFrame.origin;
    const bool centreChanged = ReadPoint(mCentre, centre);
    if (!factorChanged && !centreChanged)
        return false;
    // Composed with the stored transform (stored x frame), the diagonal becomes the new factors.
    for (int column = 0; column < 3; ++column) {
        const double stored = std::fabs(current[column]) < 1e-12 ? 1.0 : current[column];
        const double ratio = next[column] / (stored * stored);
        for (int row = 0; row < 4; ++row)
            mFrame.m[row][column] *= ratio;
    }
    mFrame.SetScale(next[0]);
    if (centreChanged)
        mFrame.SetOrigin(centre);
    return true;
}

// --- Mirror ---

InstanceMirrorEditPage::InstanceMirrorEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : InstanceEditPage(dialog, kInstanceMirrorPageCode, title, flags, kTransformMirror) {
    mPoint[0] = AddRow(2250, 2230, 8, 15, 2251, 11, -1);
    mPoint[1] = AddRow(2252, 135, 8, 37, 2253, 34, -1);
    mPoint[2] = AddRow(2254, 136, 8, 60, 2255, 57, -1);
    mNormal[0] = AddRow(2256, 2231, 8, 100, 2257, 97, -1);
    mNormal[1] = AddRow(2258, 151, 8, 123, 2259, 120, -1);
    mNormal[2] = AddRow(2260, 152, 8, 146, 2261, 143, -1);
}

void InstanceMirrorEditPage::ShowFrame() {
    ShowPoint(mPoint, mFrame.origin);
    ShowPoint(mNormal, mFrame.xAxis);
}

bool InstanceMirrorEditPage::EditFrame() {
    return EditPointAndDirection(mPoint, mNormal, false);
}

// --- Rotation ---

InstanceRotateEditPage::InstanceRotateEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : InstanceEditPage(dialog, kInstanceRotatePageCode, title, flags, kTransformRotation) {
    mAngle = AddRow(2300, 623, 5, 16, 2301, 11, 0, true);
    mPoint[0] = AddRow(2302, 2230, 8, 55, 2303, 51, -1);
    mPoint[1] = AddRow(2304, 135, 8, 77, 2305, 74, -1);
    mPoint[2] = AddRow(2306, 136, 8, 100, 2307, 97, -1);
    mAxis[0] = AddRow(2308, 2232, 8, 140, 2309, 137, -1);
    mAxis[1] = AddRow(2310, 151, 8, 163, 2311, 160, -1);
    mAxis[2] = AddRow(2312, 152, 8, 186, 2313, 183, -1);
}

void InstanceRotateEditPage::ShowFrame() {
    mAngle->AddValue(mFrame.GetAngle());
    ShowPoint(mPoint, mFrame.origin);
    ShowPoint(mAxis, mFrame.xAxis);
}

bool InstanceRotateEditPage::EditFrame() {
    double angle = mFrame.GetAngle();
    const bool angleChanged = mAngle->GetValue(&angle);
    if (!EditPointAndDirection(mPoint, mAxis, angleChanged))
        return false;
    mFrame.SetAngle(angle);
    return true;
}
