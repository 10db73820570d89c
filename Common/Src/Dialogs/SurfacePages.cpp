// The plane, revolve, sweep, pipe, tangent, tangent-factor, draft, construction, blend and offset pages
// of surfaces.
#include "Dialogs/SurfacePages.h"

#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"

#include <cmath>
#include <initializer_list>

namespace {

// Edits the geometry and options of planes and surfaces, with one page class for each group of
// subtypes. AddEntity checks the kind and subtype, feeds the stored values to the page's fields
// and appends the entity; ShowValues displays them, and Apply writes what changed back to the
// listed entities. Input that can be refused is tested before the first write, so a refusal leaves
// the whole selection as it was. Lengths are kept in inches and converted at the fields. Undo is
// recorded before an entity is written and its dependents are marked dirty afterwards, while the
// construction page acts on a linked entity instead of the surface.
constexpr int kPlaneKind = 2;
constexpr int kPlaneSubtype = 10;
constexpr int kSurfacePageKind = 15;
constexpr int kConstructionLinkKind = 18;
constexpr double kSweepDirectionTolerance = 1e-6;
constexpr double kSmallestBlend = 1e-6;
constexpr uint32_t kSurfaceRefusedCaption = 2388;
constexpr uint32_t kDraftLengthRefused = 2505;
constexpr uint32_t kBlendSizeRefused = 2507;
constexpr uint32_t kZeroDirectionRefused = 5971;

// Matches the subtype against the list a page accepts. The result is also null when the subtype
// matches but the object is not a SurfaceEntity, so callers need only the one null test.
SurfaceEntity* SurfaceOf(DrawingEntity* entity, std::initializer_list<int> subtypes) {
    if (!entity || entity->Kind() != kSurfacePageKind)
        return nullptr;
    for (int subtype : subtypes)
        if (entity->attributes.subtype == subtype)
            return dynamic_cast<SurfaceEntity*>(entity);
    return nullptr;
}

// Does no check of its own. It is valid only for entities that came through SurfaceOf in
// AddEntity, which is what mEntities holds on the pages that use it.
SurfaceEntity* AsSurface(DrawingEntity* entity) {
    return static_cast<SurfaceEntity*>(entity);
}

void RefuseSurfaceValue(ObjectInfoDialog* owner, uint32_t text) {
    if (owner)
        owner->MessageBox(1, StringRef(text).GetText(), StringRef(kSurfaceRefusedCaption).GetText());
}

// A refusal that names the vector typed.
void RefuseVector(ObjectInfoDialog* owner, uint32_t text, const Vec3& typed) {
    if (!owner)
        return;
    String shown, message;
    // The %g format keeps a tiny component visible: 0.0000001 is shown as 1e-07 rather than as 0.
    // The three numbers become one string, so the message text needs a single string placeholder.
    shown.Format(u"%g, %g, %g", typed.x, typed.y, typed.z);
    message.Format(StringRef(text).GetText(), shown.Text());
    owner->MessageBox(1, message.Text(), StringRef(kSurfaceRefusedCaption).GetText());
}

struct PointRow {
    uint32_t label;
    int32_t labelId;
    IntRect labelRect;
    int32_t editId;
    IntRect editRect;
};

// Three label and edit rows read and shown by the group.
void AddPointRows(EditPage& page, ObjectInfoDialog* dialog, PointFieldGroup& group, int16_t raw,
                  const PointRow (&rows)[3]) {
    // The callers pass raw as 0 for positions and 1 for normals and directions.
    group.Init(raw);
    // These point at the group's own edit members, so the loop hands each new edit straight to the
    // group. The rows must therefore come in the order X, Y, Z.
    DialogControl** edits[3] = {&group.xEdit, &group.yEdit, &group.zEdit};
    for (int i = 0; i < 3; ++i) {
        AddPageLabel(page, dialog, rows[i].labelId, rows[i].labelRect, rows[i].label);
        *edits[i] = AddPageEdit(page, dialog, rows[i].editId, rows[i].editRect, -1);
    }
}

MultiValueCheckBox* AddPageBox(EditPage& page, ObjectInfoDialog* dialog, int32_t id, uint32_t text,
                               const IntRect& rect) {
    auto* box = new MultiValueCheckBox(dialog, id, 0, StringRef(text).GetText(), rect);
    // Its clicks go on to the page, which leaves them to the box.
    box->SetKeepUnhandled(true);
    page.AddControl(box, false);
    return box;
}

// Tests the length and not the components, so a vector with one nonzero component such as (0, 0,
// 1) passes and (0, 0, 0) fails.
bool HasLength(const Vec3& v) {
    return !IsZeroReal(v.Length());
}

} // namespace

