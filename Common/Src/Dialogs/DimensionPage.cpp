// The dimension page: lengths shown in the drawing's unit (the five offsets and gaps through each
// dimension's view scale, the tolerances unscaled), the unit as a list whose first item is the drawing's
// own, and three-state boxes that a click only checks or unchecks.
#include "Dialogs/DimensionPage.h"

#include "Dialogs/ColorLabel.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionValueText.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/EntityKinds.h"
#include "Model/Regeneration.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Lets one set of controls edit several dimensions at once. AddEntity merges each dimension's
// text, lengths, unit, flags and tolerance text size into the page, ShowValues puts the merged
// state into the controls, and Apply reads the controls back and writes only what the user
// changed. The helpers here reach lengths and flags by index, so the tables in the constructor,
// AddEntity and Apply must keep the same order. The fields that say whether values differ change
// meaning in Apply, where zero means that a new value is to be written.
constexpr int32_t kDimensionTextEdit = 2050;
// The seven length edits take 2051 to 2057 and the five flag boxes 2059 to 2063, so both runs fill
// the gap up to the next id. An eighth length would collide with the unit list at 2058.
constexpr int32_t kFirstLengthEdit = 2051;
constexpr int32_t kUnitList = 2058;
constexpr int32_t kFirstFlagBox = 2059;
constexpr int32_t kTolSizeEdit = 2064;

// The kind is tested before the subtype, because IsPageDimensionSubtype lets through numbers that
// have nothing to do with dimensions. Null, another kind or an excluded subtype gives null.
DimensionEntity* PageDimension(DrawingEntity* entity) {
    if (!entity || entity->Kind() != kDimensionKind || !IsPageDimensionSubtype(entity->attributes.subtype))
        return nullptr;
    return dynamic_cast<DimensionEntity*>(entity);
}

// The seven lengths in the page's order; the first five through the view scale.
double LengthOf(const DimensionEntity& d, int i) {
    switch (i) {
    case 0:
        return d.GetTextOffset(false);
    case 1:
        return d.GetArrowLeader(false);
    case 2:
        return d.GetExtensionOver(false);
    case 3:
        return d.GetExtensionGap(false);
    case 4:
        return d.GetFirstOffset(false);
    case 5:
        return d.GetUpperTolerance();
    default:
        return d.GetLowerTolerance();
    }
}

// Index for index the counterpart of LengthOf. Apply compares with one and writes with the other,
// so a changed case here needs the same change there.
void SetLength(DimensionEntity& d, int i, double value) {
    switch (i) {
    case 0:
        d.SetTextOffset(value, false);
        break;
    case 1:
        d.SetArrowLeader(value, false);
        break;
    case 2:
        d.SetExtensionOver(value, false);
        break;
    case 3:
        d.SetExtensionGap(value, false);
        break;
    case 4:
        d.SetFirstOffset(value, false);
        break;
    case 5:
        d.SetUpperTolerance(value);
        break;
    default:
        d.SetLowerTolerance(value);
        break;
    }
}

int16_t FlagOf(const DimensionEntity& d, int i) {
    switch (i) {
    case 0:
        return d.IsAssociative() ? 1 : 0;
    case 1:
        return d.GetDimLeadingZeros() ? 1 : 0;
    case 2:
        return d.GetDimTrailingZeros() ? 1 : 0;
    case 3:
        return d.GetTolLeadingZeros() ? 1 : 0;
    default:
        return d.GetTolTrailingZeros() ? 1 : 0;
    }
}

// Takes the indexes of FlagOf. Associativity is handed on as a bool, the zero flags as the number
// itself.
void SetFlag(DimensionEntity& d, int i, int16_t value) {
    switch (i) {
    case 0:
        d.SetAssociative(value != 0);
        break;
    case 1:
        d.SetDimLeadingZeros(value);
        break;
    case 2:
        d.SetDimTrailingZeros(value);
        break;
    case 3:
        d.SetTolLeadingZeros(value);
        break;
    default:
        d.SetTolTrailingZeros(value);
        break;
    }
}

// GetText works in the local buffer, so the result is put into a String before the buffer goes out
// of scope.
String TextOf(const DimensionEntity& d) {
    char16_t buffer[kValueTextChars] = {};
    return String(d.GetText(buffer));
}

} // namespace

