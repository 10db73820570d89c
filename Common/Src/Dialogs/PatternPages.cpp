// The pattern pages and the deformed-face page of the Object Info dialog.
#include "Dialogs/PatternPages.h"

#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/Regeneration.h"
#include "Solids/SolidEntity.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/SliderControl.h"
#include "UserIo/ToolkitEvents.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Loads the settings of pattern and deformed-face solids into Object Info controls and writes the
// user's changes back. A pattern page is built from a form whose rows tie an edit to a length or
// an option word of the solid; the deformed-face page has a fixed layout in which sliders and
// edits follow each other. Both pages gather solids through AddEntity, which refuses other kinds
// and subtypes, so Apply can cast them without a check. Apply collects the changes from the
// controls first, then compares them with each solid and marks its dependents dirty if something
// was written.
constexpr int kPatternSolidKind = 4;
constexpr int kDeformSubtype = 244;
constexpr int kOptionC = 3;
constexpr int kRefinementWord = 2;
constexpr int32_t kPatternRowHeight = 21;
constexpr int32_t kPatternRowStep = kPatternRowHeight + 3;
constexpr int32_t kPatternLabelWidth = 80;
constexpr int32_t kPatternEditLeft = 85;
constexpr int32_t kPatternLabelHeight = 13;
constexpr int32_t kPatternDefaultWidth = 194;
constexpr int16_t kFewestCopies = 1;
constexpr uint32_t kCountRefusedText = 5956;
constexpr uint32_t kCountRefusedCaption = 2388;

// A whole count from a typed number, truncated toward zero; false outside 1 to 32767, which the 16-bit
// count words of a pattern cannot hold as a number of copies.
bool PatternCount(double typed, int16_t* count) {
    const double whole = std::trunc(typed);
    // The range test is written as a negation so that a NaN fails it too. 3.9 gives 3, while 0.5
    // truncates to 0 and is refused, as is 32768; `count` is then left alone.
    if (!(whole >= kFewestCopies && whole <= INT16_MAX))
        return false;
    *count = static_cast<int16_t>(whole);
    return true;
}

} // namespace

// In a row the flag decides what the last number indexes: paramValues when true, optionWords when
// false. Rows 4360 and 4363 can thus both use index 0 and still reach different values. After the
// rows come the id of the option box, 0 for a page without one, and the gap above the first count
// row.
std::vector<PatternPageForm> PatternPageForms() {
    using Row = PatternPageForm::Row;
    return {
        {kLinearPatternPageCode,
         57,
         {Row{4360, 150, true, 0}, Row{4361, 151, true, 1}, Row{4362, 152, true, 2},
          Row{4363, 5578, false, 0}, Row{4364, 5579, false, 1}, Row{4365, 5580, false, 2}},
         4366,
         5},
        {kCircularPatternPageCode, 58, {Row{4380, 5576, false, 0}}, 0, 0},
        {kPolarGridPatternPageCode, 65, {Row{4520, 5577, false, 0}, Row{4521, 2649, true, 0}}, 4522, 0},
        {kRadialPatternPageCode,
         59,
         {Row{4400, 5577, false, 0}, Row{4401, 5576, false, 1}, Row{4402, 2649, true, 0}},
         4403,
         0},
        {kCylindricalPatternPageCode,
         60,
         {Row{4420, 5577, false, 0}, Row{4421, 5576, false, 1}, Row{4422, 2649, true, 0}},
         4423,
         0},
        {kSphericalPatternPageCode, 61, {Row{4440, 5577, false, 0}, Row{4442, 2649, true, 0}}, 4443, 0},
        {kEdgePatternPageCode, 63, {Row{4480, 5581, false, 0}}, 0, 0},
    };
}