// --- Planes ---

SurfacePlnEditPage::SurfacePlnEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kSurfacePlnPageCode, title, flags) {
    AddPointRows(*this, dialog, mOrigin, 0,
                 {{2499, -1, {8, 9, 62, 22}, 700, {68, 6, 194, 29}},
                  {135, -1, {8, 34, 62, 46}, 701, {68, 30, 194, 53}},
                  {136, -1, {8, 56, 62, 69}, 702, {68, 53, 194, 76}}});
    AddPointRows(*this, dialog, mNormal, 1,
                 {{2231, -1, {2, 93, 62, 106}, 703, {68, 90, 194, 113}},
                  {151, -1, {2, 116, 62, 129}, 704, {68, 113, 194, 136}},
                  {152, -1, {2, 139, 62, 152}, 705, {68, 136, 194, 158}}});
}

void SurfacePlnEditPage::Reset() {
    EditPage::Reset();
    mOrigin.Clear();
    mNormal.Clear();
}

// Takes infinite planes, which have their own kind and class, so SurfaceOf cannot be used here.
bool SurfacePlnEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    auto* plane = entity->Kind() == kPlaneKind && entity->attributes.subtype == kPlaneSubtype
                      ? dynamic_cast<InfinitePlaneEntity*>(entity)
                      : nullptr;
    if (!plane)
        return Refuse();
    // A plane without points contributes the zero point to the origin fields. Apply then skips its
    // origin, since there is no point to write.
    mOrigin.Add(plane->pointCount > 0 ? plane->points[0] : Vec3{});
    mNormal.Add(plane->normal);
    AppendEntity(entity);
    return mActive != 0;
}

bool SurfacePlnEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    // Both groups are shown before the results are combined; joining the calls with && would leave
    // the normal unshown whenever the origin failed.
    const bool origin = mOrigin.Show();
    const bool normal = mNormal.Show();
    return origin && normal;
}

void SurfacePlnEditPage::Apply() {
    ChangedPoint origin, normal;
    origin.ReadFrom(mOrigin);
    normal.ReadFrom(mNormal);
    if (!origin.any && !normal.any)
        return;
    // A normal without a direction is refused before any plane is touched.
    if (normal.any)
        for (DrawingEntity* entity : mEntities) {
            const Vec3 typed = normal.Over(static_cast<InfinitePlaneEntity*>(entity)->normal);
            if (!HasLength(typed)) {
                RefuseVector(mOwner, kPlaneNormalRefused, typed);
                return;
            }
        }
    for (DrawingEntity* entity : mEntities) {
        auto* plane = static_cast<InfinitePlaneEntity*>(entity);
        plane->RecordUndo(7, 0);
        if (origin.any && plane->pointCount > 0)
            plane->points[0] = origin.Over(plane->points[0]);
        // Stored at unit length, so a typed (0, 0, 5) becomes (0, 0, 1). The division is possible
        // because the loop above has ruled out a zero length.
        if (normal.any)
            plane->normal = UnitVector(normal.Over(plane->normal));
        MarkDependentsDirty(1, plane, 1);
    }
}

// --- Revolved surfaces ---

SurfaceRevEditPage::SurfaceRevEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kSurfaceRevPageCode, title, flags) {
    AddPageLabel(*this, dialog, -1, {4, 4, 59, 17}, 2500);
    mAngleEdit = AddPageEdit(*this, dialog, 750, {65, 1, 194, 24}, 0);
    // The axis labels have ids of their own, unlike the angle label with -1, so that Show can
    // address and hide them.
    AddPointRows(*this, dialog, mAxisStart, 0,
                 {{2363, 757, {14, 35, 59, 48}, 751, {65, 32, 194, 55}},
                  {135, 758, {14, 59, 59, 72}, 752, {65, 56, 194, 79}},
                  {136, 759, {14, 84, 59, 97}, 753, {65, 81, 194, 103}}});
    AddPointRows(*this, dialog, mAxisEnd, 0,
                 {{2364, 760, {14, 115, 59, 128}, 754, {65, 111, 194, 134}},
                  {135, 761, {14, 139, 59, 152}, 755, {65, 136, 194, 158}},
                  {136, 762, {14, 163, 59, 176}, 756, {65, 160, 194, 183}}});
}

