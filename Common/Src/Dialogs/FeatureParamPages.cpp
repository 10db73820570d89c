// The feature parameter, extrusion, direction and hole pages of the Object Info dialog.
#include "Dialogs/FeatureParamPages.h"

#include "Dialogs/ColorLabel.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/DrawingEntity.h"
#include "Model/Regeneration.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

#include <cmath>

namespace {

// Compared with Kind(), while the 4 of kPlainExtrusion further down is a subtype; the two are
// independent numbers that happen to agree.
constexpr int kFeatureSolidKind = 4;
constexpr uint32_t kFeatureRefusedCaption = 2388;
// This text and the three after it are format strings: RefuseFeatureValue fills each with one
// string argument, so a replacement text must take exactly one as well.
constexpr uint32_t kOuterDiameterRefused = 5968;
constexpr uint32_t kInnerDiameterRefused = 5969;
constexpr uint32_t kWallRefused = 5970;
constexpr uint32_t kDirectionRefused = 5971;
// Marks that no extrusion has contributed an option yet. The option box holds only the data 1 to
// 3, so selecting by this number matches no item.
constexpr int32_t kNoOption = 9999;
// Marks that the collected extrusions disagree on the option; the box then shows no choice.
constexpr int32_t kMixedOption = -1;

// Null for a null entity, for another kind and for an object that is not a SolidEntity, so one
// null test in each AddEntity covers all three.
SolidEntity* FeatureSolidOf(DrawingEntity* entity) {
    return entity && entity->Kind() == kFeatureSolidKind ? dynamic_cast<SolidEntity*>(entity) : nullptr;
}

// An edit's change, read without taking it as the edit's value yet: a refused Apply leaves every edit
// reporting its change again.
struct TypedNumber {
    // What GetValue answered. `value` means something only while this is set, so every use of it
    // below is guarded by this flag.
    bool changed = false;
    double value = 0;
};

// A null edit reads as unchanged with the value 0.
TypedNumber ReadTyped(NumberEdit* edit) {
    TypedNumber typed;
    if (edit)
        typed.changed = edit->GetValue(&typed.value);
    return typed;
}

// After a written Apply, the values read become the edits' own, so that a second Apply writes nothing.
void KeepTyped(NumberEdit* edit) {
    double ignored = 0;
    if (edit)
        edit->GetChangedValue(&ignored);
}

// The refusal box, naming the value as the user typed it; nothing is written after it.
void RefuseFeatureValue(ObjectInfoDialog* owner, uint32_t text, const String& typed) {
    // Without an owner no box appears, but the calling Apply still returns without writing.
    if (!owner)
        return;
    String message;
    message.Format(StringRef(text).GetText(), typed.Text());
    owner->MessageBox(1, message.Text(), StringRef(kFeatureRefusedCaption).GetText());
}

// Takes the text as it stands in the edit, not the number read from it, so the refusal repeats the
// input without rounding or conversion.
String TypedText(DialogControl* edit) {
    String text;
    if (edit)
        edit->GetText(text);
    return text;
}

// %g keeps six significant digits and drops trailing zeros: (0.5, 0, 1) becomes "0.5, 0, 1".
String DirectionText(const Vec3& d) {
    String text;
    text.Format(u"%g, %g, %g", d.x, d.y, d.z);
    return text;
}

// Tests the length through IsZeroReal instead of comparing with an exact 0, so the components need
// not be examined one by one.
bool IsZeroDirection(const Vec3& d) {
    return IsZeroReal(d.Length());
}

} // namespace

// --- The parameter pages ---

FeatureParamEditPage::FeatureParamEditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title,
                                           int32_t flags, WriteRule rule)
    : SolidEditPage(dialog, typeCode, title, flags), mRule(rule) {}

// Rows are appended in call order, and derived pages reach them by position (mRows[0], mRows[2]),
// so the order of the AddRow calls is part of a page's contract. Lengths get unit -1, the same
// argument the conversions use; angles and plain numbers get 0. `scale` must not be 0, because
// Apply divides by it.
NumberEdit* FeatureParamEditPage::AddRow(int32_t labelId, uint32_t label, const IntRect& labelRect,
                                         int32_t editId, const IntRect& editRect, RowKind kind, int param,
                                         double scale) {
    AddPageLabel(*this, mOwner, labelId, labelRect, label);
    NumberEdit* edit = AddPageNumber(*this, mOwner, editId, editRect, kind == RowKind::Length ? -1 : 0,
                                     kind == RowKind::Angle);
    mRows.push_back(Row{edit, kind, param, scale});
    return edit;
}

// The shown value is the stored one times the scale. With scale 2 a stored radius of 3 shows as
// the diameter 6, and Apply divides a typed 6 back to 3.
double FeatureParamEditPage::RowValue(SolidEntity* solid, const Row& row) const {
    return row.scale * solid->paramValues[row.param];
}

// Called once per picked entity. The solid must pass Takes before any edit receives a value, so a
// refused one leaves no trace in the rows. Only accepted solids reach mEntities, which is what
// Apply later relies on.
bool FeatureParamEditPage::AddEntity(DrawingEntity* entity) {
    // With no entity or an inactive page nothing is added; the answer only reports whether the
    // page is active.
    if (!entity || !mActive)
        return mActive != 0;
    SolidEntity* solid = FeatureSolidOf(entity);
    if (!solid || !Takes(solid))
        return Refuse();
    for (const Row& row : mRows) {
        const double value = RowValue(solid, row);
        // Stored lengths are in inches and are converted before they are added; angles and plain
        // numbers go in as stored.
        row.edit->AddValue(row.kind == RowKind::Length ? InchesToUnit(value, -1) : value);
    }
    AppendEntity(entity);
    return mActive != 0;
}

void FeatureParamEditPage::Apply() {
    // Runs parallel to mRows: typed[i] belongs to mRows[i], so an entry is pushed for unchanged
    // rows too.
    std::vector<TypedNumber> typed;
    bool any = false;
    for (const Row& row : mRows) {
        TypedNumber value = ReadTyped(row.edit);
        if (row.kind == RowKind::Length)
            value.value = UnitToInches(value.value, -1);
        // Undoes the scale after the unit conversion, giving the number as it is stored. With a
        // drawing in millimetres, 50.8 typed into a row of scale 2 becomes 2 inches and then the
        // radius 1.
        value.value /= row.scale;
        any = any || value.changed;
        typed.push_back(value);
    }
    // Leaves before any undo record is made, so an Apply without typed changes does not touch the
    // solids.
    if (!any)
        return;
    for (DrawingEntity* entity : mEntities) {
        // The unchecked cast holds because AddEntity appends only what FeatureSolidOf has already
        // recognised as a SolidEntity.
        auto* solid = static_cast<SolidEntity*>(entity);
        // Must come before the first write, since the record has to capture the old parameters.
        solid->RecordUndo(7, 0);
        bool written = false;
        for (size_t i = 0; i < mRows.size(); ++i) {
            // A reference, so the assignment below goes straight into the solid's parameter array.
            double& stored = solid->paramValues[mRows[i].param];
            // Under WhenDiffering a typed value equal to the stored one is skipped for this solid
            // alone. Typing 0.5 over solids holding 0.5 and 0.7 writes only the second one.
            if (!typed[i].changed ||
                (mRule == WriteRule::WhenDiffering && !RealsDiffer(stored, typed[i].value)))
                continue;
            stored = typed[i].value;
            written = true;
        }
        // Under WhenDiffering a solid that already held every typed value is passed over here, and
        // its dependents are not marked.
        if (written || mRule == WriteRule::Always)
            MarkDependentsDirty(1, solid, 1);
    }
    // Runs after all solids are written, because the typed values had to stay valid for each of
    // them.
    for (const Row& row : mRows)
        KeepTyped(row.edit);
}

