// Check boxes (plain, bound to a variable, or showing the common value of several objects), the
// drop-down list and the frame box that groups controls.
#pragma once

#include "UserIo/MultiValue.h"
#include "UserIo/SysObject.h"

#include <cstdint>

class CheckBox : public DialogControl {
public:
    // Three-state with style 0x1. A bound variable is read when the dialog opens and written on clicks.
    CheckBox(SysObject* owner, int32_t id, ControlFlags style, const char16_t* text, const IntRect& rect,
             int16_t* variable = nullptr);

    bool IsChecked() const { return State() == 1; }
    bool IsUnchecked() const { return State() == 0; }
    bool IsIndeterminate() const { return State() == 2; }
    // -1 indeterminate, non-zero checked, 0 unchecked; the bound variable takes the value as given.
    bool SetCheck(int16_t value);
    bool Uncheck() { return SetCheck(0); }
    bool SetIndeterminate() { return SetCheck(-1); }
    bool LoadFromVariable();

    void OnControlEvent(DialogBase* dialog, vekEvent& event) override;

protected:
    int16_t State() const;

    int16_t* mVariable = nullptr;
};

class MultiValueCheckBox : public CheckBox {
public:
    // Always three-state, bound to its own current value.
    MultiValueCheckBox(SysObject* owner, int32_t id, ControlFlags style, const char16_t* text,
                       const IntRect& rect);

    void Reset() override { mValue.Reset(); }
    // One more object's value; differing values make the box mixed (indeterminate).
    void AddValue(int16_t value) { mValue.Add(value); }
    void Refresh() override;
    // Visible only when at least one value was added.
    bool ShowIfAny();
    void SetVisible(bool show) override;
    // The current value and true when it differs from the base (which then follows), else the base.
    bool GetChanged(int16_t* value) { return mValue.GetChanged(value); }
    bool IsMixed() const { return mValue.mixed != 0; }
    void SetKeepUnhandled(bool on) { mKeepUnhandled = on ? 1 : 0; }

    void OnControlEvent(DialogBase* dialog, vekEvent& event) override;

private:
    int16_t mKeepUnhandled = 0;
    MultiValue<int16_t> mValue;
};

class ComboBox : public ValueControl {
public:
    ComboBox(SysObject* owner, int32_t id, ControlFlags style, const IntRect& rect);
    // Also takes the font face, size and weight.
    ComboBox(SysObject* owner, int32_t id, ControlFlags style, const IntRect& rect, const char16_t* face,
             int32_t size, int16_t weight);

    bool NativeAddItem(const char16_t* text) override;
    bool NativeInsertItem(int32_t index, const char16_t* text) override;
    // No text clears the selection; a text not found changes nothing and answers false.
    bool NativeSelectText(const char16_t* text) override;
    bool NativeSelectIndex(int32_t index) override;
    bool NativeGetSelectedText(String& text) override;
    bool NativeGetSelection(int32_t* index, String* text) override;
    bool NativeRemoveItem(int32_t index) override;
    bool NativeRemoveAll() override;
};

// Style of a box control: an etched frame.
constexpr ControlFlags kEtched = 0x2;

class BoxControl : public DialogControl {
public:
    // A static rectangle, always a container: 0x2 etched, 0x1 filled, else a frame; 0x8 white, 0x10 grey.
    BoxControl(SysObject* owner, int32_t id, ControlFlags style, const IntRect& rect);
};
