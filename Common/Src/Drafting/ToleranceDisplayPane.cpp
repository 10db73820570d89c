// The tolerance display page of the Feature Control dialog: whether the feature dimension is written,
// the feature count and size symbol, the value in one of five forms with edits that move to where the
// form shows its values, the suffix, the modifier and the reference mark.
#include "Drafting/GdtFramePanes.h"

#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Platform/SysControls.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"

namespace {

constexpr int32_t kTolerancePaneId = 100;
constexpr int32_t kFrameOnly = 104;
constexpr int32_t kForm1 = 105;
constexpr int32_t kForm3 = 107;
constexpr int32_t kForm2 = 108;
constexpr int32_t kForm4 = 109;
constexpr int32_t kForm5 = 110;
constexpr int32_t kFormRadios[] = {kForm1, kForm3, kForm2, kForm4, kForm5};
constexpr int32_t kCount = 115;
constexpr int32_t kCountLabel = 116;
constexpr int32_t kFeatureSymbol = 117;
constexpr int32_t kNominal = 118;
constexpr int32_t kUpper = 119;
constexpr int32_t kLower = 120;
constexpr int32_t kSuffix = 121;
constexpr int32_t kModifierField = 122;
constexpr int32_t kReference = 123;

bool IsValid(const IntRect& r) {
    return r.right >= r.left && r.bottom >= r.top;
}

IntRect Moved(IntRect r, int32_t dx) {
    r.left += dx;
    r.right += dx;
    return r;
}

constexpr IntRect kHidden{0, 0, -1, -1};

} // namespace

ToleranceDisplayPane::ToleranceDisplayPane(DialogBase* dialog, int32_t)
    : GdtFramePane(dialog, kTolerancePaneId, NumberedText(StringNo(3702)).Text()) {
    auto add = [this](DialogControl* control) { AddControl(control, false); };
    add(new CheckBox(dialog, kFrameOnly, kFlagTabStop, NumberedText(StringNo(3749)).Text(),
                     IntRect{250, 3, 400, 19}));
    add(new GroupBox(dialog, -1, kGroupFlags, IntRect{2, 18, 415, 71}, NumberedText(StringNo(3703)).Text()));
    add(new RadioButton(dialog, kForm1, 0, u"32.00", IntRect{11, 42, 63, 58}));
    add(new RadioButton(dialog, kForm3, 0, u"32.00", IntRect{65, 42, 113, 58}));
    add(new Label(dialog, 111, 0, IntRect{114, 36, 155, 49}, u"+0.01"));
    add(new Label(dialog, 112, 0, IntRect{117, 50, 155, 63}, u"-0.02"));
    add(new RadioButton(dialog, kForm2, 0, u"32.00 +/- 0.02", IntRect{158, 42, 259, 58}));
    add(new RadioButton(dialog, kForm4, 0, u"", IntRect{261, 42, 277, 58}));
    add(new Label(dialog, 113, 0, IntRect{279, 36, 315, 49}, u"32.01"));
    add(new Label(dialog, 114, 0, IntRect{279, 50, 315, 63}, u"31.08"));
    add(new RadioButton(dialog, kForm5, 0, u"31.08 - 32.01", IntRect{318, 42, 413, 58}));
    auto* count = new EditBox(dialog, kCount, 0, u"", IntRect{20, 91, 53, 114}, -1);
    // The page's own loading of the count is no edit of the user's.
    count->SetMarkProgramText(1);
    add(count);
    add(new Label(dialog, kCountLabel, 0, IntRect{59, 96, 71, 109}, u"X"));
    add(new GdtSymbolCombo(dialog, kFeatureSymbol, IntRect{73, 91, 118, 314},
                           {kGdtDiameter, 6, 8, 4, 7, 34, 2, 19, 18, 36, 35}));
    add(new EditBox(dialog, kNominal, 0, u"", IntRect{122, 91, 184, 114}, -1));
    add(new EditBox(dialog, kUpper, 0, u"", IntRect{188, 77, 250, 99}, -1));
    add(new EditBox(dialog, kLower, 0, u"", IntRect{188, 103, 250, 125}, -1));
    auto* suffix = new ComboBox(dialog, kSuffix, kFlagTabStop, IntRect{255, 93, 310, 221});
    suffix->AddItem(u"", -1);
    const uint32_t suffixes[] = {3699, 3700, 3701, 4620};
    for (int i = 0; i < 4; ++i)
        suffix->AddItem(NumberedText(suffixes[i]).Text(), i + 1);
    suffix->SelectByData(-1);
    add(suffix);
    add(new GdtSymbolCombo(dialog, kModifierField, IntRect{316, 91, 366, 314},
                           {kGdtModFreeState, kGdtStatTol}));
    add(new CheckBox(dialog, kReference, kFlagTabStop, NumberedText(StringNo(3704)).Text(),
                     IntRect{371, 95, 415, 111}));
}

