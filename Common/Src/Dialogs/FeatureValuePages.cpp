// The ellipsoid, offset-face, bend, stitch, swept-wall, sketch, trim, stretch and assembly pages.
#include "Dialogs/FeatureValuePages.h"

#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/DrawingEntity.h"
#include "Model/Regeneration.h"
#include "Solids/AssemblyConstraint.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"

namespace {

// Subtype numbers are only tested together with the kind: 52 is a stretch on kind 4, while 75 is
// its counterpart on kind 15. A subtype match alone proves nothing about the class behind the
// entity.
constexpr int kValuePageSolidKind = 4;
constexpr int kValuePageSurfaceKind = 15;
constexpr int32_t kStitchLabelHeight = 13;
constexpr int32_t kStitchEditWidth = 50;
constexpr int32_t kStitchEditHeight = 21;
constexpr int32_t kStitchRowStep = 21;
// Measured from the right edge of the area, so it covers the 50 wide edit plus a gap of 6 between
// label and edit.
constexpr int32_t kStitchLabelGap = 56;
// Applied to each direction component separately when a typed direction is compared with the
// wall's own, so a difference of 4e-7 in x alone writes nothing.
constexpr double kWallDirectionTolerance = 1e-6;

// Null has three causes: no entity, another kind or subtype, or an object that is not a
// SolidEntity. Callers treat them alike, mostly by refusing the entity.
SolidEntity* ValuePageSolid(DrawingEntity* entity, int subtype) {
    if (!entity || entity->Kind() != kValuePageSolidKind || entity->attributes.subtype != subtype)
        return nullptr;
    return dynamic_cast<SolidEntity*>(entity);
}

// The edit's changed number, taken as the edit's own value; false when the user did not change it.
bool TakeChanged(NumberEdit* edit, double* value) {
    return edit->GetChangedValue(value);
}

} // namespace

// --- Ellipsoids ---

SolidEllipsoidEditPage::SolidEllipsoidEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidEditPage(dialog, kEllipsoidPageCode, title, flags) {
    mCentre.Init(0);
    const uint32_t centreLabels[3] = {2365, 135, 136};
    const IntRect centreLabelRects[3] = {{8, 9, 62, 22}, {8, 34, 62, 46}, {8, 56, 62, 69}};
    const IntRect centreEdits[3] = {{68, 6, 194, 29}, {68, 30, 194, 53}, {68, 53, 194, 76}};
    EditBox* centre[3] = {};
    for (int i = 0; i < 3; ++i) {
        AddPageLabel(*this, dialog, -1, centreLabelRects[i], centreLabels[i]);
        centre[i] = AddPageEdit(*this, dialog, 3750 + i, centreEdits[i], -1);
    }
    // The point group reads and shows through these three edits, so they have to be bound before
    // an entity is added or values are shown.
    mCentre.xEdit = centre[0];
    mCentre.yEdit = centre[1];
    mCentre.zEdit = centre[2];
    const IntRect axisLabels[3] = {{2, 93, 62, 106}, {2, 118, 62, 131}, {2, 143, 62, 156}};
    const IntRect axisEdits[3] = {{68, 90, 194, 113}, {68, 115, 194, 138}, {68, 140, 194, 163}};
    for (int i = 0; i < 3; ++i) {
        // Label strings and edit ids both run in axis order: index 2 gives string 2484 and edit
        // 3755. Keep the order, since the same index selects the semi-axis in AddEntity and Apply.
        AddPageLabel(*this, dialog, -1, axisLabels[i], 2482 + static_cast<uint32_t>(i));
        mAxisEdits[i] = AddPageEdit(*this, dialog, 3753 + i, axisEdits[i], -1);
    }
}

// AddEntity only ever raises the differ flags, so they must be lowered here; otherwise a new
// selection with equal axes would still count as mixed.
void SolidEllipsoidEditPage::Reset() {
    EditPage::Reset();
    mCentre.Clear();
    for (int16_t& differs : mDiffers)
        differs = 0;
}