void SurfaceRevEditPage::Reset() {
    EditPage::Reset();
    mAngleDiffers = 0;
    mAxisShown = 0;
    mAxisStart.Clear();
    mAxisEnd.Clear();
}

// The angle is common to both subtypes, but the axis is shown only if each selected surface is of
// subtype 12 and has at least two points. One surface without an axis clears mAxisShown, and later
// surfaces cannot set it again.
bool SurfaceRevEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SurfaceEntity* surface = SurfaceOf(entity, {12, 24});
    if (!surface)
        return Refuse();
    const bool withAxis = surface->attributes.subtype == 12 && surface->pointCount >= 2;
    if (mEntities.empty()) {
        mAngle = surface->paramValues[0];
        mAxisShown = withAxis ? 1 : 0;
    } else {
        // Once a difference is found the comparison stops; mAngle stays the angle of the first
        // surface.
        if (!mAngleDiffers && RealsDiffer(mAngle, surface->paramValues[0]))
            mAngleDiffers = 1;
        if (!withAxis)
            mAxisShown = 0;
    }
    // Tested after the update above, so the points are read only from a surface known to have both
    // of them.
    if (mAxisShown) {
        mAxisStart.Add(surface->points[0]);
        mAxisEnd.Add(surface->points[1]);
    }
    AppendEntity(entity);
    return mActive != 0;
}

bool SurfaceRevEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    ShowPageAngle(mAngleEdit, mAngleDiffers, mAngle);
    if (!mAxisShown)
        return true;
    // Both ends are shown before their results are joined, so a failure of the first does not skip
    // the second.
    const bool start = mAxisStart.Show();
    const bool end = mAxisEnd.Show();
    return start && end;
}

// Hides the axis fields when the selection has no common axis. This has to follow the base call,
// which acts on the page's controls as a whole and would otherwise have the last word.
void SurfaceRevEditPage::Show(bool show, bool focus) {
    EditPage::Show(show, focus);
    if (show && !mAxisShown && mOwner) {
        mAxisStart.ShowFields(mOwner, false, 757, 758, 759);
        mAxisEnd.ShowFields(mOwner, false, 760, 761, 762);
    }
}

void SurfaceRevEditPage::Apply() {
    double angle = 0;
    const bool angleChanged = ReadChangedAngle(mAngleEdit, mAngle, &angle);
    ChangedPoint start, end;
    // A selection that shows no axis never moves one, whatever its hidden edits hold.
    if (mAxisShown) {
        start.ReadFrom(mAxisStart);
        end.ReadFrom(mAxisEnd);
    }
    if (!angleChanged && !start.any && !end.any)
        return;
    for (DrawingEntity* entity : mEntities) {
        SurfaceEntity* surface = AsSurface(entity);
        surface->RecordUndo(7, 0);
        // Dependents are marked once before the surface changes and once more after it, so the
        // marking covers both its old and its new state.
        MarkDependentsDirty(1, surface, 1);
        if (angleChanged)
            surface->paramValues[0] = angle;
        // Both points go through Over even if only one was edited or only the angle changed; an
        // end without typed components keeps its coordinates.
        if (mAxisShown && surface->pointCount >= 2) {
            surface->points[0] = start.Over(surface->points[0]);
            surface->points[1] = end.Over(surface->points[1]);
        }
        MarkDependentsDirty(1, surface, 1);
    }
    if (angleChanged)
        mAngle = angle;
}

// --- Swept surfaces ---

SurfaceSwpEditPage::SurfaceSwpEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kSurfaceSwpPageCode, title, flags) {
    AddPageLabel(*this, dialog, -1, {4, 4, 59, 17}, 236);
    mLength = AddPageNumber(*this, dialog, 800, {65, 1, 194, 24}, -1);
    AddPointRows(*this, dialog, mDirection, 1,
                 {{2501, -1, {1, 35, 59, 48}, 801, {65, 32, 194, 55}},
                  {151, -1, {14, 59, 59, 72}, 802, {65, 56, 194, 79}},
                  {152, -1, {14, 84, 59, 97}, 803, {65, 81, 194, 103}}});
}

void SurfaceSwpEditPage::Reset() {
    EditPage::Reset();
    mDirection.Clear();
}

