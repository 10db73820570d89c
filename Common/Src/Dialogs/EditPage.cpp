// The page cycle shared by every Object Info page, the three-edit point and the changed-value tests.
#include "Dialogs/EditPage.h"

#include "Dialogs/ObjectInfo.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Units.h"
#include "Model/DrawingEntity.h"
#include "Model/DrivenEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Solids/SolidServices.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"

namespace {

// Gathers the selected entities a page can edit, shows their values, checks for locks before a
// change and rebuilds the entities afterwards. A page starts active at Reset and takes entities
// until Refuse switches it off. PointFieldGroup merges the points of several entities into three
// edits and blanks the coordinates that differ. The reading helpers report a value only if the
// user really changed it, by comparing the typed number with the stored one as the edit would show
// it.
constexpr int kResultSolidSubtype = 53;
constexpr int kResultLinkKind = 105;

// Shows the stored value in the edit's own format and reads it back as the user saw it.
template <typename Set, typename Get>
bool ReadChanged(DialogControl* edit, double stored, double* out, double tolerance, Set set, Get get) {
    // The cast gives null for a null pointer as well as for another type of control, and both
    // count as unchanged.
    auto* box = dynamic_cast<EditBox*>(edit);
    if (!box)
        return false;
    double typed = 0;
    String text;
    box->GetText(text);
    // An empty edit means leave the value alone, which is what lets a field blanked for differing
    // entities stay untouched.
    if (text.Length() == 0 || !get(box, &typed))
        return false;
    // Passes the stored value through the edit's rounding. If 1.23456 is shown as 1.235, both
    // readings are 1.235 and nothing has changed; compared directly, the 0.00044 lost in display
    // would pass for an edit.
    double seen = stored;
    set(box, stored);
    if (!get(box, &seen))
        seen = stored;
    // The user's own text goes back, not its reading, so nothing the user typed is lost.
    box->SetTextMarked(text.Text());
    if (!RealsDifferBy(typed, seen, tolerance))
        return false;
    *out = typed;
    return true;
}

} // namespace

EditPage::EditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title, int32_t flags)
    : DialogPane(dialog, typeCode, title, flags), mOwner(dialog), mFlags(flags) {}

bool EditPage::ShowValues() {
    if (!mDialog)
        return false;
    for (DialogControl* control : mControls)
        control->Refresh();
    return true;
}

void EditPage::Reset() {
    for (DialogControl* control : mControls)
        control->Reset();
    mActive = 1;
    mEntities.clear();
    mTaken.clear();
}

bool EditPage::HasEntity(const DrawingEntity* entity) const {
    return mTaken.count(entity) != 0;
}

// Fills the list and the lookup set together. HasEntity asks the set, so adding to mEntities alone
// would let duplicates in.
void EditPage::AppendEntity(DrawingEntity* entity) {
    mEntities.push_back(entity);
    mTaken.insert(entity);
}

bool EditPage::AcceptsEntity(SelectionSet* selection, int32_t index) {
    // An inactive page takes nothing more: a select-all of thousands asks every page for every entity.
    if (!mActive || !selection || index < 0 || index >= selection->recordCount)
        return false;
    DrawingEntity* entity = selection->Record(index).entity;
    // A duplicate is turned down without Refuse, so the page stays active and keeps what it has.
    if (HasEntity(entity))
        return false;
    return AddEntity(entity);
}

bool EditPage::AcceptsOwnedEntity(SelectionSet* selection, int32_t index) {
    if (!mActive)
        return false;
    DrawingEntity* entity = ObjectInfoDialog::GetSelectedEntity(selection, index);
    if (!entity || HasEntity(entity))
        return false;
    return AddEntity(entity);
}

// The base answer turns down any entity and switches the page off; a page that edits entities has
// to supply its own version.
bool EditPage::AddEntity(DrawingEntity*) {
    return Refuse();
}

// One unsuitable entity empties the whole page, and it takes no more until Reset sets mActive
// again.
bool EditPage::Refuse() {
    mActive = 0;
    mEntities.clear();
    mTaken.clear();
    return false;
}

bool EditPage::CanApply() {
    if (mFlags & kPageSkipLockTest)
        return true;
    // A single locked entity blocks the change for all of them.
    for (DrawingEntity* entity : mEntities)
        if (IsLockedByLink(entity, false))
            return false;
    return true;
}

// Stops at the first failure; entities earlier in the list have been rebuilt by then.
bool EditPage::RegenerateEntities() {
    for (DrawingEntity* entity : mEntities) {
        if (entity->Kind() == kSolidKind) {
            DrawingEntity* solid = entity;
            if (solid->attributes.subtype == kResultSolidSubtype) {
                // A result solid is rebuilt through the history it is the result of.
                DrawingEntity* source = nullptr;
                if (!FindLinkedFrom(solid->links, kResultLinkKind, 1, &source) || !source)
                    return false;
                solid = source;
            }
            // Dependents are marked before the rebuild, and for a result solid the mark goes to
            // its source, not to the solid on the page.
            MarkDependentsDirty(1, solid, 1);
            if (!RegenerateSolidHistory(solid, 1))
                return false;
            continue;
        }
        bool pickable = entity->IsPickable(false);
        if (pickable)
            entity->Display(0);
        if (!entity->Regenerate())
            return false;
        if (pickable)
            entity->Display(1);
    }
    return true;
}