// A linear fillet shows and writes its radii in its first feature item as well as in P1 and P2.

SolidLinearFilletEditPage::SolidLinearFilletEditPage(ObjectInfoDialog* dialog, const char16_t* title,
                                                     int32_t flags)
    : FeatureParamEditPage(dialog, kLinearFilletPageCode, title, flags, WriteRule::WhenDiffering) {
    // The param numbers 0 and 1 do double duty on this page: they choose the radius in RowValue,
    // and they match the row positions that Apply reads.
    AddRow(2550, 2456, {8, 21, 61, 37}, 2551, {74, 18, 190, 41}, RowKind::Length, 0);
    AddRow(2552, 2457, {8, 47, 61, 63}, 2553, {74, 44, 190, 67}, RowKind::Length, 1);
}

bool SolidLinearFilletEditPage::Takes(const SolidEntity* solid) const {
    return GetBlendKindCode(solid, nullptr, nullptr) == 0x100;
}

namespace {

// The id of the solid's first feature item; false without one.
bool FirstFeatureItem(SolidEntity* solid, int32_t* key) {
    // Without a first item the function returns before `key` is assigned, so callers see their own
    // initial value.
    if (!solid->paramTables || solid->paramTables->GetCount() < 1)
        return false;
    *key = static_cast<SolidParamTable*>(solid->paramTables->At(0))->key;
    return true;
}

} // namespace

// Reads the radii from the first feature item instead of paramValues; row.param selects which of
// the two, and the row's scale is not applied. Without an item both stay at 0.
double SolidLinearFilletEditPage::RowValue(SolidEntity* solid, const Row& row) const {
    int32_t key = 0, option7 = 0, option8 = 0;
    double radius1 = 0, radius2 = 0;
    int16_t kind = 0;
    if (FirstFeatureItem(solid, &key))
        GetVarBlendFeatureParams(solid, key, &option7, &option8, &radius1, &radius2, &kind);
    return row.param == 0 ? radius1 : radius2;
}

bool SolidLinearFilletEditPage::AddEntity(DrawingEntity* entity) {
    SolidEntity* solid = FeatureSolidOf(entity);
    // Only an active page and a fillet that Takes accepts can reach the early answer. Everything
    // else goes on to the base method, which adds or refuses it. A fillet answered early is not
    // appended, so Apply never writes it.
    int32_t key = 0;
    // A fillet without a feature item has no radii to show: it is answered but not taken.
    if (solid && mActive && Takes(solid) && !FirstFeatureItem(solid, &key))
        return true;
    return FeatureParamEditPage::AddEntity(entity);
}

// Replaces the base method because each radius is kept in two places, the solid's parameters and
// its feature items, and both have to be written together.
void SolidLinearFilletEditPage::Apply() {
    TypedNumber first = ReadTyped(mRows[0].edit), second = ReadTyped(mRows[1].edit);
    first.value = UnitToInches(first.value, -1);
    second.value = UnitToInches(second.value, -1);
    if (!first.changed && !second.changed)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* solid = static_cast<SolidEntity*>(entity);
        solid->RecordUndo(7, 0);
        // Decided per solid and per radius against the solid's own parameter, so one radius can be
        // written while the other stays.
        const bool writeFirst = first.changed && RealsDiffer(solid->paramValues[0], first.value);
        const bool writeSecond = second.changed && RealsDiffer(solid->paramValues[1], second.value);
        if (writeFirst)
            solid->paramValues[0] = first.value;
        if (writeSecond)
            solid->paramValues[1] = second.value;
        if (!writeFirst && !writeSecond)
            continue;
        // A missing table list counts as no items; the parameters written above stand, and the
        // dependents are still marked.
        const int32_t count = solid->paramTables ? solid->paramTables->GetCount() : 0;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t key = static_cast<SolidParamTable*>(solid->paramTables->At(i))->key;
            // Filled from the item before it is written, because the setter takes the whole set of
            // values: the options, the kind and an untyped radius have to be handed back as they
            // were.
            int32_t option7 = 0, option8 = 0;
            double radius1 = 0, radius2 = 0;
            int16_t kind = 0;
            if (!GetVarBlendFeatureParams(solid, key, &option7, &option8, &radius1, &radius2, &kind))
                continue;
            // With only the first radius typed as 0.5, an item holding 0.25 and 0.3 becomes 0.5
            // and 0.3. All items get the typed radii, not just the first one that the page shows.
            SetVarBlendFeatureParams(solid, key, option7, option8, first.changed ? first.value : radius1,
                                     second.changed ? second.value : radius2, kind);
        }
        MarkDependentsDirty(1, solid, 1);
    }
    KeepTyped(mRows[0].edit);
    KeepTyped(mRows[1].edit);
}

SolidRonlyFilletEditPage::SolidRonlyFilletEditPage(ObjectInfoDialog* dialog, const char16_t* title,
                                                   int32_t flags)
    : FeatureParamEditPage(dialog, kRonlyFilletPageCode, title, flags, WriteRule::Always) {
    // This page uses the Always rule, so a typed radius is stored and the dependents are marked
    // even where the number equals the old one.
    AddRow(2600, 2456, {8, 21, 61, 37}, 2601, {74, 18, 190, 41}, RowKind::Length, 0);
}

bool SolidRonlyFilletEditPage::Takes(const SolidEntity* solid) const {
    // Accepts exactly these six blend codes. A code added here must also keep its radius in
    // parameter 0, because that is the one parameter this page reads and writes.
    switch (GetBlendKindCode(solid, nullptr, nullptr)) {
    case 0x100004:
    case 0x100008:
    case 0x100010:
    case 0x100020:
    case 0x100040:
    case 0x300008:
        return true;
    default:
        return false;
    }
}