PatternEditPage::PatternEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags,
                                 PatternPageForm form)
    : SolidEditPage(dialog, form.typeCode, title, flags), mForm(std::move(form)) {
    IntRect area{0, 0, kPatternDefaultWidth, 0};
    // The default width also steps in when the tab area ends at or before the left side of the
    // edits, where they would have no width.
    const int32_t width =
        PlaceInTab(area) && area.right > kPatternEditLeft ? area.right : kPatternDefaultWidth;
    int32_t top = 0;
    bool countsBegun = false;
    for (const PatternPageForm::Row& row : mForm.rows) {
        // The gap is added once, before the first count row. On the linear page the lengths sit at
        // 0, 24 and 48, the counts at 77, 101 and 125, and the option box at 152.
        if (!row.length && !countsBegun) {
            countsBegun = true;
            top += mForm.countGap;
        }
        AddPageLabel(*this, dialog, -1, IntRect{0, top + 3, kPatternLabelWidth, top + 16}, row.label);
        NumberEdit* edit = AddPageNumber(*this, dialog, row.id,
                                         IntRect{kPatternEditLeft, top, width, top + kPatternRowHeight},
                                         row.length ? -1 : 0);
        if (!row.length)
            edit->SetPrecision(0, -99);
        // Fields are stored in row order, and Apply pairs them by position with what was typed.
        mFields.push_back(Field{edit, row.length, row.index});
        top += kPatternRowStep;
    }
    if (mForm.optionBox) {
        const int32_t boxTop = top + 3;
        mOption = new MultiValueCheckBox(
            dialog, mForm.optionBox, 0, StringRef(5582).GetText(),
            IntRect{kPatternLabelWidth / 2, boxTop, width, boxTop + kPatternLabelHeight});
        AddControl(mOption, false);
    }
}

bool PatternEditPage::AddEntity(DrawingEntity* entity) {
    // A null entity, or a page that is no longer active, changes nothing; the caller just learns
    // whether the page is active.
    if (!entity || !mActive)
        return mActive != 0;
    auto* pattern = dynamic_cast<SolidEntity*>(entity);
    if (!pattern || entity->Kind() != kPatternSolidKind || entity->attributes.subtype != mForm.subtype)
        return Refuse();
    // Lengths are converted from inches before they go into the edit, so Apply has to convert them
    // back.
    for (Field& field : mFields)
        field.edit->AddValue(field.length ? InchesToUnit(pattern->paramValues[field.index], -1)
                                          : static_cast<double>(pattern->optionWords[field.index]));
    if (mOption)
        mOption->AddValue(pattern->optionWords[kOptionC]);
    AppendEntity(entity);
    return mActive != 0;
}

// Runs in three stages: check the counts, collect what changed, then write to each solid. A
// refused count ends it before any solid has been touched.
void PatternEditPage::Apply() {
    struct Typed {
        bool changed = false;
        double length = 0;
        int16_t count = 0;
    };
    std::vector<Typed> typed(mFields.size());
    bool any = false;
    // Counts are checked before anything is taken as read, so that a refused Apply leaves every edit
    // reporting its change again.
    for (size_t i = 0; i < mFields.size(); ++i) {
        double value = 0;
        // An edit that yields no number is passed over here, not refused.
        if (mFields[i].length || !mFields[i].edit->GetValue(&value))
            continue;
        if (!PatternCount(value, &typed[i].count)) {
            if (mOwner)
                mOwner->MessageBox(1, StringRef(kCountRefusedText).GetText(),
                                   StringRef(kCountRefusedCaption).GetText());
            return;
        }
    }
    for (size_t i = 0; i < mFields.size(); ++i) {
        double value = 0;
        typed[i].changed = mFields[i].edit->GetChangedValue(&value);
        // An unchanged length is converted as well, but its result is not used, since the write
        // loop skips fields without the changed flag.
        if (mFields[i].length)
            typed[i].length = UnitToInches(value, -1);
        else if (typed[i].changed)
            PatternCount(value, &typed[i].count);
        any = any || typed[i].changed;
    }
    int16_t option = 0;
    const bool optionChanged = mOption && mOption->GetChanged(&option);
    if (!any && !optionChanged)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* pattern = static_cast<SolidEntity*>(entity);
        bool written = false;
        // Call this before each assignment. The first call for a solid records its undo state
        // while the old values are still in place, and a solid that needs no write gets no undo
        // record. With solids of 2 and 3 copies and 3 typed, only the first is recorded and
        // changed.
        auto write = [&] {
            if (!written)
                pattern->RecordUndo(7, 0);
            written = true;
        };
        for (size_t i = 0; i < mFields.size(); ++i) {
            if (!typed[i].changed)
                continue;
            const int index = mFields[i].index;
            if (mFields[i].length && RealsDiffer(typed[i].length, pattern->paramValues[index])) {
                write();
                pattern->paramValues[index] = typed[i].length;
            } else if (!mFields[i].length && typed[i].count != pattern->optionWords[index]) {
                write();
                pattern->optionWords[index] = typed[i].count;
            }
        }
        if (optionChanged && option != pattern->optionWords[kOptionC]) {
            write();
            pattern->optionWords[kOptionC] = option;
        }
        // Dependents are marked once per solid, after all of its values are in place.
        if (written)
            MarkDependentsDirty(1, pattern, 1);
    }
}

