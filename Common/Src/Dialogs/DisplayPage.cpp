// The display page: transparency, iso-line counts and display style, through groups.
#include "Dialogs/DisplayPage.h"

#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Drafting/RasterMarkerEntity.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/WindowTable.h"

#include <cstdint>
#include <unordered_set>

namespace {

// Merges the display values of the selected entities into one page and writes the user's changes
// back, looking through groups to their members. AcceptsEntity and AddEntity collect, with
// DisplaySummary walking a group's members; ShowValues fills the controls; Apply packs the changes
// into a DisplayChange and applies it to single entities and, through a second walk, to group
// members. Both walks keep a visited set, so shared or cyclic groups end. The transparency flag
// has two meanings: values differ while collecting, and the user clicked the box once ShowValues
// has run.
constexpr int kDisplayMeshKind = 3;
constexpr int kDisplaySolidKind = 4;
constexpr int kDisplaySurfaceKind = 15;
constexpr int kDisplayGroupKind = 22;
constexpr int kDisplayRasterKind = 26;
// Must equal the initial value of DisplayValuePair, which stands for no member having given a
// value yet.
constexpr int16_t kNotSet = -99;
constexpr int kEraseMode = 4;
constexpr int kDrawMode = 1;

// The display values one entity carries: the iso counts and style for solids and surfaces only.
struct OwnValues {
    bool known = false; // a kind the page edits
    bool hasIso = false;
    int isoU = 0, isoV = 0, style = 0;
    int transparency = 0;
};

// A solid or surface kind whose cast fails stays unknown, so the page passes over it. Transparency
// is reduced to 0 or 1 here, which lets the merges compare it as a plain number.
OwnValues ValuesOf(const DrawingEntity* entity) {
    OwnValues own;
    switch (entity->Kind()) {
    case kDisplaySolidKind:
        if (const auto* solid = dynamic_cast<const SolidEntity*>(entity)) {
            own.known = own.hasIso = true;
            own.isoU = solid->isoU, own.isoV = solid->isoV;
        }
        break;
    case kDisplaySurfaceKind:
        if (const auto* surface = dynamic_cast<const SurfaceEntity*>(entity)) {
            own.known = own.hasIso = true;
            own.isoU = surface->isoLinesU, own.isoV = surface->isoLinesV;
        }
        break;
    case kDisplayMeshKind:
    case kDisplayRasterKind:
        own.known = true;
        break;
    default:
        break;
    }
    if (own.hasIso)
        own.style = SolidEntity::GetDisplayStyle(entity);
    own.transparency = entity->displayOption != 0 ? 1 : 0;
    return own;
}

struct WalkState {
    DisplaySummary* summary;
    std::unordered_set<const DrawingEntity*> visited;
};

// Returns 1 to go on and 0 to stop. In mode 1 the walk ends once a solid, a mesh and a surface
// have been counted, so the counts may fall short of the real numbers and serve only to tell zero
// from more than zero.
int VisitMember(DrawingEntity* member, void* data) {
    auto* walk = static_cast<WalkState*>(data);
    DisplaySummary& s = *walk->summary;
    // Marked before descending. A group that contains itself through others is then met a second
    // time and left, and a member reached by two paths is counted once.
    if (!walk->visited.insert(member).second)
        return 1;
    if (member->Kind() == kDisplayGroupKind) {
        ForEachLinkedFrom(member, kLinkGroupMember, VisitMember, walk);
    } else {
        const OwnValues own = ValuesOf(member);
        if (own.known) {
            switch (member->Kind()) {
            case kDisplaySolidKind:
                ++s.solids;
                break;
            case kDisplaySurfaceKind:
                ++s.surfaces;
                break;
            case kDisplayMeshKind:
                ++s.meshes;
                break;
            default:
                ++s.rasterMarkers;
                break;
            }
            s.transparency.Merge(own.transparency);
            if (own.hasIso) {
                s.isoU.Merge(own.isoU);
                s.isoV.Merge(own.isoV);
                s.style.Merge(own.style);
            }
        }
    }
    // Tested after a nested group as well, so that a nested walk which found enough also ends the
    // walk around it.
    const bool enough = s.mode == 1 && s.solids > 0 && s.meshes > 0 && s.surfaces > 0;
    return enough ? 0 : 1;
}

// A new display style that keeps the mark of a style the user chose for the entity.
void SetStyleOf(DrawingEntity* entity, int style) {
    // A solid goes through its own setter, while a surface carries the mark as an added 100. A
    // surface at 102 given style 1 becomes 101, and one at 2 becomes 1.
    if (auto* solid = dynamic_cast<SolidEntity*>(entity))
        solid->SetDisplayStyle(uint8_t(style));
    else if (auto* surface = dynamic_cast<SurfaceEntity*>(entity))
        surface->displayStyle = surface->displayStyle >= 100 ? uint8_t(style + 100) : uint8_t(style);
}

// A null pointer leaves that count alone, so U and V can be changed separately. Entities other
// than solids and surfaces are not touched.
void SetIsoOf(DrawingEntity* entity, const int16_t* u, const int16_t* v) {
    if (auto* solid = dynamic_cast<SolidEntity*>(entity)) {
        if (u)
            solid->isoU = *u;
        if (v)
            solid->isoV = *v;
    } else if (auto* surface = dynamic_cast<SurfaceEntity*>(entity)) {
        if (u)
            surface->isoLinesU = *u;
        if (v)
            surface->isoLinesV = *v;
    }
}

void RedrawCurrentWindow() {
    if (gAppState)
        RefreshWindow(gAppState->currentWindow, 0);
}

// What an Apply writes: each value only when the user changed it.
struct DisplayChange {
    // These point at the page's own fields, set in Apply, and null means unchanged. The record
    // must not outlive that call.
    const int16_t* isoU = nullptr;
    const int16_t* isoV = nullptr;
    const int16_t* style = nullptr;
    bool transparency = false;
    int16_t transparent = 0;
};

// The order matters: undo is recorded and the entity erased while it still has its old look, then
// the values change, the geometry is rebuilt from them, and the entity is drawn anew.
void WriteMember(DrawingEntity* member, const DisplayChange& change) {
    member->RecordUndo(7, 0);
    member->Display(kEraseMode);
    if (ValuesOf(member).hasIso) {
        SetIsoOf(member, change.isoU, change.isoV);
        if (change.style)
            SetStyleOf(member, *change.style);
    }
    if (change.transparency)
        member->displayOption = change.transparent != 0 ? 1 : 0;
    member->RegenGeometry(1, 0, 0);
    RedrawCurrentWindow();
    member->Display(kDrawMode);
}

struct MemberWrite {
    const DisplayChange* change;
    std::unordered_set<const DrawingEntity*> visited;
};

// Returns 1 in every case, because here each member has to be reached, unlike the collecting walk
// that may stop early. A nested group is only descended into; its own fields are not written.
int WriteGroupMember(DrawingEntity* member, void* data) {
    auto* write = static_cast<MemberWrite*>(data);
    if (!write->visited.insert(member).second)
        return 1;
    if (member->Kind() == kDisplayGroupKind)
        ForEachLinkedFrom(member, kLinkGroupMember, WriteGroupMember, write);
    else if (ValuesOf(member).known)
        WriteMember(member, *write->change);
    return 1;
}

// For differing values the count itself becomes -1 through the reference. ReadCount gives only 0
// or more, so any number typed later counts as a change.
void ShowCount(ObjectInfoDialog* owner, int32_t id, int16_t differs, int16_t& count) {
    if (!owner)
        return;
    if (differs) {
        count = -1;
        owner->SetControlText(id, u"");
        return;
    }
    String text;
    text.Format(u"%d", int(count));
    owner->SetControlText(id, text.Text());
}

} // namespace