// A null entity changes nothing and returns true while the page is active; an inactive page
// returns false. An accepted ellipsoid is merged axis by axis, then its centre is merged by the
// point group.
bool SolidEllipsoidEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    // Three neighbouring subtypes are accepted, which is why this does not go through
    // ValuePageSolid, a test for exactly one.
    SolidEntity* solid = entity->Kind() == kValuePageSolidKind && entity->attributes.subtype >= 163 &&
                                 entity->attributes.subtype <= 165
                             ? dynamic_cast<SolidEntity*>(entity)
                             : nullptr;
    if (!solid)
        return Refuse();
    double semiAxes[3] = {0, 0, 0};
    Vec3 centre;
    GetEllipsoidPlacement(solid, semiAxes, centre);
    for (int i = 0; i < 3; ++i) {
        // The page works with full lengths while the solid gives semi-axes, so a semi-axis of 2.5
        // becomes 5 here and Apply halves a typed length again.
        const double length = 2 * semiAxes[i];
        // The first ellipsoid sets the reference and later ones are compared with it. With lengths
        // 4, 4 and 6, the third raises the flag and the reference stays 4.
        if (mEntities.empty())
            mLengths[i] = length;
        else if (!mDiffers[i] && RealsDiffer(mLengths[i], length))
            mDiffers[i] = 1;
    }
    mCentre.Add(centre);
    // Appending has to come after the merge, because an empty mEntities is what identifies the
    // first ellipsoid above.
    AppendEntity(entity);
    return mActive != 0;
}

bool SolidEllipsoidEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    for (int i = 0; i < 3; ++i)
        ShowPageLength(mAxisEdits[i], mDiffers[i], mLengths[i]);
    return mCentre.Show();
}

// The edits are read completely before a solid is touched, so with nothing changed the method
// leaves without an undo record or a dirty mark. The changes are then laid over each solid's own
// placement.
void SolidEllipsoidEditPage::Apply() {
    ChangedPoint centre;
    centre.ReadFrom(mCentre);
    bool changed[3] = {false, false, false};
    double semiAxes[3] = {0, 0, 0};
    bool any = centre.any;
    for (int i = 0; i < 3; ++i) {
        double inches = 0;
        if (ReadPageLength(mAxisEdits[i], mLengths[i], &inches)) {
            semiAxes[i] = inches / 2;
            changed[i] = true;
            any = true;
        }
    }
    if (!any)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* solid = static_cast<SolidEntity*>(entity);
        // Recorded before the write, so that undo has the old placement to return to.
        solid->RecordUndo(7, 0);
        // SetEllipsoidFromValues takes the whole placement at once, so the solid's current values
        // are fetched first and only the changed ones replaced. Typing 10 for the first axis sets
        // own[0] to 5 and keeps the other two, even where the selected solids differ in them.
        double own[3] = {0, 0, 0};
        Vec3 ownCentre;
        GetEllipsoidPlacement(solid, own, ownCentre);
        for (int i = 0; i < 3; ++i)
            if (changed[i])
                own[i] = semiAxes[i];
        SetEllipsoidFromValues(solid, centre.any ? centre.Over(ownCentre) : ownCentre, own[0], own[1],
                               own[2]);
        MarkDependentsDirty(1, solid, 1);
    }
    // What was written is what the page shows from now on.
    for (int i = 0; i < 3; ++i)
        if (changed[i])
            mLengths[i] = InchesToUnit(2 * semiAxes[i], -1);
}

// --- Offset faces ---

SingleLengthEditPage::SingleLengthEditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title,
                                           int32_t flags, int32_t labelId, uint32_t label,
                                           const IntRect& labelRect, int32_t editId, const IntRect& editRect)
    : SolidEditPage(dialog, typeCode, title, flags) {
    AddPageLabel(*this, dialog, labelId, labelRect, label);
    mEdit = AddPageNumber(*this, dialog, editId, editRect, -1);
}

// LengthOf of the concrete page decides both whether the entity belongs here and which stored
// number is shown. A null pointer from it means the entity is refused, before the edit has taken a
// value.
bool SingleLengthEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    const double* length = LengthOf(entity);
    if (!length)
        return Refuse();
    // The first entity's length is shown; a later one that differs empties the edit.
    mEdit->AddValue(InchesToUnit(*length, -1));
    AppendEntity(entity);
    return mActive != 0;
}

