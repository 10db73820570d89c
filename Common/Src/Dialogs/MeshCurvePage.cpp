// The mesh curve page of the Object Info dialog: the division count and method of meshes over curves.
#include "Dialogs/MeshCurvePage.h"

#include "Dialogs/ColorLabel.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/Regeneration.h"
#include "Solids/MeshEntity.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"

#include <cmath>

namespace {

// Collects the method and division count of the selected curve meshes, shows them, and writes
// edited values back. AddEntity takes the first mesh's values as the reference and flags later
// meshes that differ; ShowValues turns those flags into an empty selection or field; Apply
// compares the controls with the same two members to find what changed. Reset therefore has to
// precede a new selection, and ShowValues has to run before Apply.
constexpr int kCurveMeshKind = 3;
constexpr uint8_t kStripMeshSubtype = 4;
constexpr uint8_t kSectionMeshSubtype = 5;
constexpr int32_t kCurveMeshVertices = 653;
constexpr int32_t kCurveMeshFaces = 655;
constexpr int32_t kCurveMeshMethod = 650;
constexpr int32_t kCurveMeshCount = 651;
constexpr int kMethods = 4;
// The division count is stored in the second of the mesh's parameters.
constexpr int kCountParameter = 1;

// The entity must not be null: its subtype is read before the result of the cast is tested.
MeshEntity* AsCurveMesh(DrawingEntity* entity) {
    auto* mesh = dynamic_cast<MeshEntity*>(entity);
    const uint8_t subtype = entity->attributes.subtype;
    return mesh && entity->Kind() == kCurveMeshKind &&
                   (subtype == kStripMeshSubtype || subtype == kSectionMeshSubtype)
               ? mesh
               : nullptr;
}

// The cast through int32_t drops any fraction, and int16_t matches mCount, so counts are compared
// like with like.
int16_t CountOf(const MeshEntity* mesh) {
    return static_cast<int16_t>(static_cast<int32_t>(mesh->parameters[kCountParameter]));
}

} // namespace

MeshCcrvEditPage::MeshCcrvEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kMeshCurvePageCode, title, flags) {
    AddPageLabel(*this, dialog, 652, IntRect{1, 9, 85, 22}, 2437);
    AddControl(new ColorLabel(dialog, kCurveMeshVertices, 0, IntRect{90, 9, 142, 22}, u"999"), false);
    AddPageLabel(*this, dialog, 654, IntRect{1, 24, 85, 37}, 2438);
    AddControl(new ColorLabel(dialog, kCurveMeshFaces, 0, IntRect{90, 24, 142, 37}, u"999"), false);
    AddPageLabel(*this, dialog, -1, IntRect{1, 52, 65, 65}, 2440);
    mMethodCombo = new ComboBox(dialog, kCurveMeshMethod, 0, IntRect{71, 49, 194, 192});
    AddControl(mMethodCombo, false);
    // The four texts land at list indexes 0 to 3, which stand for method codes 1 to 4; ShowValues
    // and Apply convert by one.
    for (uint32_t text = 2441; text <= 2444; ++text)
        mMethodCombo->AddItem(StringRef(text).GetText(), 0);
    AddPageLabel(*this, dialog, -1, IntRect{1, 77, 65, 91}, 2445);
    mCountEdit = AddPageEdit(*this, dialog, kCurveMeshCount, IntRect{71, 73, 194, 96}, 0);
}

void MeshCcrvEditPage::Reset() {
    EditPage::Reset();
    // mMethod and mCount need no clearing, since AddEntity overwrites both when the entity list is
    // empty.
    mMethodDiffers = mCountDiffers = mHasSubtype5 = 0;
}

bool MeshCcrvEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity)
        return mActive != 0;
    if (!mActive)
        return false;
    MeshEntity* mesh = AsCurveMesh(entity);
    if (!mesh)
        return Refuse();
    if (mEntities.empty()) {
        mMethod = mesh->samplingLaw;
        mCount = CountOf(mesh);
    } else {
        // Once set, a flag stays set until Reset, even if later meshes match the first again.
        mMethodDiffers = mMethodDiffers || mesh->samplingLaw != mMethod;
        mCountDiffers = mCountDiffers || CountOf(mesh) != mCount;
    }
    if (entity->attributes.subtype == kSectionMeshSubtype)
        mHasSubtype5 = 1;
    AppendEntity(entity);
    return mActive != 0;
}

bool MeshCcrvEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    if (mEntities.size() == 1) {
        // The cast needs no test because AddEntity lets nothing but meshes into the list.
        auto* mesh = static_cast<MeshEntity*>(mEntities.front());
        mOwner->SetControlLong(kCurveMeshVertices, mesh->meshPointCount);
        mOwner->SetControlLong(kCurveMeshFaces, mesh->facetCount);
    } else {
        mOwner->SetControlText(kCurveMeshVertices, u"???");
        mOwner->SetControlText(kCurveMeshFaces, u"???");
    }
    int32_t item = -1;
    // With mixed methods mMethod becomes -1, which no list item maps to, so whatever the user
    // picks counts as a change. Otherwise code 3 selects index 2, and a code outside 2 to 4
    // selects index 0.
    if (mMethodDiffers)
        mMethod = -1;
    else
        item = mMethod >= 2 && mMethod <= kMethods ? mMethod - 1 : 0;
    mMethodCombo->NativeSelectIndex(item);
    if (mCountDiffers) {
        // A count of 0 can never be typed as valid, so each accepted entry differs from it; the
        // field left empty changes nothing.
        mCount = 0;
        mCountEdit->SetTextMarked(u"");
    } else {
        mCountEdit->SetTextLong(mCount);
    }
    return true;
}

void MeshCcrvEditPage::Show(bool show, bool focus) {
    EditPage::Show(show, focus);
    if (show)
        mMethodCombo->Enable(mHasSubtype5 != 0);
}

void MeshCcrvEditPage::Apply() {
    bool methodChanged = false;
    int32_t item = -1;
    // A negative index means that no method is selected, as after mixed methods, and the meshes
    // keep their own.
    if (mMethodCombo->NativeGetSelection(&item, nullptr) && item >= 0) {
        const int16_t code = item < kMethods ? static_cast<int16_t>(item + 1) : 1;
        if (code != mMethod) {
            mMethod = code;
            methodChanged = true;
        }
    }
    // Only a whole number above 1 divides a curve: anything else typed is no change.
    bool countChanged = false;
    double typed = 0;
    String text;
    mCountEdit->GetText(text);
    // The range is tested before the cast to int16_t, so 40000 is refused rather than wrapped. 12
    // is accepted; 12.5 and 1 are not.
    if (!text.IsEmpty() && mCountEdit->GetDouble(&typed) && typed == std::floor(typed) && typed > 1 &&
        typed <= INT16_MAX && static_cast<int16_t>(typed) != mCount) {
        mCount = static_cast<int16_t>(typed);
        countChanged = true;
    }
    if (!methodChanged && !countChanged)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* mesh = static_cast<MeshEntity*>(entity);
        // Recorded before the two writes below, so that the undo state holds the old values.
        mesh->RecordUndo(7, 0);
        // In a mixed selection the subtype 4 meshes keep their method and take just the new count.
        if (methodChanged && entity->attributes.subtype == kSectionMeshSubtype)
            mesh->samplingLaw = mMethod;
        if (countChanged)
            mesh->parameters[kCountParameter] = mCount;
        MarkDependentsDirty(1, entity, 1);
    }
}