// The first value stays and a later one can only mark the pair as differing: 4, 4, 7 leaves value
// 4 with differs set.
void DisplayValuePair::Merge(int incoming) {
    if (differs || incoming == kNotSet)
        return;
    if (value == kNotSet)
        value = int16_t(incoming);
    else if (value != incoming)
        differs = 1;
}

void DisplaySummary::Collect(const DrawingEntity* group) {
    // The group starts out as visited, so a cycle that leads back to it does not walk its members
    // again.
    WalkState walk{this, {group}};
    ForEachLinkedFrom(group, kLinkGroupMember, VisitMember, &walk);
}

DisplayEditPage::DisplayEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kDisplayPageCode, title, flags) {
    mTransparentBox =
        new MultiValueCheckBox(dialog, 906, 0, StringRef(4726).GetText(), IntRect{32, 4, 195, 17});
    // Its clicks go on to the page, which notes that the user chose.
    mTransparentBox->SetKeepUnhandled(true);
    AddControl(mTransparentBox, false);
    AddPageLabel(*this, dialog, 900, {0, 29, 75, 42}, 2410);
    AddPageEdit(*this, dialog, 901, {79, 26, 114, 49}, 0);
    AddPageLabel(*this, dialog, 902, {116, 29, 158, 42}, 2411);
    AddPageEdit(*this, dialog, 903, {162, 26, 195, 49}, 0);
    AddPageLabel(*this, dialog, 904, {0, 57, 75, 70}, 2412);
    mStyleCombo = new ComboBox(dialog, 905, kStyleItemData, IntRect{79, 54, 195, 254});
    AddControl(mStyleCombo, false);
    // The item data is the style number itself, 0 to 2, with texts 2413 to 2415. SelectByData and
    // GetSelectedData therefore work directly in style values.
    for (int32_t style = 0; style < 3; ++style)
        mStyleCombo->AddItem(StringRef(2413 + uint32_t(style)).GetText(), style);
    // The page is inactive until AddEntity takes an entity it can edit.
    mActive = 0;
}