void ToleranceDisplayPane::Show(bool show, bool focus) {
    GdtFramePane::Show(show, focus);
    if (show && mFrame)
        Update();
}

void ToleranceDisplayPane::Update() {
    EnableCountLabel();
    LayoutValues();
}

void ToleranceDisplayPane::RefreshAll() {
    if (!mFrame || !mDialog)
        return;
    DialogBase& d = *mDialog;
    if (auto* box = static_cast<CheckBox*>(d.FindControl(kFrameOnly)))
        box->SetCheck(mFrame->frameOnly ? 1 : 0);
    const int16_t forms[] = {1, 3, 2, 4, 5};
    for (int i = 0; i < 5; ++i)
        if (auto* radio = static_cast<RadioButton*>(d.FindControl(kFormRadios[i])))
            radio->SetCheck(mFrame->toleranceType == forms[i]);
    if (mFrame->featureCount < 2)
        d.SetControlText(kCount, u"");
    else
        d.SetControlShort(kCount, mFrame->featureCount);
    static_cast<GdtSymbolCombo*>(d.FindControl(kFeatureSymbol))->SelectCode(mFrame->featureSymbol);
    d.SetControlDouble(kNominal, InchesToUnit(mFrame->nominalValue, -1), kDefaultFormat, kDefaultFormat,
                       kDefaultFormat);
    d.SetControlDouble(kUpper, InchesToUnit(mFrame->upperValue, -1), kDefaultFormat, kDefaultFormat,
                       kDefaultFormat);
    d.SetControlDouble(kLower, InchesToUnit(mFrame->lowerValue, -1), kDefaultFormat, kDefaultFormat,
                       kDefaultFormat);
    auto* suffix = static_cast<ComboBox*>(d.FindControl(kSuffix));
    if (!suffix->SelectByData(mFrame->valueSuffix))
        suffix->SelectByData(-1);
    static_cast<GdtSymbolCombo*>(d.FindControl(kModifierField))->SelectCode(mFrame->valueModifier);
    if (auto* box = static_cast<CheckBox*>(d.FindControl(kReference)))
        box->SetCheck(mFrame->isReference ? 1 : 0);
}

void ToleranceDisplayPane::ChooseForm(int32_t radio, int16_t form) {
    for (int32_t id : kFormRadios)
        if (auto* button = static_cast<RadioButton*>(mDialog->FindControl(id)))
            button->SetCheck(id == radio);
    if (DialogControl* button = mDialog->FindControl(radio))
        button->SetFocus();
    mFrame->toleranceType = form;
    LayoutValues();
}