// Works by exclusion: 82, 84 to 91, 99 to 101, 103 and 104 are refused and any other number
// passes. So 83, 92 and 102 are accepted while 84 and 100 are not, and a new subtype is accepted
// until it is listed here.
bool IsPageDimensionSubtype(int subtype) {
    return subtype != 82 && !(subtype >= 84 && subtype <= 91) && subtype != 103 &&
           !(subtype >= 99 && subtype <= 101) && subtype != 104;
}

DimensionEditPage::DimensionEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kDimensionPageCode, title, flags) {
    AddPageLabel(*this, dialog, -1, {0, 3, 95, 16}, 2394);
    AddPageEdit(*this, dialog, kDimensionTextEdit, {98, 0, 213, 23}, 0);
    const struct {
        uint32_t label;
        IntRect labelRect;
        IntRect editRect;
    } lengths[7] = {
        {2399, {0, 27, 95, 40}, {98, 24, 213, 45}},     {2400, {0, 50, 95, 63}, {98, 47, 213, 68}},
        {2401, {0, 73, 95, 86}, {98, 70, 137, 91}},     {2402, {138, 73, 172, 86}, {174, 70, 213, 91}},
        {2403, {0, 96, 95, 109}, {98, 93, 213, 114}},   {2405, {0, 119, 95, 132}, {98, 116, 145, 137}},
        {0, {146, 119, 165, 132}, {166, 116, 213, 137}}};
    for (int i = 0; i < 7; ++i) {
        // The last entry has no label text. It is the lower tolerance, which sits on the same row
        // as the upper one with a slash between them.
        if (lengths[i].label)
            AddPageLabel(*this, dialog, -1, lengths[i].labelRect, lengths[i].label);
        else
            AddControl(new ColorLabel(dialog, -1, 4, lengths[i].labelRect, u"/"), false);
        mLengths[i] = AddPageNumber(*this, dialog, kFirstLengthEdit + i, lengths[i].editRect, -1);
    }
    AddPageLabel(*this, dialog, -1, {0, 142, 95, 155}, 2407);
    mUnitCombo = AddPageUnitCombo(*this, dialog, kUnitList, IntRect{98, 139, 213, 323});
    const struct {
        uint32_t text;
        IntRect rect;
    } boxes[5] = {{4064, {23, 163, 213, 177}},
                  {5042, {78, 182, 145, 196}},
                  {5043, {146, 182, 213, 196}},
                  {5042, {78, 200, 145, 214}},
                  {5043, {146, 200, 213, 214}}};
    for (int i = 0; i < 5; ++i) {
        // Boxes 1 and 2 form one row and boxes 3 and 4 the next. The row's heading is added just
        // before its first box, and both rows use the same two box texts.
        if (i == 1)
            AddPageLabel(*this, dialog, -1, {0, 182, 73, 195}, 5040);
        if (i == 3)
            AddPageLabel(*this, dialog, -1, {0, 200, 73, 213}, 5041);
        mFlags[i].box =
            new CheckBox(dialog, kFirstFlagBox + i, 0x1, StringRef(boxes[i].text).GetText(), boxes[i].rect);
        AddControl(mFlags[i].box, false);
    }
    AddPageLabel(*this, dialog, -1, {0, 221, 147, 234}, 5350);
    mTolSize = AddPageNumber(*this, dialog, kTolSizeEdit, {150, 218, 201, 239}, 0);
    mTolSize->SetPrecision(1, 16);
    AddControl(new ColorLabel(dialog, -1, 0, IntRect{203, 221, 213, 234}, u"%"), false);
}

void DimensionEditPage::Reset() {
    // The text and unit themselves are left as they are, since AddEntity overwrites both when it
    // takes a dimension into an empty list.
    EditPage::Reset();
    mTextDiffers = 0;
    mUnitsDiffers = 0;
    for (PageFlagBox& field : mFlags)
        field.Reset();
}

bool DimensionEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    DimensionEntity* dimension = PageDimension(entity);
    // One entity that is not a dimension of this page makes the page refuse, rather than being
    // passed over.
    if (!dimension)
        return Refuse();
    const String text = TextOf(*dimension);
    const bool first = mEntities.empty();
    // Must be read before AppendEntity below, which ends the state of being first. Once two texts
    // differ, the remembered text is empty and later texts are no longer compared.
    if (first)
        mText = text;
    else if (!mTextDiffers && !text.Equals(mText)) {
        mTextDiffers = 1;
        mText = u"";
    }
    for (int i = 0; i < 7; ++i)
        mLengths[i]->AddValue(InchesToUnit(LengthOf(*dimension, i), -1));
    const int16_t units = dimension->GetUnits(false);
    if (first)
        mUnits = units;
    else if (!mUnitsDiffers && units != mUnits)
        mUnitsDiffers = 1;
    for (int i = 0; i < 5; ++i)
        mFlags[i].Merge(FlagOf(*dimension, i), first);
    // Held as a fraction and shown in percent: 0.8 is shown as 80, and Apply multiplies by 0.01 to
    // get 0.8 again.
    mTolSize->AddValue(dimension->GetTolTextSizePct() * 100);
    AppendEntity(entity);
    return mActive != 0;
}

