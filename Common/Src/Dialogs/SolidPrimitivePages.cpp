// The sphere, block, cylinder, cone, torus, pyramid and prism pages of the Object Info dialog.
#include "Dialogs/SolidPrimitivePages.h"

#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Units.h"
#include "Model/DrawingEntity.h"
#include "Model/Regeneration.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidRegeneration.h"
#include "UserIo/EditControls.h"

#include <cmath>

namespace {

// The entity kind that AddEntity demands before it looks at the subtype range.
constexpr int kPrimitivePageSolidKind = 4;
// Subtypes of a primitive: its first three, one per input form.
constexpr int kPrimitiveForms = 3;
// Counted from 1, whereas subtypes are offsets from the page's first one; PrimitivePageBase adds 1
// to bridge the two.
constexpr int kThreePointForm = 3;
constexpr int kFewestSides = 3;

// The base centre that a pyramid's or prism's value setter takes: point 0 in the one- and two-point
// forms, the middle of the base rectangle in the three-point form.
Vec3 PrimitivePageBase(const SolidEntity* solid, int firstSubtype) {
    // A solid without points gets the origin instead of a read through a null or empty array.
    if (!solid->points || solid->pointCount < 1)
        return Vec3{0, 0, 0};
    // For a pyramid, whose first subtype is 130, subtype 132 gives 132 - 130 + 1 = 3, the
    // three-point form. Points 0 and 1 are then opposite corners of the base, so their mean is its
    // middle.
    if (solid->attributes.subtype - firstSubtype + 1 == kThreePointForm && solid->pointCount >= 2)
        return 0.5 * (solid->points[0] + solid->points[1]);
    return solid->points[0];
}

// The base centre of a cylinder or cone.
Vec3 PrimitivePageConeBase(const SolidEntity* solid) {
    Vec3 base, top;
    double radii[3] = {0, 0, 0}, height = 0;
    GetCylinderConePlacement(solid, base, top, radii, height);
    return base;
}

// The side count the edit holds: a whole number above 2, else none.
bool ReadPrimitiveSides(EditBox* edit, int16_t* sides) {
    double value = 0;
    String text;
    edit->GetText(text);
    if (text.IsEmpty() || !edit->GetDouble(&value))
        return false;
    // Allows 1e-9 of rounding noise around a whole number. 6 passes, while 6.5, 2 and anything
    // above 32767 are refused, the last because the count is stored in 16 bits.
    if (std::fabs(value - std::round(value)) > 1e-9 || value < kFewestSides || value > INT16_MAX)
        return false;
    *sides = static_cast<int16_t>(std::lround(value));
    return true;
}

} // namespace

// The rows are added by the derived constructors, which run after this one; until then the page
// has no sizes, no centre and no side count.
SolidPrimitiveEditPage::SolidPrimitiveEditPage(ObjectInfoDialog* dialog, int32_t typeCode,
                                               const char16_t* title, int32_t flags, int firstSubtype)
    : SolidEditPage(dialog, typeCode, title, flags), mFirstSubtype(firstSubtype) {
    mCentre.Init(0);
}

// The order of calls fixes the index of a size: the first row is sizes[0] in ReadSizes and
// WriteSizes, the next sizes[1]. Reordering rows means reordering both methods. A page may have at
// most kMaxSizes rows, as the arrays in AddEntity and Apply are indexed by row.
void SolidPrimitiveEditPage::AddSizeRow(int32_t id, uint32_t label, const IntRect& labelRect,
                                        const IntRect& editRect, SizeKind kind) {
    EditBox* edit = AddPageEdit(*this, mOwner, id, editRect, kind == SizeKind::Ratio ? 0 : -1);
    AddPageLabel(*this, mOwner, -1, labelRect, label);
    mSizes.push_back(Size{edit, kind, 0, 0});
}

// Takes ids, labels and edits in x, y, z order.
void SolidPrimitiveEditPage::AddCentreRows(const int32_t ids[3], const IntRect labels[3],
                                           const IntRect edits[3]) {
    constexpr uint32_t kLabels[3] = {2365, 135, 136};
    EditBox* rows[3] = {};
    for (int i = 0; i < 3; ++i) {
        rows[i] = AddPageEdit(*this, mOwner, ids[i], edits[i], -1);
        AddPageLabel(*this, mOwner, -1, labels[i], kLabels[i]);
    }
    mCentre.xEdit = rows[0];
    mCentre.yEdit = rows[1];
    mCentre.zEdit = rows[2];
    // Switches on the centre handling in AddEntity, ShowValues and Apply. Pages that don't call
    // this method leave the centre out of all three.
    mHasCentre = true;
}