SolidBossEditPage::SolidBossEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : FeatureParamEditPage(dialog, kBossPageCode, title, flags, WriteRule::WhenDiffering) {
    // The rows follow the layout on screen, not the order of storage: the first row shows
    // parameter 1 and the second parameter 0. The base methods go by each row's param number, so
    // the difference does no harm.
    AddRow(-1, 1139, {2, 4, 62, 17}, 1550, {67, 1, 195, 24}, RowKind::Length, 1);
    // Stored as a radius and shown as a diameter, hence the scale of 2: a stored 4 shows as 8.
    AddRow(-1, 378, {2, 29, 62, 42}, 1551, {67, 25, 195, 48}, RowKind::Length, 0, 2);
    AddRow(-1, 1233, {2, 53, 62, 66}, 1552, {67, 50, 195, 72}, RowKind::Length, 2);
    AddRow(-1, 1030, {2, 77, 62, 90}, 1553, {67, 74, 195, 96}, RowKind::Angle, 3);
}

// The number matched here decides how the parameters are interpreted, so it has to agree with the
// layout that the rows assume.
bool SolidBossEditPage::Takes(const SolidEntity* solid) const {
    return solid->attributes.subtype == 215;
}

SolidPartingEditPage::SolidPartingEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : FeatureParamEditPage(dialog, kPartingPageCode, title, flags, WriteRule::Always) {
    AddRow(-1, 2465, {2, 4, 62, 17}, 1651, {67, 1, 195, 24}, RowKind::Angle, 0);
    AddRow(-1, 2466, {2, 29, 62, 42}, 1652, {67, 25, 195, 48}, RowKind::Angle, 1);
}

bool SolidPartingEditPage::Takes(const SolidEntity* solid) const {
    return solid->attributes.subtype == 232;
}

SolidLoftEditPage::SolidLoftEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : FeatureParamEditPage(dialog, kLoftPageCode, title, flags, WriteRule::Always) {
    // Plain numbers: neither converted between units nor treated as angles, so they are stored
    // exactly as typed.
    AddRow(-1, 2467, {2, 4, 62, 17}, 3701, {67, 1, 195, 24}, RowKind::Number, 0);
    AddRow(-1, 2468, {2, 29, 62, 42}, 3702, {67, 25, 195, 48}, RowKind::Number, 1);
}

bool SolidLoftEditPage::Takes(const SolidEntity* solid) const {
    return solid->attributes.subtype == 226;
}

SolidLatheEditPage::SolidLatheEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : FeatureParamEditPage(dialog, kLathePageCode, title, flags, WriteRule::WhenDiffering) {
    AddRow(-1, 2471, {2, 4, 62, 17}, 1800, {67, 1, 195, 24}, RowKind::Angle, 0);
    AddRow(-1, 1555, {2, 29, 62, 42}, 1801, {67, 25, 195, 48}, RowKind::Angle, 1);
}

bool SolidLatheEditPage::Takes(const SolidEntity* solid) const {
    return solid->attributes.subtype == 1;
}

SolidSweepEditPage::SolidSweepEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : FeatureParamEditPage(dialog, kSweepPageCode, title, flags, WriteRule::WhenDiffering) {
    AddRow(-1, 1023, {2, 4, 62, 17}, 1900, {67, 1, 195, 24}, RowKind::Angle, 0);
    AddRow(-1, 1030, {2, 29, 62, 42}, 1901, {67, 26, 195, 49}, RowKind::Angle, 1);
}

bool SolidSweepEditPage::Takes(const SolidEntity* solid) const {
    return solid->attributes.subtype == 3;
}

SolidThickenEditPage::SolidThickenEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : FeatureParamEditPage(dialog, kThickenPageCode, title, flags, WriteRule::Always) {
    AddRow(-1, 1054, {2, 4, 62, 17}, 3100, {67, 1, 195, 24}, RowKind::Length, 0);
}

bool SolidThickenEditPage::Takes(const SolidEntity* solid) const {
    return solid->attributes.subtype == 242;
}

// --- The pipe: outer and inner diameter and the wall between them ---

SolidPipeEditPage::SolidPipeEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : FeatureParamEditPage(dialog, kPipePageCode, title, flags, WriteRule::WhenDiffering) {
    // Both diameters are stored as radii, hence the scale of 2 on this row and the next.
    AddRow(-1, 2473, {2, 4, 62, 17}, 1950, {67, 1, 195, 24}, RowKind::Length, 0, 2);
    AddRow(-1, 2474, {2, 37, 62, 50}, 1951, {67, 34, 195, 57}, RowKind::Length, 1, 2);
    // The wall row shows P1 - P2 (RowValue); param is unused for it.
    AddRow(-1, 2475, {2, 62, 62, 75}, 1952, {67, 59, 195, 81}, RowKind::Length, 0);
}

bool SolidPipeEditPage::Takes(const SolidEntity* solid) const {
    return solid->attributes.subtype == 217;
}

double SolidPipeEditPage::RowValue(SolidEntity* solid, const Row& row) const {
    // The wall row is recognised by its edit, since its param equals that of the outer row. Radii
    // of 5 and 3 show as 10, 6 and a wall of 2.
    if (row.edit == mRows[2].edit)
        return solid->paramValues[0] - solid->paramValues[1];
    return FeatureParamEditPage::RowValue(solid, row);
}

// Events from other controls, the outer diameter's 1950 among them, are dropped here.
void SolidPipeEditPage::OnCommand(int32_t id, vekEvent& event) {
    // The inner diameter and wall edits are not tied to each other while typing: Apply settles them.
    if (id == 1951 || id == 1952)
        EditPage::OnCommand(id, event);
}