void ToleranceDisplayPane::OnEvent(int32_t id, vekEvent& event) {
    if (!mFrame || !mDialog)
        return;
    DialogBase& d = *mDialog;
    switch (id) {
    case kFrameOnly:
        if (event.reason == kEventCheckClick) {
            mFrame->frameOnly = static_cast<CheckBox*>(d.FindControl(kFrameOnly))->IsChecked() ? 1 : 0;
            Update();
        }
        return;
    case kForm1:
    case kForm3:
    case kForm2:
    case kForm4:
    case kForm5:
        if (event.reason == kEventRadioClick) {
            const int16_t form = id == kForm1   ? 1
                                 : id == kForm3 ? 3
                                 : id == kForm2 ? 2
                                 : id == kForm4 ? 4
                                                : 5;
            mFrame->toleranceType = form;
            LayoutValues();
        }
        return;
    case 111:
    case 112:
    case 113:
    case 114:
        // A click on a sample chooses its form.
        if (event.reason == kEventMouseButton && (event.state & kStatePrimaryPress)) {
            if (id <= 112)
                ChooseForm(kForm3, 3);
            else
                ChooseForm(kForm4, 4);
            event.handled = 1;
        }
        return;
    case kCount:
        if (event.reason == kEventTextChange) {
            DialogControl* edit = d.FindControl(kCount);
            if (edit && !edit->GetTextChangedFlag()) {
                int16_t count = 0;
                if (!edit->GetShort(&count))
                    count = 0;
                mFrame->featureCount = count;
                EnableCountLabel();
            }
            if (edit)
                edit->ClearTextChangedFlag();
        }
        return;
    default:
        return;
    }
}

void ToleranceDisplayPane::EnableCountLabel() {
    if (mFrame && mDialog)
        mDialog->EnableControl(kCountLabel, mFrame->featureCount > 1);
}

void ToleranceDisplayPane::LayoutValues() {
    if (!mFrame || !mDialog)
        return;
    DialogBase& d = *mDialog;
    if (!IsValid(mSaved[0]))
        for (int i = 0; i < 3; ++i)
            d.GetControlRect(kNominal + i, &mSaved[i]);
    const IntRect& N = mSaved[0];
    const IntRect& U = mSaved[1];
    const IntRect& L = mSaved[2];
    IntRect target[3] = {kHidden, kHidden, kHidden};
    switch (mFrame->toleranceType) {
    case 1:
        target[0] = Moved(N, (N.right - N.left) / 2);
        break;
    case 2:
        target[0] = N;
        target[1] = IntRect{U.left, N.top, U.right, N.bottom};
        break;
    case 3:
        target[0] = N;
        target[1] = U;
        target[2] = L;
        break;
    case 4:
        target[1] = Moved(U, -(U.right - U.left) / 2);
        target[2] = Moved(L, -(L.right - L.left) / 2);
        break;
    case 5:
        target[1] = N;
        target[2] = IntRect{L.left, N.top, L.right, N.bottom};
        break;
    default:
        break;
    }
    for (int i = 0; i < 3; ++i) {
        const bool shown = IsValid(target[i]);
        if (shown)
            d.SetControlRect(kNominal + i, target[i]);
        d.ShowControl(kNominal + i, shown);
        d.EnableControl(kNominal + i, shown);
    }
}

bool ToleranceDisplayPane::Validate(int32_t* refused) {
    if (!mFrame || !mDialog)
        return true;
    DialogBase& d = *mDialog;
    const int16_t form = mFrame->toleranceType;
    bool reads[3] = {true, true, true};
    if (form == 1)
        reads[1] = reads[2] = false;
    else if (form == 2)
        reads[2] = false;
    else if (form == 4 || form == 5)
        reads[0] = false;
    double values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (reads[i] && !d.GetControlDouble(kNominal + i, &values[i])) {
            if (refused)
                *refused = kNominal + i;
            return false;
        }
    }
    // Forms 4 and 5 do not show the nominal value: it keeps what it was, for a later change of form.
    if (reads[0])
        mFrame->nominalValue = UnitToInches(values[0], -1);
    if (reads[1])
        mFrame->upperValue = UnitToInches(values[1], -1);
    if (reads[2])
        mFrame->lowerValue = UnitToInches(values[2], -1);
    mFrame->featureSymbol = static_cast<GdtSymbolCombo*>(d.FindControl(kFeatureSymbol))->GetCode();
    int32_t suffix = -1;
    if (!static_cast<ComboBox*>(d.FindControl(kSuffix))->GetSelectedData(&suffix))
        suffix = -1;
    mFrame->valueSuffix = int16_t(suffix);
    mFrame->valueModifier = static_cast<GdtSymbolCombo*>(d.FindControl(kModifierField))->GetCode();
    mFrame->isReference = static_cast<CheckBox*>(d.FindControl(kReference))->IsChecked() ? 1 : 0;
    return true;
}