// A set mSidesEdit is what marks a page as having a side count; ShowValues and Apply test it.
void SolidPrimitiveEditPage::AddSidesRow(int32_t id, const IntRect& labelRect, const IntRect& editRect) {
    mSidesEdit = AddPageEdit(*this, mOwner, id, editRect, 0);
    AddPageLabel(*this, mOwner, -1, labelRect, 2451);
}

void SolidPrimitiveEditPage::Reset() {
    EditPage::Reset();
    // Only the marks are cleared. The old values may stay, because the first entity added to an
    // empty page overwrites them.
    for (Size& size : mSizes)
        size.differs = 0;
    mSidesDiffers = 0;
    mCentre.Clear();
}

bool SolidPrimitiveEditPage::AddEntity(DrawingEntity* entity) {
    // A null entity adds nothing; the call then only reports whether the page is still active.
    if (!entity)
        return mActive != 0;
    if (!mActive)
        return false;
    auto* solid = dynamic_cast<SolidEntity*>(entity);
    const int subtype = entity->attributes.subtype;
    // The upper bound is exclusive: the sphere page starts at 100 and takes 100 to 102. Because
    // other entities are turned away here, Apply can use a static_cast on the collected ones.
    if (!solid || entity->Kind() != kPrimitivePageSolidKind || subtype < mFirstSubtype ||
        subtype >= mFirstSubtype + kPrimitiveForms)
        return Refuse();
    // Zeroed because a page fills only the sizes it has rows for. Diameter rows receive radii at
    // this stage.
    double sizes[kMaxSizes] = {0, 0, 0, 0};
    Vec3 centre;
    int16_t sides = 0;
    ReadSizes(solid, sizes, centre, sides);
    // Has to be determined before AppendEntity, after which the list is no longer empty.
    const bool first = mEntities.empty();
    for (size_t i = 0; i < mSizes.size(); ++i) {
        Size& size = mSizes[i];
        // The first entity supplies the values and later ones are only compared with them. Heights
        // 10, 10 and 12 keep the value 10 and set the mark at the third; once set, it stays until
        // Reset.
        if (first)
            size.value = sizes[i];
        else if (!size.differs && RealsDiffer(size.value, sizes[i]))
            size.differs = 1;
    }
    if (first)
        mSides = sides;
    else if (!mSidesDiffers && sides != mSides)
        mSidesDiffers = 1;
    if (mHasCentre)
        mCentre.Add(centre);
    AppendEntity(entity);
    return mActive != 0;
}

bool SolidPrimitiveEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    for (Size& size : mSizes) {
        // Turns the collected radius into the diameter on display, in place. Apply thus compares
        // the typed diameter with a diameter: a radius of 25 is shown and kept as 50.
        if (size.kind == SizeKind::Diameter && !size.differs)
            size.value *= 2;
        if (size.kind == SizeKind::Ratio)
            ShowPageNumber(size.edit, size.differs, size.value);
        else
            ShowPageLength(size.edit, size.differs, size.value);
    }
    if (mSidesEdit) {
        if (mSidesDiffers) {
            // No valid count equals -1, so any count typed later is seen as a change. With solids
            // of 4 and 6 sides the edit is blank, and typing 4 applies 4 to both; left blank, it
            // is not read as a count.
            mSides = -1;
            mSidesEdit->SetTextMarked(u"");
        } else {
            mSidesEdit->SetTextShort(mSides);
        }
    }
    // Pages without centre rows succeed here; for the others the result of showing the centre
    // decides.
    return !mHasCentre || mCentre.Show();
}