// Replaces the base method because three edits describe only two stored radii. All refusals come
// before the loop, so either every picked pipe is processed or none is touched.
void SolidPipeEditPage::Apply() {
    TypedNumber outer = ReadTyped(mRows[0].edit), inner = ReadTyped(mRows[1].edit),
                wall = ReadTyped(mRows[2].edit);
    if (!outer.changed && !inner.changed && !wall.changed)
        return;
    // The edits hold diameters and the parameters radii, so the value is halved: a typed 10 is
    // compared and stored as 5. As with any typed value, the result counts only if its edit
    // changed.
    const double ro = UnitToInches(outer.value / 2, -1);
    const double ri = UnitToInches(inner.value / 2, -1);
    const double w = UnitToInches(wall.value, -1);
    // An inconsistent pipe is refused as a whole, with the value that makes it so.
    if (outer.changed && ro <= 0) {
        RefuseFeatureValue(mOwner, kOuterDiameterRefused, TypedText(mRows[0].edit));
        return;
    }
    // The typed inner radius is checked against the outer one here only if both were typed: 4 and
    // 6 give radii 2 and 3 and are refused. If the outer diameter was left alone, the pipes may
    // differ in it, so each is compared with its own radius in the loop. An inner diameter of 0
    // passes.
    if (inner.changed && (ri < 0 || (outer.changed && ri > ro))) {
        RefuseFeatureValue(mOwner, kInnerDiameterRefused, TypedText(mRows[1].edit));
        return;
    }
    // A wall must be thicker than 0; its upper limit depends on each pipe and is dealt with in the
    // loop.
    if (wall.changed && w <= 0) {
        RefuseFeatureValue(mOwner, kWallRefused, TypedText(mRows[2].edit));
        return;
    }
    for (DrawingEntity* entity : mEntities) {
        auto* solid = static_cast<SolidEntity*>(entity);
        solid->RecordUndo(7, 0);
        bool marked = false;
        if (outer.changed && RealsDiffer(solid->paramValues[0], ro)) {
            solid->paramValues[0] = ro;
            marked = true;
        }
        // Read after the outer radius is written, so the inner radius and the wall are settled
        // against the new one. Typing outer 12 and wall 2 gives radius 6 and therefore inner
        // radius 4.
        const double p1 = solid->paramValues[0];
        // The inner diameter takes precedence: while it differs from the stored one, a wall typed
        // at the same time is not looked at.
        if (inner.changed && RealsDiffer(solid->paramValues[1], ri)) {
            // An inner radius that is not below the outer one leaves the wall as it is.
            if (p1 > ri && !IsZeroReal(p1 - ri)) {
                solid->paramValues[1] = ri;
                marked = true;
            }
        } else if (wall.changed && RealsDiffer(p1 - solid->paramValues[1], w)) {
            // The wall is measured inwards from the outer radius. With p1 = 5 a wall of 2 gives
            // the inner radius 3, and a wall of 7 would give -2, so it is cut off at 0.
            solid->paramValues[1] = w > p1 ? 0 : p1 - w;
            marked = true;
        }
        if (marked)
            MarkDependentsDirty(1, solid, 1);
    }
    for (const Row& row : mRows)
        KeepTyped(row.edit);
}

// --- Extrusions ---

namespace {

// Compared with attributes.subtype, not with the entity kind.
constexpr int kPlainExtrusion = 4;
constexpr int kThickenedProfile = 241;

// Tells which fields an extrusion has besides its length. `angle` and `second` are never both set,
// and that matters because both are kept in the solid's second parameter: an angle in one case, a
// length in the other.
struct ExtrusionVariant {
    bool angle = false;
    bool direction = false;
    bool second = false;
};

ExtrusionVariant VariantOf(const SolidEntity* solid) {
    // For a plain extrusion, 1 to 3 give angle and direction, 4 gives the angle alone, and other
    // values leave just the length. For a thickened profile only 0 gives the direction and the
    // second length.
    const int16_t optionB = solid->optionWords[1];
    ExtrusionVariant variant;
    if (solid->attributes.subtype == kPlainExtrusion && optionB >= 1 && optionB <= 4) {
        variant.angle = true;
        variant.direction = optionB != 4;
    } else if (solid->attributes.subtype == kThickenedProfile && optionB == 0) {
        variant.direction = true;
        variant.second = true;
    }
    return variant;
}

} // namespace

SolidExtrudeEditPage::SolidExtrudeEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidEditPage(dialog, kExtrudePageCode, title, flags) {
    mDirection.Init(1);
    AddPageLabel(*this, dialog, 1850, {2, 6, 72, 19}, 236);
    mLength = AddPageNumber(*this, dialog, 1851, {77, 3, 195, 24}, -1);
    AddPageLabel(*this, dialog, 1852, {2, 32, 72, 45}, 1030);
    mAngle = AddPageNumber(*this, dialog, 1853, {77, 29, 195, 50}, 0, true);
    AddPageLabel(*this, dialog, 1854, {2, 58, 72, 71}, 2469);
    // The three direction edits belong to mDirection, which merges, shows and reads them as one
    // point. That is why Apply reads them through ChangedPoint and not through ReadTyped.
    mDirection.xEdit = AddPageEdit(*this, dialog, 1855, {77, 55, 195, 76}, 0);
    AddPageLabel(*this, dialog, 1856, {2, 80, 72, 93}, 151);
    mDirection.yEdit = AddPageEdit(*this, dialog, 1857, {77, 77, 195, 98}, 0);
    AddPageLabel(*this, dialog, 1858, {2, 102, 72, 115}, 152);
    mDirection.zEdit = AddPageEdit(*this, dialog, 1859, {77, 99, 195, 120}, 0);
    AddPageLabel(*this, dialog, 1860, {2, 128, 72, 141}, 1054);
    mSecondLength = AddPageNumber(*this, dialog, 1861, {77, 125, 195, 146}, -1);
    AddPageLabel(*this, dialog, 1862, {2, 154, 72, 167}, 1809);
    mOption = new ComboBox(dialog, 1863, kStyleItemData, IntRect{77, 151, 195, 271});
    AddControl(mOption, false);
    // Each item's data is the number stored in the solid's first option word, and its text id is
    // 5043 plus that number, so the items use 5044 to 5046.
    for (int32_t item = 1; item <= 3; ++item)
        mOption->AddItem(StringRef(5043 + static_cast<uint32_t>(item)).GetText(), item);
}

void SolidExtrudeEditPage::Reset() {
    EditPage::Reset();
    // The direction and the option are collected beside the edits, so they are cleared here.
    // Otherwise values of the previous selection would be merged into the next one.
    mDirection.Clear();
    mOption->SelectByData(kNoOption);
    mMergedOption = kNoOption;
}

bool SolidExtrudeEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SolidEntity* solid = FeatureSolidOf(entity);
    if (!solid ||
        (solid->attributes.subtype != kPlainExtrusion && solid->attributes.subtype != kThickenedProfile))
        return Refuse();
    // Each solid feeds only the fields its variant has. A field that no solid fed keeps a value
    // count of 0, and Show uses that to hide its label.
    const ExtrusionVariant variant = VariantOf(solid);
    mLength->AddValue(InchesToUnit(solid->GetParam1(), -1));
    if (variant.angle)
        mAngle->AddValue(solid->GetParam2());
    if (variant.direction) {
        Vec3 direction;
        mDirection.Add(solid->GetDirection(direction));
    }
    if (variant.second) {
        mSecondLength->AddValue(InchesToUnit(solid->GetParam2(), -1));
        // Merges the option over the selection: 2 and 2 stay 2, while 2 and 3 become kMixedOption.
        // Once mixed, a further 3 differs from -1 and leaves it mixed.
        const int32_t option = solid->optionWords[0];
        if (mMergedOption == kNoOption)
            mMergedOption = option;
        else if (mMergedOption != option)
            mMergedOption = kMixedOption;
    }
    AppendEntity(entity);
    return mActive != 0;
}

