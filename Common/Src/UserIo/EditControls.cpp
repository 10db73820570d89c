// Text fields of dialogs: edit boxes and number edits.
#include "UserIo/EditControls.h"

#include "Dialogs/PreferencesManager.h"
#include "Foundation/Units.h"
#include "Platform/SysControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"

#include <cfloat>
#include <cmath>

namespace {

// Formats numbers into edit fields and tracks whether a field still stands for the value it was
// given. The edit box keeps unit, precision and width between calls; the number edit adds mBase,
// the value given, and mCurrent, the value now behind the text. Whenever the program sets the
// text, mShownText is updated and mTypedCount returns to 0, so a later read can tell typing from
// formatting. Values that differ, or text that cannot be read, put the field in the mixed state,
// with kMixedValue in mCurrent.
constexpr double kMixedValue = DBL_MAX;

// Only the bottom edge moves: top 10 and bottom 25 become 10 and 31, while a field already 21 high
// is unchanged.
IntRect EditMinHeightRect(IntRect rect) {
    if (rect.bottom - rect.top < 21)
        rect.bottom = rect.top + 21;
    return rect;
}

// Without preferences angles count as decimal, whereas ValueUnitsShown answers false in the same
// case.
bool DecimalAnglesShown() {
    return !gPrefsManager || !gPrefsManager->unitsGroup || gPrefsManager->unitsGroup->decimalAngles;
}

bool ValueUnitsShown() {
    return gPrefsManager && gPrefsManager->unitsGroup && gPrefsManager->unitsGroup->valueUnits;
}

// Folds only a to z; every other character, accented letters included, must match exactly.
bool SameIgnoringCase(const String& a, const String& b) {
    if (a.Length() != b.Length())
        return false;
    for (int i = 0; i < a.Length(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'a' && x <= u'z')
            x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z')
            y = static_cast<char16_t>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

// The control base gets the full style, but the system edit gets only its low 16 bits and
// kFlagInOwnerDraw.
EditBox::EditBox(SysObject* owner, int32_t id, ControlFlags style, const char16_t* text, const IntRect& rect,
                 int16_t unit)
    : DialogControl(owner, kKindEdit, id, style,
                    SYS_CreateEdit(owner ? owner->Window() : nullptr, id, EditMinHeightRect(rect), text,
                                   style & (0xFFFF | kFlagInOwnerDraw))),
      mUnit(unit) {}

bool EditBox::SetTextLimit(int32_t length) {
    // 32767 passes this test; 32768 and -1 do not.
    if (length & 0x8000)
        return false;
    return SYS_SetEditLimit(mWindow, length);
}

bool EditBox::SelectRange(int32_t start, int32_t end) {
    return SYS_SetEditSelection(mWindow, start, end);
}

void EditBox::SetPrecision(int16_t precision, int16_t width) {
    if (precision != kDefaultFormat)
        mPrecision = precision;
    if (width != kDefaultFormat)
        mWidth = width;
}

bool EditBox::SetDouble(double value, int16_t precision, int16_t width, int16_t unit) {
    SetPrecision(precision, width);
    // A unit passed here stays for later calls, as precision and width do.
    if (unit != kDefaultFormat)
        mUnit = unit;
    // Unit -1 is resolved at each call and never stored resolved, so a changed drawing unit takes
    // effect the next time a value is set.
    const int16_t effective = mUnit == -1 ? GetDrawingUnit() : mUnit;
    if (mAngle && !DecimalAnglesShown())
        return SetAngle(value, static_cast<int16_t>(mAngleFormat));
    // With value units off, a field of unit 5 is formatted with 0, but unit 3 is still passed on
    // as 3.
    if (!ValueUnitsShown() && effective != 3)
        return DialogControl::SetDouble(value, mPrecision, mWidth, 0);
    return DialogControl::SetDouble(value, mPrecision, mWidth, effective);
}

bool EditBox::SetFloat(float value, int16_t precision, int16_t width, int16_t unit) {
    // The qualified call bypasses virtual dispatch; otherwise a number edit would run its own
    // override from here.
    return EditBox::SetDouble(value, precision, width, unit);
}

NumberEdit::NumberEdit(SysObject* owner, int32_t id, ControlFlags style, double value, const IntRect& rect,
                       int16_t unit)
    : EditBox(owner, id, style | kStyleNumberEdit, u"", rect, unit) {
    SetValue(value);
}

void NumberEdit::Remember() {
    // Reads the text back from the control, so later comparisons are made with what it really
    // holds.
    GetText(mShownText);
    mTypedCount = 0;
}

// Leaves mBase alone, so the new number counts as a change: after SetValue(5) and SetDouble(7,
// ...), GetValue returns true with 7.
bool NumberEdit::SetDouble(double value, int16_t precision, int16_t width, int16_t unit) {
    const bool set = EditBox::SetDouble(value, precision, width, unit);
    if (set) {
        mCurrent = value;
        mMixed = 0;
    }
    Remember();
    return set;
}

bool NumberEdit::SetFloat(float value, int16_t precision, int16_t width, int16_t unit) {
    return NumberEdit::SetDouble(value, precision, width, unit);
}

void NumberEdit::SetValue(double value) {
    mCurrent = mBase = value;
    mMixed = 0;
    mValueCount = 1;
    SetDouble(value, kDefaultFormat, kDefaultFormat, kDefaultFormat);
}

void NumberEdit::AddValueWithin(double value, double tolerance) {
    if (mValueCount == 0) {
        SetValue(value);
        return;
    }
    // mCurrent is still the first value here, so each further one is compared with that. Adding 5,
    // 5 and 7 gives a count of 3 and a mixed field, and no later value undoes the mixed state.
    if (!mMixed && std::fabs(value - mCurrent) >= tolerance)
        mMixed = 1;
    // With mBase at kMixedValue, any ordinary number typed afterwards differs from it and is
    // reported, even one equal to a value added before.
    if (mMixed)
        mBase = mCurrent = kMixedValue;
    ++mValueCount;
    Refresh();
}

void NumberEdit::AddValue(double value) {
    AddValueWithin(value, 1e-8);
}

void NumberEdit::AddValueFloat(float value) {
    // The wider tolerance absorbs float rounding: 1000.1f is about 0.00002 away from 1000.1, which
    // the limit of 1e-8 would call different.
    AddValueWithin(value, 0.0001);
}

void NumberEdit::ParseText() {
    mTypedCount = 0;
    const bool read = mAngle ? GetAngle(&mCurrent, 0, 0, 0) : GetDouble(&mCurrent);
    if (read) {
        mMixed = 0;
    } else {
        // A failed read may have touched mCurrent, so it is overwritten. mBase is kept, and
        // GetValue falls back to it.
        mMixed = 1;
        mCurrent = kMixedValue;
    }
}

void NumberEdit::CommitTypedText() {
    String text;
    GetText(text);
    // Untouched text is not parsed, so a third shown with few digits keeps its full value in
    // mCurrent.
    if (mTypedCount != 0 || !SameIgnoringCase(text, mShownText))
        ParseText();
}

// Given 5, typing 7 returns true with 7; typing 5 again or unreadable text returns false with 5.
// The comparison is exact, without a tolerance.
bool NumberEdit::GetValue(double* value) {
    CommitTypedText();
    if (!mMixed && mCurrent != mBase) {
        *value = mCurrent;
        return true;
    }
    *value = mBase;
    return false;
}

bool NumberEdit::GetChangedValue(double* value) {
    const bool changed = GetValue(value);
    // Moving mBase makes each change reported once: a second call without further typing returns
    // false with the same value.
    if (changed)
        mBase = mCurrent;
    return changed;
}

bool NumberEdit::GetValueFloat(float* value) {
    double real = 0;
    const bool changed = GetValue(&real);
    *value = static_cast<float>(real);
    return changed;
}

bool NumberEdit::GetValueDouble(double* value) {
    GetValue(value);
    return true;
}

int16_t NumberEdit::SetHideWhenEmpty(int16_t on) {
    const int16_t old = mHideWhenEmpty;
    mHideWhenEmpty = on;
    return old;
}

int16_t NumberEdit::SetDisableWhenEmpty(int16_t on) {
    const int16_t old = mDisableWhenEmpty;
    mDisableWhenEmpty = on;
    return old;
}

bool NumberEdit::SetShownText(const char16_t* text) {
    const bool set = SetText(text);
    mShownText = text ? text : u"";
    mTypedCount = 0;
    return set;
}

void NumberEdit::OnControlEvent(DialogBase* dialog, vekEvent& event) {
    EditBox::OnControlEvent(dialog, event);
    if (event.group == kGroupInput && event.reason == kEventKeyDown) {
        const int32_t key = event.detail;
        if (key >= 32) {
            String text;
            GetText(text);
            // Keys 32 to 126 count as typing at once; higher codes count only if the text already
            // differs from the shown one.
            if (key < 127 || !SameIgnoringCase(text, mShownText))
                ++mTypedCount;
        }
    } else if (event.group == kGroupDialog && event.reason == kEventDialogOpening) {
        Refresh();
    } else if (event.group == kGroupEdit && event.reason == kEventTextChange) {
        // A text the program set is its own; only the user's typing is read as a new value.
        if (GetTextChangedFlag())
            ClearTextChangedFlag();
        else
            ParseText();
    }
}

void NumberEdit::Refresh() {
    // A mixed field must not go through SetDouble, which would clear mMixed and show kMixedValue
    // as a number.
    if (mMixed)
        SetShownText(u"");
    else
        SetDouble(mCurrent, kDefaultFormat, kDefaultFormat, kDefaultFormat);
}

void NumberEdit::SetVisible(bool show) {
    if (!show) {
        Show(false);
        return;
    }
    // A count of 0 means no value was supplied. By default such a field stays hidden even when
    // asked to show.
    const bool empty = mValueCount == 0;
    Enable(!(mDisableWhenEmpty && empty));
    Show(!(mHideWhenEmpty && empty));
}

// Leaves the text alone. With the count at 0, the next AddValue goes through SetValue and starts
// afresh.
void NumberEdit::Reset() {
    mBase = mCurrent = 0;
    mMixed = 0;
    mValueCount = 0;
}