// Reads the controls once, before the loop, and then applies the same changes to each collected
// solid.
void SolidPrimitiveEditPage::Apply() {
    double typed[kMaxSizes] = {0, 0, 0, 0};
    bool changed[kMaxSizes] = {false, false, false, false};
    bool anySize = false;
    for (size_t i = 0; i < mSizes.size(); ++i) {
        Size& size = mSizes[i];
        double value = 0;
        if (size.kind == SizeKind::Ratio) {
            changed[i] = ReadChangedNumber(size.edit, size.value, &value);
        } else {
            changed[i] = ReadPageLength(size.edit, size.value, &value);
            // Back to the radius that WriteSizes expects: a typed 50 becomes 25. This happens
            // after the comparison, which works with diameters.
            if (size.kind == SizeKind::Diameter)
                value /= 2;
        }
        typed[i] = value;
        anySize = anySize || changed[i];
    }
    ChangedPoint centre;
    if (mHasCentre)
        centre.ReadFrom(mCentre);
    int16_t sides = 0;
    // An empty or invalid entry counts as no change, so each solid keeps its side count.
    const bool sidesChanged = mSidesEdit && ReadPrimitiveSides(mSidesEdit, &sides) && sides != mSides;
    // Without a change no undo step is recorded and no dependent is marked for regeneration.
    if (!anySize && !centre.any && !sidesChanged)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* solid = static_cast<SolidEntity*>(entity);
        // Recorded before anything is written, so that the undo data holds the old state.
        solid->RecordUndo(7, 0);
        double sizes[kMaxSizes] = {0, 0, 0, 0};
        Vec3 own;
        int16_t ownSides = 0;
        // Each solid's own sizes are read afresh, and only changed fields replace them. Two
        // cylinders of heights 10 and 20 given a new diameter of 8 both get radius 4 and keep
        // their heights.
        ReadSizes(solid, sizes, own, ownSides);
        for (size_t i = 0; i < mSizes.size(); ++i)
            if (changed[i])
                sizes[i] = typed[i];
        // Over lays the changed coordinates on the solid's own centre, so selected solids do not
        // all move to one place when only x was typed.
        WriteSizes(solid, sizes, changed, centre.Over(own), sidesChanged, sidesChanged ? sides : ownSides);
        // Follows the write, so that what depends on the solid is regenerated from the new values.
        MarkDependentsDirty(1, solid, 1);
    }
}

// --- Sphere: the diameter, then the centre ---

SolidSphereEditPage::SolidSphereEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidPrimitiveEditPage(dialog, kSpherePageCode, title, flags, 100) {
    // The only size row, hence sizes[0]; its kind makes the shared code convert between the
    // diameter shown and the radius stored.
    AddSizeRow(953, 378, {2, 93, 62, 106}, {68, 90, 194, 113}, SizeKind::Diameter);
    const int32_t ids[3] = {950, 951, 952};
    const IntRect labels[3] = {{8, 9, 62, 22}, {8, 34, 62, 46}, {8, 56, 62, 69}};
    const IntRect edits[3] = {{68, 6, 194, 29}, {68, 30, 194, 53}, {68, 53, 194, 76}};
    AddCentreRows(ids, labels, edits);
}

void SolidSphereEditPage::ReadSizes(const SolidEntity* solid, double sizes[kMaxSizes], Vec3& centre,
                                    int16_t&) const {
    GetSpherePlacement(solid, sizes[0], centre);
}

void SolidSphereEditPage::WriteSizes(SolidEntity* solid, double sizes[kMaxSizes], const bool[kMaxSizes],
                                     const Vec3& centre, bool, int16_t) const {
    SetSphereFromValues(solid, centre, sizes[0]);
}

// --- Block: the three sides ---

SolidBlockEditPage::SolidBlockEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidPrimitiveEditPage(dialog, kBlockPageCode, title, flags, 120) {
    AddSizeRow(1052, 303, {8, 9, 62, 22}, {68, 6, 194, 29}, SizeKind::Length);
    AddSizeRow(1051, 2203, {8, 34, 62, 46}, {68, 30, 194, 53}, SizeKind::Length);
    AddSizeRow(1050, 1139, {8, 56, 62, 69}, {68, 53, 194, 76}, SizeKind::Length);
}

// Also fetches the centre, which the placement call delivers but this page has no rows for.
void SolidBlockEditPage::ReadSizes(const SolidEntity* solid, double sizes[kMaxSizes], Vec3& centre,
                                   int16_t&) const {
    GetBlockPlacement(solid, sizes, centre);
}

void SolidBlockEditPage::WriteSizes(SolidEntity* solid, double sizes[kMaxSizes], const bool[kMaxSizes],
                                    const Vec3&, bool, int16_t) const {
    // Hands over all three sides even if one changed; the others are the block's own values,
    // filled in by Apply.
    SetBlockSize(*solid, sizes[0], sizes[1], sizes[2]);
}

// --- Cylinder: height, diameter, section ratio ---