bool EditPage::PlaceInTab(IntRect& rect) {
    if (!mOwner || !mOwner->GetPageRect(rect))
        return false;
    // Width and height are taken before left and top are overwritten. A page rectangle of 10, 30,
    // 310, 230 becomes 0, 6, 300, 200.
    rect.right -= rect.left;
    rect.bottom -= rect.top;
    rect.left = 0;
    rect.top = 6;
    return true;
}

// Also drops the edit pointers, so they are assigned after Init; Clear keeps them for the next
// selection.
void PointFieldGroup::Init(int16_t raw) {
    rawUnits = raw;
    point = Vec3{};
    xEdit = yEdit = zEdit = nullptr;
    Clear();
}

void PointFieldGroup::Clear() {
    point = Vec3{};
    count = 0;
    xDiffers = yDiffers = zDiffers = 0;
}

// The first point is the reference and is never replaced. After (1, 2, 0) and (1, 5, 0) only
// yDiffers is set, and it stays set until Clear.
void PointFieldGroup::Add(const Vec3& p) {
    if (count++ == 0) {
        point = p;
        return;
    }
    if (!xDiffers && RealsDiffer(point.x, p.x))
        xDiffers = 1;
    if (!yDiffers && RealsDiffer(point.y, p.y))
        yDiffers = 1;
    if (!zDiffers && RealsDiffer(point.z, p.z))
        zDiffers = 1;
}

// Converts point in place, so it runs once per gathered set; a second call without Clear or Read
// in between would convert again.
bool PointFieldGroup::Show() {
    if (!rawUnits)
        PointInchesToUnit(point, point, GetDrawingUnit());
    struct Field {
        DialogControl* edit;
        int32_t differs;
        double& value;
    } fields[] = {{xEdit, xDiffers, point.x}, {yEdit, yDiffers, point.y}, {zEdit, zDiffers, point.z}};
    bool any = false;
    for (Field& field : fields) {
        if (!field.edit)
            continue;
        any = true;
        if (field.differs) {
            field.edit->SetTextMarked(u"");
            // The reference writes the marker into point itself. Read then compares a typed number
            // with the marker, not with the first entity's coordinate.
            field.value = kBlankCoordinate;
        } else {
            field.edit->SetDouble(field.value, -99, -99, -99);
        }
    }
    return any;
}

bool PointFieldGroup::ShowFields(DialogBase* dialog, bool show, int32_t labelX, int32_t labelY,
                                 int32_t labelZ) {
    // With no point added the edits and labels stay hidden whatever show says; a label id of 0
    // means there is none.
    bool visible = show && count > 0;
    for (DialogControl* edit : {xEdit, yEdit, zEdit})
        if (edit)
            edit->SetVisible(visible);
    if (dialog)
        for (int32_t label : {labelX, labelY, labelZ})
            if (label)
                dialog->ShowControl(label, visible);
    return visible;
}

// A skip flag of 1 means the coordinate was not changed. Its value in out may then be the
// converted blank marker, so callers must test the flags first.
bool PointFieldGroup::Read(Vec3* out, int32_t* skipX, int32_t* skipY, int32_t* skipZ) {
    *skipX = *skipY = *skipZ = 1;
    double value = 0;
    if (xEdit && ReadChangedNumber(xEdit, point.x, &value)) {
        point.x = value;
        *skipX = 0;
    }
    if (yEdit && ReadChangedNumber(yEdit, point.y, &value)) {
        point.y = value;
        *skipY = 0;
    }
    if (zEdit && ReadChangedNumber(zEdit, point.z, &value)) {
        point.z = value;
        *skipZ = 0;
    }
    if (!rawUnits)
        PointUnitToInches(point, point, GetDrawingUnit());
    *out = point;
    return !(*skipX && *skipY && *skipZ);
}

// Uses the same format arguments as PointFieldGroup::Show; the comparison depends on reproducing
// the text as it was displayed.
bool ReadChangedNumber(DialogControl* edit, double stored, double* out) {
    return ReadChanged(
        edit, stored, out, kRealTolerance, [](EditBox* box, double v) { box->SetDouble(v, -99, -99, -99); },
        [](EditBox* box, double* v) { return box->GetDouble(v); });
}

bool ReadChangedAngle(DialogControl* edit, double stored, double* out) {
    return ReadChanged(
        edit, stored, out, kCoarseTolerance, [](EditBox* box, double v) { box->SetAngle(v, 6); },
        [](EditBox* box, double* v) { return box->GetAngle(v, 0, 0, 0); });
}