// Writes the output only when it returns true, converted from the display unit to inches, the unit
// the solids store. Callers must return on false, as their own variable then still holds its
// initial 0.
bool SingleLengthEditPage::ReadTypedInches(double* inches) {
    double value = 0;
    if (!TakeChanged(mEdit, &value))
        return false;
    *inches = UnitToInches(value, -1);
    return true;
}

SolidOffsetFaceEditPage::SolidOffsetFaceEditPage(ObjectInfoDialog* dialog, const char16_t* title,
                                                 int32_t flags)
    : SingleLengthEditPage(dialog, kOffsetFacePageCode, title, flags, -1, 2453, {2, 4, 62, 17}, 3800,
                           {67, 1, 195, 24}) {}

// The pointer leads into the solid's own parameters and is not a copy, so it is valid only as long
// as the solid is.
double* SolidOffsetFaceEditPage::LengthOf(DrawingEntity* entity) const {
    SolidEntity* solid = ValuePageSolid(entity, 239);
    return solid ? &solid->paramValues[0] : nullptr;
}

// The new offset goes both into the solid's first parameter and, table by table, through
// SetDraftItemAngle. Changing just one of the two places would leave the other at the old offset.
void SolidOffsetFaceEditPage::Apply() {
    double inches = 0;
    if (!ReadTypedInches(&inches))
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* solid = static_cast<SolidEntity*>(entity);
        solid->RecordUndo(7, 0);
        solid->paramValues[0] = inches;
        // A solid without parameter tables gives a count of 0, so only its first parameter is
        // written. Despite the called function's name, the value handed over for each table key is
        // a length in inches.
        const int32_t count = solid->paramTables ? solid->paramTables->GetCount() : 0;
        for (int32_t i = 0; i < count; ++i)
            SetDraftItemAngle(solid, static_cast<SolidParamTable*>(solid->paramTables->At(i))->key, -1,
                              inches);
        MarkDependentsDirty(1, solid, 1);
    }
}

// --- Bends ---

SolidBendEditPage::SolidBendEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidEditPage(dialog, kBendPageCode, title, flags) {
    AddPageLabel(*this, dialog, -1, {8, 9, 62, 22}, 67);
    mRadiusEdit = AddPageEdit(*this, dialog, 3950, {68, 6, 194, 29}, -1);
    AddPageLabel(*this, dialog, -1, {8, 34, 62, 46}, 623);
    mAngleEdit = AddPageEdit(*this, dialog, 3951, {68, 30, 194, 53}, 0);
}

// Both flags are only raised while entities are added, so a new selection has to start with them
// lowered.
void SolidBendEditPage::Reset() {
    EditPage::Reset();
    mRadiusDiffers = mAngleDiffers = 0;
}

bool SolidBendEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SolidEntity* solid = ValuePageSolid(entity, 50);
    if (!solid)
        return Refuse();
    // The first bend supplies the reference radius and angle. Later bends can raise a flag but
    // never replace the reference, so the order of adding decides which values are kept.
    if (mEntities.empty()) {
        mRadius = solid->paramValues[0];
        mAngle = solid->paramValues[1];
    } else {
        if (!mRadiusDiffers && RealsDiffer(mRadius, solid->paramValues[0]))
            mRadiusDiffers = 1;
        if (!mAngleDiffers && RealsDiffer(mAngle, solid->paramValues[1]))
            mAngleDiffers = 1;
    }
    AppendEntity(entity);
    return mActive != 0;
}

bool SolidBendEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    // The radius is shown through the length helper, the angle through the plain number helper,
    // because only the radius depends on the display unit.
    ShowPageLength(mRadiusEdit, mRadiusDiffers, mRadius);
    ShowPageNumber(mAngleEdit, mAngleDiffers, mAngle);
    return true;
}