bool SolidExtrudeEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    mDirection.Show();
    // The box is cleared when no solid had an option, when the solids disagree, or when the common
    // value has no item of its own.
    if (mMergedOption == kNoOption || mMergedOption == kMixedOption || !mOption->SelectByData(mMergedOption))
        mOption->NativeSelectText(nullptr);
    return true;
}

void SolidExtrudeEditPage::Show(bool show, bool focus) {
    // The base call goes first, so that the visibility set per field below is not overridden by
    // it.
    SolidEditPage::Show(show, focus);
    if (!show || !mOwner)
        return;
    mOwner->ShowControl(1850, mLength->ValueCount() > 0);
    mOwner->ShowControl(1852, mAngle->ValueCount() > 0);
    mDirection.ShowFields(mOwner, mDirection.count > 0, 1854, 1856, 1858);
    // The second length and the option come from the same variant, so the one count decides for
    // both labels and the box.
    const bool second = mSecondLength->ValueCount() > 0;
    mOwner->ShowControl(1860, second);
    mOwner->ShowControl(1862, second);
    mOwner->ShowControl(1863, second);
}

void SolidExtrudeEditPage::Apply() {
    TypedNumber length = ReadTyped(mLength), angle = ReadTyped(mAngle), second = ReadTyped(mSecondLength);
    length.value = UnitToInches(length.value, -1);
    second.value = UnitToInches(second.value, -1);
    ChangedPoint direction;
    // Read only if at least one collected solid has a direction; otherwise `direction` stays in
    // its initial state.
    if (mDirection.count > 0)
        direction.ReadFrom(mDirection);
    int32_t option = 0;
    // A cleared box yields no data and counts as unchanged. After a mixed selection any item
    // picked counts as a change, because kMixedOption is not the data of an item.
    const bool optionChanged = mOption->GetSelectedData(&option) && option != mMergedOption;
    if (!length.changed && !angle.changed && !second.changed && !direction.any && !optionChanged)
        return;
    // A direction of no length would leave the extrusion without a way to go: refused before anything.
    if (direction.any)
        for (DrawingEntity* entity : mEntities) {
            // The typed components are laid over each solid's own direction, so the same input can
            // be fine for one and not for another: x = 0 over (1, 0, 0) leaves no length, over (1,
            // 0, 1) it leaves (0, 0, 1). This pass covers all solids first, so that a refusal
            // comes before any of them is written.
            auto* solid = static_cast<SolidEntity*>(entity);
            Vec3 own;
            const Vec3 typed = direction.Over(solid->GetDirection(own));
            if (VariantOf(solid).direction && IsZeroDirection(typed)) {
                RefuseFeatureValue(mOwner, kDirectionRefused, DirectionText(typed));
                return;
            }
        }
    for (DrawingEntity* entity : mEntities) {
        auto* solid = static_cast<SolidEntity*>(entity);
        const ExtrusionVariant variant = VariantOf(solid);
        solid->RecordUndo(7, 0);
        bool written = false;
        // Every solid of the page has a length, so this needs no variant test, unlike the fields
        // below.
        if (length.changed && RealsDiffer(solid->GetParam1(), length.value)) {
            solid->SetParam1UnlessZero(length.value);
            written = true;
        }
        // The variant test is essential: on a thickened profile the same parameter holds the
        // second length, and an angle written there would replace it.
        if (variant.angle && angle.changed && RealsDiffer(solid->GetParam2(), angle.value)) {
            solid->SetParam2(angle.value);
            written = true;
        }
        if (variant.direction && direction.any) {
            Vec3 current;
            solid->GetDirection(current);
            // Starts from the solid's own direction, so components that were not typed keep each
            // solid's value. Typing only z = 1 over (1, 0, 0) gives (1, 0, 1).
            Vec3 next = current;
            bool replaced = false;
            const double typed[3] = {direction.point.x, direction.point.y, direction.point.z};
            const int32_t skip[3] = {direction.skipX, direction.skipY, direction.skipZ};
            double* into[3] = {&next.x, &next.y, &next.z};
            for (int i = 0; i < 3; ++i)
                if (!skip[i] && RealsDiffer(*into[i], typed[i])) {
                    *into[i] = typed[i];
                    replaced = true;
                }
            if (replaced) {
                Vec3 previous;
                solid->SetDirectionUnlessZero(previous, next.x, next.y, next.z);
                written = true;
            }
        }
        if (variant.second) {
            // Here the second parameter is a length, already converted to inches above.
            if (second.changed && RealsDiffer(solid->GetParam2(), second.value)) {
                solid->SetParam2(second.value);
                written = true;
            }
            // Limits the value to the three items of the box, which also guarantees that it fits
            // the 16-bit option word.
            if (optionChanged && solid->optionWords[0] != option && option >= 1 && option <= 3) {
                solid->optionWords[0] = static_cast<int16_t>(option);
                written = true;
            }
        }
        if (written)
            MarkDependentsDirty(1, solid, 1);
    }
    KeepTyped(mLength);
    KeepTyped(mAngle);
    KeepTyped(mSecondLength);
    // The chosen option becomes the reference for the next comparison, so a second Apply does not
    // see it as changed again.
    if (optionChanged)
        mMergedOption = option;
}

// --- Cut and add features ---

SolidCutAddEditPage::SolidCutAddEditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title,
                                         int32_t flags, int32_t firstId, int subtype)
    : SolidEditPage(dialog, typeCode, title, flags), mSubtype(subtype) {
    // Serves only to lay out the five rows in a table: label text, the two rectangles, and the
    // unit and angle flag handed to the number edit.
    struct RowForm {
        uint32_t label;
        IntRect labelRect, editRect;
        int16_t unit;
        bool angle;
    };
    // The index is fixed: 0 is the length, 1 the angle and 2 to 4 the direction's x, y and z.
    // AddEntity and Apply address mEdits by these positions.
    const RowForm rows[5] = {
        {236, {2, 4, 62, 17}, {67, 1, 195, 24}, -1, false},
        {1030, {2, 37, 62, 50}, {67, 34, 195, 57}, 0, true},
        {2469, {2, 70, 62, 83}, {67, 67, 195, 89}, -1, false},
        {151, {2, 94, 62, 107}, {67, 91, 195, 114}, -1, false},
        {152, {2, 118, 62, 131}, {67, 115, 195, 138}, -1, false},
    };
    for (int i = 0; i < 5; ++i) {
        AddPageLabel(*this, dialog, -1, rows[i].labelRect, rows[i].label);
        // The control ids run on from firstId: 1700 to 1704 for one derived page and 1750 to 1754
        // for the other.
        mEdits[i] = AddPageNumber(*this, dialog, firstId + i, rows[i].editRect, rows[i].unit, rows[i].angle);
    }
}