bool DimensionEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    mOwner->SetControlText(kDimensionTextEdit, mTextDiffers ? u"" : mText.Text());
    // With differing units nothing is selected, and the remembered unit becomes -1000, so that
    // whichever item the user picks counts as a change in Apply.
    if (mUnitsDiffers) {
        mUnitCombo->NativeSelectText(nullptr);
        mUnits = -1000;
    } else {
        mUnitCombo->SelectByData(mUnits);
    }
    for (PageFlagBox& field : mFlags)
        field.Show();
    return true;
}

void DimensionEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id < kFirstFlagBox || id >= kFirstFlagBox + 5 || event.reason != kEventCheckClick)
        return;
    mFlags[id - kFirstFlagBox].Click();
    event.handled = 1;
}

// Works in two passes. The first gathers the changed values and returns early if there are none,
// so an untouched page records no undo. The second writes them to each dimension that does not
// already hold them.
void DimensionEditPage::Apply() {
    bool changed = false;
    String typed;
    // From here on 1 means that the text stays as it is. Differing texts were shown as an empty
    // edit with an empty remembered text, so an edit left empty compares equal and does not wipe
    // them.
    mTextDiffers = 1;
    if (mOwner->GetControlText(kDimensionTextEdit, typed) && !typed.Equals(mText)) {
        mText = typed;
        mTextDiffers = 0;
        changed = true;
    }
    double lengths[7] = {};
    bool lengthChanged[7] = {};
    for (int i = 0; i < 7; ++i) {
        double shown = 0;
        lengthChanged[i] = mLengths[i]->GetValue(&shown);
        if (lengthChanged[i]) {
            // Converted back once, before the loop, because the dimensions hold inches. In a
            // millimetre drawing a typed 25.4 becomes 1.0.
            lengths[i] = UnitToInches(shown, -1);
            changed = true;
        }
    }
    mUnitsDiffers = 1;
    int32_t unit = 0;
    if (mUnitCombo->GetSelectedData(&unit) && unit != mUnits) {
        mUnits = int16_t(unit);
        mUnitsDiffers = 0;
        changed = true;
    }
    for (const PageFlagBox& field : mFlags)
        changed = changed || field.flag != 0;
    double percent = 0;
    const bool sizeChanged = mTolSize->GetValue(&percent);
    const double size = percent * 0.01;
    if (!sizeChanged && !changed)
        return;
    for (DrawingEntity* entity : mEntities) {
        // The static cast relies on AddEntity, which appends an entity only after PageDimension
        // has accepted it.
        auto* dimension = entity ? static_cast<DimensionEntity*>(entity) : nullptr;
        if (!dimension)
            continue;
        bool modified = false;
        // Has to come before the first setter, so that the old state is what gets recorded.
        dimension->RecordUndo(7, 0);
        if (!mTextDiffers && !TextOf(*dimension).Equals(mText)) {
            dimension->SetText(mText.Text());
            modified = true;
        }
        for (int i = 0; i < 7; ++i)
            if (lengthChanged[i] && RealsDiffer(lengths[i], LengthOf(*dimension, i))) {
                SetLength(*dimension, i, lengths[i]);
                modified = true;
            }
        // A unit chosen is written into every dimension, also those that hold it.
        if (!mUnitsDiffers) {
            dimension->SetUnits(mUnits);
            modified = true;
        }
        for (int i = 0; i < 5; ++i)
            if (mFlags[i].flag && mFlags[i].value != FlagOf(*dimension, i)) {
                SetFlag(*dimension, i, mFlags[i].value);
                modified = true;
            }
        if (sizeChanged && RealsDiffer(size, dimension->GetTolTextSizePct())) {
            dimension->SetTolTextSizePct(size);
            modified = true;
        }
        // Dependents are marked only for a dimension that was really written, which spares the
        // rest a regeneration.
        if (modified)
            MarkDependentsDirty(1, dimension, 1);
    }
}