// Radius and angle are independent: a typed radius is written to all the selected bends while each
// keeps its own angle, and the other way round.
void SolidBendEditPage::Apply() {
    double radius = 0, angle = 0;
    const bool radiusChanged = ReadPageLength(mRadiusEdit, mRadius, &radius);
    const bool angleChanged = ReadChangedNumber(mAngleEdit, mAngle, &angle);
    if (!radiusChanged && !angleChanged)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* solid = static_cast<SolidEntity*>(entity);
        solid->RecordUndo(7, 0);
        if (radiusChanged)
            solid->paramValues[0] = radius;
        if (angleChanged)
            solid->paramValues[1] = angle;
        MarkDependentsDirty(1, solid, 1);
    }
    if (radiusChanged)
        mRadius = InchesToUnit(radius, -1);
    if (angleChanged)
        mAngle = angle;
}

// --- Stitched solids ---

SolidStitchEditPage::SolidStitchEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidEditPage(dialog, kStitchPageCode, title, flags) {
    IntRect area{0, 0, 194, 0};
    // When the tab gives no place, the area is set again in full, so nothing a failed call may
    // have put in it is used.
    if (!PlaceInTab(area))
        area = IntRect{0, 0, 194, 0};
    const uint32_t labels[2] = {2529, 2530};
    for (int i = 0; i < 2; ++i) {
        // With the fallback area the second row starts at 21: its label spans 0 to 138 across and
        // 24 to 37 down, its edit 144 to 194 and 21 to 42. The step equals the edit height, so the
        // rows touch without overlapping.
        const int32_t top = area.top + i * kStitchRowStep;
        AddPageLabel(*this, dialog, -1,
                     IntRect{area.left, top + 3, area.right - kStitchLabelGap, top + 3 + kStitchLabelHeight},
                     labels[i]);
        mTolerances[i] = AddPageNumber(
            *this, dialog, 4300 + i,
            IntRect{area.right - kStitchEditWidth, top, area.right, top + kStitchEditHeight}, -1);
    }
}

bool SolidStitchEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SolidEntity* solid = ValuePageSolid(entity, 223);
    if (!solid)
        return Refuse();
    // The two tolerances are parameters 0 and 2; parameter 1 is not shown. The params array in
    // Apply must keep the same pairing.
    mTolerances[0]->AddValue(InchesToUnit(solid->paramValues[0], -1));
    mTolerances[1]->AddValue(InchesToUnit(solid->paramValues[2], -1));
    AppendEntity(entity);
    return mActive != 0;
}

void SolidStitchEditPage::Apply() {
    double values[2] = {0, 0};
    bool changed[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        changed[i] = TakeChanged(mTolerances[i], &values[i]);
        // Converted whether changed or not; the number of an unchanged edit is never used, since
        // the loop below asks for its flag first.
        values[i] = UnitToInches(values[i], -1);
    }
    if (!changed[0] && !changed[1])
        return;
    const int params[2] = {0, 2};
    for (DrawingEntity* entity : mEntities) {
        auto* solid = static_cast<SolidEntity*>(entity);
        solid->RecordUndo(7, 0);
        bool written = false;
        for (int i = 0; i < 2; ++i)
            if (changed[i] && RealsDiffer(solid->paramValues[params[i]], values[i])) {
                solid->paramValues[params[i]] = values[i];
                written = true;
            }
        // Dependents are marked only if a tolerance really differed, so typing the value a solid
        // already has causes no regeneration for it.
        if (written)
            MarkDependentsDirty(1, solid, 1);
    }
}

// --- Swept walls ---

SweptWallEditPage::SweptWallEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidEditPage(dialog, kSweptWallPageCode, title, flags) {
    const uint32_t labels[5] = {1054, 1030, 2469, 151, 152};
    const IntRect labelRects[5] = {
        {2, 4, 69, 17}, {2, 33, 69, 46}, {2, 62, 69, 75}, {2, 87, 69, 100}, {2, 112, 69, 125}};
    const IntRect editRects[5] = {
        {73, 1, 195, 24}, {73, 30, 195, 53}, {73, 59, 195, 82}, {73, 84, 195, 107}, {73, 109, 195, 132}};
    // Index 1 is the angle and gets different number settings from the rest. Its value passes in
    // and out without unit conversion, as do the three direction components; only index 0 is a
    // length.
    for (int i = 0; i < 5; ++i) {
        AddPageLabel(*this, dialog, -1, labelRects[i], labels[i]);
        mEdits[i] = AddPageNumber(*this, dialog, 4220 + i, editRects[i], i == 1 ? 0 : -1, i == 1);
    }
}