bool SolidCutAddEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SolidEntity* solid = FeatureSolidOf(entity);
    // The page edits a single solid; a second one is refused, whatever its subtype.
    if (!solid || solid->attributes.subtype != mSubtype || !mEntities.empty())
        return Refuse();
    mEdits[0]->AddValue(InchesToUnit(solid->paramValues[0], -1));
    mEdits[1]->AddValue(solid->paramValues[1]);
    // The direction is kept in parameters 4 to 6; this page does not use 2 and 3.
    const Vec3 stored{solid->paramValues[4], solid->paramValues[5], solid->paramValues[6]};
    // A cut shows the pure direction, so a stored (0, 0, 5) appears as 0, 0, 1. The other subtype
    // shows the stored components converted as lengths. Apply has to interpret typed components by
    // the same distinction.
    if (IsCut()) {
        const Vec3 unit = UnitVector(stored);
        mEdits[2]->AddValue(unit.x);
        mEdits[3]->AddValue(unit.y);
        mEdits[4]->AddValue(unit.z);
    } else {
        mEdits[2]->AddValue(InchesToUnit(stored.x, -1));
        mEdits[3]->AddValue(InchesToUnit(stored.y, -1));
        mEdits[4]->AddValue(InchesToUnit(stored.z, -1));
    }
    AppendEntity(entity);
    return mActive != 0;
}

void SolidCutAddEditPage::Apply() {
    if (mEntities.size() != 1)
        return;
    auto* solid = static_cast<SolidEntity*>(mEntities[0]);
    TypedNumber typed[5];
    for (int i = 0; i < 5; ++i)
        typed[i] = ReadTyped(mEdits[i]);
    // Starts from the vector as the edits show it, so that a typed component replaces the one the
    // user saw. For a cut, x = 1 typed over (0, 0, 1) gives (1, 0, 1), stored after scaling as
    // about (0.707, 0, 0.707).
    Vec3 d{solid->paramValues[4], solid->paramValues[5], solid->paramValues[6]};
    if (IsCut())
        d = UnitVector(d);
    bool directionChanged = false;
    double* components[3] = {&d.x, &d.y, &d.z};
    for (int i = 0; i < 3; ++i)
        if (typed[2 + i].changed) {
            *components[i] = IsCut() ? typed[2 + i].value : UnitToInches(typed[2 + i].value, -1);
            directionChanged = true;
        }
    // A direction of no length is refused before anything is recorded.
    if (directionChanged && UnitVector(d).Length() == 0) {
        // The components are turned back into the form the edits use, so the message shows the
        // numbers the user sees on the page.
        RefuseFeatureValue(
            mOwner, kDirectionRefused,
            DirectionText(
                IsCut() ? d : Vec3{InchesToUnit(d.x, -1), InchesToUnit(d.y, -1), InchesToUnit(d.z, -1)}));
        return;
    }
    // Comes after the refusal and before the first write: a refused input leaves no undo record,
    // and an accepted one can be taken back.
    solid->RecordUndo(7, 0);
    bool written = false;
    // No comparison with the old value here: the edit's own change flag decides.
    if (typed[0].changed) {
        solid->paramValues[0] = UnitToInches(typed[0].value, -1);
        written = true;
    }
    if (typed[1].changed) {
        solid->paramValues[1] = typed[1].value;
        written = true;
    }
    if (directionChanged) {
        // Brought to length 1 before it is stored: (3, 0, 4) becomes (0.6, 0, 0.8).
        const Vec3 unit = UnitVector(d);
        solid->paramValues[4] = unit.x;
        solid->paramValues[5] = unit.y;
        solid->paramValues[6] = unit.z;
        written = true;
    }
    if (written)
        MarkDependentsDirty(1, solid, 1);
    // Reached only after a completed Apply; the early return of a refusal skips it, and the edits
    // go on reporting their changes.
    for (NumberEdit* edit : mEdits)
        KeepTyped(edit);
}

SolidCutoutEditPage::SolidCutoutEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidCutAddEditPage(dialog, kCutoutPageCode, title, flags, 1700, 218) {}

SolidAddonEditPage::SolidAddonEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidCutAddEditPage(dialog, kAddonPageCode, title, flags, 1750, 219) {}

// --- Face moves ---

SolidFaceMoveEditPage::SolidFaceMoveEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidEditPage(dialog, kFaceMovePageCode, title, flags) {
    AddPageLabel(*this, dialog, -1, {2, 4, 62, 17}, 236);
    // Edit 0 is the distance and edits 1 to 3 are the direction; AddEntity and Apply rely on this
    // order.
    mEdits[0] = AddPageNumber(*this, dialog, 3050, {67, 1, 195, 24}, -1);
    const uint32_t labels[3] = {2469, 151, 152};
    const IntRect labelRects[3] = {{2, 70, 62, 83}, {2, 94, 62, 107}, {2, 118, 62, 131}};
    const IntRect editRects[3] = {{67, 67, 195, 89}, {67, 91, 195, 114}, {67, 115, 195, 138}};
    for (int i = 0; i < 3; ++i) {
        AddPageLabel(*this, dialog, -1, labelRects[i], labels[i]);
        mEdits[1 + i] = AddPageNumber(*this, dialog, 3051 + i, editRects[i], -1);
    }
}

bool SolidFaceMoveEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SolidEntity* solid = FeatureSolidOf(entity);
    // The move is stored as two points, from points[0] to points[1]. Apply reads both without
    // testing again, so a solid lacking them must be turned away here.
    if (!solid || solid->attributes.subtype != 234 || !mEntities.empty() || !solid->points ||
        solid->pointCount < 2)
        return Refuse();
    // Split into a distance and a direction: from (0, 0, 0) to (0, 0, 5) the page shows 5 and 0,
    // 0, 1.
    const Vec3 v = solid->points[1] - solid->points[0];
    const Vec3 unit = UnitVector(v);
    mEdits[0]->SetValue(InchesToUnit(v.Length(), -1));
    mEdits[1]->SetValue(unit.x);
    mEdits[2]->SetValue(unit.y);
    mEdits[3]->SetValue(unit.z);
    AppendEntity(entity);
    return mActive != 0;
}

