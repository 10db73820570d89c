// The slab and polygon-mesh pages of the Object Info dialog: a vertex list over their corner points.
#include "Dialogs/VertexListPages.h"

#include "Dialogs/ColorLabel.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Foundation/SafeMath.h"
#include "Model/DrawingEntity.h"
#include "Model/Regeneration.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "UserIo/EditControls.h"
#include "UserIo/ListBox.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Two Object Info pages edit corner points through a shared kind of row list, mRows. AddEntity
// decides which entities a page accepts and gathers their values, ShowValues puts them into the
// controls, OnCommand follows the list selection, and Apply writes changes back. The slab page
// takes several slabs for thickness and draft but lists points for a single one. The mesh page
// takes one mesh and lists its points when it has three or four.
constexpr int kSlabSolidKind = 4;
constexpr uint8_t kSlabSubtype = 110;
constexpr int kPolygonMeshKind = 3;
constexpr uint8_t kPolygonMeshSubtype = 1;
constexpr int32_t kSlabThicknessEdit = 1000;
constexpr int32_t kSlabDraftEdit = 1001;
constexpr int32_t kMeshVertexCount = 609;
constexpr int32_t kMeshFaceCount = 611;

const PointGroupLayout kSlabGroup = {1002,
                                     2447,
                                     {0, 56, 194, 217},
                                     {1003, 1004, 1005},
                                     {{44, 72, 190, 95}, {44, 96, 190, 118}, {44, 119, 190, 142}},
                                     {1006, 1007, 1008},
                                     {{26, 76, 38, 89}, {26, 99, 38, 112}, {26, 122, 38, 135}},
                                     1009,
                                     {2, 144, 190, 213}};

const PointGroupLayout kMeshGroup = {600,
                                     2439,
                                     {0, 44, 194, 197},
                                     {601, 602, 603},
                                     {{44, 60, 190, 83}, {44, 85, 190, 107}, {44, 109, 190, 132}},
                                     {604, 605, 606},
                                     {{26, 64, 38, 77}, {26, 88, 38, 101}, {26, 112, 38, 125}},
                                     607,
                                     {2, 136, 190, 193}};

// Null unless the entity is a solid of the slab kind and subtype. A null entity is fine too: the
// cast gives null and the test stops before Kind() is called.
SolidEntity* AsSlab(DrawingEntity* entity) {
    auto* solid = dynamic_cast<SolidEntity*>(entity);
    return solid && entity->Kind() == kSlabSolidKind && entity->attributes.subtype == kSlabSubtype ? solid
                                                                                                   : nullptr;
}

} // namespace

// --- Slabs ---

SolidSlabEditPage::SolidSlabEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidEditPage(dialog, kSlabPageCode, title, flags) {
    AddPageLabel(*this, dialog, -1, IntRect{1, 9, 62, 22}, 1139);
    mThicknessEdit = AddPageEdit(*this, dialog, kSlabThicknessEdit, IntRect{68, 6, 194, 29}, -1);
    AddPageLabel(*this, dialog, -1, IntRect{1, 34, 62, 47}, 1030);
    mDraftEdit = AddPageEdit(*this, dialog, kSlabDraftEdit, IntRect{68, 31, 194, 54}, 0);
    AddPointGroup(*this, dialog, kSlabGroup, mRows);
}

// The count of listed corners, 0 unless exactly one slab is selected. A four-cornered slab stores
// five points, so this gives 4.
int32_t SolidSlabEditPage::Total() const {
    return mEntities.size() == 1 ? mEntities.front()->pointCount - 1 : 0;
}

void SolidSlabEditPage::Reset() {
    EditPage::Reset();
    mThicknessDiffers = mDraftDiffers = 0;
    mRows.Forget();
}

// A null entity adds nothing and just asks whether the page is still active.
bool SolidSlabEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity)
        return mActive != 0;
    if (!mActive)
        return false;
    SolidEntity* slab = AsSlab(entity);
    if (!slab)
        return Refuse();
    if (mEntities.empty()) {
        // Parameter 0 is the thickness and parameter 1 the draft. The first slab supplies the
        // values, and later slabs are compared with it; once a "differs" flag is set it stays set
        // until Reset.
        mThickness = slab->paramValues[0];
        mDraft = slab->paramValues[1];
    } else {
        mThicknessDiffers = mThicknessDiffers || RealsDiffer(mThickness, slab->paramValues[0]);
        mDraftDiffers = mDraftDiffers || RealsDiffer(mDraft, slab->paramValues[1]);
    }
    AppendEntity(entity);
    return mActive != 0;
}

bool SolidSlabEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    ShowPageLength(mThicknessEdit, mThicknessDiffers, mThickness);
    ShowPageAngle(mDraftEdit, mDraftDiffers, mDraft);
    DrawingEntity* one = mEntities.size() == 1 ? mEntities.front() : nullptr;
    // The profile is stored closed: its last point repeats the first and is not listed.
    mRows.ShowPointsOf(one, one ? one->pointCount - 1 : 0, Total());
    return true;
}