SolidCylinderEditPage::SolidCylinderEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidPrimitiveEditPage(dialog, kCylinderPageCode, title, flags, 140) {
    AddSizeRow(1101, 1139, {1, 9, 62, 22}, {68, 6, 194, 29}, SizeKind::Length);
    AddSizeRow(1100, 378, {1, 34, 62, 46}, {68, 30, 194, 53}, SizeKind::Diameter);
    AddSizeRow(1102, 2448, {1, 56, 62, 69}, {68, 53, 194, 76}, SizeKind::Ratio);
}

// Row order differs from storage order: the height is in slot 3, the radius in slot 0 and the
// section ratio in slot 1.
void SolidCylinderEditPage::ReadSizes(const SolidEntity* solid, double sizes[kMaxSizes], Vec3&,
                                      int16_t&) const {
    sizes[0] = solid->paramValues[3];
    sizes[1] = solid->paramValues[0];
    sizes[2] = solid->paramValues[1];
}

// Height and radii are set anew from the solid's present base centre, so the base stays where it
// is.
void SolidCylinderEditPage::WriteSizes(SolidEntity* solid, double sizes[kMaxSizes], const bool[kMaxSizes],
                                       const Vec3&, bool, int16_t) const {
    // A cylinder's top keeps the base's radius.
    SetCylinderFromValues(solid, PrimitivePageConeBase(solid), sizes[1], sizes[2], sizes[1], sizes[0]);
}

// --- Cone: height, top diameter, section ratio, base diameter ---

SolidConeEditPage::SolidConeEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidPrimitiveEditPage(dialog, kConePageCode, title, flags, 160) {
    AddSizeRow(1150, 1139, {1, 9, 62, 22}, {68, 6, 194, 29}, SizeKind::Length);
    AddSizeRow(1151, 2449, {1, 34, 62, 47}, {68, 30, 194, 53}, SizeKind::Diameter);
    AddSizeRow(1152, 2448, {1, 56, 62, 69}, {68, 53, 194, 76}, SizeKind::Ratio);
    AddSizeRow(1153, 2450, {1, 79, 62, 92}, {68, 76, 194, 99}, SizeKind::Diameter);
}

// The rows run through the slots backwards, from the height in 3 to the base radius in 0.
// WriteSizes has to use the same mapping.
void SolidConeEditPage::ReadSizes(const SolidEntity* solid, double sizes[kMaxSizes], Vec3&, int16_t&) const {
    sizes[0] = solid->paramValues[3];
    sizes[1] = solid->paramValues[2];
    sizes[2] = solid->paramValues[1];
    sizes[3] = solid->paramValues[0];
}

void SolidConeEditPage::WriteSizes(SolidEntity* solid, double sizes[kMaxSizes], const bool changed[kMaxSizes],
                                   const Vec3&, bool, int16_t) const {
    // A typed negative size loses its sign, so -5 is applied as 5. Sizes that were not typed pass
    // through as stored.
    for (int i = 0; i < kMaxSizes; ++i)
        if (changed[i])
            sizes[i] = std::fabs(sizes[i]);
    // The setter takes base radius, ratio, top radius and height, the reverse of the row order.
    SetConeFromValues(solid, PrimitivePageConeBase(solid), sizes[3], sizes[2], sizes[1], sizes[0]);
}

// --- Torus: the major and minor diameters, then the centre ---

SolidTorusEditPage::SolidTorusEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidPrimitiveEditPage(dialog, kTorusPageCode, title, flags, 150) {
    AddSizeRow(1200, 2368, {1, 9, 62, 22}, {68, 6, 194, 29}, SizeKind::Diameter);
    AddSizeRow(1201, 2369, {1, 34, 62, 46}, {68, 30, 194, 53}, SizeKind::Diameter);
    const int32_t ids[3] = {1202, 1203, 1204};
    const IntRect labels[3] = {{1, 68, 62, 81}, {1, 93, 62, 106}, {1, 117, 62, 130}};
    const IntRect edits[3] = {{68, 64, 194, 89}, {68, 90, 194, 113}, {68, 114, 194, 137}};
    AddCentreRows(ids, labels, edits);
}

// The major radius lands in sizes[0] and the minor in sizes[1], matching the order in which the
// rows were added.
void SolidTorusEditPage::ReadSizes(const SolidEntity* solid, double sizes[kMaxSizes], Vec3& centre,
                                   int16_t&) const {
    GetTorusPlacement(solid, sizes[0], sizes[1], centre);
}