void SolidFaceMoveEditPage::Apply() {
    if (mEntities.size() != 1)
        return;
    auto* solid = static_cast<SolidEntity*>(mEntities[0]);
    const Vec3 start = solid->points[0];
    // Kept in inches, like the points. It remains in force when only the direction is typed, so a
    // turned move keeps its length.
    double distance = PointDistance(start, solid->points[1]);
    // The edits show the direction as a unit vector: a typed component replaces one of those, so that x = 1
    // over (0, 0, 1) turns the move to (1, 0, 1) and not to (1, 0, distance).
    Vec3 v = UnitVector(solid->points[1] - start);
    solid->RecordUndo(7, 0);
    bool changed = false;
    const TypedNumber typedDistance = ReadTyped(mEdits[0]);
    if (typedDistance.changed) {
        distance = UnitToInches(typedDistance.value, -1);
        changed = true;
    }
    double* components[3] = {&v.x, &v.y, &v.z};
    for (int i = 0; i < 3; ++i) {
        const TypedNumber typed = ReadTyped(mEdits[1 + i]);
        if (typed.changed) {
            *components[i] = typed.value;
            changed = true;
        }
    }
    if (!changed)
        return;
    // A typed component usually spoils the length of 1, so the vector is brought to the distance
    // afterwards: (1, 0, 1) with distance 5 becomes about (3.54, 0, 3.54).
    Vec3 scaled;
    ScaleToLength(scaled, v, distance);
    // The start point stays fixed; only the end of the move is relocated.
    solid->points[1] = start + scaled;
    MarkDependentsDirty(1, solid, 1);
    for (NumberEdit* edit : mEdits)
        KeepTyped(edit);
}

// --- Holes ---

namespace {

constexpr int32_t kHoleKindCombo = 1500;
constexpr int32_t kHoleEndCombo = 1501;
constexpr int32_t kHoleDepthLabel = 1502;
constexpr int32_t kCounterGroup = 1506;
constexpr int32_t kCounterDiameterLabel = 1507;
constexpr int32_t kCounterValueLabel = 1509;
// These three numbers are both the data of the kind box and the subtype that Apply writes. They
// have to fit the 8-bit field there, as 212 to 214 do.
constexpr int kPlainHole = 212;
constexpr int kCounterboredHole = 213;
constexpr int kCountersunkHole = 214;
// A factor on the hole's own diameter: a hole of 10 gets a proposed counter diameter of 11.
constexpr double kProposedCounterDiameter = 1.1;
// A factor on the hole's depth: a depth of 20 proposes 4.
constexpr double kProposedCounterboreDepth = 0.2;
constexpr double kProposedCountersinkAngle = 45.0;
// The end types by what the hole's rebuild makes of them: blind, through all, up to the next face, up to a
// face (the texts of the hole command's extent menu).
constexpr uint32_t kHoleEndTexts[4] = {2314, 2315, 2317, 2316};

} // namespace

SolidHoleEditPage::SolidHoleEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidEditPage(dialog, kHolePageCode, title, flags) {
    constexpr ControlFlags kHoleComboStyle = 0x10000004;
    AddPageLabel(*this, dialog, -1, {1, 4, 61, 17}, 2462);
    mKind = new ComboBox(dialog, kHoleKindCombo, kHoleComboStyle, IntRect{67, 1, 195, 184});
    AddControl(mKind, false);
    // Listed in a different order from their numbers, so the selection has to go by item data and
    // not by position.
    mKind->AddItem(StringRef(1229).GetText(), kPlainHole);
    mKind->AddItem(StringRef(1231).GetText(), kCountersunkHole);
    mKind->AddItem(StringRef(1230).GetText(), kCounterboredHole);
    AddPageLabel(*this, dialog, -1, {1, 28, 61, 41}, 2463);
    mEnd = new ComboBox(dialog, kHoleEndCombo, kHoleComboStyle, IntRect{67, 25, 195, 208});
    AddControl(mEnd, false);
    // The loop number is at once the index of the text, the item's data and the end type given to
    // SetHoleEnd, so the entries of kHoleEndTexts cannot be reordered on their own.
    for (int32_t end = 0; end <= 3; ++end)
        mEnd->AddItem(StringRef(kHoleEndTexts[end]).GetText(), end);
    AddControl(new GroupBox(dialog, -1, 0, IntRect{1, 46, 195, 140}, StringRef(1312).GetText()), false);
    AddPageLabel(*this, dialog, kHoleDepthLabel, {5, 66, 61, 79}, 1218);
    mDepth = AddPageNumber(*this, dialog, 1503, {67, 62, 191, 85}, -1);
    AddPageLabel(*this, dialog, -1, {5, 92, 61, 105}, 378);
    mDiameter = AddPageNumber(*this, dialog, 1504, {67, 87, 191, 109}, -1);
    AddPageLabel(*this, dialog, -1, {5, 114, 61, 127}, 1030);
    mPointAngle = AddPageNumber(*this, dialog, 1505, {67, 111, 191, 134}, 0, true);
    AddControl(new GroupBox(dialog, kCounterGroup, 0, IntRect{1, 142, 195, 210}, StringRef(1230).GetText()),
               false);
    AddPageLabel(*this, dialog, kCounterDiameterLabel, {5, 161, 61, 174}, 378);
    mCounterDiameter = AddPageNumber(*this, dialog, 1508, {67, 158, 191, 181}, -1);
    AddPageLabel(*this, dialog, kCounterValueLabel, {5, 186, 61, 199}, 1218);
    // Holds a depth or an angle depending on the kind, so it starts as a plain field, and
    // UpdateCounterGroup switches its angle mode and its label.
    mCounterValue = AddPageNumber(*this, dialog, 1510, {67, 183, 191, 206}, 0);
    // The depth and the counter values stay in place when emptied: they are disabled instead.
    for (NumberEdit* edit : {mDepth, mCounterDiameter, mCounterValue})
        edit->SetHideWhenEmpty(0);
}

// Null unless exactly one hole is collected. The update methods and Apply use this as their guard,
// so they do nothing on an empty page.
SolidEntity* SolidHoleEditPage::Hole() const {
    return mEntities.size() == 1 ? static_cast<SolidEntity*>(mEntities[0]) : nullptr;
}

bool SolidHoleEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    SolidEntity* solid = FeatureSolidOf(entity);
    if (!solid || !HoleSolid::IsHoleSubtype(solid->attributes.subtype) || !mEntities.empty())
        return Refuse();
    // These two members hold what the solid has, not what the boxes show. UpdateCounterGroup
    // compares the kind with the box to choose between stored and proposed values.
    mHoleKind = solid->attributes.subtype;
    mHoleEnd = solid->GetHoleEnd();
    // This page does no unit conversion of its own: lengths are read with true and angles with
    // false, and Apply must pass the same flags back. The counter values are not read here;
    // UpdateCounterGroup fills them in.
    mDiameter->AddValue(solid->GetHoleDiameter(true));
    mDepth->AddValue(solid->GetHoleDepth(true));
    mPointAngle->AddValue(solid->GetHolePointAngle(false));
    AppendEntity(entity);
    return mActive != 0;
}

void SolidHoleEditPage::Show(bool show, bool focus) {
    SolidEditPage::Show(show, focus);
    if (!show)
        return;
    // Both boxes must be set before the two updates below, which take the kind and the end type
    // from the boxes.
    mKind->SelectByData(mHoleKind);
    mEnd->SelectByData(mHoleEnd);
    mCounterDiameter->Show(true);
    mCounterValue->Show(true);
    UpdateCounterGroup();
    UpdateDepthField();
}