bool SweptWallEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SolidEntity* solid = ValuePageSolid(entity, 227);
    if (!solid)
        return Refuse();
    mEdits[0]->AddValue(InchesToUnit(solid->paramValues[0], -1));
    mEdits[1]->AddValue(solid->paramValues[1]);
    // Walls are compared by heading, not by axis length: axes (2, 0, 0) and (1, 0, 0) both add 1,
    // 0, 0 and do not count as differing.
    const Vec3 direction = UnitVector(solid->xAxis);
    mEdits[2]->AddValue(direction.x);
    mEdits[3]->AddValue(direction.y);
    mEdits[4]->AddValue(direction.z);
    AppendEntity(entity);
    return mActive != 0;
}

// Reads the five edits, rejects a zero direction before any wall is changed, then writes per wall
// only what differs. The direction is worked out per wall, since blank components come from the
// wall itself.
void SweptWallEditPage::Apply() {
    double values[5] = {0, 0, 0, 0, 0};
    bool changed[5] = {false, false, false, false, false};
    for (int i = 0; i < 5; ++i)
        changed[i] = mEdits[i]->GetValue(&values[i]);
    const double thickness = UnitToInches(values[0], -1);
    const bool directionChanged = changed[2] || changed[3] || changed[4];
    if (!changed[0] && !changed[1] && !directionChanged)
        return;
    // The direction each wall gets: the typed components, and the wall's own where its edit stays blank
    // because the walls differ there.
    auto directionOf = [&](const SolidEntity* solid) {
        const double own[3] = {solid->xAxis.x, solid->xAxis.y, solid->xAxis.z};
        double d[3] = {0, 0, 0};
        // Take walls along (1, 0, 0) and (0, 1, 0): x and y are blank and z shows 0. Typing 1 for
        // z gives (1, 0, 1) and (0, 1, 1), so each wall keeps its own x and y.
        for (int i = 0; i < 3; ++i)
            d[i] = mEdits[2 + i]->IsMixed() ? own[i] : values[2 + i];
        return Vec3{d[0], d[1], d[2]};
    };
    // A separate pass over all the walls, ahead of the writing loop: one wall that would get a
    // zero direction stops the whole Apply, thickness and angle included, with no wall half done.
    if (directionChanged)
        for (DrawingEntity* entity : mEntities) {
            const Vec3 d = directionOf(static_cast<SolidEntity*>(entity));
            if (IsZeroReal(d.Length())) {
                String typed, message;
                typed.Format(u"%g, %g, %g", d.x, d.y, d.z);
                message.Format(StringRef(5971).GetText(), typed.Text());
                // Without an owner there is no message, but the change is still refused.
                if (mOwner)
                    mOwner->MessageBox(1, message.Text(), StringRef(2388).GetText());
                return;
            }
        }
    for (DrawingEntity* entity : mEntities) {
        auto* solid = static_cast<SolidEntity*>(entity);
        solid->RecordUndo(7, 0);
        bool written = false;
        if (changed[0] && RealsDiffer(solid->paramValues[0], thickness)) {
            solid->paramValues[0] = thickness;
            written = true;
        }
        if (changed[1] && RealsDiffer(solid->paramValues[1], values[1])) {
            solid->paramValues[1] = values[1];
            written = true;
        }
        if (directionChanged) {
            const Vec3 d = directionOf(solid);
            const Vec3 delta = d - solid->xAxis;
            // One component beyond the tolerance is enough to write the whole direction. Smaller
            // differences are left alone, so the wall is not regenerated for them.
            if (std::fabs(delta.x) >= kWallDirectionTolerance ||
                std::fabs(delta.y) >= kWallDirectionTolerance ||
                std::fabs(delta.z) >= kWallDirectionTolerance) {
                solid->xAxis = d;
                written = true;
            }
        }
        if (written)
            MarkDependentsDirty(1, solid, 1);
    }
    // Called for its effect on the edits; the results are dropped. Reusing values[0] does no harm
    // here, because the thickness was taken from it before the walls were written.
    for (NumberEdit* edit : mEdits)
        TakeChanged(edit, &values[0]);
}