bool SurfaceSwpEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SurfaceEntity* surface = SurfaceOf(entity, {28});
    if (!surface)
        return Refuse();
    // The stored length is in inches, and the field holds it in the display unit. Apply makes the
    // reverse conversion before it compares or writes.
    mLength->AddValue(InchesToUnit(surface->paramValues[0], -1));
    // The direction is shown at unit length whatever the length of the stored axis.
    mDirection.Add(UnitVector(surface->xAxis));
    AppendEntity(entity);
    return mActive != 0;
}

bool SurfaceSwpEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    return mDirection.Show();
}

// Length and direction are written independently, and a surface is marked dirty only if one of
// them really changed. A zero direction on any surface stops the edit before the first undo
// record.
void SurfaceSwpEditPage::Apply() {
    double typed = 0;
    const bool lengthChanged = mLength->GetValue(&typed);
    // Converted even when no length was typed; the result is then unused, because each use is
    // guarded by lengthChanged.
    const double length = UnitToInches(typed, -1);
    ChangedPoint direction;
    direction.ReadFrom(mDirection);
    if (!lengthChanged && !direction.any)
        return;
    if (direction.any)
        for (DrawingEntity* entity : mEntities) {
            const Vec3 d = direction.Over(AsSurface(entity)->xAxis);
            if (!HasLength(d)) {
                RefuseVector(mOwner, kZeroDirectionRefused, d);
                return;
            }
        }
    for (DrawingEntity* entity : mEntities) {
        SurfaceEntity* surface = AsSurface(entity);
        surface->RecordUndo(7, 0);
        bool written = false;
        // A surface that already has this length is not written, which matters when a mixed
        // selection is given the length some of it already has.
        if (lengthChanged && RealsDiffer(surface->paramValues[0], length)) {
            surface->paramValues[0] = length;
            written = true;
        }
        if (direction.any) {
            const Vec3 d = direction.Over(surface->xAxis);
            // The difference is taken before the vector is brought to unit length. With a stored
            // (0, 0, 1), a typed Z of 2 gives a delta of 1 and counts as a change although the
            // unit vector is again (0, 0, 1); a typed X of 0.0000005 is below the tolerance and is
            // dropped.
            const Vec3 delta = d - surface->xAxis;
            if (std::fabs(delta.x) >= kSweepDirectionTolerance ||
                std::fabs(delta.y) >= kSweepDirectionTolerance ||
                std::fabs(delta.z) >= kSweepDirectionTolerance) {
                surface->xAxis = UnitVector(d);
                written = true;
            }
        }
        if (written)
            MarkDependentsDirty(1, surface, 1);
    }
    // Left until the surfaces are written; the refusal of a zero direction returns without making
    // this call.
    mLength->GetChangedValue(&typed);
}

// --- Pipe surfaces ---

SurfacePipeEditPage::SurfacePipeEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kSurfacePipePageCode, title, flags) {
    AddPageLabel(*this, dialog, -1, {4, 4, 59, 17}, 378);
    mEdit = AddPageEdit(*this, dialog, 850, {65, 1, 194, 24}, -1);
}

void SurfacePipeEditPage::Reset() {
    EditPage::Reset();
    mDiameterDiffers = 0;
}

bool SurfacePipeEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SurfaceEntity* surface = SurfaceOf(entity, {20, 32});
    if (!surface)
        return Refuse();
    // The surface stores a radius and the page works with the diameter: a stored 1.5 is handled as
    // 3. Apply halves the typed value on the way back.
    const double diameter = 2 * surface->paramValues[0];
    if (mEntities.empty())
        mDiameter = diameter;
    else if (!mDiameterDiffers && RealsDiffer(mDiameter, diameter))
        mDiameterDiffers = 1;
    AppendEntity(entity);
    return mActive != 0;
}

bool SurfacePipeEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    ShowPageLength(mEdit, mDiameterDiffers, mDiameter);
    return true;
}

void SurfacePipeEditPage::Apply() {
    double inches = 0;
    if (!ReadPageLength(mEdit, mDiameter, &inches))
        return;
    for (DrawingEntity* entity : mEntities) {
        SurfaceEntity* surface = AsSurface(entity);
        surface->RecordUndo(7, 0);
        surface->paramValues[0] = inches * 0.5;
        MarkDependentsDirty(1, surface, 1);
    }
    mDiameter = InchesToUnit(inches, -1);
    // The surfaces now share one diameter, so the selection is no longer mixed.
    mDiameterDiffers = 0;
}

