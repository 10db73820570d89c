// Check boxes, drop-down lists and frame boxes.
#include "UserIo/CheckBoxes.h"

#include "UserIo/ToolkitEvents.h"

// The box keeps the pointer, so the variable must outlive it. Its value is not read here but when
// the dialog opens.
CheckBox::CheckBox(SysObject* owner, int32_t id, ControlFlags style, const char16_t* text,
                   const IntRect& rect, int16_t* variable)
    : DialogControl(owner, kKindCheckBox, id, style,
                    SYS_CreateCheckBox(OwnerWindow(owner), id, rect, text, style & 0xFFFF)),
      mVariable(variable) {}

int16_t CheckBox::State() const {
    return SYS_GetCheckState(mWindow);
}

bool CheckBox::SetCheck(int16_t value) {
    if (mVariable)
        *mVariable = value;
    // The native states differ from the values stored: -1 becomes 2, 0 stays 0 and any other
    // value, such as 5, becomes 1, while the variable keeps the 5.
    return SYS_SetCheckState(mWindow, value == -1 ? 2 : value != 0 ? 1 : 0);
}

bool CheckBox::LoadFromVariable() {
    return mVariable && SetCheck(*mVariable);
}

// A box without a variable ignores its events and leaves them unhandled. With one, a click stores
// 1 for the checked state and 0 for the other two.
void CheckBox::OnControlEvent(DialogBase*, vekEvent& event) {
    if (!mVariable)
        return;
    if (event.group == kGroupDialog && event.reason == kEventDialogOpening) {
        LoadFromVariable();
    } else if (event.reason == kEventCheckClick) {
        *mVariable = IsChecked() ? 1 : 0;
        // Flag 0x2 leaves the click unhandled, though the variable has already been written.
        if (!HasFlag(0x2))
            event.handled = 1;
    }
}

MultiValueCheckBox::MultiValueCheckBox(SysObject* owner, int32_t id, ControlFlags style, const char16_t* text,
                                       const IntRect& rect)
    : CheckBox(owner, id, style | 0x1, text, rect, nullptr) {
    // The binding has to wait for the constructor body: mValue does not exist yet while the base
    // constructor runs, which is why that gets null.
    mVariable = &mValue.current;
}

void MultiValueCheckBox::Refresh() {
    // SetCheck writes the bound variable, which is the current value itself.
    SYS_SetCheckState(mWindow, mValue.mixed ? 2 : mValue.current != 0 ? 1 : 0);
}

// The answer is that of Show, not whether there are values.
bool MultiValueCheckBox::ShowIfAny() {
    return Show(mValue.count > 0);
}

// Asking for a visible box is only a request: with no value added it stays hidden.
void MultiValueCheckBox::SetVisible(bool show) {
    if (show)
        ShowIfAny();
    else
        Show(false);
}

// This does not pass clicks on to CheckBox, whose handler would write the current value directly
// instead of going through Choose.
void MultiValueCheckBox::OnControlEvent(DialogBase*, vekEvent& event) {
    if (event.group == kGroupDialog && event.reason == kEventDialogOpening) {
        Refresh();
    } else if (event.reason == kEventCheckClick) {
        // The user toggles between checked and unchecked only. The native box steps from unchecked to
        // mixed: that click checks a box whose values agree, and unchecks one that showed them differing.
        if (IsIndeterminate())
            SYS_SetCheckState(mWindow, mValue.mixed ? 0 : 1);
        // Choose must come after the correction above, which still needs the mixed mark from
        // before the click and settles the state that IsChecked reads here.
        mValue.Choose(IsChecked() ? 1 : 0);
        if (!mKeepUnhandled)
            event.handled = 1;
    }
}

ComboBox::ComboBox(SysObject* owner, int32_t id, ControlFlags style, const IntRect& rect)
    : ValueControl(owner, kKindDropList, id, style,
                   SYS_CreateComboBox(OwnerWindow(owner), id, rect, style & 0xFFFF)) {}

// Delegating first ensures that the native window exists before its font is set.
ComboBox::ComboBox(SysObject* owner, int32_t id, ControlFlags style, const IntRect& rect,
                   const char16_t* face, int32_t size, int16_t weight)
    : ComboBox(owner, id, style, rect) {
    SetFontByName(face, size, weight);
}

bool ComboBox::NativeAddItem(const char16_t* text) {
    return SYS_ComboInsertString(mWindow, -1, text);
}

bool ComboBox::NativeInsertItem(int32_t index, const char16_t* text) {
    return SYS_ComboInsertString(mWindow, index, text);
}

bool ComboBox::NativeSelectText(const char16_t* text) {
    if (!text)
        return SYS_ComboSelectString(mWindow, nullptr);
    // Starting at -1 makes a search that reports success without giving an index count as not
    // found.
    int32_t index = -1;
    if (!SYS_ComboFindString(mWindow, text, &index) || index < 0)
        return false;
    return SYS_ComboSetCurSel(mWindow, index);
}

bool ComboBox::NativeSelectIndex(int32_t index) {
    return SYS_ComboSetCurSel(mWindow, index);
}

bool ComboBox::NativeGetSelectedText(String& text) {
    return NativeGetSelection(nullptr, &text);
}

// Either pointer may be null when that part is not wanted. Both are written only after the native
// call succeeds, so a failure leaves the caller's values alone. The text is limited by the
// 256-unit buffer.
bool ComboBox::NativeGetSelection(int32_t* index, String* text) {
    char16_t buffer[256] = {};
    int32_t at = -1, length = 0;
    if (!SYS_ComboGetCurSel(mWindow, &at, text ? buffer : nullptr, text ? 256 : 0, &length))
        return false;
    if (index)
        *index = at;
    if (text)
        *text = String(buffer);
    return true;
}

bool ComboBox::NativeRemoveItem(int32_t index) {
    return SYS_ComboDeleteString(mWindow, index);
}

bool ComboBox::NativeRemoveAll() {
    return SYS_ComboReset(mWindow);
}

// The container bit goes only to the base class; the native call gets the low 16 bits of the
// caller's own style.
BoxControl::BoxControl(SysObject* owner, int32_t id, ControlFlags style, const IntRect& rect)
    : DialogControl(owner, kKindBox, id, style | kStyleContainer,
                    SYS_CreateBoxStatic(OwnerWindow(owner), id, rect, style & 0xFFFF)) {}
