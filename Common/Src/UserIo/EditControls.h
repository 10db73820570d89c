// Text fields of dialogs: the edit box, which shows numbers with its own unit and precision, and the
// number edit, which keeps a value behind its text, takes expressions and can show the common value
// of several objects or stay empty when they differ.
#pragma once

#include "Foundation/String.h"
#include "UserIo/SysObject.h"

#include <cstdint>

// Style of an edit box: read-only.
constexpr ControlFlags kReadOnly = 0x2;

class EditBox : public DialogControl {
public:
    // The field is at least 21 pixels high. Unit -1 follows the current drawing's unit.
    EditBox(SysObject* owner, int32_t id, ControlFlags style, const char16_t* text, const IntRect& rect,
            int16_t unit);

    // Refused for a limit with bit 15 set.
    bool SetTextLimit(int32_t length);
    // From -1 the selection is removed.
    bool SelectRange(int32_t start, int32_t end);
    bool SelectAll() { return SelectRange(0, -1); }
    void SetAngleField(bool on) { mAngle = on ? 1 : 0; }
    // -99 leaves a value as it is.
    void SetPrecision(int16_t precision, int16_t width);

    bool SetDouble(double value, int16_t precision, int16_t width, int16_t unit) override;
    bool SetFloat(float value, int16_t precision, int16_t width, int16_t unit) override;

protected:
    int16_t mAngle = 0;
    int32_t mAngleFormat = 6;
    int16_t mUnit = -1;
    int16_t mPrecision = 0;
    int16_t mWidth = 16;
};

class NumberEdit : public EditBox {
public:
    NumberEdit(SysObject* owner, int32_t id, ControlFlags style, double value, const IntRect& rect,
               int16_t unit);

    // One value: shown, not mixed.
    void SetValue(double value);
    // One more object's value: a value that differs (by 1e-8 or more) leaves the field empty and mixed.
    void AddValue(double value);
    void AddValueFloat(float value);
    // Reads typed text; true with the current value when it differs from the value given, else false
    // with the value given.
    bool GetValue(double* value);
    // As GetValue; a reported change becomes the new value given.
    bool GetChangedValue(double* value);
    bool GetValueFloat(float* value);
    // The value of GetValue; always true.
    bool GetValueDouble(double* value);
    bool IsMixed() const { return mMixed != 0; }
    int32_t ValueCount() const { return mValueCount; }
    int16_t SetHideWhenEmpty(int16_t on);
    int16_t SetDisableWhenEmpty(int16_t on);
    // Sets the text as the program's and remembers it as shown.
    bool SetShownText(const char16_t* text);

    bool SetDouble(double value, int16_t precision, int16_t width, int16_t unit) override;
    bool SetFloat(float value, int16_t precision, int16_t width, int16_t unit) override;
    void OnControlEvent(DialogBase* dialog, vekEvent& event) override;
    void Refresh() override;
    void SetVisible(bool show) override;
    void Reset() override;

private:
    void AddValueWithin(double value, double tolerance);
    // Parses the text when it was typed into or no longer reads as shown.
    void CommitTypedText();
    void ParseText();
    void Remember();

    int32_t mValueCount = 0;
    int16_t mMixed = 0;
    double mBase = 0;
    double mCurrent = 0;
    int16_t mHideWhenEmpty = 1;
    int16_t mDisableWhenEmpty = 0;
    int32_t mTypedCount = 0;
    String mShownText;
};