// --- Deformed face ---

namespace {

// The edit and slider ids are parallel: the same position in both arrays means the same row, so
// 3206 goes with 3207. OnCommand relies on this to find the partner of a control.
constexpr int32_t kDeformEdits[3] = {3203, 3206, 3209};
constexpr int32_t kDeformSliders[3] = {3204, 3207, 3210};
constexpr int32_t kFirstDeformRadio = 3211;
constexpr int32_t kFixedTangentRadio = 3212;
constexpr int32_t kLastDeformRadio = 3216;
constexpr int32_t kDeformRowStep = 25;
constexpr int32_t kDeformRadioStep = 19;
constexpr double kSliderTop = 100.0;

} // namespace

// A nonzero optionB wins over whatever optionC holds. Otherwise optionC 1 to 4 gives 3213 to 3216,
// so 2 gives 3214, and 0 or a value outside that range falls back to the first button.
int32_t DeformRadioFor(int16_t optionB, int16_t optionC) {
    if (optionB != 0)
        return kFixedTangentRadio;
    if (optionC >= 1 && optionC <= 4)
        return kFixedTangentRadio + optionC;
    return kFirstDeformRadio;
}

// The reverse of DeformRadioFor: 3211 gives 0 and 0, 3212 gives 1 and 0, 3214 gives 0 and 2. The
// way back is not exact for each pair: optionB 1 with optionC 3 shows as 3212 and would return as
// 1 and 0.
void DeformOptionsFor(int32_t radio, int16_t* optionB, int16_t* optionC) {
    *optionB = radio == kFixedTangentRadio ? 1 : 0;
    *optionC = radio > kFixedTangentRadio && radio <= kLastDeformRadio
                   ? static_cast<int16_t>(radio - kFixedTangentRadio)
                   : 0;
}

SolidDeformEditPage::SolidDeformEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidEditPage(dialog, kDeformPageCode, title, flags) {
    const uint32_t labels[4] = {2477, 2478, 2479, 2111};
    const int32_t labelIds[4] = {3200, 3202, 3205, 3208};
    for (int row = 0; row < 4; ++row) {
        const int32_t top = kDeformRowStep * row;
        AddPageLabel(*this, dialog, labelIds[row], IntRect{2, top + 4, 77, top + 17}, labels[row], 0);
        // The first row holds the pressure and has no slider, so the other three rows use index
        // row - 1 in mEdits and mSliders.
        if (row == 0) {
            mPressure = AddPageNumber(*this, dialog, 3201, IntRect{82, top + 1, 162, top + 24}, 0);
            continue;
        }
        mEdits[row - 1] =
            AddPageNumber(*this, dialog, kDeformEdits[row - 1], IntRect{82, top + 1, 132, top + 24}, 0);
        auto* slider =
            new SliderControl(dialog, kDeformSliders[row - 1], 0, IntRect{134, top + 1, 194, top + 24});
        slider->SetRealRange(0.0, kSliderTop, 100, 0);
        slider->SetLineStepReal(1.0);
        slider->SetPageStepReal(10.0);
        AddControl(slider, false);
        mSliders[row - 1] = slider;
    }
    // Button ids run on from 3211 in loop order and must match the ids DeformRadioFor returns. For
    // i = 3 the id is 3214 and the top is 166.
    for (int i = 0; i < 6; ++i) {
        const int32_t top = 109 + kDeformRadioStep * i;
        auto* radio =
            new RadioButton(dialog, kFirstDeformRadio + i, 0, StringRef(5238 + uint32_t(i)).GetText(),
                            IntRect{2, top, 197, top + 13});
        AddControl(radio, false);
        mConstraints.AddButton(radio);
    }
}

bool SolidDeformEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    auto* solid = dynamic_cast<SolidEntity*>(entity);
    if (!solid || entity->Kind() != kPatternSolidKind || entity->attributes.subtype != kDeformSubtype)
        return Refuse();
    mPressure->AddValue(solid->paramValues[0]);
    // The order of mEdits is stretch, bend, refinement. Apply reads them back by the same
    // positions, so the two must change together.
    mEdits[0]->AddValue(solid->paramValues[1]);
    mEdits[1]->AddValue(solid->paramValues[2]);
    mEdits[2]->AddValue(static_cast<double>(solid->optionWords[kRefinementWord]));
    mConstraints.AddValue(DeformRadioFor(solid->optionWords[1], solid->optionWords[kOptionC]));
    AppendEntity(entity);
    return mActive != 0;
}