// --- Sketch solids ---

SolidSketchEditPage::SolidSketchEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SingleLengthEditPage(dialog, kSketchPageCode, title, flags, -1, 2453, {2, 9, 62, 22}, 4200,
                           {68, 6, 194, 29}) {}

// The length of a sketch solid is its third parameter, unlike the offset face's first. Apply
// writes the same index, so the two must change together.
double* SolidSketchEditPage::LengthOf(DrawingEntity* entity) const {
    SolidEntity* solid = ValuePageSolid(entity, 237);
    return solid ? &solid->paramValues[2] : nullptr;
}

void SolidSketchEditPage::Apply() {
    double inches = 0;
    if (!ReadTypedInches(&inches))
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* solid = static_cast<SolidEntity*>(entity);
        solid->RecordUndo(7, 0);
        // The comparison is in inches on both sides, after the typed value was converted, so the
        // display unit has no influence on whether a solid is marked.
        if (RealsDiffer(solid->paramValues[2], inches)) {
            solid->paramValues[2] = inches;
            MarkDependentsDirty(1, solid, 1);
        }
    }
}

// --- Trimmed solids ---

SolidTrimEditPage::SolidTrimEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidEditPage(dialog, kTrimPageCode, title, flags) {
    mReversed = new MultiValueCheckBox(dialog, 4260, 0, StringRef(5288).GetText(), IntRect{4, 3, 194, 19});
    // Its clicks go on to the page, which leaves them to the box.
    mReversed->SetKeepUnhandled(true);
    AddControl(mReversed, false);
}

bool SolidTrimEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SolidEntity* solid = ValuePageSolid(entity, 228);
    if (!solid)
        return Refuse();
    // Any nonzero word counts as reversed, so solids storing 1 and 2 agree in the box.
    mReversed->AddValue(solid->optionWords[0] != 0 ? 1 : 0);
    AppendEntity(entity);
    return mActive != 0;
}

void SolidTrimEditPage::Apply() {
    int16_t reversed = 0;
    if (!mReversed->GetChanged(&reversed))
        return;
    const int16_t side = reversed != 0 ? 1 : 0;
    for (DrawingEntity* entity : mEntities) {
        auto* solid = static_cast<SolidEntity*>(entity);
        // Solids already on the wanted side are skipped before the undo record. A stored 2 counts
        // as reversed and stays 2 when the box is ticked.
        if ((solid->optionWords[0] != 0 ? 1 : 0) == side)
            continue;
        solid->RecordUndo(7, 0);
        solid->optionWords[0] = side;
        MarkDependentsDirty(1, solid, 1);
    }
}

// --- Stretches ---

StretchEditPage::StretchEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SingleLengthEditPage(dialog, kStretchPageCode, title, flags, -1, 236, {2, 4, 79, 17}, 4280,
                           {83, 1, 195, 24}) {}

// Covers a solid and a surface subtype, both with the distance in parameter 1. The entity is used
// without a null test, so callers must check first, as AddEntity does.
double* StretchEditPage::LengthOf(DrawingEntity* entity) const {
    if (entity->Kind() == kValuePageSolidKind && entity->attributes.subtype == 52)
        if (auto* solid = dynamic_cast<SolidEntity*>(entity))
            return &solid->paramValues[1];
    if (entity->Kind() == kValuePageSurfaceKind && entity->attributes.subtype == 75)
        if (auto* surface = dynamic_cast<SurfaceEntity*>(entity))
            return &surface->paramValues[1];
    return nullptr;
}

// The selection may mix solids and surfaces, so it stays with DrawingEntity and writes through
// LengthOf. A cast to SolidEntity, as on the pages that take only solids, would be wrong for the
// surfaces.
void StretchEditPage::Apply() {
    double inches = 0;
    if (!ReadTypedInches(&inches))
        return;
    for (DrawingEntity* entity : mEntities) {
        double* distance = LengthOf(entity);
        if (!distance || !RealsDiffer(*distance, inches))
            continue;
        // Must stand between the comparison and the write: entities that already have the distance
        // get no record, and the others are recorded with the old one.
        entity->RecordUndo(7, 0);
        *distance = inches;
        MarkDependentsDirty(1, entity, 1);
    }
}