void SolidTorusEditPage::WriteSizes(SolidEntity* solid, double sizes[kMaxSizes], const bool[kMaxSizes],
                                    const Vec3& centre, bool, int16_t) const {
    SetTorusFromValues(solid, centre, sizes[0], sizes[1]);
}

// --- Pyramid: height, top diameter, ratio, base diameter, side count ---

SolidPyramidEditPage::SolidPyramidEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidPrimitiveEditPage(dialog, kPyramidPageCode, title, flags, 130) {
    AddSizeRow(1250, 1139, {1, 9, 62, 22}, {68, 6, 194, 29}, SizeKind::Length);
    AddSizeRow(1251, 2449, {1, 34, 62, 47}, {68, 30, 194, 53}, SizeKind::Diameter);
    AddSizeRow(1252, 2448, {1, 56, 62, 69}, {68, 53, 194, 76}, SizeKind::Ratio);
    AddSizeRow(1253, 2450, {1, 79, 62, 92}, {68, 76, 194, 99}, SizeKind::Diameter);
    AddSidesRow(1254, {1, 102, 62, 115}, {68, 99, 194, 122});
}

// Here the height is in slot 0 and the base radius in slot 1, unlike the cone, whose height is in
// slot 3. The two mappings can't be exchanged.
void SolidPyramidEditPage::ReadSizes(const SolidEntity* solid, double sizes[kMaxSizes], Vec3&,
                                     int16_t& sides) const {
    sizes[0] = solid->paramValues[0];
    sizes[1] = solid->paramValues[3];
    sizes[2] = solid->paramValues[2];
    sizes[3] = solid->paramValues[1];
    sides = solid->GetPrimitiveOption();
}

void SolidPyramidEditPage::WriteSizes(SolidEntity* solid, double sizes[kMaxSizes],
                                      const bool changed[kMaxSizes], const Vec3&, bool sidesChanged,
                                      int16_t sides) const {
    // A change of the side count alone skips the setter, so sizes and placement are not
    // recomputed. When it does run, it gets the count the solid has now.
    if (changed[0] || changed[1] || changed[2] || changed[3])
        SetPyramidFromValues(solid, PrimitivePageBase(solid, 130), sizes[0], sizes[3], sizes[2], sizes[1],
                             solid->GetPrimitiveOption());
    // Stored after the setter, which was given the old count; in the other order the setter's call
    // could carry or overwrite the new one.
    if (sidesChanged)
        solid->optionWords[0] = sides;
}

// --- Prism: height, diameter, ratio, side count ---

SolidPrismEditPage::SolidPrismEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidPrimitiveEditPage(dialog, kPrismPageCode, title, flags, 135) {
    AddSizeRow(1303, 1139, {1, 9, 62, 22}, {68, 6, 194, 29}, SizeKind::Length);
    AddSizeRow(1300, 378, {1, 34, 62, 46}, {68, 30, 194, 53}, SizeKind::Diameter);
    AddSizeRow(1301, 2448, {1, 56, 62, 69}, {68, 53, 194, 76}, SizeKind::Ratio);
    AddSidesRow(1302, {1, 102, 62, 115}, {68, 99, 194, 122});
}

// The three slots follow the row order directly; a prism has one diameter, so there is no separate
// top size.
void SolidPrismEditPage::ReadSizes(const SolidEntity* solid, double sizes[kMaxSizes], Vec3&,
                                   int16_t& sides) const {
    sizes[0] = solid->paramValues[0];
    sizes[1] = solid->paramValues[1];
    sizes[2] = solid->paramValues[2];
    sides = solid->GetPrimitiveOption();
}

void SolidPrismEditPage::WriteSizes(SolidEntity* solid, double sizes[kMaxSizes],
                                    const bool changed[kMaxSizes], const Vec3&, bool sidesChanged,
                                    int16_t sides) const {
    // As on the pyramid page, the setter runs only for a changed size, with the base taken from
    // the prism's own points. The first subtype 135 makes 137 the three-point form.
    if (changed[0] || changed[1] || changed[2])
        SetPrismFromValues(solid, PrimitivePageBase(solid, 135), sizes[0], sizes[1], sizes[2],
                           solid->GetPrimitiveOption());
    if (sidesChanged)
        solid->optionWords[0] = sides;
}