void DisplayEditPage::Reset() {
    EditPage::Reset();
    mActive = 0;
    mIsoUDiffers = mIsoU = mIsoVDiffers = mIsoV = mStyleDiffers = mStyle = 0;
    mTransparentFlag = mTransparent = 0;
    mHasSolids = mHasSurfaces = mHasMeshes = mHasRasterMarkers = mHasGroups = 0;
    mSeenIso = mSeenTransparency = 0;
}

// Does not set seen itself, because the two iso counts and the style share one flag. Were it set
// after a first U of 5, a first V of 8 would be compared with the reset value 0 and marked as
// differing. Callers set it once the whole set is merged.
void DisplayEditPage::MergeInto(int16_t& differs, int16_t& value, int16_t& seen, int incoming) {
    if (!seen) {
        value = int16_t(incoming);
        return;
    }
    if (!differs && value != incoming)
        differs = 1;
}

bool DisplayEditPage::AcceptsEntity(SelectionSet* selection, int32_t index) {
    if (!selection || index < 0 || index >= selection->recordCount)
        return false;
    DrawingEntity* entity = selection->Record(index).entity;
    // An entity already on the page answers false and is not merged a second time.
    return !HasEntity(entity) && AddEntity(entity);
}

bool DisplayEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity)
        return mActive != 0;
    const OwnValues own = ValuesOf(entity);
    if (entity->Kind() == kDisplayGroupKind) {
        DisplaySummary summary;
        summary.Collect(entity);
        // A group without a member the page can edit is passed over and leaves the page's state as
        // it was.
        if (!summary.HasAny())
            return mActive != 0;
        mHasSolids |= summary.solids > 0;
        mHasSurfaces |= summary.surfaces > 0;
        mHasMeshes |= summary.meshes > 0;
        mHasRasterMarkers |= summary.rasterMarkers > 0;
        mHasGroups = 1;
        // A pair that differs among the members differs on the page; one not set is not compared.
        struct {
            const DisplayValuePair& pair;
            int16_t& differs;
            int16_t& value;
            int16_t& seen;
        } pairs[] = {{summary.transparency, mTransparentFlag, mTransparent, mSeenTransparency},
                     {summary.isoU, mIsoUDiffers, mIsoU, mSeenIso},
                     {summary.isoV, mIsoVDiffers, mIsoV, mSeenIso},
                     {summary.style, mStyleDiffers, mStyle, mSeenIso}};
        for (auto& p : pairs) {
            if (p.pair.value == kNotSet)
                continue;
            MergeInto(p.differs, p.value, p.seen, p.pair.value);
            if (p.pair.differs)
                p.differs = 1;
        }
        // Set only after the loop, for the reason given at MergeInto. The U count can stand for V
        // and style too, since VisitMember merges the three together.
        if (summary.transparency.value != kNotSet)
            mSeenTransparency = 1;
        if (summary.isoU.value != kNotSet)
            mSeenIso = 1;
    } else {
        if (!own.known)
            return mActive != 0;
        if (own.hasIso) {
            MergeInto(mIsoUDiffers, mIsoU, mSeenIso, own.isoU);
            MergeInto(mIsoVDiffers, mIsoV, mSeenIso, own.isoV);
            MergeInto(mStyleDiffers, mStyle, mSeenIso, own.style);
            mSeenIso = 1;
        }
        MergeInto(mTransparentFlag, mTransparent, mSeenTransparency, own.transparency);
        mSeenTransparency = 1;
        switch (entity->Kind()) {
        case kDisplaySolidKind:
            mHasSolids = 1;
            break;
        case kDisplaySurfaceKind:
            mHasSurfaces = 1;
            break;
        case kDisplayMeshKind:
            mHasMeshes = 1;
            break;
        default:
            mHasRasterMarkers = 1;
            break;
        }
    }
    mActive = 1;
    AppendEntity(entity);
    return mActive != 0;
}