// --- Twists ---

TwistEditPage::TwistEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidEditPage(dialog, kTwistPageCode, title, flags) {
    AddPageLabel(*this, dialog, -1, {2, 4, 79, 17}, 3090);
    mAngles[0] = AddPageNumber(*this, dialog, 4270, {83, 1, 195, 24}, 0, true);
    AddPageLabel(*this, dialog, -1, {2, 29, 79, 42}, 3091);
    mAngles[1] = AddPageNumber(*this, dialog, 4271, {83, 26, 195, 49}, 0, true);
}

// Returns the start of the entity's own parameter array, where elements 0 and 1 are the two
// angles. Writing through it changes the entity directly.
double* TwistEditPage::AnglesOf(DrawingEntity* entity) {
    if (SolidEntity* solid = ValuePageSolid(entity, 51))
        return solid->paramValues;
    // The null test is needed again because ValuePageSolid also returns null for a missing entity,
    // and control then arrives here.
    if (entity && entity->Kind() == kValuePageSurfaceKind && entity->attributes.subtype == 74)
        if (auto* surface = dynamic_cast<SurfaceEntity*>(entity))
            return surface->paramValues;
    return nullptr;
}

bool TwistEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    const double* angles = AnglesOf(entity);
    if (!angles)
        return Refuse();
    mAngles[0]->AddValue(angles[0]);
    mAngles[1]->AddValue(angles[1]);
    AppendEntity(entity);
    return mActive != 0;
}

// Angles are compared and stored as typed, with no unit conversion. Each angle is handled on its
// own, so one that was not changed keeps its value in each entity.
void TwistEditPage::Apply() {
    double typed[2] = {0, 0};
    bool changed[2] = {false, false};
    for (int i = 0; i < 2; ++i)
        changed[i] = TakeChanged(mAngles[i], &typed[i]);
    if (!changed[0] && !changed[1])
        return;
    for (DrawingEntity* entity : mEntities) {
        // Not tested for null, since AddEntity appends only entities for which AnglesOf returned a
        // pointer.
        double* angles = AnglesOf(entity);
        // Also tells whether something was written. If the first angle already matches and the
        // second differs, the record is made at the second; if both match, the entity gets neither
        // record nor dirty mark.
        bool recorded = false;
        for (int i = 0; i < 2; ++i) {
            if (!changed[i] || !RealsDiffer(angles[i], typed[i]))
                continue;
            // Undo keeps both angles as they were, before the first is written.
            if (!recorded)
                entity->RecordUndo(7, 0);
            recorded = true;
            angles[i] = typed[i];
        }
        if (recorded)
            MarkDependentsDirty(1, entity, 1);
    }
}

// --- Assembly constraints ---

AssemblyEditPage::AssemblyEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SingleLengthEditPage(dialog, kAssemblyPageCode, title, flags, 3400, 222, {8, 9, 92, 22}, 3401,
                           {98, 6, 194, 29}) {}

double* AssemblyEditPage::LengthOf(DrawingEntity* entity) const {
    // A constraint of kind 5 has no offset to show.
    constexpr int16_t kOffsetlessKind = 5;
    SolidEntity* solid = ValuePageSolid(entity, kAssemblyConstraintSubtype);
    // Returning null for the kind without an offset makes the shared AddEntity refuse it, so Apply
    // never meets such a constraint.
    return solid && solid->GetPrimitiveOption() != kOffsetlessKind ? &solid->paramValues[0] : nullptr;
}

void AssemblyEditPage::Apply() {
    double inches = 0;
    if (!ReadTypedInches(&inches))
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* solid = static_cast<SolidEntity*>(entity);
        solid->RecordUndo(7, 0);
        // A real constraint object takes the offset through its own setter; a plain solid of the
        // same subtype has it written straight into parameter 0, the place LengthOf reads it from.
        if (auto* constraint = dynamic_cast<AssemblyConstraint*>(solid))
            constraint->SetOffset(inches);
        else
            solid->paramValues[0] = inches;
        MarkDependentsDirty(1, solid, 1);
    }
}