// --- Tangent surfaces ---

SurfaceTangentEditPage::SurfaceTangentEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kSurfaceTangentPageCode, title, flags) {
    AddControl(new GroupBox(dialog, -1, 0, IntRect{0, 2, 194, 66}, StringRef(2502).GetText()), false);
    AddPageLabel(*this, dialog, -1, {4, 21, 52, 34}, 1503);
    mFactors[0] = AddPageNumber(*this, dialog, 2800, {56, 18, 188, 41}, 0);
    mBoxes[0] = AddPageBox(*this, dialog, 2801, 2503, {24, 46, 190, 62});
    AddControl(new GroupBox(dialog, -1, 0, IntRect{0, 77, 194, 141}, StringRef(2504).GetText()), false);
    AddPageLabel(*this, dialog, -1, {4, 96, 52, 109}, 1503);
    mFactors[1] = AddPageNumber(*this, dialog, 2802, {56, 93, 188, 116}, 0);
    mBoxes[1] = AddPageBox(*this, dialog, 2803, 2503, {24, 121, 190, 137});
    mBoxes[2] = AddPageBox(*this, dialog, 2804, 4700, {24, 146, 190, 162});
    mBoxes[3] = AddPageBox(*this, dialog, 2805, 2120, {24, 171, 190, 187});
}

bool SurfaceTangentEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SurfaceEntity* surface = SurfaceOf(entity, {25});
    if (!surface)
        return Refuse();
    mFactors[0]->AddValue(surface->paramValues[0]);
    mFactors[1]->AddValue(surface->paramValues[1]);
    // The two tangency boxes are inverted: a stored 0 shows as checked and any other value as
    // unchecked. The two boxes below them are direct, with nonzero shown as checked.
    mBoxes[0]->AddValue(surface->optionA == 0 ? 1 : 0);
    mBoxes[1]->AddValue(surface->optionB == 0 ? 1 : 0);
    mBoxes[2]->AddValue(surface->constructionValue != 0 ? 1 : 0);
    mBoxes[3]->AddValue(surface->bodyIndex != 0 ? 1 : 0);
    AppendEntity(entity);
    return mActive != 0;
}

// Nothing here can be refused, so GetChangedValue serves as the only read of the factors, without
// the separate GetValue used on pages that validate.
void SurfaceTangentEditPage::Apply() {
    double factors[2] = {0, 0};
    bool factorChanged[2] = {false, false};
    for (int i = 0; i < 2; ++i)
        factorChanged[i] = mFactors[i]->GetChangedValue(&factors[i]);
    int16_t boxes[4] = {0, 0, 0, 0};
    bool boxChanged[4] = {false, false, false, false};
    bool any = factorChanged[0] || factorChanged[1];
    for (int i = 0; i < 4; ++i) {
        // Called as a statement of its own so that each box is read. Inside the || it would be
        // skipped as soon as one change had been found.
        boxChanged[i] = mBoxes[i]->GetChanged(&boxes[i]);
        any = any || boxChanged[i];
    }
    if (!any)
        return;
    for (DrawingEntity* entity : mEntities) {
        SurfaceEntity* surface = AsSurface(entity);
        surface->RecordUndo(7, 0);
        for (int i = 0; i < 2; ++i)
            if (factorChanged[i])
                surface->paramValues[i] = factors[i];
        // A checked tangency box is the stored 0.
        if (boxChanged[0])
            surface->optionA = boxes[0] != 0 ? 0 : 1;
        if (boxChanged[1])
            surface->optionB = boxes[1] != 0 ? 0 : 1;
        if (boxChanged[2])
            surface->constructionValue = boxes[2] != 0 ? 1 : 0;
        if (boxChanged[3])
            surface->bodyIndex = boxes[3] != 0 ? 1 : 0;
        MarkDependentsDirty(1, surface, 1);
    }
}

// --- Tangent factors of subtype 64 ---

TangentFactorsEditPage::TangentFactorsEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kTangentFactorsPageCode, title, flags) {
    AddPageLabel(*this, dialog, -1, {4, 21, 52, 34}, 1503);
    mFactors[0] = AddPageNumber(*this, dialog, 4175, {56, 18, 188, 41}, 0);
    AddPageLabel(*this, dialog, -1, {4, 96, 52, 109}, 1503);
    mFactors[1] = AddPageNumber(*this, dialog, 4176, {56, 93, 188, 116}, 0);
}