bool DisplayEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    ShowCount(mOwner, 901, mIsoUDiffers, mIsoU);
    ShowCount(mOwner, 903, mIsoVDiffers, mIsoV);
    if (mStyleDiffers) {
        // No style is numbered -1, so whichever item the user then selects differs from it in
        // Apply.
        mStyle = -1;
        mStyleCombo->NativeSelectIndex(-1);
    } else {
        mStyleCombo->SelectByData(mStyle);
    }
    mTransparentBox->Reset();
    // Feeding the box both 0 and 1 gives it the mixed state.
    if (mTransparentFlag) {
        mTransparent = -1;
        mTransparentBox->AddValue(0);
        mTransparentBox->AddValue(1);
    } else {
        mTransparentBox->AddValue(mTransparent);
    }
    mTransparentBox->Refresh();
    // A refill (after Apply) shows the remembered tab before its values: the box, empty then, stayed
    // hidden, and is shown now that it holds them.
    if (IsShown())
        mTransparentBox->ShowIfAny();
    // From here on the flag says whether the user clicked the box.
    mTransparentFlag = 0;
    return true;
}

void DisplayEditPage::Show(bool show, bool focus) {
    EditPage::Show(show, focus);
    // With only meshes, raster markers or groups of them there are no iso counts or style to edit,
    // so ids 900 to 905 are hidden after the base has shown the page, and the transparency box
    // remains.
    if (!show || !mOwner || mHasSolids || mHasSurfaces)
        return;
    for (int32_t id = 900; id <= 905; ++id)
        mOwner->ShowControl(id, false);
    mOwner->ShowControl(906, mHasMeshes || mHasRasterMarkers);
}

void DisplayEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id != 906 || event.reason != kEventCheckClick)
        return;
    // The box has already turned an indeterminate state into unchecked.
    mTransparent = mTransparentBox->IsChecked() ? 1 : 0;
    mTransparentFlag = 1;
    event.handled = 1;
}

// Empty, unreadable, negative or too large text gives false and leaves the target alone: 12 is
// taken, -3 and 40000 are not. An edit left empty because the counts differ is thus no change.
bool DisplayEditPage::ReadCount(int32_t id, int16_t* count) {
    String text;
    if (!mOwner || !mOwner->GetControlText(id, text) || text.IsEmpty())
        return false;
    int failed = 0;
    const int32_t value = text.ToLong(&failed);
    if (failed || value < 0 || value > INT16_MAX)
        return false;
    *count = int16_t(value);
    return true;
}

// The counts and the style are considered only if a solid or surface was taken. Each accepted
// value is stored in the page field first, and the change record then points at that field.
void DisplayEditPage::Apply() {
    const bool withIso = mHasSolids || mHasSurfaces;
    DisplayChange change;
    change.transparency = (withIso || mHasMeshes || mHasRasterMarkers) && mTransparentFlag;
    change.transparent = mTransparent;
    int16_t count = 0;
    if (withIso && ReadCount(901, &count) && count != mIsoU) {
        mIsoU = count;
        mIsoUDiffers = 0;
        change.isoU = &mIsoU;
    } else {
        mIsoUDiffers = 1;
    }
    if (withIso && ReadCount(903, &count) && count != mIsoV) {
        mIsoV = count;
        mIsoVDiffers = 0;
        change.isoV = &mIsoV;
    } else {
        mIsoVDiffers = 1;
    }
    int32_t data = 0;
    if (withIso && mStyleCombo->GetSelectedData(&data) && data != mStyle) {
        mStyle = int16_t(data);
        mStyleDiffers = 0;
        change.style = &mStyle;
    } else {
        mStyleDiffers = 1;
        // Checked only in this branch, since a changed style already means there is something to
        // write.
        if (!change.transparency && !change.isoU && !change.isoV)
            return;
    }
    for (DrawingEntity* entity : mEntities) {
        entity->RecordUndo(7, 0);
        entity->Display(kEraseMode);
        if (entity->Kind() == kDisplayGroupKind) {
            // The group is marked as visited beforehand, as in Collect, so a cycle cannot lead
            // back into it.
            MemberWrite write{&change, {entity}};
            ForEachLinkedFrom(entity, kLinkGroupMember, WriteGroupMember, &write);
        } else if (ValuesOf(entity).hasIso) {
            SetIsoOf(entity, change.isoU, change.isoV);
            if (change.style)
                SetStyleOf(entity, *change.style);
        }
        // Applies to a group entity as well: it gets the option itself, in addition to the members
        // written by the walk.
        if (change.transparency && (entity->displayOption != 0 ? 1 : 0) != mTransparent)
            entity->displayOption = mTransparent != 0 ? 1 : 0;
        entity->RegenGeometry(1, 0, 0);
        RedrawCurrentWindow();
        entity->Display(kDrawMode);
    }
}