bool SolidHoleEditPage::ShowValues() {
    // The base result is kept and returned, but the two refreshes run in either case, since which
    // fields are enabled depends on the boxes.
    const bool shown = EditPage::ShowValues();
    UpdateCounterGroup();
    UpdateDepthField();
    return shown;
}

namespace {

// An edit emptied and disabled: it then holds no value, so Apply reads no change from it.
void EmptyHoleEdit(NumberEdit* edit) {
    // Reset drops the held value and the empty text clears what is visible; both are needed before
    // the field is disabled.
    edit->Reset();
    edit->SetShownText(u"");
    edit->Enable(false);
}

// A value proposed for the user: it counts as typed, so Apply writes it.
void ProposeHoleValue(NumberEdit* edit, double value) {
    // The 0 becomes the edit's starting value and the proposal is then set over it, which is what
    // makes it register as a change.
    edit->SetValue(0);
    edit->SetDouble(value, -99, -99, -99);
}

} // namespace

void SolidHoleEditPage::UpdateCounterGroup() {
    // Nothing happens without a single hole, an owner or a selected kind, so the method can be
    // called while the page is still being filled.
    SolidEntity* hole = Hole();
    int32_t kind = 0;
    if (!hole || !mOwner || !mKind->GetSelectedData(&kind))
        return;
    // A plain hole has no counter part. With both edits emptied, Apply finds no counter values to
    // write.
    if (kind == kPlainHole) {
        mOwner->EnableControl(kCounterGroup, false);
        mOwner->EnableControl(kCounterDiameterLabel, false);
        EmptyHoleEdit(mCounterDiameter);
        mOwner->EnableControl(kCounterValueLabel, false);
        EmptyHoleEdit(mCounterValue);
        return;
    }
    const bool bore = kind == kCounterboredHole;
    mOwner->SetControlText(kCounterGroup, StringRef(bore ? 1230 : 1231).GetText());
    mOwner->SetControlText(kCounterValueLabel, StringRef(bore ? 1218 : 623).GetText());
    for (int32_t id : {kCounterGroup, kCounterDiameterLabel, kCounterValueLabel})
        mOwner->EnableControl(id, true);
    mCounterDiameter->Enable(true);
    mCounterValue->Enable(true);
    // Bore means a depth and sink an angle, so the field's mode has to follow the kind along with
    // its label.
    mCounterValue->SetAngleField(!bore);
    // The hole's stored kind decides, not the one chosen in the box. A plain hole has no counter
    // diameter yet and gets a proposal; a change between bore and sink keeps the stored diameter,
    // which both kinds share.
    if (mHoleKind == kPlainHole)
        ProposeHoleValue(mCounterDiameter, kProposedCounterDiameter * hole->GetHoleDiameter(true));
    else
        mCounterDiameter->SetValue(hole->GetCounterDiameter(true));
    // The second value has a different meaning in the two kinds, so it is taken from the hole only
    // if the chosen kind is the stored one. Turning a counterbored hole into a countersunk one
    // proposes 45 instead of reading the old depth as an angle.
    if (bore && mHoleKind == kCounterboredHole)
        mCounterValue->SetValue(hole->GetCounterboreDepth(true));
    else if (!bore && mHoleKind == kCountersunkHole)
        mCounterValue->SetValue(hole->GetCountersinkAngle(false));
    else
        ProposeHoleValue(mCounterValue, bore ? kProposedCounterboreDepth * hole->GetHoleDepth(true)
                                             : kProposedCountersinkAngle);
}

void SolidHoleEditPage::UpdateDepthField() {
    SolidEntity* hole = Hole();
    int32_t end = 0;
    if (!hole || !mOwner || !mEnd->GetSelectedData(&end))
        return;
    // Only end type 0, the blind hole, has a depth of its own to edit.
    mOwner->EnableControl(kHoleDepthLabel, end == 0);
    if (end == 0) {
        // Going back to a blind end shows the hole's stored depth again; a depth typed before the
        // switch is lost.
        mDepth->SetValue(hole->GetHoleDepth(true));
        mDepth->Enable(true);
    } else {
        EmptyHoleEdit(mDepth);
    }
}

void SolidHoleEditPage::OnCommand(int32_t id, vekEvent& event) {
    // Only a changed selection in a box is of interest; typing in the number edits takes effect at
    // Apply.
    if (event.reason != kEventListSelChange)
        return;
    if (id == kHoleKindCombo) {
        UpdateCounterGroup();
        event.handled = 1;
    } else if (id == kHoleEndCombo) {
        UpdateDepthField();
        event.handled = 1;
    }
}

void SolidHoleEditPage::Apply() {
    // Nothing on this page is refused, so the edits are read with GetChangedValue, which takes the
    // value over at once, and no KeepTyped is needed afterwards.
    SolidEntity* hole = Hole();
    int32_t kind = 0, end = 0;
    if (!hole || !mKind->GetSelectedData(&kind) || !mEnd->GetSelectedData(&end))
        return;
    // Recorded before the subtype changes, so undoing brings back the kind along with the sizes.
    hole->RecordUndo(7, 0);
    hole->attributes.subtype = static_cast<uint8_t>(kind);
    double value = 0;
    if (mDiameter->GetChangedValue(&value))
        hole->SetHoleDiameter(value, true);
    // For an end type other than blind the edit is empty and reports no change, so the stored
    // depth stays in the hole and reappears if the end is set back.
    if (mDepth->GetChangedValue(&value))
        hole->SetHoleDepth(value, true);
    if (mPointAngle->GetChangedValue(&value))
        hole->SetHolePointAngle(value, false);
    // For a hole that was plain until now this also writes the proposed diameter, which counts as
    // typed even if the user left it alone.
    if (mCounterDiameter->GetChangedValue(&value))
        hole->SetCounterDiameter(value, true);
    // The one edit goes to different setters according to the chosen kind; for a plain hole it is
    // not read at all.
    if (kind == kCounterboredHole && mCounterValue->GetChangedValue(&value))
        hole->SetCounterboreDepth(value, true);
    else if (kind == kCountersunkHole && mCounterValue->GetChangedValue(&value))
        hole->SetCountersinkAngle(value, false);
    if (end != mHoleEnd)
        hole->SetHoleEnd(end);
    // The members follow the solid again, so the next update of the groups reads the new counter
    // values from the hole instead of proposing some.
    mHoleKind = kind;
    mHoleEnd = end;
    // Not tied to a change, unlike on the other pages: each Apply that gets this far marks the
    // dependents.
    MarkDependentsDirty(1, hole, 1);
}
