// The list box over the platform's native list.
#include "UserIo/ListBox.h"

namespace {

// Item texts are read through a buffer of this size; longer texts are not handed out.
constexpr int32_t kItemTextSize = 256;
// Adapts the platform's native list to the toolkit's control interface, mostly by passing each
// call on with the window handle. Calls that act on one selected item refuse a multiple-selection
// list, and the per-item selection calls refuse a single-selection one, so the flag given at
// construction decides which group works. Texts come back through a fixed local buffer and are
// copied into a String.
constexpr int32_t kLongestItemText = 254;

bool ReadItemText(SysWindow* window, int32_t index, String* text) {
    char16_t buffer[kItemTextSize] = {};
    int32_t length = -1;
    // A text of 254 characters is accepted and one of 255 is refused rather than cut. On failure
    // the caller's text is left untouched.
    if (!SYS_ListGetText(window, index, buffer, kItemTextSize, &length) || length > kLongestItemText)
        return false;
    *text = String(buffer);
    return true;
}

} // namespace

ListBox::ListBox(SysObject* owner, int32_t id, ControlFlags flags, const IntRect& rect, int32_t itemHeight)
    : ValueControl(owner, kKindListBox, id, flags,
                   SYS_CreateListBox(owner ? owner->Window() : nullptr, id, rect, flags, itemHeight)) {}

bool ListBox::NativeAddItem(const char16_t* text) {
    return SYS_ListInsertString(mWindow, -1, text);
}

bool ListBox::NativeInsertItem(int32_t index, const char16_t* text) {
    return SYS_ListInsertString(mWindow, index, text);
}

bool ListBox::NativeSelectText(const char16_t* text) {
    if (IsMultipleSelection())
        return false;
    return SYS_ListSelectString(mWindow, text);
}

bool ListBox::NativeSelectIndex(int32_t index) {
    if (IsMultipleSelection())
        return false;
    return SYS_ListSetCurSel(mWindow, index);
}

bool ListBox::NativeGetSelectedText(String& text) {
    return NativeGetSelection(nullptr, &text);
}

bool ListBox::NativeGetSelection(int32_t* index, String* text) {
    if (IsMultipleSelection())
        return false;
    // The index stays negative when nothing is selected, which is answered as false.
    int32_t at = -1;
    if (!SYS_ListGetCurSel(mWindow, &at, nullptr, 0, nullptr) || at < 0)
        return false;
    if (index)
        *index = at;
    // A selected item whose text cannot be read still counts as a selection: the index is given,
    // the text is emptied and the answer is true.
    if (text && !ReadItemText(mWindow, at, text))
        text->Clear();
    return true;
}

bool ListBox::NativeRemoveItem(int32_t index) {
    return SYS_ListDeleteString(mWindow, index);
}

bool ListBox::NativeRemoveAll() {
    return SYS_ListReset(mWindow);
}

int16_t ListBox::GetItemText(int32_t index, String& text) const {
    // An item with an empty text also answers 0, so 0 alone does not tell a failure from an empty
    // item. The length fits 16 bits because longer texts were refused.
    if (!ReadItemText(mWindow, index, &text))
        return 0;
    return static_cast<int16_t>(text.Length());
}

bool ListBox::GetCount(int32_t* count) const {
    return SYS_ListGetCount(mWindow, count);
}

bool ListBox::SetTopIndex(int32_t index) {
    return SYS_ListSetTopIndex(mWindow, index);
}

bool ListBox::GetTopIndex(int32_t* index) const {
    return SYS_ListGetTopIndex(mWindow, index);
}

bool ListBox::ItemFromPoint(const IntPoint& point, int32_t* index, bool pointInScreen, String* text) const {
    char16_t buffer[kItemTextSize] = {};
    if (!SYS_ListItemFromPoint(mWindow, point.x, point.y, pointInScreen, index, text ? buffer : nullptr,
                               text ? kItemTextSize : 0))
        return false;
    // When text is asked for, index must not be null, since it decides here between the item's
    // text and an empty one.
    if (text)
        *text = *index >= 0 ? String(buffer) : String();
    return true;
}

bool ListBox::GetItemRect(IntRect* rect, int32_t index) const {
    return SYS_ListGetItemRect(mWindow, index, rect);
}

bool ListBox::SetItemSelected(int32_t index, bool on) {
    return IsMultipleSelection() && SYS_ListSetSel(mWindow, index, on);
}

bool ListBox::SetTextSelected(const char16_t* text, bool on) {
    return IsMultipleSelection() && SYS_ListSetSelString(mWindow, text, on);
}

bool ListBox::IsItemSelected(int32_t index, bool* on) const {
    return IsMultipleSelection() && SYS_ListGetSel(mWindow, index, on);
}

bool ListBox::IsTextSelected(const char16_t* text, bool* on) const {
    return IsMultipleSelection() && SYS_ListGetSelString(mWindow, text, on);
}
