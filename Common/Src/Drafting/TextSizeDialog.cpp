// The Set Text Size dialog.
#include "Drafting/TextSizeDialog.h"

#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

#include <cmath>
#include <cstdio>

namespace {

// Runs a modal dialog that edits one size either as a screen size or as a drawing size. The
// constructor builds the controls and reads the mode from the value's sign, and the opening event
// then fills them through ShowMode. A click on a radio button goes to OnModeChange, which carries
// a typed number across to the other size. OK writes back through the caller's pointer, but only
// when the edit box differs from the text last shown. The Run and Ask functions at the end wrap
// this for callers and turn the modal result into 1 or 0.
constexpr int32_t kSizeEdit = 101;
constexpr int32_t kScreenRadio = 102;
constexpr int32_t kDrawingRadio = 103;

String Title(const char16_t* title) {
    return title && *title ? String(title) : NumberedText(2691);
}

// Unit -1 follows the drawing: millimetres when its unit is metric, inches otherwise. Other units
// pass through unchecked.
int16_t ResolvedUnit(int16_t unit) {
    if (unit != -1)
        return unit;
    return IsMetricUnit(GetDrawingUnit()) ? kUnitMillimetre : kUnitInch;
}

String DrawingUnitsLabel(int16_t unit) {
    String name;
    GetUnitName(unit, 2, name, true);
    String label = NumberedText(2693);
    label.AppendFormat(u" (%s)", name);
    return label;
}

// Folds only the letters a to z, so accented letters must match exactly.
bool SameIgnoringCase(const String& a, const String& b) {
    if (a.Length() != b.Length())
        return false;
    for (int i = 0; i < a.Length(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'a' && x <= u'z')
            x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z')
            y = char16_t(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

// A factor that is not above zero becomes 1, since the sizes are divided by it. The factor is
// screen units per inch of drawing size: with 72, a value of 36 opens in screen mode with 0.5 inch
// as its drawing size, and -0.5 opens in drawing mode with 36 as its screen size.
TextSizeDialog::TextSizeDialog(const char16_t* title, double* value, const char16_t* unitsLabel,
                               double factor, int16_t unit)
    : DialogBase(nullptr, Title(title).Text(), IntRect{0, 0, 190, 95}, kModal | kDialogNoOwner, 0,
                 u"Set Text Size"),
      mValue(value), mUnit(ResolvedUnit(unit)), mFactor(factor > 0 ? factor : 1.0) {
    AddControl(new GroupBox(this, -1, 0, IntRect{5, 5, 185, 61}, NumberedText(5318).Text()));
    AddControl(new EditBox(this, kSizeEdit, 0, u"", IntRect{12, 25, 59, 48}, -1));
    const String screenLabel = unitsLabel && *unitsLabel ? String(unitsLabel) : NumberedText(2692);
    AddControl(new RadioButton(this, kScreenRadio, 0, screenLabel.Text(), IntRect{67, 20, 180, 34}));
    AddControl(
        new RadioButton(this, kDrawingRadio, 0, DrawingUnitsLabel(mUnit).Text(), IntRect{67, 39, 180, 53}));
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{10, 68, 90, 89}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{100, 68, 180, 89}));
    FinishLayout(0, nullptr);

    const double v = value ? *value : 0;
    if (v >= 0) {
        mMode = 1;
        mScreenSize = v;
        if (!FactorIsOne())
            mDrawingSize = v / mFactor;
        else
            mDrawingSize = IsMetricUnit(GetDrawingUnit()) ? UnitToInches(0.18, kUnitMillimetre) : 0.002;
    } else {
        mMode = 2;
        mDrawingSize = -v;
        mScreenSize = !FactorIsOne() ? mDrawingSize * mFactor : 1.0;
    }
}

bool TextSizeDialog::FactorIsOne() const {
    return std::fabs(mFactor - 1.0) < 1e-8;
}

// The text is rounded for display: a screen size of 12.7 shows as 12, and a drawing size has three
// decimals in mUnit. This is why OK compares texts rather than numbers; an untouched box must not
// replace 12.7 with 12.
String TextSizeDialog::TextForMode() const {
    char text[64];
    if (mMode == 1)
        std::snprintf(text, sizeof text, "%ld", long(std::trunc(mScreenSize)));
    else
        std::snprintf(text, sizeof text, "%.3f", InchesToUnit(mDrawingSize, mUnit));
    String out;
    out.FromUtf8(text);
    return out;
}

void TextSizeDialog::ShowMode() {
    if (auto* radio = static_cast<RadioButton*>(FindControl(kScreenRadio)))
        radio->SetCheck(mMode == 1);
    if (auto* radio = static_cast<RadioButton*>(FindControl(kDrawingRadio)))
        radio->SetCheck(mMode == 2);
    // Kept as the reference for TypedChanged, so it has to be renewed whenever the box is
    // refilled.
    mShown = TextForMode();
    if (DialogControl* edit = FindControl(kSizeEdit))
        edit->SetText(mShown.Text());
}

double TextSizeDialog::TypedNumber() {
    String typed;
    GetControlText(kSizeEdit, typed);
    return typed.ToDouble();
}

bool TextSizeDialog::TypedChanged() {
    String typed;
    GetControlText(kSizeEdit, typed);
    return !SameIgnoringCase(typed, mShown);
}

// Reads the new mode from the screen radio and compares it with mMode, so a click on the mode
// already chosen converts nothing and keeps the typed text. With factor 72, typing 36 in screen
// mode and switching gives 0.5 inch. With factor 1, each mode keeps its own stored size.
void TextSizeDialog::OnModeChange() {
    auto* screen = static_cast<RadioButton*>(FindControl(kScreenRadio));
    const int16_t mode = screen && screen->IsChecked() ? 1 : 2;
    if (mode != mMode) {
        if (!FactorIsOne() && TypedChanged()) {
            // The typed number belongs to the mode being left; the other size follows it.
            const double typed = TypedNumber();
            if (mode == 1) {
                mDrawingSize = UnitToInches(typed, mUnit);
                mScreenSize = mDrawingSize * mFactor;
            } else {
                mScreenSize = typed;
                mDrawingSize = typed / mFactor;
            }
        }
        mMode = mode;
        ShowMode();
    }
    if (auto* edit = static_cast<EditBox*>(FindControl(kSizeEdit))) {
        edit->SetFocus();
        edit->SelectAll();
    }
}

// A typed 12.5 is stored as 13 in screen mode; 0.5 inch typed in drawing mode is stored as -0.5,
// the sign telling the caller which mode was used. With a null value pointer nothing is written,
// yet the dialog still ends with 1.
void TextSizeDialog::OnOk() {
    if (mValue && TypedChanged()) {
        const double typed = TypedNumber();
        // Screen sizes are whole numbers, halves rounded away from zero.
        *mValue = mMode == 1 ? std::round(typed) : -UnitToInches(typed, mUnit);
    }
    EndModal(1);
}

void TextSizeDialog::OnEvent(int32_t id, vekEvent& event) {
    if (event.group == kGroupDialog && event.reason == kEventDialogOpening) {
        ShowMode();
        if (auto* edit = static_cast<EditBox*>(FindControl(kSizeEdit))) {
            edit->SetFocus();
            edit->SelectAll();
        }
        return;
    }
    if ((id == kScreenRadio || id == kDrawingRadio) && event.reason == kEventRadioClick) {
        OnModeChange();
        event.handled = 1;
        return;
    }
    if (id == kIdOk && event.group == kGroupButton && event.reason == kEventButtonClick) {
        OnOk();
        event.handled = 1;
        return;
    }
    DialogBase::OnEvent(id, event);
}

int16_t RunTextSizeDialog(const char16_t* title, double* value, const char16_t* unitsLabel, double factor,
                          int16_t unit) {
    TextSizeDialog dialog(title, value, unitsLabel, factor, unit);
    return dialog.RunModal() == 1 ? 1 : 0;
}

// The label's temporary string lives until the call returns, so its text stays valid while the
// dialog is open.
int16_t AskTextSizeInPoints(const char16_t* title, double* value, int16_t unit) {
    return RunTextSizeDialog(title, value, NumberedText(2692).Text(), 72.0, unit);
}

int16_t AskSizeInPixels(float* value, const char16_t* title, int16_t unit) {
    // The dialog works on a double, so a local copy stands in for the float and is copied back
    // only after OK. A null pointer starts the dialog at 0.
    double v = value ? double(*value) : 0.0;
    const int16_t result = RunTextSizeDialog(title, &v, u"Pixels", 1.0, unit);
    if (result == 1 && value)
        *value = float(v);
    return result;
}