void SolidSlabEditPage::Show(bool show, bool focus) {
    EditPage::Show(show, focus);
    // Points are offered for a single slab only, as there is no common list for several.
    if (show)
        ShowPointGroup(mOwner, kSlabGroup, mEntities.size() == 1);
}

void SolidSlabEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id == kSlabGroup.listId && event.reason == kEventListSelChange) {
        mRows.SelectRow(Total());
        event.handled = 1;
    }
}

// TakeCurrent comes first so that the row still being edited is part of what gets written.
void SolidSlabEditPage::Apply() {
    mRows.TakeCurrent();
    double thickness = 0, draft = 0;
    const bool thicknessChanged = ReadPageLength(mThicknessEdit, mThickness, &thickness);
    const bool draftChanged = ReadChangedAngle(mDraftEdit, mDraft, &draft);
    const bool one = mEntities.size() == 1;
    // Several slabs with neither number changed need no work. A single slab goes on regardless,
    // because its corners may have moved.
    if (!thicknessChanged && !draftChanged && !one)
        return;
    for (DrawingEntity* entity : mEntities) {
        // Not tested for null, because AddEntity lets nothing but slabs into mEntities.
        SolidEntity* slab = AsSlab(entity);
        // Must come before the writes below, so that the undo record holds the old values.
        slab->RecordUndo(7, 0);
        if (thicknessChanged)
            slab->paramValues[0] = thickness;
        if (draftChanged)
            slab->paramValues[1] = draft;
        // The closed form is used because the last stored point has to keep repeating the first.
        if (one)
            mRows.WriteMovedClosed(slab->points, slab->pointCount);
        MarkDependentsDirty(1, entity, 1);
    }
}

// --- Polygon meshes ---

MeshArbEditPage::MeshArbEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kMeshArbPageCode, title, flags) {
    AddPageLabel(*this, dialog, 608, IntRect{1, 9, 85, 22}, 2437);
    // The "999" is a filler text; ShowValues replaces it with the mesh's count.
    AddControl(new ColorLabel(dialog, kMeshVertexCount, 0, IntRect{90, 9, 142, 22}, u"999"), false);
    AddPageLabel(*this, dialog, 610, IntRect{1, 24, 85, 37}, 2438);
    AddControl(new ColorLabel(dialog, kMeshFaceCount, 0, IntRect{90, 24, 142, 37}, u"999"), false);
    AddPointGroup(*this, dialog, kMeshGroup, mRows, u"%s %ld of %ld");
}

// Unlike a slab's profile, no point is left out: four stored points give four rows.
int32_t MeshArbEditPage::Total() const {
    return mEntities.size() == 1 ? mEntities.front()->pointCount : 0;
}

void MeshArbEditPage::Reset() {
    EditPage::Reset();
    mEditable = 0;
    mRows.Forget();
}

// A second mesh is refused, so mEntities holds at most one entity and the later code can take
// front() as the whole selection.
bool MeshArbEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity)
        return mActive != 0;
    if (!mActive)
        return false;
    if (!dynamic_cast<MeshEntity*>(entity) || entity->Kind() != kPolygonMeshKind ||
        entity->attributes.subtype != kPolygonMeshSubtype || !mEntities.empty())
        return Refuse();
    // Only triangles and quadrilaterals have editable points. A mesh with 5 points is still
    // accepted, but just its two counts are shown.
    mEditable = entity->pointCount == 3 || entity->pointCount == 4 ? 1 : 0;
    AppendEntity(entity);
    return mActive != 0;
}

bool MeshArbEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    // The static cast relies on AddEntity having checked the type with a dynamic_cast.
    auto* mesh = mEntities.empty() ? nullptr : static_cast<MeshEntity*>(mEntities.front());
    if (mesh) {
        mOwner->SetControlLong(kMeshVertexCount, mesh->meshPointCount);
        mOwner->SetControlLong(kMeshFaceCount, mesh->facetCount);
    }
    // For a mesh that is not editable the list gets a null entity, although the counts above are
    // still filled in.
    mRows.ShowPointsOf(mEditable ? mesh : nullptr, mesh ? mesh->pointCount : 0, Total());
    return true;
}

void MeshArbEditPage::Show(bool show, bool focus) {
    EditPage::Show(show, focus);
    // Done after the base Show, so that the point group's own visibility is decided last.
    if (show)
        ShowPointGroup(mOwner, kMeshGroup, mEditable != 0);
}

void MeshArbEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id == kMeshGroup.listId && event.reason == kEventListSelChange) {
        mRows.SelectRow(Total());
        event.handled = 1;
    }
}

// Takes the row in progress before writing, then records undo ahead of the points and marks
// dependents after them, so that they are rebuilt from the new positions.
void MeshArbEditPage::Apply() {
    mRows.TakeCurrent();
    if (mEntities.size() != 1)
        return;
    DrawingEntity* mesh = mEntities.front();
    mesh->RecordUndo(7, 0);
    mRows.WriteMoved(mesh->points, mesh->pointCount);
    MarkDependentsDirty(1, mesh, 1);
}