bool SolidDeformEditPage::ShowValues() {
    // The base call comes first because the sliders take their positions from the numbers it puts
    // in the edits.
    if (!EditPage::ShowValues())
        return false;
    for (int i = 0; i < 3; ++i) {
        double value = 0;
        if (!mEdits[i]->GetDouble(&value))
            value = 0;
        mSliders[i]->SetValue(value);
    }
    return true;
}

void SolidDeformEditPage::OnCommand(int32_t id, vekEvent& event) {
    for (int i = 0; i < 3; ++i) {
        // Typing moves the slider and dragging writes the edit. The event is marked handled even
        // when there was no usable number to pass on, and the partner then keeps its value.
        if (id == kDeformEdits[i] && event.reason == kEventTextChange) {
            double value = 0;
            if (!mEdits[i]->GetTextChangedFlag() && mEdits[i]->GetDouble(&value))
                mSliders[i]->SetValue(value);
            event.handled = 1;
            return;
        }
        // The range test depends on the slider reasons having consecutive values between these two
        // constants.
        if (id == kDeformSliders[i] && event.reason >= kEventSliderValChange &&
            event.reason <= kEventSliderPageRightDown) {
            double value = 0;
            // The slider's value goes in as the edit's current number, so Apply reads it as typed.
            if (mSliders[i]->GetValue(&value))
                mEdits[i]->SetDouble(value, -99, -99, -99);
            event.handled = 1;
            return;
        }
    }
}

void SolidDeformEditPage::Apply() {
    double pressure = 0, stretch = 0, bend = 0, refinement = 0;
    const bool pressureChanged = mPressure->GetChangedValue(&pressure);
    const bool stretchChanged = mEdits[0]->GetChangedValue(&stretch);
    const bool bendChanged = mEdits[1]->GetChangedValue(&bend);
    // A negative refinement is no subdivision: it is left out, the other fields are still written.
    const bool refinementChanged = mEdits[2]->GetChangedValue(&refinement) && std::trunc(refinement) >= 0;
    // The cap comes before the cast, because the option word has 16 bits: 40000 is stored as
    // 32767, and 4.7 as 4.
    const int16_t fineness =
        static_cast<int16_t>(std::min<double>(refinementChanged ? std::trunc(refinement) : 0, INT16_MAX));
    int32_t radio = 0;
    const bool radioChanged = mConstraints.GetChanged(&radio);
    if (!pressureChanged && !stretchChanged && !bendChanged && !refinementChanged && !radioChanged)
        return;
    int16_t optionB = 0, optionC = 0;
    // With no radio change `radio` is still 0 and both options come out as 0. They are not written
    // then, because the loop tests radioChanged first.
    DeformOptionsFor(radio, &optionB, &optionC);
    for (DrawingEntity* entity : mEntities) {
        auto* solid = static_cast<SolidEntity*>(entity);
        // The undo record has to come before the first assignment, so that it holds the solid's
        // old values.
        solid->RecordUndo(7, 0);
        bool written = false;
        // Only pressure may be negative. A typed bend of -5 is skipped without a message, while a
        // pressure of -5 in the same Apply is stored.
        auto setValue = [&](bool changed, double value, int index, bool anySign) {
            if (changed && RealsDiffer(value, solid->paramValues[index]) && (anySign || value >= 0)) {
                solid->paramValues[index] = value;
                written = true;
            }
        };
        setValue(pressureChanged, pressure, 0, true);
        setValue(stretchChanged, stretch, 1, false);
        setValue(bendChanged, bend, 2, false);
        if (refinementChanged && fineness != solid->optionWords[kRefinementWord]) {
            solid->optionWords[kRefinementWord] = fineness;
            written = true;
        }
        // The two words describe one radio choice, so a difference in either writes both.
        if (radioChanged && (optionB != solid->optionWords[1] || optionC != solid->optionWords[kOptionC])) {
            solid->optionWords[1] = optionB;
            solid->optionWords[kOptionC] = optionC;
            written = true;
        }
        if (written)
            MarkDependentsDirty(1, solid, 1);
    }
}