// The two factors sit in the same parameter slots as on the tangent page, but this subtype has no
// option boxes.
bool TangentFactorsEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SurfaceEntity* surface = SurfaceOf(entity, {64});
    if (!surface)
        return Refuse();
    mFactors[0]->AddValue(surface->paramValues[0]);
    mFactors[1]->AddValue(surface->paramValues[1]);
    AppendEntity(entity);
    return mActive != 0;
}

void TangentFactorsEditPage::Apply() {
    double factors[2] = {0, 0};
    bool changed[2] = {false, false};
    for (int i = 0; i < 2; ++i)
        changed[i] = mFactors[i]->GetChangedValue(&factors[i]);
    if (!changed[0] && !changed[1])
        return;
    for (DrawingEntity* entity : mEntities) {
        SurfaceEntity* surface = AsSurface(entity);
        surface->RecordUndo(7, 0);
        // Each factor is tested separately, so editing one leaves differing values of the other
        // untouched on each surface.
        for (int i = 0; i < 2; ++i)
            if (changed[i])
                surface->paramValues[i] = factors[i];
        MarkDependentsDirty(1, surface, 1);
    }
}

// --- Draft surfaces ---

SurfaceDraftEditPage::SurfaceDraftEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kSurfaceDraftPageCode, title, flags) {
    AddPageLabel(*this, dialog, -1, {4, 4, 59, 17}, 623);
    mAngle = AddPageNumber(*this, dialog, 2350, {65, 1, 194, 24}, 0, true);
    AddPageLabel(*this, dialog, -1, {4, 33, 59, 46}, 303);
    mLength = AddPageNumber(*this, dialog, 2351, {65, 30, 194, 53}, -1);
}

bool SurfaceDraftEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SurfaceEntity* surface = SurfaceOf(entity, {27});
    if (!surface)
        return Refuse();
    // The angle is in parameter 2 and the length in parameter 0, the reverse of the order of the
    // fields. Only the length is converted between units.
    mAngle->AddValue(surface->paramValues[2]);
    mLength->AddValue(InchesToUnit(surface->paramValues[0], -1));
    AppendEntity(entity);
    return mActive != 0;
}

// GetValue reads both fields first, and GetChangedValue is called only after the surfaces are
// written, so a refused length returns before that second step and also holds back a typed angle.
void SurfaceDraftEditPage::Apply() {
    double angle = 0, typed = 0;
    const bool angleChanged = mAngle->GetValue(&angle);
    const bool lengthChanged = mLength->GetValue(&typed);
    if (!angleChanged && !lengthChanged)
        return;
    // Only a typed zero is refused; a negative length passes. The test applies to the number in
    // the display unit, before conversion.
    if (lengthChanged && IsZeroReal(typed)) {
        RefuseSurfaceValue(mOwner, kDraftLengthRefused);
        return;
    }
    const double length = UnitToInches(typed, -1);
    for (DrawingEntity* entity : mEntities) {
        SurfaceEntity* surface = AsSurface(entity);
        surface->RecordUndo(7, 0);
        if (angleChanged)
            surface->paramValues[2] = angle;
        if (lengthChanged)
            surface->paramValues[0] = length;
        MarkDependentsDirty(1, surface, 1);
    }
    mAngle->GetChangedValue(&angle);
    mLength->GetChangedValue(&typed);
}

// --- Surfaces made from a construction entity ---

SurfacePolycEditPage::SurfacePolycEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kSurfacePolycPageCode, title, flags) {
    mFree = AddPageBox(*this, dialog, 2400, 2506, {4, 4, 194, 17});
}

// Finds the construction entity by its position among the links of one kind: the fifth for subtype
// 59, the third for the others. Links of other kinds are not counted, so with kinds 18, 7, 18, 18
// the third match is the fourth link. Too few matches give null.
DrawingEntity* SurfacePolycEditPage::ConstructionEntity(const SurfaceEntity* surface) {
    const int wanted = surface->attributes.subtype == 59 ? 5 : 3;
    int seen = 0;
    // The order of the link list matters here: adding or moving a link of this kind ahead of the
    // wanted one changes which entity is found.
    for (const EntityLink* link = surface->links; link; link = link->next)
        if (link->kind == kConstructionLinkKind && ++seen == wanted)
            return link->other;
    return nullptr;
}

