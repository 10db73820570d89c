// The toolkit's list box: a native list of texts (or owner-drawn rows of a fixed height), one or several
// selected, with the item data of a value control kept parallel to the items.
#pragma once

#include "UserIo/SysObject.h"

#include <cstdint>

class ListBox : public ValueControl {
public:
    // Flags 0x1 several selected items (extended selection), 0x2 owner-drawn rows of `itemHeight`
    // pixels, 0x4 a data word per item.
    ListBox(SysObject* owner, int32_t id, ControlFlags flags, const IntRect& rect, int32_t itemHeight = 0);

    bool IsMultipleSelection() const { return HasFlag(0x1) != 0; }

    // Appends or inserts (before `index`, -1 appends) an item, keeping the item data in step.
    bool AddItem(const char16_t* text, int32_t data = 0) { return ValueControl::InsertItem(-1, text, data); }
    bool InsertItem(int32_t index, const char16_t* text, int32_t data = 0) {
        return ValueControl::InsertItem(index, text, data);
    }
    bool DeleteItem(int32_t index) { return RemoveItem(index); }
    bool Clear() { return RemoveAll(); }
    // Single-selection lists only: the item whose whole text is `text` (letter case ignored).
    bool SelectText(const char16_t* text) { return NativeSelectText(text); }
    // Single-selection lists only; -1 clears the selection and counts as success.
    bool SelectIndex(int32_t index) { return NativeSelectIndex(index); }
    // Single-selection lists only: false when nothing is selected; the text only when asked and shorter
    // than 255 characters.
    bool GetSelection(int32_t* index, String* text) { return NativeGetSelection(index, text); }

    // The item's text when shorter than 255 characters; its length, 0 on failure.
    int16_t GetItemText(int32_t index, String& text) const;
    bool GetCount(int32_t* count) const;
    // The first visible item.
    bool SetTopIndex(int32_t index);
    bool GetTopIndex(int32_t* index) const;
    // The item under a point in the list's client coordinates (or on the screen); -1 on no item.
    bool ItemFromPoint(const IntPoint& point, int32_t* index, bool pointInScreen,
                       String* text = nullptr) const;
    // The item's rectangle in the list's client coordinates.
    bool GetItemRect(IntRect* rect, int32_t index) const;
    // Multiple-selection lists only; false in a single-selection list.
    bool SetItemSelected(int32_t index, bool on);
    bool SetTextSelected(const char16_t* text, bool on);
    bool IsItemSelected(int32_t index, bool* on) const;
    bool IsTextSelected(const char16_t* text, bool* on) const;

    bool NativeAddItem(const char16_t* text) override;
    bool NativeInsertItem(int32_t index, const char16_t* text) override;
    bool NativeSelectText(const char16_t* text) override;
    bool NativeSelectIndex(int32_t index) override;
    bool NativeGetSelectedText(String& text) override;
    bool NativeGetSelection(int32_t* index, String* text) override;
    bool NativeRemoveItem(int32_t index) override;
    bool NativeRemoveAll() override;
};