bool SurfacePolycEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SurfaceEntity* surface = SurfaceOf(entity, {15, 26, 56, 59, 65});
    if (!surface)
        return Refuse();
    const DrawingEntity* construction = ConstructionEntity(surface);
    // The box is checked when the construction entity has an ownerState of 0. A surface without
    // such an entity counts as unchecked.
    mFree->AddValue(construction && construction->attributes.ownerState == 0 ? 1 : 0);
    AppendEntity(entity);
    return mActive != 0;
}

// Works on the construction entities and leaves the surfaces themselves unwritten and unmarked.
// Surfaces without one are skipped, while the rest of the selection is still handled.
void SurfacePolycEditPage::Apply() {
    int16_t free = 0;
    if (!mFree->GetChanged(&free))
        return;
    constexpr int kMadeFree = 5, kMadeOwned = 2, kDrawn = 1, kErase = 4;
    for (DrawingEntity* entity : mEntities) {
        DrawingEntity* construction = ConstructionEntity(AsSurface(entity));
        if (!construction)
            continue;
        // The new state goes to RecordUndo as a code, 5 for free and 2 for owned. The display
        // follows it: a freed entity is drawn and an owned one is erased.
        construction->RecordUndo(6, free ? kMadeFree : kMadeOwned);
        construction->Display(free ? kDrawn : kErase);
    }
}

// --- Blend and offset surfaces ---

SurfaceLengthEditPage::SurfaceLengthEditPage(ObjectInfoDialog* dialog, int32_t typeCode,
                                             const char16_t* title, int32_t flags, int subtype,
                                             uint32_t label, int32_t editId)
    : EditPage(dialog, typeCode, title, flags), mSubtype(subtype) {
    AddPageLabel(*this, dialog, -1, {4, 21, 52, 34}, label);
    mEdit = AddPageNumber(*this, dialog, editId, {56, 18, 188, 41}, -1);
}

bool SurfaceLengthEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    // The subtype comes from the derived page's constructor, so each page accepts exactly one.
    SurfaceEntity* surface = SurfaceOf(entity, {mSubtype});
    if (!surface)
        return Refuse();
    mEdit->AddValue(InchesToUnit(surface->paramValues[0], -1));
    AppendEntity(entity);
    return mActive != 0;
}

bool SurfaceLengthEditPage::ShowValues() {
    return mEdit && EditPage::ShowValues();
}

// Expects inches, so callers convert the typed value first. It writes to each listed surface
// without comparing, and any refusal has to happen before the call.
void SurfaceLengthEditPage::WriteLength(double inches) {
    for (DrawingEntity* entity : mEntities) {
        SurfaceEntity* surface = AsSurface(entity);
        surface->RecordUndo(7, 0);
        surface->paramValues[0] = inches;
        MarkDependentsDirty(1, surface, 1);
    }
}

// The last three arguments are the subtype, the label text and the edit id.
SurfaceBlendEditPage::SurfaceBlendEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SurfaceLengthEditPage(dialog, kSurfaceBlendPageCode, title, flags, 30, 67, 3000) {}

// Zero, negative and tiny sizes are refused, with the limit applied in the display unit. Since
// typed starts at 0, a blank mixed field could look like a zero size; the IsMixed test keeps it
// from being refused.
void SurfaceBlendEditPage::Apply() {
    double typed = 0;
    const bool changed = mEdit->GetValue(&typed);
    // The size the field holds is judged, typed or not; a blank field of differing sizes holds none.
    if ((changed || !mEdit->IsMixed()) && typed < kSmallestBlend) {
        RefuseSurfaceValue(mOwner, kBlendSizeRefused);
        return;
    }
    if (!changed)
        return;
    WriteLength(UnitToInches(typed, -1));
    // Reached only after a successful write, so a refused size never gets this far.
    mEdit->GetChangedValue(&typed);
}

SurfaceOffsetEditPage::SurfaceOffsetEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SurfaceLengthEditPage(dialog, kSurfaceOffsetPageCode, title, flags, 223, 222, 3600) {}

// Has no lower limit, so a negative offset is written as typed. With no refusal between reading
// and writing, one call to GetChangedValue is enough.
void SurfaceOffsetEditPage::Apply() {
    double typed = 0;
    if (!mEdit->GetChangedValue(&typed))
        return;
    WriteLength(UnitToInches(typed, -1));
}
